#pragma once
// Simulator hosts for the state and history tests: an 8052 on random code
// after a prologue that starts both timers, the serial port and every
// interrupt, or on a program from a HEX file; a serial line that brings
// scripted bytes; and the whole state of a host as one block of bytes to
// compare.
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/serial/host_line.h"
#include "sim/simulator_host.h"
#include "sim/state/host_state.h"
#include "target/hex_line.h"

namespace state_test {

// Every `every`-th read brings the next byte of the script; a '~' there
// brings nothing, as a pause in the typing.
class ScriptedLine final : public platform::HostLine {
 public:
  ScriptedLine(std::string script, unsigned every) : script_(std::move(script)), every_(every) {}
  std::vector<std::uint8_t> ReadWaiting() override {
    if (next_ >= script_.size() || ++reads_ % every_ != 0) return {};
    const char next = script_[next_++];
    if (next == '~') return {};
    return {static_cast<std::uint8_t>(next)};
  }
  void Write(std::span<const std::uint8_t> bytes) override { sent.insert(sent.end(), bytes.begin(), bytes.end()); }
  std::vector<std::uint8_t> sent;

 private:
  std::string script_;
  unsigned every_;
  std::size_t next_ = 0;
  unsigned reads_ = 0;
};

struct Machine {
  sim::SimulatorHost host;
  std::unique_ptr<ScriptedLine> line;

  void Chip(std::string script = "", unsigned every = 1, std::uint32_t baud = kDefaultBaud) {
    if (!script.empty()) line = std::make_unique<ScriptedLine>(std::move(script), every);
    host.UsePeripherals(PeripheralSettings{.baud = baud,
                                           .pins = {{.cycle = 5000, .port = 3, .bit = 2, .level = false},
                                                   {.cycle = 9000, .port = 3, .bit = 2, .level = true}}},
                        line.get());
    host.Reset();
  }
  void Place(std::uint16_t address, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) host.Memory().CodeByte(address++) = byte;
  }
  // Timers 0 and 1 in 8-bit auto-reload mode, the serial port in mode 1
  // receiving, all interrupts on, then random code from 0040h; the vectors
  // lead into the random code too.
  void RandomProgram(unsigned seed) {
    std::mt19937 random(seed);
    for (unsigned address = 0; address < 0x10000; ++address)
      host.Memory().CodeByte(static_cast<std::uint16_t>(address)) = static_cast<std::uint8_t>(random());
    const std::uint8_t prologue[] = {0x75, 0x89, 0x22, 0x75, 0x8C, 0xF0, 0x75, 0x8D, 0xFD, 0x75, 0x98, 0x50,
                                     0xD2, 0x8C, 0xD2, 0x8E, 0x75, 0xA8, 0xBF, 0x75, 0x81, 0x30, 0x02, 0x00, 0x40};
    Place(0x0100, prologue);
    const std::uint8_t toPrologue[] = {0x02, 0x01, 0x00};
    Place(0x0000, toPrologue);
  }
  bool LoadHex(const std::string& path) {
    std::ifstream file(path);
    std::string text;
    bool any = false;
    while (std::getline(file, text)) {
      const HexLineData data = ParseHexLine(text);
      Place(data.address, data.bytes);
      any = any || !data.bytes.empty();
    }
    return any;
  }
  void RunOn(std::uint64_t count) {
    RunRequest request;
    request.stepLimit = count;
    host.Run(request, sim::RunWatch{});
  }
};

inline std::vector<std::uint8_t> WholeState(sim::SimulatorHost& host) {
  std::vector<std::uint8_t> state = sim::SaveMachineState(host);
  const std::uint8_t* aux = host.Memory().AuxBytes();
  state.insert(state.end(), aux, aux + sim::kMemorySize);
  return state;
}

}  // namespace state_test
