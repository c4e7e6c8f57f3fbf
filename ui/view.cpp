/*
 * Implements the base view: geometry, drawing, colours, events, focus, commands, dragging and
 * storage. A view's position is relative to its Owner, and walks up the Owner chain give screen
 * positions, clip the output and translate colours. Requests to draw only ask the running
 * application for a repaint; cells reach the screen through WriteRows while it is painting.
 * MoveTo, GrowTo and dragging all go through Locate, which applies SizeLimits and then
 * ChangeBounds.
 */
#include "ui/view.h"

#include <algorithm>
#include <array>

#include "platform/input_event.h"
#include "platform/key_codes.h"
#include "ui/application.h"
#include "ui/group.h"
#include "ui/view_type_ids.h"

namespace ui {

namespace {
// May be null, so callers test it before use.
TApplication* App() { return TApplication::Running; }
}  // namespace

TView::TView(const TRect& bounds) { SetBounds(bounds); }

namespace {
// States that describe a moment of a running program, not a stored view.
constexpr std::uint16_t kTransientStates =
    sfActive | sfSelected | sfFocused | sfDragging | sfModal | sfExposed;
}  // namespace

// Must read the fields in the order in which Write stores them. The casts to int16_t bring back
// negative coordinates: -1 is stored as 65535 and becomes -1 again.
TView::TView(TInStream& in) {
  Origin.X = static_cast<std::int16_t>(in.ReadWord());
  Origin.Y = static_cast<std::int16_t>(in.ReadWord());
  Size.X = static_cast<std::int16_t>(in.ReadWord());
  Size.Y = static_cast<std::int16_t>(in.ReadWord());
  Cursor.X = static_cast<std::int16_t>(in.ReadWord());
  Cursor.Y = static_cast<std::int16_t>(in.ReadWord());
  GrowMode = in.ReadByte();
  DragMode = in.ReadByte();
  HelpCtx = in.ReadWord();
  // Masked here as well as in Write, so stored data with these bits set cannot load a view that
  // takes itself for focused or modal.
  State = static_cast<std::uint16_t>(in.ReadWord() & ~kTransientStates);
  Options = in.ReadWord();
  EventMask = in.ReadWord();
  // Draw allocates a row of Size.X cells, so the size is bounded before it can be used. 4096
  // itself still passes.
  if (Size.X < 0 || Size.Y < 0 || Size.X > 4096 || Size.Y > 4096) {
    in.DataError();
    Size = {};
  }
}

std::uint16_t TView::StreamTypeId() const { return kViewTypeId; }

void TView::Write(TOutStream& out) const {
  // Only the low 16 bits are stored, so a coordinate comes back unchanged only between -32768 and
  // 32767.
  out.WriteWord(static_cast<std::uint16_t>(Origin.X));
  out.WriteWord(static_cast<std::uint16_t>(Origin.Y));
  out.WriteWord(static_cast<std::uint16_t>(Size.X));
  out.WriteWord(static_cast<std::uint16_t>(Size.Y));
  out.WriteWord(static_cast<std::uint16_t>(Cursor.X));
  out.WriteWord(static_cast<std::uint16_t>(Cursor.Y));
  out.WriteByte(GrowMode);
  out.WriteByte(DragMode);
  out.WriteWord(HelpCtx);
  out.WriteWord(static_cast<std::uint16_t>(State & ~kTransientStates));
  out.WriteWord(Options);
  out.WriteWord(EventMask);
}

TView::~TView() {
  // Otherwise the owner would keep a pointer to a destroyed view.
  if (Owner) Owner->Remove(this);
}

TRect TView::GetBounds() const { return TRect(Origin, Origin + Size); }
TRect TView::GetExtent() const { return TRect(0, 0, Size.X, Size.Y); }

// The part of the view inside its direct owner, in the view's own coordinates. A 10 by 3 view at
// (-2, 1) in a 20 by 10 owner has the bounds (-2, 1) to (8, 4), is cut to (0, 1) to (8, 4), and
// gives (2, 0) to (10, 3).
TRect TView::GetClipRect() const {
  TRect clip = GetBounds();
  if (Owner) clip.Intersect(Owner->GetExtent());
  clip.Move(-Origin.X, -Origin.Y);
  return clip;
}

// Only stores the values, with no limits and no redraw. B is exclusive: columns 2 to 5 make a
// width of 3.
void TView::SetBounds(const TRect& bounds) {
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
}

void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  if (Owner)
    max = Owner->Size;
  else
    max = {32767, 32767};
}

