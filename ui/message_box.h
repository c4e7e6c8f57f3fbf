#pragma once
// Message boxes: a small modal dialog with a text and buttons. The text
// follows the static-text rules: 03h at a line's start centres it, 0Dh
// breaks the line.
#include <cstdint>
#include <string>

#include "ui/commands.h"
#include "ui/geometry.h"

namespace ui {

// Kind (low byte) and buttons (high byte).
constexpr std::uint16_t mfWarning = 0x0000;
constexpr std::uint16_t mfError = 0x0001;
constexpr std::uint16_t mfInformation = 0x0002;
constexpr std::uint16_t mfConfirmation = 0x0003;
constexpr std::uint16_t mfYesButton = 0x0100;
constexpr std::uint16_t mfNoButton = 0x0200;
constexpr std::uint16_t mfOKButton = 0x0400;
constexpr std::uint16_t mfCancelButton = 0x0800;
constexpr std::uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
constexpr std::uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// Runs the box on the desktop and returns the command of the button that
// ended it (cmCancel for Esc).
TCommand MessageBox(const std::string& text, std::uint16_t options);
TCommand MessageBoxRect(const TRect& bounds, const std::string& text, std::uint16_t options);

}  // namespace ui
