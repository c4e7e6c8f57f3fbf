#pragma once
// The ICD engine's part of TTarget: the link to the in-circuit debugger, the
// local copies of the target's memories (valid as TTarget::Flags says), and
// the host's key source. Only the ICD engine and its tests include this
// header; the front end sees TTarget::EngineState as an incomplete type.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "icd/icd_link.h"
#include "platform/input_source.h"
#include "target/peripheral_settings.h"
#include "target/target.h"

namespace icd {

// TTarget::Flags bits: which copy is current.
enum CacheFlag : std::uint8_t {
  kRamHighValid = 0x01,  // internal RAM 80h-FFh
  kRamLowValid = 0x02,   // internal RAM 00h-7Fh
  kSfrValid = 0x04,
  kAuxWindowValid = 0x08,   // 128 bytes from AuxWindowBase
  kCodeWindowValid = 0x10,  // 128 bytes from CodeWindowBase
};

inline constexpr std::uint16_t kLastCodeRead = 0xEFD0;
inline constexpr std::uint16_t kLastCodeWrite = 0x6FD0;
inline constexpr std::uint16_t kLastAuxAddress = 0x7FFF;

}  // namespace icd

struct TTarget::EngineState {
  explicit EngineState(const TargetHost& host);

  icd::IcdLink link;
  platform::InputSource* keys = nullptr;
  std::function<bool()> runWatch;
  // Between CmdGo and the ICD's stop byte the chip runs and the ICD takes no
  // other command: the reads made meanwhile (the screen repainted during the
  // run) answer from the copies below, and FFh where there is none.
  bool chipRunning = false;
  // What the ICD's break comparator holds: BreakAddr, set by SetBreakPoint
  // and ClearBreakPoint, or what a run request put there for its run.
  std::uint16_t breakComparator = 0;
  // The copies ever fetched (CacheFlag bits): unlike TTarget::Flags, a run
  // does not clear them, since a copy from before it is still the last
  // value known.
  std::uint8_t fetched = 0;
  std::array<std::uint8_t, 256> internalRam{};
  std::array<std::uint8_t, 256> sfr{};  // 80h-FFh used
  // 64 KB each, auxiliary RAM allocated first; a window may reach 127 bytes
  // past the last address that is read.
  std::unique_ptr<std::uint8_t[]> aux;
  std::unique_ptr<std::uint8_t[]> code;
  // The board's crystal, when the user told it (UsePeripherals).
  std::optional<PeripheralSettings> boardClock;
};
