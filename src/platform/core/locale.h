// Languages by English name ("Japanese", "English", ...) from locale codes; the device's own list
// comes from display/system_language.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// "ja_JP.UTF-8", "ja-JP", "ja" -> "Japanese". "C", "POSIX" and "" -> "English". A language this
// table does not know -> "Unknown".
std::string language_name_for_locale(std::string_view code);

// The first of the preferred codes that names a language; where none does, the POSIX locale
// variables decide; "English" when they say nothing either.
std::string first_language_name(const std::vector<std::string>& preferred);

}  // namespace platform
