#pragma once
// TTarget: the one engine object through which the debugger front end reaches
// the 8051 target, and the globals the two share.
//
// The same declaration serves both debuggers. simdbg links the front end with
// the simulator engine (sim/), icddbg with the ICD engine (icd/); each engine
// library defines every member function below, and the program picks its
// engine at link time. The operations are therefore plain, non-virtual member
// functions: no vtable, no factory, and the front end compiles once against
// this header and links with either engine unchanged.
//
// What an engine needs beyond the fields of this class (the simulator's four
// memories and instruction core, the ICD engine's caches and serial line)
// lives in TTarget::EngineState. This header only declares that struct; each
// engine completes it in a header of its own (sim/engine_state.h for the
// simulator), so the front end cannot see or depend on it, and engine-specific
// tools (the headless runner, tests, an ICD emulator) reach it through
// Engine() after including that engine's header.
//
// Exactly one instance exists. The application shell creates it at start-up,
// keeps it in the global TargetPtr (the shell's), feeds it program.hex line by
// line and destroys it at exit. The constructor is the engine's Init and the
// destructor its Done.
//
// Beneath the text globals of the front end (StartText and the others,
// which Step, Run and SetPC keep as they are) lies a typed side for the
// debugging core: SetPC(address), Run(request) with a run request as data
// (run_request.h) and a stop event with its reason as the answer
// (stop_event.h), LastStop() for the end of any step or run, and the
// engine's call stack where it keeps one (call_frame.h), and what the engine
// can do while the program runs (Abilities).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "target/call_frame.h"
#include "target/peripheral_settings.h"
#include "target/run_request.h"
#include "target/target_abilities.h"
#include "target/stop_event.h"

namespace platform {
class Clock;
class HostLine;
class InputSource;
}  // namespace platform

// What the hosting program lends the engine for the engine's lifetime.
struct TargetHost {
  // Keyboard: Step and Run look here for Esc; other keys pressed meanwhile
  // are read and dropped.
  platform::InputSource* keys = nullptr;
  // Pauses (the 200 ms pause of the simulator's Step) and time-outs.
  platform::Clock* clock = nullptr;
  // The program's first command-line argument: icddbg chooses its serial
  // port by its last character; the simulator ignores it.
  std::string portArgument{};
  // While Run or Run(request) goes on, called instead of the engine's own look
  // at the keyboard, wherever the engine would look for Esc (the simulator
  // between its instruction chunks, the ICD engine every 20 ms of its
  // wait); true ends the run as Esc does. Empty: the engine reads the keys
  // itself (Esc ends the run, other keys are dropped), as before.
  std::function<bool()> runWatch{};
};

// Bits of TTarget::InterruptsInProgress.
inline constexpr std::uint8_t kLowInterruptInProgress = 0x01;
inline constexpr std::uint8_t kHighInterruptInProgress = 0x02;

// Trace ring geometry: bit 15 of an entry marks it as new (not yet seen).
inline constexpr std::size_t kTraceSize = 1024;
inline constexpr std::uint16_t kTraceNewMark = 0x8000;

class TTarget {
 public:
  struct EngineState;

  // Init: allocate the engine's memories (auxiliary RAM, then code memory),
  // then ResetCpu.
  explicit TTarget(const TargetHost& host);
  // Done: free the memories (the ICD engine also releases its line).
  ~TTarget();
  TTarget(const TTarget&) = delete;
  TTarget& operator=(const TTarget&) = delete;

  // Out-of-range addresses: writes are dropped, reads answer FFh.
  void WriteInRam(std::uint8_t value, std::uint16_t address);  // internal RAM 00h-FFh
  // SFR area 80h-FFh; with peripherals as an instruction writes it (a byte
  // for SBUF is sent, a flag set is acted on).
  void WriteSfr(std::uint8_t value, std::uint16_t address);
  void WriteAux(std::uint8_t value, std::uint16_t address);    // auxiliary RAM
  void WriteCode(std::uint8_t value, std::uint16_t address);   // code memory
  // One line of an Intel HEX file into code memory. Record type and checksum
  // are not examined, a count of 00 makes the line a no-op, addresses wrap
  // from FFFFh to 0000h. Nothing is reported: a short or malformed line is
  // stored as far as its characters go (at most 255 are looked at).
  void LoadHexLine(std::string_view line);
  std::uint8_t ReadInRam(std::uint16_t address);
  std::uint8_t ReadSfr(std::uint16_t address);
  std::uint8_t ReadCode(std::uint16_t address);
  std::uint8_t ReadAux(std::uint16_t address);
  void SetBreakPoint();  // BreakAddr from BreakText (empty: 0, no break point)
  void SetStopPoint();   // StopAddr from StopText
  void SetPC();          // PC from StartText
  // SFR reset values; PC 0; StartText = StopText = "0000"; BreakText empty;
  // CycleCount 0; trace and performance counters cleared. Memories keep
  // their contents; BreakAddr and StopAddr are left alone.
  void ResetCpu();
  void ClearBreakPoint();  // BreakAddr 0, BreakText empty
  void ClearTrace();
  // Clears the new-marks (bit 15) of the latest contiguous run of entries
  // ending at TraceIndex.
  void MarkTraceSeen();
  void ReadTrace();
  void ClearPerform();
  void ReadPerform();
  // One instruction from PC; StartText follows PC. 2 when Esc was pressed,
  // else 0. Break and stop points are not looked at.
  std::uint8_t Step();
  // Instructions from PC until PC reaches the stop point (0), the break point
  // (1, wins when both are the same address) or the user presses Esc (2,
  // StartText unchanged). At least one instruction runs first.
  std::uint8_t Run();

