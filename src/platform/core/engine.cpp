// The frame loop, scene loading, app pause/resume and pointer input.
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/services/advertising.h"
#include "platform/audio/audio.h"
#include "platform/core/behaviour.h"
#include "platform/core/datetime.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/sharing.h"
#include "platform/storage/store.h"

namespace platform {

// A service that was not supplied is replaced by a recording one the engine owns, so ads_ and
// share_ are set either way. Both are connected to the same event queue.
engine::engine(engine_services services) : services_(std::move(services)) {
  if (!services_.ads) own_ads_ = std::make_unique<recording_advertising>();
  if (!services_.share) own_share_ = std::make_unique<recording_sharing>();
  ads_ = services_.ads ? services_.ads : own_ads_.get();
  share_ = services_.share ? services_.share : own_share_.get();
  ads_->connect(events_);
  share_->connect(events_);
}

engine::~engine() {
  // The scene goes first, while the services its objects may use are still there. Supplied
  // services are not owned here and can outlive the engine, so they are disconnected from the
  // queue.
  unload_scene();
  ads_->disconnect(events_.get());
  share_->disconnect(events_.get());
}

void engine::register_scene(std::string name, scene_builder build) {
  builders_[std::move(name)] = std::move(build);
}

void engine::load_scene(std::string_view name) {
  // The name is checked before it is stored, which is why switch_scene can use the builder it
  // finds without a test.
  if (builders_.find(name) == builders_.end()) {
    log().write("unknown scene \"" + std::string(name) + "\": load ignored");
    return;
  }
  // Switching destroys the current scene, perhaps the very object that asked, so the request
  // waits. A later request replaces an earlier one.
  if (in_frame_ || game_code_depth_ > 0) {
    pending_load_ = std::string(name);
    return;
  }
  switch_scene(std::string(name));
}

void engine::set_screen(const screen_shape& shape) {
  screen_ = shape;
  screen_view_ = screen_frame::of(shape);
  if (scene_) scene_->lay_out(screen_view_);
}

void engine::apply_pending_scene() {
  if (!pending_load_ || in_frame_ || game_code_depth_ > 0) return;
  // The name is moved to a local because unload_scene resets pending_load_ while switch_scene
  // still needs it.
  const std::string name = std::move(*pending_load_);
  pending_load_.reset();
  switch_scene(name);
}

void engine::switch_scene(const std::string& name) {
  unload_scene();
  last_wall_ticks_.reset();  // a new scene reads the clock afresh
  // Counted per load so that service events owned by an object of an earlier scene are not matched
  // to a new object with the same id.
  ++scene_loads_;
  scene_ = std::make_unique<scene>(*this, name);
  builders_.find(name)->second(*scene_);
  scene_->loading_ = false;
  scene_->lay_out(screen_view_);
  // One pass over the whole tree so that creation_order holds across the scene.
  std::vector<behaviour*> all;
  for (auto& root : scene_->roots_) scene_->collect_behaviours(*root, all);
  // The sort is stable, so equal orders keep tree order: a, b, c with orders 0, -1, 0 run as b, a,
  // c.
  std::stable_sort(all.begin(), all.end(), [](behaviour* a, behaviour* b) {
    return a->creation_order < b->creation_order;
  });
  running_game_code running(*this);
  scene::tree_walk walk(*scene_, scene::walk_kind::creation);
  for (behaviour* b : all) {
    if (b->created_) continue;
    // Set before the hook runs, so the behaviour cannot be created twice.
    b->created_ = true;
    key_value_store::batch action(store());
    b->on_create();
  }
}

// Builds a separate scene that the caller owns; the running scene and the load count are
// untouched. An unknown name gives nullptr.
std::unique_ptr<scene> engine::preview_scene(std::string_view name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) return nullptr;
  auto s = std::make_unique<scene>(*this, std::string(name));
  it->second(*s);  // the scene stays "loading", so no creation hook runs
  s->lay_out(screen_view_);
  return s;
}

std::vector<std::string> engine::scene_names() const {
  std::vector<std::string> names;
  for (auto& [name, build] : builders_) names.push_back(name);
  return names;
}

