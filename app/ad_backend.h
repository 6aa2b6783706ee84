// Which advertising backend a window or page run uses. No ad network is built in, so the house
// backend serves by default; the setting "ads.backend = simulated" brings the simulated network
// (placeholder creatives, loads that take time and fail offline) for trying the network's paths.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/log.h"
#include "platform/services/advertising.h"

namespace app {

inline constexpr const char* ad_backend_setting = "ads.backend";

// From assets/settings.ini overridden by settings.ini in `data_dir`. A value other than house or
// simulated is logged by name and the house backend serves.
std::unique_ptr<platform::advertising> make_advertising(const std::filesystem::path& data_dir,
                                                        platform::log_sink& log);

}  // namespace app