// Limits the size by moving B alone, so the top-left corner stays where the caller put it.
void TView::Locate(TRect bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  // std::clamp needs a lower bound no greater than the upper. Where the maximum is below the
  // minimum, the inner max raises it and the minimum wins.
  bounds.B.X = bounds.A.X + std::clamp(bounds.Width(), min.X, std::max(min.X, max.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.Height(), min.Y, std::max(min.Y, max.Y));
  if (bounds == GetBounds()) return;
  ChangeBounds(bounds);
  // The area the view has left must be painted again too.
  if (Owner) Owner->DrawView();
}

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + Size.X, y + Size.Y)); }
// Here x and y are the new width and height, not a corner.
void TView::GrowTo(int x, int y) { Locate(TRect(Origin.X, Origin.Y, Origin.X + x, Origin.Y + y)); }

// Works out new bounds after the owner has changed by delta, without applying them. Owner->Size
// must already be the new size, because ScaledBounds gets the old one by subtracting delta.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
  TPoint ownerSize = Owner ? Owner->Size : TPoint{};
  bounds = ScaledBounds(ownerSize, delta);
  TPoint min, max;
  SizeLimits(min, max);
  bounds.B.X = bounds.A.X + std::clamp(bounds.Width(), min.X, std::max(min.X, max.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.Height(), min.Y, std::max(min.Y, max.Y));
  if (GrowMode & gfGrowRel) {
    // A window that its minimum size pushes past the owner's edge moves back
    // inside, as far as the owner's top-left corner allows.
    const TRect& place = relativePlace_.bounds;
    const TPoint& placeOwner = relativePlace_.ownerSize;
    // Applies only to a view that lay within this edge when its place was recorded. With an owner
    // 20 wide, columns 10 to 26 stick out by min(6, 10) = 6 and move to 4 to 20; columns 3 to 33
    // move by min(13, 3) = 3, to 0 to 30.
    const int outX = place.B.X <= placeOwner.X ? std::min(bounds.B.X - ownerSize.X, bounds.A.X) : 0;
    const int outY = place.B.Y <= placeOwner.Y ? std::min(bounds.B.Y - ownerSize.Y, bounds.A.Y) : 0;
    bounds.Move(-std::max(0, outX), -std::max(0, outY));
    // Lets ScaledBounds see next time whether the view has been moved by other means since.
    relativePlace_.scaled = bounds;
  }
}

TRect TView::ScaledBounds(TPoint ownerSize, TPoint delta) {
  TRect bounds = GetBounds();
  if (!(GrowMode & gfGrowRel)) {
    // Each flagged edge moves by the full delta: both X flags shift the view, gfGrowHiX alone
    // widens it.
    if (GrowMode & gfGrowLoX) bounds.A.X += delta.X;
    if (GrowMode & gfGrowHiX) bounds.B.X += delta.X;
    if (GrowMode & gfGrowLoY) bounds.A.Y += delta.Y;
    if (GrowMode & gfGrowHiY) bounds.B.Y += delta.Y;
    return bounds;
  }
  // Scaling starts from a recorded place, not from the last result, so rounding does not add up
  // over many resizes. The place is recorded afresh when the bounds are not those last computed;
  // ownerSize - delta is the owner's size before this change.
  if (!relativePlace_.valid || relativePlace_.scaled != bounds)
    relativePlace_ = {bounds, ownerSize - delta, bounds, true};
  bounds = relativePlace_.bounds;
  const TPoint from = relativePlace_.ownerSize;
  auto scale = [](int& coordinate, int to, int fromSize) {
    // Adding half the divisor rounds to the nearest cell: 10 in an owner going from 80 to 100
    // gives (1000 + 40) / 80 = 13. The max avoids a division by zero for an empty owner.
    if (to != fromSize) coordinate = (coordinate * to + fromSize / 2) / std::max(1, fromSize);
  };
  if (GrowMode & gfGrowLoX) scale(bounds.A.X, ownerSize.X, from.X);
  if (GrowMode & gfGrowHiX) scale(bounds.B.X, ownerSize.X, from.X);
  if (GrowMode & gfGrowLoY) scale(bounds.A.Y, ownerSize.Y, from.Y);
  if (GrowMode & gfGrowHiY) scale(bounds.B.Y, ownerSize.Y, from.Y);
  return bounds;
}

