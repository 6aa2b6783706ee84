// Scene content for advertising, sharing and the developer panel: the run-long ad holders of every
// scene, the rewarded-video holder of "main", the three buttons out of the game, and the panel.
#include "ads/admob.h"
#include "ads/house_ads.h"
#include "ads/sharing.h"
#include "devtools/debug_tools.h"
#include "devtools/developer_panel.h"
#include "platform/core/scene.h"
#include "scenes/builders.h"
#include "scenes/main_parts.h"

namespace scenes {

namespace {

using platform::color;
using platform::scene_object;

// Along the bottom left, under the points and clear of the main otter.
constexpr box share_button{-2.35, -4.45, 0.66, 0.66};
constexpr double way_out_step = 0.78;

struct panel_row {
  const char* name;
  const char* operation;
};
// Bound to the operations by name, as the panel's buttons are in every build.
constexpr panel_row panel_rows[] = {
    {"ALLunlock", "ALLunlock"},
    {"point_up", "point_up"},
    {"memoryclear", "memoryclear"},
    {"OBJCOUNT_lord", "OBJCOUNT_lord"},
    {"OBJCOUNT_save", "OBJCOUNT_save"},
    {"kankyouA_levelup", "kankyouA_levelup"},
    {"kankyouA_leveldown", "kankyouA_leveldown"},
    {"kankyouB_levelup", "kankyouB_levelup"},
    {"kankyouB_leveldown", "kankyouB_leveldown"},
    {"kankyouC_levelup", "kankyouC_levelup"},
    {"kankyouC_leveldown", "kankyouC_leveldown"},
};
constexpr color panel_tint{0.9, 0.9, 0.95, 1};
constexpr text_style panel_caption{.size = 0.2};

}  // namespace

// In every scene: the objects of the banner, the rectangle and the interstitial. The first scene
// of a run makes their requests; later scenes' objects take over what the run holds.
void build_ad_holders(platform::scene& s) {
  platform::scene_object& banner = s.add_root("AdMobBanner");
  banner.add<game::AdMobBanner>();
  banner.add<game::house_ads>();  // what house banners say, where the house backend serves
  s.add_root("AdMobBanner2").add<game::AdMobBanner2>();
  s.add_root("Admob_Interstitial").add<game::Admob_Interstitial>();
}

// Before the windows, so every window covers them.
void build_main_ways_out(scene_object& canvas) {
  const struct {
    const char* name;
    const char* picture;
    const char* target;
    const char* operation;
  } buttons[] = {
      {"share_button", "button_share", "ShareController", "Share"},
      {"post_button", "button_post", "twitter", "oncilck"},
      {"other_games_button", "button_apps", "other_games", "oncilck"},
  };
  box at = share_button;
  for (const auto& b : buttons) {
    add_button(canvas, b.name, b.picture, {1, 1, 1, 1}, at, {{b.target, b.operation}});
    at.x += way_out_step;
  }
}

// A word to the player on a strip over the clearing, gone by itself, which lets every tap through:
// that a video closed early brought no letter ("no_letter"), or what the post and other-games
// buttons did ("browser_note").
void build_main_notice_strip(scene_object& canvas, const char* name) {
  constexpr box strip{0, 1.2, 5.0, 1.0};
  scene_object& notice = add_image(canvas, name, "", {0.36, 0.23, 0.15, 0.9}, strip);
  add_label(notice, "Text", "", {0, 0, strip.w - 0.3, strip.h - 0.12},
            {.size = 0.21, .tint = {1, 1, 1, 1}})
      .label->min_size = 0.15;
  notice.set_active(false);
}

// After everything else under "Canvas": the panel opens over every window.
void build_main_ads(platform::scene& s, scene_object& canvas) {
  build_main_notice_strip(canvas, "no_letter");
  build_main_notice_strip(canvas, "browser_note");
  build_ad_holders(s);
  s.add_root("Admob_reward").add<game::Admob_reward>();
  s.add_root("ShareController").add<game::ShareController>();
  s.add_root("twitter").add<game::twitter>();
  s.add_root("other_games").add<game::other_games>();

  scene_object& debug = s.add_root("debug");
  debug.add<game::debug_script>();
  debug.add<game::debugLog_script>();
  debug.add<game::developer_panel>();

  scene_object& panel =
      add_window(canvas, "debug_panel", {.picture = "", .panel = {0, 0, 5.2, 8.2}});
  panel.find_child("panel")->image->tint = {0.15, 0.15, 0.2, 0.92};
  add_label(panel, "title", "DEVELOPER", {0, 3.65, 4.8, 0.5}, {.size = 0.3, .tint = {1, 1, 1, 1}});
  int n = 0;
  for (const auto& row : panel_rows) {
    const double x = n % 2 == 0 ? -1.25 : 1.25;
    const double y = 2.9 - (n / 2) * 0.72;
    add_text_button(panel, row.name, "", panel_tint, {x, y, 2.3, 0.58}, {{"debug", row.operation}},
                    row.name, panel_caption);
    ++n;
  }
  add_text_button(panel, "LogOut", "", {1, 0.85, 0.6, 1}, {-1.25, -1.85, 2.3, 0.58},
                  {{"debug", "LogOut"}}, "LogOut", panel_caption);
  add_text_button(panel, "close", "", {0.8, 0.6, 0.6, 1}, {1.25, -3.4, 2.3, 0.58},
                  {{"debug", "panel_close"}}, "close", panel_caption);
}

}  // namespace scenes
