// Scenario test helper.
#include "support/scenario.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <utility>

#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"

namespace testing_support {

// Drives the game for tests in two ways: in this process through a scenario runner, or as a
// separate binary whose output is read from a pipe. Each scenario owns a temp_dir as its data
// folder, removed with it. Script lines go through run(), and lines_with() and frames() build on
// it. engine(), and everything that uses it, throws until a script has started the app.
temp_dir::temp_dir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  // The process id separates test processes running side by side, the counter separates folders
  // within one process, and the random number avoids one left behind under a reused id.
  path_ = std::filesystem::temp_directory_path() /
          ("otterglade-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

temp_dir::~temp_dir() {
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing, which a destructor must not
  // do.
  std::filesystem::remove_all(path_, ec);
}

// The members are declared in the order dir_, the streams, runner_, so the runner is built after
// what it is given and destroyed before it.
scenario::scenario() : runner_(dir_.path(), out_, err_) {}

std::string scenario::run(std::string_view lines) {
  // Emptied first, so the result holds the output of this call only.
  out_.str("");
  std::istringstream in{std::string(lines)};
  std::string line;
  while (std::getline(in, line)) runner_.execute(line);
  return out_.str();
}

std::vector<std::string> scenario::lines_with(std::string_view lines, std::string_view prefix) {
  std::istringstream in(run(lines));
  std::vector<std::string> found;
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(prefix.size()));
  return found;
}

platform::engine& scenario::engine() {
  if (!runner_.engine()) throw std::logic_error("the app is not running: run(\"start\") first");
  return *runner_.engine();
}

platform::scene& scenario::scene() {
  auto* s = engine().current_scene();
  if (!s) throw std::logic_error("no scene is loaded");
  return *s;
}

void scenario::frames(int n) {
  run("frames " + std::to_string(n));
}

int scenario::read(std::string_view key, int absent) {
  return runner_.store().read_int(key, absent);
}

bool scenario::shown(std::string_view path) {
  const platform::scene_object* o = scene().find_path(path);
  return o && o->active_in_hierarchy();
}

platform::scene_object& scenario::spawn(std::string_view templ, platform::vec3 at) {
  const platform::scene_object* t = scene().find_template(templ);
  if (!t) throw std::logic_error("no template \"" + std::string(templ) + "\" in the scene");
  return scene().instantiate(*t, at);
}

std::vector<std::string> scenario::take_audio() {
  auto& history = runner_.audio().history;
  // A moved-from vector has unspecified contents, so the clear() that follows is what makes the
  // next call start from nothing.
  std::vector<std::string> taken = std::move(history);
  history.clear();
  return taken;
}

void each_label(platform::scene_object& o, const std::string& path,
                const std::function<void(platform::scene_object&, const std::string&)>& f) {
  // Visits `o` itself before its children, depth first. Starting from an empty path, child A gets
  // "A" and its child B gets "A/B".
  if (o.label) f(o, path);
  for (auto& c : o.children()) each_label(*c, path.empty() ? c->name() : path + "/" + c->name(), f);
}

run_outcome run_headless_binary(const std::string& script_arg, const std::filesystem::path& data,
                                const std::string& more_args) {
  // The shell splits this string, so an argument containing spaces must bring its own quotes.
  const std::string cmd = std::string(OG_GAME_BINARY) + " --headless --data-dir " + data.string() +
                          " --script " + script_arg + (more_args.empty() ? "" : " " + more_args) +
                          " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {-1, "cannot start " + cmd};
  std::string out;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = pclose(p);
  return {WEXITSTATUS(status), out};
}

}  // namespace testing_support
