// Main scene content for the food items, the animal visitors and the "new" pop-up: their
// templates, where the items appear, and how big each kind is drawn.
#include <array>
#include <string>

#include "actors/animals.h"
#include "actors/foods.h"
#include "platform/core/scene.h"
#include "scenes/main_parts.h"
#include "shell/popups.h"
#include "sim/realtime_manager.h"
#include "state/kinds.h"

namespace scenes {

namespace {

using platform::scene_object;

struct placed_picture {
  double x, y, w, h;
};

// Food items appear at their template's place. Fish start at the left of the pond near the
// bottom and swim right into their stretch (x 0 to 1), each kind on its own row; shellfish lie in
// the pond's near shallows; frogs land on the bank left of the pond (x -2 to -0.9) and crabs walk
// in from the right onto x 0 to 1 on the bank above it.
constexpr std::array<placed_picture, game::kinds_per_family> food_places{{
    {-1.5, -3.05, 0.7, 0.4},
    {-1.7, -3.35, 0.7, 0.4},
    {-1.4, -3.65, 0.75, 0.42},
    {-1.8, -3.2, 0.9, 0.5},
    {-0.9, -4.05, 0.5, 0.4},
    {-0.3, -4.15, 0.5, 0.4},
    {-1.4, -4.1, 0.5, 0.4},
    {0.2, -4.1, 0.55, 0.45},
    {-1.5, -2.4, 0.55, 0.5},
    {-1.4, -2.5, 0.55, 0.5},
    {-1.6, -2.35, 0.55, 0.5},
    {-1.5, -2.45, 0.6, 0.55},
    {1.8, -2.5, 0.6, 0.45},
    {1.9, -2.4, 0.6, 0.45},
    {1.7, -2.55, 0.6, 0.45},
    {1.8, -2.5, 0.75, 0.55},
}};

// Animals are placed by the spawner at an edge; only their size is the template's.
constexpr std::array<placed_picture, game::kinds_per_family> animal_sizes{{
    {0, 0, 1.3, 1.0},
    {0, 0, 0.8, 0.9},
    {0, 0, 0.8, 0.9},
    {0, 0, 0.6, 0.45},
    {0, 0, 1.3, 1.3},
    {0, 0, 0.7, 0.7},
    {0, 0, 0.8, 0.8},
    {0, 0, 0.8, 0.8},
    {0, 0, 1.0, 0.9},
    {0, 0, 0.6, 0.5},
    {0, 0, 0.8, 0.7},
    {0, 0, 1.2, 1.3},
    {0, 0, 1.0, 0.9},
    {0, 0, 0.8, 0.9},
    {0, 0, 0.9, 0.5},
    {0, 0, 0.95, 0.55},
}};

// The "new" pop-up of a first meeting, over the clearing and in front of everything that moves.
constexpr placed_picture new_pop_place{0, 2.9, 1.8, 0.9};
constexpr double new_pop_z = -4;

constexpr double min_finger_touch = 0.66;

scene_object& actor_template(platform::scene& s, const std::string& name,
                             const std::string& picture, const placed_picture& p) {
  scene_object& o = s.add_root(name);
  o.local.position = {p.x, p.y, -1};
  o.sprite = platform::sprite{picture, p.w, p.h};
  // 61 px of the 540 px wide frame, the least a fingertip hits surely, however small the picture.
  o.sprite->touch_width = o.sprite->touch_height = min_finger_touch;
  return o;
}

}  // namespace

box food_place(int kind) {
  const placed_picture& p = food_places.at(kind);
  return {p.x, p.y, p.w, p.h};
}

box food_picture_size(int kind) {
  const placed_picture& p = food_places.at(kind);
  return {0, 0, p.w, p.h};
}

box animal_picture_size(int kind) {
  const placed_picture& p = animal_sizes.at(kind);
  return {0, 0, p.w, p.h};
}

void build_main_foods(platform::scene& s, const scene_object& point_icon_template) {
  // Every touched actor leaves a point pop-up; its template comes with the otters.
  const scene_object* point_icon = &point_icon_template;

  for (int i = 0; i < game::kinds_per_family; ++i) {
    const std::string kind(game::food_names[i]);
    const std::string name = game::food_kinds[i].fish_group
                                 ? game::realtime_manager::fish_template(kind)
                                 : game::realtime_manager::item_template(kind);
    scene_object& o = actor_template(s, name, "food_" + kind, food_places[i]);
    game::add_food_item(o, i).point_icon = point_icon;
    s.make_template(o);
  }

  for (int i = 0; i < game::kinds_per_family; ++i) {
    const std::string kind(game::animal_names[i]);
    scene_object& o = actor_template(s, game::realtime_manager::animal_template(kind),
                                     "animal_" + kind, animal_sizes[i]);
    game::add_animal_visitor(o, i).point_icon = point_icon;
    s.make_template(o);
  }

  scene_object& pop = s.add_root("NEW_POP");
  pop.local.position = {new_pop_place.x, new_pop_place.y, new_pop_z};
  pop.sprite = platform::sprite{"new_pop_ja", new_pop_place.w, new_pop_place.h};
  pop.sprite->touchable = false;  // taps go through to the clearing
  pop.add<game::new_popupwind>();
  pop.add<game::Newpop>("new_pop_ja", "new_pop_en");
  s.make_template(pop);
}

}  // namespace scenes
