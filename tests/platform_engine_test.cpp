// The engine's contract: frame order, deferred calls, destruction, templates, routines, tweens,
// input and the random range rule.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/behaviour.h"
#include "platform/core/datetime.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "support/harness.h"

// Counts every allocation of the test program, for the idle-frame test. AddressSanitizer brings
// its own allocator, so there the count is not taken.
static std::size_t allocations = 0;
#ifndef __SANITIZE_ADDRESS__
// Defined only where the operators below are compiled in. The idle-frame test looks for it and
// skips itself when it is absent.
#define OG_COUNTS_ALLOCATIONS 1
// GCC cannot see that these new and delete pair up through malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  // Strings, vectors and other containers with the standard allocator end up here too, so their
  // growth is counted along with plain new.
  ++allocations;
  // malloc(0) may return null, which would look like a failure here. Asking for one byte gives a
  // zero-sized request a real pointer.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
// The compiler may choose this form when it knows the size of the object. It has to free through
// the same heap that operator new took the memory from.
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#endif

namespace {

using platform::scene;
using platform::scene_object;
using platform::vec3;

// Points at the events of the running engine_test and is null otherwise. probe checks it before
// writing; the other behaviours and the routine below write without a check, so they need a live
// fixture.
std::vector<std::string>* journal = nullptr;

// Writes what happens to it into the journal, tagged with its object's name.
class probe : public platform::behaviour_of<probe> {
 public:
  void on_create() override { note("create"); }
  void on_first_frame() override { note("first"); }
  void on_update(double) override {
    note("update");
    // The flag is set before the child is added, so this happens once. The child is a probe too,
    // but its own spawn_on_update is false, so it adds no further children.
    if (spawn_on_update && !spawned) {
      spawned = true;
      scene_object& child = object().add_child("spawned");
      child.add<probe>();
    }
  }
  void on_pointer_enter() override { note("enter"); }
  const platform::operation_table& operations() const override {
    // Built on first use and shared by the probes. The strings are the names that call, invoke and
    // a button's action use to find the method.
    static const auto table = platform::operation_table::of<probe>({
        {"ping", &probe::ping},
        {"pong", &probe::pong},
        {"vanish", &probe::vanish},
    });
    return table;
  }
  void ping() { note("ping"); }
  void pong() { note("pong"); }
  void vanish() {
    note("vanish");
    // The object is only marked here and goes at the end of the frame, so calls due later in the
    // same frame still reach it.
    destroy(object());
  }
  bool spawn_on_update = false;
  bool spawned = false;

 private:
  void note(const std::string& what) {
    // An entry reads like "a:ping": the object's name, then what happened.
    if (journal) journal->push_back(object().name() + ":" + what);
  }
};

class engine_test : public testing_support::engine_fixture {
 protected:
  engine_test() {
    e.strict = true;  // as in debug builds, whatever this build is
    // events is already built when this body runs, although it is declared further down. The
    // destructor sets journal back to null so that it never points into a finished fixture.
    journal = &events;
  }
  ~engine_test() override { journal = nullptr; }

  // Loads the built scene and then forgets what that wrote, so the journal starts without the
  // creation entries. Tests that look at creation itself register the scene and call load_scene
  // directly.
  scene& load(std::function<void(scene&)> build) {
    engine_fixture::load("test", std::move(build));
    events.clear();
    return s();
  }

