#pragma once
// Command bytes the PC sends to the in-circuit debugger. 16-bit arguments go
// low byte first; the block commands address one 64 KB space: auxiliary RAM
// at 0000h-7FFFh, code memory with bit 15 of the address set.
#include <cstddef>
#include <cstdint>

namespace icd {

enum Command : std::uint8_t {
  CmdLoadRom = 0x00,        // address, count, data  -> confirmation
  CmdGetPc = 0x01,          //                       -> PC low, PC high
  CmdSetPc = 0x02,          // PC                    -> confirmation
  CmdReadRamLow = 0x03,     //                       -> internal RAM 00h-7Fh
  CmdReadSfr = 0x04,        //                       -> SFR 80h-FFh
  CmdWriteRam = 0x05,       // address, value        -> confirmation
  CmdWriteSfr = 0x06,       // address, value        -> confirmation
  CmdSetBrkPoint = 0x07,    // address (0: none)     -> confirmation
  CmdSetStop = 0x08,        // address               -> confirmation
  CmdStep = 0x09,           //                       -> confirmation when done
  CmdGo = 0x0A,             //                       -> one byte when stopped
  CmdReadBlock = 0x0B,      // block address         -> 128 bytes
  CmdWriteBlock = 0x0C,     // block address, value  -> confirmation
  CmdRestart = 0x0D,        //                       -> confirmation
  CmdClearBrkPoint = 0x0E,  //                       -> confirmation
  CmdReadRamHigh = 0x10,    //                       -> internal RAM 80h-FFh
  CmdClearTrace = 0x11,     //                       -> confirmation
  CmdReadTrace = 0x12,      //                       -> pointer, overflow, samples
  CmdClearPerform = 0x13,   //                       -> confirmation
  CmdReadPerform = 0x14,    //                       -> 8 counters, 4 bytes each
  CmdHalt = 0x41,           //                       -> confirmation
};

inline constexpr std::uint16_t kCodeBlockBit = 0x8000;
inline constexpr std::size_t kBlockSize = 128;
// The trace memory of the ICD: 1024 samples of two bytes.
inline constexpr std::size_t kTraceBytes = 2048;

}  // namespace icd
