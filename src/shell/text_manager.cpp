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
#include "state/kinds.h"

namespace game {
namespace {

using T = text_table;

std::vector<label_write> build_writes(text_writer w) {
  std::vector<label_write> out;
  auto put = [&out](std::string path, T table, int index) {
    out.push_back({std::move(path), table, index});
  };
  auto numbered = [](const char* before, int n, const char* after) {
    return std::string(before) + std::to_string(n) + after;
  };
  switch (w) {
    case text_writer::menu_message_text:
      for (int i = 0; i < 3; ++i) put(numbered("menu", i + 1, "/Text"), T::menu_text, i);
      break;
    case text_writer::FOOD_menu_message_text:
      put("esa_wind/title", T::FOOD_menu_text, 0);
      for (int i = 1; i <= 5; ++i)
        put(numbered("esa_wind/tabemono", i, "/Button/Text"), T::FOOD_menu_text, 1);
      put("esa_wind/return/Text", T::FOOD_menu_text, 2);
      for (int i = 1; i <= 5; ++i)
        put(numbered("esa_wind/tabemono", i, "/performance"), T::FOOD_time_menu_text, i - 1);
      break;
    case text_writer::KANKYOU_menu_message_text:
      put("kan_wind/title", T::KANKYOU_menu_text, 0);
      for (int i = 1; i <= 3; ++i) {
        put(numbered("kan_wind/set", i, "/title"), T::KANKYOU_menu_text, 2 * i - 1);
        put(numbered("kan_wind/set", i, "/report"), T::KANKYOU_menu_text, 2 * i);
      }
      for (int i = 1; i <= 3; ++i)
        put(numbered("kan_wind/set", i, "/button/Text"), T::KANKYOU_menu_text, 7);
      put("kan_wind/return/Text", T::KANKYOU_menu_text, 8);
      break;
    case text_writer::CONFIG_menu_message_text:
      put("setting_wind/title", T::CONFIG_menu_text, 0);
      put("setting_wind/BGM", T::CONFIG_menu_text, 1);
      put("setting_wind/SE", T::CONFIG_menu_text, 2);
      put("setting_wind/BGM/ON/Text", T::CONFIG_menu_text, 3);
      put("setting_wind/SE/ON/Text", T::CONFIG_menu_text, 3);
      put("setting_wind/BGM/OFF/Text", T::CONFIG_menu_text, 4);
      put("setting_wind/SE/OFF/Text", T::CONFIG_menu_text, 4);
      put("setting_wind/HELP", T::CONFIG_menu_text, 5);
      put("setting_wind/HELP/HELP/Text", T::CONFIG_menu_text, 6);
      put("setting_wind/return/Text", T::CONFIG_menu_text, 7);
      put("setting_wind/BATTERY", T::EXTRA_menu_text, 2);
      put("setting_wind/BATTERY/ON/Text", T::CONFIG_menu_text, 3);
      put("setting_wind/BATTERY/OFF/Text", T::CONFIG_menu_text, 4);
      break;
    case text_writer::HELP_menu_message_text:
      put("Help/title", T::HLEP_menu_text, 0);
      put("Help/Image1/next/Text", T::HLEP_menu_text, 1);
      put("Help/Image1_eng/next/Text", T::HLEP_menu_text, 1);
      put("Help/Image2/return/Text", T::HLEP_menu_text, 2);
      put("Help/Image2_eng/return/Text", T::HLEP_menu_text, 2);
      break;
    case text_writer::INF_menu_message_text:
      put("letter_pop/text", T::FEVERINF_menu_text, 0);
      put("letter_pop/inf", T::FEVERINF_menu_text, 1);
      put("letter_pop_inf/text", T::FEVERINF_menu_text, 2);
      put("letter_pop_inf/return/Text", T::FEVERINF_menu_text, 3);
      put("letter_pop/yes/Text", T::EXTRA_menu_text, 0);
      put("letter_pop/no/Text", T::EXTRA_menu_text, 1);
      put("save_notice/cannot_save", T::EXTRA_menu_text, 3);
      put("save_notice/cannot_load", T::EXTRA_menu_text, 4);
      break;
    case text_writer::ZUKAN_top_message_text: {
      const char* pages[] = {"wind", "wind2", "wind3", "wind4"};
      const int titles[] = {0, 3, 4, 5};
      for (int b = 0; b < 4; ++b) {
        const std::string page = pages[b];
        put(page + "/title", T::ZUKAN_menu_text, titles[b]);
        put(page + "/comp_Text", T::ZUKAN_menu_text, 1);
        put(page + "/return/Text", T::ZUKAN_menu_text, 2);
      }
      break;
    }
    case text_writer::ZUKAN_kawauso_message_text:
      put("zukan1/title", T::ZUKAN_menu_text, 0);
      for (int k = 0; k < kinds_per_family; ++k) {
        const std::string panel = "zukan1/kawauso_" + std::string(otter_names[k]) + "/";
        put(panel + "name", T::ZUKAN_menu_kawauso_text, 2 + 4 * k);
        put(panel + "report1", T::ZUKAN_menu_kawauso_text, 3 + 4 * k);
        put(panel + "report2", T::ZUKAN_menu_kawauso_text, 4 + 4 * k);
        put(panel + "report3", T::ZUKAN_menu_kawauso_text, 5 + 4 * k);
        put(panel + "count", T::ZUKAN_menu_kawauso_text, 0);
        put(panel + "lave_count", T::ZUKAN_menu_kawauso_text, 1);
        put(panel + "return/Text", T::ZUKAN_menu_text, 8);
      }
      break;
    case text_writer::ZUKAN_fish_message_text:
      put("zukan2/title", T::ZUKAN_menu_text, 3);
      for (int k = 0; k < kinds_per_family; ++k) {
        // The fish panels are spelt with a capital F ("Item_FishA"), the other foods as in keys.
        std::string kind(food_names[k]);
        if (kind.starts_with("fish")) kind[0] = 'F';
        const std::string panel = "zukan2/Item_" + kind + "/";
        put(panel + "name", T::ZUKAN_menu_fish_text, 1 + 2 * k);
        put(panel + "report1", T::ZUKAN_menu_fish_text, 2 + 2 * k);
        put(panel + "count", T::ZUKAN_menu_fish_text, 0);
        put(panel + "return/Text", T::ZUKAN_menu_text, 8);
      }
      break;
    case text_writer::ZUKAN_animal_message_text:
      put("zukan3/title", T::ZUKAN_menu_text, 4);
      for (int k = 0; k < kinds_per_family; ++k) {
        const std::string panel = "zukan3/animal_" + std::string(animal_names[k]) + "/";
        put(panel + "name", T::ZUKAN_menu_animal_text, 2 + 2 * k);
        put(panel + "report1", T::ZUKAN_menu_animal_text, 3 + 2 * k);
        put(panel + "count", T::ZUKAN_menu_animal_text, 0);
        put(panel + "lave_count", T::ZUKAN_menu_animal_text, 1);
        put(panel + "return/Text", T::ZUKAN_menu_text, 8);
      }
      break;
    case text_writer::ZUKAN_letter_message_text:
      put("zukan4/title", T::ZUKAN_menu_text, 5);
      for (int n = 1; n <= kinds_per_family; ++n) {
        const std::string panel = numbered("zukan4/Tips", n, "/");
        put(panel + "name", T::ZUKAN_menu_letter_text, 2 * (n - 1));
        put(panel + "report1", T::ZUKAN_menu_letter_text, 2 * n - 1);
        put(panel + "return/Text", T::ZUKAN_menu_text, 8);
      }
      break;
  }
  return out;
}

const std::vector<std::string> not_loaded;

constexpr const char* writer_names[text_writer_count] = {
    "menu_message_text",         "FOOD_menu_message_text",     "KANKYOU_menu_message_text",
    "CONFIG_menu_message_text",  "HELP_menu_message_text",     "INF_menu_message_text",
    "ZUKAN_top_message_text",    "ZUKAN_kawauso_message_text", "ZUKAN_fish_message_text",
    "ZUKAN_animal_message_text", "ZUKAN_letter_message_text"};

// The fields in table order, for the manager or a const one.
template <class M>
auto table_fields(M& m) {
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
                    &m.EXTRA_menu_text};
}

}  // namespace

