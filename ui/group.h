#pragma once
// A view made of subviews. The group owns them: Insert hands a view to the
// group, Remove hands it back, the destructor deletes what is left.
// Subviews are kept back to front; that order is also the Tab order.
#include <functional>
#include <vector>

#include "ui/view.h"

namespace ui {

enum class TPhase { Focused, PreProcess, PostProcess };
enum class TSelectMode { Normal, Enter, Leave };

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  explicit TGroup(TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(TOutStream& out) const override;
  ~TGroup() override;

  void Insert(TView* view);
  void InsertBefore(TView* view, TView* target);
  TView* Remove(TView* view);
  void Delete(TView* view);
  // Puts view in front of all other subviews.
  void BringToFront(TView* view);
  void SendToBack(TView* view);

  const std::vector<TView*>& Subviews() const { return subviews_; }
  int IndexOf(const TView* view) const;
  TView* At(int index) const;
  TView* FirstThat(const std::function<bool(TView*)>& test) const;  // front to back
  void ForEach(const std::function<void(TView*)>& action) const;    // back to front

  void Draw() override;
  void ChangeBounds(const TRect& bounds) override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t flags, bool enable) override;
  std::uint16_t GetHelpCtx() override;
  bool Valid(TCommand command) override;
  TCommand Execute() override;
  void EndModal(TCommand command) override;
  std::size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;

  // Runs view modally in this group (inserting it for the time if it has no
  // owner) until it ends; returns the command that ended it.
  TCommand ExecView(TView* view);
  void SetCurrent(TView* view, TSelectMode mode);
  void SelectNext(bool forwards);
  bool FocusNext(bool forwards);
  void ResetCurrent();
  TView* FindNext(bool forwards) const;

  TView* Current = nullptr;
  TPhase Phase = TPhase::Focused;
  TCommand EndState = 0;

 private:
  void HandleIn(TView* view, TEvent& event);
  void FocusView(TView* view, bool enable);
  void SelectView(TView* view, bool enable);
  std::vector<TView*> subviews_;
};

}  // namespace ui
