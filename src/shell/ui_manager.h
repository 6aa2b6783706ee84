// The menu-and-window controller: opens and closes the feed, facility and book windows, and runs
// the encyclopedia's book openers, entry openers and closers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "book/books.h"
#include "platform/core/behaviour.h"

namespace game {

class UImanager : public platform::behaviour_of<UImanager> {
 public:
  // "Canvas", looked up by every opening operation and kept for those that run inside an open
  // window.
  platform::scene_object* CANVAS = nullptr;
  // Each book's counters and "new" flags as read at its last opening; the entry openers update
  // the flags.
  std::array<std::int32_t, kinds_per_family> OBJcount{}, OBJnewflag{};
  std::array<std::int32_t, kinds_per_family> Itemcount{}, Itemnewflag{};
  std::array<std::int32_t, kinds_per_family> Animalcount{}, Animalnewflag{};
  std::array<std::int32_t, kinds_per_family> Tipscount{}, Tipsnewflag{};

  // Esa_Wind_OP, Set_Wind_OP, menu_clause, Zukan_OP .. Zukan4_OP, Zukan_OBJ_001 ..,
  // Zukan_Item_001 .., Zukan_Animal_001 .., Zukan_Tips_001 .., zukan1_clause .. zukan4_clause,
  // kawauso_wind_clause, Item_wind_clause, Animal_wind_clause, Tips_wind_clause, zukan4_clause2,
  // and the settings window's operations.
  const platform::operation_table& operations() const override;

  // --- Menu and windows ---
  void Esa_Wind_OP();
  void Set_Wind_OP();
  void menu_clause();

  // --- Settings window (ui_manager_settings.cpp) ---
  // Opens it with each row's control for the stored value; a value other than 0 and 1 shows
  // neither.
  void setting_Wind_OP();
  // Each runs from the control it hides.
  void setting_Wind_BGM_OFF();
  void setting_Wind_BGM_ON();
  void setting_Wind_SE_OFF();
  void setting_Wind_SE_ON();
  // Named after the control they show: _JP switches to English, _ENG to Japanese.
  void setting_LANGUAGE_JP();
  void setting_LANGUAGE_ENG();
  // The battery saver: on draws at 30 frames a second.
  void setting_Wind_BATTERY_ON();
  void setting_Wind_BATTERY_OFF();
  // The new-friend pop-up's sound: _OFF stores 1 under "POP_SEFLAG", _ON stores 0.
  void setting_Wind_POP_OFF();
  void setting_Wind_POP_ON();

  // --- Books ---
  void Zukan_OP() { open_book(book::otters); }
  void Zukan2_OP() { open_book(book::foods); }
  void Zukan3_OP() { open_book(book::animals); }
  void Zukan4_OP() { open_book(book::letters); }
  void zukan1_clause() { close_entry_window(book::otters); }
  void zukan2_clause() { close_entry_window(book::foods); }
  void zukan3_clause() { close_entry_window(book::animals); }
  void zukan4_clause() { close_entry_window(book::letters); }
  void kawauso_wind_clause() { hide_panels(book::otters); }
  void Item_wind_clause() { hide_panels(book::foods); }
  void Animal_wind_clause() { hide_panels(book::animals); }
  void Tips_wind_clause();
  // Closes a letter read in the forest and starts fever time.
  void zukan4_clause2();

  void open_book(book b);
  // The entry opener of that book and index (Zukan_OBJ_001 is otters, 0).
  void open_entry(book b, int entry);
  void close_entry_window(book b);
  void hide_panels(book b);

  // The copies of one book.
  std::array<std::int32_t, kinds_per_family>& counts(book b);
  std::array<std::int32_t, kinds_per_family>& newflags(book b);

  // The control on "zukan4" that closes a freshly read letter and starts fever time.
  static constexpr std::string_view letter_close_control = "zukan4/clause";

 private:
  void Zukan_OBJ(int entry) { open_entry(book::otters, entry); }
  void Zukan_Item(int entry) { open_entry(book::foods, entry); }
  void Zukan_Animal(int entry) { open_entry(book::animals, entry); }
  void Zukan_Tips(int entry) { open_entry(book::letters, entry); }

  static void add_settings_operations(platform::operation_table& t);
  void swap_controls(std::string_view hide, std::string_view show);
  void switch_language(std::int32_t language);

  platform::scene_object* look_up_canvas();
  // The kept "Canvas", looked up when no opening has kept one yet.
  platform::scene_object* kept_canvas();
  // A window or control by path under "Canvas"; missing scene content is a programming error.
  platform::scene_object* under(platform::scene_object* canvas, std::string_view path) const;
  void set_shown(platform::scene_object* canvas, std::string_view path, bool shown) const;
};

}  // namespace game
