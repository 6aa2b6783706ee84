// The device's language by English name ("Japanese", "English", ...), from SDL's preferred locales
// or, where SDL reports none, the POSIX locale variables.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// "ja_JP.UTF-8", "ja-JP", "ja" -> "Japanese". "C", "POSIX" and "" -> "English". A language this
// table does not know -> "Unknown".
std::string language_name_for_locale(std::string_view code);

// The first preferred language the system reports; "English" when it reports none.
std::string system_language_name();

}  // namespace platform
