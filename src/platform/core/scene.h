// The scene tree: named objects with an active flag, a local transform, children, behaviours and
// optional sprite, widgets and audio source.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/screen.h"
#include "platform/core/widgets.h"

namespace platform {

class behaviour;
class engine;
class scene;

struct transform {
  vec3 position;
  vec3 rotation;  // Euler angles in degrees; only z turns a picture on screen
  vec3 scale{1, 1, 1};
};

class scene_object {
 public:
  scene_object(const scene_object&) = delete;
  scene_object& operator=(const scene_object&) = delete;
  ~scene_object();

  const std::string& name() const { return name_; }
  std::uint64_t id() const { return id_; }
  std::uint64_t serial() const { return serial_; }  // creation order, for ties in drawing
  platform::scene& scene() const { return *scene_; }

  bool active_self() const { return active_; }
  bool active_in_hierarchy() const;
  // Activating an object for the first time runs the creation hook of its behaviours.
  void set_active(bool active);

  // Templates stay out of the update, drawing, input and find; they are only copied.
  bool is_template() const { return template_; }
  // True once destroy was asked for (the object still answers calls until the frame ends).
  bool is_destroying() const { return destroying_; }

  transform local;
  // Where the screen's layout moves and shrinks this object on top of its local transform: the
  // interface follows the screen's edges while the scene keeps the places the rules and scripts
  // see. Set only by a scene's layout (scene::set_layout), never copied with a template.
  struct screen_fit {
    double dx = 0, dy = 0, scale = 1;
  } fit;
  vec3 world_position() const;
  double world_scale_x() const;
  double world_scale_y() const;

  std::optional<platform::sprite> sprite;
  std::optional<platform::label> label;
  std::optional<platform::button> button;
  std::optional<platform::image> image;
  std::optional<platform::audio_source> audio;
  // Canvas objects are drawn after the world, in tree order, and take touches first.
  bool is_ui() const;
  bool ui_root = false;

  scene_object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<scene_object>>& children() const { return children_; }
  // A child by name, or a path of names below this object ("bar_fish/fill"). Inactive children too.
  scene_object* find_child(std::string_view path) const;

  // Builds a child (scene content code uses these). Added during creation hooks, the child's own
  // creation hooks wait for the end of that creation walk.
  scene_object& add_child(std::string name);
  // Moves this object (with its subtree, keeping its local transform) to the end of
  // `new_parent`'s children, or to the roots when null. Refused as a programming error while the
  // scene walks its objects (creation hooks, first frames, updates), and below itself.
  void set_parent(scene_object* new_parent);
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto b = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *b;
    attach(std::move(b));
    return ref;
  }

  template <class T>
  T* get() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<behaviour>>& behaviours() const { return behaviours_; }

  // Runs a named operation on the first behaviour that publishes it; false when none does.
  bool call(std::string_view operation);
  // Pointer enter for every behaviour of the object.
  void pointer_enter();

 private:
  friend class scene;
  friend class engine;
  scene_object(platform::scene& s, std::string name, scene_object* parent);
  void attach(std::unique_ptr<behaviour> b);

  platform::scene* scene_;
  std::string name_;
  std::uint64_t id_ = 0;
  std::uint64_t serial_ = 0;
  bool active_ = true;
  bool template_ = false;
  bool destroying_ = false;
  scene_object* parent_ = nullptr;
  std::vector<std::unique_ptr<scene_object>> children_;
  std::vector<std::unique_ptr<behaviour>> behaviours_;
};

// One loaded scene: the tree, the lookup by name, and the lifecycle of its objects.
class scene {
 public:
  scene(platform::engine& e, std::string name);
  ~scene();
  scene(const scene&) = delete;
  scene& operator=(const scene&) = delete;

  const std::string& name() const { return name_; }
  platform::engine& engine() const { return *engine_; }

  scene_object& add_root(std::string name);
  // Marks an object (and its subtree) as a template: inactive, never updated, drawn or found.
  void make_template(scene_object& obj);

  // The oldest active object of that name anywhere in the scene, or nullptr. An object being
  // destroyed is still found until the end of the frame.
  scene_object* find(std::string_view name) const;
  // An object by path from a root-level object ("Canvas/bar_fish"); a single name is `find`.
  // The first step must be active; the steps below it may be inactive.
  scene_object* find_path(std::string_view path) const;
  // Every object of that name, active or not, templates excluded, oldest first.
  std::vector<scene_object*> find_all(std::string_view name) const;
  std::size_t count_active(std::string_view name) const;
  // The template of that name (templates are invisible to find), or nullptr.
  scene_object* find_template(std::string_view name) const;
  scene_object* by_id(std::uint64_t id) const;

