// Scene tree: objects, lookup by name and path, templates, creation hooks and end-of-frame
// destruction.
//
// Lifecycle of an object's behaviours: created (when the object is first active in the tree, or
// for a loading scene once the whole tree is built, in creation_order) -> first frame -> updates
// -> swept at the end of the frame it was destroyed in. Nothing is removed from the tree during a
// frame: destruction only marks, and the sweep after the frame's deferred calls does the rest.
#include "platform/core/scene.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/audio/audio.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace platform {

// ================================================================================================
// scene_object
// ================================================================================================

scene_object::scene_object(platform::scene& s, std::string name, scene_object* parent)
    : scene_(&s), name_(std::move(name)), parent_(parent) {
  // Registration files the object under name_, so it runs in the body, once the name is set. Id
  // and serial are one number.
  id_ = serial_ = s.register_object(*this);
}

// Defined here because destroying the behaviours needs the complete behaviour type, which the
// header only declares.
scene_object::~scene_object() = default;

bool scene_object::active_in_hierarchy() const {
  for (const scene_object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

// Only a real change to active starts creation. Under an inactive parent nothing runs yet;
// activating that parent later reaches this object through collect_behaviours. Behaviours already
// created are skipped, so switching off and on repeats no hook.
void scene_object::set_active(bool active) {
  if (active_ == active) return;
  active_ = active;
  if (active && !scene_->loading_ && active_in_hierarchy()) scene_->create_now_or_after_walk(*this);
}

vec3 scene_object::world_position() const {
  if (!parent_) return {local.position.x + fit.dx, local.position.y + fit.dy, local.position.z};
  const vec3 p = parent_->world_position();
  // The parent's scale stretches the local offset but not this object's own fit shift, and
  // rotation plays no part. With the parent at x 10 and scale 2, local x 3 and fit.dx 1 give 10 +
  // 6 + 1 = 17.
  return {p.x + local.position.x * parent_->world_scale_x() + fit.dx,
          p.y + local.position.y * parent_->world_scale_y() + fit.dy, p.z + local.position.z};
}

double scene_object::world_scale_x() const {
  return local.scale.x * fit.scale * (parent_ ? parent_->world_scale_x() : 1.0);
}

double scene_object::world_scale_y() const {
  return local.scale.y * fit.scale * (parent_ ? parent_->world_scale_y() : 1.0);
}

bool scene_object::is_ui() const {
  for (const scene_object* o = this; o; o = o->parent_)
    if (o->ui_root) return true;
  return false;
}

// Takes one name per round: "bar_fish/fill" looks for "bar_fish", then "fill" below it. The first
// child with a matching name is final, with no return to a later sibling of the same name. An
// empty path yields this object.
scene_object* scene_object::find_child(std::string_view path) const {
  const scene_object* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const scene_object* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == step) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<scene_object*>(at);
}

scene_object& scene_object::add_child(std::string name) {
  children_.push_back(
      std::unique_ptr<scene_object>(new scene_object(*scene_, std::move(name), this)));
  return *children_.back();
}

void scene_object::set_parent(scene_object* new_parent) {
  const std::string where = new_parent ? "under \"" + new_parent->name_ + "\"" : "to the roots";
  if (scene_->walking()) {
    scene_->engine().programming_error(
        "cannot move \"" + name_ + "\" " + where +
        " while the scene walks its objects (creation hooks, first frames, updates): move it "
        "after the walk with scene().after_walk, or from a deferred call");
    return;
  }
  // The walk starts at new_parent itself, so an object cannot become its own parent either. A
  // cycle would make every loop up the parents endless.
  for (const scene_object* p = new_parent; p; p = p->parent_)
    if (p == this) {
      scene_->engine().programming_error("cannot move \"" + name_ + "\" " + where +
                                         ": that is below itself");
      return;
    }
  if (new_parent && new_parent->scene_ != scene_) {
    scene_->engine().programming_error("cannot move \"" + name_ + "\" into another scene");
    return;
  }
  // Picks the current owner's list while parent_ still names the old parent.
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](const std::unique_ptr<scene_object>& p) {
    return p.get() == this;
  });
  // Ownership is taken out before the erase, which would otherwise destroy this object in the
  // middle of its own method.
  std::unique_ptr<scene_object> self = std::move(*it);
  from.erase(it);
  parent_ = new_parent;
  (new_parent ? new_parent->children_ : scene_->roots_).push_back(std::move(self));
  // Under an active parent for the first time: its behaviours are created now.
  if (!scene_->loading_ && !template_ && active_in_hierarchy())
    scene_->create_now_or_after_walk(*this);
}