  std::vector<std::string> events;
};

TEST_F(engine_test, creation_runs_in_the_scene_order_and_first_frame_precedes_update) {
  e.register_scene("test", [](scene& s) {
    s.add_root("spawner").add<probe>();
    auto& bar = s.add_root("bar");
    bar.add<probe>().creation_order = -1;  // must be created before the spawner
    auto& hidden = s.add_root("hidden");
    hidden.add<probe>();
    // An inactive object gets no creation hook on loading. Its hook runs inside set_active(true)
    // further down, without waiting for a frame.
    hidden.set_active(false);
  });
  e.load_scene("test");
  EXPECT_EQ(events, (std::vector<std::string>{"bar:create", "spawner:create"}));
  events.clear();
  frame();
  // creation_order moves only the creation hooks. First-frame hooks and updates follow the order
  // in the tree, so the spawner comes before bar here.
  EXPECT_EQ(events, (std::vector<std::string>{"spawner:first", "bar:first", "spawner:update",
                                              "bar:update"}));
  events.clear();
  e.current_scene()->find_all("hidden")[0]->set_active(true);
  EXPECT_EQ(events, (std::vector<std::string>{"hidden:create"}));
}

TEST_F(engine_test, an_object_created_during_update_waits_for_the_next_frame) {
  scene& s = load([](scene& s) { s.add_root("parent").add<probe>().spawn_on_update = true; });
  frame();
  // The child's creation hook still runs in the frame that made it, after the parent's update, but
  // its first-frame hook and update do not.
  EXPECT_EQ(events, (std::vector<std::string>{"parent:first", "parent:update", "spawned:create"}));
  events.clear();
  frame();
  // First-frame hooks of newcomers run before the updates, so "spawned:first" comes even before
  // the update of its parent.
  EXPECT_EQ(events, (std::vector<std::string>{"spawned:first", "parent:update", "spawned:update"}));
  EXPECT_EQ(s.count_active("spawned"), 1u);
}

TEST_F(engine_test, deferred_calls_due_in_one_frame_run_in_scheduling_order) {
  scene& s = load([](scene& s) { s.add_root("a").add<probe>(); });
  probe& p = *s.find("a")->get<probe>();
  p.invoke("pong", 0.5);  // due later, scheduled first
  p.invoke("ping", 0.1);
  p.invoke("ping", 0.2);  // a second pending call of the same name
  // Gets the first-frame hook out of the way. At 0.05 none of the three calls is due yet.
  frame(0.05);
  events.clear();
  // The clock jumps to 1.05, past 0.5, 0.1 and 0.2 alike. Pong runs first because it was scheduled
  // first, although it was due last.
  frame(1.0);
  EXPECT_EQ(events, (std::vector<std::string>{"a:update", "a:pong", "a:ping", "a:ping"}));
  events.clear();
  frame(1.0);
  EXPECT_EQ(events, (std::vector<std::string>{"a:update"})) << "each call runs once";
}

TEST_F(engine_test, calls_due_in_different_frames_keep_their_own_frames) {
  scene& s = load([](scene& s) { s.add_root("a").add<probe>(); });
  probe& p = *s.find("a")->get<probe>();
  p.invoke("ping", 2.0);
  p.invoke("pong", 1.0);
  // A call due exactly at the frame's time runs in that frame. The steps 1.0, 0.5 and 0.5 are
  // exact in binary, so the sum meets the 2.0 of ping without rounding.
  frame(1.0);
  EXPECT_EQ(events, (std::vector<std::string>{"a:first", "a:update", "a:pong"}));
  events.clear();
  frame(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"a:update"}));
  events.clear();
  frame(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"a:update", "a:ping"}));
}

TEST_F(engine_test, destroy_takes_effect_at_the_end_of_the_frame_and_cancels_pending_calls) {
  scene& s = load([](scene& s) {
    s.add_root("a").add<probe>();
    s.add_root("b").add<probe>();
  });
  probe& a = *s.find("a")->get<probe>();
  probe& b = *s.find("b")->get<probe>();
  a.invoke("vanish", 0.1);
  a.invoke("ping", 0.1);  // same frame as the destroy: the object still answers
  a.invoke("pong", 5.0);  // after the destruction: never runs
  b.invoke("ping", 0.1);
  frame(0.2);
  EXPECT_EQ(events, (std::vector<std::string>{"a:first", "b:first", "a:update", "b:update",
                                              "a:vanish", "a:ping", "b:ping"}));
  EXPECT_EQ(s.find("a"), nullptr);
  events.clear();
  // The clock is now at 10.2, well past the 5.0 of pong, and still nothing from "a" appears: the
  // pending call went with its object.
  frame(10);
  EXPECT_EQ(events, (std::vector<std::string>{"b:update"}));
}

TEST_F(engine_test, destroy_after_a_delay) {
  scene& s = load([](scene& s) { s.add_root("a").add<probe>(); });
  // The delay counts in scene time: at 0.9 the object is still there, and the next frame ends at
  // 1.1, past the 1.0 asked for.
  s.destroy(*s.find("a"), 1.0);
  frame(0.9);
  EXPECT_NE(s.find("a"), nullptr);
  frame(0.2);
  EXPECT_EQ(s.find("a"), nullptr);
}

