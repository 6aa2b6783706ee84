// Fever time: twelve seconds of fever otters pouring in, with the opening and closing banners;
// and the two operations of the letter prompt (`fever_letter`).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"

namespace game {

class fever_manager : public platform::behaviour_of<fever_manager> {
 public:
  bool fever_flag = false;
  float fever_time = 0;
  float fever_end_time = 12;
  float fever_obj_Generate = 0;
  // Redrawn after each fever otter, kept between fevers.
  float fever_obj_Generate_time = 1;
  // "Canvas", found at start; the banners "FEVER" and "FEVEREND" are its children.
  platform::scene_object* fever_canvas = nullptr;

  void on_first_frame() override;
  void on_update(double seconds) override;
  // fever_clear, F_CreateOBJ, fever_ef_ON, fever_ef_clause, fever_loop, fever_end,
  // fever_end_letter.
  const platform::operation_table& operations() const override;

  // Starts (or restarts) a fever time.
  void fever_clear();
  // Places one fever otter of a freshly drawn kind at either edge.
  void F_CreateOBJ();
  void fever_ef_ON();
  void fever_ef_clause();
  void fever_loop();
  void fever_end();
  void fever_end_letter();

 private:
  void show_banner(std::string_view name, bool shown);
};

class fever_letter : public platform::behaviour_of<fever_letter> {
 public:
  // "Canvas", found at start.
  platform::scene_object* CANVAS = nullptr;

  void on_first_frame() override;
  const platform::operation_table& operations() const override;

  void letter_pop_ON();
  void letter_pop_OFF();

 private:
  void show(std::string_view name, bool shown) const;
};

}  // namespace game
