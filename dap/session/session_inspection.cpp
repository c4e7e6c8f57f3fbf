// What the stopped target holds: its call stack, the scopes and their
// variables, expressions, memory and the disassembly.
#include <algorithm>

#include "dap/session/base64.h"
#include "core/stack/call_stack.h"
#include "core/variables/expression_resolver.h"
#include "core/variables/target_memory.h"
#include "dap/session/c_variable_scopes.h"
#include "dap/session/chip_names.h"
#include "dap/session/peripheral_scope.h"
#include "dap/session/code_window.h"
#include "dap/session/debug_session.h"
#include "dap/session/memory_reference.h"
#include "dap/session/register_scopes.h"
#include "dap/session/target_memory.h"
#include "mcs51/hex_text.h"

namespace dap {
namespace {

using nlohmann::json;

std::string CodeReference(std::uint16_t address) {
  return MemoryReferenceText({MemorySpace::kCode, address});
}

std::string AddressText(std::uint16_t address) {
  return "0x" + mcs51::HexWordText(address);
}

// The fallback stands only for a missing argument. One of another type, a fraction included, is an
// error and does not fall back.
long long IntegerArgument(const Request& request, const char* name, long long fallback) {
  const auto field = request.arguments.find(name);
  if (field == request.arguments.end()) return fallback;
  if (!field->is_number_integer()) throw RequestError(std::string("\"") + name + "\" must be an integer");
  return field->get<long long>();
}

// A missing argument and one that is no string get the same error; an empty string passes.
std::string TextArgument(const Request& request, const char* name) {
  const auto field = request.arguments.find(name);
  if (field == request.arguments.end() || !field->is_string())
    throw RequestError(request.command + " needs \"" + name + "\"");
  return field->get<std::string>();
}

// A reference with a plain number names code memory, as the disassembly
// view of a client writes addresses.
MemoryReference ReferenceArgument(const Request& request, const char* name) {
  const std::string text = TextArgument(request, name);
  if (const auto reference = ParseMemoryReference(text)) return *reference;
  // Tried only after the prefixed form has failed. The bound is the 64K of code memory, so a
  // larger number ends in the error below.
  if (const auto address = ParseNumber(text); address && *address < 0x10000)
    return {MemorySpace::kCode, *address};
  throw RequestError("\"" + text + "\" is no memory reference (C:, D:, I: or X: and an offset)");
}

// A frame at pc: its function and C line where the records place them,
// else its listing line, else the address alone.
json FrameAt(const ProgramSources& sources, const ListingLines& listings, int id, std::uint16_t pc) {
  // Null when no recorded function covers pc; the frame is then named by its address, such as
  // 0123H.
  const core::TCFunction* function = sources.Lines().FunctionAt(pc);
  json frame = {{"id", id},
                {"name", function ? function->Name : mcs51::HexWordText(pc) + "H"},
                {"line", 0},
                {"column", 0},
                {"instructionPointerReference", CodeReference(pc)}};
  // Line and column stay 0 when neither the records nor the listings know the address, and the
  // frame then has no source.
  std::optional<SourcePlace> place = sources.PlaceOf(pc);
  if (!place) place = listings.PlaceOf(pc);
  if (place) {
    frame["source"] = {{"name", place->name}, {"path", place->path}};
    frame["line"] = place->line;
    frame["column"] = 1;
  }
  return frame;
}

}  // namespace

void DebugSession::StackTrace(const Request& request) {
  TTarget& target = StoppedTarget();
  json frames = json::array();
  // Entry 0 is where the target stands, the others are the call sites of its callers, innermost
  // first; the core lists them the other way round, hence the reverse walk. With PC 0x0200 and
  // call sites 0x0010, 0x0150 the list becomes 0x0200, 0x0150, 0x0010, with frame ids 1, 2, 3.
  // FramePc relies on id being index + 1.
  framePcs_ = {target.PC};
  const core::TCallStack calls = core::CallStackNow(target);
  for (auto frame = calls.Frames.rbegin(); frame != calls.Frames.rend(); ++frame) framePcs_.push_back(frame->callSite);
  for (std::size_t i = 0; i < framePcs_.size(); ++i)
    frames.push_back(FrameAt(sources_, listings_, static_cast<int>(i + 1), framePcs_[i]));
  writer_.Respond(request, {{"stackFrames", frames}, {"totalFrames", frames.size()}});
}

void DebugSession::Scopes(const Request& request) {
  TTarget& target = StoppedTarget();
  // Without a frameId the top frame is meant. The pc goes to the Locals and Globals scopes, which
  // are made for that place in the code.
  const std::uint16_t pc = FramePc(IntegerArgument(request, "frameId", 1));
  json scopes = json::array();
  const bool cLines = !sources_.Records().Lines.empty();
  if (cLines)
    scopes.push_back({{"name", "Locals"},
                      {"presentationHint", "locals"},
                      {"variablesReference", handles_.Add(MakeLocalsScope(sources_.Variables(), pc))},
                      {"expensive", false}});
  // An assembler program's records may give globals alone (Keil's A51
  // modules' data symbols).
  if (cLines || !sources_.Variables().Variables().empty())
    scopes.push_back({{"name", "Globals"},
                      {"variablesReference", handles_.Add(MakeGlobalsScope(sources_.Variables(), pc))},
                      {"expensive", false}});
  // These scopes take no pc: whichever frame is chosen, they show the registers as they are now,
  // not as they were in the caller.
  scopes.push_back({{"name", "Registers"},
                    {"presentationHint", "registers"},
                    {"variablesReference", handles_.Add(MakeRegistersScope())},
                    {"expensive", false}});
  scopes.push_back({{"name", "SFRs"},
                    {"variablesReference", handles_.Add(MakeSfrsScope())},
                    {"expensive", false}});
  // Offered only while the target has its peripherals on.
  if (target.PeripheralsOn())
    scopes.push_back({{"name", "Peripherals"},
                      {"variablesReference", handles_.Add(MakePeripheralsScope())},
                      {"expensive", false}});
  writer_.Respond(request, {{"scopes", scopes}});
}

// Ids are those of the last StackTrace. Any other id, or one sent before the first StackTrace,
// means the current PC. It reads target_ directly, so the caller must have made sure of a target,
// as Scopes and Evaluate do through StoppedTarget.
std::uint16_t DebugSession::FramePc(long long frameId) const {
  if (frameId >= 1 && frameId <= static_cast<long long>(framePcs_.size()))
    return framePcs_[static_cast<std::size_t>(frameId - 1)];
  return target_->PC;
}

void DebugSession::Variables(const Request& request) {
  TTarget& target = StoppedTarget();
  // A missing reference counts as 0, the value that stands for no children in the protocol.
  VariableScope* scope = handles_.Find(IntegerArgument(request, "variablesReference", 0));
  if (!scope) throw RequestError("no such variables (the program ran since they were shown)");
  // The scope gets handles_ to register children in, as the bits of PSW are. The scope found must
  // therefore stay valid while handles_ grows during the call.
  writer_.Respond(request, {{"variables", scope->Variables(target, handles_)}});
}

void DebugSession::SetVariable(const Request& request) {
  TTarget& target = StoppedTarget();
  VariableScope* scope = handles_.Find(IntegerArgument(request, "variablesReference", 0));
  if (!scope) throw RequestError("no such variables (the program ran since they were shown)");
  // The scope's answer is sent as it is. A name or value it refuses comes out as a RequestError
  // before any response is written.
  writer_.Respond(request, scope->Set(target, TextArgument(request, "name"), TextArgument(request, "value")));
}

// The registers of the Registers scope as that scope shows them, then C
// (the program's names, its SFRs, memory references), then the 8052's SFRs
// and bits by name.
void DebugSession::Evaluate(const Request& request) {
  TTarget& target = StoppedTarget();
  const std::string expression = TextArgument(request, "expression");
  // Asked first, so a register's name hides a program variable of the same name.
  if (const auto value = ValueOfRegister(target, expression)) {
    writer_.Respond(request, {{"result", value->value}, {"type", value->type}, {"variablesReference", 0}});
    return;
  }
  const std::uint16_t pc = FramePc(IntegerArgument(request, "frameId", 1));
  core::TTargetMemory memory(target);
  const core::TCResolution resolved = core::ResolveExpression(sources_.Variables(), expression, pc, memory);
  if (resolved.Value) {
    // The value is wrapped in a scope of its own so that results look just like variables in the
    // tree, with children in handles_. The first element is copied out, because the array it sits
    // in is a temporary.
    const json variable =
        MakeValueScope(sources_.Variables(), expression, *resolved.Value)->Variables(target, handles_)[0];
    // These three fields must be present in what the value scope returns, as they are read without
    // a check; memoryReference is optional and so is tested.
    json body = {{"result", variable["value"]},
                 {"type", variable["type"]},
                 {"variablesReference", variable["variablesReference"]}};
    if (variable.contains("memoryReference")) body["memoryReference"] = variable["memoryReference"];
    writer_.Respond(request, std::move(body));
    return;
  }
  const auto value = ValueOfChipName(target, expression);
  // The resolver's own error is preferred, as it can say what is wrong with the expression; the
  // general text is for when it gave none.
  if (!value) throw RequestError(resolved.Error.empty() ? "\"" + expression + "\" is not known here" : resolved.Error);
  json body = {{"result", value->value}, {"type", value->type}, {"variablesReference", 0}};
  if (!value->memoryReference.empty()) body["memoryReference"] = value->memoryReference;
  writer_.Respond(request, std::move(body));
}

void DebugSession::ReadMemory(const Request& request) {
  TTarget& target = StoppedTarget();
  const MemoryReference reference = ReferenceArgument(request, "memoryReference");
  // Summed as long long, so that a negative offset can take the start below 0 without wrapping;
  // the clamps below deal with it.
  const long long start = static_cast<long long>(reference.offset) + IntegerArgument(request, "offset", 0);
  const long long size = SpaceSize(reference.space);
  const long long count = IntegerArgument(request, "count", 0);
  if (count < 0) throw RequestError("\"count\" must not be negative");
  // Cuts the range to the space. With a size of 256, start 250 and count 16, first is 250 and end
  // 256: 6 bytes are read and 10 reported unreadable. Using first as the lower bound of end keeps
  // the range from turning negative when it lies wholly outside.
  const long long first = std::clamp(start, 0LL, size);
  const long long end = std::clamp(start + count, first, size);
  std::vector<std::uint8_t> bytes;
  for (long long offset = first; offset < end; ++offset)
    bytes.push_back(ReadByte(target, reference.space, static_cast<std::uint32_t>(offset)));
  // first equals size when the start is at or beyond the end; the modulo then gives offset 0, so
  // that the reference still lies in the space.
  json body = {{"address", MemoryReferenceText({reference.space, static_cast<std::uint32_t>(first % size)})},
               {"data", EncodeBase64(bytes)}};
  if (end - first < count) body["unreadableBytes"] = count - (end - first);
  writer_.Respond(request, std::move(body));
}

void DebugSession::WriteMemory(const Request& request) {
  TTarget& target = StoppedTarget();
  const MemoryReference reference = ReferenceArgument(request, "memoryReference");
  const long long start = static_cast<long long>(reference.offset) + IntegerArgument(request, "offset", 0);
  const auto bytes = DecodeBase64(TextArgument(request, "data"));
  if (!bytes) throw RequestError("\"data\" is not base64");
  const long long size = SpaceSize(reference.space);
  // Checked before the first write, so a refused request changes nothing. allowPartial permits
  // cutting the tail only, and the start must lie in the space. With a size of 256, 10 bytes at
  // 250 are refused without it; with it 6 are written and bytesWritten is 6.
  if (start < 0 || start + static_cast<long long>(bytes->size()) > size) {
    if (!request.arguments.value("allowPartial", false) || start < 0 || start >= size)
      throw RequestError("the bytes do not fit in the memory space");
  }
  long long written = 0;
  for (; written < static_cast<long long>(bytes->size()) && start + written < size; ++written)
    WriteByte(target, reference.space, static_cast<std::uint32_t>(start + written), (*bytes)[static_cast<std::size_t>(written)]);
  writer_.Respond(request, {{"bytesWritten", written}});
  // Any variable on show may lie in the bytes just written, so the client is told to fetch them
  // again.
  writer_.Event("invalidated", {{"areas", json::array({"variables"})}});
}

void DebugSession::Disassemble(const Request& request) {
  TTarget& target = StoppedTarget();
  const MemoryReference reference = ReferenceArgument(request, "memoryReference");
  const long long start = static_cast<long long>(reference.offset) + IntegerArgument(request, "offset", 0);
  const long long count = IntegerArgument(request, "instructionCount", 0);
  // At most one instruction for each address of the 64K code memory.
  if (count < 0 || count > 0x10000) throw RequestError("\"instructionCount\" must be from 0 to 65536");
  // The start is clamped before it is narrowed to 16 bits: 0x10005 becomes 0xFFFF, where a plain
  // cast would wrap it to 0x0005.
  const auto instructions =
      InstructionsAround([&target](std::uint16_t address) { return target.ReadCode(address); },
                         static_cast<std::uint16_t>(std::clamp(start, 0LL, 0xFFFFLL)),
                         IntegerArgument(request, "instructionOffset", 0), count);
  json lines = json::array();
  for (const auto& instruction : instructions) {
    // An empty entry still gets a line, marked invalid, so that the instructions after it keep
    // their positions in the list the client counts by.
    if (!instruction) {
      lines.push_back({{"address", "0x0000"}, {"instruction", "??"}, {"presentationHint", "invalid"}});
      continue;
    }
    std::string bytes;
    // Joins the bytes with single spaces, as in "02 01 00" for an instruction of three.
    for (std::size_t i = 0; i < instruction->length; ++i)
      bytes += (i ? " " : "") + mcs51::HexByteText(instruction->bytes[i]);
    lines.push_back({{"address", AddressText(instruction->address)},
                     {"instructionBytes", bytes},
                     {"instruction", instruction->text}});
  }
  writer_.Respond(request, {{"instructions", lines}});
}

}  // namespace dap