// Everything that may refer to scene objects is emptied before the scene itself is destroyed. Ids
// are set to 0, which stands for no object.
void engine::unload_scene() {
  scheduler_.clear();
  tweens_.clear();
  input_.clear();
  pressed_button_ = entered_object_ = 0;
  pointer_is_down_ = false;
  pending_load_.reset();
  // What the old scene's objects were told by services is for them alone.
  events_->clear();
  if (scene_) audio().stop_all();
  scene_.reset();
}

// A waiting scene switch happens only before or after the frame body, so `s` stays valid
// throughout. First frames precede updates, letting a new behaviour have both in one step, and the
// sweep comes last so that earlier stages do not meet freed objects. Without a scene, neither the
// frame count nor game time moves.
void engine::step(double seconds) {
  apply_pending_scene();
  if (!scene_) return;
  in_frame_ = true;
  ++frames_;
  game_time_ += seconds;
  scene& s = *scene_;
  notice_wall_clock_step(seconds);
  process_input();
  deliver_service_events();
  run_first_frames(s);
  run_updates(s, seconds);
  tweens_.update(s, seconds);
  scheduler_.run_due(s);
  s.sweep_destroyed();
  in_frame_ = false;
  apply_pending_scene();
}

void engine::notice_wall_clock_step(double seconds) {
  const utc_time now = clock().now();
  // The reading is stored even when the method returns early, so the first frame after a load or
  // resume only sets the starting point.
  const std::optional<std::int64_t> last = std::exchange(last_wall_ticks_, now.ticks);
  if (!last || paused_) return;
  const double moved = seconds_between(utc_time{*last}, now);
  // The absolute value catches both directions. In a frame of 0.016 s, a clock put back an hour
  // gives |-3600 - 0.016| = 3600.016.
  if (!(std::abs(moved - seconds) > wall_clock_step_seconds)) return;
  // Timers held as wall-clock instants would otherwise wait out a clock put back, or count a
  // clock put forward only at the next start.
  log().write("the wall clock moved " + format_real(moved) + " s in a frame of " +
              format_real(seconds) + " s: wall-clock timers mended");
  each_live_behaviour([](behaviour& b) { b.on_wall_clock_step(); });
}

void engine::post_service_event(std::function<void()> handler, service_owner owner) {
  events_->post(std::move(handler), owner);
}

service_owner engine::service_owner_of(const scene_object& o) const {
  return {scene_loads_, o.id()};
}

void engine::deliver_service_events() {
  events_->deliver(
      [this](const service_owner& owner) {
        // Id 0 means the event has no owning object, so it is delivered without looking one up.
        if (owner.object_id == 0) return true;
        if (owner.scene_load != scene_loads_ || !scene_) return false;
        const scene_object* o = scene_->by_id(owner.object_id);
        // An event for an object that is gone or being destroyed is dropped.
        return o && !o->is_destroying();
      },
      [this](const std::function<void()>& handler) {
        key_value_store::batch action(store());
        handler();
      });
}

void engine::run_first_frames(scene& s) {
  scene::tree_walk walk(s, scene::walk_kind::frame);
  // Behaviours created during this step get their first frame next frame.
  const std::size_t n = s.behaviours_.size();
  // Indexing is used because a hook may add to the vector, which would invalidate iterators.
  for (std::size_t i = 0; i < n; ++i) {
    behaviour* b = s.behaviours_[i];
    if (b->started_ || !b->created_ || b->object_->destroying_) continue;
    // An inactive object's behaviour stays unstarted and gets its first frame once the object is
    // active.
    if (!b->object_->active_in_hierarchy()) continue;
    b->started_ = true;
    key_value_store::batch action(store());
    b->on_first_frame();
  }
}

void engine::run_updates(scene& s, double seconds) {
  scene::tree_walk walk(s, scene::walk_kind::frame);
  // The count is fixed here, so behaviours added by an update are not visited in this pass.
  const std::size_t n = s.behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    behaviour* b = s.behaviours_[i];
    if (!b->started_ || !b->object_->active_in_hierarchy()) continue;
    key_value_store::batch action(store());
    b->on_update(seconds);
  }
}