void scene_object::attach(std::unique_ptr<behaviour> b) {
  b->object_ = this;
  b->serial_ = ++scene_->next_serial_;
  // A clone starts its own lifecycle, whatever the original had been through.
  b->created_ = b->started_ = b->swept_ = false;
  // The scene keeps a plain pointer beside the owning one below; sweep_destroyed drops it before
  // the behaviour is freed.
  scene_->behaviours_.push_back(b.get());
  behaviour* raw = b.get();
  behaviours_.push_back(std::move(b));
  // While copying, the object is not yet in its parent's list; instantiate runs the hooks for the
  // whole copy afterwards.
  if (!scene_->loading_ && !scene_->copying_ && active_in_hierarchy()) {
    if (scene_->creation_depth_ > 0) {
      // The id is queued rather than a pointer, so end_walk can look it up again and skip an
      // object that is gone.
      scene_->create_after_walk_.push_back(id_);
      return;
    }
    engine::running_game_code running(scene_->engine());
    // Marked before the hook runs, so a creation started from inside on_create does not run it a
    // second time.
    raw->created_ = true;
    raw->on_create();
  }
}

bool scene_object::call(std::string_view operation) {
  for (auto& b : behaviours_)
    if (b->operations().has(operation)) {
      b->call(operation);
      return true;
    }
  return false;
}

void scene_object::pointer_enter() {
  engine::running_game_code running(scene_->engine());
  // Input comes first in a frame, so a finger can land on an object created last frame before
  // its first-frame hook ran; a reaction must always find the object set up.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    behaviour& b = *behaviours_[i];
    if (b.created_ && !b.started_) {
      b.started_ = true;
      b.on_first_frame();
    }
  }
  // By index: a reaction may add behaviours to this very object.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->on_pointer_enter();
}

// ================================================================================================
// scene
// ================================================================================================

scene::scene(platform::engine& e, std::string name) : engine_(&e), name_(std::move(name)) {}

scene::~scene() {
  // Behaviours may look things up while they are destroyed; keep the maps until the tree is gone.
  roots_.clear();
}

std::uint64_t scene::register_object(scene_object& o) {
  // Objects and behaviours draw from this one counter. It is raised before use, so ids start at 1
  // and 0 never names an object.
  const std::uint64_t id = ++next_serial_;
  by_id_.emplace(id, &o);
  by_name_.emplace(o.name_, &o);
  return id;
}

scene_object& scene::add_root(std::string name) {
  roots_.push_back(
      std::unique_ptr<scene_object>(new scene_object(*this, std::move(name), nullptr)));
  return *roots_.back();
}

void scene::make_template(scene_object& obj) {
  // Only the top object carries the flag. Its descendants are hidden by its inactive state and
  // recognised by in_template, which climbs the parents.
  obj.template_ = true;
  obj.active_ = false;
}

bool scene::in_template(const scene_object& o) const {
  for (const scene_object* p = &o; p; p = p->parent_)
    if (p->template_) return true;
  return false;
}

scene_object* scene::find(std::string_view name) const {
  scene_object* best = nullptr;
  auto [lo, hi] = by_name_.equal_range(std::string(name));
  for (auto it = lo; it != hi; ++it) {
    scene_object* o = it->second;
    if (!o->active_in_hierarchy()) continue;
    // The map keeps no useful order among equal names, so the lowest serial decides which object
    // is the oldest.
    if (!best || o->serial_ < best->serial_) best = o;
  }
  return best;
}

scene_object* scene::find_path(std::string_view path) const {
  const auto slash = path.find('/');
  // Without a slash the whole path is the name. Otherwise the oldest active match is the only
  // starting point tried, even if another object of that name has the wanted child.
  scene_object* first = find(path.substr(0, slash));
  if (!first || slash == std::string_view::npos) return first;
  return first->find_child(path.substr(slash + 1));
}

std::vector<scene_object*> scene::find_all(std::string_view name) const {
  std::vector<scene_object*> out;
  auto [lo, hi] = by_name_.equal_range(std::string(name));
  for (auto it = lo; it != hi; ++it)
    if (!in_template(*it->second)) out.push_back(it->second);
  std::sort(out.begin(), out.end(),
            [](scene_object* a, scene_object* b) { return a->serial_ < b->serial_; });
  return out;
}

std::size_t scene::count_active(std::string_view name) const {
  std::size_t n = 0;
  auto [lo, hi] = by_name_.equal_range(std::string(name));
  for (auto it = lo; it != hi; ++it)
    if (it->second->active_in_hierarchy()) ++n;
  return n;
}

