/*
 * Writes a host's state as a header and a payload, and takes it back in stages. Saving builds the
 * whole payload first, because the header before it carries its length and checksum. Loading reads
 * the file into memory, has Check vet the header against the payload, and only then lets Restore
 * touch the host.
 */
#include "sim/state/state_file.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "sim/state/checksum.h"
#include "sim/state/host_state.h"
#include "sim/state/state_archive.h"

namespace sim {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'M', 'C', 'S', '5', '1', 'S', 'T', '\n'};
// 8 bytes of magic and three 32-bit fields make 20.
constexpr std::size_t kHeaderSize = kMagic.size() + 3 * sizeof(std::uint32_t);

// The machine state goes in as a vector, so a 32-bit count precedes it; the two memories have a
// fixed size and go in raw.
std::vector<std::uint8_t> Payload(SimulatorHost& host) {
  StateWriter writer;
  writer(SaveMachineState(host));
  const SimulatorMemory& memory = host.Memory();
  writer.Bytes({memory.CodeBytes(), kMemorySize});
  writer.Bytes({host.Memory().AuxBytes(), kMemorySize});
  return std::move(writer.bytes);
}

struct Header {
  std::uint32_t version = 0;
  std::uint32_t length = 0;
  std::uint32_t checksum = 0;
};

std::optional<std::string> Check(const std::vector<std::uint8_t>& file, Header& header) {
  // The size test comes first, so the comparison and the three header reads below stay within the
  // file.
  if (file.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), file.begin()))
    return "not a saved simulator state";
  StateReader reader{std::span<const std::uint8_t>(file).subspan(kMagic.size(), 3 * sizeof(std::uint32_t))};
  reader(header.version), reader(header.length), reader(header.checksum);
  // The version is judged before length and checksum, so a file of another version is reported as
  // that and not as damaged.
  if (header.version != kStateFileVersion)
    return "saved in version " + std::to_string(header.version) + " of the state format; this program reads version " +
           std::to_string(kStateFileVersion);
  const std::span<const std::uint8_t> payload = std::span<const std::uint8_t>(file).subspan(kHeaderSize);
  // The length must match exactly: bytes added at the end are refused as well as missing ones.
  if (payload.size() != header.length || Crc32(payload) != header.checksum) return "damaged (length or checksum wrong)";
  return std::nullopt;
}

// The payload, checked whole, into the host.
std::optional<std::string> Restore(SimulatorHost& host, std::span<const std::uint8_t> payload) {
  StateReader reader(payload);
  std::vector<std::uint8_t> machine;
  reader(machine);
  std::vector<std::uint8_t> code(kMemorySize);
  std::vector<std::uint8_t> aux(kMemorySize);
  reader.Bytes(code), reader.Bytes(aux);
  // Everything is unpacked into local buffers before the host changes. Bytes left over count as a
  // fault too, since the parts must fill the payload exactly.
  if (reader.Failed() || !reader.AtEnd()) return "damaged (its parts do not fit)";
  // A refusal here returns before either memory is copied, though part of the machine may already
  // have been restored.
  if (auto error = RestoreMachineState(host, machine)) return error;
  SimulatorMemory& memory = host.Memory();
  for (std::size_t address = 0; address < kMemorySize; ++address)
    memory.CodeByte(static_cast<std::uint16_t>(address)) = code[address];
  std::copy(aux.begin(), aux.end(), memory.AuxBytes());
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SaveStateFile(const std::string& path, SimulatorHost& host) {
  const std::vector<std::uint8_t> payload = Payload(host);
  StateWriter header;
  header.Bytes(kMagic);
  header(kStateFileVersion), header(static_cast<std::uint32_t>(payload.size())), header(Crc32(payload));
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(header.bytes.data()), static_cast<std::streamsize>(header.bytes.size()));
  file.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
  // Closing flushes what is still buffered, so the test after it also catches a late write error,
  // as well as a failed open.
  file.close();
  if (!file) return path + ": cannot write the state";
  return std::nullopt;
}

std::optional<std::string> LoadStateFile(const std::string& path, SimulatorHost& host) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return path + ": cannot open";
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  Header header;
  if (auto error = Check(file, header)) return path + ": " + *error;
  if (auto error = Restore(host, std::span<const std::uint8_t>(file).subspan(kHeaderSize))) return path + ": " + *error;
  return std::nullopt;
}

}  // namespace sim
