// The scenario runner: the game it starts and quits, stepped frame by frame on virtual time.
#include "scenario_runner.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include "platform/core/scene.h"
#include "platform/display/render.h"

namespace app {

scenario_runner::scenario_runner(std::filesystem::path data_dir, std::ostream& out,
                                 std::ostream& err)
    : data_dir_(std::move(data_dir)), out_(out), err_(err) {
  std::filesystem::create_directories(data_dir_);
  ads_.force_network(true);
  log_.open_file(data_dir_ / "otterglade.log");
}

scenario_runner::~scenario_runner() {
  quit();
}

platform::key_value_store& scenario_runner::store() {
  if (!store_) store_ = platform::key_value_store::open(store_file(data_dir_), log_);
  return *store_;
}

int scenario_runner::run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    // Editors on some systems begin a UTF-8 file with a byte-order mark.
    if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    try {
      execute(line);
    } catch (const std::exception& e) {
      err_ << "line " << number << ": " << e.what() << "\n";
      out_.flush();
      return 2;
    }
  }
  out_.flush();
  return 0;
}

platform::engine& scenario_runner::running() {
  if (!app_) throw script_error("the app is not running (use start)");
  return app_->engine();
}

platform::scene_object& scenario_runner::object_at(std::string_view name_or_path) {
  platform::engine& e = running();
  platform::scene* s = e.current_scene();
  if (!s) throw script_error("no scene is loaded");
  platform::scene_object* o = name_or_path.find('/') == std::string_view::npos
                                  ? s->find(name_or_path)
                                  : s->find_path(name_or_path);
  if (!o) throw script_error("no active object \"" + std::string(name_or_path) + "\"");
  return *o;
}

void scenario_runner::start(const std::string& scene) {
  if (app_) throw script_error("the app is already running (use quit first)");
  app_ = std::make_unique<game_app>(clock_, store(), log_, audio_, data_dir_, language_,
                                    &chosen_ads(), &share_);
  // Scripts are checked by what they do, so a bad operation name must stop them.
  app_->engine().strict = true;
  if (seed_) app_->engine().random().seed(*seed_);
  app_->engine().set_screen(screen_);
  app_->start(scene);
}

void scenario_runner::load_progress(
    std::variant<game::transfer::checked_progress, game::transfer::refused> checked,
    bool with_settings) {
  if (auto* r = std::get_if<game::transfer::refused>(&checked))
    throw script_error("refused: " + r->detail);
  // The managers of a running clearing hold what they read at start: it starts again on the new
  // keys, as the game does after a load.
  const bool running = app_ != nullptr;
  app_.reset();
  ads_.restart();  // the old clearing's ad handlers are gone with it
  const bool loaded =
      game::transfer::load(store(), std::get<game::transfer::checked_progress>(checked),
                           with_settings, data_dir_ / game::transfer::undo_file_name, clock_.now(),
                           log_);
  if (running) start("main");
  if (!loaded) throw script_error("the progress could not be loaded (see dump log)");
}

void scenario_runner::quit() {
  app_.reset();
  ads_.restart();
  house_.restart();
  // Like a device ending the process: whatever was not saved is gone.
  store_.reset();
}

void scenario_runner::frames(long count, double dt) {
  running();
  for (long i = 0; i < count; ++i) {
    frame(dt);
    if (!app_) return;
  }
}

void scenario_runner::frame(double dt) {
  platform::engine& e = running();
  clock_.advance(dt);
  ads_.advance(dt);
  house_seconds_ += dt;
  house_.pump();
  e.step(dt);
  if (auto png = share_.take_capture_request())
    if (platform::scene* s = e.current_scene()) platform::save_screenshot(*s, *png, log_);
}

void scenario_runner::drag(double x1, double y1, double x2, double y2, double seconds) {
  platform::engine& e = running();
  // Frames of about 1/60 s that add up to the time exactly; within each, finger moves close
  // enough together that the hit test meets every object on the way, as a phone's touch samples
  // would.
  const long count = std::max(1L, std::lround(seconds * 60.0));
  const double dt = seconds / static_cast<double>(count);
  const double length = std::hypot(x2 - x1, y2 - y1);
  const long samples = std::max(count, static_cast<long>(std::ceil(length / drag_step)));
  e.pointer_down(x1, y1);
  long sent = 0;
  for (long frame = 1; frame <= count; ++frame) {
    const long due = samples * frame / count;
    for (; sent < due; ++sent) {
      const double t = static_cast<double>(sent + 1) / static_cast<double>(samples);
      e.pointer_move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    this->frame(dt);
    if (!app_) return;
  }
  e.pointer_up(x2, y2);
  e.process_input();
}

}  // namespace app
