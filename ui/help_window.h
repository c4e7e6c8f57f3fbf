#pragma once
// The help window: a viewer of the help file's topics, opened on the topic
// of a help context. It owns the help file.
#include <memory>

#include "ui/help/help_file.h"
#include "ui/window.h"

namespace ui {

class THelpViewer;

class THelpWindow : public TWindow {
 public:
  THelpWindow(std::unique_ptr<THelpFile> file, std::uint16_t context);
  ~THelpWindow() override;

  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  THelpViewer* Viewer() const { return viewer_; }

 private:
  std::unique_ptr<THelpFile> file_;
  THelpViewer* viewer_ = nullptr;
};

}  // namespace ui
