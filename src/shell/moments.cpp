// Plays a moment: its sound at once, then 0.8 s of sparkles flying out and a number rising.
#include "shell/moments.h"

#include <algorithm>
#include <cmath>

#include "platform/core/behaviour.h"
#include "platform/core/format.h"
#include "platform/core/scene.h"
#include "shell/control_feel.h"

namespace game {

namespace {
// Animates a fixed set of scene objects from one clock, t_. attach must have found them before a
// burst can be seen; celebrate places the holder and restarts the clock, and update moves
// everything along until the holder is hidden again. The free functions reach the single moments
// object through control_feel on "main_kawauso" and do nothing when it is absent.
constexpr double pi = 3.14159265358979323846;
}

void moments::attach(platform::scene_object* holder) {
  holder_ = holder;
  if (!holder) return;
  for (int i = 0; i < sparks; ++i) sparks_[i] = holder->find_child("spark" + std::to_string(i + 1));
  number_label_ = holder->find_child("number");
}

void moments::celebrate(const platform::behaviour& from, platform::vec3 at,
                        const std::string& number, std::optional<effect> sound,
                        std::string_view picture) {
  // Comes before the holder check, so the sound does not depend on a holder being attached.
  if (sound) play_effect(from, *sound);
  if (!holder_) return;
  for (platform::scene_object* s : sparks_)
    if (s && s->image && s->image->picture != picture) s->image->picture = picture;
  // The local position is relative to the parent, so the parent's is taken off: x 5 under a parent
  // at x 2 becomes 3.
  if (holder_->parent()) {
    const platform::vec3 p = holder_->parent()->world_position();
    at = {at.x - p.x, at.y - p.y, 0};
  }
  holder_->local.position = at;
  number_ = number;
  if (number_label_ && number_label_->label) number_label_->label->text = number;
  t_ = 0;
  holder_->set_active(true);
  // Poses everything at the start of the burst; otherwise the faded end of the previous one would
  // remain until the next update.
  update(0);
}

void moments::update(double dt) {
  if (t_ >= seconds || !holder_) return;
  t_ += dt;
  const double f = std::min(1.0, t_ / seconds);
  // Fast at first, then slowing: halfway through, f 0.5 gives 0.75 of the distance.
  const double out = 1 - (1 - f) * (1 - f);
  for (int i = 0; i < sparks; ++i) {
    platform::scene_object* s = sparks_[i];
    if (!s || !s->image) continue;
    const double a = 2 * pi * i / sparks + 0.3;
    const double r = 0.15 + 0.75 * out;
    s->local.position = {r * std::cos(a), r * std::sin(a), 0};
    s->local.rotation.z = 200 * f;
    s->image->tint.a = 1 - f;
  }
  if (platform::scene_object* n = number_label_; n && n->label) {
    n->local.position = {0, 0.3 + 0.6 * out, 0};
    // Fully opaque for the first 0.48 s, then fading evenly; f 0.8 gives 0.5.
    n->label->tint.a = f < 0.6 ? 1 : 1 - (f - 0.6) / 0.4;
  }
  if (t_ >= seconds) holder_->set_active(false);
}

moments* moments_in(const platform::scene& s) {
  platform::scene_object* o = s.find("main_kawauso");
  auto* feel = o ? o->get<control_feel>() : nullptr;
  return feel ? &feel->moments_now() : nullptr;
}

moments* moments_of(const platform::behaviour& asker) {
  return moments_in(asker.scene());
}

void celebrate(const platform::behaviour& from, platform::vec3 at, const std::string& number,
               std::optional<effect> sound, std::string_view picture) {
  if (moments* m = moments_of(from)) m->celebrate(from, at, number, sound, picture);
}

void friendship_moment(const platform::behaviour& from, std::int32_t count,
                       const std::array<std::int32_t, 2>& levels, platform::vec3 at) {
  // Only an exact match counts, so with levels 10 and 30 a count of 11 passes silently.
  if (count != levels[0] && count != levels[1]) return;
  celebrate(from, at, platform::format_decimal(count), effect::levelup, "heart");
}

}  // namespace game