  const std::vector<std::unique_ptr<scene_object>>& roots() const { return roots_; }

  // Deep copy of a template. With a position: placed there without rotation. The copy keeps the
  // template's name and parent, is active, and is found at once. Its behaviours' creation hooks
  // run now (a spawner's update creates and counts its copies one by one), except during other
  // creation hooks, when they wait for the end of that creation walk.
  scene_object& instantiate(const scene_object& templ, std::optional<vec3> position = std::nullopt);

  // The engine's walks over the objects. Objects created during a walk are not visited by it:
  // they get their first frame and update in the next frame, and during a creation walk their
  // creation hooks wait for its end, so that its order holds. Moving objects between parents is
  // refused during any walk.
  enum class walk_kind { creation, frame };
  class tree_walk {
   public:
    tree_walk(scene& s, walk_kind kind);
    ~tree_walk();
    tree_walk(const tree_walk&) = delete;
    tree_walk& operator=(const tree_walk&) = delete;

   private:
    scene& s_;
    walk_kind kind_;
    int exceptions_;
  };
  bool walking() const { return walk_depth_ > 0; }
  // Runs `change` when the current walk ends, or now when none runs: the deferred way to change
  // the tree from inside a walk (set_parent, for one).
  void after_walk(std::function<void()> change);

  // Takes effect at the end of the frame; after `delay` seconds when given.
  void destroy(scene_object& obj, double delay = 0);

  // Runs on every press of an active, interactable button, before its bindings: the scene's one
  // answer to any control (a sound), so that no button needs a binding of its own for it.
  std::function<void(scene_object& button)> on_press;

  // Places the interface for a screen: run when the scene is built and whenever the screen
  // changes (engine::set_screen). Only screen_fit should change in it.
  // Drawn over the whole screen behind the world: the art beyond the play area, in the style of
  // the picture that fills the play area. Empty: the screen beyond it stays plain.
  std::string bleed_picture;
  using layout_function = std::function<void(scene&, const screen_frame&)>;
  void set_layout(layout_function layout) { layout_ = std::move(layout); }
  void lay_out(const screen_frame& frame) {
    if (layout_) layout_(*this, frame);
  }

 private:
  friend class scene_object;
  friend class engine;
  friend class behaviour;

  std::uint64_t register_object(scene_object& o);
  void unregister_subtree(scene_object& o);
  std::unique_ptr<scene_object> copy_subtree(const scene_object& src, scene_object* parent);
  void run_creation(scene_object& root);  // creation hooks of active behaviours, in order
  void create_now_or_after_walk(scene_object& root);
  void end_walk(walk_kind kind);
  void collect_behaviours(scene_object& o, std::vector<behaviour*>& out);
  // The end-of-frame sweep of destroyed objects.
  void sweep_destroyed();
  void mark_destroying(scene_object& o);

  platform::engine* engine_;
  std::string name_;
  std::uint64_t next_serial_ = 0;
  std::vector<behaviour*> behaviours_;  // every live behaviour, in creation order
  bool copying_ = false;
  std::vector<std::unique_ptr<scene_object>> roots_;
  std::unordered_map<std::uint64_t, scene_object*> by_id_;
  std::unordered_multimap<std::string, scene_object*> by_name_;
  std::vector<std::uint64_t> to_destroy_;
  bool loading_ = true;  // creation hooks wait for the whole tree while the scene is built
  int walk_depth_ = 0;
  int creation_depth_ = 0;
  bool finishing_walk_ = false;
  std::vector<std::uint64_t> create_after_walk_;  // object ids
  std::vector<std::function<void()>> after_walk_;
  layout_function layout_;
  bool in_template(const scene_object& o) const;
};

// Where a sprite stands in the drawing order of the world: farther (larger z) behind; at one depth,
// the one whose feet are higher on screen behind, so a nearer otter is never covered by a farther
// one; creation order breaks exact ties. A sprite under another sprite's object stands where that
// holder stands, so what an actor carries stays on it.
struct depth_key {
  double z, foot;
  std::uint64_t serial;
};
depth_key depth_of(const scene_object& o);
bool drawn_behind(const depth_key& a, const depth_key& b);

}  // namespace platform
