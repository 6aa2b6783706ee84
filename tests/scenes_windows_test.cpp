// The map of the main scene's windows: every window there and hidden, every object the menu, book
// and text logic looks up present under the name it uses, every button bound to an object that
// exists, finger-sized touch targets, labels inside their panels, and modal windows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "shell/text_manager.h"
#include "state/kinds.h"
#include "support/scenario.h"

namespace {

using platform::scene_object;

// Names relative to Canvas. A name added here must be a direct child of Canvas that starts hidden,
// with a child "panel" that carries an image and a child "backdrop", because the tests below loop
// over this list and look for those.
const std::vector<std::string> windows{
    "esa_wind", "kan_wind", "setting_wind", "wind",   "wind2", "wind3",      "wind4",
    "zukan1",   "zukan2",   "zukan3",       "zukan4", "Help",  "letter_pop", "letter_pop_inf"};

// An axis-aligned rectangle in world units with y growing upwards, so bottom is the smaller
// number.
struct world_box {
  double left, right, bottom, top;
  // Edges may coincide: the slack absorbs rounding, so a label exactly as wide as its panel still
  // counts as inside.
  bool inside(const world_box& o, double slack = 1e-9) const {
    return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack &&
           top <= o.top + slack;
  }
};

// Treats the object's position as the centre and scales the given size by its world scale;
// rotation is not considered. The absolute value keeps left below right for a mirrored object:
// width 2 at scale -0.5 and x 1 gives 0.5..1.5.
world_box box_of(const scene_object& o, double w, double h) {
  const auto c = o.world_position();
  const double hw = 0.5 * w * std::abs(o.world_scale_x()),
               hh = 0.5 * h * std::abs(o.world_scale_y());
  return {c.x - hw, c.x + hw, c.y - hh, c.y + hh};
}

// Depth first, a parent before its children. Hidden objects are visited too, so a caller that
// wants only what is shown must test for it. The path passed in is the name of the starting
// object, and each level adds "/" and the child's name.
void walk(const scene_object& o, const std::function<void(const scene_object&, std::string)>& f,
          const std::string& path) {
  f(o, path);
  for (auto& c : o.children()) walk(*c, f, path + "/" + c->name());
}

// Turns a zero-based index into the one-based, zero-padded number used in operation names: 0 gives
// "001", 15 gives "016". It holds only up to index 998, since a fourth digit would make the
// padding length wrap round.
std::string three_digits(int i) {
  std::string s = std::to_string(i + 1);
  return std::string(3 - s.size(), '0') + s;
}

// The entry panels in zukan2 capitalise the fish, while the tiles in wind2 do not: "fishA" becomes
// "Item_FishA", but "crabD" stays "Item_crabD". Only a name that begins with "fish" is changed.
std::string food_panel(int i) {
  std::string name(game::food_names[i]);
  if (name.rfind("fish", 0) == 0) name[0] = 'F';
  return "Item_" + name;
}

// Each test gets a new fixture and so its own scenario, which is why tests may leave windows or
// controls switched on without disturbing one another.
class main_windows : public ::testing::Test {
 protected:
  // The help that opens by itself on a first start is read through and closed first.
  main_windows() {
    // The clock and seed are fixed so that runs repeat. The two help calls must come after the
    // first frames; with the help still open, the test that expects each window hidden would fail
    // on "Help".
    sc.run(
        "clock 2026-12-22T09:00:00Z\nseed 3\nstart main\nframes 2\ncall Canvas HELP_OP2\ncall "
        "Canvas HELP_CLASE");
  }

  // Gives null for a path that does not exist, so tests check the result before they use it
  // wherever absence is what they look for.
  scene_object* at(const std::string& path) { return sc.scene().find_path("Canvas/" + path); }
  scene_object& canvas() { return *sc.scene().find("Canvas"); }

