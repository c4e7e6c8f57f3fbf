// tarvik51's simulator against SDCC's s51 on programs that never address
// 80h-FFh indirectly, where tarvik51's one-array memory and a real 8051
// agree. Each program starts by clearing internal RAM and setting the
// registers it uses (the two differ in their reset values), writes PSW only
// where A changes afterwards (s51 recomputes P only when A changes, the chip
// and both engines here after every instruction), ends by saving
// A, B, PSW, SP, DPL and DPH at 78h-7Dh, and stops at a SJMP $. Internal RAM
// 00h-7Fh and the PC at the stop must match. Skipped when sdas8051, sdld or
// s51 is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "platform/scripted_input.h"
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
	mov	0x78,a
	mov	0x79,b
	mov	0x7A,psw
	mov	0x7B,sp
	mov	0x7C,dpl
	mov	0x7D,dph
finish:	sjmp	finish
)";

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
	mov	dptr,#0x1234
	mov	a,#0x5A
	movx	@dptr,a
	mov	p2,#0x12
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
  return std::system("for tool in sdas8051 sdld s51 timeout; do"
                     " command -v $tool >/dev/null 2>&1 || exit 1; done") == 0;
}

struct Outcome {
  std::uint16_t pc = 0;
  std::vector<std::uint8_t> ram;  // 00h-7Fh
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
    textdbg::testing::RecordingScreen screen;
    TarvikSimulator simulator(input, screen);
    TStatement powerOn;
    RunPoints points;
    simulator.PowerOnReset(points, powerOn);
    LoadHexLines(hex, simulator.core.memory.code, simulator.AddressFlags);
    simulator.AddressFlags[finish] |= afStop;
    EXPECT_EQ(simulator.ExecuteUntil(afStop | afUnloaded), afStop);
    const auto& ram = simulator.core.memory.internal;
    return {simulator.core.pc, std::vector<std::uint8_t>(ram.begin(), ram.begin() + 0x80)};
  }

  // s51's dump prints lines of an address and up to eight bytes, followed by
  // their characters.
  std::optional<Outcome> RunS51(std::uint16_t finish) {
    char breakAt[16];
    std::snprintf(breakAt, sizeof breakAt, "0x%04X", finish);
    std::ofstream(directory_ / "commands") << "break " << breakAt << "\nrun\ndump iram 0x00 0x7f\n"
                                           << "quit\n";
    const std::string dir = directory_.string();
    const std::string command =
        "cd '" + dir + "' && timeout 20 s51 -t 8051 p.ihx <commands >out 2>&1";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    const std::string output = ReadWhole(directory_ / "out");
    std::vector<std::pair<unsigned, std::vector<std::string>>> lines;
    std::istringstream text(output);
    for (std::string line; std::getline(text, line);) {
      if (line.rfind("0x", 0) != 0 || line.find("SJMP") != std::string::npos) continue;
      std::istringstream words(line);
      std::string address;
      words >> address;
      std::vector<std::string> bytes;
      for (std::string word; words >> word;) bytes.push_back(word);
      lines.push_back({static_cast<unsigned>(std::stoul(address, nullptr, 16)), bytes});
    }
    Outcome outcome;
    outcome.pc = finish;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const unsigned next = i + 1 < lines.size() ? lines[i + 1].first : 0x80;
      for (unsigned k = 0; k < next - lines[i].first && k < lines[i].second.size(); ++k)
        outcome.ram.push_back(
            static_cast<std::uint8_t>(std::stoul(lines[i].second[k], nullptr, 16)));
    }
    if (outcome.ram.size() != 0x80) return std::nullopt;
    return outcome;
  }

  fs::path directory_;
};

TEST_P(S51Differential, SameRamAndStopAddress) {
  const auto assembled = Assemble(GetParam());
  ASSERT_TRUE(assembled) << "assembly failed in " << directory_;
  const Outcome tarvik = RunTarvik(assembled->first, assembled->second);
  const auto reference = RunS51(assembled->second);
  ASSERT_TRUE(reference) << ReadWhole(directory_ / "out");
  EXPECT_EQ(tarvik.pc, reference->pc);
  EXPECT_NE(reference->ram[0x7B], 0) << "s51 did not reach the epilogue";
  for (unsigned address = 0; address < 0x80; ++address)
    EXPECT_EQ(tarvik.ram[address], reference->ram[address]) << "at " << std::hex << address;
}

INSTANTIATE_TEST_SUITE_P(Programs, S51Differential, ::testing::ValuesIn(kPrograms),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace textdbg
