// One player action, one commit: every place the engine runs game code holds a store batch around
// it, closed before anything else runs, so the saves one operation makes reach the disk together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "support/harness.h"

namespace {

using platform::scene;

// Which hook ran, and whether a batch was open around it.
std::vector<std::pair<std::string, bool>>* seen = nullptr;

class saver : public platform::behaviour_of<saver> {
 public:
  void on_create() override { note("create"); }
  void on_first_frame() override {
    note("first");
    invoke("later", 0.5);
  }
  void on_update(double) override { note("update"); }
  void on_pointer_enter() override { note("enter"); }
  void on_app_pause() override { note("pause"); }
  void on_app_resume() override { note("resume"); }
  const platform::operation_table& operations() const override {
    static const auto table = platform::operation_table::of<saver>({
        {"later", &saver::later},
        {"pressed", &saver::pressed},
    });
    return table;
  }
  void later() { note("later"); }
  void pressed() { note("pressed"); }

 private:
  void note(const std::string& what) {
    if (seen) seen->emplace_back(what, store().in_batch());
  }
};

class one_action : public testing_support::engine_fixture {
 protected:
  one_action() { seen = &hooks; }
  ~one_action() override { seen = nullptr; }
  std::vector<std::pair<std::string, bool>> hooks;
};

TEST_F(one_action, every_hook_operation_and_service_event_runs_inside_a_batch_that_ends_with_it) {
  load("test", [](scene& s) {
    auto& otter = s.add_root("otter");
    otter.sprite = platform::sprite{"o", 2, 2};
    otter.add<saver>();
    auto& canvas = s.add_root("Canvas");
    canvas.ui_root = true;
    auto& b = canvas.add_child("button");
    b.local.position = {0, 3, 0};
    b.button = platform::button{true, {{"otter", "pressed"}}, 1, 1};
  });
  EXPECT_FALSE(store->in_batch());
  frame();
  e.pointer_down(0, 0);  // enters the otter
  e.pointer_up(0, 0);
  e.pointer_down(0, 3);  // presses the button on release
  e.pointer_up(0, 3);
  e.process_input();
  EXPECT_FALSE(store->in_batch());
  e.post_service_event([this] { hooks.emplace_back("service", store->in_batch()); });
  run(0.6);
  e.pause_app();
  e.resume_app();
  EXPECT_FALSE(store->in_batch());

  std::vector<std::string> names;
  for (auto& [hook, in_batch] : hooks) {
    EXPECT_TRUE(in_batch) << hook << " ran outside a batch";
    if (names.empty() || names.back() != hook) names.push_back(hook);
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"create", "first", "update", "enter", "pressed", "service",
                                      "update", "later", "update", "pause", "resume"}));
}

}  // namespace
