/*
 * Picks one of the translations it is given by language, and gives the English one whenever the
 * language is neither of the two Chinese forms.
 */
#include "game/records/language.h"

#include "game/records/settings.h"

Language CurrentLanguage() { return SettingMgr::Instance().language(); }

std::string Localized(std::string_view zh, std::string_view en) { return Localized(zh, en, en); }

std::string Localized(std::string_view zh, std::string_view en, std::string_view zhTw, Language language) {
  return std::string(language == Language::zh ? zh : language == Language::zh_tw ? zhTw : en);
}
