/*
 * Feeds scripted keys and mouse events to an application and reads the screen back. RunUntilIdle
 * fetches and handles events at the top level; when a modal loop inside one of them runs out of
 * input, the idle hook set by Attach runs the next queued step, or throws if there is none. The
 * screen readers repaint first, so they show the effect of the latest events.
 */
#include "ui/testing/headless_session.h"

#include "ui/application.h"
#include "ui/status_line.h"

namespace ui {

THeadlessSession::THeadlessSession(int width, int height, bool colours) : display(width, height, colours) {
  input.OnEmptyPolls(kPollsWithoutEnd, [](platform::ScriptedInput&) { throw TRunWithoutEnd(); });
}

void THeadlessSession::Attach(TApplication& app) {
  app_ = &app;
  // The hook holds a plain pointer to the session, which must therefore outlive the application's
  // last idle call.
  app.SetIdleHook([this] { OnIdle(); });
}

void THeadlessSession::OnIdle() {
  // Idle in the top-level fetch of RunUntilIdle is no wait: it returns.
  if (input.EventWaiting() || topLevelFetch_) return;
  if (steps_.empty()) throw TScriptExhausted();
  // Taken off the queue before it runs, since the step may itself open a modal loop that needs the
  // following step.
  std::function<void()> step = std::move(steps_.front());
  steps_.pop_front();
  step();
}

void THeadlessSession::Click(int x, int y, bool doubleClick) {
  platform::MouseEvent m;
  m.x = x;
  m.y = y;
  m.buttons = platform::kLeftButton;
  m.action = platform::MouseAction::Down;
  m.doubleClick = doubleClick;
  input.PushMouse(m);
  m.buttons = 0;
  m.action = platform::MouseAction::Up;
  m.doubleClick = false;
  input.PushMouse(m);
}

void THeadlessSession::Drag(int fromX, int fromY, int toX, int toY) {
  platform::MouseEvent m;
  m.x = fromX;
  m.y = fromY;
  m.buttons = platform::kLeftButton;
  m.action = platform::MouseAction::Down;
  input.PushMouse(m);
  m.x = toX;
  m.y = toY;
  m.action = platform::MouseAction::Move;
  input.PushMouse(m);
  m.buttons = 0;
  m.action = platform::MouseAction::Up;
  input.PushMouse(m);
}

void THeadlessSession::RunUntilIdle() {
  if (!app_) return;
  while (input.EventWaiting() || app_->EventPending()) {
    TEvent event;
    // Set for the fetch alone: HandleEvent may run a modal loop, and idle calls from there must
    // run the queued steps.
    topLevelFetch_ = true;
    app_->GetEvent(event);
    topLevelFetch_ = false;
    app_->HandleEvent(event);
  }
  app_->BroadcastCommandChanges();
  if (TApplication::StatusLine) TApplication::StatusLine->Update();
  app_->Repaint();
}

std::string THeadlessSession::Row(int y) {
  if (app_) app_->Repaint();
  return display.Shown().RowText(y);
}

std::string THeadlessSession::ScreenText() {
  if (app_) app_->Repaint();
  std::string text;
  for (int y = 0; y < display.Height(); ++y) text += display.Shown().RowText(y) + "\n";
  return text;
}

bool THeadlessSession::ScreenContains(std::string_view cp866) {
  return ScreenText().find(cp866) != std::string::npos;
}

std::pair<int, int> THeadlessSession::Find(std::string_view cp866) {
  if (app_) app_->Repaint();
  for (int y = 0; y < display.Height(); ++y) {
    // Rows are searched one by one from the top, so text broken across two rows is not found.
    auto at = display.Shown().RowText(y).find(cp866);
    if (at != std::string::npos) return {static_cast<int>(at), y};
  }
  return {-1, -1};
}

std::uint8_t THeadlessSession::AttributeAt(int x, int y) {
  if (app_) app_->Repaint();
  return display.Shown().At(x, y).attr;
}

char THeadlessSession::CharAt(int x, int y) {
  if (app_) app_->Repaint();
  return static_cast<char>(display.Shown().At(x, y).ch);
}

}  // namespace ui
