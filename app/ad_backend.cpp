// Choosing the advertising backend.
#include "ad_backend.h"

#include "platform/core/assets.h"
#include "platform/services/ad_network_sim.h"
#include "platform/services/advertising_house.h"
#include "platform/storage/settings.h"

namespace app {

// Picks the backend once per call and hands the caller ownership of it. An absent setting means
// house and is not logged. The match is exact, so any other value, even a near miss, is logged
// with where it came from, cut to 40 characters to keep the log line short, before house is
// returned.
std::unique_ptr<platform::advertising> make_advertising(const std::filesystem::path& data_dir,
                                                        platform::log_sink& log) {
  const auto raw = platform::settings::load(platform::asset_dir() / "settings.ini",
                                            data_dir / "settings.ini", log);
  const std::string kind = raw.get(ad_backend_setting).value_or("house");
  if (kind == "simulated") return std::make_unique<platform::simulated_ad_network>(log);
  if (kind != "house")
    log.write(std::string("settings: \"") + ad_backend_setting + "\" (" +
              raw.origin(ad_backend_setting) + ") is \"" + kind.substr(0, 40) +
              "\", not house or simulated; the house backend serves");
  return std::make_unique<platform::house_advertising>(log);
}

}  // namespace app
