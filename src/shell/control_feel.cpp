// The answer to every press, the refused control's shake and the windows' pop-in and fade.
#include "shell/control_feel.h"

#include <algorithm>
#include <cmath>

#include "actors/main_kawauso.h"
#include "platform/core/format.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "shell/effects_player.h"
#include "shell/moments.h"
#include "shell/setting_states.h"
#include "shell/shop_feel.h"
#include "shell/sound_manager.h"
#include "sim/bar_manager.h"
#include "sim/point_counter.h"
#include "state/keys.h"

namespace game {

namespace {

// A window is a child of "Canvas" drawn on a full-screen backdrop and a panel.
bool is_window(const platform::scene_object& o) {
  // The parent test accepts only a backdrop that sits directly under the object, and both parts
  // must carry an image.
  const platform::scene_object* b = o.find_child("backdrop");
  const platform::scene_object* p = o.find_child("panel");
  return b && p && b->image && p->image && b->parent() == &o;
}

}  // namespace

// The press handler keeps a plain pointer to this object, which must therefore live as long as the
// scene can report presses.
void control_feel::on_create() {
  scene().on_press = [this](platform::scene_object& control) { answer(control); };
  platform::scene_object* canvas = find("Canvas");
  moments_.attach(canvas ? canvas->find_child("moment") : nullptr);
}

void control_feel::on_first_frame() {
  preload_effects(*this);
  platform::scene_object* canvas = find("Canvas");
  if (!canvas) return;
  fade_ = canvas->find_child("window_fade");
  // The fade ghost has a panel and backdrop of its own, so it is left out. Each window starts with
  // its present state as the last one seen, so one already open does not pop in.
  for (auto& c : canvas->children())
    if (c.get() != fade_ && is_window(*c))
      windows_.push_back({c.get(), c->find_child("backdrop"), c->active_self(), 1, false});
}

// A missing object leaves its field at the struct's starting value, so a snapshot can be taken in
// any state of the scene. Levels come from the store, so a level-up shows here once it is written
// there.
control_feel::shop_state control_feel::shop_now() const {
  shop_state s;
  if (platform::scene_object* canvas = find("Canvas"))
    if (auto* points = canvas->get<point_counter>()) s.points = points->point;
  if (platform::scene_object* bar = scene().find_path("Canvas/bar_fish"))
    if (auto* feed = bar->get<bar_manager>()) s.bought = feed->clickTime;
  for (int n = 0; n < 3; ++n) s.levels[n] = store().read_int(keys::LEVEL_SET(n), 0);
  return s;
}

// The snapshot must precede the control's own action, since notice_moments finds what the press
// changed by comparing against it on the next update.
void control_feel::answer(platform::scene_object& control) {
  before_press_ = shop_now();
  pressed_ = true;
  if (control.button && control.button->looks_disabled) {
    play_effect(*this, effect::refusal);
    shake(control);
    return;
  }
  if (auto* sound = find_behaviour<sound_manager>("sound_manager")) sound->SE_dec_class();
}

void control_feel::on_pointer_enter() {
  if (auto* main = find_behaviour<main_kawauso_manager>("main_kawauso_manager"))
    main->main_kawauso_05();
  if (auto* sound = find_behaviour<sound_manager>("sound_manager")) sound->SE_cry1_class();
}

// A control already shaking is left alone: its x is displaced just then, and saving that as the
// base would leave it off its place.
void control_feel::shake(platform::scene_object& control) {
  for (const shaking& s : shaking_)
    if (s.id == control.id()) return;
  shaking_.push_back({control.id(), control.local.position.x, 0});
}

// Purchases and level-ups are made by presses: what one changed has its moment.
void control_feel::notice_moments() {
  pressed_ = false;
  const shop_state now = shop_now();
  platform::scene_object* canvas = find("Canvas");
  if (!canvas) return;
  // Points that rose rule out a purchase moment. Going from 120 points to 100 shows "-20"; an
  // unchanged total shows no text.
  if (now.bought != before_press_.bought && now.points <= before_press_.points) {
    const std::int32_t price = before_press_.points - now.points;
    if (platform::scene_object* pill = canvas->find_child("points"))
      moments_.celebrate(*this, pill->world_position(),
                   price > 0 ? "-" + platform::format_decimal(price) : std::string(),
                   effect::purchase);
  }
  for (int n = 0; n < 3; ++n)
    if (now.levels[n] > before_press_.levels[n]) {
      // Levels count from 0 but the window's rows from 1, so n = 1 looks up
      // "kan_wind/set2/button".
      platform::scene_object* b =
          canvas->find_child("kan_wind/set" + std::to_string(n + 1) + "/button");
      moments_.celebrate(*this, b ? b->world_position() : platform::vec3{},
                   "Lv " + platform::format_decimal(now.levels[n]), effect::levelup);
    }
}

void control_feel::refresh(platform::scene_object& window) {
  const std::string& name = window.name();
  if (name == "esa_wind")
    refresh_feed_window(*this, window);
  else if (name == "kan_wind")
    refresh_facility_window(*this, window);
  else if (name == "setting_wind")
    write_setting_states(*this, window);
}

void control_feel::on_update(double seconds) {
  if (pressed_) notice_moments();
  moments_.update(seconds);
  for (shaking& s : shaking_) {
    s.t += seconds;
    platform::scene_object* o = scene().by_id(s.id);
    if (!o) continue;
    const double left = std::max(0.0, 1 - s.t / shake_seconds);
    // The swing starts at zero, reaches at most 0.07 either side and shrinks steadily to nothing
    // at shake_seconds.
    o->local.position.x = s.base_x + 0.07 * left * std::sin(s.t * 60);
    if (s.t >= shake_seconds) o->local.position.x = s.base_x;
  }
  // Entries go only after the loop above has put the control back on its base x, or when the
  // control no longer exists.
  std::erase_if(shaking_, [&](const shaking& s) {
    return s.t >= shake_seconds || !scene().by_id(s.id);
  });
  follow_windows(seconds);
}

void control_feel::follow_windows(double seconds) {
  for (window& w : windows_) {
    const bool shown = w.object->active_self();
    // Comes before the early continue, so an open window is refreshed every frame, not just while
    // it pops in.
    if (shown) refresh(*w.object);
    if (shown == w.shown && !w.popping) continue;
    platform::scene_object* backdrop = w.backdrop;
    if (shown != w.shown) {
      w.shown = shown;
      // The opening frame draws at pop_from; time is added from the next frame on.
      w.t = 0;
      w.popping = shown;
      if (!shown) start_fade(w);
    } else {
      w.t += seconds;
    }
    if (w.popping) {
      // The content grows in about the centre while the backdrop keeps covering the screen.
      const double f = std::min(1.0, w.t / pop_seconds);
      // Fast at first, then easing out: halfway through the time (f = 0.5) the window has covered
      // 0.75 of the way from pop_from to 1.
      const double k = pop_from + (1 - pop_from) * (1 - (1 - f) * (1 - f));
      w.object->local.scale = {k, k, 1};
      // Undoes the parent's scale: at k = 0.8 the backdrop takes 1.25, and the product stays 1.
      if (backdrop) backdrop->local.scale = {1 / k, 1 / k, 1};
      w.popping = f < 1;
    } else {
      // Closed before it had grown: it opens at full size next time it starts.
      w.object->local.scale = {1, 1, 1};
      if (backdrop) backdrop->local.scale = {1, 1, 1};
    }
  }
  if (!fade_ || !fade_->active_self()) return;
  fade_t_ += seconds;
  const double left = 1 - fade_t_ / fade_seconds;
  if (left <= 0) {
    fade_->set_active(false);
    return;
  }
  // The order matches fade_alpha_: 0 for the panel, 1 for the backdrop. Each alpha is worked out
  // from its starting value, so the fade is linear whatever the frame rate.
  const char* parts[] = {"panel", "backdrop"};
  for (int i = 0; i < 2; ++i)
    if (platform::scene_object* p = fade_->find_child(parts[i]); p && p->image)
      p->image->tint.a = fade_alpha_[i] * left;
}

// All windows share one ghost, so a second window closing during a fade takes it over and restarts
// the clock. Without a ghost, windows simply vanish.
void control_feel::start_fade(const window& w) {
  if (!fade_) return;
  // The ghost takes the closed window's panel picture and place, and fades out.
  const platform::scene_object* panel = w.object->find_child("panel");
  fade_->set_active(true);
  fade_->local.position = w.object->local.position;
  fade_t_ = 0;
  if (platform::scene_object* ghost = fade_->find_child("panel"); ghost && panel) {
    ghost->local = panel->local;
    ghost->image = panel->image;
    // The ghost is only a picture, so it must not hold back presses while it fades.
    ghost->image->blocks_pointer = false;
    fade_alpha_[0] = ghost->image->tint.a;
  }
  if (platform::scene_object* dim = fade_->find_child("backdrop"); dim && w.backdrop) {
    dim->image = w.backdrop->image;
    dim->image->blocks_pointer = false;
    fade_alpha_[1] = dim->image->tint.a;
  }
}

}  // namespace game