// A deferred call sees this frame's tween step; an update does not yet.
class tween_watcher : public platform::behaviour_of<tween_watcher> {
 public:
  void on_update(double) override {
    journal->push_back("update x=" + std::to_string(object().local.position.x));
  }
  const platform::operation_table& operations() const override {
    static const auto table =
        platform::operation_table::of<tween_watcher>({{"look", &tween_watcher::look}});
    return table;
  }
  void look() {
    journal->push_back("call x=" + std::to_string(object().local.position.x));
    // Asking the scene right after destroy shows that the object can still be found until the
    // frame ends.
    destroy(object());
    journal->push_back(std::string("still there: ") + (scene().find("w") ? "yes" : "no"));
  }
};

TEST_F(engine_test, a_frame_runs_updates_then_tweens_then_deferred_calls_then_destruction) {
  scene& s = load([](scene& s) { s.add_root("w").add<tween_watcher>(); });
  scene_object& w = *s.find("w");
  frame(0.5);
  events.clear();
  // A jump of height zero is a straight slide, here from x = 0 to 1 in one second. After the
  // half-second frame x is 0.5. The update has run before that step and still reads 0, while the
  // call, due in the same frame, reads 0.5.
  e.tweens().jump(w.id(), w.local.position, {1, 0, 0}, 0, 1, 1.0);
  w.get<tween_watcher>()->invoke("look", 0.5);
  frame(0.5);
  EXPECT_EQ(events,
            (std::vector<std::string>{"update x=0.000000", "call x=0.500000", "still there: yes"}));
  EXPECT_EQ(s.find("w"), nullptr);
}

TEST_F(engine_test, an_idle_frame_allocates_nothing) {
#ifndef OG_COUNTS_ALLOCATIONS
  // GTEST_SKIP leaves the test at once, so the comparison below is not reached with a counter that
  // nobody advances.
  GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
#endif
  scene& s = load([](scene& s) {
    for (int i = 0; i < 50; ++i) s.add_root("idle").add<probe>();
  });
  (void)s;
  journal = nullptr;  // the probes' journal would allocate
  events.reserve(1000);
  // Two frames before the count starts give the first-frame hooks and any one-time growth of
  // buffers their turn, so that only the steady state is measured.
  frame();
  frame();
  const std::size_t before = allocations;
  for (int i = 0; i < 100; ++i) e.step(1.0 / 60);
  EXPECT_EQ(allocations, before);
  // A vector of a hundred ints has to allocate. Without this check a counter that never moved
  // would pass the comparison above.
  std::vector<int> one(100);
  EXPECT_GT(allocations, before) << "the counter counts";
}

TEST_F(engine_test, unknown_operation_names_fail_loudly) {
  scene& s = load([](scene& s) { s.add_root("a").add<probe>(); });
  probe& p = *s.find("a")->get<probe>();
  EXPECT_THROW(p.call("pnig"), std::logic_error);
  // The name is looked up when the call is scheduled, so a misspelling fails here and not a second
  // later in some frame.
  EXPECT_THROW(p.invoke("pnig", 1.0), std::logic_error);
  // Calling through the object reports an unknown name by returning false, even in strict mode,
  // where the behaviour's own call throws.
  EXPECT_FALSE(s.find("a")->call("pnig"));
  e.strict = false;  // release builds log and go on
  EXPECT_NO_THROW(p.call("pnig"));
  EXPECT_NE(log.take_recent().back().find("pnig"), std::string::npos);
}

