/*
 * Ties eighteen view classes to their stream numbers in the registry the caller passes in, and
 * keeps no state of its own. The numbers are the same constants that a class returns from
 * StreamTypeId, as TWindow does, which keeps the writing and reading sides in agreement.
 */
#include "ui/view_registration.h"

#include "ui/background.h"
#include "ui/button.h"
#include "ui/cluster.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/frame.h"
#include "ui/history.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/scroll_bar.h"
#include "ui/scroller.h"
#include "ui/view_type_ids.h"

namespace ui {

// A new streamable view needs a line here with a constant no other class uses.
void RegisterViewTypes(TStreamRegistry& registry) {
  registry.Register<TView>(kViewTypeId);
  registry.Register<TGroup>(kGroupTypeId);
  registry.Register<TFrame>(kFrameTypeId);
  registry.Register<TScrollBar>(kScrollBarTypeId);
  registry.Register<TScroller>(kScrollerTypeId);
  registry.Register<TListViewer>(kListViewerTypeId);
  registry.Register<TWindow>(kWindowTypeId);
  registry.Register<TDeskTop>(kDeskTopTypeId);
  registry.Register<TBackground>(kBackgroundTypeId);
  registry.Register<TDialog>(kDialogTypeId);
  registry.Register<TButton>(kButtonTypeId);
  registry.Register<TStaticText>(kStaticTextTypeId);
  registry.Register<TLabel>(kLabelTypeId);
  registry.Register<TInputLine>(kInputLineTypeId);
  registry.Register<TCheckBoxes>(kCheckBoxesTypeId);
  registry.Register<TRadioButtons>(kRadioButtonsTypeId);
  registry.Register<TListBox>(kListBoxTypeId);
  registry.Register<THistory>(kHistoryTypeId);
}

}  // namespace ui
