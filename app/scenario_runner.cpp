// Scenario commands. One per line; blank lines and lines starting with '#' are ignored.
#include "scenario_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/core/format.h"
#include "platform/display/render.h"
#include "platform/core/scene.h"

namespace app {

namespace {

using script_error = scenario_runner::script_error;

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Splits off the first word; `rest` keeps what follows it (trimmed).
std::string_view next_word(std::string_view& rest) {
  rest = trim(rest);
  const auto end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : trim(rest.substr(end));
  return word;
}

template <class T>
T parse_number(std::string_view text, const char* what) {
  T value{};
  const auto* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || p != end)
    throw script_error(std::string("expected ") + what + ", got \"" + std::string(text) + "\"");
  return value;
}

double parse_real(std::string_view text, const char* what) {
  double v = 0;
  if (!platform::parse_real(text, v))
    throw script_error(std::string("expected ") + what + ", got \"" + std::string(text) + "\"");
  if (!std::isfinite(v)) throw script_error(std::string(what) + " must be finite");
  return v;
}

// More frames than this in one command is a slip (a year of frames takes hours to run); time away
// from the game is `away`.
constexpr long max_frames = 10'000'000;

void check_frame_count(double frames) {
  if (frames > static_cast<double>(max_frames))
    throw script_error("frame count " +
                       (frames < 1e15 ? std::to_string(static_cast<long long>(frames))
                                      : platform::format_real(frames)) +
                       " is beyond the limit of " + std::to_string(max_frames) +
                       " frames (use away for time away)");
}

void expect_end(std::string_view rest) {
  if (!rest.empty()) throw script_error("unexpected text \"" + std::string(rest) + "\"");
}

std::string json_color(const platform::color& c) {
  return "[" + platform::format_real(c.r) + "," + platform::format_real(c.g) + "," +
         platform::format_real(c.b) + "," + platform::format_real(c.a) + "]";
}

void dump_object(const platform::scene_object& o, std::string& out) {
  const auto& p = o.local.position;
  out += "{\"name\":" + json_string(o.name());
  out += ",\"active\":";
  out += o.active_self() ? "true" : "false";
  out += ",\"position\":[" + platform::format_real(p.x) + "," + platform::format_real(p.y) + "," +
         platform::format_real(p.z) + "]";
  if (o.sprite) {
    out += ",\"picture\":" + json_string(o.sprite->picture);
    out += ",\"flip\":";
    out += o.sprite->flip_x ? "true" : "false";
    if (!o.image) out += ",\"tint\":" + json_color(o.sprite->tint);
  }
  if (o.image) {
    out += ",\"image\":" + json_string(o.image->picture);
    out += ",\"tint\":" + json_color(o.image->tint);
    out += ",\"fill\":" + platform::format_real(o.image->fill());
  }
  if (o.label) out += ",\"text\":" + json_string(o.label->text);
  if (o.button) {
    out += ",\"interactable\":";
    out += o.button->interactable ? "true" : "false";
  }
  bool first = true;
  for (auto& c : o.children()) {
    if (c->is_template() || c->is_destroying()) continue;
    out += first ? ",\"children\":[" : ",";
    first = false;
    dump_object(*c, out);
  }
  if (!first) out += "]";
  out += "}";
}

}  // namespace

std::string json_string(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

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
  app_ = std::make_unique<game_app>(clock_, store(), log_, audio_, data_dir_, language_, &ads_,
                                    &share_);
  // Scripts are checked by what they do, so a bad operation name must stop them.
  app_->engine().strict = true;
  if (seed_) app_->engine().random().seed(*seed_);
  app_->start(scene);
}

