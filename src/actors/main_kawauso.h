// The main otter, always in the clearing: one of four poses shows at a time, switched by the feed
// bar, fever time and the touched visitors.
#pragma once

#include "platform/core/behaviour.h"

namespace platform {
class scene_object;
}

namespace game {

class main_kawauso_manager : public platform::behaviour_of<main_kawauso_manager> {
 public:
  // "main_kawauso", found when created; its children are the poses.
  platform::scene_object* MAIN_KAWAUSO = nullptr;
  // 0 normal, 2 feed bar empty, 3 fever, 5 touch reaction.
  int str_flag = 0;

  void on_create() override;
  // main_kawauso, main_kawauso_02, main_kawauso_03, main_kawauso_05, main_kawauso_05r.
  const platform::operation_table& operations() const override;

  // Normal pose, whatever shows.
  void main_kawauso();
  // Feed bar empty; works before this manager's own creation step has run.
  void main_kawauso_02();
  // Fever pose.
  void main_kawauso_03();
  // One-second reaction to a touched visitor.
  void main_kawauso_05();
  void main_kawauso_05r();

 private:
  // Shows pose `show` and hides `hide` under `main`.
  void swap(platform::scene_object* main, const char* hide, const char* show);
  void show_only_normal(platform::scene_object* main);
};

}  // namespace game
