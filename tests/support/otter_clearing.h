// Test helper: a bare clearing holding only the otter content (visitors, fever otters, the main
// otter, the point pop-up, the sound manager), and a trace of jump arcs seen frame by frame.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "actors/otters.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "scenes/main_parts.h"
#include "state/kinds.h"
#include "support/harness.h"

namespace testing_support {

inline bool within(double v, game::real_range r) {
  return v >= std::min(r.a, r.b) && v <= std::max(r.a, r.b);
}

inline std::string kind_name(int k) {
  return std::string(game::otter_names[k]);
}

// The arcs of a jump seen frame by frame: the height above the straight line from start to
// target, and how many times it rose above half the expected height.
struct hop_trace {
  platform::vec3 from, to;
  double seconds = 1;
  double expected_height = 1;
  int frames = 0;
  double peak = 0;
  int hops = 0;
  bool up = false;

  void sample(platform::vec3 p) {
    ++frames;
    const double f = std::min(1.0, frames * engine_harness::frame_seconds / seconds);
    const double offset = p.y - (from.y + (to.y - from.y) * f);
    peak = std::max(peak, offset);
    if (!up && offset > expected_height / 2) ++hops;
    up = offset > expected_height / 2;
  }
};

class bare_clearing : public engine_fixture {
 public:
  // Loads the clearing, with whatever the case adds, and runs its first frame.
  platform::scene& start(std::function<void(platform::scene&)> extra = {}) {
    return start_scene("bare", [extra](platform::scene& s) {
      s.add_root("Canvas").ui_root = true;
      scenes::build_main_otters(s);
      if (extra) extra(s);
    });
  }
};

}  // namespace testing_support