scene_object* scene::find_template(std::string_view name) const {
  scene_object* best = nullptr;
  auto [lo, hi] = by_name_.equal_range(std::string(name));
  // Tests the object's own flag, so a child inside a template is not returned as one.
  for (auto it = lo; it != hi; ++it)
    if (it->second->template_ && (!best || it->second->serial_ < best->serial_)) best = it->second;
  return best;
}

scene_object* scene::by_id(std::uint64_t id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

std::unique_ptr<scene_object> scene::copy_subtree(const scene_object& src, scene_object* parent) {
  auto copy = std::unique_ptr<scene_object>(new scene_object(*this, src.name_, parent));
  copy->local = src.local;
  copy->sprite = src.sprite;
  copy->label = src.label;
  copy->button = src.button;
  copy->image = src.image;
  copy->audio = src.audio;
  // The copy starts with no channel, so sweeping it does not stop a sound the original is playing.
  if (copy->audio) copy->audio->channel = -1;
  copy->ui_root = src.ui_root;
  // Written directly, since set_active could start creation on a half-built copy. Neither the
  // template flag nor the screen fit is copied.
  copy->active_ = src.active_;
  for (auto& b : src.behaviours_) copy->attach(b->clone());
  for (auto& c : src.children_) copy->children_.push_back(copy_subtree(*c, copy.get()));
  return copy;
}

scene_object& scene::instantiate(const scene_object& templ, std::optional<vec3> position) {
  copying_ = true;
  // The copy knows its parent from the start but joins the parent's children only below, once its
  // whole subtree exists.
  auto copy = copy_subtree(templ, templ.parent_);
  copying_ = false;
  copy->template_ = false;
  copy->active_ = true;
  if (position) {
    // The position is local, so under a parent it is relative to that parent.
    copy->local.position = *position;
    copy->local.rotation = {};
  }
  // Taken before the pointer is moved; the object itself stays at the same address.
  scene_object& ref = *copy;
  if (templ.parent_)
    templ.parent_->children_.push_back(std::move(copy));
  else
    roots_.push_back(std::move(copy));
  if (!loading_ && ref.active_in_hierarchy()) create_now_or_after_walk(ref);
  return ref;
}

scene::tree_walk::tree_walk(scene& s, walk_kind kind)
    : s_(s), kind_(kind), exceptions_(std::uncaught_exceptions()) {
  ++s_.walk_depth_;
  if (kind_ == walk_kind::creation) ++s_.creation_depth_;
}

scene::tree_walk::~tree_walk() {
  // Unwinding from a programming error: what waits is left for the next walk to finish.
  if (std::uncaught_exceptions() > exceptions_) {
    --s_.walk_depth_;
    if (kind_ == walk_kind::creation) --s_.creation_depth_;
    return;
  }
  s_.end_walk(kind_);
}

void scene::end_walk(walk_kind kind) {
  --walk_depth_;
  if (kind == walk_kind::creation) --creation_depth_;
  // Creations run from the loop below open walks of their own, which end here too. They return at
  // once and leave newly queued work to the loop already running.
  if (finishing_walk_) return;
  finishing_walk_ = true;
  struct done {
    bool& flag;
    // Clears the flag even when a hook or change throws; otherwise no later walk would finish its
    // queue.
    ~done() { flag = false; }
  } reset{finishing_walk_};
  // Creations wait for the end of the outermost creation walk, tree changes for the end of the
  // outermost walk of any kind. What they bring about in turn is handled here too.
  for (;;) {
    if (creation_depth_ == 0 && !create_after_walk_.empty()) {
      // The queue is swapped for an empty one first, so hooks can add entries without disturbing
      // this iteration. The next round picks those up, and creations go before tree changes.
      for (std::uint64_t id : std::exchange(create_after_walk_, {}))
        if (scene_object* o = by_id(id); o && !o->destroying_ && o->active_in_hierarchy())
          run_creation(*o);
    } else if (walk_depth_ == 0 && !after_walk_.empty()) {
      for (auto& change : std::exchange(after_walk_, {})) change();
    } else {
      break;
    }
  }
}

void scene::after_walk(std::function<void()> change) {
  if (walking()) {
    after_walk_.push_back(std::move(change));
    return;
  }
  change();
}

void scene::create_now_or_after_walk(scene_object& root) {
  // Only creation walks defer. During a frame walk the hooks run at once, so a spawner finds its
  // copy set up when instantiate returns.
  if (creation_depth_ > 0) {
    create_after_walk_.push_back(root.id_);
    return;
  }
  run_creation(root);
}

void scene::collect_behaviours(scene_object& o, std::vector<behaviour*>& out) {
  // An inactive or destroyed object hides its whole subtree. Its behaviours stay uncreated, and a
  // later activation can still collect them.
  if (!o.active_ || o.destroying_) return;
  for (auto& b : o.behaviours_)
    if (!b->created_) out.push_back(b.get());
  for (auto& c : o.children_) collect_behaviours(*c, out);
}

void scene::run_creation(scene_object& root) {
  std::vector<behaviour*> list;
  collect_behaviours(root, list);
  // Stable, so behaviours with equal creation_order keep tree order, parents before children.
  std::stable_sort(list.begin(), list.end(), [](behaviour* a, behaviour* b) {
    return a->creation_order < b->creation_order;
  });
  // Declared before the walk and so destroyed after it: the queued creations and changes that the
  // walk's end runs are still covered.
  engine::running_game_code running(*engine_);
  tree_walk walk(*this, walk_kind::creation);
  for (behaviour* b : list) {
    if (b->created_) continue;
    b->created_ = true;
    b->on_create();
  }
}

void scene::mark_destroying(scene_object& o) {
  // Descendants are marked too, so creation skips them and a separate destroy on one of them
  // queues nothing.
  o.destroying_ = true;
  for (auto& c : o.children_) mark_destroying(*c);
}

void scene::destroy(scene_object& obj, double delay) {
  if (delay > 0) {
    // Passed by id, since the object may be gone before the delay is over. A zero or negative
    // delay falls through to the end of this frame.
    engine_->deferred().destroy_later(obj.id_, delay);
    return;
  }
  if (obj.destroying_) return;
  mark_destroying(obj);
  to_destroy_.push_back(obj.id_);
}

void scene::unregister_subtree(scene_object& o) {
  by_id_.erase(o.id_);
  // Several objects can share the name, so the entry is matched by address and the others stay.
  auto [lo, hi] = by_name_.equal_range(o.name_);
  for (auto it = lo; it != hi; ++it)
    if (it->second == &o) {
      by_name_.erase(it);
      break;
    }
  for (auto& b : o.behaviours_) b->swept_ = true;
  // A sound must not outlive the object that plays it.
  if (o.audio && o.audio->channel >= 0) engine_->audio().stop(*o.audio);
  for (auto& c : o.children_) unregister_subtree(*c);
}

void scene::sweep_destroyed() {
  if (to_destroy_.empty()) return;
  // Holds the removed objects until the lookups and behaviours_ no longer mention them.
  std::vector<std::unique_ptr<scene_object>> graveyard;
  for (std::uint64_t id : to_destroy_) {
    scene_object* o = by_id(id);
    // Happens when a child was destroyed first and its ancestor later in the same frame, and the
    // ancestor's id was swept earlier.
    if (!o) continue;  // went with a destroyed ancestor
    unregister_subtree(*o);
    auto& siblings = o->parent_ ? o->parent_->children_ : roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [o](const std::unique_ptr<scene_object>& p) { return p.get() == o; });
    graveyard.push_back(std::move(*it));
    siblings.erase(it);
  }
  to_destroy_.clear();
  // Reads swept_ from each behaviour, so it must come before the graveyard frees them.
  std::erase_if(behaviours_, [](behaviour* b) { return b->swept_; });
  graveyard.clear();
}

depth_key depth_of(const scene_object& o) {
  // Each sprite found further up replaces the last, so the outermost one decides the foot. The
  // object's own z and serial are still used.
  const scene_object* holder = &o;
  for (const scene_object* p = o.parent(); p; p = p->parent())
    if (p->sprite) holder = p;
  // Half the drawn height, taken as positive even for a flipped scale. A holder at y 5 with height
  // 2 and scale 1 has its foot at 4.
  const double half =
      holder->sprite ? 0.5 * holder->sprite->height * std::abs(holder->world_scale_y()) : 0;
  return {o.world_position().z, holder->world_position().y - half, o.serial()};
}

bool drawn_behind(const depth_key& a, const depth_key& b) {
  // A strict order, as sorting needs: equal keys are not behind each other. At equal z, a foot at
  // 4 is drawn before one at 1, which then covers it.
  if (a.z != b.z) return a.z > b.z;
  if (a.foot != b.foot) return a.foot > b.foot;
  return a.serial < b.serial;
}

}  // namespace platform
