#include "tools/mcs51_dap/dap_options.h"

#include <charconv>

namespace mcs51_dap {
namespace {

template <typename Number>
std::optional<Number> NumberOf(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<HandedOver> ConnectionOf(std::string_view text, HandedOver handedOver) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto input = NumberOf<int>(text.substr(0, comma));
  const auto output = NumberOf<int>(text.substr(comma + 1));
  if (!input || !output) return std::nullopt;
  handedOver.input = *input;
  handedOver.output = *output;
  return handedOver;
}

}  // namespace

std::variant<Options, UsageError> ParseOptions(const std::vector<std::string_view>& arguments) {
  Options options;
  HandedOver handedOver;
  bool handOver = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view name = arguments[i];
    if (i + 1 >= arguments.size()) return UsageError{"unknown argument or value missing: " + std::string(name)};
    const std::string_view value = arguments[++i];
    if (name == "--port") {
      const auto port = NumberOf<std::uint16_t>(value);
      if (!port || *port == 0) return UsageError{"--port needs a port number from 1 to 65535"};
      options.port = *port;
    } else if (name == "--connection") {
      const auto connection = ConnectionOf(value, handedOver);
      if (!connection) return UsageError{"--connection needs IN,OUT"};
      handedOver = *connection;
      handOver = true;
    } else if (name == "--launch") {
      handedOver.launch = value;
      handOver = true;
    } else if (name == "--next-seq") {
      const auto seq = NumberOf<std::int64_t>(value);
      if (!seq) return UsageError{"--next-seq needs a number"};
      handedOver.nextSeq = *seq;
    } else {
      return UsageError{"unknown argument: " + std::string(name)};
    }
  }
  if (handOver) options.handedOver = handedOver;
  return options;
}

}  // namespace mcs51_dap
