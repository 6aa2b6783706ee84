// The game's account identifiers and web addresses, read from the settings files and checked once
// per run. A value that fails its check is logged naming the setting and left empty: that ad or
// that link is off and the rest of the game runs.
#pragma once

#include <string>
#include <string_view>

namespace platform {
class engine;
class log_sink;
class settings;
}  // namespace platform

namespace game {

struct game_settings {
  // The advertising service: "ca-app-pub-" 16 digits "~" 10 digits, and the units "ca-app-pub-",
  // the same 16 digits, "/" 10 digits. Empty: off.
  std::string app_id;
  std::string banner_unit, rectangle_unit, interstitial_unit, rewarded_unit;
  // The maker's page of other apps (also the share link) and the social network's https origin.
  std::string link;
  std::string post_host;
  // The share text's hashtag: "#" and a tag of letters, digits and "_" (any script). Empty:
  // the game's own name in the player's language, `default_hashtag`.
  std::string hashtag;
};

// The game's own name as a hashtag: 0 Japanese, 1 English.
std::string_view default_hashtag(int language);

// Setting names, as written in the files.
namespace setting {
inline constexpr std::string_view app_id = "ads.app_id";
inline constexpr std::string_view banner_unit = "ads.banner_unit";
inline constexpr std::string_view rectangle_unit = "ads.rectangle_unit";
inline constexpr std::string_view interstitial_unit = "ads.interstitial_unit";
inline constexpr std::string_view rewarded_unit = "ads.rewarded_unit";
inline constexpr std::string_view network = "ads.network";  // auto (the machine's) | on | off
inline constexpr std::string_view link = "share.link";
inline constexpr std::string_view post_host = "share.post_host";
inline constexpr std::string_view hashtag = "share.hashtag";
}  // namespace setting

// Checks every value; each one refused is logged with its setting's name and where it came from.
game_settings check_settings(const platform::settings& raw, platform::log_sink& log);

// The settings of this run: on first use, assets/settings.ini overridden by settings.ini in the
// data folder, checked, and "ads.network" handed to the advertising service.
const game_settings& settings_of(platform::engine& e);

}  // namespace game
