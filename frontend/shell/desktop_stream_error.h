#pragma once
// How the desktop file's stream errors reach the user: an error box with a
// text chosen by the error and its info value.
#include <string>

#include "ui/streams/stream.h"

namespace frontend {

std::string DesktopStreamErrorText(ui::StreamStatus status, int info);
// The box with an OK button: the stream's error text, then the note (which
// names the file) on lines of its own.
void ShowDesktopStreamError(const ui::TStream& stream, const std::string& note);

}  // namespace frontend