TEST_F(engine_test, templates_are_copied_with_their_name_and_stay_out_of_the_game) {
  scene& s = load([](scene& s) {
    auto& holder = s.add_root("Canvas");
    auto& t = holder.add_child("kawauso_ken");
    t.local.position = {1, 2, 3};
    t.local.rotation = {0, 0, 45};
    t.add<probe>();
    auto& child = t.add_child("count_p");
    child.label = platform::label{"0"};
    // From here on find and count_active pass over the object, and find_template is the way to
    // reach it. Its child is part of the template and is copied with it.
    s.make_template(t);
  });
  EXPECT_EQ(s.find("kawauso_ken"), nullptr);
  EXPECT_EQ(s.count_active("kawauso_ken"), 0u);
  const scene_object& templ = *s.find_template("kawauso_ken");

  // Giving a position replaces the template's position and also resets the rotation to zero.
  // Without one, as in the next copy, both are kept: (1, 2, 3) and 45 degrees.
  scene_object& placed = s.instantiate(templ, vec3{-5, 0.5, -1});
  EXPECT_EQ(events, (std::vector<std::string>{"kawauso_ken:create"}));
  EXPECT_EQ(placed.local.position, (vec3{-5, 0.5, -1}));
  EXPECT_EQ(placed.local.rotation, (vec3{}));
  scene_object& in_place = s.instantiate(templ);
  EXPECT_EQ(in_place.local.position, (vec3{1, 2, 3}));
  EXPECT_EQ(in_place.local.rotation, (vec3{0, 0, 45}));

  EXPECT_EQ(s.find("kawauso_ken"), &placed) << "find gives the oldest";
  EXPECT_EQ(s.count_active("kawauso_ken"), 2u);
  EXPECT_EQ(s.find_path("Canvas/kawauso_ken/count_p")->label->text, "0");
  placed.find_child("count_p")->label->text = "7";
  EXPECT_EQ(in_place.find_child("count_p")->label->text, "0") << "copies are deep";
  frame();
  EXPECT_EQ(events.back(), "kawauso_ken:update");
  // Two updates for two copies: the template itself has a probe too but takes no part in the
  // frame.
  EXPECT_EQ(std::count(events.begin(), events.end(), "kawauso_ken:update"), 2);
}

TEST_F(engine_test, a_template_made_while_the_scene_runs_gives_copies_a_full_lifecycle) {
  scene& s = load([](scene&) {});
  auto& t = s.add_root("t");
  t.add<probe>();  // created at once: the scene is running
  // The object has already had its creation hook when it becomes a template. The copy must not
  // inherit that state, or its own "t:create" would be missing from the list below.
  s.make_template(t);
  events.clear();
  s.instantiate(t);
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"t:create", "t:first", "t:update"}));
}

TEST_F(engine_test, a_touch_before_the_first_frame_runs_the_first_frame_hook_first) {
  scene& s = load([](scene& s) {
    auto& t = s.add_root("t");
    t.sprite = platform::sprite{"t", 1, 1};
    t.add<probe>();
    s.make_template(t);
  });
  s.instantiate(*s.find_template("t"), vec3{0, 0, 0});
  // The touch waits for the next frame, where input is handled before the usual round of
  // first-frame hooks. The touched object gets its hook early, just before "enter", and not a
  // second time afterwards.
  e.pointer_down(0, 0);
  e.pointer_up(0, 0);
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"t:create", "t:first", "t:enter", "t:update"}));
}

TEST_F(engine_test, active_in_hierarchy_needs_every_ancestor_active) {
  scene& s = load([](scene& s) { s.add_root("a").add_child("b").add_child("c"); });
  scene_object& c = *s.find_path("a/b/c");
  EXPECT_TRUE(c.active_in_hierarchy());
  s.find_path("a/b")->set_active(false);
  EXPECT_FALSE(c.active_in_hierarchy());
  // find passes over an object that is inactive through an ancestor, even though its own flag is
  // still set.
  EXPECT_EQ(s.find("c"), nullptr);
  EXPECT_EQ(s.find_path("a/b/c"), &c) << "paths reach inactive objects below the first step";
}

// The routine runs as far as its first co_await and is resumed later by the engine's frames. Each
// entry marks which stretch has run.
platform::routine wait_and_note(probe& p) {
  journal->push_back("routine:begin");
  co_await platform::wait_seconds{1.0};
  journal->push_back("routine:after 1s");
  co_await platform::next_frame{};
  journal->push_back("routine:next frame");
  (void)p;
}

TEST_F(engine_test, routines_wait_and_resume_and_die_with_their_object) {
  scene& s = load([](scene& s) {
    s.add_root("a").add<probe>();
    s.add_root("b").add<probe>();
  });
  probe& a = *s.find("a")->get<probe>();
  probe& b = *s.find("b")->get<probe>();
  a.start_routine(wait_and_note(a));
  // The first stretch runs inside start_routine, before any frame.
  EXPECT_EQ(events, (std::vector<std::string>{"routine:begin"}));
  b.start_routine(wait_and_note(b));
  frame(0.5);
  s.destroy(b.object());
  frame(0.1);  // b goes at the end of this frame
  events.clear();
  // The clock reaches 1.1, past the one second of both routines. Only one "after 1s" appears
  // because the routine of "b" ended with its object at 0.6.
  frame(0.5);
  EXPECT_EQ(std::count(events.begin(), events.end(), "routine:after 1s"), 1);
  // next_frame waits for a later frame even when the wait before it ended in this one.
  EXPECT_EQ(std::count(events.begin(), events.end(), "routine:next frame"), 0);
  events.clear();
  frame(0.01);
  EXPECT_EQ(std::count(events.begin(), events.end(), "routine:next frame"), 1);
}