TPoint TView::MakeGlobal(TPoint local) const {
  for (const TView* v = this; v; v = v->Owner) local = local + v->Origin;
  return local;
}

TPoint TView::MakeLocal(TPoint global) const {
  for (const TView* v = this; v; v = v->Owner) global = global - v->Origin;
  return global;
}

bool TView::MouseInView(TPoint global) const { return GetExtent().Contains(MakeLocal(global)); }

bool TView::ContainsMouse(const TEvent& event) const {
  // The mouse position is in screen coordinates and GetBounds in the owner's, so the owner
  // converts it.
  return GetState(sfVisible) && Owner && GetBounds().Contains(Owner->MakeLocal(event.Mouse.Where));
}

void TView::Draw() {
  TDrawBuffer b(Size.X);
  b.MoveChar(0, ' ', MapColor(1), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

// The owner chain must end at the running application, so a tree not inserted there is not
// exposed. The root's own visibility and size are not tested.
bool TView::Exposed() const {
  const TView* v = this;
  for (; v->Owner; v = v->Owner)
    if (!v->GetState(sfVisible) || v->Size.X <= 0 || v->Size.Y <= 0) return false;
  return App() && v == App();
}

// Drawing is deferred: the request only marks the screen for the next
// composition of the tree, back to front, which the event loop makes once
// before it waits for input. So an event that changes many views shows
// them in one frame. A DrawView from inside a Draw is already served by the
// composition under way.
void TView::DrawView() {
  if (App() && !App()->Painting() && Exposed()) App()->RequestRepaint();
}

// An empty palette makes MapColor pass the index on to the owner unchanged.
TPalette TView::GetPalette() const { return {}; }

// Each palette on the way up turns a 1-based index into an index for the next one, and what leaves
// the last palette is the attribute. If the second entry here is 5, index 2 looks up the fifth
// entry of the next palette above. An index outside a palette gives kErrorAttribute.
std::uint8_t TView::MapColor(std::uint8_t index) const {
  if (index == 0) return kErrorAttribute;
  unsigned colour = index;
  for (const TView* v = this; v; v = v->Owner) {
    TPalette palette = v->GetPalette();
    if (palette.empty()) continue;
    if (colour == 0 || colour > palette.size()) return kErrorAttribute;
    colour = static_cast<std::uint8_t>(palette[colour - 1]);
  }
  return static_cast<std::uint8_t>(colour);
}

std::uint16_t TView::GetColor(std::uint16_t indexPair) const {
  std::uint16_t result = MapColor(static_cast<std::uint8_t>(indexPair & 0xFF));
  // A high byte of 0 is left as 0; MapColor would turn it into kErrorAttribute.
  if (indexPair >> 8) result |= static_cast<std::uint16_t>(MapColor(static_cast<std::uint8_t>(indexPair >> 8)) << 8);
  return result;
}

namespace {

// At most this many views in front are looked at; any more are drawn over.
constexpr int kMaxCovers = 16;

// Only the first count rectangles are in use.
struct Covers {
  std::array<TRect, kMaxCovers> rects;
  int count = 0;
};

// Size is also the exclusive bottom-right corner in the view's own coordinates, so it converts
// like a point.
TRect GlobalBounds(const TView& view) { return TRect(view.MakeGlobal({0, 0}), view.MakeGlobal(view.Size)); }

// The parts of area that views drawn after this one, at every level of the
// tree, paint over entirely: writing there is wasted.
Covers CoversOf(const TView& view, const TRect& area) {
  Covers covers;
  for (const TView* v = &view; v->Owner; v = v->Owner) {
    const std::vector<TView*>& siblings = v->Owner->Subviews();
    // Siblings after v are drawn later. Going up a level repeats this for the owner, whose later
    // siblings also hide this view.
    for (std::size_t i = static_cast<std::size_t>(v->Owner->IndexOf(v) + 1); i < siblings.size(); ++i) {
      const TView* front = siblings[i];
      if (!front->GetState(sfVisible) || !front->CoversBounds()) continue;
      TRect cover = GlobalBounds(*front);
      // Cut to area, so that covers elsewhere do not use up the limited places.
      cover.Intersect(area);
      if (cover.Empty()) continue;
      if (covers.count == kMaxCovers) return covers;
      covers.rects[static_cast<std::size_t>(covers.count++)] = cover;
    }
  }
  return covers;
}

// Narrows the columns [from, to) of row y to what no cover hides at either end.
void TrimCovered(const Covers& covers, int y, int& from, int& to) {
  // With columns 0 to 80, a cover of 60 to 80 sets to to 60, while one of 20 to 30 touches neither
  // end and changes nothing. The single pass may miss a cover that reaches an end only after a
  // later trim; this costs some wasted writes but does not change the picture.
  for (int n = 0; n < covers.count && from < to; ++n) {
    const TRect& cover = covers.rects[static_cast<std::size_t>(n)];
    if (y < cover.A.Y || y >= cover.B.Y) continue;
    if (cover.A.X <= from && cover.B.X > from) from = cover.B.X;
    if (cover.B.X >= to && cover.A.X < to) to = cover.A.X;
  }
}

}  // namespace

// With a stride of w, each row continues in the buffer where the row above stopped.
void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buffer) { WriteRows(x, y, w, h, buffer, w); }

// With a stride of 0, every row shows the same cells.
void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer) { WriteRows(x, y, w, h, buffer, 0); }

