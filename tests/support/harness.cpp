// The engine test harness.
#include "support/harness.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace testing_support {

// Builds an engine over an in-memory store, a manual clock and recording services, and gives tests
// the steps to drive it. The store is made before the engine, which is constructed from it, so the
// order of those two members in the class matters. A scene must be loaded before s() or spawn() is
// used, since both throw without one. All stepping goes through frame().
engine_harness::engine_harness()
    : store(platform::key_value_store::in_memory(log)),
      e(platform::engine_services{.clock = clock,
                                  .store = *store,
                                  .log = log,
                                  .audio = audio,
                                  .data_dir = {},
                                  .ads = &ads,
                                  .share = &share}) {
  log.set_echo_to_stderr(false);
}

platform::scene& engine_harness::load(const std::string& name,
                                      std::function<void(platform::scene&)> build) {
  e.register_scene(name, std::move(build));
  e.load_scene(name);
  return s();
}

platform::scene& engine_harness::start_scene(const std::string& name,
                                             std::function<void(platform::scene&)> build) {
  load(name, std::move(build));
  frame();
  log.take_recent();
  return s();
}

platform::scene& engine_harness::s() {
  platform::scene* current = e.current_scene();
  if (!current) throw std::logic_error("no scene is loaded: load() one first");
  return *current;
}

void engine_harness::frame(double seconds) {
  // The clock moves before the step, so code run in this frame already reads the time at the
  // frame's end.
  if (clock_follows_frames) clock.advance(seconds);
  e.step(seconds);
}

void engine_harness::frames(int n, double seconds) {
  for (int i = 0; i < n; ++i) frame(seconds);
}

void engine_harness::run(double seconds, const std::function<void()>& each_frame) {
  // The duration is rounded to whole frames: 0.5 s gives 30, 0.01 s gives 1 and 0.005 s gives
  // none.
  for (long i = std::lround(seconds / frame_seconds); i > 0; --i) {
    frame();
    if (each_frame) each_frame();
  }
}

bool engine_harness::frames_until(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    // Tested before each frame, so a condition that already holds costs no frame; the test after
    // the loop covers the last one.
    if (done()) return true;
    frame();
  }
  return done();
}

namespace {
const platform::scene_object& template_named(platform::scene& s, std::string_view name) {
  const platform::scene_object* t = s.find_template(name);
  // Naming the template here makes a misspelt name readable in the test output.
  if (!t) throw std::logic_error("no template \"" + std::string(name) + "\" in the scene");
  return *t;
}
}  // namespace

platform::scene_object& engine_harness::spawn(std::string_view templ) {
  return s().instantiate(template_named(s(), templ));
}

platform::scene_object& engine_harness::spawn(std::string_view templ, platform::vec3 at) {
  return s().instantiate(template_named(s(), templ), at);
}

int engine_harness::read(std::string_view key, int absent) const {
  return store->read_int(key, absent);
}

void engine_harness::set(std::string_view key, int value) {
  store->write_int(key, value);
  store->save();
}

}  // namespace testing_support
