// Fuzz target: scenario scripts, line by line, through the runner's public entry point. Every bad
// line must be refused with a script error, never a crash. Scripts may start the game and play it
// (touches, drags, calls, frames), within a budget of frames and starts per input so that each
// input stays quick; no file is written anywhere a fuzzed name points.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "scenario_runner.h"

namespace {

namespace fs = std::filesystem;

constexpr double frame_budget = 1200;  // twenty seconds of play per input
constexpr int start_budget = 3;

const fs::path& folder() {
  static const fs::path dir = [] {
    fs::path d = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    d /= "og-fuzz-scenario-" + std::to_string(::getpid());
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    const auto start = line.find_first_not_of(" \t\r", i);
    if (start == std::string_view::npos) break;
    const auto end = line.find_first_of(" \t\r", start);
    out.emplace_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    i = end == std::string_view::npos ? line.size() : end;
  }
  return out;
}

// The number a word reads as, or `fallback` when it reads as none (the runner then refuses it).
double number(const std::vector<std::string>& w, std::size_t i, double fallback) {
  if (i >= w.size()) return fallback;
  char* end = nullptr;
  const double v = std::strtod(w[i].c_str(), &end);
  return end && *end == '\0' && std::isfinite(v) ? v : fallback;
}

// Frames a line would run, as far as its words say; 0 for a line that runs none.
double frames_asked(const std::vector<std::string>& w) {
  if (w.empty()) return 0;
  if (w[0] == "frames") return number(w, 1, 0);
  if (w[0] == "run") return number(w, 1, 0) * number(w, 2, 60);
  if (w[0] == "drag") return number(w, 5, 0.3) * 60;
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const auto& e : fs::directory_iterator(folder())) fs::remove_all(e.path());
  std::ostringstream out, err;
  app::scenario_runner runner(folder(), out, err);
  std::string_view script(reinterpret_cast<const char*>(data), size);
  double frames_left = frame_budget;
  int starts_left = start_budget;
  while (!script.empty()) {
    const auto end = script.find('\n');
    const std::string_view line = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
    const std::vector<std::string> w = words(line);
    if (!w.empty() && w[0] == "screenshot") continue;
    if (!w.empty() && w[0] == "start" && starts_left-- <= 0) continue;
    const double frames = frames_asked(w);
    if (!(frames <= frames_left)) continue;
    frames_left -= frames > 0 ? frames : 0;
    try {
      runner.execute(line);
    } catch (const app::scenario_runner::script_error&) {
    }
  }
  return 0;
}
