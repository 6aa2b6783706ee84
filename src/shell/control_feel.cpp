// The answer to every press, the refused control's shake and the windows' pop-in and fade.
#include "shell/control_feel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "shell/effects_player.h"
#include "shell/sound_manager.h"

namespace game {

namespace {

// A window is a child of "Canvas" drawn on a full-screen backdrop and a panel.
bool is_window(const platform::scene_object& o) {
  const platform::scene_object* b = o.find_child("backdrop");
  const platform::scene_object* p = o.find_child("panel");
  return b && p && b->image && p->image && b->parent() == &o;
}

}  // namespace

void control_feel::on_create() {
  scene().on_press = [this](platform::scene_object& control) { answer(control); };
}

void control_feel::on_first_frame() {
  if (platform::scene_object* canvas = find("Canvas"))
    for (auto& c : canvas->children())
      if (is_window(*c)) windows_.push_back({c.get(), c->active_self(), 1});
  if (platform::scene_object* canvas = find("Canvas")) fade_ = canvas->find_child("window_fade");
}

void control_feel::answer(platform::scene_object& control) {
  if (control.button && control.button->looks_disabled) {
    if (effects_player* fx = effects_of(*this)) fx->play(effect::refusal);
    shake(control);
    return;
  }
  if (auto* sound = find_behaviour<sound_manager>("sound_manager")) sound->SE_dec_class();
}

void control_feel::shake(platform::scene_object& control) {
  for (const shaking& s : shaking_)
    if (s.id == control.id()) return;
  shaking_.push_back({control.id(), control.local.position.x, 0});
}

void control_feel::on_update(double seconds) {
  for (shaking& s : shaking_) {
    s.t += seconds;
    platform::scene_object* o = scene().by_id(s.id);
    if (!o) continue;
    const double left = std::max(0.0, 1 - s.t / shake_seconds);
    o->local.position.x = s.base_x + 0.07 * left * std::sin(s.t * 60);
    if (s.t >= shake_seconds) o->local.position.x = s.base_x;
  }
  std::erase_if(shaking_, [&](const shaking& s) {
    return s.t >= shake_seconds || !scene().by_id(s.id);
  });
  follow_windows(seconds);
}

void control_feel::follow_windows(double seconds) {
  for (window& w : windows_) {
    const bool shown = w.object->active_self();
    platform::scene_object* backdrop = w.object->find_child("backdrop");
    if (shown != w.shown) {
      w.shown = shown;
      w.t = 0;
      if (!shown && fade_) {
        // The ghost takes the closed window's panel picture and place, and fades out.
        const platform::scene_object* panel = w.object->find_child("panel");
        fade_->set_active(true);
        fade_->local.position = w.object->local.position;
        if (platform::scene_object* ghost = fade_->find_child("panel"); ghost && panel) {
          ghost->local = panel->local;
          ghost->image = panel->image;
          ghost->image->blocks_pointer = false;
          fade_alpha_[0] = ghost->image->tint.a;
        }
        if (platform::scene_object* dim = fade_->find_child("backdrop"); dim && backdrop) {
          dim->image = backdrop->image;
          dim->image->blocks_pointer = false;
          fade_alpha_[1] = dim->image->tint.a;
        }
      }
    } else {
      w.t += seconds;
    }
    if (shown) {
      // The content grows in about the centre while the backdrop keeps covering the screen.
      const double f = std::min(1.0, w.t / pop_seconds);
      const double k = pop_from + (1 - pop_from) * (1 - (1 - f) * (1 - f));
      w.object->local.scale = {k, k, 1};
      if (backdrop) backdrop->local.scale = {1 / k, 1 / k, 1};
    }
  }
  if (fade_ && fade_->active_self()) {
    double since = fade_seconds;
    for (const window& w : windows_)
      if (!w.shown) since = std::min(since, w.t);
    const double left = 1 - since / fade_seconds;
    if (left <= 0) {
      fade_->set_active(false);
    } else {
      const char* parts[] = {"panel", "backdrop"};
      for (int i = 0; i < 2; ++i)
        if (platform::scene_object* p = fade_->find_child(parts[i]); p && p->image)
          p->image->tint.a = fade_alpha_[i] * left;
    }
  }
}

}  // namespace game
