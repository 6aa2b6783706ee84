// The main scene's texts in Japanese or English: fourteen tables loaded from
// assets/text/<lang>.txt, and the writers that put them into every label of the windows by path
// under "Canvas".
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"

namespace platform {
class scene_object;
}

namespace game {

// The tables, in the order the data files and `text_tables` list them: the twelve the label
// writers share out, then the help pages' texts (each page shows its own language's, whatever the
// stored one) and the labels of later controls.
enum class text_table : int {
  menu_text,
  FOOD_menu_text,
  FOOD_time_menu_text,
  KANKYOU_menu_text,
  CONFIG_menu_text,
  HLEP_menu_text,
  ZUKAN_menu_text,
  FEVERINF_menu_text,
  ZUKAN_menu_kawauso_text,
  ZUKAN_menu_fish_text,
  ZUKAN_menu_animal_text,
  ZUKAN_menu_letter_text,
  HELP_page_text,
  EXTRA_menu_text,
  TRANSFER_menu_text,
  HOUSE_menu_text,
  WELCOME_menu_text,
  FEEL_menu_text,
};
constexpr int text_table_count = 18;

struct text_table_info {
  std::string_view name;  // as written in the data files: "ZUKAN_menu_text"
  int entries;
};
constexpr std::array<text_table_info, text_table_count> text_tables{{
    {"menu_text", 3},
    {"FOOD_menu_text", 3},
    {"FOOD_time_menu_text", 5},
    {"KANKYOU_menu_text", 9},
    {"CONFIG_menu_text", 11},
    {"HLEP_menu_text", 3},
    {"ZUKAN_menu_text", 9},
    {"FEVERINF_menu_text", 4},
    {"ZUKAN_menu_kawauso_text", 66},
    {"ZUKAN_menu_fish_text", 33},
    {"ZUKAN_menu_animal_text", 34},
    {"ZUKAN_menu_letter_text", 32},
    {"HELP_page_text", 10},
    {"EXTRA_menu_text", 9},
    {"TRANSFER_menu_text", 25},
    {"HOUSE_menu_text", 18},
    {"WELCOME_menu_text", 13},
    {"FEEL_menu_text", 9},
}};

// The entries of FEEL_menu_text: what the shops, the settings and the help add to the windows.
enum class feel_text_entry : int {
  points_short,    // "{n} pts short"
  replaces_left,   // "Buying replaces the {n} left"
  minutes,         // "{n} min"
  hours_minutes,   // "{h} h {m} min"
  state_on,        // a setting that is on
  state_off,       // a setting that is off
  help_swipe,      // the help's line on swiping across the pond
  help_back,       // the help's way back to its first page
  help_swipe_title,
};
constexpr const text_table_info& info(text_table t) {
  return text_tables[static_cast<int>(t)];
}

// How an entry is addressed in the files and shown when it is missing: "ZUKAN_menu_text.3".
std::string text_key(text_table t, int index);

// One language file, parsed. Every entry of every table is filled: an entry the file lacks (or
// gives on a bad line) holds its key, so the game shows "ZUKAN_menu_text.3" rather than a blank.
struct text_file {
  std::array<std::vector<std::string>, text_table_count> tables;
  // One line per fault, each naming the file, the line (where there is one) and the entry.
  std::vector<std::string> errors;
};

// Parses the text of a language file; `file_name` only names it in the errors.
text_file parse_text_file(std::string_view file_name, std::string_view content);

// Reads and parses one language file (0 Japanese "ja.txt", 1 English "en.txt") from `dir`
// (empty: the asset folder's "text"). A missing or unreadable file is one error; every entry then
// holds its key.
text_file load_text_file(int language, const std::filesystem::path& dir = {});

// The eleven writers, in the order `LANGUGE_SET` runs them.
enum class text_writer : int {
  menu_message_text,
  FOOD_menu_message_text,
  KANKYOU_menu_message_text,
  CONFIG_menu_message_text,
  HELP_menu_message_text,
  INF_menu_message_text,
  ZUKAN_top_message_text,
  ZUKAN_kawauso_message_text,
  ZUKAN_fish_message_text,
  ZUKAN_animal_message_text,
  ZUKAN_letter_message_text,
};
constexpr int text_writer_count = 11;

// One label a writer sets: its path under "Canvas" and the entry it gets.
struct label_write {
  std::string path;  // "zukan1/kawauso_ken/name"
  text_table table;
  int index;
};
// Every label the writer sets, in writing order (one table for all sixteen kinds of each book).
const std::vector<label_write>& label_writes(text_writer w);
// The paths of every writer that hold no text label below `canvas` (scene content checks).
std::vector<std::string> missing_text_labels(const platform::scene_object& canvas);

class TEXT_manager : public platform::behaviour_of<TEXT_manager> {
 public:
  // Empty until a language is loaded; loading replaces all of them together.
  std::vector<std::string> menu_text;
  std::vector<std::string> FOOD_menu_text;
  std::vector<std::string> FOOD_time_menu_text;
  std::vector<std::string> KANKYOU_menu_text;
  std::vector<std::string> CONFIG_menu_text;
  std::vector<std::string> HLEP_menu_text;
  std::vector<std::string> ZUKAN_menu_text;
  std::vector<std::string> FEVERINF_menu_text;
  std::vector<std::string> ZUKAN_menu_kawauso_text;
  std::vector<std::string> ZUKAN_menu_fish_text;
  std::vector<std::string> ZUKAN_menu_animal_text;
  std::vector<std::string> ZUKAN_menu_letter_text;
  // Heading and line of each help topic (feed, tap, forest, books, letters); read by the help
  // pages as they are built, not written by a writer here.
  std::vector<std::string> HELP_page_text;
  // Labels of later controls: the letter prompt's yes and no, the battery saver's row, the save
  // notice's lines and the settings window's line on how long progress is kept.
  std::vector<std::string> EXTRA_menu_text;
  // The "Move progress" window's captions and answers (shell/progress_mover.h).
  std::vector<std::string> TRANSFER_menu_text;
  // The house banners and show, the word that a video closed early paid no letter, the share
  // sheet's words; the welcome-back card's.
  std::vector<std::string> HOUSE_menu_text;
  std::vector<std::string> WELCOME_menu_text;
  // Read by the shops, the settings and the help as they show; no writer here.
  std::vector<std::string> FEEL_menu_text;
  platform::scene_object* CANVAS = nullptr;

