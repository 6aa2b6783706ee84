// The fever overlay: tint, sparkles and countdown while fever time runs and until its closing
// banner has gone.
#include "shell/fever_glow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/scene.h"
#include "sim/fever_manager.h"

namespace game {

namespace {

// The fever stops releasing otters, then its closing banner shows 3 s later for 3 s; should the
// banner never come (a fever restarted at the wrong moment), the overlay still goes after this.
constexpr double longest_linger = 8;
constexpr double pi = 3.14159265358979323846;
// A rosy warmth, light enough that a blue sky stays blue under it (an orange one at this weight
// turns the sky grey-green); it breathes between these two weights.
constexpr platform::color warm{1, 0.55, 0.66, 0.11};
constexpr double warm_swing = 0.04;

}  // namespace

void fever_glow::on_first_frame() {
  if (platform::scene_object* tint = object().find_child("tint"); tint && tint->image)
    resting_tint_ = tint->image->tint;
  show(false);
}

void fever_glow::show(bool shown) {
  shown_ = shown;
  shown_count_ = -1;
  for (auto& child : object().children()) child->set_active(shown);
  // Out of fever the overlay is as the scene builds it.
  if (platform::scene_object* tint = object().find_child("tint"); tint && tint->image)
    tint->image->tint = shown ? warm : resting_tint_;
}

void fever_glow::on_update(double seconds) {
  const fever_manager* fever = find_behaviour<fever_manager>("fever_manager");
  const platform::scene_object* end_banner = scene().find_path("Canvas/FEVEREND");
  const bool end_banner_up = end_banner && end_banner->active_self();
  if (fever && fever->fever_flag) {
    if (!shown_) show(true);
    end_banner_seen_ = false;
    lingering_ = 0;
  } else if (shown_) {
    lingering_ += seconds;
    if (end_banner_up) end_banner_seen_ = true;
    if ((end_banner_seen_ && !end_banner_up) || lingering_ > longest_linger) show(false);
  }
  if (!shown_) return;

  clock_ += seconds;
  platform::scene_object& self = object();
  if (platform::scene_object* tint = self.find_child("tint"); tint && tint->image)
    tint->image->tint.a = warm.a + warm_swing * std::sin(clock_ * 2 * pi / 1.2);
  int n = 0;
  for (auto& child : self.children()) {
    if (child->name().rfind("sparkle", 0) != 0) continue;
    // Each sparkle twinkles on its own beat.
    const double s = 0.75 + 0.35 * std::sin(clock_ * 2 * pi / 0.9 + n * 1.7);
    child->local.scale = {s, s, 1};
    child->local.rotation.z = std::fmod(clock_ * 40 + n * 30, 360.0);
    ++n;
  }
  const std::int32_t left = fever && fever->fever_flag
                                ? static_cast<std::int32_t>(std::ceil(
                                      std::max(0.f, fever->fever_end_time - fever->fever_time)))
                                : 0;
  if (left == shown_count_) return;
  shown_count_ = left;
  if (platform::scene_object* count = self.find_child("countdown")) {
    count->set_active(left > 0);
    if (platform::scene_object* text = count->find_child("Text"); text && text->label)
      text->label->text = std::to_string(left);
  }
}

}  // namespace game