void TView::WriteRows(int x, int y, int w, int h, const TDrawBuffer& buffer, int rowStride) {
  TApplication* app = App();
  if (!app) return;
  // Outside a composition the cells are dropped and only a repaint is requested, so lasting
  // content must come from Draw.
  if (!app->Painting()) {
    app->RequestRepaint();
    return;
  }
  const int cells = buffer.Width();
  if (cells <= 0) return;
  // Clip to this view and every owner, in global coordinates.
  const TPoint at = MakeGlobal({x, y});
  TRect area(at.X, at.Y, at.X + std::min(w, cells), at.Y + h);
  // Each owner clips in turn, so a view cannot write outside any of its ancestors.
  for (const TView* v = this; v; v = v->Owner) area.Intersect(GlobalBounds(*v));
  if (area.Empty()) return;
  const Covers covers = CoversOf(*this, area);
  platform::ScreenBuffer& screen = app->Screen();
  // The buffer starts again from its first cell when a row needs more than it has.
  for (int screenY = area.A.Y; screenY < area.B.Y; ++screenY) {
    int from = area.A.X;
    int to = area.B.X;
    TrimCovered(covers, screenY, from, to);
    // Turns a screen column into a buffer index. For at.X = 10 and a stride of 40, the third row
    // has the offset 2 * 40 - 10 = 70, so column 10 reads cell 80. The index is not negative,
    // since clipping leaves only cells at or after at.
    const int offset = (screenY - at.Y) * rowStride - at.X;
    for (int screenX = from; screenX < to;) {
      const int index = (screenX + offset) % cells;
      // A run ends at the row's end or the buffer's end, whichever comes first; the next run then
      // starts at cell 0.
      const int run = std::min(to - screenX, cells - index);
      screen.PutCells(screenX, screenY, buffer.Data() + index, run);
      screenX += run;
    }
  }
}

