#pragma once
// Fixed text in a dialog. Byte 0Dh starts a new line; a line that begins
// with byte 03h is centred; longer lines wrap at word boundaries.
#include <string>
#include <vector>

#include "ui/view.h"

namespace ui {

constexpr char kCentreMark = '\x03';
constexpr char kLineBreak = '\r';

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string text);
  explicit TStaticText(TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(TOutStream& out) const override;

  void Draw() override;
  TPalette GetPalette() const override;
  virtual std::string GetText() const { return Text; }

  std::string Text;
};

// The lines text shows in width columns, each already centred or not.
std::vector<std::string> LayOutText(const std::string& text, int width);

}  // namespace ui
