// Test helper: a scene holding the spawner and the four choosers, and (as a case asks) a template
// for every kind that notes each arrival, and the feed bar on a canvas.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/datetime.h"
#include "sim/bar_manager.h"
#include "sim/choosers.h"
#include "sim/realtime_manager.h"
#include "state/keys.h"
#include "state/kinds.h"
#include "state/names.h"
#include "support/harness.h"

namespace testing_support {

// What arrived: the template name and the live count the store held at that moment.
struct arrival_record {
  std::string name;
  std::int32_t stored_count;
};
inline std::vector<arrival_record>* arrivals = nullptr;

// Put on every template: notes each copy as it is created.
class arrival : public platform::behaviour_of<arrival> {
 public:
  explicit arrival(std::string key = {}) : count_key(std::move(key)) {}
  void on_create() override {
    if (arrivals) arrivals->push_back({object().name(), store().read_int(count_key, -99)});
  }
  std::string count_key;
};

// A scene with the spawner and the four choosers, and (optionally) a template for every kind and
// the feed bar on a canvas.
class clock_scene : public testing_support::engine_fixture {
 protected:
  clock_scene() { arrivals = &seen; }
  ~clock_scene() override { arrivals = nullptr; }

  void load() {
    testing_support::engine_harness::load("clock", [this](platform::scene& s) {
      s.add_root("realtime_manager").add<game::realtime_manager>();
      s.add_root("RandomWithWeight").add<game::RandomWithWeight>();
      s.add_root("RandomWithWeight_item").add<game::RandomWithWeight_item>();
      s.add_root("RandomWithWeight_Fish").add<game::RandomWithWeight_Fish>();
      s.add_root("RandomWithWeight_animal").add<game::RandomWithWeight_animal>();
      if (with_templates) add_templates(s);
      if (with_bar) add_bar(s);
    });
  }

  static void add_template(platform::scene& s, const std::string& name, std::string_view key) {
    auto& t = s.add_root(name);
    t.sprite = platform::sprite{name};
    t.add<arrival>(std::string(key));
    s.make_template(t);
  }
  static void add_templates(platform::scene& s) {
    for (int k = 0; k < game::kinds_per_family; ++k)
      add_template(s, game::names::otter_template_name(k), game::keys::KEY_OBJCURRNT);
    for (int i = 0; i < 4; ++i)
      add_template(s, game::names::food_template_name(i), game::keys::KEY_FISHCURRNT);
    for (int i = 4; i < 16; ++i)
      add_template(s, game::names::food_template_name(i), game::keys::KEY_ITEMCURRNT);
    for (int k = 0; k < game::kinds_per_family; ++k)
      add_template(s, game::names::animal_template_name(k), game::keys::KEY_ANIMALCURRNT);
  }
  static void add_bar(platform::scene& s) {
    auto& canvas = s.add_root("Canvas");
    canvas.ui_root = true;
    auto& bar = canvas.add_child("bar_fish");
    bar.image = platform::image{"bar_fish"};
    bar.add<game::bar_manager>();
    for (const char* icon : {"bar_fish_f0", "bar_fish_f1", "bar_fish_f2", "bar_fish_f3",
                             "bar_fish_f4", "bar_fish_batu"})
      canvas.add_child(icon).set_active(false);
  }

  game::realtime_manager& spawner() {
    return *e.current_scene()->find("realtime_manager")->get<game::realtime_manager>();
  }
  game::bar_manager& bar() {
    return *e.current_scene()->find_path("Canvas/bar_fish")->get<game::bar_manager>();
  }
  bool shown(const char* canvas_child) {
    return e.current_scene()->find_path(std::string("Canvas/") + canvas_child)->active_self();
  }
  std::size_t present(std::string_view prefix) const {
    std::size_t n = 0;
    for (auto& r : e.current_scene()->roots())
      if (!r->is_template() && r->name().rfind(prefix, 0) == 0) ++n;
    return n;
  }
  std::string text(std::string_view key) { return store->read_text(key, "<absent>"); }
  std::int32_t number(std::string_view key) { return store->read_int(key, -99); }
  static std::string stamp(platform::utc_time t) { return platform::encode_timestamp(t); }
  bool logged(std::string_view line) {
    for (auto& l : lines)
      if (l == line) return true;
    return false;
  }
  void take_log() {
    for (auto& l : log.take_recent()) lines.push_back(l);
  }

  bool with_templates = true;
  bool with_bar = false;
  std::vector<arrival_record> seen;
  std::vector<std::string> lines;
};

}  // namespace testing_support
