/*
 * Builds the error box text by switching on the status and joining in info as a decimal number.
 */
#include "ui/streams/stream_status.h"

namespace ui {

std::string StreamErrorText(StreamStatus status, int info) {
  const std::string number = std::to_string(info);
  switch (status) {
    case StreamStatus::Ok:
      return {};
    case StreamStatus::AccessError:
      return "Stream access error " + number;
    case StreamStatus::InitError:
      return "Cannot initialize stream, code " + number;
    case StreamStatus::ReadError:
      return number + " Read beyond end of stream";
    case StreamStatus::WriteError:
      return "Write error " + number + "; cannot expand stream";
    case StreamStatus::GetError:
      return "Get of unregistered type " + number;
    case StreamStatus::PutError:
      return "Put of unregistered type " + number;
  }
  // Reached only by a value outside the enumerators; without a default case, compilers can warn
  // about a status left out of the switch.
  return "Stream error " + number;
}

}  // namespace ui
