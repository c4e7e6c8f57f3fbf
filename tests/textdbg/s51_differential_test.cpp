// tarvik51's simulator against SDCC's s51, through the simulator engine's
// s51 driver (tests/sim/run_s51.sh), on programs that never address 80h-FFh
// indirectly, where tarvik51's one-array memory and a real 8051 agree. Each
// program starts by clearing internal RAM and setting the registers it uses
// (tarvik51's reset values differ from the chip's) and stops at a SJMP $.
// PSW is written only where A changes afterwards: s51 recomputes P only when
// A changes, the chip and both engines here after every instruction. The PC,
// the machine-cycle count, internal RAM 00h-7Fh, A, B, PSW, SP, DPTR and
// auxiliary RAM 0000h-03FFh must agree. Skipped when sdas8051, sdld or s51
// is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "tests/sim/s51_run.h"
#include "platform/scripted_input.h"
#include "endless_run_guard.h"
#include "recording_screen.h"
#include "textdbg/hex_loader.h"
#include "textdbg/tarvik_simulator.h"

namespace textdbg {
namespace {

namespace fs = std::filesystem;

constexpr char kPrologue[] = R"(
	.area	CSEG (ABS,CODE)
	.org	0x0000
	mov	psw,#0
	mov	sp,#0x07
	mov	r0,#0x7F
clear:	mov	@r0,#0
	djnz	r0,clear
	clr	a
	mov	b,#0
	mov	dptr,#0
	mov	p2,#0
)";

constexpr char kEpilogue[] = R"(
finish:	sjmp	finish
)";

constexpr std::size_t kAuxCompared = 0x400;
// The SFRs the core itself works on.
constexpr std::uint8_t kComparedSfrs[] = {0xE0, 0xF0, 0xD0, 0x81, 0x82, 0x83};

struct Program {
  const char* name;
  const char* body;
};

const Program kPrograms[] = {
    {"Arithmetic", R"(
	mov	a,#0x7F
	add	a,#0x01
	mov	0x30,a
	mov	0x31,psw
	addc	a,#0x80
	mov	0x32,a
	mov	0x33,psw
	subb	a,#0x01
	mov	0x34,psw
	mov	r2,#0x99
	subb	a,r2
	mov	0x35,a
	mov	0x36,psw
	mov	a,#0x38
	add	a,#0x49
	da	a
	mov	0x37,a
	mov	0x38,psw
	mov	a,#0x99
	add	a,#0x99
	da	a
	mov	0x39,a
	mov	0x3A,psw
	mov	a,#0xC8
	mov	b,#0x35
	mul	ab
	mov	0x3B,a
	mov	0x3C,b
	mov	0x3D,psw
	mov	a,#0xFB
	mov	b,#0x12
	div	ab
	mov	0x3E,a
	mov	0x3F,b
	mov	0x40,psw
	mov	b,#0
	div	ab
	mov	0x41,psw
	inc	a
	dec	0x3E
	inc	dptr
	mov	r1,#0x20
	inc	@r1
	dec	@r1
	dec	@r1
)"},
    {"LogicAndBits", R"(
	mov	a,#0xA5
	anl	a,#0x3C
	orl	a,#0x41
	xrl	a,#0xFF
	mov	0x30,a
	rl	a
	mov	0x31,a
	setb	c
	rlc	a
	mov	0x32,a
	rrc	a
	rr	a
	swap	a
	cpl	a
	mov	0x33,a
	mov	0x21,#0x0F
	setb	0x08+7
	clr	0x08+1
	cpl	0x08+2
	mov	c,0x08+3
	anl	c,/0x08+3
	orl	c,0x08+0
	mov	0x20,c
	cpl	c
	mov	0x01,c
	jbc	0x08+0,taken
	mov	0x34,#0xEE
taken:	jnb	0x08+0,notset
	mov	0x35,#0xEE
notset:	jb	0x08+7,set
	mov	0x36,#0xEE
set:	mov	0x37,0x21
	orl	0x37,#0x80
	anl	0x37,a
	xrl	0x37,#0x5A
	mov	0x38,psw
)"},
    {"StackCallsAndLoops", R"(
	mov	sp,#0x50
	mov	r7,#5
	mov	a,#0
loop:	add	a,r7
	djnz	r7,loop
	mov	0x30,a
	lcall	routine
	acall	routine
	push	0x30
	push	acc
	pop	0x31
	pop	0x32
	mov	r0,#0x40
	mov	@r0,#0x12
	mov	a,#0x34
	xch	a,@r0
	xchd	a,@r0
	xch	a,r0
	mov	0x33,a
	mov	psw,#0x18
	mov	r0,#0x77
	mov	psw,#0
	mov	r3,#10
count:	cjne	r3,#3,down
	sjmp	done
down:	djnz	r3,count
done:	mov	0x34,r3
	mov	a,#7
	cjne	a,#9,less
less:	mov	0x35,psw
	mov	0x36,#3
again:	djnz	0x36,again
	pop	0x37
	push	sp
	pop	0x38
	sjmp	epilogue
routine:
	inc	0x39
	ret
epilogue:
)"},
    {"MovxMovcAndJumps", R"(
	mov	dptr,#0x0234
	mov	a,#0x5A
	movx	@dptr,a
	mov	p2,#0x02
	mov	r1,#0x34
	movx	a,@r1
	mov	0x30,a
	mov	r1,#0x35
	mov	a,#0xC3
	movx	@r1,a
	inc	dptr
	movx	a,@dptr
	mov	0x31,a
	mov	dptr,#table
	mov	a,#2
	movc	a,@a+dptr
	mov	0x32,a
	mov	a,#1
	lcall	pctable
	mov	0x33,a
	mov	dptr,#jumps
	mov	a,#2
	jmp	@a+dptr
jumps:	sjmp	wrong
	sjmp	right
wrong:	mov	0x34,#0xEE
right:	mov	0x35,#0x77
	ljmp	after
table:	.db	0x11,0x22,0x33,0x44
pctable:
	movc	a,@a+pc
	ret
	.db	0x66,0x99
after:
)"},
};