  testing_support::scenario sc;
};

TEST_F(main_windows, every_window_is_a_hidden_child_of_the_canvas_and_the_menu_is_shown) {
  for (const auto& w : windows) {
    scene_object* o = at(w);
    ASSERT_NE(o, nullptr) << w;
    EXPECT_EQ(o->parent(), &canvas()) << w;
    // This reads the window's own flag, not whether it is visible through its parents, so a hidden
    // Canvas could not make the check pass.
    EXPECT_FALSE(o->active_self()) << w;
  }
  for (const char* m : {"menu1", "menu2", "menu3", "menu_setting"}) {
    ASSERT_NE(at(m), nullptr) << m;
    EXPECT_TRUE(at(m)->active_self()) << m;
    EXPECT_TRUE(at(m)->button) << m;
  }
}

// What the text manager writes to, the book and content components read, and the settings
// operations show and hide, by the names they use.
TEST_F(main_windows, every_object_the_shell_and_the_books_look_up_is_there) {
  // Paths in this list must exist and carry a label; those in the objects list below need only
  // exist.
  std::vector<std::string> labels{"menu1/Text",
                                  "menu2/Text",
                                  "menu3/Text",
                                  "esa_wind/title",
                                  "esa_wind/return/Text",
                                  "kan_wind/title",
                                  "kan_wind/return/Text",
                                  "setting_wind/title",
                                  "setting_wind/BGM",
                                  "setting_wind/SE",
                                  "setting_wind/HELP",
                                  "setting_wind/HELP/HELP/Text",
                                  "setting_wind/BGM/ON/Text",
                                  "setting_wind/BGM/OFF/Text",
                                  "setting_wind/SE/ON/Text",
                                  "setting_wind/SE/OFF/Text",
                                  "setting_wind/return/Text"};
  std::vector<std::string> objects{"setting_wind/POP/ON", "setting_wind/POP/OFF",
                                   "setting_wind/LANGUAGE/ENG", "setting_wind/LANGUAGE/JP",
                                   "setting_wind/HELP/HELP", "zukan4/clause", "timebar",
                                   // The fish are "fishA" on the page and "FishA" in the window.
                                   "wind2/Item_fishA/new", "zukan2/Item_FishA/count_p",
                                   "wind3/animal_kapi/new", "zukan3/animal_tuti2/heart3"};
  for (int n = 1; n <= 5; ++n) {
    const std::string row = "esa_wind/tabemono" + std::to_string(n);
    labels.insert(labels.end(), {row + "/Button/Text", row + "/performance"});
  }
  for (int n = 0; n < 3; ++n) {
    // The row is numbered from one but its cost and level labels from zero, so the first row holds
    // "kan_wind/set1/set0_cost".
    const std::string row = "kan_wind/set" + std::to_string(n + 1), key = std::to_string(n);
    labels.insert(labels.end(), {row + "/title", row + "/report", row + "/button/Text",
                                 row + "/set" + key + "_cost", row + "/set" + key + "_level"});
  }
  for (const char* page : {"wind", "wind2", "wind3", "wind4"})
    for (const char* l : {"/title", "/comp_Text", "/comp_count", "/return/Text"})
      labels.push_back(page + std::string(l));
  for (int w = 1; w <= 4; ++w) labels.push_back("zukan" + std::to_string(w) + "/title");

  // One index runs through the otters, foods, animals and letters together, so the name tables
  // must each have kinds_per_family entries. The letters have no name table and are numbered from
  // one: index 0 is "Tips1".
  for (int i = 0; i < game::kinds_per_family; ++i) {
    const std::string otter = "kawauso_" + std::string(game::otter_names[i]);
    const std::string food_tile = "Item_" + std::string(game::food_names[i]);
    const std::string animal = "animal_" + std::string(game::animal_names[i]);
    const std::string tips = "Tips" + std::to_string(i + 1);
    for (const std::string& tile :
         {"wind/" + otter, "wind2/" + food_tile, "wind3/" + animal, "wind4/" + tips})
      objects.insert(objects.end(), {tile, tile + "/new"});

    // The tile and the entry it opens share a name except for the food, where food_panel supplies
    // the capitalised form.
    const std::string p1 = "zukan1/" + otter, p2 = "zukan2/" + food_panel(i),
                      p3 = "zukan3/" + animal, p4 = "zukan4/" + tips;
    for (const char* l : {"/name", "/report1", "/report2", "/report3", "/report2b", "/report3b",
                          "/count", "/lave_count", "/count_p", "/return/Text"})
      labels.push_back(p1 + l);
    for (const char* l : {"/name", "/report1", "/count", "/count_p", "/return/Text"})
      labels.push_back(p2 + l);
    for (const char* l : {"/name", "/report1", "/count", "/lave_count", "/count_p", "/return/Text"})
      labels.push_back(p3 + l);
    for (const char* l : {"/name", "/report1", "/return/Text"}) labels.push_back(p4 + l);
    for (const std::string& p : {p1, p2, p3, p4})
      objects.insert(objects.end(), {p, p + "/new", p + "/return"});
    // Only otters and animals have hearts; the food and letter entries are left out here.
    for (const std::string& p : {p1, p3})
      objects.insert(objects.end(), {p + "/heart2", p + "/heart3", p + "/report2", p + "/report3"});
  }

  for (const auto& path : labels) {
    scene_object* o = at(path);
    // Stops at the first missing label because the next line uses the pointer. The loop over
    // objects only compares with null, so it goes on and reports each missing path.
    ASSERT_NE(o, nullptr) << path;
    EXPECT_TRUE(o->label) << path << " has no label";
  }
  for (const auto& path : objects) EXPECT_NE(at(path), nullptr) << path;

  // The hearts are pictures the content components tint; the tiles are buttons with images the
  // page components light.
  for (int i = 0; i < game::kinds_per_family; ++i) {
    for (const char* heart : {"/heart2", "/heart3"}) {
      const std::string path = "zukan1/kawauso_" + std::string(game::otter_names[i]) + heart;
      EXPECT_TRUE(at(path)->image) << path;
      // Full white counts as lit, so a heart must start with any other tint.
      EXPECT_NE(at(path)->image->tint, (platform::color{1, 1, 1, 1})) << path << " starts lit";
    }
    scene_object& tile = *at("wind/kawauso_" + std::string(game::otter_names[i]));
    ASSERT_TRUE(tile.button && tile.image);
    // A tile starts unlit: it cannot be pressed and its "new" mark is hidden until the page
    // components change that.
    EXPECT_FALSE(tile.button->interactable);
    EXPECT_FALSE(at("wind/kawauso_" + std::string(game::otter_names[i]) + "/new")->active_self());
  }
}

// The text manager's own list of the labels it writes.
TEST_F(main_windows, every_label_the_text_manager_writes_is_there) {
  // An empty list passes. Otherwise each missing path becomes its own failure, so one run shows
  // them together.
  for (const std::string& path : game::missing_text_labels(canvas())) ADD_FAILURE() << path;
}

// The scene as built reads as the Japanese texts will write it: no label changes its words when
// the text manager first writes Japanese (descriptions come only from the texts).
TEST_F(main_windows, the_labels_start_with_the_japanese_texts) {
  const game::text_file ja = game::load_text_file(0);
  ASSERT_TRUE(ja.errors.empty()) << ja.errors.front();
  // The writers are numbered from zero, so a counter cast to the enum visits each one. Every write
  // names a label path, a table and an index, and the expected words are tables[table][index].
  for (int w = 0; w < game::text_writer_count; ++w)
    for (const game::label_write& lw : game::label_writes(static_cast<game::text_writer>(w))) {
      const scene_object* o = canvas().find_child(lw.path);
      // Absent labels are the previous test's concern, and an empty label is one whose words come
      // only from the texts, so neither is compared here.
      if (!o || !o->label || o->label->text.empty()) continue;
      EXPECT_EQ(o->label->text, ja.tables[static_cast<int>(lw.table)][lw.index]) << lw.path;
    }
}

// The controls reach the operations by these names; the book logic relies on the numbering.
TEST_F(main_windows, controls_are_bound_to_their_operations) {
  // Gives "object operation" for a control with exactly one binding. A missing object, a missing
  // button, or no binding or several gives "?", which equals no expected string, so the case fails
  // with its path instead of crashing.
  const auto bound = [&](const std::string& path) {
    scene_object* o = at(path);
    if (!o || !o->button || o->button->on_click.size() != 1) return std::string("?");
    return o->button->on_click[0].object_path + " " + o->button->on_click[0].operation;
  };
  // Rows count from one and operations from zero, so "tabemono1" runs fish_set0 and "set3" runs
  // kan_set2. The language controls are crossed: ENG runs setting_LANGUAGE_JP and JP runs
  // setting_LANGUAGE_ENG. Renaming either side alone breaks the match.
  const struct {
    std::string path, binding;
  } cases[] = {
      {"menu1", "UImanager Esa_Wind_OP"},
      {"menu2", "UImanager Set_Wind_OP"},
      {"menu3", "UImanager Zukan_OP"},
      {"menu_setting", "UImanager setting_Wind_OP"},
      {"esa_wind/tabemono1/Button", "Canvas/timebar fish_set0"},
      {"esa_wind/tabemono5/Button", "Canvas/timebar fish_set4"},
      {"esa_wind/return", "UImanager menu_clause"},
      {"kan_wind/set3/button", "Canvas kan_set2"},
      {"kan_wind/return", "UImanager menu_clause"},
      {"setting_wind/BGM/OFF", "UImanager setting_Wind_BGM_OFF"},
      {"setting_wind/SE/ON", "UImanager setting_Wind_SE_ON"},
      {"setting_wind/LANGUAGE/ENG", "UImanager setting_LANGUAGE_JP"},
      {"setting_wind/LANGUAGE/JP", "UImanager setting_LANGUAGE_ENG"},
      {"setting_wind/return", "UImanager menu_clause"},
      {"wind/kawauso_ken", "UImanager Zukan_OBJ_001"},
      {"wind/kawauso_youkai", "UImanager Zukan_OBJ_016"},
      {"wind2/Item_fishA", "UImanager Zukan_Item_001"},
      {"wind2/Item_crabD", "UImanager Zukan_Item_016"},
      {"wind3/animal_tan", "UImanager Zukan_Animal_013"},
      {"wind4/Tips16", "UImanager Zukan_Tips_016"},
      {"wind/next", "UImanager Zukan2_OP"},
      {"wind2/previous", "UImanager Zukan_OP"},
      {"wind3/next", "UImanager Zukan4_OP"},
      {"wind4/previous", "UImanager Zukan3_OP"},
      {"wind4/return", "UImanager menu_clause"},
      {"zukan1/kawauso_ken/return", "UImanager zukan1_clause"},
      {"zukan2/Item_FishA/return", "UImanager zukan2_clause"},
      {"zukan3/animal_kapi/return", "UImanager zukan3_clause"},
      {"zukan4/Tips1/return", "UImanager zukan4_clause"},
      {"zukan4/clause", "UImanager zukan4_clause2"},
  };
  for (const auto& c : cases) EXPECT_EQ(bound(c.path), c.binding) << c.path;
  // Ties the order of animal_names to the operation numbers for the whole family: index 12 must be
  // bound to Zukan_Animal_013. Reordering the table without renumbering the bindings fails here.
  for (int i = 0; i < game::kinds_per_family; ++i)
    EXPECT_EQ(bound("wind3/animal_" + std::string(game::animal_names[i])),
              "UImanager Zukan_Animal_" + three_digits(i));
}

TEST_F(main_windows, every_button_is_bound_to_objects_that_exist_and_is_big_enough_to_hit) {
  int buttons = 0;
  walk(
      canvas(),
      [&](const scene_object& o, const std::string& path) {
        if (!o.button) return;
        ++buttons;
        // The limit applies to the size after world scale, so a button 1 wide under a scale of 0.4
        // fails. Buttons in closed windows are measured too, because the walk does not skip hidden
        // objects.
        EXPECT_GE(o.button->width * std::abs(o.world_scale_x()), 0.5) << path;
        EXPECT_GE(o.button->height * std::abs(o.world_scale_y()), 0.5) << path;
        for (const auto& b : o.button->on_click) {
          // Binding paths start at the scene's roots, as in "Canvas/timebar" or "UImanager", so
          // they are looked up directly and not through at(), which would put "Canvas/" in front.
          scene_object* target = sc.scene().find_path(b.object_path);
          EXPECT_NE(target, nullptr) << path << " is bound to " << b.object_path;
          // Where a behaviour is already attached, it publishes the operation.
          if (target && !target->behaviours().empty()) {
            // It is enough that one of the target's behaviours publishes the operation. A target
            // with no behaviours passes on existence alone.
            bool published = false;
            for (auto& beh : target->behaviours()) published |= beh->operations().has(b.operation);
            EXPECT_TRUE(published) << path << " -> " << b.object_path << " " << b.operation;
          }
        }
      },
      "Canvas");
  // Guards against a walk that finds few or no buttons, which would otherwise pass without testing
  // anything.
  EXPECT_GT(buttons, 4 * 16 * 2);
}

TEST_F(main_windows, every_label_and_control_of_a_window_lies_inside_its_panel) {
  for (const auto& w : windows) {
    scene_object& wind = *at(w);
    scene_object* panel = wind.find_child("panel");
    ASSERT_TRUE(panel && panel->image) << w;
    // The frame comes from the panel's picture, so shrinking that picture can fail labels that
    // were not moved. Hidden entries inside the window are held to the same frame.
    const world_box frame = box_of(*panel, panel->image->width, panel->image->height);
    walk(
        wind,
        [&](const scene_object& o, const std::string& path) {
          if (o.label) {
            EXPECT_TRUE(box_of(o, o.label->width, o.label->height).inside(frame)) << path;
            // A caption stays within the face of its button or picture.
            const scene_object* parent = o.parent();
            // Only the direct parent counts. A label nested deeper under a button is checked
            // against the panel alone.
            if (parent && parent->button) {
              EXPECT_TRUE(
                  box_of(o, o.label->width, o.label->height)
                      .inside(box_of(*parent, parent->button->width, parent->button->height)))
                  << path;
            }
          }
          if (o.button) {
            EXPECT_TRUE(box_of(o, o.button->width, o.button->height).inside(frame)) << path;
          }
        },
        w);
  }
}

// The margin makes touching edges acceptable: a box ending at 1.0 and another starting at 1.0 do
// not overlap. They must share more than 1e-9 in both directions.
bool overlap(const world_box& a, const world_box& b) {
  const double e = 1e-9;
  return a.left < b.right - e && b.left < a.right - e && a.bottom < b.top - e &&
         b.bottom < a.top - e;
}

// True also when both are the same object. The overlap test uses it to excuse nested pairs, such
// as the label "setting_wind/HELP" and the caption of the control below it.
bool within(const scene_object& o, const scene_object& ancestor) {
  for (const scene_object* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

// What shows together never collides: the window as it opens, then with each of its panels and
// hidden controls shown in turn, and the settings window with one control of each row.
TEST_F(main_windows, labels_and_controls_shown_together_do_not_overlap) {
  // Labels are compared with labels and buttons with buttons, but never across the two sets, since
  // a caption lies on its own button.
  const auto check = [&](scene_object& wind, const std::string& what) {
    std::vector<std::pair<const scene_object*, world_box>> labels, buttons;
    walk(
        wind,
        [&](const scene_object& o, const std::string&) {
          // Visibility here depends on the parents as well, so the window must be switched on
          // before check is called; otherwise nothing is collected and the check passes emptily.
          if (!o.active_in_hierarchy()) return;
          if (o.label) labels.push_back({&o, box_of(o, o.label->width, o.label->height)});
          if (o.button) buttons.push_back({&o, box_of(o, o.button->width, o.button->height)});
        },
        wind.name());
    for (auto* set : {&labels, &buttons})
      for (std::size_t i = 0; i < set->size(); ++i)
        for (std::size_t j = i + 1; j < set->size(); ++j) {
          const auto& [a, ab] = (*set)[i];
          const auto& [b, bb] = (*set)[j];
          if (within(*a, *b) || within(*b, *a)) continue;
          EXPECT_FALSE(overlap(ab, bb)) << what << ": " << a->name() << " and " << b->name()
                                        << " under " << a->parent()->name();
        }
  };
  for (const auto& w : windows) {
    scene_object& wind = *at(w);
    wind.set_active(true);
    check(wind, w);
    // Hidden children are shown one at a time and hidden again, so alternatives that share a
    // place, such as the entries of a book window, are not judged against each other. Only direct
    // children are toggled.
    for (auto& c : wind.children()) {
      if (c->active_self()) continue;
      c->set_active(true);
      check(wind, w + " with " + c->name());
      c->set_active(false);
    }
    if (w == "setting_wind") {
      // These controls sit one level deeper than the loop above reaches, so they are switched on
      // by hand. They stay on, which does no harm once their window is hidden again.
      for (const char* control : {"BGM/OFF", "SE/OFF", "POP/OFF", "LANGUAGE/ENG", "BATTERY/ON"})
        at("setting_wind/" + std::string(control))->set_active(true);
      check(wind, w + " with its controls");
    }
    wind.set_active(false);
  }
}

// A window takes every tap while it is shown: nothing behind it, neither the clearing nor the
// menu, is reached; its own controls are.
TEST_F(main_windows, a_shown_window_takes_every_tap_on_the_clearing_behind_it) {
  platform::engine& e = sc.engine();
  const auto centre = [](const scene_object& o) { return o.world_position(); };
  scene_object& menu = *at("menu1");
  // Shows that the menu button can be hit while no window is up, so a later miss is due to the
  // window and not to a button that was never reachable.
  ASSERT_EQ(e.hit_test(centre(menu).x, centre(menu).y), &menu);

  for (const auto& w : windows) {
    SCOPED_TRACE(w);
    scene_object& wind = *at(w);
    wind.set_active(true);
    scene_object* backdrop = wind.find_child("backdrop");
    ASSERT_NE(backdrop, nullptr);
    // Samples a grid over the clearing, 0.7 apart vertically and 0.55 across. A gap in the
    // backdrop smaller than that could lie between the points.
    for (double y = -4.9; y <= 4.9; y += 0.7)
      for (double x = -2.75; x <= 2.75; x += 0.55) {
        scene_object* hit = e.hit_test(x, y);
        ASSERT_NE(hit, nullptr) << x << " " << y;
        // Whatever the finger lands on belongs to the window.
        const scene_object* p = hit;
        while (p && p != &wind) p = p->parent();
        // The climb ends either at the window or, for an object outside it, at null past the root,
        // which makes this comparison fail and name what was reached.
        EXPECT_EQ(p, &wind) << x << " " << y << " reached " << hit->name();
      }
    wind.set_active(false);
  }

  // An entry window shown over its page: its return control is reached, not a tile below it.
  at("wind")->set_active(true);
  // Page, entry window and entry each have their own flag, so all three are switched on. The page
  // stays up beneath, which puts its tiles in competition for the tap.
  at("zukan1")->set_active(true);
  at("zukan1/kawauso_ken")->set_active(true);
  scene_object& back = *at("zukan1/kawauso_ken/return");
  EXPECT_EQ(e.hit_test(centre(back).x, centre(back).y), &back);
}

// Through the runner's real touches: an otter tapped with the feed window shown stays; with the
// window closed, the same tap plays with it.
TEST_F(main_windows, a_tap_on_an_otter_behind_a_shown_window_reaches_no_otter) {
  sc.run("run 8");
  // Living otters are roots of the scene. The book's tiles share the "kawauso_" prefix but sit
  // under Canvas, so looking only at roots leaves them out.
  const auto otters = [&] {
    std::vector<scene_object*> out;
    for (auto& r : sc.scene().roots())
      if (r->active_self() && r->name().rfind("kawauso_", 0) == 0) out.push_back(r.get());
    return out;
  };
  ASSERT_FALSE(otters().empty()) << "the first run brings an otter";
  scene_object& otter = *otters().front();
  const std::string name = otter.name();
  // The position is read at each tap and not stored, so the second tap still lands on the otter if
  // it has moved since the first.
  const auto tap_it = [&] {
    const auto p = otter.world_position();
    sc.run("touch " + std::to_string(p.x) + " " + std::to_string(p.y));
  };
  // The count is the runner's printed answer, compared as text: the test needs only to know
  // whether it changed, not by how much.
  const auto count = [&] { return sc.run("count " + name); };

  const std::string before = count();
  at("esa_wind")->set_active(true);
  tap_it();
  sc.run("run 3");
  EXPECT_EQ(count(), before);

  // The second half repeats the same tap and the same wait with only the window removed, so a
  // changed count shows that the window was what stopped the first tap.
  at("esa_wind")->set_active(false);
  sc.run("frames 1");
  tap_it();
  sc.run("run 3");
  EXPECT_NE(count(), before) << "the tap reaches the otter once the window is closed";
}

}  // namespace
