#pragma once
// Shows one help topic with its cross-references lit; Tab and Shift-Tab
// move between them, Enter or a click follows one, Backspace goes back.
#include <cstdint>
#include <vector>

#include "ui/help/help_file.h"
#include "ui/scroller.h"

namespace ui {

class THelpViewer : public TScroller {
 public:
  THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, THelpFile& file,
              std::uint16_t context);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void ChangeBounds(const TRect& bounds) override;
  TPalette GetPalette() const override;

  void ShowTopic(std::uint16_t context);
  const THelpTopic& Topic() const { return topic_; }
  int SelectedReference() const { return selected_; }

 private:
  void SelectReference(int index);
  void Follow(int index);
  int ReferenceAt(TPoint local) const;

  THelpFile& file_;
  THelpTopic topic_;
  std::vector<std::uint16_t> back_;
  std::uint16_t context_ = 0;
  int selected_ = -1;
};

}  // namespace ui
