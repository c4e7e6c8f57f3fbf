#pragma once
// The base of everything on the screen: a rectangle of cells inside an owner
// group, with state, options, a help context and a palette.
#include <cstdint>
#include <string>

#include "ui/command_set.h"
#include "ui/draw_buffer.h"
#include "ui/event.h"
#include "ui/geometry.h"
#include "ui/palette.h"
#include "ui/streams/in_stream.h"
#include "ui/streams/out_stream.h"
#include "ui/streams/streamable.h"

namespace ui {

class TGroup;
class TProgram;

// State flags.
constexpr std::uint16_t sfVisible = 0x0001;
constexpr std::uint16_t sfCursorVis = 0x0002;
constexpr std::uint16_t sfCursorIns = 0x0004;
constexpr std::uint16_t sfShadow = 0x0008;
constexpr std::uint16_t sfActive = 0x0010;
constexpr std::uint16_t sfSelected = 0x0020;
constexpr std::uint16_t sfFocused = 0x0040;
constexpr std::uint16_t sfDragging = 0x0080;
constexpr std::uint16_t sfDisabled = 0x0100;
constexpr std::uint16_t sfModal = 0x0200;
constexpr std::uint16_t sfExposed = 0x0800;

// Options.
constexpr std::uint16_t ofSelectable = 0x0001;
constexpr std::uint16_t ofTopSelect = 0x0002;
constexpr std::uint16_t ofFirstClick = 0x0004;
constexpr std::uint16_t ofFramed = 0x0008;
constexpr std::uint16_t ofPreProcess = 0x0010;
constexpr std::uint16_t ofPostProcess = 0x0020;
constexpr std::uint16_t ofTileable = 0x0080;
constexpr std::uint16_t ofCenterX = 0x0100;
constexpr std::uint16_t ofCenterY = 0x0200;
constexpr std::uint16_t ofCentered = ofCenterX | ofCenterY;
constexpr std::uint16_t ofValidate = 0x0400;

// Grow modes: which edges follow the owner's lower-right corner on resize.
constexpr std::uint8_t gfGrowLoX = 0x01;
constexpr std::uint8_t gfGrowLoY = 0x02;
constexpr std::uint8_t gfGrowHiX = 0x04;
constexpr std::uint8_t gfGrowHiY = 0x08;
constexpr std::uint8_t gfGrowAll = 0x0F;
constexpr std::uint8_t gfGrowRel = 0x10;

// Drag modes.
constexpr std::uint8_t dmDragMove = 0x01;
constexpr std::uint8_t dmDragGrow = 0x02;
constexpr std::uint8_t dmLimitLoX = 0x10;
constexpr std::uint8_t dmLimitLoY = 0x20;
constexpr std::uint8_t dmLimitHiX = 0x40;
constexpr std::uint8_t dmLimitHiY = 0x80;
constexpr std::uint8_t dmLimitAll = 0xF0;

class TView : public TStreamable {
 public:
  explicit TView(const TRect& bounds);
  explicit TView(TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(TOutStream& out) const override;
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;
  virtual ~TView();

  // Geometry, in the owner's coordinates.
  TRect GetBounds() const;
  TRect GetExtent() const;  // (0,0)-Size
  TRect GetClipRect() const;
  virtual void ChangeBounds(const TRect& bounds);
  void SetBounds(const TRect& bounds);
  void Locate(TRect bounds);  // applies size limits, redraws
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  virtual void SizeLimits(TPoint& min, TPoint& max);
  // New bounds after the owner's size changed by delta, by GrowMode.
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  TPoint MakeGlobal(TPoint local) const;
  TPoint MakeLocal(TPoint global) const;
  bool MouseInView(TPoint global) const;
  bool ContainsMouse(const TEvent& event) const;

  // Drawing. Draw fills the view; DrawView asks for it to be shown.
  virtual void Draw();
  void DrawView();
  bool Exposed() const;
  virtual TPalette GetPalette() const;
  std::uint8_t MapColor(std::uint8_t index) const;
  // Low byte: colour index lo; high byte: index hi (each mapped).
  std::uint16_t GetColor(std::uint16_t indexPair) const;
  // True when Draw writes every cell of the view's bounds, so that nothing
  // behind the view can be seen.
  virtual bool CoversBounds() const { return false; }
  void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buffer);
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer);
  void WriteChar(int x, int y, std::uint8_t ch, std::uint8_t colorIndex, int count);
  void WriteStr(int x, int y, std::string_view text, std::uint8_t colorIndex);

  // Cursor.
  void SetCursor(int x, int y);
  void ShowCursor();
  void HideCursor();
  void NormalCursor();
  void BlockCursor();

  // Events.
  virtual void HandleEvent(TEvent& event);
  void ClearEvent(TEvent& event);
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(const TEvent& event);
  bool EventAvail();
  // Reads events until one in mask arrives; false when it is a mouse-up.
  bool MouseEvent(TEvent& event, std::uint16_t mask);
  void KeyEvent(TEvent& event);

  // State and focus.
  virtual void SetState(std::uint16_t flags, bool enable);
  bool GetState(std::uint16_t flags) const { return (State & flags) == flags; }
  void Show();
  void Hide();
  void Select();
  bool Focus();
  TView* TopView() const;
  virtual std::uint16_t GetHelpCtx();

  // Modal execution.
  virtual TCommand Execute();
  virtual void EndModal(TCommand command);
  virtual bool Valid(TCommand command);

  // Data exchange with a dialog's data record: views say how many bytes
  // they take and copy their value in or out.
  virtual std::size_t DataSize() { return 0; }
  virtual void GetData(void* /*record*/) {}
  virtual void SetData(const void* /*record*/) {}

  // Move and resize by mouse (event is the mouse-down) or keyboard (event
  // is the command that asked for it).
  void DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

  // Command sets of the running application.
  static bool CommandEnabled(TCommand command);
  static void EnableCommand(TCommand command);
  static void DisableCommand(TCommand command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static TCommandSet GetCommands();
  static void SetCommands(const TCommandSet& commands);

  // Message to a receiver: sends a command or broadcast event and returns
  // the view that handled it (InfoPtr set by the handler), or nullptr.
  static void* Message(TView* receiver, std::uint16_t what, TCommand command, void* info);

  TView* NextView() const;  // next in the owner's tab order, or nullptr
  TView* PrevView() const;

  TGroup* Owner = nullptr;
  TPoint Origin;
  TPoint Size;
  TPoint Cursor;
  std::uint8_t GrowMode = 0;
  std::uint8_t DragMode = dmLimitLoY;
  std::uint16_t HelpCtx = hcNoContext;
  std::uint16_t State = sfVisible;
  std::uint16_t Options = 0;
  std::uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

 protected:
  void ResetCursor();

 private:
  // Writes h rows of w cells; row r takes the buffer's cells from r * rowStride on.
  void WriteRows(int x, int y, int w, int h, const TDrawBuffer& buffer, int rowStride);
  void MoveGrow(TPoint origin, TPoint size, TRect limits, TPoint minSize, TPoint maxSize,
                std::uint8_t mode);
  void DragByKeyboard(std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);
  void DragByMouse(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);
  TRect ScaledBounds(TPoint ownerSize, TPoint delta);

  // A view that grows relatively keeps the place it had at some owner size
  // and scales from it, not from the bounds the last resize left, so a
  // terminal made small and then large again gives every window its old
  // place back. Moving or resizing the view otherwise starts a new place.
  struct RelativePlace {
    TRect bounds;
    TPoint ownerSize;
    TRect scaled;
    bool valid = false;
  };
  RelativePlace relativePlace_;
};

}  // namespace ui
