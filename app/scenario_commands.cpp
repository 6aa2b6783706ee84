// Scenario commands, one a line (blank lines and '#' comments ignored): the table and its dispatch.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/format.h"
#include "platform/core/scene.h"
#include "platform/display/render.h"
#include "platform/storage/transfer.h"
#include "scenario_runner.h"
#include "scenario_words.h"
#include "state/progress_transfer.h"

namespace app {

namespace {

// More frames than this in one command is a slip (a year of frames takes hours to run); time away
// from the game is `away`.
constexpr long max_frames = 10'000'000;
// The finger moves of one drag are queued before the frames that handle them: bounded, so that a
// drag across a billion units is refused rather than made of billions of queued moves.
constexpr long max_drag_moves = 100'000;
// Taken from the runner's class instead of being written again, so the limit checked in `drag`
// cannot drift from the runner's own step.
constexpr double drag_step = scenario_runner::drag_step;

// Takes a double so that a computed count is checked before it is turned into an integer: "run
// 1e12" asks for 6e13 frames and is refused here, ahead of the lround in `run`. Only the upper
// limit is tested; callers refuse negative values first. The message has the same concern, casting
// to an integer only below 1e15, where the value surely fits.
void check_frame_count(double frames) {
  if (frames > static_cast<double>(max_frames))
    throw script_error("frame count " +
                       (frames < 1e15 ? std::to_string(static_cast<long long>(frames))
                                      : platform::format_real(frames)) +
                       " is beyond the limit of " + std::to_string(max_frames) +
                       " frames (use away for time away)");
}

}  // namespace

// "settings" after a progress file or code: the device's language and sound switches come too.
static bool settings_word(arguments& a) {
  // Ends the line as well as reading the word, so callers must have taken their other arguments
  // already.
  const std::string_view w = a.word();
  a.end();
  if (!w.empty() && w != "settings") throw script_error("expected nothing or \"settings\"");
  return !w.empty();
}

// One row per command: its name, the shape of its arguments (shown when a line is bad) and what
// it does.
struct scenario_runner::command {
  // What the line's first word must equal, letter for letter.
  std::string_view name;
  std::string_view usage;
  // A plain function pointer, so the lambdas in the table cannot capture anything; they reach all
  // state through the runner and the arguments.
  void (*run)(scenario_runner& r, arguments& a);
};

// The table is built on the first call and shared by every runner afterwards. Most rows follow one
// pattern: take the words in order, call end() to refuse leftovers, check ranges, and only then
// act, so that a malformed line changes nothing. A new row should keep that order. Rows report
// trouble by throwing script_error, and execute adds the usage text.
const std::vector<scenario_runner::command>& scenario_runner::commands() {
  using R = scenario_runner;
  static const std::vector<command> table{
      {"clock", "clock YYYY-MM-DDTHH:MM:SSZ",
       [](R& r, arguments& a) {
         const std::string_view text = a.word();
         a.end();
         auto t = platform::parse_iso8601(text);
         if (!t)
           throw script_error("expected a time like 2020-01-01T00:00:00Z, got \"" +
                              std::string(text) + "\"");
         r.clock_.set(*t);
       }},
      {"seed", "seed N",
       [](R& r, arguments& a) {
         const auto n = parse_number<std::uint64_t>(a.word(), "a seed number");
         a.end();
         // Kept in the runner even when no game is running; a running game is reseeded at once as
         // well.
         r.seed_ = n;
         if (r.app_) r.app_->engine().random().seed(n);
       }},
      {"lang", "lang NAME",
       [](R& r, arguments& a) {
         const std::string_view name = a.word();
         a.end();
         if (name.empty()) throw script_error("expected a language name");
         // Only recorded here; a game that is already running is not told.
         r.language_ = std::string(name);
       }},
      {"start", "start [main]",
       [](R& r, arguments& a) {
         const std::string_view which = a.word();
         a.end();
         // The title scene is asked for by leaving the word out, so "start title" is refused.
         if (!which.empty() && which != "main")
           throw script_error("start takes nothing or \"main\"");
         r.start(which.empty() ? "title" : "main");
       }},
      {"quit", "quit",
       [](R& r, arguments& a) {
         a.end();
         r.quit();
       }},
      {"frames", "frames N [DT]",
       [](R& r, arguments& a) {
         const long n = parse_number<long>(a.word(), "a frame count");
         const std::string_view dt_text = a.word();
         a.end();
         // The step defaults to a sixtieth of a second, so "frames 120" plays two seconds. A step
         // of zero is allowed and runs frames in which no time passes.
         const double dt = dt_text.empty() ? 1.0 / 60.0 : parse_real(dt_text, "seconds per frame");
         if (n < 0 || dt < 0) throw script_error("frame count and seconds must not be negative");
         check_frame_count(static_cast<double>(n));
         r.frames(n, dt);
       }},
      {"run", "run SECONDS [FPS]",
       [](R& r, arguments& a) {
         const double seconds = a.real("seconds");
         const std::string_view fps_text = a.word();
         a.end();
         const double fps = fps_text.empty() ? 60.0 : parse_real(fps_text, "frames per second");
         if (seconds < 0 || fps <= 0)
           throw script_error("seconds must not be negative and fps positive");
         // The frame count is rounded to a whole number, so the time played can differ a little
         // from the time asked for: "run 0.33 10" gives 3.3, hence 3 frames of 0.1 s, or 0.3 s in
         // all. The check uses the same rounding but stays in floating point until the limit has
         // passed.
         check_frame_count(std::round(seconds * fps));
         r.frames(std::lround(seconds * fps), 1.0 / fps);
       }},
      {"away", "away SECONDS",
       [](R& r, arguments& a) {
         const double seconds = a.real("seconds");
         a.end();
         if (seconds < 0) throw script_error("seconds must not be negative");
         // Moves the clock without running a frame, which is why long absences cost nothing and
         // have no upper limit here.
         r.clock_.advance(seconds);
       }},
      {"pause", "pause",
       [](R& r, arguments& a) {
         a.end();
         r.running().pause_app();
       }},
      {"resume", "resume",
       [](R& r, arguments& a) {
         a.end();
         r.running().resume_app();
       }},
      {"tap", "tap NAME_OR_PATH",
       [](R& r, arguments& a) {
         const std::string_view target = a.word();
         a.end();
         platform::scene_object& o = r.object_at(target);
         // The object is looked up first, so a bad name fails before a batch is opened. The batch
         // lasts to the end of the lambda and spans whatever the handler writes to the store.
         platform::key_value_store::batch action(r.store());
         // Goes straight to the object, with no coordinates and no input queue; `touch` is the
         // command that takes the engine's pointer path.
         o.pointer_enter();
       }},
      {"touch", "touch X Y",
       [](R& r, arguments& a) {
         const double x = a.real("x");
         const double y = a.real("y");
         a.end();
         platform::engine& e = r.running();
         e.pointer_down(x, y);
         e.pointer_up(x, y);
         // Handles the press and release right away, so a touch takes effect without a `frames`
         // command after it.
         e.process_input();
       }},
      {"drag", "drag X1 Y1 X2 Y2 [SECONDS]",
       [](R& r, arguments& a) {
         const double x1 = a.real("x1"), y1 = a.real("y1");
         const double x2 = a.real("x2"), y2 = a.real("y2");
         const std::string_view seconds_text = a.word();
         a.end();
         // The default of 0.3 s comes to 18 frames at 60 a second, the rate the check below
         // assumes.
         const double seconds = seconds_text.empty() ? 0.3 : parse_real(seconds_text, "seconds");
         if (seconds <= 0) throw script_error("seconds must be positive");
         check_frame_count(std::round(seconds * 60.0));
         // The number of moves depends on the distance alone, not on the seconds, so it needs its
         // own limit beside the frame count.
         const double moves = std::ceil(std::hypot(x2 - x1, y2 - y1) / drag_step);
         // Written as a negated "at most" so that a distance that is not a number is refused too;
         // a plain "greater than" would be false for it and let it through.
         if (!(moves <= static_cast<double>(max_drag_moves)))
           throw script_error("a drag of " + platform::format_real(std::hypot(x2 - x1, y2 - y1)) +
                              " world units is beyond the limit of " +
                              platform::format_real(max_drag_moves * drag_step) +
                              " (the clearing is about 10 across)");
         r.drag(x1, y1, x2, y2, seconds);
       }},
      {"press", "press PATH",
       [](R& r, arguments& a) {
         const std::string_view path = a.word();
         a.end();
         platform::scene_object& o = r.object_at(path);
         // Checked here so that the script gets a message naming the path. Unlike `tap`, a press
         // goes through the engine.
         if (!o.button) throw script_error("\"" + std::string(path) + "\" is not a button");
         r.running().press(o);
       }},
      {"hold", "hold PATH",
       [](R& r, arguments& a) {
         const std::string_view path = a.word();
         a.end();
         platform::scene_object& o = r.object_at(path);
         if (!o.button) throw script_error("\"" + std::string(path) + "\" is not a button");
         r.running().hold(o);
       }},
      {"call", "call OBJECT OPERATION",
       [](R& r, arguments& a) {
         const std::string_view target = a.word();
         const std::string_view op = a.word();
         a.end();
         // Words are read in order, so a missing object leaves the operation empty too and this
         // one test covers both.
         if (op.empty()) throw script_error("call needs an object and an operation");
         platform::scene_object& o = r.object_at(target);
         // Spans the operation's store writes, as in `tap`.
         platform::key_value_store::batch action(r.store());
         // A false result means the object offers no operation by that name, which fails the line
         // instead of passing as a call with no effect.
         if (!o.call(op))
           throw script_error("\"" + std::string(target) + "\" has no operation \"" +
                              std::string(op) + "\"");
       }},
      {"set", "set KEY INT",
       [](R& r, arguments& a) {
         const std::string key(a.word());
         // Parsed at the store's integer width, so the value cannot be narrowed on its way into
         // write_int.
         const auto value = parse_number<std::int32_t>(a.word(), "a 32-bit integer");
         a.end();
         if (key.empty()) throw script_error("set needs a key");
         r.store().write_int(key, value);
         // Saved at once, without waiting for the game to do it.
         r.store().save();
       }},
      {"settext", "settext KEY TEXT",
       [](R& r, arguments& a) {
         const std::string key(a.word());
         if (key.empty()) throw script_error("settext needs a key");
         // Takes everything after the key, so the text may hold spaces and may be empty. There is
         // no end() call because nothing can be left over.
         r.store().write_text(key, a.rest);
         r.store().save();
       }},
      {"delete-all", "delete-all",
       [](R& r, arguments& a) {
         a.end();
         r.store().delete_all();
         r.store().save();
       }},
      {"export", "export FILE",
       [](R& r, arguments& a) {
         const std::string_view file = a.word();
         a.end();
         if (file.empty()) throw script_error("export needs a file");
         // Stamped with the runner's clock, which `clock` and `away` control, not with the
         // machine's time.
         const std::string bytes = game::transfer::export_file(r.store(), r.clock_.now());
         std::ofstream out{std::string(file), std::ios::binary | std::ios::trunc};
         // Flushed before the test, so that an error in writing out the buffer fails the command.
         if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush())
           throw script_error("cannot write \"" + std::string(file) + "\"");
         // The code is made from the same bytes only to report its length; the code itself is not
         // printed.
         r.out_ << "export " << r.store().snapshot().size() << " keys, a code of "
                << platform::progress_code(bytes).size() << " characters\n";
       }},
      {"import", "import FILE [settings]",
       [](R& r, arguments& a) {
         const std::string file(a.word());
         // Ends the line, so the file name has to be a single word.
         const bool with_settings = settings_word(a);
         if (file.empty()) throw script_error("import needs a file");
         const std::optional<std::string> bytes = game::transfer::read_file(file);
         if (!bytes) throw script_error("cannot read \"" + file + "\"");
         // The result of the check is passed on whether it was accepted or refused. `import-code`
         // joins the same path, so both sources are treated alike from here.
         r.load_progress(game::transfer::check_file(*bytes), with_settings);
       }},
      {"import-code", "import-code TEXT [settings]",
       [](R& r, arguments& a) {
         const std::string code(a.word());
         const bool with_settings = settings_word(a);
         if (code.empty()) throw script_error("import-code needs a code");
         r.load_progress(game::transfer::check_code(code), with_settings);
       }},
      {"clipboard", "clipboard TEXT",
       [](R& r, arguments& a) { r.share_.clipboard = std::string(a.rest); }},
      {"dump", "dump store | scene [PATH] | log | audio | ads | share",
       [](R& r, arguments& a) { r.dump(a.word(), a.rest); }},
      {"count", "count NAME",
       [](R& r, arguments& a) {
         const std::string_view name = a.word();
         a.end();
         if (name.empty()) throw script_error("count needs a name");
         platform::scene* s = r.running().current_scene();
         // With no scene loaded the count is 0, where `check` and `screenshot` would fail.
         r.out_ << "count " << name << " " << (s ? s->count_active(name) : 0) << "\n";
       }},
      {"ads",
       "ads network on|off | ads fill on|off | ads latency SECONDS | ads watch | ads close | "
       "ads backend simulated|house",
       [](R& r, arguments& a) {
         const std::string_view what = a.word();
         // Called only in the branches that take a switch. It also ends the line, so a bad word or
         // a leftover throws before the setter is reached.
         const auto on_off = [&a]() {
           const std::string_view v = a.word();
           a.end();
           if (v != "on" && v != "off") throw script_error("expected on or off");
           return v == "on";
         };
         if (what == "backend") {
           const std::string_view kind = a.word();
           a.end();
           if (kind != "simulated" && kind != "house")
             throw script_error("expected simulated or house");
           // A running game already holds its backend, so a later choice would leave the runner
           // and the game disagreeing.
           if (r.app_) throw script_error("the backend is chosen before start");
           r.house_chosen_ = kind == "house";
         } else if (what == "network") {
           // This, `fill` and `latency` act on ads_ whichever backend is chosen.
           r.ads_.force_network(on_off());
         } else if (what == "fill") {
           r.ads_.set_fill(on_off());
         } else if (what == "latency") {
           const double seconds = a.real("seconds");
           a.end();
           if (seconds < 0) throw script_error("seconds must not be negative");
           r.ads_.set_latency(seconds);
         } else if (what == "watch" || what == "close") {
           a.end();
           // Asks the chosen backend, so one test for a playing video serves both `watch` and
           // `close`.
           const auto shown = r.chosen_ads().screen();
           if (!shown.video) throw script_error("no rewarded video is playing");
           if (r.house_chosen_ && what == "watch") {
             // The house show has no skip: its time runs to the end.
             r.house_seconds_ += shown.video_seconds_left;
             // Pumped after the time is added, so the backend sees the video's end within this
             // command: with 12 seconds left and the count at 40, it is pumped at 52.
             r.house_.pump();
           } else if (what == "watch") {
             r.ads_.watch_video();
           } else if (!shown.closable) {
             // Only `close` gets this far, since both kinds of `watch` are taken above; a video
             // can therefore be watched to its end before its close control appears.
             throw script_error("the video's close control is not offered yet");
           } else {
             r.chosen_ads().close_video();
           }
         } else {
           throw script_error("ads takes network, fill, latency, watch, close or backend");
         }
       }},
      {"check", "check shown|hidden NAME_OR_PATH",
       [](R& r, arguments& a) {
         const std::string_view want = a.word();
         const std::string_view target = a.word();
         a.end();
         if ((want != "shown" && want != "hidden") || target.empty())
           throw script_error("check takes shown or hidden and an object");
         platform::scene* s = r.running().current_scene();
         if (!s) throw script_error("no scene is loaded");
         const platform::scene_object* o =
             target.find('/') == std::string_view::npos ? s->find(target) : s->find_path(target);
         const bool shown = o && o->active_in_hierarchy();
         // Fails when what is seen differs from what is wanted. A missing object is not shown, so
         // "check hidden" passes for it, and "not there" can appear only when "check shown" fails.
         // A misspelt name therefore goes unnoticed by "check hidden".
         if (shown != (want == "shown"))
           throw script_error("\"" + std::string(target) + "\" is " +
                              (shown ? "shown"
                               : o   ? "hidden"
                                     : "not there"));
       }},
      {"screen", "screen W H [TOP RIGHT BOTTOM LEFT]",
       [](R& r, arguments& a) {
         platform::screen_shape shape;
         shape.width = parse_number<int>(a.word(), "a width");
         shape.height = parse_number<int>(a.word(), "a height");
         // The insets come as a set: once anything follows the height, all four are read,
         // clockwise from the top. Without them the shape keeps its default insets.
         if (!trim(a.rest).empty()) {
           shape.inset_top = a.real("the top inset");
           shape.inset_right = a.real("the right inset");
           shape.inset_bottom = a.real("the bottom inset");
           shape.inset_left = a.real("the left inset");
         }
         a.end();
         // Tested before the shape is stored, so a refused size leaves the earlier screen in
         // place.
         if (shape.width < 16 || shape.height < 16 || shape.width > 8192 || shape.height > 8192)
           throw script_error("a screen is 16 to 8192 pixels each way");
         // Kept for `screenshot`, which draws at this size; a running engine is given the shape as
         // well.
         r.screen_ = shape;
         if (r.app_) r.app_->engine().set_screen(shape);
       }},
      {"screenshot", "screenshot FILE",
       [](R& r, arguments& a) {
         // Uses the rest of the line, so unlike in `export` the file name may contain spaces.
         const std::string file(trim(a.rest));
         if (file.empty()) throw script_error("screenshot needs a file name");
         platform::scene* s = r.running().current_scene();
         if (!s) throw script_error("no scene is loaded");
         if (!platform::save_screenshot(*s, file, r.log_, r.screen_.width, r.screen_.height))
           throw script_error("could not write the screenshot \"" + file + "\"");
       }},
  };
  return table;
}

// Runs one line of a script. A blank line or a comment returns before anything else happens,
// pending scene switches included. A failure leaves as script_error, and it is up to the caller
// whether the script goes on.
void scenario_runner::execute(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() == '#') return;
  arguments args{line};
  const std::string_view name = args.word();
  const auto& table = commands();
  auto it =
      std::find_if(table.begin(), table.end(), [&](const command& c) { return c.name == name; });
  // Thrown outside the try block, since an unknown command has no usage text to add.
  if (it == table.end()) throw script_error("unknown command \"" + std::string(name) + "\"");
  try {
    it->run(*this, args);
  } catch (const script_error& e) {
    // Adds the command's usage to the message, so a bad `seed` line ends in "(usage: seed N)".
    // Other exception types pass through unchanged. Either way the scene switch below is skipped.
    throw script_error(std::string(e.what()) + " (usage: " + std::string(it->usage) + ")");
  }
  // A scene switch that an operation asked for happens now, between commands, so that the next
  // command sees the scene the game went to.
  if (app_) app_->engine().apply_pending_scene();
}

}  // namespace app
