// Fuzz target: scenario scripts, line by line, through the runner's public entry point. Every bad
// line must be refused with a script error, never a crash. The game itself is not started here
// (that is the soak test's part); every command's arguments are still parsed and checked.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "scenario_runner.h"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
  static const fs::path dir = [] {
    fs::path d = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    d /= "og-fuzz-scenario-" + std::to_string(::getpid());
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

std::string_view first_word(std::string_view line) {
  const auto start = line.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  return line.substr(0, line.find_first_of(" \t\r"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const auto& e : fs::directory_iterator(folder())) fs::remove_all(e.path());
  std::ostringstream out, err;
  app::scenario_runner runner(folder(), out, err);
  std::string_view script(reinterpret_cast<const char*>(data), size);
  while (!script.empty()) {
    const auto end = script.find('\n');
    const std::string_view line = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
    // No game to start, and no file written anywhere a fuzzed name points.
    if (first_word(line) == "start" || first_word(line) == "screenshot") continue;
    try {
      runner.execute(line);
    } catch (const app::scenario_runner::script_error&) {
    }
  }
  return 0;
}
