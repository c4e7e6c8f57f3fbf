#pragma once
// The application palette: 135 attribute bytes in the framework's index
// layout, in three variants (colour, black-and-white, monochrome).
//
//   01h        desktop background
//   02h-07h    menus and status line: normal, disabled, shortcut, and the
//              same three for the selected item
//   08h-0Fh    blue window, 10h-17h cyan window, 18h-1Fh grey window: each
//              frame passive, frame active, frame icon, scroll bar page,
//              scroll bar controls, scroller normal, scroller selected,
//              reserved
//   20h-3Fh    grey dialog, 40h-5Fh blue dialog, 60h-7Fh cyan dialog: 32
//              entries each, see dialog.h
//   80h-87h    help window: the window's five, text, keyword, selected keyword
#include <string_view>

namespace ui {

enum class TPaletteMode { Color, BlackWhite, Monochrome };

constexpr int kAppPaletteSize = 135;
constexpr unsigned char kBlueWindowBase = 0x08;
constexpr unsigned char kCyanWindowBase = 0x10;
constexpr unsigned char kGrayWindowBase = 0x18;
constexpr unsigned char kGrayDialogBase = 0x20;
constexpr unsigned char kBlueDialogBase = 0x40;
constexpr unsigned char kCyanDialogBase = 0x60;
constexpr unsigned char kHelpWindowBase = 0x80;

std::string_view AppPalette(TPaletteMode mode);

}  // namespace ui