TEST_F(engine_test, jump_tween_hops_and_arrives_exactly) {
  scene& s = load([](scene& s) { s.add_root("a"); });
  scene_object& a = *s.find("a");
  a.local.position = {-5, 0, -1};
  // Half way, x is -5 + 2.7 / 2 = -3.65. The straight line in y gives 0.35, and the hop adds its
  // full height of 1.5 on top.
  e.tweens().jump(a.id(), a.local.position, {-2.3, 0.7, -1}, 1.5, 1, 1.0);
  frame(0.5);
  EXPECT_NEAR(a.local.position.x, -3.65, 1e-9) << "linear in x";
  EXPECT_NEAR(a.local.position.y, 0.35 + 1.5, 1e-9) << "at the top of the hop";
  frame(0.3);
  // The frames add up to 1.1 seconds for a jump of 1.0. The overshoot must end on the target
  // itself, which is why the position is compared exactly and not within a tolerance.
  frame(0.3);
  EXPECT_EQ(a.local.position, (vec3{-2.3, 0.7, -1}));
  EXPECT_EQ(e.tweens().active(), 0u);

  a.local.position = {0, 0, 0};
  // Start and target are the same, so only the hops move the object. Two hops in one second take
  // half a second each, with the peaks at 0.25 and 0.75.
  e.tweens().jump(a.id(), a.local.position, {0, 0, 0}, 2.0, 2, 1.0);
  frame(0.25);
  EXPECT_NEAR(a.local.position.y, 2.0, 1e-9) << "first of two hops peaks at a quarter";
  frame(0.25);
  EXPECT_NEAR(a.local.position.y, 0.0, 1e-9);
}

TEST_F(engine_test, rotation_turns_the_full_way_and_path_ends_on_its_last_point) {
  scene& s = load([](scene& s) { s.add_root("a"); });
  scene_object& a = *s.find("a");
  e.tweens().rotate(a.id(), a.local.rotation, {0, 720, 0}, 2.0);
  // The path takes 0.7 seconds and the rotation 2.0, so after one second the path has ended on its
  // last point while the rotation is at 360 of 720 degrees.
  e.tweens().path(a.id(), {{0, 0, -2}, {1, 1, -2}, {-1.5, -3.5, -2}}, 0.7);
  frame(1.0);
  EXPECT_NEAR(a.local.rotation.y, 360, 1e-9) << "half way is a full turn, not the short way";
  EXPECT_EQ(a.local.position, (vec3{-1.5, -3.5, -2})) << "both tweens drive the object";
  frame(1.0);
  EXPECT_EQ(a.local.rotation, (vec3{0, 720, 0}));
  // The curve passes through its points.
  const std::vector<vec3> pts{{0, 0, 0}, {1, 2, 0}, {3, 0, 0}};
  // The parameter runs over the whole curve from 0 to 1. With three points, 0.5 falls on the
  // middle one.
  EXPECT_TRUE(platform::approximately_equal(platform::catmull_rom_point(pts, 0.5), {1, 2, 0}));
}