void engine::pause_app() {
  if (paused_) return;
  paused_ = true;
  // The hooks run before the checkpoint so that what they save is included in it.
  each_live_behaviour([](behaviour& b) { b.on_app_pause(); });
  audio().pause_all();
  // The one moment a write-ahead-log checkpoint costs the player nothing.
  store().checkpoint();
}

void engine::resume_app() {
  if (!paused_) return;
  paused_ = false;
  last_wall_ticks_.reset();  // the resume hooks mend what the time away moved
  audio().resume_all();
  each_live_behaviour([](behaviour& b) { b.on_app_resume(); });
}

void engine::each_live_behaviour(const std::function<void(behaviour&)>& hook) {
  if (!scene_) return;
  running_game_code running(*this);
  // A copy: a hook may add behaviours.
  auto list = scene_->behaviours_;
  for (behaviour* b : list) {
    // Tested for each behaviour just before its hook, since an earlier hook may have deactivated
    // or removed its object.
    if (!b->created_ || b->swept_ || !b->object_->active_in_hierarchy()) continue;
    key_value_store::batch action(store());
    hook(*b);
  }
}

// ================================================================================================
// Pointer input
// ================================================================================================

void engine::pointer_down(double x, double y) {
  // Input is only queued; process_input handles it in arrival order during the next step that has
  // a scene.
  input_.push_back({pointer_event::type::down, x, y});
}
void engine::pointer_move(double x, double y) {
  input_.push_back({pointer_event::type::move, x, y});
}
void engine::pointer_up(double x, double y) {
  input_.push_back({pointer_event::type::up, x, y});
}

void engine::process_input() {
  if (input_.empty() || !scene_) return;
  running_game_code running(*this);
  // The queue is taken out first, so events added by a handler wait for the next frame. The clear
  // below gives the moved-from vector a known state.
  auto events = std::move(input_);
  input_.clear();
  for (auto& e : events) handle_pointer(e);
}

namespace {

bool contains(const scene_object& o, double w, double h, double x, double y) {
  const vec3 c = o.world_position();
  // The position is the centre, and the absolute scale keeps mirrored objects touchable: width 100
  // at scale -2 reaches 100 to each side. Edges count as inside.
  const double hw = 0.5 * w * std::abs(o.world_scale_x());
  const double hh = 0.5 * h * std::abs(o.world_scale_y());
  return x >= c.x - hw && x <= c.x + hw && y >= c.y - hh && y <= c.y + hh;
}

// Canvas widgets that take touches, in drawing order (tree pre-order).
void collect_ui(const scene_object& o, bool under_canvas, std::vector<const scene_object*>& out) {
  // Stops at this object, so its children cannot be touched either.
  if (!o.active_self() || o.is_template() || o.is_destroying()) return;
  under_canvas = under_canvas || o.ui_root;
  if (under_canvas && (o.button || (o.image && o.image->blocks_pointer))) out.push_back(&o);
  for (auto& c : o.children()) collect_ui(*c, under_canvas, out);
}

void collect_sprites(const scene_object& o, double x, double y, const scene_object*& best) {
  if (!o.active_self() || o.is_template() || o.is_destroying()) return;
  // The larger of the drawn and touch sizes counts on each axis: a sprite 40 wide with touch width
  // 64 is tested at 64.
  if (o.sprite && o.sprite->touchable && !o.is_ui() &&
      contains(o, std::max(o.sprite->width, o.sprite->touch_width),
               std::max(o.sprite->height, o.sprite->touch_height), x, y)) {
    // The touch reaches the sprite drawn in front.
    if (!best || drawn_behind(depth_of(*best), depth_of(o))) best = &o;
  }
  for (auto& c : o.children()) collect_sprites(*c, x, y, best);
}

}  // namespace