void TView::WriteChar(int x, int y, std::uint8_t ch, std::uint8_t colorIndex, int count) {
  // The buffer has at least one cell even for a count of 0, when WriteBuf gets an empty width and
  // draws nothing.
  TDrawBuffer b(std::max(count, 1));
  b.MoveChar(0, ch, MapColor(colorIndex), count);
  WriteBuf(x, y, count, 1, b);
}

void TView::WriteStr(int x, int y, std::string_view text, std::uint8_t colorIndex) {
  TDrawBuffer b(std::max<int>(static_cast<int>(text.size()), 1));
  b.MoveStr(0, text, MapColor(colorIndex));
  WriteBuf(x, y, static_cast<int>(text.size()), 1, b);
}

void TView::SetCursor(int x, int y) {
  Cursor = {x, y};
  ResetCursor();
}
void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::HideCursor() { SetState(sfCursorVis, false); }
void TView::NormalCursor() { SetState(sfCursorIns, false); }
void TView::BlockCursor() { SetState(sfCursorIns, true); }

void TView::ResetCursor() {
  // While painting, the cursor is placed after the tree is drawn anyway.
  if (App() && !App()->Painting()) App()->RequestRepaint();
}

void TView::HandleEvent(TEvent& event) {
  // A click on an unselected view selects it. Without ofFirstClick that uses up the click; with it
  // the event stays live, so a derived handler can act on it too.
  if (event.What == evMouseDown && !GetState(sfSelected) && !GetState(sfDisabled) &&
      (Options & ofSelectable)) {
    Select();
    if (!(Options & ofFirstClick)) ClearEvent(event);
  }
}

// Marks the event as handled and leaves this view in InfoPtr, which Message returns to its sender.
void TView::ClearEvent(TEvent& event) {
  event.What = evNothing;
  event.Message.InfoPtr = this;
}

void TView::GetEvent(TEvent& event) {
  if (App())
    App()->GetEvent(event);
  else
    event.What = evNothing;
}

void TView::PutEvent(const TEvent& event) {
  if (App()) App()->PutEvent(event);
}

// Looks ahead by taking an event out and putting it back.
bool TView::EventAvail() {
  TEvent event;
  GetEvent(event);
  if (event.What != evNothing) PutEvent(event);
  return event.What != evNothing;
}

// Fetches until an event in mask or a button release comes and drops whatever else arrives. False
// means the release, which ends loops such as DragByMouse.
bool TView::MouseEvent(TEvent& event, std::uint16_t mask) {
  do {
    GetEvent(event);
  } while (!(event.What & (mask | evMouseUp)));
  return event.What != evMouseUp;
}

void TView::KeyEvent(TEvent& event) {
  do {
    GetEvent(event);
  } while (event.What != evKeyDown);
}

void TView::SetState(std::uint16_t flags, bool enable) {
  std::uint16_t before = State;
  if (enable)
    State |= flags;
  else
    State &= static_cast<std::uint16_t>(~flags);
  // A view without an owner only keeps the flags: there is no group to inform.
  if (before == State || !Owner) return;
  // Showing or hiding a selectable view can change which one the owner should have as current.
  if ((flags & sfVisible) && (Options & ofSelectable)) Owner->ResetCurrent();
  // State is already changed here, so receivers of the broadcast see the new value.
  if (flags & sfFocused)
    Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
  if (App()) App()->RequestRepaint();
}

void TView::Show() { SetState(sfVisible, true); }
void TView::Hide() { SetState(sfVisible, false); }

void TView::Select() {
  if (!(Options & ofSelectable) || !Owner) return;
  if (Options & ofTopSelect) Owner->BringToFront(this);
  Owner->SetCurrent(this, TSelectMode::Normal);
}

