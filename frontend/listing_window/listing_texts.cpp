#include "frontend/listing_window/listing_texts.h"

#include <array>

#include "platform/cp866.h"

namespace frontend {

namespace {

constexpr std::size_t kCount = 8;

const char* Utf8Text(TListingMessage message) {
  switch (message) {
    case TListingMessage::CannotOpen: return "\x03Не могу открыть файл: ";
    case TListingMessage::NotFound: return "Листинг с этим именем не найден!!!";
    case TListingMessage::ForcedStop: return "\x03Принудительный останов произведен.\r\x03РС не сохраняется.";
    case TListingMessage::BreakStop: return "\x03Останов в точке перехвата Break.";
    case TListingMessage::NeedsRelocated:
      return "Листинг ассемблера SDCC без адресов: откройте .rst, который пишет компоновщик";
    case TListingMessage::NotAListing:
      return "\x03Ожидался листинг ASM51/PL/M-51, листинг .rst SDCC или исходный текст C из записей .cdb: ";
    case TListingMessage::NoCaller: return "\x03Выход из функции невозможен: вызывающая не известна.";
    case TListingMessage::TextNotFound: break;
  }
  return "\x03Нет такого текста ниже курсора!";
}

}  // namespace

const std::string& ListingMessage(TListingMessage message) {
  static const std::array<std::string, kCount> texts = [] {
    std::array<std::string, kCount> converted;
    for (int i = 0; i < static_cast<int>(kCount); ++i)
      converted[static_cast<std::size_t>(i)] =
          platform::Utf8ToCp866(Utf8Text(static_cast<TListingMessage>(i)));
    return converted;
  }();
  return texts[static_cast<std::size_t>(message)];
}

}  // namespace frontend
