// Loads arbitrary bytes as a stored view and, when one comes back, shows it
// on a headless desktop: neither step may crash, hang or run away.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/ui/streams/stream_test_support.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/testing/headless_session.h"
#include "ui/view_registration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ui::TStreamRegistry* registry = [] {
    auto* r = new ui::TStreamRegistry;
    ui::RegisterViewTypes(*r);
    return r;
  }();
  auto in = streamtest::ReadingStream(*registry, streamtest::Bytes(data, data + size));
  std::unique_ptr<ui::TStreamable> object = in->ReadObject();
  auto* view = dynamic_cast<ui::TView*>(object.get());
  if (!view || view->Size.X > 200 || view->Size.Y > 100) return 0;
  ui::THeadlessSession session;
  ui::TApplication app(session.console);
  session.Attach(app);
  object.release();
  ui::TApplication::DeskTop->Insert(view);
  app.Repaint();
  return 0;
}