TEST_F(engine_test, a_touch_reaches_only_the_frontmost_sprite_and_windows_block_it) {
  scene& s = load([](scene& s) {
    auto& far = s.add_root("far");
    far.sprite = platform::sprite{"x", 2, 2};
    far.add<probe>();
    auto& near = s.add_root("near");
    // The smaller z is nearer to the viewer, so at -1 this sprite lies in front of "far", which
    // stays at 0.
    near.local.position = {0, 0, -1};
    near.sprite = platform::sprite{"y", 2, 2};
    near.add<probe>();
    auto& canvas = s.add_root("Canvas");
    canvas.ui_root = true;
    auto& window = canvas.add_child("window");
    window.local.position = {2, 0, 0};
    window.image = platform::image{"", {}, 1, 1};
    window.image->blocks_pointer = true;
    auto& b = canvas.add_child("button");
    b.local.position = {0, 3, 0};
    // The action names an object and an operation, so a click calls ping on "far" and the journal
    // shows "far:ping".
    b.button = platform::button{true, {{"far", "ping"}}, 1, 1};
  });
  e.pointer_down(0.5, 0.5);
  e.pointer_up(0.5, 0.5);
  // Input is processed alone, without a frame. So the first-frame hook runs only for the sprite
  // that was touched, and "far" has had none.
  e.process_input();
  EXPECT_EQ(events, (std::vector<std::string>{"near:first", "near:enter"}));
  events.clear();
  e.pointer_down(1.8, 0);  // on both sprites, but under the window
  e.pointer_up(1.8, 0);
  e.pointer_down(0, 3);  // the button fires on release inside
  e.pointer_up(0, 3);
  e.pointer_down(0, 3);  // released outside: no click
  e.pointer_up(0, -3);
  e.process_input();
  // One entry for three touches: the window swallowed the first and the third was let go off the
  // button. The button's call also does not bring on the first-frame hook of "far".
  EXPECT_EQ(events, (std::vector<std::string>{"far:ping"}));
  events.clear();
  s.find_path("Canvas/button")->button->interactable = false;
  // press takes the button directly, without a touch position, and returns false when it is not
  // interactable.
  EXPECT_FALSE(e.press(*s.find_path("Canvas/button")));
  EXPECT_TRUE(events.empty());
}

TEST_F(engine_test, loading_a_scene_tears_down_the_other_and_a_load_in_a_frame_waits_for_its_end) {
  e.register_scene("other", [](scene& s) { s.add_root("o").add<probe>(); });
  scene& s = load([](scene& s) { s.add_root("a").add<probe>(); });
  s.find("a")->get<probe>()->invoke("ping", 0.1);
  // Between frames the load happens at once. It destroys the old scene, so s must not be used
  // after this line.
  e.load_scene("other");
  EXPECT_EQ(e.current_scene()->name(), "other");
  EXPECT_EQ(e.current_scene()->find("a"), nullptr);
  events.clear();
  // One second is well past the 0.1 of the old ping, so that call would show up here if it had
  // survived the change of scene.
  frame(1.0);
  EXPECT_EQ(events, (std::vector<std::string>{"o:first", "o:update"})) << "old calls dropped";
  // An unknown scene name leaves the current scene in place, and does not throw even though the
  // fixture is strict.
  e.load_scene("nowhere");
  EXPECT_EQ(e.current_scene()->name(), "other");
}

TEST_F(engine_test, service_events_from_another_thread_arrive_after_input_and_before_first_frames) {
  scene& s = load([](scene& s) {
    auto& a = s.add_root("a");
    a.sprite = platform::sprite{"a", 1, 1};
    a.add<probe>();
    auto& fresh = s.add_root("fresh");
    fresh.add<probe>();
    s.make_template(fresh);
  });
  // Runs the first-frame hook of "a" now, so that the list at the end holds only the hook of the
  // fresh copy.
  frame();
  s.instantiate(*s.find_template("fresh"));
  e.pointer_down(0, 0);
  e.pointer_up(0, 0);
  std::thread service([this] { e.post_service_event([] { journal->push_back("service"); }); });
  // Joining makes sure that the event is queued before the frame starts. The thread only posts it;
  // the write to the journal happens later, inside frame().
  service.join();
  events.clear();
  EXPECT_TRUE(events.empty()) << "nothing is delivered between frames";
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"a:enter", "service", "fresh:first", "a:update",
                                              "fresh:update"}));
}

