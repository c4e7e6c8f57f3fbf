#pragma once
// The viewer of a listing window: the code part of one module's listing,
// one line per row from listing column 30 on, with the cursor line, the
// start line and the break line in their own colours and, after executed or
// inspected lines, the values of their operands. Every step and run command
// is issued here. Its vertical scroll value is the cursor line, its
// horizontal one the column offset.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/program/program_model.h"
#include "core/program/listings/intel_listing_reader.h"
#include "core/program/listings/listing_line.h"
#include "core/program/symbols/map_symbol_sets.h"
#include "frontend/listing_window/listing_file.h"
#include "ui/scroller.h"

namespace ui {
class TInputLine;
}

namespace frontend {

// What the file of a view holds.
enum class TListingKind {
  Intel,           // an ASM51 or PL/M-51 listing, a C51 listing with its assembly part
  Sdcc,            // SDCC's relocated assembler listing
  CSource,         // a C source the debug records place
  NeedsRelocated,  // SDCC's assembler listing before linking: no lines
  Unknown,         // none of them, or no file: no lines
};

class TListingView : public ui::TScroller {
 public:
  TListingView(const ui::TRect& bounds, ui::TScrollBar* hScrollBar, ui::TScrollBar* vScrollBar,
               std::string fileName);
  // Without the listing file the view stays without lines and says so.
  explicit TListingView(ui::TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(ui::TOutStream& out) const override;

  void Draw() override;
  void HandleEvent(ui::TEvent& event) override;
  // False when the listing could not be opened (the error box has been shown).
  bool Valid(ui::TCommand command) override;

  // Reads the listing and the link map, resolves the lines' addresses
  // against code memory and analyses their operands. False, after an error
  // box, when the listing cannot be opened.
  bool LoadListing(const std::string& fileName);
  // Makes the first line with address text the cursor line.
  bool GotoAddress(std::string_view address);
  void BuildValueText(core::TListingLine& line, bool history);

  // The scroller's vertical value, kept inside the lines (a restored
  // desktop may hold a cursor past the end of a listing that has shrunk).
  int CursorLine() const;
  bool HasLines() const { return !ListingLines.empty(); }
  // The help context while the user browses: a C source's own, whose keys
  // step by C lines, or the listing's.
  std::uint16_t BrowsingHelpCtx() const;
  // The line with address text, or none. In a C source the line shown as
  // running at the address: one of several lines that begin code there is
  // the first statement, and a line beginning code at several addresses is
  // found at each.
  std::optional<int> FindAddress(std::string_view address) const;
  // Program's records, none without them.
  const core::TDebugRecords& Records() const;

  std::string FileName;
  std::string ModuleName;
  std::shared_ptr<const core::TMapSymbolSets> Symbols = std::make_shared<core::TMapSymbolSets>();
  int FirstLine = 0;
  std::vector<core::TListingLine> ListingLines;
  TListingKind Kind = TListingKind::Unknown;
  // The debug records that place an SDCC listing or C source, with the
  // index of their C lines, shared with every window on the same program;
  // null for other listings and without records.
  std::shared_ptr<const core::TProgramRecords> Program;
  // The code lines of a listing by their addresses.
  core::TLineIndex ListingIndex;
  // A C source's name in the records.
  std::string RecordedName;
  // The owning window's operand edit line, which the cursor row places.
  ui::TInputLine* EditLine = nullptr;

 private:
  // The listing, then the map; false when the listing cannot be read.
  bool ReadFiles(const std::string& name);
  void TakeListing(core::TListingText listing);
  void ReadMap();
  void ReadRecords(const std::string& name);
  std::optional<int> FindCLine(std::string_view address) const;
  void SetScrollLimit();
  void MoveCursor(int line);
  void DrawWithoutLines();
  void PlaceEditLine(int row, int column, const core::TListingLine& line);
  void FollowCursorAsStopPoint(const core::TListingLine& line);
  bool Active() const;

  void HandleMousePress(ui::TEvent& event);
  void HandleBroadcast(ui::TEvent& event);
  void RefreshVisibleValues();
  bool ShowStartHere();
  bool HandleCommand(ui::TCommand command, void* info);
  bool AcceptValues(const std::string& text);
  void ToggleBreak(const core::TListingLine& line);
  void RunToCursor(const core::TListingLine& line);
  void RunNonStop();
  void RunRefresh(const core::TListingLine& line);
  void Step();
  void StepOver();
  void StepCLine(bool over);
  void StepOut();
  void EndFullSpeedStep(std::uint8_t result);
  void FollowStart();
  void Animate();
  void ResetCpu();
  void SearchText();
  void AddWatch();
  void DropAllValues();
  void SetRunContext(std::uint16_t helpCtx);
  void BringStartIntoView();
  void RebuildWithHistory(const std::string& address);
  void FinishCommand();

  bool loaded_ = true;
};

// The window's frame shows the active cursor line's address and bytes.
std::string ListingFrameText(const TListingView& view);

}  // namespace frontend
