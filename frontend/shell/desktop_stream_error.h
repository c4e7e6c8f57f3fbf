#pragma once
// How the desktop file's stream errors reach the user: an error box with a
// text chosen by the error and its info value.
#include <string>

#include "ui/streams/stream.h"

std::string DesktopStreamErrorText(ui::StreamStatus status, int info);
// The desktop streams' error handler: shows the box with an OK button.
void ShowDesktopStreamError(ui::TStream& stream);
