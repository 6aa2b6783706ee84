// The dump command's output: the store, the scene and the recorded histories, as JSON and lines.
#include <cstdio>
#include <ostream>
#include <string>
#include <variant>

#include "platform/core/format.h"
#include "platform/core/scene.h"
#include "scenario_runner.h"
#include "scenario_words.h"

namespace app {

namespace {

// Writes what the dump command shows, one view per call, to the runner's output stream. The store
// and scene views build their JSON by hand in a local string and print it as one line, so an error
// thrown halfway leaves no partial output. The scene view walks the object tree through
// dump_object, and json_string quotes every name, key and text. The other views print one prefixed
// line per entry. A bad view name or leftover words end in a script_error.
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
    // An object with both a sprite and an image takes its tint from the image below, so the key
    // appears once.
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
  // Also tells whether the array was opened: an object whose children are absent or all skipped
  // gets no "children" key and no closing bracket.
  bool first = true;
  for (auto& c : o.children()) {
    // Skipping a child drops its whole subtree, while inactive children stay in with "active"
    // false.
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
  // Reading bytes as unsigned keeps UTF-8 bytes of 0x80 and above out of the control-character
  // branch, so they pass through unchanged.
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
    // With no path the roots are wrapped in a scene record; with one, the object stands alone.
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
    // A reference, so the clear below empties the recorder itself and the next dump shows only
    // newer entries.
    auto& history = what == "audio" ? audio_.history : share_.history;
    for (auto& line : history) out_ << what << ": " << line << "\n";
    history.clear();
  } else {
    throw script_error("dump takes store, scene [PATH], log, audio, ads or share");
  }
}

}  // namespace app