TEST_F(engine_test, a_service_event_is_dropped_when_its_object_has_gone) {
  e.register_scene("other", [](scene& s) { s.add_root("a"); });
  scene& s = load([](scene& s) {
    s.add_root("a");
    s.add_root("b");
  });
  int delivered = 0;
  // The amounts 1, 10 and 100 make the sum tell which events ran: 101 is the one for "a" and the
  // one with no owner, without the one for "b".
  e.post_service_event([&] { delivered += 1; }, e.service_owner_of(*s.find("a")));
  e.post_service_event([&] { delivered += 10; }, e.service_owner_of(*s.find("b")));
  e.post_service_event([&] { delivered += 100; });  // no owner
  s.destroy(*s.find("b"));
  frame();
  EXPECT_EQ(delivered, 101);
  // Posted for the old scene's "a", delivered after a new scene (whose first object has the same
  // id) has loaded: dropped.
  const platform::service_owner old_a = e.service_owner_of(*s.find("a"));
  // The owner was taken before this load because the old scene is gone afterwards. An id alone
  // would match the new "a", so the owner has to tell the two scenes apart as well.
  e.load_scene("other");
  e.post_service_event([&] { delivered += 1000; }, old_a);
  frame();
  EXPECT_EQ(delivered, 101);
}

TEST_F(engine_test, an_event_posted_by_a_service_handler_waits_for_the_next_frame) {
  load([](scene& s) { s.add_root("a"); });
  std::vector<std::uint64_t> frames_seen;
  e.post_service_event([&] {
    frames_seen.push_back(e.frame_count());
    e.post_service_event([&] { frames_seen.push_back(e.frame_count()); });
  });
  frame();
  frame();
  // Two frames have run. The outer handler saw the number of the first and the inner one that of
  // the second, so an event posted during delivery does not join the round in progress.
  EXPECT_EQ(frames_seen, (std::vector<std::uint64_t>{e.frame_count() - 1, e.frame_count()}));
}

// Builds and moves objects from its hooks, to show what the tree allows during a walk.
class builder : public platform::behaviour_of<builder> {
 public:
  void on_create() override {
    journal->push_back(object().name() + ":create");
    // Called while the scene is still running creation hooks, so the copy's own hook has to wait
    // for that walk to end.
    if (spawn_on_create) instantiate(*scene().find_template("spawned"));
    if (build_on_create) object().add_child("built").add<builder>();
    if (spawn_on_create || build_on_create) journal->push_back(object().name() + ":create done");
  }
  void on_update(double) override {
    if (wake_on_update) {
      // Cleared before acting, so that the object is woken in one update only.
      wake_on_update = false;
      scene().find_all("sleeper")[0]->set_active(true);
      journal->push_back("update done");
    }
    if (!move_on_update) return;
    move_on_update = false;
    scene_object& mover = *scene().find("mover");
    scene_object& target = *scene().find("target");
    try {
      // Updates are run by walking the tree, and changing a parent now would alter what is being
      // walked, so the scene refuses with a logic_error whose text goes into the journal.
      mover.set_parent(&target);
    } catch (const std::logic_error& e) {
      journal->push_back(std::string("refused: ") + e.what());
    }
    // The function is kept until the walk is over, so "update done" is written before "moved after
    // the walk".
    scene().after_walk([&] {
      mover.set_parent(&target);
      journal->push_back("moved after the walk");
    });
    journal->push_back("update done");
  }
  bool spawn_on_create = false;
  bool build_on_create = false;
  bool wake_on_update = false;
  bool move_on_update = false;
};

TEST_F(engine_test, objects_made_by_creation_hooks_are_created_when_that_walk_ends) {
  e.register_scene("test", [](scene& s) {
    auto& spawned = s.add_root("spawned");
    spawned.add<builder>();
    s.make_template(spawned);
    s.add_root("first").add<builder>().spawn_on_create = true;
    s.add_root("second").add<builder>();
  });
  e.load_scene("test");
  // The copy asked for by "first" is created after "second", since the walk finishes its own
  // objects before it turns to newcomers.
  EXPECT_EQ(events, (std::vector<std::string>{"first:create", "first:create done", "second:create",
                                              "spawned:create"}));
  EXPECT_EQ(e.current_scene()->count_active("spawned"), 1u);
}