scene_object* engine::hit_test(double x, double y) const {
  if (!scene_) return nullptr;
  std::vector<const scene_object*> ui;
  for (auto& r : scene_->roots()) collect_ui(*r, false, ui);
  // Reverse drawing order finds the front widget first. Any widget hit here wins over the sprites,
  // even a button that press will refuse, so it shields what lies beneath.
  for (auto it = ui.rbegin(); it != ui.rend(); ++it) {
    const scene_object& o = **it;
    const double w = o.button ? o.button->width : o.image->width;
    const double h = o.button ? o.button->height : o.image->height;
    if (contains(o, w, h, x, y)) return const_cast<scene_object*>(&o);
  }
  const scene_object* best = nullptr;
  for (auto& r : scene_->roots()) collect_sprites(*r, x, y, best);
  return const_cast<scene_object*>(best);
}

void engine::handle_pointer(const pointer_event& e) {
  // A touch is one player action: what it saves (a tap's count and points, a purchase's feed and
  // its price) reaches the disk in one commit when it is done, before the next event is handled.
  key_value_store::batch action(store());
  scene_object* hit = hit_test(e.x, e.y);
  const bool on_sprite = hit && !hit->is_ui();
  switch (e.what) {
    case pointer_event::type::down:
      pointer_is_down_ = true;
      // Releases a button still shown as pressed from an earlier touch before its id is
      // overwritten.
      show_pressed(false);
      pressed_button_ = (hit && hit->button) ? hit->id() : 0;
      show_pressed(true);
      entered_object_ = on_sprite ? hit->id() : 0;
      if (on_sprite) hit->pointer_enter();
      break;
    case pointer_event::type::move:
      // Moves without a finger down, such as a hovering mouse, do nothing.
      if (!pointer_is_down_) break;
      // Sliding off a button lets it spring back; sliding back on presses it again.
      show_pressed(hit && hit->id() == pressed_button_);
      // Entering is reported once while the pointer stays on a sprite; leaving it and coming back
      // reports it again.
      if (on_sprite && hit->id() != entered_object_) hit->pointer_enter();
      entered_object_ = on_sprite ? hit->id() : 0;
      break;
    case pointer_event::type::up:
      show_pressed(false);
      // A click needs the press and the release on the same button, so sliding off before lifting
      // cancels it.
      if (pressed_button_ && hit && hit->id() == pressed_button_) press(*hit);
      pointer_is_down_ = false;
      pressed_button_ = entered_object_ = 0;
      break;
  }
}

// Makes a button the pressed one without a pointer event. A later pointer_up over it then counts
// as a click.
void engine::hold(scene_object& button) {
  show_pressed(false);
  pressed_button_ = button.button ? button.id() : 0;
  show_pressed(true);
}

void engine::show_pressed(bool pressed) {
  if (!pressed_button_ || !scene_) return;
  // Looked up by id each time, because the button may have been removed since it was pressed.
  if (scene_object* o = scene_->by_id(pressed_button_); o && o->button) o->button->pressed = pressed;
}

// Returns false only when the button refuses the press; a broken binding still counts as pressed.
bool engine::press(scene_object& o) {
  if (!o.button || !o.active_in_hierarchy() || !o.button->interactable) return false;
  running_game_code running(*this);
  key_value_store::batch action(store());
  if (scene_->on_press) scene_->on_press(o);
  const auto bindings = o.button->on_click;  // a click may change the button itself
  for (auto& b : bindings) {
    // Paths are resolved one binding at a time, so a click action sees objects that the previous
    // one created.
    scene_object* target = scene_->find_path(b.object_path);
    if (!target) {
      programming_error("button \"" + o.name() + "\" is bound to missing object \"" +
                        b.object_path + "\"");
      continue;
    }
    if (!target->call(b.operation))
      programming_error("button \"" + o.name() + "\" is bound to unknown operation \"" +
                        b.operation + "\" on \"" + b.object_path + "\"");
  }
  return true;
}

void engine::programming_error(const std::string& what) const {
  // Logged before throwing, so the message is recorded in strict mode too.
  log().write("programming error: " + what);
  if (strict) throw std::logic_error(what);
}

}  // namespace platform
