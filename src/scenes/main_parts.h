// The pieces of the main scene, each built next to the code it serves. build_main (main_scene.cpp)
// calls them in an order written down there; each piece is handed what it builds on instead of
// finding it in the scene, so a change of order cannot break a piece silently.
#pragma once

#include <array>
#include <vector>

#include "platform/core/math.h"
#include "scenes/builders.h"

namespace platform {
class scene;
class scene_object;
}  // namespace platform

namespace scenes {

// The fever overlay: first on the canvas, so it tints the clearing under every other widget.
void build_main_fever_glow(platform::scene_object& canvas);
// Spawner, choosers, and the feed bar at the top of the canvas.
void build_main_clock(platform::scene& s, platform::scene_object& canvas);
// Counters, unlocks, fever, points, facility managers and scenery, the points label and the fever
// banners.
void build_main_progress(platform::scene& s, platform::scene_object& bg,
                         platform::scene_object& canvas);
// Main otter, sound, and the otter and fever otter templates; returns the point pop-up template
// the foods and animals leave behind too.
const platform::scene_object& build_main_otters(platform::scene& s);
// Fish, shellfish, frogs, crabs, animals and the "new" pop-up.
void build_main_foods(platform::scene& s, const platform::scene_object& point_icon);

// The three menu buttons and the settings button; the feed, facility and settings windows.
void build_main_menu(platform::scene_object& canvas);
void build_main_windows(platform::scene_object& canvas);
// The four book pages and their four entry windows.
void build_main_books(platform::scene_object& canvas);
// The letter icon beside the main otter, with the menu; the letter prompt and the "video not
// ready" window over the books; the main otter's letter and the letter managers after the otter.
void build_main_letter_icon(platform::scene_object& canvas);
void build_main_letter_windows(platform::scene_object& canvas);
// The "Move progress" window, over the settings window that opens it; `progress_mover` on
// "Canvas".
void build_main_transfer(platform::scene_object& canvas);
// The notice that progress is not being saved right now, over every window.
void build_main_save_notice(platform::scene_object& canvas);
// The welcome-back card's template and its behaviour on "Canvas".
void build_main_welcome(platform::scene& s, platform::scene_object& canvas);
void build_main_letters(platform::scene& s);
// The help window and its pages, over the settings window that opens it; `Help` on "Canvas".
void build_main_help(platform::scene_object& canvas);
// The answers to touches: effects, press sound, window motion, moments, shop and settings labels.
void build_main_feel(platform::scene& s, platform::scene_object& canvas);

// The points pill on the canvas: centred on the point pop-up's flight end.
box points_pill_box();
// The scenery pieces (facility pictures under "BG") and their boxes in the clearing.
struct scenery_piece {
  const char* name;
  box at;
};
std::vector<scenery_piece> scenery_boxes();
// The banner, rectangle and interstitial holders (every scene has them); the share, post and
// other-apps buttons; and, last under "Canvas", the rewarded-video holder, the sharing objects
// and the developer panel.
void build_ad_holders(platform::scene& s);
void build_main_ways_out(platform::scene_object& canvas);
void build_main_ads(platform::scene& s, platform::scene_object& canvas);

// How big each kind's picture is drawn in the clearing (width and height), so the books show the
// same art at the same proportions.
box otter_picture_size();
box food_picture_size(int kind);
// Where each food kind's template sits in the clearing: where it surfaces.
box food_place(int kind);
box animal_picture_size(int kind);

// The feed options' icons, in the bar and in the feed window.
constexpr std::array<platform::color, 5> feed_icon_tints{{{0.75, 0.9, 1, 1},
                                                          {0.55, 0.8, 1, 1},
                                                          {0.4, 0.7, 0.95, 1},
                                                          {1, 0.75, 0.45, 1},
                                                          {1, 0.55, 0.5, 1}}};

}  // namespace scenes
