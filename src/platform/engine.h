// The engine: owns the loaded scene, game time, the scheduler and the tweens, and runs one frame
// at a time. The host (window loop, headless runner, tests) calls step() once per frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/random.h"
#include "platform/scheduler.h"
#include "platform/tween.h"

namespace platform {

class scene;
class scene_object;
class utc_clock;
class key_value_store;
class log_sink;
class audio_backend;

struct engine_services {
  const utc_clock& clock;
  key_value_store& store;
  log_sink& log;
  audio_backend& audio;
  std::filesystem::path data_dir;
};

class engine {
 public:
  explicit engine(engine_services services);
  ~engine();
  engine(const engine&) = delete;
  engine& operator=(const engine&) = delete;

  // Scene content: a function that builds the tree of a scene by name.
  using scene_builder = std::function<void(scene&)>;
  void register_scene(std::string name, scene_builder build);
  // Tears down the current scene and builds the named one. Asked during a frame, it happens at the
  // end of that frame. An unknown name is logged and changes nothing.
  void load_scene(std::string_view name);
  // Ends the current scene (the app quits); the store is all that survives.
  void unload_scene();
  scene* current_scene() const { return scene_.get(); }
  // A registered scene's tree as its builder makes it, with no hook run and none to come: the host
  // looks at what the scene will show (pictures, sounds) before it is loaded. Null when unknown.
  std::unique_ptr<scene> preview_scene(std::string_view name);
  std::vector<std::string> scene_names() const;

  // One frame, in this order:
  //   1. input: queued pointer events (pointer enter on sprites, button presses)
  //   2. first-frame hooks of behaviours that have not had one
  //   3. updates, in creation order (objects created during this step wait for the next frame)
  //   4. tweens
  //   5. due deferred calls and routines, in scheduling order
  //   6. end-of-frame destruction
  //   7. a scene load asked for during the frame
  // Drawing is the host's, after step().
  void step(double seconds);
  bool in_frame() const { return in_frame_; }
  std::uint64_t frame_count() const { return frames_; }

  // App lifecycle: the window went to the background / came back.
  void pause_app();
  void resume_app();
  bool app_paused() const { return paused_; }

  // Pointer input in world coordinates; queued and handled at the start of the next frame.
  void pointer_down(double x, double y);
  void pointer_move(double x, double y);
  void pointer_up(double x, double y);
  // Handles queued pointer events now (the scenario runner's touches between frames).
  void process_input();

  // What a touch at world (x, y) would reach: the topmost canvas widget that takes touches, or the
  // nearest sprite (smaller z in front, later created in front on ties). Null when nothing.
  scene_object* hit_test(double x, double y) const;
  // A tap on a button: runs its bindings when it is active and interactable; false otherwise.
  bool press(scene_object& button_object);

  double game_time() const { return game_time_; }
  random_source& random() { return random_; }
  scheduler& deferred() { return scheduler_; }
  tween_system& tweens() { return tweens_; }
  const utc_clock& clock() const { return services_.clock; }
  key_value_store& store() const { return services_.store; }
  log_sink& log() const { return services_.log; }
  audio_backend& audio() const { return services_.audio; }
  const std::filesystem::path& data_dir() const { return services_.data_dir; }

  // The device's language by name ("Japanese", "English", ...).
  std::string system_language = "English";
  int target_fps = 60;
  // A battery saver's ceiling on the frame rate; 0 leaves target_fps alone.
  int frame_rate_cap = 0;

  // Reports a programming error (unknown operation, missing object). Throws when strict, which
  // debug builds and tests are; otherwise logs and goes on.
  void programming_error(const std::string& what) const;
#ifdef NDEBUG
  bool strict = false;
#else
  bool strict = true;
#endif

 private:
  struct pointer_event {
    enum class type { down, move, up } what;
    double x, y;
  };
  void handle_pointer(const pointer_event& e);
  void run_first_frames(scene& s);
  void run_updates(scene& s, double seconds);

  engine_services services_;
  std::map<std::string, scene_builder, std::less<>> builders_;
  std::unique_ptr<scene> scene_;
  std::optional<std::string> pending_load_;
  bool in_frame_ = false;
  bool paused_ = false;
  std::uint64_t frames_ = 0;
  double game_time_ = 0;
  random_source random_;
  scheduler scheduler_{game_time_};
  tween_system tweens_;
  std::vector<pointer_event> input_;
  std::uint64_t pressed_button_ = 0;  // button under the finger since pointer down
  std::uint64_t entered_object_ = 0;  // sprite the finger is on, so a drag enters once
  bool pointer_is_down_ = false;
};

}  // namespace platform