const std::vector<label_write>& label_writes(text_writer w) {
  static const std::vector<std::vector<label_write>> all = [] {
    std::vector<std::vector<label_write>> v;
    for (int i = 0; i < text_writer_count; ++i)
      v.push_back(build_writes(static_cast<text_writer>(i)));
    return v;
  }();
  return all[static_cast<int>(w)];
}

std::vector<std::string> missing_text_labels(const platform::scene_object& canvas) {
  std::vector<std::string> missing;
  for (int w = 0; w < text_writer_count; ++w)
    for (const label_write& lw : label_writes(static_cast<text_writer>(w))) {
      const platform::scene_object* o = canvas.find_child(lw.path);
      if (!o || !o->label) missing.push_back(lw.path);
    }
  return missing;
}

void TEXT_manager::on_create() {
  CANVAS = find("Canvas");
  if (!CANVAS) engine().programming_error("TEXT_manager: the scene has no \"Canvas\"");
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
  for (const std::string& e : file.errors) log().write(e);
  const auto fields = table_fields(*this);
  for (int t = 0; t < text_table_count; ++t) *fields[t] = std::move(file.tables[t]);
}

const std::vector<std::string>& TEXT_manager::table(text_table t) const {
  const int i = static_cast<int>(t);
  return i >= 0 && i < text_table_count ? *table_fields(*this)[i] : not_loaded;
}

std::string TEXT_manager::entry(text_table t, int index) const {
  const std::vector<std::string>& entries = table(t);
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
    for (std::size_t i = 0; i < missing.size() && i < 5; ++i)
      list += std::string(i ? ", " : "") + "\"Canvas/" + missing[i] + "\"";
    if (missing.size() > 5) list += " and " + std::to_string(missing.size() - 5) + " more";
    engine().programming_error(std::string("TEXT_manager: ") + writer_names[static_cast<int>(w)] +
                               " finds no text label at " + list);
  }
}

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
void TEXT_manager::INF_menu_message_text() {
  write(text_writer::INF_menu_message_text);
}
void TEXT_manager::ZUKAN_top_message_text() {
  write(text_writer::ZUKAN_top_message_text);
}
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
