// Reading and checking the settings.
#include "ads/ad_settings.h"

#include <filesystem>
#include <optional>

#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/advertising.h"
#include "platform/storage/settings.h"

namespace game {

namespace {

// The length test comes first, so an empty or cut-off text fails before its characters are looked
// at. Only ASCII 0 to 9 count, whatever the locale.
bool digits(std::string_view s, std::size_t n) {
  if (s.size() != n) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Both the app's and the units' identifiers start with this; only the separator further on tells
// them apart.
constexpr std::string_view publisher_prefix = "ca-app-pub-";

// The 16 publisher digits of an identifier "ca-app-pub-DDDDDDDDDDDDDDDD<sep>DDDDDDDDDD", or empty.
std::string_view publisher(std::string_view id, char separator) {
  // An identifier shorter than the prefix yields a shorter piece, which compares unequal, so it
  // ends here too.
  if (id.substr(0, publisher_prefix.size()) != publisher_prefix) return {};
  id.remove_prefix(publisher_prefix.size());
  // 16 digits, the separator and 10 digits make 27. The length is tested first, which keeps
  // `id[16]` and the two cuts below in range.
  if (id.size() != 27 || id[16] != separator) return {};
  if (!digits(id.substr(0, 16), 16) || !digits(id.substr(17), 10)) return {};
  // This is a view into the caller's text, so it is valid only as long as that text is.
  return id.substr(0, 16);
}

std::string shown(std::string_view value) {
  return "\"" + platform::shown_setting_value(value) + "\"";
}

// Reports the two ways a setting can fail: `value` for one that is absent, `refuse` for one that
// is malformed. Both only log; a field goes off because the caller then leaves it empty.
struct checker {
  const platform::settings& raw;
  platform::log_sink& log;

  std::optional<std::string> value(std::string_view name, std::string_view what_goes_off) {
    auto v = raw.get(name);
    // An empty value counts as a missing one, so a caller that gets a value never has to test it
    // for emptiness.
    if (!v || v->empty()) {
      log.write("settings: \"" + std::string(name) + "\" is missing; " +
                std::string(what_goes_off) + " is off");
      return std::nullopt;
    }
    return v;
  }
  void refuse(std::string_view name, std::string_view value, std::string_view expected,
              std::string_view what_goes_off) {
    log.write("settings: \"" + std::string(name) + "\" (" + raw.origin(name) + ") is " +
              shown(value) + ", not " + std::string(expected) + "; " + std::string(what_goes_off) +
              " is off");
  }
};

// A tag the social networks read whole: no space, punctuation or control character ends it early.
bool is_hashtag(std::string_view s) {
  // The limits count bytes, not characters: "#カワウソの森" is 1 + 6 x 3 = 19 in UTF-8. A lone "#" is
  // too short.
  if (s.size() < 2 || s.size() > 100 || s[0] != '#') return false;
  for (std::size_t i = 1; i < s.size(); ++i) {
    // Where `char` is signed, bytes from 0x80 up would be negative, and the test for ASCII below
    // would refuse them all.
    const auto c = static_cast<unsigned char>(s[i]);
    const bool ascii_word =
        (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    // Bytes of other scripts pass; the ideographic space (E3 80 80) would end the tag.
    if (c < 0x80 && !ascii_word) return false;
    if (c == 0xe3 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
        static_cast<unsigned char>(s[i + 2]) == 0x80)
      return false;
  }
  return true;
}

}  // namespace

std::string_view default_hashtag(int language) {
  // Every language other than 0 gets the English name. Both are literals, so the view never
  // dangles.
  return language == 0 ? "#カワウソの森" : "#OtterGlade";
}

// The app identifier has to be checked before the units, since each unit is compared with its
// publisher digits.
game_settings check_settings(const platform::settings& raw, platform::log_sink& log) {
  game_settings out;
  checker c{raw, log};

  std::string app_publisher;  // its own copy: the value it came from goes out of scope
  if (auto app = c.value(setting::app_id, "advertising")) {
    app_publisher = publisher(*app, '~');
    if (app_publisher.empty())
      c.refuse(setting::app_id, *app, "of the form ca-app-pub-<16 digits>~<10 digits>",
               "advertising");
    else
      out.app_id = *app;
  }
  struct unit_row {
    std::string_view name;
    std::string game_settings::*field;
    std::string_view ad;
  };
  // The member pointer lets one loop check each unit and fill its own field; the last column is
  // the wording for the log.
  const unit_row units[] = {
      {setting::banner_unit, &game_settings::banner_unit, "the top banner"},
      {setting::rectangle_unit, &game_settings::rectangle_unit, "the rectangle banner"},
      {setting::interstitial_unit, &game_settings::interstitial_unit, "the interstitial"},
      {setting::rewarded_unit, &game_settings::rewarded_unit, "the rewarded video"},
  };
  for (const auto& u : units) {
    auto v = c.value(u.name, u.ad);
    if (!v) continue;
    // Form first, then the app identifier, then the account. With app
    // ca-app-pub-1111111111111111~2222222222, the unit ca-app-pub-3333333333333333/4444444444 is
    // well formed but its 16 digits differ, so it is refused and its field stays empty.
    const std::string_view p = publisher(*v, '/');
    if (p.empty()) {
      c.refuse(u.name, *v, "of the form ca-app-pub-<16 digits>/<10 digits>", u.ad);
    } else if (out.app_id.empty()) {
      log.write("settings: \"" + std::string(u.name) + "\" needs a valid \"" +
                std::string(setting::app_id) + "\"; " + std::string(u.ad) + " is off");
    } else if (p != app_publisher) {
      c.refuse(u.name, *v, "of the same account as \"" + std::string(setting::app_id) + "\"", u.ad);
    } else {
      out.*u.field = *v;
    }
  }

  if (auto link = c.value(setting::link, "the share link and the other games page")) {
    if (platform::is_https_address(*link))
      out.link = *link;
    else
      c.refuse(setting::link, *link, "an https address", "the share link and the other games page");
  }
  if (auto host = c.value(setting::post_host, "the post button")) {
    std::string h = *host;
    while (!h.empty() && h.back() == '/') h.pop_back();
    // An origin only: the composer's path and query are added to it.
    const bool origin =
        platform::is_https_address(h) &&
        h.find_first_of("/?#", std::string_view("https://").size()) == std::string::npos;
    if (origin)
      out.post_host = h;
    else
      c.refuse(setting::post_host, *host, "an https origin like https://twitter.com",
               "the post button");
  }
  // Read straight from the settings rather than through `value`, because leaving the hashtag out
  // is normal and should log nothing.
  if (auto tag = raw.get(setting::hashtag); tag && !tag->empty()) {
    if (is_hashtag(*tag))
      out.hashtag = *tag;
    else
      c.refuse(setting::hashtag, *tag, "\"#\" and a tag without spaces or punctuation",
               "the chosen hashtag (the game's name is shared)");
  }
  if (auto net = raw.get(setting::network); net && *net != "auto" && *net != "on" && *net != "off")
    c.refuse(setting::network, *net, "auto, on or off", "forcing the network");
  return out;
}

namespace {
// A separate flag is needed because a run with every field empty is a valid result and must not be
// read again.
struct run_settings {
  bool loaded = false;
  game_settings values;
};
}  // namespace

const game_settings& settings_of(platform::engine& e) {
  // The engine holds the record, so the returned reference stays usable after this call, and later
  // calls neither load nor log again.
  auto& run = e.run_lasting<run_settings>();
  if (!run.loaded) {
    run.loaded = true;
    // An engine with no data folder (a test's) has no file of the player's.
    const std::filesystem::path own =
        e.data_dir().empty() ? std::filesystem::path{} : e.data_dir() / "settings.ini";
    const auto raw = platform::settings::load(platform::asset_dir() / "settings.ini", own, e.log());
    run.values = check_settings(raw, e.log());
    // Only the exact words "on" and "off" force anything; "auto", a missing setting or a refused
    // word leaves the service's own state alone.
    if (auto net = raw.get(setting::network)) {
      if (*net == "on") e.ads().force_network(true);
      if (*net == "off") e.ads().force_network(false);
    }
  }
  return run.values;
}

}  // namespace game
