// Runs the game in a desktop window: SDL events to engine input and app pause/resume, one engine
// step per frame with the real elapsed time, drawing, and a sleeping frame limiter.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform {

class engine;
class log_sink;
class scene_renderer;

class window_host {
 public:
  window_host(engine& e, log_sink& log);
  ~window_host();
  window_host(const window_host&) = delete;
  window_host& operator=(const window_host&) = delete;

  // Set before open().
  std::string title;
  // Ctrl+Shift+D: the developers' key chord.
  std::function<void()> on_developer_chord;
  // What the card says while a phone is held sideways, in the player's language now.
  std::function<std::string()> turn_upright_text;

  // Starts SDL video and opens the window; false (logged) when there is no display to open on.
  bool open();
  // One frame: events, engine step, drawing. False once the player closed the window. A host with
  // its own main loop (a browser) calls only this; run() adds the waiting.
  bool frame();
  // Sleeps until the next frame is due at engine.target_fps; longer while the app is paused.
  void wait_for_next_frame();
  // open(), then frames until the window closes. 0 on a normal close, 1 when the window failed.
  int run();

  // The frame rate the loop keeps now: the engine's target, under its battery-saver cap.
  int frames_per_second() const;
  // Milliseconds of work (events, step, drawing, presenting) of the last frame; waiting excluded.
  double last_frame_work_ms() const { return last_work_ms_; }
  // Of which the engine step (the game's own work), the rest being drawing and presenting.
  double last_frame_step_ms() const { return last_step_ms_; }
  const scene_renderer* drawer() const { return drawer_.get(); }

 private:
  void handle(const SDL_Event& ev);
  enum class pointer_kind { down, move, up };
  void pointer(pointer_kind kind, double window_x, double window_y);
  void set_paused(bool paused);
  void update_paused() { set_paused(window_away_ || app_away_ || sideways_); }
  // Tells the engine the screen's size and safe insets, in output pixels; notes a phone held
  // sideways.
  void update_screen(int out_w, int out_h);
  void toggle_fullscreen();
  void draw();
  // After a scene change or a resize: asks for the pictures of the scene shown at the new size.
  void prepare_scenes(int out_w, int out_h);
  void set_icon();
  // A frame later, so the first frame of a scene is not held up by it: the same for the scenes
  // not loaded yet, and their sounds queued for decoding.
  void prepare_other_scenes();

  engine& engine_;
  log_sink& log_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<scene_renderer> drawer_;
  bool video_ = false, audio_ = false;
  bool quit_ = false;
  bool paused_ = false;
  bool window_away_ = false;  // hidden or minimised
  bool app_away_ = false;     // the system sent the app to the background
  bool sideways_ = false;     // a phone held in landscape: the game waits under a card
  int frames_since_insets_ = 0;
  bool mouse_down_ = false;
  bool finger_down_ = false;
  std::int64_t finger_ = 0;      // the finger that drives the pointer; other fingers are ignored
  std::uint64_t last_tick_ = 0;  // performance counter at the previous step; 0 after a pause
  std::chrono::steady_clock::time_point next_due_{};
  double last_work_ms_ = 0, last_step_ms_ = 0;
  const void* prepared_scene_ = nullptr;
  std::string prepared_name_;
  int prepared_w_ = 0, prepared_h_ = 0;
  bool others_due_ = false;
  std::vector<std::string> left_scenes_;
  std::vector<std::string> clips_to_decode_;
  bool first_frame_logged_ = false;
};

}  // namespace platform