// Focuses the owners first, from the outermost inwards, then asks the owner's current view whether
// it may lose the focus. A refusal returns false and leaves this view unselected, though outer
// groups may already have changed.
bool TView::Focus() {
  if (GetState(sfSelected) || GetState(sfModal) || !Owner) return true;
  if (!Owner->Focus()) return false;
  TView* current = Owner->Current;
  if (current && (current->Options & ofValidate) && !current->Valid(cmReleasedFocus)) return false;
  Select();
  return true;
}

TView* TView::TopView() const { return App() ? App()->TopModal() : nullptr; }

std::uint16_t TView::GetHelpCtx() { return GetState(sfDragging) ? hcDragging : HelpCtx; }

// A plain view has no modal loop, so it ends at once.
TCommand TView::Execute() { return cmCancel; }

// Ends the nearest modal group at or above this view. If the chain has none, the top modal view
// gets the command; the test against this keeps that from recursing without end.
void TView::EndModal(TCommand command) {
  for (TView* v = this; v; v = v->Owner)
    if (v->GetState(sfModal)) {
      if (auto* group = dynamic_cast<TGroup*>(v)) {
        group->EndModal(command);
        return;
      }
    }
  if (TView* top = TopView(); top && top != this) top->EndModal(command);
}

bool TView::Valid(TCommand /*command*/) { return true; }

// Without an application every command counts as enabled, in line with GetCommands.
bool TView::CommandEnabled(TCommand command) { return !App() || App()->Commands().Has(command); }
void TView::EnableCommand(TCommand command) {
  if (App()) App()->ChangeCommands([&](TCommandSet& set) { set.Enable(command); });
}
void TView::DisableCommand(TCommand command) {
  if (App()) App()->ChangeCommands([&](TCommandSet& set) { set.Disable(command); });
}
void TView::EnableCommands(const TCommandSet& commands) {
  if (App()) App()->ChangeCommands([&](TCommandSet& set) { set.Enable(commands); });
}
void TView::DisableCommands(const TCommandSet& commands) {
  if (App()) App()->ChangeCommands([&](TCommandSet& set) { set.Disable(commands); });
}
TCommandSet TView::GetCommands() { return App() ? App()->Commands() : TCommandSet::All(); }
void TView::SetCommands(const TCommandSet& commands) {
  if (App()) App()->ChangeCommands([&](TCommandSet& set) { set = commands; });
}

// Calls the receiver directly, not through the event queue. The result is the pointer left in a
// cleared event, which ClearEvent sets to the view that handled it, or nullptr if the event was
// not cleared.
void* TView::Message(TView* receiver, std::uint16_t what, TCommand command, void* info) {
  if (!receiver) return nullptr;
  TEvent event;
  event.What = what;
  event.Message = {command, info};
  receiver->HandleEvent(event);
  return event.What == evNothing ? event.Message.InfoPtr : nullptr;
}

// The next view towards the front. For the frontmost one, At is asked for an index one past the
// last.
TView* TView::NextView() const {
  if (!Owner) return nullptr;
  return Owner->At(Owner->IndexOf(this) + 1);
}

// For the rearmost view, At is asked for index -1.
TView* TView::PrevView() const {
  if (!Owner) return nullptr;
  return Owner->At(Owner->IndexOf(this) - 1);
}

