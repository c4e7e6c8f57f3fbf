#include "platform/scripted_input.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ScriptedInput, TextBecomesTheKeysThatTypeIt) {
  ScriptedInput input;
  input.PushText("aZ1\r\xA6");  // ж in code page 866
  std::vector<keys::KeyCode> codes;
  while (std::optional<InputEvent> event = input.Read(0)) codes.push_back(event->keyCode);
  EXPECT_EQ(codes, (std::vector<keys::KeyCode>{0x1E61, 0x2C5A, 0x0231, keys::kEnter, 0x00A6}));
}

}  // namespace
}  // namespace platform
