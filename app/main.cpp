// otterglade: the game in a window, or headless for scripts, tests and benchmarks.
//   otterglade [--data-dir DIR] [--verbose] [--battery-saver] [--dev]
//   otterglade --headless [--data-dir DIR] [--script FILE]
//   otterglade --export FILE | --import FILE [--with-settings]  [--data-dir DIR]
//   otterglade --help | --version
#include <fstream>
#include <iostream>
#include <string>

#include "devtools/developer_panel.h"
#include "ad_backend.h"
#include "game_app.h"
#include "platform/audio/audio_sdl.h"
#include "platform/storage/instance_lock.h"
#include "platform/display/system_language.h"
#include "platform/service_views/sharing_sdl.h"
#include "platform/display/window.h"
#include "scenario_runner.h"
#include "state/progress_transfer.h"

namespace {

#ifndef OG_VERSION
// Reads the command line, prepares and locks the data folder, then takes one of three paths: a
// progress transfer, the headless runner, or the game in its window. Every path runs under the
// same lock, so the store is opened only after the folder is claimed. The exit status tells the
// failures apart: 2 for bad arguments and unusable files, 1 when the folder or window cannot be
// made, 3 when the lock is refused. A build that defines OG_VERSION replaces the fallback here.
#define OG_VERSION "unknown"
#endif

constexpr const char* usage_text =
    "usage: otterglade [--data-dir DIR] [--verbose] [--battery-saver] [--dev]\n"
    "       otterglade --headless [--data-dir DIR] [--script FILE]\n"
    "       otterglade --export FILE | --import FILE [--with-settings] [--data-dir DIR]\n"
    "       otterglade --help | --version\n";

// Returns the status for main to pass on, so a caller can report and leave in one statement.
// Errors go to standard error, keeping standard output for results.
int usage(const std::string& problem) {
  std::cerr << "otterglade: " << problem << "\n" << usage_text;
  return 2;
}

void help() {
  std::cout << "Otter Glade " << OG_VERSION
            << ": an idle game about otters in a forest clearing.\n\n"
            << usage_text
            << "\n"
               "  --data-dir DIR  keep progress (store.db) and the log in DIR instead of\n"
               "                  $XDG_DATA_HOME/otterglade (~/.local/share/otterglade)\n"
               "  --headless      no window and no sound: read runner commands from FILE or\n"
               "                  standard input (see README.md)\n"
               "  --script FILE   the runner's commands, one per line\n"
               "  --dev           open the developer panel (Ctrl+Shift+D in the window too)\n"
               "  --export FILE   write the progress to FILE, to load on another device\n"
               "  --import FILE   replace the progress with FILE's (what it replaced is kept\n"
               "                  in the data folder as undo.ogsave); the language and sound\n"
               "                  switches stay this device's unless --with-settings is given\n"
               "  --help          this text\n"
               "  --version       the version\n";
}

// --export and --import: the store of the data folder, no window, one line of what happened.
int transfer(const std::filesystem::path& data_dir, const std::string& export_to,
             const std::string& import_from, bool with_settings) {
  platform::log_sink log;
  // Set before the file and the store are opened, so that whatever they log is echoed too; a
  // transfer has no window to show it in.
  log.set_echo(platform::log_sink::echo::everything);
  log.open_file(data_dir / "otterglade.log");
  platform::system_utc_clock clock;
  auto store = platform::key_value_store::open(app::store_file(data_dir), log);
  if (!export_to.empty()) {
    const std::string bytes = game::transfer::export_file(*store, clock.now());
    std::ofstream out(export_to, std::ios::binary | std::ios::trunc);
    // The flush comes before the test because a full disk may only show once the buffer is written
    // out. A file that could not be opened fails here as well.
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush()) {
      std::cerr << "otterglade: cannot write " << export_to << "\n";
      return 2;
    }
    std::cout << "otterglade: progress written to " << export_to << "\n";
    return 0;
  }
  const std::optional<std::string> bytes = game::transfer::read_file(import_from);
  if (!bytes) {
    std::cerr << "otterglade: cannot read " << import_from << "\n";
    return 2;
  }
  auto checked = game::transfer::check_file(*bytes);
  // The file is checked in full before the store is handed to load, so a refused file leaves the
  // progress as it was.
  if (auto* r = std::get_if<game::transfer::refused>(&checked)) {
    std::cerr << "otterglade: " << import_from << " is not loaded: " << r->detail << "\n";
    return 2;
  }
  // The progress being replaced goes to the undo file in the data folder. A failure prints nothing
  // here; load is given the log to report to.
  if (!game::transfer::load(*store, std::get<game::transfer::checked_progress>(checked),
                            with_settings, data_dir / game::transfer::undo_file_name, clock.now(),
                            log))
    return 2;
  std::cout << "otterglade: progress loaded from " << import_from << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  std::filesystem::path data_dir = app::default_data_dir();
  std::string script;
  // The environment gives the starting value and --verbose can only turn it on.
  bool verbose = platform::verbose_from_environment(), battery_saver = false;
  bool developer = false;
  std::string export_to, import_from;
  bool with_settings = false;
  // An option with a value takes the next argument as it stands and skips it, and a repeated
  // option keeps its last value. When the value is missing, as in a final "--data-dir", the test
  // on i + 1 fails and the argument falls through to the usage error. --help and --version act as
  // soon as they are met, so a bad argument after them goes unseen while one before them is
  // reported.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      help();
      return 0;
    } else if (arg == "--version") {
      std::cout << "otterglade " << OG_VERSION << "\n";
      return 0;
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--data-dir" && i + 1 < argc) {
      data_dir = argv[++i];
    } else if (arg == "--verbose") {
      verbose = true;
    } else if (arg == "--battery-saver") {
      battery_saver = true;
    } else if (arg == "--dev") {
      developer = true;
    } else if (arg == "--export" && i + 1 < argc) {
      export_to = argv[++i];
    } else if (arg == "--import" && i + 1 < argc) {
      import_from = argv[++i];
    } else if (arg == "--with-settings") {
      with_settings = true;
    } else if (arg == "--script" && i + 1 < argc) {
      script = argv[++i];
    } else {
      return usage("unknown or incomplete argument \"" + arg + "\"");
    }
  }
  // Combinations are checked after the loop, so the order of the options does not matter. An empty
  // string stands for an option that was not given.
  if (!script.empty() && !headless) return usage("--script needs --headless");
  if (developer && headless) return usage("--dev is for the window; scripts call the panel");
  const bool transferring = !export_to.empty() || !import_from.empty();
  if (!export_to.empty() && !import_from.empty()) return usage("--export or --import, not both");
  if (transferring && (headless || developer)) return usage("--export and --import run alone");
  if (with_settings && import_from.empty()) return usage("--with-settings goes with --import");

  std::error_code ec;
  // The lock, the log and the store all live in this folder, so it has to exist first. A folder
  // that is already there is not an error.
  std::filesystem::create_directories(data_dir, ec);
  if (ec) {
    std::cerr << "otterglade: cannot create the data folder " << data_dir << ": " << ec.message()
              << "\n";
    return 1;
  }
  std::string lock_error;
  // Held in a local until main returns. Locals are destroyed in reverse order, so the store and
  // everything declared later are gone before the folder is released.
  const auto lock = platform::instance_lock::acquire(data_dir, lock_error);
  if (!lock) {
    std::cerr << "otterglade: " << lock_error << "\n";
    return 3;
  }
  // The lock can be held and still come with a message; that is only a warning and the run goes
  // on.
  if (!lock_error.empty()) std::cerr << "otterglade: " << lock_error << "\n";

  // Placed after the lock, so a transfer does not swap the progress under a running game.
  if (transferring) return transfer(data_dir, export_to, import_from, with_settings);

  if (headless) {
    app::scenario_runner runner(data_dir, std::cout, std::cerr);
    if (script.empty()) return runner.run(std::cin);
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    std::error_code folder_ec;
    // With an error code passed, a path that does not exist gives false instead of throwing, and
    // the open below reports it.
    if (std::filesystem::is_directory(script, folder_ec)) {
      std::cerr << "otterglade: the script " << script << " is a folder, not a file\n";
      return 2;
    }
    std::ifstream in(script);
    if (!in) {
      std::cerr << "otterglade: cannot read the script " << script << "\n";
      return 2;
    }
    return runner.run(in);
  }

  // The order of these declarations matters: the game refers to the services above it and the
  // window to the game, so destruction must run from the window back to the log.
  platform::log_sink log;
  if (verbose) log.set_echo(platform::log_sink::echo::everything);
  log.open_file(data_dir / "otterglade.log");
  platform::system_utc_clock clock;
  auto store = platform::key_value_store::open(app::store_file(data_dir), log);
  platform::sdl_mixer_audio audio(log);
  // Owned here; the game is given only the raw pointer, so this must outlive it.
  const auto ads = app::make_advertising(data_dir, log);
  platform::sdl_sharing share(log);
  app::game_app game(clock, *store, log, audio, data_dir, platform::system_language_name(),
                     ads.get(), &share);
  platform::window_host window(game.engine(), log);
  window.title = "Otter Glade";
  if (battery_saver) game.engine().frame_rate_cap = 30;
  // Captures the game by reference, which holds because the game is declared before the window.
  window.on_developer_chord = [&game] { game::enter_developer_mode(game.engine()); };
  // Loaded first, so the title's pictures rasterise while the window's renderer starts.
  game.start();
  if (!window.open()) return 1;
  // Entered after the title scene is loaded and the window is open.
  if (developer) game::enter_developer_mode(game.engine());
  return window.run();
}
