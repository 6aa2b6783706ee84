// Test helper: one engine on a manual UTC clock, an in-memory store, a quiet log and recording
// audio, advertising and sharing, with the steps every engine-level test takes (load a scene, run
// frames, spawn from a template, read and write the store).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/advertising.h"
#include "platform/audio/audio.h"
#include "platform/core/datetime.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/services/sharing.h"
#include "platform/storage/store.h"

namespace testing_support {

class engine_harness {
 public:
  static constexpr double frame_seconds = 1.0 / 60;

  engine_harness();
  engine_harness(const engine_harness&) = delete;
  engine_harness& operator=(const engine_harness&) = delete;
  virtual ~engine_harness() = default;

  // Registers `build` as scene `name` and loads it (its creation steps run; no frame yet).
  platform::scene& load(const std::string& name, std::function<void(platform::scene&)> build);
  // Loads it and runs its first frame, so every first-frame step has run; the log so far is
  // dropped.
  platform::scene& start_scene(const std::string& name,
                               std::function<void(platform::scene&)> build);
  // The loaded scene.
  platform::scene& s();

  // One frame; the UTC clock moves with it only when `clock_follows_frames` is set.
  void frame(double seconds = frame_seconds);
  void frames(int n, double seconds = frame_seconds);
  // Frames of 1/60 s for that long, `each_frame` after every one.
  void run(double seconds, const std::function<void()>& each_frame = {});
  // Steps until `done` holds (at most `limit` frames); false if it never did.
  bool frames_until(const std::function<bool()>& done, int limit = 60 * 60);

  // A copy of the named template, at `at` or at the template's own place; throws without one.
  platform::scene_object& spawn(std::string_view templ);
  platform::scene_object& spawn(std::string_view templ, platform::vec3 at);

  int read(std::string_view key, int absent = 0) const;
  // Writes and saves, as the game's own writers do.
  void set(std::string_view key, int value);

  platform::manual_utc_clock clock;
  platform::log_sink log;
  platform::recording_audio audio;
  platform::recording_advertising ads;
  platform::recording_sharing share;
  std::unique_ptr<platform::key_value_store> store;
  platform::engine e;
  // As a device's clock does: every frame's time passes on the UTC clock too.
  bool clock_follows_frames = false;
};

// The harness as a GoogleTest fixture.
class engine_fixture : public ::testing::Test, public engine_harness {};

}  // namespace testing_support
