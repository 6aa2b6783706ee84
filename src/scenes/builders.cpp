// The user-interface builders: one place that turns a box and a style into scene widgets.
#include "scenes/builders.h"

#include "platform/core/scene.h"

namespace scenes {

using platform::scene_object;

namespace {

// Builds widgets as named child objects, each richer one on top of a simpler one: a button is an
// image object given a button part, and a text button is a button with a label child. A change to
// a lower builder therefore reaches those above it. The box's centre becomes the object's
// position, while its size goes to the widget.
scene_object& placed(scene_object& parent, std::string name, box at) {
  scene_object& o = parent.add_child(std::move(name));
  o.local.position = {at.x, at.y, 0};
  return o;
}

}  // namespace

scene_object& add_label(scene_object& parent, std::string name, std::string text, box at,
                        text_style style) {
  scene_object& o = placed(parent, std::move(name), at);
  o.label = platform::label{std::move(text), style.size};
  o.label->tint = style.tint;
  o.label->align = style.align;
  o.label->width = at.w;
  o.label->height = at.h;
  return o;
}

scene_object& add_image(scene_object& parent, std::string name, std::string picture,
                        platform::color tint, box at) {
  scene_object& o = placed(parent, std::move(name), at);
  o.image = platform::image{std::move(picture), tint, at.w, at.h};
  return o;
}

scene_object& add_button(scene_object& parent, std::string name, std::string picture,
                         platform::color tint, box at, std::vector<platform::binding> on_click) {
  scene_object& o = add_image(parent, std::move(name), std::move(picture), tint, at);
  o.button = platform::button{true, std::move(on_click), at.w, at.h};
  return o;
}

// The caption is centred on the button: a 2.3 by 0.58 face gets a label box of 2.07 by 0.464.
scene_object& add_text_button(scene_object& parent, std::string name, std::string picture,
                              platform::color tint, box at, std::vector<platform::binding> on_click,
                              std::string text, text_style style) {
  scene_object& o =
      add_button(parent, std::move(name), std::move(picture), tint, at, std::move(on_click));
  // A little inside the face, so the caption never touches the rim.
  add_label(o, "Text", std::move(text), {0, 0, at.w * 0.9, at.h * 0.8}, style);
  return o;
}

scene_object& add_window(scene_object& canvas, std::string name, const window_style& style) {
  scene_object& wind = canvas.add_child(std::move(name));
  scene_object& backdrop =
      add_image(wind, "backdrop", "", style.backdrop, {0, 0, screen_width, screen_height});
  backdrop.image->blocks_pointer = true;
  // Callers look this child up by name, as build_main_ads does to change its tint, so the name
  // must stay "panel".
  scene_object& panel = add_image(wind, "panel", style.picture, style.tint, style.panel);
  panel.image->blocks_pointer = true;
  wind.set_active(false);
  // Returns the window, not the panel, so added content is placed from the window's origin.
  return wind;
}

}  // namespace scenes
