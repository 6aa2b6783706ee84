// Nothing of the interface hides: on every screen shape the game fills, with each window shown
// alone and over the clearing at facility levels 0, 2 and 4 in both languages, no piece of the
// interface meets the banner's band, another piece or a tree nut, none leaves the safe edges, and
// none covers the ground where visitors walk and food surfaces. A failure lists the pairs.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "scenes/screen_layout.h"
#include "support/scenario.h"

namespace {

using platform::scene_object;
using platform::screen_shape;
using platform::world_rect;
using scenes::interface_piece;

struct screen_case {
  const char* name;
  screen_shape shape;
};
const screen_case screens[] = {
    {"540x960", {540, 960}},
    {"390x844 with a notch and a home bar", {390, 844, 47, 0, 34, 0}},
    {"360x740", {360, 740}},
    {"768x1024", {768, 1024}},
    {"a wide desktop window", {1600, 900}},
};

std::string text(const world_rect& r) {
  std::ostringstream s;
  s.precision(3);
  s << "[" << r.left << ".." << r.right << " x " << r.bottom << ".." << r.top << "]";
  return s.str();
}

struct shown_piece {
  std::string name;
  world_rect at;
  bool window;
};

// Every shown piece of the interface, and the shown tree nuts as one piece each.
std::vector<shown_piece> shown_pieces(platform::scene& s) {
  std::vector<shown_piece> out;
  scene_object* canvas = s.find("Canvas");
  for (const interface_piece& piece : scenes::main_interface()) {
    std::optional<world_rect> r;
    for (const std::string& path : piece.parts) {
      const scene_object* o = canvas->find_child(path);
      if (!o || !o->active_in_hierarchy()) continue;
      if (auto at = scenes::drawn_rect(*o)) {
        if (!r) r = at;
        r->left = std::min(r->left, at->left);
        r->bottom = std::min(r->bottom, at->bottom);
        r->right = std::max(r->right, at->right);
        r->top = std::max(r->top, at->top);
      }
    }
    if (r) out.push_back({piece.name, *r, piece.anchor == interface_piece::edge::window});
  }
  return out;
}

std::vector<shown_piece> shown_tree_nuts(platform::scene& s) {
  std::vector<shown_piece> out;
  for (auto& c : s.find("BG")->children())
    if (c->name().rfind("BG_kinomi", 0) == 0 && c->active_self())
      if (auto at = scenes::drawn_rect(*c)) out.push_back({"tree nut " + c->name(), *at, false});
  return out;
}

// What is wrong with the screen as it is now, one line per fault.
std::vector<std::string> faults(platform::scene& s, const platform::screen_frame& f) {
  std::vector<std::string> out;
  const world_rect band = scenes::banner_band(f);
  const auto pieces = shown_pieces(s);
  const auto nuts = shown_tree_nuts(s);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const shown_piece& a = pieces[i];
    if (a.at.meets(band)) out.push_back(a.name + " " + text(a.at) + " is under the banner");
    if (!a.at.inside(f.safe))
      out.push_back(a.name + " " + text(a.at) + " is outside the safe edges " + text(f.safe));
    // A window covers the clearing on purpose; the rest must keep clear of each other.
    if (a.window) continue;
    for (std::size_t j = i + 1; j < pieces.size(); ++j)
      if (!pieces[j].window && a.at.meets(pieces[j].at))
        out.push_back(a.name + " " + text(a.at) + " meets " + pieces[j].name + " " +
                      text(pieces[j].at));
    for (const shown_piece& nut : nuts)
      if (a.at.meets(nut.at)) out.push_back(a.name + " " + text(a.at) + " covers " + nut.name);
    for (const scenes::named_rect& w : scenes::walk_areas())
      if (a.at.meets(w.at))
        out.push_back(a.name + " " + text(a.at) + " covers the walk area " + w.name + " " +
                      text(w.at));
  }
  for (const shown_piece& nut : nuts)
    if (nut.at.meets(band)) out.push_back(nut.name + " " + text(nut.at) + " is under the banner");
  return out;
}

std::string listed(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += "\n  " + l;
  return all;
}

void hide_windows(platform::scene& s) {
  for (const interface_piece& piece : scenes::main_interface())
    if (piece.anchor == interface_piece::edge::window)
      for (const std::string& path : piece.parts)
        if (scene_object* o = s.find("Canvas")->find_child(path)) o->set_active(false);
}

// The clearing as fever time shows it: the countdown is up too.
void show_countdown(platform::scene& s) {
  scene_object* count = s.find("Canvas")->find_child("fever_glow/countdown");
  ASSERT_NE(count, nullptr);
  count->parent()->set_active(true);
  count->set_active(true);
}

class layout : public testing::TestWithParam<int> {};

TEST_P(layout, nothing_of_the_interface_hides_or_covers_the_ground) {
  const int language = GetParam();
  for (int level : {0, 2, 4}) {
    testing_support::scenario sc;
    sc.run("clock 2026-12-22T09:00:00Z\nstart main\nset HELP 1\nset KEY_LANGUAGE " +
           std::to_string(language) + "\nset KEY_LANGUAGE_SET 1\nset LEVEL_SET0 " +
           std::to_string(level) + "\nset LEVEL_SET1 " + std::to_string(level) +
           "\nset LEVEL_SET2 " + std::to_string(level) + "\nquit\nstart main\nframes 2");
    platform::scene& s = sc.scene();
    for (const screen_case& screen : screens) {
      sc.engine().set_screen(screen.shape);
      const platform::screen_frame& f = sc.engine().screen_view();
      hide_windows(s);
      show_countdown(s);
      const std::string where = std::string(screen.name) + ", language " +
                                std::to_string(language) + ", facility level " +
                                std::to_string(level);
      EXPECT_EQ(listed(faults(s, f)), "") << "the clearing at " << where;
      if (level != 2) continue;
      for (const interface_piece& piece : scenes::main_interface()) {
        if (piece.anchor != interface_piece::edge::window) continue;
        hide_windows(s);
        for (const std::string& path : piece.parts)
          s.find("Canvas")->find_child(path)->set_active(true);
        EXPECT_EQ(listed(faults(s, f)), "") << piece.name << " shown alone at " << where;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(both_languages, layout, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& i) {
                           return i.param == 0 ? std::string("japanese") : std::string("english");
                         });

// The rectangles the test judges by: a layout that moves a piece must move its rectangle.
TEST(layout_rectangles, follow_the_screen_edges) {
  testing_support::scenario sc;
  sc.run("clock 2026-12-22T09:00:00Z\nstart main\nset HELP 1\nframes 2");
  auto rect_of = [&](const char* path) {
    return *scenes::drawn_rect(*sc.scene().find("Canvas")->find_child(path));
  };
  const world_rect menu_low = rect_of("menu1"), share_low = rect_of("share_button");
  const platform::vec3 built = sc.scene().find("Canvas")->find_child("menu1")->local.position;
  sc.engine().set_screen({390, 844, 47, 0, 34, 0});
  const platform::screen_frame& f = sc.engine().screen_view();
  EXPECT_GT(rect_of("menu1").top, menu_low.top) << "the menu rises with the top safe edge";
  EXPECT_LT(rect_of("share_button").bottom, share_low.bottom) << "the buttons sink with the bottom";
  EXPECT_GT(scenes::banner_band(f).top, 5.0) << "the banner hangs from the safe edge, in the bleed";
  const platform::vec3 now = sc.scene().find("Canvas")->find_child("menu1")->local.position;
  EXPECT_TRUE(now.x == built.x && now.y == built.y) << "the scene keeps the places scripts see";
}

}  // namespace
