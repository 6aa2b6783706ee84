// The text manager: loads a language's tables and writes every window label from one list
// of (label path, entry) per writer.
#include "shell/text_manager.h"

#include <array>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "state/keys.h"

namespace game {
namespace {

// Holds one language's texts in memory and copies them into the labels under "Canvas". Loading and
// writing are separate steps: load replaces the tables and leaves the labels as they are,
// LANGUGE_SET then runs every writer, and LANGUGE_Select does both in that order. The public
// writers all end in write, which takes its paths from label_writes and its texts from entry.
// CANVAS has to be found before the first write, which does nothing without it.
const std::vector<std::string> not_loaded;

// Indexed by the text_writer value when write reports missing labels, so the order must follow
// that enum. A name left out would leave a null pointer at the end, which must not be added to a
// string.
constexpr const char* writer_names[text_writer_count] = {
    "menu_message_text",         "FOOD_menu_message_text",     "KANKYOU_menu_message_text",
    "CONFIG_menu_message_text",  "HELP_menu_message_text",     "INF_menu_message_text",
    "ZUKAN_top_message_text",    "ZUKAN_kawauso_message_text", "ZUKAN_fish_message_text",
    "ZUKAN_animal_message_text", "ZUKAN_letter_message_text"};

// The fields in table order, for the manager or a const one.
template <class M>
auto table_fields(M& m) {
  // Position is the text_table value: load and table both index this array by it. Two fields
  // swapped here would still compile, since all have the same type, but their texts would land in
  // each other's labels. A const manager yields pointers to const tables.
  return std::array{&m.menu_text,
                    &m.FOOD_menu_text,
                    &m.FOOD_time_menu_text,
                    &m.KANKYOU_menu_text,
                    &m.CONFIG_menu_text,
                    &m.HLEP_menu_text,
                    &m.ZUKAN_menu_text,
                    &m.FEVERINF_menu_text,
                    &m.ZUKAN_menu_kawauso_text,
                    &m.ZUKAN_menu_fish_text,
                    &m.ZUKAN_menu_animal_text,
                    &m.ZUKAN_menu_letter_text,
                    &m.HELP_page_text,
                    &m.EXTRA_menu_text,
                    &m.TRANSFER_menu_text,
                    &m.HOUSE_menu_text,
                    &m.WELCOME_menu_text,
                    &m.FEEL_menu_text};
}

}  // namespace

void TEXT_manager::on_create() {
  CANVAS = find("Canvas");
  if (!CANVAS) engine().programming_error("TEXT_manager: the scene has no \"Canvas\"");
  // With nothing stored the language is 0, Japanese. A stored value other than 0 or 1 gets both
  // files checked below, but LANGUGE_Select then loads neither, so the tables stay empty and the
  // labels keep the scene's texts.
  const std::int32_t language = store().read_int(keys::KEY_LANGUAGE, 0);
  // The language in play is checked by its own load; the other is checked here, once.
  for (int other : {0, 1})
    if (other != language)
      for (const std::string& e : load_text_file(other, text_dir).errors) log().write(e);
  LANGUGE_Select(language);
}

const platform::operation_table& TEXT_manager::operations() const {
  static const platform::operation_table table = platform::operation_table::of<TEXT_manager>({
      {"menu_message_list_JP", &TEXT_manager::menu_message_list_JP},
      {"menu_message_list_ENG", &TEXT_manager::menu_message_list_ENG},
      {"LANGUGE_SET", &TEXT_manager::LANGUGE_SET},
      {"menu_message_text", &TEXT_manager::menu_message_text},
      {"FOOD_menu_message_text", &TEXT_manager::FOOD_menu_message_text},
      {"KANKYOU_menu_message_text", &TEXT_manager::KANKYOU_menu_message_text},
      {"CONFIG_menu_message_text", &TEXT_manager::CONFIG_menu_message_text},
      {"HELP_menu_message_text", &TEXT_manager::HELP_menu_message_text},
      {"INF_menu_message_text", &TEXT_manager::INF_menu_message_text},
      {"ZUKAN_top_message_text", &TEXT_manager::ZUKAN_top_message_text},
      {"ZUKAN_kawauso_message_text", &TEXT_manager::ZUKAN_kawauso_message_text},
      {"ZUKAN_fish_message_text", &TEXT_manager::ZUKAN_fish_message_text},
      {"ZUKAN_animal_message_text", &TEXT_manager::ZUKAN_animal_message_text},
      {"ZUKAN_letter_message_text", &TEXT_manager::ZUKAN_letter_message_text},
  });
  return table;
}

void TEXT_manager::LANGUGE_Select(std::int32_t LANGUAGE) {
  if (LANGUAGE == 1)
    menu_message_list_ENG();
  else if (LANGUAGE == 0)
    menu_message_list_JP();
  else
    return;
  // Comes after the load because the writers read the tables as they stand; run earlier, it would
  // write the previous language again.
  LANGUGE_SET();
}

void TEXT_manager::menu_message_list_JP() {
  load(0);
}
void TEXT_manager::menu_message_list_ENG() {
  load(1);
}

void TEXT_manager::load(int language) {
  text_file file = load_text_file(language, text_dir);
  // Faults are logged and the load goes on, as a faulty entry arrives holding its key.
  for (const std::string& e : file.errors) log().write(e);
  const auto fields = table_fields(*this);
  // Replaces the contents of each field, not the field itself: a reference got from table stays
  // good across a load, but one to a single entry does not.
  for (int t = 0; t < text_table_count; ++t) *fields[t] = std::move(file.tables[t]);
}

const std::vector<std::string>& TEXT_manager::table(text_table t) const {
  const int i = static_cast<int>(t);
  // A value outside the enum gets the shared empty list, so the returned reference is valid in
  // either case.
  return i >= 0 && i < text_table_count ? *table_fields(*this)[i] : not_loaded;
}

std::string TEXT_manager::entry(text_table t, int index) const {
  const std::vector<std::string>& entries = table(t);
  // Before any load each table is empty, so menu_text with index 0 gives "menu_text.0" rather than
  // reading past the end.
  if (index >= 0 && static_cast<std::size_t>(index) < entries.size()) return entries[index];
  return text_key(t, index);
}

void TEXT_manager::LANGUGE_SET() {
  for (int w = 0; w < text_writer_count; ++w) write(static_cast<text_writer>(w));
}

void TEXT_manager::write(text_writer w) {
  if (!CANVAS) return;  // reported when the manager was created
  std::vector<std::string> missing;
  for (const label_write& lw : label_writes(w)) {
    platform::scene_object* o = CANVAS->find_child(lw.path);
    if (!o || !o->label) {
      missing.push_back(lw.path);
      continue;
    }
    o->label->text = entry(lw.table, lw.index);
  }
  // Every other label is written first, so one gap in the scene does not leave a window blank.
  if (!missing.empty()) {
    std::string list;
    // Names at most five paths to keep the message short: seven missing labels give five paths and
    // " and 2 more".
    for (std::size_t i = 0; i < missing.size() && i < 5; ++i)
      list += std::string(i ? ", " : "") + "\"Canvas/" + missing[i] + "\"";
    if (missing.size() > 5) list += " and " + std::to_string(missing.size() - 5) + " more";
    engine().programming_error(std::string("TEXT_manager: ") + writer_names[static_cast<int>(w)] +
                               " finds no text label at " + list);
  }
}

// This and the writers below refresh only their own labels, from whichever language is loaded at
// the time.
void TEXT_manager::menu_message_text() {
  write(text_writer::menu_message_text);
}
void TEXT_manager::FOOD_menu_message_text() {
  write(text_writer::FOOD_menu_message_text);
}
void TEXT_manager::KANKYOU_menu_message_text() {
  write(text_writer::KANKYOU_menu_message_text);
}
void TEXT_manager::CONFIG_menu_message_text() {
  write(text_writer::CONFIG_menu_message_text);
}
void TEXT_manager::HELP_menu_message_text() {
  write(text_writer::HELP_menu_message_text);
}
// Reaches three windows, letter_pop, letter_pop_inf and save_notice, and draws on both
// FEVERINF_menu_text and EXTRA_menu_text.
void TEXT_manager::INF_menu_message_text() {
  write(text_writer::INF_menu_message_text);
}
void TEXT_manager::ZUKAN_top_message_text() {
  write(text_writer::ZUKAN_top_message_text);
}
// The largest writer: seven labels on each of sixteen panels plus the title, 113 lookups in one
// call.
void TEXT_manager::ZUKAN_kawauso_message_text() {
  write(text_writer::ZUKAN_kawauso_message_text);
}
void TEXT_manager::ZUKAN_fish_message_text() {
  write(text_writer::ZUKAN_fish_message_text);
}
void TEXT_manager::ZUKAN_animal_message_text() {
  write(text_writer::ZUKAN_animal_message_text);
}
void TEXT_manager::ZUKAN_letter_message_text() {
  write(text_writer::ZUKAN_letter_message_text);
}

}  // namespace game
