// The main otter's poses and the requests that switch them.
#include "actors/main_kawauso.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace game {

namespace {

constexpr const char* normal = "kawauso_main";
constexpr const char* hungry = "kawauso_main2";
constexpr const char* fever = "kawauso_main3";
constexpr const char* touched = "kawauso_main5";

}  // namespace

void main_kawauso_manager::on_create() {
  MAIN_KAWAUSO = find("main_kawauso");
  if (!MAIN_KAWAUSO) {
    engine().programming_error("main_kawauso_manager: the scene has no \"main_kawauso\"");
    return;
  }
  // The feed bar may already have asked for the empty-bar pose during its own creation step.
  if (str_flag == 0) swap(MAIN_KAWAUSO, nullptr, normal);
}

void main_kawauso_manager::main_kawauso() {
  // The first-run feed gift asks for this during the feed bar's creation step, before ours.
  show_only_normal(MAIN_KAWAUSO ? MAIN_KAWAUSO : find("main_kawauso"));
  str_flag = 0;
}

void main_kawauso_manager::main_kawauso_02() {
  if (str_flag != 0) return;
  // Looked up afresh: this can run before this manager's own creation step.
  swap(find("main_kawauso"), normal, hungry);
  str_flag = 2;
}

void main_kawauso_manager::main_kawauso_03() {
  if (str_flag != 0) return;
  swap(MAIN_KAWAUSO, normal, fever);
  str_flag = 3;
}

void main_kawauso_manager::main_kawauso_05() {
  if (str_flag != 0) return;
  swap(MAIN_KAWAUSO, normal, touched);
  str_flag = 5;
  invoke("main_kawauso_05r", 1);
}

void main_kawauso_manager::main_kawauso_05r() {
  // Every other pose is hidden too: a purchase and a new request during the reaction must not
  // leave two poses showing once it ends.
  show_only_normal(MAIN_KAWAUSO);
  str_flag = 0;
}

void main_kawauso_manager::swap(platform::scene_object* main, const char* hide, const char* show) {
  if (!main) {
    engine().programming_error("main_kawauso_manager: the scene has no \"main_kawauso\"");
    return;
  }
  for (const char* name : {hide, show}) {
    if (!name) continue;
    platform::scene_object* pose = main->find_child(name);
    if (!pose) {
      engine().programming_error("main_kawauso_manager: \"main_kawauso\" has no pose \"" +
                                 std::string(name) + "\"");
      continue;
    }
    pose->set_active(name == show);
  }
}

void main_kawauso_manager::show_only_normal(platform::scene_object* main) {
  swap(main, hungry, normal);
  swap(main, fever, nullptr);
  swap(main, touched, nullptr);
}

const platform::operation_table& main_kawauso_manager::operations() const {
  using m = main_kawauso_manager;
  static const platform::operation_table table = platform::operation_table::of<m>({
      {"main_kawauso", &m::main_kawauso},
      {"main_kawauso_02", &m::main_kawauso_02},
      {"main_kawauso_03", &m::main_kawauso_03},
      {"main_kawauso_05", &m::main_kawauso_05},
      {"main_kawauso_05r", &m::main_kawauso_05r},
  });
  return table;
}

}  // namespace game
