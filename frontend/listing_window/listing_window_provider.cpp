// The listing window and its stream types, as the shell finds them.
#include "frontend/listing_window/listing_view.h"
#include "frontend/listing_window/listing_window.h"
#include "frontend/shell/desktop_type_ids.h"
#include "frontend/shell/window_catalogue.h"
#include "ui/streams/stream_registry.h"

namespace {

void RegisterListingTypes(ui::TStreamRegistry& registry) {
  registry.Register<TListingWindow>(kListingWindowTypeId);
  registry.Register<TListingView>(kListingViewerTypeId);
}

[[maybe_unused]] const bool kProvided =
    ProvideListingWindow([](const ui::TRect& bounds, const std::string& fileName) -> ui::TWindow* {
      return new TListingWindow(bounds, fileName);
    }) &&
    ProvideStreamTypes(RegisterListingTypes);

}  // namespace