  // The typed side. SetPC(address) is SetPC with the address given rather
  // than taken from StartText, which then follows PC. Run(request) runs as
  // the request says (run_request.h); StartText follows PC whichever way the
  // run ends, and the answer is also LastStop(). The ICD engine answers a
  // line that failed with kNoAnswer once the fatal handler returns, and an
  // Esc with the PC where the ICD halted.
  void SetPC(std::uint16_t address);
  StopEvent Run(const RunRequest& request);
  // How the last Step, Run or Run(request) ended (Step: kStepDone or
  // kPause; Run: kStopPoint, kBreakPoint, kPause, or kPowerDown in the
  // simulator).
  const StopEvent& LastStop() const { return lastStop_; }
  // The calls and interrupts not yet returned from, outermost first, as the
  // simulator follows them instruction by instruction (frames whose return
  // address lies above SP are gone). The ICD engine does not know them:
  // nullopt.
  std::optional<std::vector<CallFrame>> CallStack();
  // How many code break points the engine holds at full speed and whether
  // it follows every instruction (target_abilities.h).
  TargetAbilities Abilities() const;

  // On-chip peripherals. The simulator runs the CPU alone until
  // UsePeripherals makes it an 8052 with timers, serial port, interrupts and
  // port pins, then resets it (ResetCpu); the program calls it once, right
  // after making the target. serialLine (may be null) is the host end of the
  // chip's serial line, served while Step and Run execute; without one the
  // bytes go through QueueSerialInput and TakeSerialOutput. The ICD engine
  // has no simulated peripherals: UsePeripherals answers false and keeps
  // the settings as the board's crystal (PeripheralSetup).
  bool UsePeripherals(const PeripheralSettings& settings, platform::HostLine* serialLine);
  // Without peripherals (the plain simulator, the ICD engine) there is no
  // serial line: input is dropped, output is empty and no interrupt is in
  // progress.
  bool PeripheralsOn();
  // Bytes for the chip's receive line (RXD), sent one frame after another at
  // the line's rate.
  void QueueSerialInput(std::span<const std::uint8_t> bytes);
  // The bytes the chip transmitted since the last call.
  std::vector<std::uint8_t> TakeSerialOutput();
  // The interrupt priority levels whose handler has not yet returned.
  std::uint8_t InterruptsInProgress();
  // The levels on the pins of port 0-3: the latch AND the pin stimulus
  // (RXD and TXD as their latch bits); the port's SFR byte without
  // simulated pins.
  std::uint8_t ReadPortPins(unsigned port);
  // The crystal, line rate and pins UsePeripherals was given; null when it
  // was not called.
  const PeripheralSettings* PeripheralSetup();

  EngineState& Engine() { return *engine_; }

  // Fields, in this order in both engines.
  std::uint8_t Flags = 0;  // ICD cache-valid bits; the front end zeroes them to force fresh reads
  std::uint16_t AuxWindowBase = 0;   // ICD only: first address of its cached aux window
  std::uint16_t CodeWindowBase = 0;  // ICD only: first address of its cached code window
  std::uint16_t PC = 0;              // address of the next instruction
  std::uint16_t StopAddr = 0;        // 0: no stop point
  std::uint16_t BreakAddr = 0;       // 0: no break point
  // Trace ring as the target delivers it; bit 15 marks an entry as new.
  std::array<std::uint16_t, kTraceSize> Trace{};
  std::uint16_t TraceIndex = 0;  // slot written next, 0-1023
  std::array<std::int32_t, 8> Perform{};

 private:
  std::unique_ptr<EngineState> engine_;
  StopEvent lastStop_;
};

// Addresses as upper-case hex text of at most four characters.
extern std::string StartText;  // where the next step or run begins
extern std::string BreakText;  // empty: no break point
extern std::string StopText;   // the focused listing's cursor line
// Machine cycles since reset or since the user last cleared the count; wraps
// as a 32-bit signed number.
extern std::int32_t CycleCount;

// The engine instance, defined by the application shell.
extern TTarget* TargetPtr;