TEST_F(engine_test, moving_an_object_during_a_walk_is_refused_and_after_walk_does_it) {
  scene& s = load([](scene& s) {
    s.add_root("walker").add<builder>().move_on_update = true;
    s.add_root("mover").add_child("child");
    s.add_root("target");
  });
  frame();
  // An ASSERT and not an EXPECT, because the lines below index into events and would read past its
  // end if an entry were missing.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_NE(events[0].find("refused: cannot move \"mover\" under \"target\" while the scene walks"),
            std::string::npos)
      << events[0];
  EXPECT_NE(events[0].find("after_walk"), std::string::npos) << "names the deferred way";
  EXPECT_EQ(events[1], "update done");
  EXPECT_EQ(events[2], "moved after the walk");
  EXPECT_EQ(s.find_path("target/mover/child"), s.find("child"));
  // There were three roots; "mover" now hangs under "target" with its child, which leaves "walker"
  // and "target".
  EXPECT_EQ(s.roots().size(), 2u);

  // Between frames it moves at once; below itself never.
  s.find("mover")->set_parent(nullptr);
  // A null parent makes the object a root again, placed after the existing ones.
  EXPECT_EQ(s.roots().back()->name(), "mover");
  // "child" lies below "mover", so this move would close the tree into a loop and is refused even
  // between frames.
  EXPECT_THROW(s.find("mover")->set_parent(s.find("child")), std::logic_error);
}

TEST_F(engine_test, a_hidden_object_moved_under_an_active_parent_is_created_then) {
  scene& s = load([](scene& s) {
    auto& hidden = s.add_root("hidden");
    hidden.set_active(false);
    hidden.add_child("probe").add<probe>();
    s.add_root("shown");
  });
  // find_all also returns inactive objects. find would give null here, because the parent is
  // hidden.
  scene_object& p = *s.find_all("probe")[0];
  EXPECT_TRUE(events.empty());
  // The object becomes active through its new parent, so the creation hook runs inside set_parent
  // and needs no frame.
  p.set_parent(s.find("shown"));
  EXPECT_EQ(events, (std::vector<std::string>{"probe:create"}));
}

TEST(random_range, follows_the_rule_at_its_edges) {
  platform::random_source r(42);
  std::set<int> up, down, wide;
  for (int i = 0; i < 2000; ++i) {
    // For whole numbers the first bound is included and the second is not, whichever is larger:
    // range(0, 2) gives 0 or 1, and range(2, 0) gives 2 or 1.
    up.insert(r.range(0, 2));
    down.insert(r.range(2, 0));
    // At the very top of int only INT_MAX - 1 may come out, so the arithmetic must not step past
    // INT_MAX on the way.
    wide.insert(r.range(INT_MAX - 1, INT_MAX));
    EXPECT_EQ(r.range(7, 7), 7);
    // For doubles both ends are allowed and the bounds may come in either order.
    const double d = r.range(1.0, -2.0);
    EXPECT_TRUE(d >= -2.0 && d <= 1.0);
    const double u = r.value01();
    EXPECT_TRUE(u >= 0.0 && u <= 1.0);
  }
  // With 2000 draws both values are practically certain to turn up, and the fixed seed makes every
  // run draw the same numbers.
  EXPECT_EQ(up, (std::set<int>{0, 1}));
  EXPECT_EQ(down, (std::set<int>{1, 2}));
  EXPECT_EQ(wide, (std::set<int>{INT_MAX - 1}));
  EXPECT_EQ(r.range(INT_MIN, INT_MIN + 1), INT_MIN);
  platform::random_source a(5), b(5);
  EXPECT_EQ(a.range(0, 1000000), b.range(0, 1000000)) << "one seed, one sequence";
}

TEST(vector_helpers, move_towards_lands_exactly_and_equality_is_within_1e_10) {
  // The target is 5 away, so a step of 1 covers a fifth of (3, 4, 0), which is (0.6, 0.8, 0).
  EXPECT_TRUE(platform::approximately_equal(platform::move_towards({0, 0, 0}, {3, 4, 0}, 1.0),
                                            {0.6, 0.8, 0}));
  EXPECT_EQ(platform::move_towards({0, 0, 0}, {3, 4, 0}, 5.0), (vec3{3, 4, 0}));
  // A step of 7 is longer than the distance of 5 and stops on the target instead of going past it.
  EXPECT_EQ(platform::move_towards({0, 0, 0}, {3, 4, 0}, 7.0), (vec3{3, 4, 0}));
  // The limit of 1e-10 is on the squared distance: 9e-6 squared is 8.1e-11, just inside, while
  // 2e-5 squared is 4e-10 and outside.
  EXPECT_TRUE(platform::approximately_equal({1, 1, 0}, {1 + 9e-6, 1, 0}));
  EXPECT_FALSE(platform::approximately_equal({1, 1, 0}, {1 + 2e-5, 1, 0}));
}

}  // namespace
