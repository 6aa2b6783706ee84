// What a scene object can show: a sprite in the world, or user-interface widgets on the canvas.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

// A picture in the clearing. Its box (world units, centred on the object) is also its touch area,
// widened to the touch size where that is larger, so a small picture is still hit by a finger.
struct sprite {
  sprite(std::string picture_ = {}, double width_ = 1, double height_ = 1)
      : picture(std::move(picture_)), width(width_), height(height_) {}

  std::string picture;
  double width = 1, height = 1;
  bool flip_x = false;
  color tint;
  bool touchable = true;
  double touch_width = 0, touch_height = 0;
};

enum class text_align { left, center, right };

struct label {
  label(std::string text_ = {}, double size_ = 0.3) : text(std::move(text_)), size(size_) {}

  std::string text;
  double size = 0.3;  // letter height in world units
  color tint{0.2, 0.15, 0.1, 1};
  text_align align = text_align::center;
  // The box the text wraps to (line breaks in the text are kept) and must fit inside.
  double width = 4, height = 0.6;
  // Shrinks from `size` towards this letter height until the text fits its box; 0: never shrinks.
  double min_size = 0;
  // Text on ruled paper: the distance between baselines, and from the box's top to the first
  // baseline, in world units; the text then starts at the box's top. 0: the face's own line
  // height, the text centred in its box.
  double line_spacing = 0;
  double first_baseline = 0;
  // Drawn around the letters when not transparent, so they read over any picture.
  color outline{0, 0, 0, 0};
};

// An operation of a behaviour, named by the path of its object and the operation's name.
struct binding {
  std::string object_path;
  std::string operation;
};

struct button {
  button(bool interactable_ = true, std::vector<binding> on_click_ = {}, double width_ = 1,
         double height_ = 0.5)
      : interactable(interactable_),
        on_click(std::move(on_click_)),
        width(width_),
        height(height_) {}

  bool interactable = true;
  std::vector<binding> on_click;
  double width = 1, height = 0.5;
  // Set by the engine while a finger that went down on the button is still on it.
  bool pressed = false;
  // Drawn as disabled but still pressed, so that the game can answer the tap with a refusal.
  bool looks_disabled = false;
};

enum class fill_direction { horizontal, vertical };

struct image {
  image(std::string picture_ = {}, color tint_ = {}, double width_ = 1, double height_ = 1)
      : picture(std::move(picture_)), tint(tint_), width(width_), height(height_) {}

  std::string picture;  // empty: a plain rectangle of the tint colour
  color tint;
  double width = 1, height = 1;
  fill_direction fill_from = fill_direction::horizontal;
  // Windows and panels stop touches reaching the clearing behind them.
  bool blocks_pointer = false;

  double fill() const { return fill_; }
  // NaN counts as empty.
  void set_fill(double amount) { fill_ = amount >= 0 ? (amount > 1 ? 1 : amount) : 0; }

 private:
  double fill_ = 1;
};

// Plays clips; the engine's audio backend does the playing.
struct audio_source {
  std::string clip;
  bool loop = false;
  double volume = 1;
  int channel = -1;  // set by the backend while a sound plays
};

}  // namespace platform