void scenario_runner::quit() {
  app_.reset();
  ads_.restart();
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
  constexpr double max_move = 0.05;  // world units between two finger samples
  const double length = std::hypot(x2 - x1, y2 - y1);
  const long samples = std::max(count, static_cast<long>(std::ceil(length / max_move)));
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

namespace {

// The words after a command's name, read one at a time.
struct arguments {
  std::string_view rest;
  std::string_view word() { return next_word(rest); }
  double real(const char* what) { return parse_real(word(), what); }
  void end() const { expect_end(rest); }
};

}  // namespace

// One row per command: its name, the shape of its arguments (shown when a line is bad) and what
// it does.
struct scenario_runner::command {
  std::string_view name;
  std::string_view usage;
  void (*run)(scenario_runner& r, arguments& a);
};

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
         r.seed_ = n;
         if (r.app_) r.app_->engine().random().seed(n);
       }},
      {"lang", "lang NAME",
       [](R& r, arguments& a) {
         const std::string_view name = a.word();
         a.end();
         if (name.empty()) throw script_error("expected a language name");
         r.language_ = std::string(name);
       }},
      {"start", "start [main]",
       [](R& r, arguments& a) {
         const std::string_view which = a.word();
         a.end();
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
         check_frame_count(std::round(seconds * fps));
         r.frames(std::lround(seconds * fps), 1.0 / fps);
       }},
      {"away", "away SECONDS",
       [](R& r, arguments& a) {
         const double seconds = a.real("seconds");
         a.end();
         if (seconds < 0) throw script_error("seconds must not be negative");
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
         platform::key_value_store::batch action(r.store());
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
         e.process_input();
       }},
      {"drag", "drag X1 Y1 X2 Y2 [SECONDS]",
       [](R& r, arguments& a) {
         const double x1 = a.real("x1"), y1 = a.real("y1");
         const double x2 = a.real("x2"), y2 = a.real("y2");
         const std::string_view seconds_text = a.word();
         a.end();
         const double seconds = seconds_text.empty() ? 0.3 : parse_real(seconds_text, "seconds");
         if (seconds <= 0) throw script_error("seconds must be positive");
         r.drag(x1, y1, x2, y2, seconds);
       }},
      {"press", "press PATH",
       [](R& r, arguments& a) {
         const std::string_view path = a.word();
         a.end();
         platform::scene_object& o = r.object_at(path);
         if (!o.button) throw script_error("\"" + std::string(path) + "\" is not a button");
         r.running().press(o);
       }},
      {"call", "call OBJECT OPERATION",
       [](R& r, arguments& a) {
         const std::string_view target = a.word();
         const std::string_view op = a.word();
         a.end();
         if (op.empty()) throw script_error("call needs an object and an operation");
         platform::scene_object& o = r.object_at(target);
         platform::key_value_store::batch action(r.store());
         if (!o.call(op))
           throw script_error("\"" + std::string(target) + "\" has no operation \"" +
                              std::string(op) + "\"");
       }},
      {"set", "set KEY INT",
       [](R& r, arguments& a) {
         const std::string key(a.word());
         const auto value = parse_number<std::int32_t>(a.word(), "a 32-bit integer");
         a.end();
         if (key.empty()) throw script_error("set needs a key");
         r.store().write_int(key, value);
         r.store().save();
       }},
      {"settext", "settext KEY TEXT",
       [](R& r, arguments& a) {
         const std::string key(a.word());
         if (key.empty()) throw script_error("settext needs a key");
         r.store().write_text(key, a.rest);
         r.store().save();
       }},
      {"delete-all", "delete-all",
       [](R& r, arguments& a) {
         a.end();
         r.store().delete_all();
         r.store().save();
       }},
      {"dump", "dump store | scene [PATH] | log | audio | ads | share",
       [](R& r, arguments& a) { r.dump(a.word(), a.rest); }},
      {"count", "count NAME",
       [](R& r, arguments& a) {
         const std::string_view name = a.word();
         a.end();
         if (name.empty()) throw script_error("count needs a name");
         platform::scene* s = r.running().current_scene();
         r.out_ << "count " << name << " " << (s ? s->count_active(name) : 0) << "\n";
       }},
      {"ads", "ads network on|off | ads fill on|off | ads latency SECONDS | ads watch | ads close",
       [](R& r, arguments& a) {
         const std::string_view what = a.word();
         const auto on_off = [&a]() {
           const std::string_view v = a.word();
           a.end();
           if (v != "on" && v != "off") throw script_error("expected on or off");
           return v == "on";
         };
         if (what == "network") {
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
           if (!r.ads_.screen().video) throw script_error("no rewarded video is playing");
           if (what == "watch")
             r.ads_.watch_video();
           else
             r.ads_.close_video();
         } else {
           throw script_error("ads takes network, fill, latency, watch or close");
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
         if (shown != (want == "shown"))
           throw script_error("\"" + std::string(target) + "\" is " +
                              (shown ? "shown"
                               : o   ? "hidden"
                                     : "not there"));
       }},
      {"screenshot", "screenshot FILE",
       [](R& r, arguments& a) {
         const std::string file(trim(a.rest));
         if (file.empty()) throw script_error("screenshot needs a file name");
         platform::scene* s = r.running().current_scene();
         if (!s) throw script_error("no scene is loaded");
         if (!platform::save_screenshot(*s, file, r.log_))
           throw script_error("could not write the screenshot \"" + file + "\"");
       }},
  };
  return table;
}

void scenario_runner::dump(std::string_view what, std::string_view rest) {
  if (what == "store") {
    expect_end(rest);
    std::string out = "{";
    bool first = true;
    for (auto& [key, value] : store().snapshot()) {
      if (!first) out += ",";
      first = false;
      out += json_string(key) + ":";
      if (auto* i = std::get_if<std::int32_t>(&value))
        out += platform::format_decimal(*i);
      else
        out += json_string(std::get<std::string>(value));
    }
    out_ << "store " << out << "}\n";
  } else if (what == "scene") {
    const std::string_view path = next_word(rest);
    expect_end(rest);
    std::string out;
    if (path.empty()) {
      platform::scene* s = running().current_scene();
      if (!s) throw script_error("no scene is loaded");
      out = "{\"scene\":" + json_string(s->name()) + ",\"objects\":[";
      bool first = true;
      for (auto& r : s->roots()) {
        if (r->is_template() || r->is_destroying()) continue;
        if (!first) out += ",";
        first = false;
        dump_object(*r, out);
      }
      out += "]}";
    } else {
      dump_object(object_at(path), out);
    }
    out_ << "scene " << out << "\n";
  } else if (what == "log") {
    expect_end(rest);
    for (auto& l : log_.take_recent()) out_ << "log: " << l << "\n";
  } else if (what == "ads") {
    expect_end(rest);
    for (auto& line : ads_.take_history()) out_ << what << ": " << line << "\n";
  } else if (what == "audio" || what == "share") {
    expect_end(rest);
    auto& history = what == "audio" ? audio_.history : share_.history;
    for (auto& line : history) out_ << what << ": " << line << "\n";
    history.clear();
  } else {
    throw script_error("dump takes store, scene [PATH], log, audio, ads or share");
  }
}

void scenario_runner::execute(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() == '#') return;
  arguments args{line};
  const std::string_view name = args.word();
  const auto& table = commands();
  auto it =
      std::find_if(table.begin(), table.end(), [&](const command& c) { return c.name == name; });
  if (it == table.end()) throw script_error("unknown command \"" + std::string(name) + "\"");
  try {
    it->run(*this, args);
  } catch (const script_error& e) {
    throw script_error(std::string(e.what()) + " (usage: " + std::string(it->usage) + ")");
  }
  // A scene switch that an operation asked for happens now, between commands, so that the next
  // command sees the scene the game went to.
  if (app_) app_->engine().apply_pending_scene();
}

}  // namespace app
