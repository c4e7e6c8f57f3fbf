#include "frontend/shell/framework_stream_types.h"

#include "ui/background.h"
#include "ui/button.h"
#include "ui/cluster.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/frame.h"
#include "ui/group.h"
#include "ui/history.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/list_viewer.h"
#include "ui/scroll_bar.h"
#include "ui/scroller.h"
#include "ui/static_text.h"
#include "ui/streams/stream_registry.h"
#include "ui/view.h"
#include "ui/view_type_ids.h"
#include "ui/window.h"

void RegisterFrameworkStreamTypes(ui::TStreamRegistry& registry) {
  registry.Register<ui::TView>(ui::kViewTypeId);
  registry.Register<ui::TGroup>(ui::kGroupTypeId);
  registry.Register<ui::TFrame>(ui::kFrameTypeId);
  registry.Register<ui::TScrollBar>(ui::kScrollBarTypeId);
  registry.Register<ui::TScroller>(ui::kScrollerTypeId);
  registry.Register<ui::TListViewer>(ui::kListViewerTypeId);
  registry.Register<ui::TWindow>(ui::kWindowTypeId);
  registry.Register<ui::TDeskTop>(ui::kDeskTopTypeId);
  registry.Register<ui::TBackground>(ui::kBackgroundTypeId);
  registry.Register<ui::TDialog>(ui::kDialogTypeId);
  registry.Register<ui::TButton>(ui::kButtonTypeId);
  registry.Register<ui::TStaticText>(ui::kStaticTextTypeId);
  registry.Register<ui::TLabel>(ui::kLabelTypeId);
  registry.Register<ui::TInputLine>(ui::kInputLineTypeId);
  registry.Register<ui::TCheckBoxes>(ui::kCheckBoxesTypeId);
  registry.Register<ui::TRadioButtons>(ui::kRadioButtonsTypeId);
  registry.Register<ui::TListBox>(ui::kListBoxTypeId);
  registry.Register<ui::THistory>(ui::kHistoryTypeId);
}
