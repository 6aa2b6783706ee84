// The otter visitors' behaviour, written once for all sixteen kinds and the reduced `kawauso`.
#include "actors/otters.h"

#include <climits>
#include <stdexcept>
#include <string>
#include <utility>

#include "actors/main_kawauso.h"
#include "book/entry_panels.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/tween.h"
#include "platform/storage/store.h"
#include "shell/moments.h"
#include "shell/sound_manager.h"
#include "sim/count_manager.h"
#include "sim/point_counter.h"
#include "sim/realtime_manager.h"
#include "state/keys.h"

namespace game {

namespace {

// Ken's row; the other kinds list only where they differ from it.
constexpr otter_kind ken_row{
    .enter = {1, 2, 1},
    .enter_phase = 1,
    .enter_x_flipped = {-2.5, -1},
    .enter_x_unflipped = {1, 2.5},
    .leave = {2, 1, 2},
    .cry2 = false,
    .speed = {2, 2.5},
    .idle_hops = true,
    .idle = {1, 1, 0.5},
    .entering_log = true,
    .run_speed = {4, 8},
    .fever_entering_log = false,
    .fever_paying_log = {},
};

constexpr std::array<otter_kind, 16> make_otter_kinds() {
  std::array<otter_kind, 16> t;
  // Every row is ken's until changed below; kinds 0, 4, 8, 9, 12 and 13 stay exactly so. The fill
  // has to come first, or it would wipe the changes.
  t.fill(ken_row);
  auto& maegami = t[1];
  maegami.fever_paying_log = "Fマエガミポイント加算";
  auto& fuziko = t[2];
  fuziko.entering_log = false;
  fuziko.cry2 = true;
  fuziko.run_speed = {6, 8};
  auto& futoshi = t[3];
  futoshi.enter = {0.5, 4, 2};
  // In every row enter_phase equals the last number of enter: 2 and 2 here, 1 and 1 for ken.
  // Change them together, because the wander begins when the phase ends and its steps would
  // compete with a hop still under way.
  futoshi.enter_phase = 2;
  futoshi.speed = {1, 1.2};
  futoshi.idle = {0.5, 1, 0.5};
  futoshi.leave = {1, 1, 3};
  futoshi.run_speed = {4, 6};
  auto& tarako = t[5];
  tarako.entering_log = false;
  auto& ginji = t[6];
  ginji.enter = {0.2, 2, 2};
  ginji.enter_phase = 2;
  ginji.enter_x_flipped = {-3, -2.5};
  ginji.enter_x_unflipped = {2.5, 3};
  // With idle hops off, the idle shape copied from ken has no effect and each pause is a stand.
  ginji.idle_hops = false;
  ginji.run_speed = {4, 6};
  auto& tarou = t[7];
  tarou.enter = {1, 4, 1};
  tarou.speed = {3, 4};
  tarou.idle = {0.6, 2, 0.8};
  tarou.leave = {2, 2, 2};
  auto& tatsuya = t[10];
  tatsuya.enter = {1, 3, 1};
  tatsuya.speed = {3, 4};
  tatsuya.idle = {0.8, 2, 0.7};
  tatsuya.leave = {2, 2, 2};
  tatsuya.fever_entering_log = true;
  auto& rika = t[11];
  rika.run_speed = {6, 8};
  auto& tosizou = t[14];
  tosizou.enter = {0.5, 1, 2};
  tosizou.enter_phase = 2;
  // The slowest wanderer: in a 0.02 s frame its step is 0.01 to 0.02 units, against 0.04 to 0.05
  // for ken.
  tosizou.speed = {0.5, 1};
  tosizou.idle = {0.3, 1, 0.5};
  tosizou.leave = {0.5, 1, 2};
  tosizou.run_speed = {1, 1.5};
  auto& youkai = t[15];
  youkai.run_speed = {6, 8};
  return t;
}

}  // namespace

// constinit makes the compiler build the table, so static initialisers in other files can already
// read it.
constinit const std::array<otter_kind, 16> otter_kinds = make_otter_kinds();

// ---- the calls out ---------------------------------------------------------------------------

namespace otter_calls {

void pay_points(const platform::behaviour& from, int kind) {
  if (auto* p = from.require_behaviour<point_counter>("Canvas")) p->kawauso_tach_kind(kind);
}

void lower_spawner_count(const platform::behaviour& from) {
  if (auto* r = from.require_behaviour<realtime_manager>("realtime_manager")) {
    // The test only prevents signed overflow: a count of 0 still becomes -1 here and reaches
    // SaveGameData like that.
    if (r->current_kawauso > INT32_MIN) r->current_kawauso -= 1;
    r->SaveGameData();
  }
}

void count_play(const platform::behaviour& from, int kind) {
  if (auto* c = from.require_behaviour<count_manager>("count_manager")) c->OBJcount_kind(kind);
}

void heart_moment(const visitor& from, int kind) {
  static const zukan_manager book;  // the otter book's friendship levels
  // Four neighbouring kinds share one pair of levels; kind 13, for example, uses index 3. A kind
  // with no stored count reads as 0. The touch position is passed because the otter has hopped
  // away since.
  friendship_moment(from, from.store().read_int(keys::KEY_OBJ_CURRNT(kind), 0),
                    {book.heart2_level[kind / 4], book.heart3_level[kind / 4]},
                    from.touch_Position);
}

void cry(const platform::behaviour& from, int kind) {
  auto* s = from.require_behaviour<sound_manager>("sound_manager");
  if (!s) return;
  if (otter_kinds[kind].cry2)
    s->SE_cry2_class();
  else
    s->SE_cry1_class();
}

}  // namespace otter_calls

// ---- the wander ------------------------------------------------------------------------------

template <class Base>
void wandering_otter<Base>::OBJ_move_point() {
  // Called every frame, but it chooses only when target_set is on, so one target and one step
  // length last for a whole leg.
  if (!this->target_set) return;
  const double x = this->random().range(-2.5, 2.5);
  const double y = this->random().range(-1.0, 1.35);
  this->OBJ_target_point = {x, y, -1};
  this->OBJ_speed = this->step_length(this->rules().speed);
  this->target_set = false;
}

template <class Base>
void wandering_otter<Base>::OBJpoint() {
  otter_calls::pay_points(*this, this->kind_);
}

template <class Base>
const platform::operation_table& wandering_otter<Base>::operations() const {
  using w = wandering_otter<Base>;
  // Each Base gets its own table, built at first use. The template keyword is needed because Base
  // is a template parameter.
  static const platform::operation_table table = Base::template with_operations<w>(
      pausing<Base>::walk_operations(), {{"OBJ_move_LandR", &w::OBJ_move_LandR}});
  return table;
}

// The member definitions live in this file, so each Base in use needs its instantiation here;
// without it, other files fail to link.
template class wandering_otter<otter_of<visitor>>;
template class wandering_otter<otter_entrant>;

// ---- otter_entrant ---------------------------------------------------------------------------

entering_rule otter_entrant::entering() const {
  const otter_kind& k = rules();
  // The phase has equal ends, so the draw in OBJ_instart gives the kind's fixed delay, for example
  // 2 for futoshi. The landing height range is the same for all kinds.
  return {k.enter,
          k.enter_x_flipped,
          k.enter_x_unflipped,
          {-1, 0.5},
          {k.enter_phase, k.enter_phase},
          writes_entering_log()};
}

void otter_entrant::show_touched_picture() {
  m_Image = own_sprite();
  if (m_Image) m_Image->picture = sprite2;
}

void otter_entrant::touched_calls() {
  otter_calls::cry(*this, kind_);
  main_otter_reacts();
}

// ---- otter_visitor and kawauso ---------------------------------------------------------------

void otter_visitor::delete_status() {
  destroy(object());
  otter_calls::lower_spawner_count(*this);
  otter_calls::count_play(*this, kind_);
  // Comes after count_play, because it reads the stored count and this play has to be booked
  // first.
  otter_calls::heart_moment(*this, kind_);
}

void kawauso::on_first_frame() {
  // face() turns nothing while sr is null, and this class has no entering step that would set it.
  sr = own_sprite();
}

// No play count: nothing in the game counts the reduced otter.
void kawauso::delete_status() {
  destroy(object());
  otter_calls::lower_spawner_count(*this);
}

// ---- the sixteen classes ---------------------------------------------------------------------

otter_visitor& add_otter_visitor(platform::scene_object& obj, int kind) {
  return add_named_kind<kawauso_t, otter_visitor>(obj, kind, "otter");
}

}  // namespace game
