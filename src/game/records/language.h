#pragma once

#include <string>
#include <string_view>

enum class Language { zh, en, zh_tw };

Language CurrentLanguage();

/// For texts that have no Traditional Chinese form: `zh` in Simplified Chinese, and `en` in any other language.
std::string Localized(std::string_view zh, std::string_view en);

/// The text of `language`.
std::string Localized(std::string_view zh, std::string_view en, std::string_view zhTw,
                      Language language = CurrentLanguage());