  // Where the language files are read from; empty: the asset folder's "text" (tests point it at
  // fixtures).
  std::filesystem::path text_dir;

  // Looks up "Canvas", checks both language files (so a broken translation is reported even
  // while the other language is played), loads the stored language and writes every label.
  void on_create() override;
  // menu_message_list_JP, menu_message_list_ENG, LANGUGE_SET and the eleven writers.
  const platform::operation_table& operations() const override;

  // 1 English, 0 Japanese, anything else nothing: the choice made at creation.
  void LANGUGE_Select(std::int32_t LANGUAGE);
  // Replace every table from the language's file; write no label, store nothing.
  void menu_message_list_JP();
  void menu_message_list_ENG();
  // Runs the eleven writers in order.
  void LANGUGE_SET();

  void menu_message_text();
  void FOOD_menu_message_text();
  void KANKYOU_menu_message_text();
  void CONFIG_menu_message_text();
  void HELP_menu_message_text();
  void INF_menu_message_text();
  void ZUKAN_top_message_text();
  void ZUKAN_kawauso_message_text();
  void ZUKAN_fish_message_text();
  void ZUKAN_animal_message_text();
  void ZUKAN_letter_message_text();

  // The table by its enum (the writers' lookup); the entry's key when the table is not loaded.
  const std::vector<std::string>& table(text_table t) const;
  std::string entry(text_table t, int index) const;

 private:
  void load(int language);
  void write(text_writer w);
};

}  // namespace game
