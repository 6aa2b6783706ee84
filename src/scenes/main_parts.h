// The pieces of the main scene, each built next to the code it serves. build_main calls them in
// this order after making the roots "BG" (scenery, far behind) and "Canvas" (the user interface).
#pragma once

namespace platform {
class scene;
}

namespace scenes {

void build_main_clock(platform::scene& s);     // spawner, choosers, feed bar
void build_main_progress(platform::scene& s);  // points, counters, facilities, unlocks, fever
void build_main_otters(
    platform::scene& s);                    // otters, fever otters, main otter, point pop-up, sound
void build_main_foods(platform::scene& s);  // fish, shellfish, frogs, crabs, animals, pop-ups

}  // namespace scenes
