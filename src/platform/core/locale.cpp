// Language names: ISO 639-1 codes to the English names of their languages.
#include "platform/core/locale.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace platform {
namespace {

// Turns a locale code into an English language name by cutting it to its lower-case language part
// and looking that up in a fixed table. Choosing among several codes uses the same lookup, first
// over the caller's list, then over the environment. A code that carries no language is passed
// over in the list but gives English when looked up directly.
struct language {
  const char* code;
  const char* name;
};

// Codes must be lower case here, since the lookup compares them exactly with a lower-cased part.
constexpr language languages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},     {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},    {"fa", "Persian"},    {"fi", "Finnish"},    {"fo", "Faroese"},
    {"fr", "French"},    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},
    {"hu", "Hungarian"}, {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},
    {"ja", "Japanese"},  {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"ms", "Malay"},     {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},
    {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},   {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sr", "Serbian"},
    {"sv", "Swedish"},   {"th", "Thai"},       {"tl", "Filipino"},   {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

// The language part of a locale name: "ja_JP.UTF-8@x" -> "ja", lower case.
std::string language_part(std::string_view code) {
  std::string out;
  for (char c : code) {
    // Script and region are dropped, so "zh-Hant-TW" and "zh_CN" both become "zh".
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return out;
}

bool says_nothing(std::string_view code) {
  const std::string lang = language_part(code);
  // "C.UTF-8" counts too, as the cut leaves "c".
  return lang.empty() || lang == "c" || lang == "posix";
}

}  // namespace

std::string language_name_for_locale(std::string_view code) {
  if (says_nothing(code)) return "English";
  const std::string lang = language_part(code);
  for (const language& l : languages)
    if (lang == l.code) return l.name;
  return "Unknown";
}

std::string first_language_name(const std::vector<std::string>& preferred) {
  // A code missing from the table still ends the search: {"C", "xx", "ja"} gives "Unknown".
  for (const std::string& code : preferred)
    if (!says_nothing(code)) return language_name_for_locale(code);
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset, but LC_ALL=C gives English even when LANG is ja_JP.UTF-8.
    if (v && *v) return language_name_for_locale(v);  // the first one set decides, as in POSIX
  }
  return "English";
}

}  // namespace platform