void TView::MoveGrow(TPoint origin, TPoint size, TRect limits, TPoint minSize, TPoint maxSize,
                     std::uint8_t mode) {
  // The size is settled first because the limits of the origin depend on it.
  size.X = std::clamp(size.X, minSize.X, std::max(minSize.X, maxSize.X));
  size.Y = std::clamp(size.Y, minSize.Y, std::max(minSize.Y, maxSize.Y));
  // Keeps at least one column inside the limits: with limits of 0 to 80 and a width of 20, the
  // origin may lie from -19 to 79.
  origin.X = std::clamp(origin.X, limits.A.X - size.X + 1, limits.B.X - 1);
  origin.Y = std::clamp(origin.Y, limits.A.Y - size.Y + 1, limits.B.Y - 1);
  if (mode & dmLimitLoX) origin.X = std::max(origin.X, limits.A.X);
  if (mode & dmLimitLoY) origin.Y = std::max(origin.Y, limits.A.Y);
  // Comes after the low limit, so the right edge wins for a view that is too wide: a width of 100
  // in 0 to 80, with both flags set, gives an origin of -20.
  if (mode & dmLimitHiX) origin.X = std::min(origin.X, limits.B.X - size.X);
  if (mode & dmLimitHiY) origin.Y = std::min(origin.Y, limits.B.Y - size.Y);
  Locate(TRect(origin, origin + size));
}

// Returns only when the drag is over; sfDragging is set throughout, which also makes GetHelpCtx
// report hcDragging.
void TView::DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize,
                     TPoint maxSize) {
  SetState(sfDragging, true);
  if (event.What == evMouseDown)
    DragByMouse(event, mode, limits, minSize, maxSize);
  else
    DragByKeyboard(mode, limits, minSize, maxSize);
  SetState(sfDragging, false);
}

void TView::DragByMouse(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize,
                        TPoint maxSize) {
  // Growing wins when mode has both bits.
  const bool move = (mode & dmDragMove) && !(mode & dmDragGrow);
  TPoint start = Owner ? Owner->MakeLocal(event.Mouse.Where) : event.Mouse.Where;
  // Keeps the distance from the pointer to the origin or size, so the view does not jump at the
  // press. With the origin at 10 and a press at 13, grab is -3, and a pointer at 20 puts the
  // origin at 17.
  TPoint grab = move ? Origin - start : Size - start;
  do {
    // Measured in the owner's coordinates, which do not shift as this view moves.
    TPoint at = Owner ? Owner->MakeLocal(event.Mouse.Where) : event.Mouse.Where;
    if (move)
      MoveGrow(at + grab, Size, limits, minSize, maxSize, mode);
    else
      MoveGrow(Origin, at + grab, limits, minSize, maxSize, mode);
  } while (MouseEvent(event, evMouseMove));
}

void TView::DragByKeyboard(std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
  namespace keys = platform::keys;
  // Esc goes back to these bounds; each key press before it has already moved the view.
  const TRect saved = GetBounds();
  DrawView();
  while (true) {
    TEvent event;
    KeyEvent(event);
    TPoint origin = Origin;
    TPoint size = Size;
    const bool grow = (event.KeyDown.ShiftState & platform::kAnyShift) != 0;
    int dx = 0, dy = 0;
    switch (event.KeyDown.KeyCode) {
      case keys::kLeft: dx = -1; break;
      case keys::kRight: dx = 1; break;
      case keys::kUp: dy = -1; break;
      case keys::kDown: dy = 1; break;
      case keys::kCtrlLeft: dx = -8; break;
      case keys::kCtrlRight: dx = 8; break;
      case keys::kHome: origin.X = limits.A.X; break;
      // Puts the right edge on the limit, using the current width.
      case keys::kEnd: origin.X = limits.B.X - size.X; break;
      case keys::kPgUp: origin.Y = limits.A.Y; break;
      case keys::kPgDn: origin.Y = limits.B.Y - size.Y; break;
      case keys::kEnter: return;
      case keys::kEsc:
        Locate(saved);
        return;
      // Continues the outer loop, so other keys are ignored.
      default: continue;
    }
    // Shift with an arrow changes the size if the mode allows growing; otherwise the same key
    // moves the view. Shift with Ctrl and Right widens it by 8.
    if (grow && (mode & dmDragGrow)) {
      size.X += dx;
      size.Y += dy;
    } else if (mode & dmDragMove) {
      origin.X += dx;
      origin.Y += dy;
    }
    MoveGrow(origin, size, limits, minSize, maxSize, mode);
  }
}

}  // namespace ui
