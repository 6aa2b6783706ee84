// Fever time and the letter prompt's two operations.
#include "sim/fever_manager.h"

#include "actors/main_kawauso.h"
#include "platform/core/random.h"
#include "sim/choosers.h"
#include "sim/unlock_animal.h"
#include "state/names.h"

namespace game {

namespace {
// Runs a fever as a timed spawn loop framed by two banners. fever_clear resets the clocks and
// raises the flag; while it is up, on_update calls fever_loop at random intervals, and that places
// an otter and decides when the fever is over. The banners run beside this as a chain of delayed
// calls, each step asking for the next by its operation name. The letter prompt shares no state
// with the fever and just switches two children of the canvas.
constexpr int flag_kapi = 1;
constexpr double banner_delay = 1, banner_shown = 1;
// Each delay counts from the step before: the opening banner stands from 1 to 2 after fever_clear,
// the closing one from 3 to 6 after the last fever otter.
constexpr double end_banner_delay = 3, end_banner_shown = 3;
}  // namespace

// The texts given to invoke are names from this table, so a rename has to be made in both places.
const platform::operation_table& fever_manager::operations() const {
  static const auto table = platform::operation_table::of<fever_manager>({
      {"fever_clear", &fever_manager::fever_clear},
      {"F_CreateOBJ", &fever_manager::F_CreateOBJ},
      {"fever_ef_ON", &fever_manager::fever_ef_ON},
      {"fever_ef_clause", &fever_manager::fever_ef_clause},
      {"fever_loop", &fever_manager::fever_loop},
      {"fever_end", &fever_manager::fever_end},
      {"fever_end_letter", &fever_manager::fever_end_letter},
  });
  return table;
}

void fever_manager::on_first_frame() {
  fever_canvas = find("Canvas");
}

void fever_manager::on_update(double seconds) {
  if (!fever_flag) return;
  fever_obj_Generate += static_cast<float>(seconds);
  fever_time += static_cast<float>(seconds);
  if (fever_obj_Generate >= fever_obj_Generate_time) {
    fever_loop();
    // The overshoot is dropped, so a long frame places one otter and not several.
    fever_obj_Generate = 0;
    fever_obj_Generate_time = static_cast<float>(random().range(0.4, 0.8));
  }
}

// The interval is not reset, so the first otter waits for the last one drawn, or 1 in the first
// fever.
void fever_manager::fever_clear() {
  fever_time = 0;
  fever_obj_Generate = 0;
  fever_flag = true;
  invoke("fever_ef_ON", banner_delay);
}

void fever_manager::fever_ef_ON() {
  show_banner("FEVER", true);
  if (auto* m = find_behaviour<main_kawauso_manager>("main_kawauso_manager")) m->main_kawauso_03();
  invoke("fever_ef_clause", banner_shown);
}

void fever_manager::fever_ef_clause() {
  show_banner("FEVER", false);
}

// The otter comes before the end test, and the test runs only here, so a fever ends on an otter
// and a little late. With otters at 11.7 and 12.3, the second is still placed and then closes the
// fever.
void fever_manager::fever_loop() {
  F_CreateOBJ();
  if (fever_time < fever_end_time) return;
  // Stops on_update from the next frame on; the closing banner needs only its delayed calls.
  fever_flag = false;
  if (auto* m = find_behaviour<main_kawauso_manager>("main_kawauso_manager")) m->main_kawauso();
  // Asked for at the end of each fever, so a fever that does not run to its end unlocks nothing.
  if (auto* u = find_behaviour<UnlockAnimal>("UnlockAnimal")) u->UnlockAnimalFLAG(flag_kapi);
  invoke("fever_end", end_banner_delay);
}

void fever_manager::fever_end() {
  show_banner("FEVEREND", true);
  invoke("fever_end_letter", end_banner_shown);
}

void fever_manager::fever_end_letter() {
  show_banner("FEVEREND", false);
}

void fever_manager::F_CreateOBJ() {
  const double x = random().range(0, 2) == 0 ? -5.0 : 5.0;
  const double y = random().range(-2.0, 1.0);
  auto* chooser = find_behaviour<RandomWithWeight>("RandomWithWeight");
  if (!chooser) return;
  // The tables are rebuilt for each otter, so a campfire level gained during a fever counts from
  // the next one.
  const std::string kind = chooser->GetDropItem();
  // A kind without a fever otter template places nothing.
  if (const platform::scene_object* t =
          scene().find_template(names::fever_otter_template_name(kind)))
    instantiate(*t, {x, y, -1});
}

void fever_manager::show_banner(std::string_view name, bool shown) {
  // Looks again in case a banner is asked for before the first frame has found the canvas.
  if (!fever_canvas) fever_canvas = find("Canvas");
  if (!fever_canvas) return;
  if (platform::scene_object* banner = fever_canvas->find_child(name)) banner->set_active(shown);
}

const platform::operation_table& fever_letter::operations() const {
  static const auto table = platform::operation_table::of<fever_letter>({
      {"letter_pop_ON", &fever_letter::letter_pop_ON},
      {"letter_pop_OFF", &fever_letter::letter_pop_OFF},
  });
  return table;
}

void fever_letter::on_first_frame() {
  CANVAS = find("Canvas");
}

void fever_letter::letter_pop_ON() {
  show("letter_pop", true);
  // Hidden as the prompt opens; letter_pop_OFF does not bring it back.
  show("letter_wind", false);
}

void fever_letter::letter_pop_OFF() {
  show("letter_pop", false);
}

void fever_letter::show(std::string_view name, bool shown) const {
  // The canvas is looked up once, in on_first_frame; until then the prompt's operations do
  // nothing.
  if (!CANVAS) return;
  if (platform::scene_object* o = CANVAS->find_child(name)) o->set_active(shown);
}

}  // namespace game
