// Scenario test helper.
#include "support/scenario.h"

#include <unistd.h>

#include <atomic>
#include <random>
#include <stdexcept>

#include "platform/scene.h"

namespace testing_support {

temp_dir::temp_dir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("otterglade-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

temp_dir::~temp_dir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

scenario::scenario() : runner_(dir_.path(), out_, err_) {}

std::string scenario::run(std::string_view lines) {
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

}  // namespace testing_support
