// The letter road: prompt, information window, the random letter and its read count.
#include "shell/letters.h"

#include <limits>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "shell/moments.h"
#include "state/keys.h"

namespace game {

namespace {

// Windows and controls under "Canvas" are scene content every operation here relies on.
void set_shown(const platform::behaviour& b, std::string_view who, platform::scene_object* canvas,
               std::string_view path, bool shown) {
  // A null canvas is treated like a missing path, so callers may pass the result of find
  // unchecked.
  platform::scene_object* o = canvas ? canvas->find_child(path) : nullptr;
  if (!o) {
    b.engine().programming_error(std::string(who) + ": the scene has no Canvas/" +
                                 std::string(path));
    return;
  }
  o->set_active(shown);
}

}  // namespace

// ================================================================================================
// letter_manager
// ================================================================================================

const platform::operation_table& letter_manager::operations() const {
  // Built on the first call and shared by every instance; the string is the name the operation is
  // called by.
  static const auto table =
      platform::operation_table::of<letter_manager>({{"on_letter", &letter_manager::on_letter}});
  return table;
}

// Opens the letter first, then stores its count, then celebrates. The canvas is looked up on every
// call, as this behaviour has no first-frame step to do it.
void letter_manager::on_letter() {
  CANVAS = find("Canvas");
  set_shown(*this, "letter_manager", CANVAS, "zukan4", true);
  // The draw counts from 0 and serves as the index into Tipscount and the store key, while the
  // scene's letters count from 1: a draw of 4 opens zukan4/Tips5 and is counted in Tipscount[4].
  const int draw = random().range(0, kinds_per_family);
  set_shown(*this, "letter_manager", CANVAS, "zukan4/Tips" + std::to_string(draw + 1), true);
  set_shown(*this, "letter_manager", CANVAS, "zukan4/clause", true);

  const std::string key = keys::KEY_Tips_CURRNT(draw);
  // A letter never read has no stored count and starts from 0, so its first opening stores 1.
  const std::int32_t read = store().read_int(key, 0);
  // A count the developer panel set to the top must not wrap round to a negative one.
  Tipscount[draw] = read < std::numeric_limits<std::int32_t>::max() ? read + 1 : read;
  store().write_int(key, Tipscount[draw]);
  store().save();

  // Its moment: the letters met so far, over the letter.
  int met = 0;
  // Counts different letters, not readings: each comparison adds 0 or 1, so stored counts of 3, 0
  // and 1 with the rest at 0 give 2. It runs after the write above so that the letter just opened
  // is included.
  for (int i = 0; i < kinds_per_family; ++i) met += store().read_int(keys::KEY_Tips_CURRNT(i), 0) > 0;
  platform::scene_object* panel =
      CANVAS ? CANVAS->find_child("zukan4/Tips" + std::to_string(draw + 1)) : nullptr;
  // The panel is needed only for the position of the sparkles; without it the letter has still
  // been counted and saved.
  if (panel)
    celebrate(*this, panel->world_position(),
                 platform::format_decimal(met) + "/" + platform::format_decimal(kinds_per_family),
                 effect::page);
}

// ================================================================================================
// letter_pop
// ================================================================================================

const platform::operation_table& letter_pop::operations() const {
  static const auto table = platform::operation_table::of<letter_pop>({
      {"letter_pop_yes", &letter_pop::letter_pop_yes},
      {"letter_pop_no", &letter_pop::letter_pop_no},
  });
  return table;
}

void letter_pop::on_first_frame() {
  CANVAS = find("Canvas");
}

// Closes the prompt before anything else, so it is gone whichever way the request ends: the holder
// is asked to play, or the information window opens in its place.
void letter_pop::letter_pop_yes() {
  // Looks again when the first frame has not run yet or found no canvas.
  if (!CANVAS) CANVAS = find("Canvas");
  set_shown(*this, "letter_pop", CANVAS, "letter_pop", false);
  platform::scene_object* holder = find(video_holder);
  if (!holder) {
    // Expected while the game has no advertising: no video can be ready, so say so.
    log().write("letter_pop_yes: no rewarded video holder \"" + std::string(video_holder) +
                "\" in this scene; showing that the video is not ready");
    set_shown(*this, "letter_pop", CANVAS, "letter_pop_inf", true);
    return;
  }
  // A false result is taken to mean that the holder does not offer the operation, which is a
  // mistake in the scene, unlike the missing holder above.
  if (!holder->call(watch_operation))
    engine().programming_error("letter_pop_yes: \"" + std::string(video_holder) + "\" has no " +
                               std::string(watch_operation));
}

// Only hides the prompt; the video holder is not involved.
void letter_pop::letter_pop_no() {
  if (!CANVAS) CANVAS = find("Canvas");
  set_shown(*this, "letter_pop", CANVAS, "letter_pop", false);
}

// ================================================================================================
// letter_pop_inf
// ================================================================================================

const platform::operation_table& letter_pop_inf::operations() const {
  static const auto table =
      platform::operation_table::of<letter_pop_inf>({{"inf_off", &letter_pop_inf::inf_off}});
  return table;
}

void letter_pop_inf::inf_off() {
  platform::scene_object* canvas = find("Canvas");
  // After letter_pop_yes the prompt is already hidden and this changes nothing; it matters when
  // the information window was opened with the prompt still up.
  set_shown(*this, "letter_pop_inf", canvas, "letter_pop", false);
  // The close button of a window closes that window too.
  set_shown(*this, "letter_pop_inf", canvas, "letter_pop_inf", false);
}

// ================================================================================================
// letter_wind
// ================================================================================================

const platform::operation_table& letter_wind::operations() const {
  static const auto table = platform::operation_table::of<letter_wind>({
      {"letter_ON", &letter_wind::letter_ON},
      {"letter_OFF", &letter_wind::letter_OFF},
  });
  return table;
}

void letter_wind::on_first_frame() {
  MAIN_KAWAUSO = find("main_kawauso");
}

void letter_wind::letter_ON() {
  show(true);
}

void letter_wind::letter_OFF() {
  show(false);
}

// Both operations end here, so the lookup and the error report are the same for showing and
// hiding.
void letter_wind::show(bool shown) {
  // A control may ask before this behaviour's first frame.
  if (!MAIN_KAWAUSO) MAIN_KAWAUSO = find("main_kawauso");
  // The otter is kept between calls but its child is looked up each time; a missing otter and a
  // missing child both give the error below.
  platform::scene_object* letter = MAIN_KAWAUSO ? MAIN_KAWAUSO->find_child("letter_wind") : nullptr;
  if (!letter) {
    engine().programming_error("letter_wind: the scene has no main_kawauso/letter_wind");
    return;
  }
  letter->set_active(shown);
}

}  // namespace game
