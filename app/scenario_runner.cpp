// Scenario commands. One per line; blank lines and lines starting with '#' are ignored.
#include "scenario_runner.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/format.h"
#include "platform/render.h"
#include "platform/scene.h"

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
  app_ = std::make_unique<game_app>(clock_, store(), log_, audio_, data_dir_, language_);
  // Scripts are checked by what they do, so a bad operation name must stop them.
  app_->engine().strict = true;
  if (seed_) app_->engine().random().seed(*seed_);
  app_->start(scene);
}

void scenario_runner::quit() {
  app_.reset();
  // Like a device ending the process: whatever was not saved is gone.
  store_.reset();
}

void scenario_runner::frames(long count, double dt) {
  platform::engine& e = running();
  for (long i = 0; i < count; ++i) {
    clock_.advance(dt);
    e.step(dt);
  }
}

void scenario_runner::execute(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() == '#') return;
  std::string_view rest = line;
  const std::string cmd(next_word(rest));

  if (cmd == "clock") {
    const std::string_view text = next_word(rest);
    expect_end(rest);
    auto t = platform::parse_iso8601(text);
    if (!t)
      throw script_error("expected a time like 2020-01-01T00:00:00Z, got \"" + std::string(text) +
                         "\"");
    clock_.set(*t);
  } else if (cmd == "seed") {
    const auto n = parse_number<std::uint64_t>(next_word(rest), "a seed number");
    expect_end(rest);
    seed_ = n;
    if (app_) app_->engine().random().seed(n);
  } else if (cmd == "lang") {
    const std::string_view name = next_word(rest);
    expect_end(rest);
    if (name.empty()) throw script_error("expected a language name");
    language_ = std::string(name);
  } else if (cmd == "start") {
    std::string_view which = next_word(rest);
    expect_end(rest);
    if (!which.empty() && which != "main") throw script_error("start takes nothing or \"main\"");
    start(which.empty() ? "title" : "main");
  } else if (cmd == "quit") {
    expect_end(rest);
    quit();
  } else if (cmd == "frames") {
    const long n = parse_number<long>(next_word(rest), "a frame count");
    const std::string_view dt_text = next_word(rest);
    expect_end(rest);
    const double dt = dt_text.empty() ? 1.0 / 60.0 : parse_real(dt_text, "seconds per frame");
    if (n < 0 || dt < 0) throw script_error("frame count and seconds must not be negative");
    frames(n, dt);
  } else if (cmd == "run") {
    const double seconds = parse_real(next_word(rest), "seconds");
    const std::string_view fps_text = next_word(rest);
    expect_end(rest);
    const double fps = fps_text.empty() ? 60.0 : parse_real(fps_text, "frames per second");
    if (seconds < 0 || fps <= 0)
      throw script_error("seconds must not be negative and fps positive");
    frames(std::lround(seconds * fps), 1.0 / fps);
  } else if (cmd == "away") {
    const double seconds = parse_real(next_word(rest), "seconds");
    expect_end(rest);
    if (seconds < 0) throw script_error("seconds must not be negative");
    clock_.advance(seconds);
  } else if (cmd == "pause") {
    expect_end(rest);
    running().pause_app();
  } else if (cmd == "resume") {
    expect_end(rest);
    running().resume_app();
  } else if (cmd == "tap") {
    const std::string_view target = next_word(rest);
    expect_end(rest);
    object_at(target).pointer_enter();
  } else if (cmd == "touch") {
    const double x = parse_real(next_word(rest), "x");
    const double y = parse_real(next_word(rest), "y");
    expect_end(rest);
    platform::engine& e = running();
    e.pointer_down(x, y);
    e.pointer_up(x, y);
    e.process_input();
  } else if (cmd == "press") {
    const std::string_view path = next_word(rest);
    expect_end(rest);
    platform::scene_object& o = object_at(path);
    if (!o.button) throw script_error("\"" + std::string(path) + "\" is not a button");
    running().press(o);
  } else if (cmd == "call") {
    const std::string_view target = next_word(rest);
    const std::string_view op = next_word(rest);
    expect_end(rest);
    if (op.empty()) throw script_error("call needs an object and an operation");
    platform::scene_object& o = object_at(target);
    if (!o.call(op))
      throw script_error("\"" + std::string(target) + "\" has no operation \"" + std::string(op) +
                         "\"");
  } else if (cmd == "set") {
    const std::string key(next_word(rest));
    const auto value = parse_number<std::int32_t>(next_word(rest), "a 32-bit integer");
    expect_end(rest);
    if (key.empty()) throw script_error("set needs a key");
    store().write_int(key, value);
    store().save();
  } else if (cmd == "settext") {
    const std::string key(next_word(rest));
    if (key.empty()) throw script_error("settext needs a key");
    store().write_text(key, rest);
    store().save();
  } else if (cmd == "delete-all") {
    expect_end(rest);
    store().delete_all();
    store().save();
  } else if (cmd == "dump") {
    const std::string what(next_word(rest));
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
    } else if (what == "audio") {
      expect_end(rest);
      for (auto& a : audio_.history) out_ << "audio: " << a << "\n";
      audio_.history.clear();
    } else {
      throw script_error("dump takes store, scene [PATH], log or audio");
    }
  } else if (cmd == "count") {
    const std::string_view name = next_word(rest);
    expect_end(rest);
    if (name.empty()) throw script_error("count needs a name");
    platform::scene* s = running().current_scene();
    out_ << "count " << name << " " << (s ? s->count_active(name) : 0) << "\n";
  } else if (cmd == "screenshot") {
    const std::string file(trim(rest));
    if (file.empty()) throw script_error("screenshot needs a file name");
    platform::scene* s = running().current_scene();
    if (!s) throw script_error("no scene is loaded");
    if (!platform::save_screenshot(*s, file, log_))
      throw script_error("could not write the screenshot \"" + file + "\"");
  } else {
    throw script_error("unknown command \"" + cmd + "\"");
  }
}

}  // namespace app
