// Which label under "Canvas" each writer fills with which entry, and which of them a scene lacks.
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "shell/text_manager.h"
#include "state/kinds.h"

namespace game {
namespace {

using T = text_table;

// Spells out, for each writer, which label paths it fills and which table entry each one takes, in
// writing order; no label is touched here. label_writes builds these lists once and keeps them,
// and both TEXT_manager::write and missing_text_labels walk them, so a line added here is written
// and checked alike. Paths start below the canvas, and indices count from 0 inside the named
// table. An index past a table's end is not caught here: TEXT_manager::entry then gives the
// entry's key.
std::vector<label_write> build_writes(text_writer w) {
  std::vector<label_write> out;
  auto put = [&out](std::string path, T table, int index) {
    out.push_back({std::move(path), table, index});
  };
  // Puts the number inside the path: "menu", 1 and "/Text" give "menu1/Text". Scene names count
  // from 1, table entries from 0.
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
      // Titles and reports alternate after the window's title: set 1 takes entries 1 and 2, set 3
      // takes 5 and 6. That leaves 7 for the shared button caption and 8 for the way back, which
      // fills the nine-entry table.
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
      // Entries 3 and 4 serve the BGM, SE and BATTERY switches alike, and 6 serves both the HELP
      // and TRANSFER buttons, so a change to one of them shows in several rows.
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
      put("setting_wind/TRANSFER", T::TRANSFER_menu_text, 0);
      put("setting_wind/TRANSFER/TRANSFER/Text", T::CONFIG_menu_text, 6);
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
      put("save_notice/open_elsewhere", T::EXTRA_menu_text, 5);
      put("save_notice/not_kept", T::EXTRA_menu_text, 6);
      break;
    case text_writer::ZUKAN_top_message_text: {
      const char* pages[] = {"wind", "wind2", "wind3", "wind4"};
      // Title entry of each page, in step with pages; 1 and 2 are left out because all four pages
      // share them. The books' own windows below reuse these same titles.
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
      // Entries 0 and 1 are shared by all panels; from 2 on each kind owns four in a row. Kind 0
      // takes 2 to 5 and kind 15 takes 62 to 65, the end of the 66-entry table, so otter_names and
      // the table must keep the same order.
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
        // One shared entry comes first, then two per kind: kind 0 takes 1 and 2, kind 15 takes 31
        // and 32.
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
        // Two shared entries come first here, so kind 0 takes 2 and 3, and kind 15 takes 32 and
        // 33.
        put(panel + "name", T::ZUKAN_menu_animal_text, 2 + 2 * k);
        put(panel + "report1", T::ZUKAN_menu_animal_text, 3 + 2 * k);
        put(panel + "count", T::ZUKAN_menu_animal_text, 0);
        put(panel + "lave_count", T::ZUKAN_menu_animal_text, 1);
        put(panel + "return/Text", T::ZUKAN_menu_text, 8);
      }
      break;
    case text_writer::ZUKAN_letter_message_text:
      put("zukan4/title", T::ZUKAN_menu_text, 5);
      // This table has no shared entries, so the pairs start at 0: Tips1 takes 0 and 1, Tips16
      // takes 30 and 31.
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

}  // namespace

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// The enum value is used as the index without a check; a new writer needs a case above and a
// higher text_writer_count.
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
      // An object that exists but carries no label counts as missing too. TEXT_manager::write
      // makes the same test, so an empty result means each writer finds all its labels.
      if (!o || !o->label) missing.push_back(lw.path);
    }
  return missing;
}

}  // namespace game