std::string ReadWhole(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool ToolsInstalled() {
  return std::system("for tool in sdas8051 sdld s51; do"
                     " command -v $tool >/dev/null 2>&1 || exit 1; done") == 0;
}

struct Outcome {
  std::uint16_t pc = 0;
  std::uint64_t cycles = 0;
  std::vector<std::uint8_t> internal;  // 00h-FFh
  std::vector<std::uint8_t> aux;       // 0000h-03FFh
};


class S51Differential : public ::testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    if (!ToolsInstalled()) GTEST_SKIP() << "sdas8051, sdld or s51 not installed";
    std::random_device seed;
    directory_ = fs::temp_directory_path() / ("tarvik51-s51-" + std::to_string(seed()));
    fs::create_directories(directory_);
  }
  void TearDown() override {
    if (!directory_.empty()) fs::remove_all(directory_);
  }

  // Assembles the program; its hex records and the address of `finish`.
  std::optional<std::pair<TextLines, std::uint16_t>> Assemble(const Program& program) {
    std::ofstream(directory_ / "p.asm") << kPrologue << program.body << kEpilogue;
    const std::string dir = directory_.string();
    const std::string command =
        "cd '" + dir + "' && sdas8051 -los p.asm && sdld -i p.ihx p.rel" + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    TextLines hex;
    std::istringstream records(ReadWhole(directory_ / "p.ihx"));
    for (std::string line; std::getline(records, line);) hex.push_back(line);
    std::istringstream symbols(ReadWhole(directory_ / "p.sym"));
    for (std::string word; symbols >> word;) {
      if (word.rfind("finish", 0) == 0) {
        std::string value;
        symbols >> value;
        return std::make_pair(hex, static_cast<std::uint16_t>(std::stoul(value, nullptr, 16)));
      }
    }
    return std::nullopt;
  }

  Outcome RunTarvik(const TextLines& hex, std::uint16_t finish) {
    platform::ScriptedInput input;
    textdbg::testing::EndEndlessRuns(input);
    textdbg::testing::RecordingScreen screen;
    TarvikSimulator simulator(input, screen);
    TStatement powerOn;
    RunPoints points;
    simulator.PowerOnReset(points, powerOn);
    LoadHexLines(hex, simulator.core.memory.code, simulator.AddressFlags);
    simulator.AddressFlags[finish] |= afStop;
    EXPECT_EQ(simulator.ExecuteUntil(afStop | afUnloaded), afStop);
    const TarvikMemory& memory = simulator.core.memory;
    return {simulator.PC(), simulator.CycleCounter(),
            std::vector<std::uint8_t>(memory.internal.begin(), memory.internal.end()),
            std::vector<std::uint8_t>(memory.aux.begin(), memory.aux.begin() + kAuxCompared)};
  }

  std::optional<Outcome> RunS51(std::uint16_t finish, std::string& report) {
    const auto run = s51::Run({.program = directory_ / "p.ihx", .until = finish}, report);
    if (!run) return std::nullopt;
    Outcome outcome{run->state.pc, run->state.cycles, run->state.internalRam, run->state.aux};
    // The chip keeps the SFRs apart from RAM 80h-FFh; put them where
    // tarvik51 has them.
    std::copy(run->state.sfr.begin(), run->state.sfr.end(), outcome.internal.begin() + 0x80);
    return outcome;
  }

  fs::path directory_;
};

TEST_P(S51Differential, SameEndState) {
  const auto assembled = Assemble(GetParam());
  ASSERT_TRUE(assembled) << "assembly failed in " << directory_;
  const Outcome tarvik = RunTarvik(assembled->first, assembled->second);
  std::string report;
  const auto reference = RunS51(assembled->second, report);
  ASSERT_TRUE(reference) << "could not read s51's report:\n" << report;
  EXPECT_EQ(tarvik.pc, reference->pc);
  EXPECT_EQ(tarvik.cycles, reference->cycles);
  for (unsigned address = 0; address < 0x80; ++address)
    EXPECT_EQ(tarvik.internal[address], reference->internal[address])
        << "RAM " << std::hex << address;
  for (std::uint8_t address : kComparedSfrs)
    EXPECT_EQ(tarvik.internal[address], reference->internal[address])
        << "SFR " << std::hex << unsigned{address};
  for (unsigned address = 0; address < kAuxCompared; ++address)
    EXPECT_EQ(tarvik.aux[address], reference->aux[address]) << "XRAM " << std::hex << address;
}

INSTANTIATE_TEST_SUITE_P(Programs, S51Differential, ::testing::ValuesIn(kPrograms),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace textdbg
