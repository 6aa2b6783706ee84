// The title scene: title picture per language, the "other" group and the title button.
#include "platform/core/scene.h"
#include "scenes/builders.h"
#include "scenes/main_parts.h"
#include "scenes/scenes.h"
#include "shell/title.h"

namespace scenes {

namespace {

// A caption across the screen; its box is a little taller than its letters.
platform::scene_object& text(platform::scene_object& parent, std::string name, std::string s,
                             double y, double size) {
  return add_label(parent, std::move(name), std::move(s), {0, y, 5.4, size * 1.6}, {.size = size});
}

}  // namespace

void build_title(platform::scene& s) {
  auto& managers = s.add_root("title_manager");
  managers.add<game::title>();
  managers.add<game::title_LANGUAGE>();

  s.bleed_picture = "title_bg_bleed";
  auto& bg = s.add_root("titleBG");
  bg.local.position = {0, 0, 10};
  for (auto [name, picture] :
       {std::pair{"titleBG_J", "title_bg_ja"}, {"titleBG_E", "title_bg_en"}}) {
    auto& pic = bg.add_child(name);
    pic.sprite = platform::sprite{picture, 5.625, 10};
    pic.sprite->touchable = false;
    pic.set_active(false);
  }

  auto& canvas = s.add_root("Canvas");
  canvas.ui_root = true;
  auto& other = canvas.add_child("other");
  auto& jp = other.add_child("JP");
  text(jp, "name", "カワウソの森", 2.6, 0.55);
  text(jp, "hint", "タップしてはじめる", -3.9, 0.3);
  jp.set_active(false);
  auto& en = other.add_child("ENG");
  text(en, "name", "Otter Glade", 2.6, 0.55);
  text(en, "hint", "Tap to start", -3.9, 0.3);
  en.set_active(false);

  // Not pressable until the title manager has settled the language.
  auto& button = add_button(canvas, "title", "title_button", {1, 0.85, 0.55, 1},
                            {0, -2.9, 3.2, 0.9}, {{"title_manager", "Onclick"}});
  button.button->interactable = false;
  text(button, "text", "START", 0, 0.36);

  build_ad_holders(s);
}

}  // namespace scenes
