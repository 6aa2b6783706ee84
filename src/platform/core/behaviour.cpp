// Operation tables and the services behaviours reach through their scene.
#include "platform/core/behaviour.h"

#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace platform {

// Entries are tried in the order they were added, so the first of two equal names wins. The stored
// function casts `b` to the class the table was built for without a check, so the two must match.
bool operation_table::call(behaviour& b, std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) {
      e.run(b);
      return true;
    }
  return false;
}

bool operation_table::has(std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) return true;
  return false;
}

std::vector<std::string> operation_table::names() const {
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e.name);
  return out;
}

// Classes that publish nothing share one empty table. It is static so that the returned reference
// stays valid.
const operation_table& behaviour::operations() const {
  static const operation_table none;
  return none;
}

void behaviour::call(std::string_view operation) {
  engine::running_game_code running(engine());
  if (operations().call(*this, operation)) return;
  engine().programming_error("no operation \"" + std::string(operation) + "\" on " + type_name() +
                             " of object \"" + object().name() +
                             "\": publish it in the class's operation table");
}

// The object is polymorphic, so typeid gives the most derived class. The spelling depends on the
// compiler: fit for messages, not for stored keys.
const char* behaviour::type_name() const {
  return typeid(*this).name();
}

// The service accessors reach the engine or scene through object_, which is null until the
// behaviour is attached, so a constructor must not use them.
platform::engine& behaviour::engine() const {
  return object_->scene().engine();
}
platform::scene& behaviour::scene() const {
  return object_->scene();
}
key_value_store& behaviour::store() const {
  return engine().store();
}
log_sink& behaviour::log() const {
  return engine().log();
}
random_source& behaviour::random() const {
  return engine().random();
}
const utc_clock& behaviour::clock() const {
  return engine().clock();
}
tween_system& behaviour::tweens() const {
  return engine().tweens();
}
double behaviour::game_time() const {
  return engine().game_time();
}

scene_object* behaviour::find(std::string_view name) const {
  return scene().find(name);
}

// When strict, programming_error throws and require_behaviour never returns; otherwise control
// comes back here and the caller gets nullptr.
void behaviour::missing_behaviour(std::string_view name) const {
  engine().programming_error("\"" + object().name() + "\" needs \"" + std::string(name) +
                             "\" with the behaviour it calls, and the scene has none");
}

void behaviour::invoke(std::string_view name, double delay) {
  engine().deferred().invoke(*this, name, delay);
}

// The routine is tied to the object by id, not by pointer.
void behaviour::start_routine(routine r) {
  engine().deferred().start(std::move(r), object_->id());
}

scene_object& behaviour::instantiate(const scene_object& templ, vec3 position) const {
  return scene().instantiate(templ, position);
}

scene_object& behaviour::instantiate(const scene_object& templ) const {
  return scene().instantiate(templ);
}

void behaviour::destroy(scene_object& obj, double delay) const {
  scene().destroy(obj, delay);
}

}  // namespace platform
