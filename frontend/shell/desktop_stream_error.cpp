#include "frontend/shell/desktop_stream_error.h"

#include <cstdio>

#include "ui/message_box.h"

namespace frontend {

std::string DesktopStreamErrorText(ui::StreamStatus status, int info) {
  const char* format = "Stream access error %d";
  switch (status) {
    case ui::StreamStatus::InitError: format = "Cannot initialize stream, code %d"; break;
    case ui::StreamStatus::ReadError: format = "%d Read beyond end of stream"; break;
    case ui::StreamStatus::WriteError: format = "Write error %d; cannot expand stream"; break;
    case ui::StreamStatus::GetError: format = "Get of unregistered type %d"; break;
    case ui::StreamStatus::PutError: format = "Put of unregistered type %d"; break;
    case ui::StreamStatus::Ok:
    case ui::StreamStatus::AccessError: break;
  }
  char text[80];
  std::snprintf(text, sizeof text, format, info);
  return text;
}

void ShowDesktopStreamError(const ui::TStream& stream, const std::string& note) {
  ui::MessageBox(DesktopStreamErrorText(stream.Status(), stream.ErrorInfo()) + "\r" + note,
                 ui::mfError | ui::mfOKButton);
}

}  // namespace frontend
