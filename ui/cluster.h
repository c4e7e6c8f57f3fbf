#pragma once
// A group of items, each with a mark and a caption, laid out in columns
// of Size.Y rows: the base of check boxes and radio buttons.
#include <string>
#include <vector>

#include "ui/view.h"

namespace ui {

class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, std::vector<std::string> items);
  explicit TCluster(TInStream& in);
  void Write(TOutStream& out) const override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t flags, bool enable) override;
  TPalette GetPalette() const override;

  virtual bool Mark(int item) = 0;
  virtual void Press(int item) = 0;
  // Called when the focus moves to item.
  virtual void MovedTo(int /*item*/) {}
  virtual std::string_view Icon() const = 0;  // e.g. " [ ] " with the mark at 2
  virtual std::uint8_t MarkChar() const = 0;

  std::size_t DataSize() override { return sizeof(std::uint16_t); }
  void GetData(void* record) override;
  void SetData(const void* record) override;

  std::uint16_t Value = 0;
  int Sel = 0;
  std::vector<std::string> Strings;

 private:
  int ColumnWidth() const;
  TPoint ItemPosition(int item) const;
  int ItemAt(TPoint local) const;
  void MoveSel(int item);
};

class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;
  std::uint16_t StreamTypeId() const override;
  bool Mark(int item) override { return item < 16 && (Value >> item) & 1; }
  void Press(int item) override;
  std::string_view Icon() const override { return " [ ] "; }
  std::uint8_t MarkChar() const override { return 'X'; }
};

class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;
  std::uint16_t StreamTypeId() const override;
  bool Mark(int item) override { return item == Value; }
  void Press(int item) override;
  void MovedTo(int item) override { Press(item); }
  std::string_view Icon() const override { return " ( ) "; }
  std::uint8_t MarkChar() const override { return 0x07; }
};

}  // namespace ui
