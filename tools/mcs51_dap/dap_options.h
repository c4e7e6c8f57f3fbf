#pragma once
// mcs51-dap's command line:
//   mcs51-dap                 the protocol on standard input and output
//   mcs51-dap --port N        on one connection to 127.0.0.1:N
//   mcs51-dap --help | --version
// and, between the package's own programs only, the hand-over of a session
// to the build with the other engine:
//   --connection IN,OUT --launch JSON --next-seq N
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mcs51_dap {

struct HandedOver {
  int input = 0;
  int output = 1;
  std::string launch;  // the launch request, as JSON
  std::int64_t nextSeq = 1;
};

struct Options {
  std::optional<std::uint16_t> port;
  std::optional<HandedOver> handedOver;
};

struct UsageError {
  std::string message;
};

std::variant<Options, UsageError> ParseOptions(const std::vector<std::string_view>& arguments);

inline constexpr std::string_view kHelp =
    "Usage: mcs51-dap [--port N]\n"
    "       mcs51-dap --help | --version\n"
    "Debug Adapter Protocol server for 8051 programs, on the simulator or\n"
    "the in-circuit debugger, for editors such as VS Code, Emacs (dap-mode)\n"
    "and Neovim (nvim-dap). Speaks the protocol on standard input and output,\n"
    "or with --port on one connection to 127.0.0.1:N.\n"
    "\n"
    "  --port N     listen on the loopback interface, port N, for one client\n"
    "  --help       show this help and exit\n"
    "  --version    show the program's name and version and exit\n"
    "\n"
    "The launch request names the program (.ihx or .hex) and the target:\n"
    "\"simulator\" (with peripherals, xtal, baud, pins as sim51 takes them) or\n"
    "\"icd\" (with port: COM1, COM2 or a device). See mcs51-dap(1).\n";

}  // namespace mcs51_dap
