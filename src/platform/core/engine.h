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
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"
#include "platform/core/screen.h"
#include "platform/core/service_events.h"
#include "platform/core/tween.h"

namespace platform {

class scene;
class scene_object;
class utc_clock;
class key_value_store;
class log_sink;
class audio_backend;
class advertising;
class sharing;
class recording_advertising;
class recording_sharing;

struct engine_services {
  const utc_clock& clock;
  key_value_store& store;
  log_sink& log;
  audio_backend& audio;
  std::filesystem::path data_dir;
  // None given: the engine uses recording backends of its own, which show and share nothing.
  advertising* ads = nullptr;
  sharing* share = nullptr;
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
  // Tears down the current scene and builds the named one, never inside the call that asked for
  // it: asked during a frame, it happens at the end of that frame; asked by game code between
  // frames (a button press, a touch, a script's call), before the next frame starts. Asked by the
  // host with no game code running (starting the app, a test), it happens at once. An unknown name
  // is logged and changes nothing; of several asked for, the last wins.
  void load_scene(std::string_view name);
  // Makes a switch still waiting happen now. Hosts call it between their own commands; from game
  // code, or with nothing waiting, it does nothing.
  void apply_pending_scene();
  // Ends the current scene (the app quits); the store is all that survives.
  void unload_scene();
  scene* current_scene() const { return scene_.get(); }
  // A registered scene's tree as its builder makes it, with no hook run and none to come: the host
  // looks at what the scene will show (pictures, sounds) before it is loaded. Null when unknown.
  std::unique_ptr<scene> preview_scene(std::string_view name);
  std::vector<std::string> scene_names() const;

  // One frame, in this order:
  //   0. a scene load asked for between frames; then, when the wall clock moved by more than
  //      wall_clock_step_seconds off the frame's own time since the last frame, the
  //      on_wall_clock_step hooks of live behaviours (not while paused: resume mends then)
  //   1. input: queued pointer events (pointer enter on sprites, button presses)
  //   2. events from services (ads, sharing, the web page), handed over from their threads
  //   3. first-frame hooks of behaviours that have not had one
  //   4. updates, in creation order (objects created during this step wait for the next frame)
  //   5. tweens
  //   6. due deferred calls and routines, in scheduling order
  //   7. end-of-frame destruction
  //   8. a scene load asked for during the frame
  // Drawing is the host's, after step(). Steps 3 and 4 walk the tree: scene::tree_walk says what
  // changes to it they allow.
  void step(double seconds);
  bool in_frame() const { return in_frame_; }
  std::uint64_t frame_count() const { return frames_; }

  // Service events: any thread may post; the handler runs on the frame thread in step 2 of the
  // next frame, and only while `owner` lives (service_owner_of), if one is given.
  void post_service_event(std::function<void()> handler, service_owner owner = {});
  service_owner service_owner_of(const scene_object& o) const;
  const std::shared_ptr<service_events>& service_event_queue() const { return events_; }

  // How far the wall clock may stray from a frame's time before it counts as set, not ticking: a
  // frame takes milliseconds, and the host holds a stalled frame's time to a fraction of a second.
  static constexpr double wall_clock_step_seconds = 2.0;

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
  // The finger held on a button, as between its down and up: it shows pressed until the next
  // pointer event (the runner's look at the pressed state).
  void hold(scene_object& button);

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
  advertising& ads() const { return *ads_; }
  sharing& share() const { return *share_; }
  const std::filesystem::path& data_dir() const { return services_.data_dir; }

  // State that lasts the whole run of the app, across scene loads: one T per engine, made on first
  // use. For holders of services whose objects outlive a scene (a banner stays on the screen).
  template <class T>
  T& run_lasting() {
    auto& slot = run_lasting_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // The screen the game is shown on (the headless frame unless a host says otherwise); setting it
  // lays the current scene out again, and every scene loaded later is laid out for it.
  void set_screen(const screen_shape& shape);
  const screen_shape& screen() const { return screen_; }
  const screen_frame& screen_view() const { return screen_view_; }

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

  // Held while game code runs outside a frame (an operation, a hook), so that a scene load it
  // asks for waits instead of freeing the code that asked.
  class running_game_code {
   public:
    explicit running_game_code(engine& e) : e_(e) { ++e_.game_code_depth_; }
    ~running_game_code() { --e_.game_code_depth_; }
    running_game_code(const running_game_code&) = delete;
    running_game_code& operator=(const running_game_code&) = delete;

   private:
    engine& e_;
  };

 private:
  screen_shape screen_;
  screen_frame screen_view_;
  struct pointer_event {
    enum class type { down, move, up } what;
    double x, y;
  };
  void handle_pointer(const pointer_event& e);
  // Marks the button the finger went down on as pressed or not, for drawing.
  void show_pressed(bool pressed);
  void run_first_frames(scene& s);
  void run_updates(scene& s, double seconds);
  // A pause or resume hook of every created, live, active behaviour, each in its own commit.
  void each_live_behaviour(const std::function<void(behaviour&)>& hook);
  void switch_scene(const std::string& name);
  void deliver_service_events();
  void notice_wall_clock_step(double seconds);

  engine_services services_;
  std::map<std::string, scene_builder, std::less<>> builders_;
  std::unique_ptr<scene> scene_;
  std::optional<std::string> pending_load_;
  std::uint64_t scene_loads_ = 0;  // tells what belonged to an unloaded scene from the new one
  int game_code_depth_ = 0;
  bool in_frame_ = false;
  bool paused_ = false;
  std::uint64_t frames_ = 0;
  std::optional<std::int64_t> last_wall_ticks_;  // the wall clock at the previous frame
  double game_time_ = 0;
  random_source random_;
  scheduler scheduler_{game_time_};
  tween_system tweens_;
  std::vector<pointer_event> input_;
  std::uint64_t pressed_button_ = 0;  // button under the finger since pointer down
  std::uint64_t entered_object_ = 0;  // sprite the finger is on, so a drag enters once
  bool pointer_is_down_ = false;
  std::shared_ptr<service_events> events_ = std::make_shared<service_events>();
  std::unique_ptr<recording_advertising> own_ads_;  // when the host gives none
  std::unique_ptr<recording_sharing> own_share_;
  advertising* ads_;
  sharing* share_;
  std::map<std::type_index, std::shared_ptr<void>> run_lasting_;
};

}  // namespace platform
