// Behaviours: the game code attached to scene objects, with lifecycle hooks and operations
// published by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace platform {

class scene_object;
class scene;
class engine;
class behaviour;
class key_value_store;
class log_sink;
class random_source;
class utc_clock;
class audio_backend;
class tween_system;

// The table of a behaviour class's operations: name -> member function taking nothing.
class operation_table {
 public:
  // operation_table::of<my_class>({{"name", &my_class::name}, ...})
  template <class T>
  static operation_table of(std::initializer_list<std::pair<const char*, void (T::*)()>> entries) {
    operation_table t;
    for (const auto& entry : entries) t.add(entry.first, entry.second);
    return t;
  }
  // Adds one operation (tables built from a per-kind table of names).
  template <class T>
  void add(std::string name, void (T::*fn)()) {
    entries_.push_back({std::move(name), [fn](behaviour& b) { (static_cast<T&>(b).*fn)(); }});
  }
  // A family of like operations, one per name, all running one member function with the name's
  // index: t.add_family<count_manager>(prefixed("OBJcount_", otter_key_suffixes),
  // &count_manager::count)
  template <class T, class Names>
  void add_family(const Names& names, void (T::*fn)(int)) {
    int index = 0;
    for (const auto& name : names) {
      entries_.push_back(
          {std::string(name), [fn, index](behaviour& b) { (static_cast<T&>(b).*fn)(index); }});
      ++index;
    }
  }
  operation_table() = default;

  // Runs the operation; false when this table has no such name.
  bool call(behaviour& b, std::string_view name) const;
  bool has(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  struct entry {
    std::string name;
    std::function<void(behaviour&)> run;
  };
  std::vector<entry> entries_;
};

class behaviour {
 public:
  virtual ~behaviour() = default;

  // Lifecycle hooks, in the order the frame loop runs them.
  // When the object is created, or when its scene loads (in the scene's creation order).
  virtual void on_create() {}
  // Once, before the first update.
  virtual void on_first_frame() {}
  virtual void on_update(double /*seconds*/) {}
  // A finger went down on (or was dragged onto) this object's sprite.
  virtual void on_pointer_enter() {}
  virtual void on_app_pause() {}
  virtual void on_app_resume() {}
  // The wall clock jumped between two frames while the game ran (the player set the clock): the
  // place to mend wall-clock timers, as a return to the foreground would.
  virtual void on_wall_clock_step() {}

  // Operations reachable by name (buttons, deferred calls, scripts, the developer panel).
  virtual const operation_table& operations() const;
  // Deep copy for templates; the copy is attached to a new object by the engine.
  virtual std::unique_ptr<behaviour> clone() const = 0;

  // Runs a published operation. An unknown name is a programming error: it throws in debug builds
  // and tests, and is logged and ignored in release builds.
  void call(std::string_view operation);
  const char* type_name() const;

  // Lower runs first when a scene loads; ties keep scene order.
  int creation_order = 0;

  // Services for game code.
  scene_object& object() const { return *object_; }
  platform::engine& engine() const;
  platform::scene& scene() const;
  key_value_store& store() const;
  log_sink& log() const;
  random_source& random() const;
  const utc_clock& clock() const;
  tween_system& tweens() const;
  double game_time() const;

  // The oldest active object of that name in the scene, or nullptr.
  scene_object* find(std::string_view name) const;
  // The first behaviour of type T on the named object, or nullptr.
  template <class T>
  T* find_behaviour(std::string_view name) const;
  // The same, for a manager the scene must have: its absence is broken scene content, reported
  // as a programming error (thrown when strict); nullptr lets the caller skip its step.
  template <class T>
  T* require_behaviour(std::string_view name) const;

  // Runs operation `name` of this behaviour after `delay` seconds of game time.
  void invoke(std::string_view name, double delay);
  // Starts a routine owned by this behaviour's object.
  void start_routine(routine r);

  // Deep-copies a template: at `position` without rotation, or at the template's own place.
  scene_object& instantiate(const scene_object& templ, vec3 position) const;
  scene_object& instantiate(const scene_object& templ) const;
  // Destroys at the end of the frame, or after `delay` seconds.
  void destroy(scene_object& obj, double delay = 0) const;

  bool started() const { return started_; }

 private:
  void missing_behaviour(std::string_view name) const;
  friend class scene_object;
  friend class scene;
  friend class engine;
  scene_object* object_ = nullptr;
  bool created_ = false;
  bool started_ = false;
  bool swept_ = false;        // its object is being removed at the end of the frame
  std::uint64_t serial_ = 0;  // creation order across the scene
};

// Gives a behaviour class its copy for templates: `class foo : public behaviour_of<foo>`.
template <class Derived, class Base = behaviour>
class behaviour_of : public Base {
 public:
  std::unique_ptr<behaviour> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace platform

#include "platform/core/scene.h"

namespace platform {
template <class T>
T* behaviour::find_behaviour(std::string_view name) const {
  scene_object* o = find(name);
  return o ? o->get<T>() : nullptr;
}
template <class T>
T* behaviour::require_behaviour(std::string_view name) const {
  T* found = find_behaviour<T>(name);
  if (!found) missing_behaviour(name);
  return found;
}
}  // namespace platform
