// The client's break points: each request replaces those of its kind and
// is answered with every one of them, verified at the address it got or
// unverified with the reason.
#include "dap/session/debug_session.h"
#include "dap/session/condition_names.h"
#include "dap/session/memory_reference.h"

namespace dap {
namespace {

using nlohmann::json;

json Unverified(int id, const std::string& why) {
  return {{"id", id}, {"verified", false}, {"message", why}};
}

json Verified(int id, std::uint16_t address) {
  return {{"id", id}, {"verified", true}, {"instructionReference", MemoryReferenceText({MemorySpace::kCode, address})}};
}

// The break point the client wants at the address, or why it cannot be
// set (a condition or hit condition that does not parse).
std::variant<SessionBreakpoint, std::string> PointFrom(const json& wanted, int id, std::uint16_t address,
                                                       const core::TNameLookup& names) {
  SessionBreakpoint point{id, address, std::nullopt, wanted.value("hitCondition", ""),
                          wanted.value("logMessage", ""), 0};
  if (const std::string condition = wanted.value("condition", ""); !condition.empty()) {
    auto parsed = core::TBreakCondition::Parse(condition, names);
    if (const auto* problem = std::get_if<std::string>(&parsed)) return "condition: " + *problem;
    point.condition = std::get<core::TBreakCondition>(std::move(parsed));
  }
  if (!point.hitCondition.empty() && !HitConditionHolds(point.hitCondition, 1))
    return "hit condition \"" + point.hitCondition + "\" is none of N, == N, >= N, > N, % N";
  return point;
}

// Adds the point to points and answers it verified, or answers why not.
json Place(std::vector<SessionBreakpoint>& points, int id, std::variant<SessionBreakpoint, std::string> point) {
  if (const auto* problem = std::get_if<std::string>(&point)) return Unverified(id, *problem);
  points.push_back(std::get<SessionBreakpoint>(std::move(point)));
  return Verified(points.back().id, points.back().address);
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
  const core::TNameLookup names = ConditionNames(sources_.Records());
  for (const json& wanted : ListArgument(request, "breakpoints")) {
    const int id = breakpoints_.NextId();
    const auto placed = name.empty() ? std::nullopt : sources_.LineWithCode(name, wanted.value("line", 0));
    if (!placed) {
      answers.push_back(Unverified(id, name.empty() ? "the program has no line records for this source"
                                                    : "no code at or after this line"));
      continue;
    }
    json answer = Place(points, id, PointFrom(wanted, id, placed->second.front(), names));
    if (answer["verified"]) {
      answer["line"] = placed->first;
      answer["source"] = source;
    }
    answers.push_back(std::move(answer));
  }
  breakpoints_.Replace(BreakpointKind::kSource, path, std::move(points));
  AnswerBreakpoints(request, std::move(answers));
}

void DebugSession::SetFunctionBreakpoints(const Request& request) {
  json answers = json::array();
  std::vector<SessionBreakpoint> points;
  const core::TNameLookup names = ConditionNames(sources_.Records());
  for (const json& wanted : ListArgument(request, "breakpoints")) {
    const int id = breakpoints_.NextId();
    const std::string function = wanted.value("name", "");
    const auto start = sources_.FunctionStart(function);
    if (!start) {
      answers.push_back(Unverified(id, "no function \"" + function + "\" in the program"));
      continue;
    }
    answers.push_back(Place(points, id, PointFrom(wanted, id, *start, names)));
  }
  breakpoints_.Replace(BreakpointKind::kFunction, "", std::move(points));
  AnswerBreakpoints(request, std::move(answers));
}

void DebugSession::SetInstructionBreakpoints(const Request& request) {
  json answers = json::array();
  std::vector<SessionBreakpoint> points;
  const core::TNameLookup names = ConditionNames(sources_.Records());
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
    answers.push_back(Place(points, id, PointFrom(wanted, id, static_cast<std::uint16_t>(address), names)));
  }
  breakpoints_.Replace(BreakpointKind::kInstruction, "", std::move(points));
  AnswerBreakpoints(request, std::move(answers));
}

}  // namespace dap

namespace dap {

// One break point of the core's set at each address: with no condition
// where some client break point there has none, else with the client
// conditions joined by ||; each client break point tests its own again
// when the core stops.
std::map<int, std::string> DebugSession::SyncBreakpoints() {
  coreBreakpoints_.ClearAll();
  std::map<std::uint16_t, std::vector<const SessionBreakpoint*>> byAddress;
  std::vector<std::uint16_t> order;
  for (const SessionBreakpoint* point : breakpoints_.All()) {
    if (byAddress[point->address].empty()) order.push_back(point->address);
    byAddress[point->address].push_back(point);
  }
  std::map<int, std::string> refused;
  const core::TNameLookup names = ConditionNames(sources_.Records());
  for (const std::uint16_t address : order) {
    std::string condition;
    for (const SessionBreakpoint* point : byAddress[address]) {
      if (!point->condition) {
        condition.clear();
        break;
      }
      condition += (condition.empty() ? "(" : " || (") + point->condition->Text() + ")";
    }
    const core::TBreakPointAnswer answer = coreBreakpoints_.Set(address, condition, 1, names);
    if (!answer.Set)
      for (const SessionBreakpoint* point : byAddress[address]) refused[point->id] = answer.Message;
  }
  for (const auto& [id, message] : refused) breakpoints_.Remove(id);
  return refused;
}

// The answers of a break point request once the core's set is in step: a
// break point the target cannot hold is answered unverified with the reason.
void DebugSession::AnswerBreakpoints(const Request& request, json answers) {
  const std::map<int, std::string> refused = SyncBreakpoints();
  for (json& answer : answers)
    if (const auto found = refused.find(answer.value("id", 0)); found != refused.end())
      answer = Unverified(found->first, found->second);
  writer_.Respond(request, {{"breakpoints", std::move(answers)}});
}

}  // namespace dap
