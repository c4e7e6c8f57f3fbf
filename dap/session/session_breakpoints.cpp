// The client's break points: each request replaces those of its kind and
// is answered with every one of them, verified at the address it got or
// unverified with the reason.
#include "dap/session/debug_session.h"
#include "dap/session/memory_reference.h"

namespace dap {
namespace {

using nlohmann::json;

SessionBreakpoint PointFrom(const json& wanted, int id, std::uint16_t address) {
  return {id, address, wanted.value("condition", ""), wanted.value("hitCondition", ""),
          wanted.value("logMessage", ""), 0};
}

json Unverified(int id, const std::string& why) {
  return {{"id", id}, {"verified", false}, {"message", why}};
}

json Verified(int id, std::uint16_t address) {
  return {{"id", id}, {"verified", true}, {"instructionReference", MemoryReferenceText({MemorySpace::kCode, address})}};
}

const json& ListArgument(const Request& request, const char* name) {
  static const json kEmpty = json::array();
  const auto field = request.arguments.find(name);
  if (field == request.arguments.end()) return kEmpty;
  if (!field->is_array()) throw RequestError(std::string("\"") + name + "\" must be a list");
  return *field;
}

}  // namespace

// A line without code moves to the next line that has some.
void DebugSession::SetBreakpoints(const Request& request) {
  const json source = request.arguments.value("source", json::object());
  const std::string path = source.value("path", source.value("name", ""));
  const std::string name = sources_.RecordName(path);
  json answers = json::array();
  std::vector<SessionBreakpoint> points;
  for (const json& wanted : ListArgument(request, "breakpoints")) {
    const int id = breakpoints_.NextId();
    const auto placed = name.empty() ? std::nullopt : sources_.LineWithCode(name, wanted.value("line", 0));
    if (!placed) {
      answers.push_back(Unverified(id, name.empty() ? "the program has no line records for this source"
                                                    : "no code at or after this line"));
      continue;
    }
    points.push_back(PointFrom(wanted, id, placed->second.front()));
    json answer = Verified(id, points.back().address);
    answer["line"] = placed->first;
    answer["source"] = source;
    answers.push_back(std::move(answer));
  }
  breakpoints_.Replace(BreakpointKind::kSource, path, std::move(points));
  writer_.Respond(request, {{"breakpoints", answers}});
}

void DebugSession::SetFunctionBreakpoints(const Request& request) {
  json answers = json::array();
  std::vector<SessionBreakpoint> points;
  for (const json& wanted : ListArgument(request, "breakpoints")) {
    const int id = breakpoints_.NextId();
    const std::string function = wanted.value("name", "");
    const auto start = sources_.FunctionStart(function);
    if (!start) {
      answers.push_back(Unverified(id, "no function \"" + function + "\" in the program"));
      continue;
    }
    points.push_back(PointFrom(wanted, id, *start));
    answers.push_back(Verified(id, *start));
  }
  breakpoints_.Replace(BreakpointKind::kFunction, "", std::move(points));
  writer_.Respond(request, {{"breakpoints", answers}});
}

void DebugSession::SetInstructionBreakpoints(const Request& request) {
  json answers = json::array();
  std::vector<SessionBreakpoint> points;
  for (const json& wanted : ListArgument(request, "breakpoints")) {
    const int id = breakpoints_.NextId();
    const std::string text = wanted.value("instructionReference", "");
    auto reference = ParseMemoryReference(text);
    if (!reference)
      if (const auto number = ParseNumber(text); number && *number < 0x10000)
        reference = MemoryReference{MemorySpace::kCode, *number};
    const long long address = reference ? static_cast<long long>(reference->offset) + wanted.value("offset", 0LL) : -1;
    if (!reference || reference->space != MemorySpace::kCode || address < 0 || address > 0xFFFF) {
      answers.push_back(Unverified(id, "\"" + text + "\" is no address of code memory"));
      continue;
    }
    points.push_back(PointFrom(wanted, id, static_cast<std::uint16_t>(address)));
    answers.push_back(Verified(id, points.back().address));
  }
  breakpoints_.Replace(BreakpointKind::kInstruction, "", std::move(points));
  writer_.Respond(request, {{"breakpoints", answers}});
}

}  // namespace dap
