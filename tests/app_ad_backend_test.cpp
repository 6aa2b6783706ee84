// The window's and the page's advertising backend: the house one unless a settings file asks for
// the simulated network; a value that is neither is named in the log and the house one serves.
#include <gtest/gtest.h>

#include <fstream>

#include "ad_backend.h"
#include "platform/services/ad_network_sim.h"
#include "platform/services/advertising_house.h"
#include "support/scenario.h"

namespace {

TEST(ad_backend, the_house_serves_unless_the_settings_ask_for_the_simulated_network) {
  const struct {
    const char* line;  // of the data folder's settings.ini; empty: no file
    bool simulated;
    const char* logged;
  } cases[] = {
      {"", false, ""},
      {"ads.backend = simulated\n", true, ""},
      {"ads.backend = house\n", false, ""},
      {"ads.backend = admob\n", false, "\"ads.backend\" (settings.ini line 1) is \"admob\""},
  };
  for (const auto& c : cases) {
    testing_support::temp_dir dir;
    if (*c.line) std::ofstream(dir.path() / "settings.ini") << c.line;
    platform::log_sink log;
    log.set_echo_to_stderr(false);
    const auto ads = app::make_advertising(dir.path(), log);
    EXPECT_EQ(dynamic_cast<platform::simulated_ad_network*>(ads.get()) != nullptr, c.simulated)
        << c.line;
    EXPECT_EQ(dynamic_cast<platform::house_advertising*>(ads.get()) != nullptr, !c.simulated)
        << c.line;
    bool found = !*c.logged;
    for (const auto& l : log.take_recent()) found = found || l.find(c.logged) != std::string::npos;
    EXPECT_TRUE(found) << c.logged;
  }
}

}  // namespace
