#include "frontend/listing/value_entry.h"

#include "mcs51/upper_case.h"
#include "platform/cp866.h"
#include "target/target.h"

namespace frontend {

namespace {

// Walks the edited text item by item: each value follows its item's "=" and
// ends before the next blank. A text that has run out of "=" gives empty
// values, which no template accepts.
class ValueCursor {
 public:
  explicit ValueCursor(std::string_view text) : rest_(text) {}

  std::string_view Next() {
    const std::size_t equals = rest_.find('=');
    rest_ = equals == std::string_view::npos ? std::string_view{} : rest_.substr(equals + 1);
    const std::size_t blank = rest_.find(' ');
    return blank == std::string_view::npos ? std::string_view{} : rest_.substr(0, blank);
  }

 private:
  std::string_view rest_;
};

// On the 8052 an SFR write acts as a program's does (a byte for SBUF is
// sent, while SBUF shows the receive buffer): a value the user left as the
// target shows it now is not written back there.
bool LeftAsShown(const core::TOperandItem& item, std::string_view value, TTarget& target) {
  if (!target.PeripheralsOn()) return false;
  core::TOperandItem now = item;
  std::string shown = now.ValueText(target);
  if (!shown.empty() && shown.back() == ' ') shown.pop_back();
  return shown == mcs51::UpperCase(value);
}

}  // namespace

std::string InvalidValueMessage(std::string_view itemName, std::string_view value) {
  static const std::string wrongInputFor = platform::Utf8ToCp866("\x03Неверный ввод для ");
  static const std::string valueIs = platform::Utf8ToCp866("\r\x03Значение= ");
  static const std::string ignored = platform::Utf8ToCp866(" игнорируем!\r\x03..Повторите ввод.");
  std::string message = wrongInputFor;
  message += itemName;
  message += valueIs;
  message += value;
  message += ignored;
  return message;
}

bool ApplyValues(const std::vector<core::TOperandItem>& items, std::string_view editedText, TTarget& target,
                 const ShowInputError& showError) {
  ValueCursor check(editedText);
  for (const core::TOperandItem& item : items) {
    const std::string_view value = check.Next();
    if (!item.Accepts(value)) {
      showError(InvalidValueMessage(item.Name, value));
      return false;
    }
  }
  ValueCursor write(editedText);
  for (const core::TOperandItem& item : items) {
    const std::string_view value = write.Next();
    if (!LeftAsShown(item, value, target)) item.Write(target, value);
  }
  return true;
}

}  // namespace frontend
