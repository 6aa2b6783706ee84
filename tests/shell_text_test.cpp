// The language files and the text manager: the parser's faults named by file, line and entry,
// the shipped Japanese and English files complete and true to the game's fixed texts, and the
// writers filling every window label on a scene that holds exactly the labels they name.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "shell/text_manager.h"
#include "state/keys.h"
#include "state/kinds.h"
#include "support/harness.h"

namespace {

using game::text_table;
using T = text_table;

// True when a single line holds all the given parts; parts spread over several lines do not count.
// A part left out matches any line, because searching for an empty view succeeds at once.
bool mentions(const std::vector<std::string>& lines, std::string_view a, std::string_view b = {},
              std::string_view c = {}) {
  for (const std::string& l : lines)
    if (l.find(a) != l.npos && l.find(b) != l.npos && l.find(c) != l.npos) return true;
  return false;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// Every entry of every table, so a case can add or drop one line.
std::string complete_file(const std::map<std::string, std::string>& changes = {}) {
  std::string out = "# fixture\n";
  for (int t = 0; t < game::text_table_count; ++t)
    for (int i = 0; i < game::text_tables[t].entries; ++i) {
      const std::string key = game::text_key(static_cast<text_table>(t), i);
      // A change replaces the whole line, key included, so a case can also misspell the key. An
      // empty change drops the line, and a change under an unknown key has no effect.
      auto it = changes.find(key);
      if (it == changes.end())
        out += key + " = text " + key + "\n";
      else if (!it->second.empty())
        out += it->second + "\n";
    }
  return out;
}

// --- The file format ---------------------------------------------------------------------------

TEST(text_file_format, escapes_comments_spaces_and_line_ends_read_as_a_translator_expects) {
  // The fixture opens with a UTF-8 byte order mark and mixes CRLF with LF ends. None of this may
  // reach a key or a text, or be reported as an error.
  const std::string content =
      "\xEF\xBB\xBF# a comment\r\n"
      "\n"
      "   # an indented comment\n" +
      complete_file({
          {"menu_text.0", "menu_text.0=たべもの\r"},
          {"menu_text.1", "  menu_text.1   =   two\\nlines\t "},
          {"menu_text.2", "menu_text.2 = a \\\\n is not a break"},
          {"ZUKAN_menu_text.1", "ZUKAN_menu_text.1 = \u3000"},
          {"ZUKAN_menu_text.2", "ZUKAN_menu_text.2 = # not a comment = still text"},
          {"ZUKAN_menu_text.3", "ZUKAN_menu_text.3 ="},
      });
  const game::text_file f = game::parse_text_file("fixture.txt", content);
  EXPECT_TRUE(f.errors.empty()) << joined(f.errors);
  const auto& menu = f.tables[static_cast<int>(T::menu_text)];
  // The spaces around "=" are optional, and the carriage return at the line's end is not part of
  // the text.
  EXPECT_EQ(menu[0], "たべもの");
  // Blanks around the key and the text are dropped, including the final tab and space, and the two
  // characters \n become a real line break.
  EXPECT_EQ(menu[1], "two\nlines");
  // The file holds two backslashes before the n. They read as one backslash, and the n after them
  // stays a plain letter.
  EXPECT_EQ(menu[2], "a \\n is not a break");
  const auto& zukan = f.tables[static_cast<int>(T::ZUKAN_menu_text)];
  // The ideographic space is not trimmed as a blank, so an entry can be made to look empty on
  // purpose. The English file does this for the completion label.
  EXPECT_EQ(zukan[1], "\u3000");
  // Only the first "=" divides key from text, and "#" starts a comment only at the beginning of a
  // line.
  EXPECT_EQ(zukan[2], "# not a comment = still text");
  // An entry with nothing after "=" is present and empty: it is not reported missing and does not
  // show its key.
  EXPECT_EQ(zukan[3], "");
  EXPECT_EQ(f.tables[static_cast<int>(T::ZUKAN_menu_letter_text)][31],
            "text ZUKAN_menu_letter_text.31");
}

TEST(text_file_format, a_bad_line_is_named_by_file_line_and_entry_and_its_entry_shows_its_key) {
  struct row {
    const char* line;   // replaces the line of ZUKAN_menu_text.3
    const char* fault;  // part of the error
    const char* shown;  // what ZUKAN_menu_text.3 then holds
    bool also_missing;  // the entry is then reported missing too
  };
  // The first six rows spoil the key or the "=", so the line cannot be credited to entry 3, which
  // is then missing as well. The last five name entry 3 properly but give it an unreadable text,
  // so only that one fault is reported.
  const row rows[] = {
      {"ZUKAN_menu_text.3 おいしそう", "no \"=\"", "ZUKAN_menu_text.3", true},
      {"ZUKAN_menu_txt.3 = x", "no table \"ZUKAN_menu_txt\"", "ZUKAN_menu_text.3", true},
      {"ZUKAN_menu_text.x = x", "\"ZUKAN_menu_text.x\" is not an entry", "ZUKAN_menu_text.3", true},
      {"ZUKAN_menu_text.-3 = x", "is not an entry", "ZUKAN_menu_text.3", true},
      {"ZUKAN_menu_text = x", "is not an entry", "ZUKAN_menu_text.3", true},
      {"ZUKAN_menu_text.9 = x", "ZUKAN_menu_text.9 is beyond its table (entries 0 to 8)",
       "ZUKAN_menu_text.3", true},
      {"ZUKAN_menu_text.3 = tab\\there", "ZUKAN_menu_text.3 has \"\\t\"", "ZUKAN_menu_text.3",
       false},
      {"ZUKAN_menu_text.3 = ends in \\", "ZUKAN_menu_text.3 has \"\\\"", "ZUKAN_menu_text.3",
       false},
      {"ZUKAN_menu_text.3 = bad \xC3\x28 byte", "ZUKAN_menu_text.3 is not valid UTF-8",
       "ZUKAN_menu_text.3", false},
      {"ZUKAN_menu_text.3 = overlong \xC0\xAF", "is not valid UTF-8", "ZUKAN_menu_text.3", false},
      {"ZUKAN_menu_text.3 = cut \xE3\x81", "is not valid UTF-8", "ZUKAN_menu_text.3", false},
  };
  for (const row& r : rows) {
    const std::string content = complete_file({{"ZUKAN_menu_text.3", r.line}});
    // Lines are numbered from 1, so this adds one for each line break that stands before the bad
    // line.
    int line_no = 1;
    for (std::size_t p = 0; p < content.find(r.line); ++p) line_no += content[p] == '\n';
    const game::text_file f = game::parse_text_file("assets/text/xx.txt", content);
    const std::string where = "assets/text/xx.txt:" + std::to_string(line_no) + ":";
    EXPECT_TRUE(mentions(f.errors, where, r.fault)) << r.line << "\n" << joined(f.errors);
    EXPECT_EQ(mentions(f.errors, "xx.txt: missing entry ZUKAN_menu_text.3"), r.also_missing)
        << r.line << "\n"
        << joined(f.errors);
    EXPECT_EQ(f.tables[static_cast<int>(T::ZUKAN_menu_text)][3], r.shown) << r.line;
    // The exact count shows that one bad line does not set off further errors: one for the line
    // itself, and a second only where the entry is also missing.
    EXPECT_EQ(f.errors.size(), r.also_missing ? 2u : 1u) << joined(f.errors);
    // The entry after the bad line still reads normally, so the parser carries on past a fault.
    EXPECT_EQ(f.tables[static_cast<int>(T::ZUKAN_menu_text)][4], "text ZUKAN_menu_text.4");
  }
}

TEST(text_file_format, an_entry_given_twice_keeps_the_first_and_names_both_lines) {
  const std::string content =
      "menu_text.0 = first\n" + complete_file({{"menu_text.0", ""}}) + "menu_text.0 = second\n";
  // Each line ends in a line break, so the number of breaks is also the number of the last line.
  const int last_line = static_cast<int>(std::count(content.begin(), content.end(), '\n'));
  const game::text_file f = game::parse_text_file("ja.txt", content);
  ASSERT_EQ(f.errors.size(), 1u) << joined(f.errors);
  EXPECT_EQ(f.errors[0], "texts: ja.txt:" + std::to_string(last_line) +
                             ": menu_text.0 is given again (first on line 1); line 1 is kept");
  EXPECT_EQ(f.tables[0][0], "first");
}

TEST(text_file_format, missing_entries_are_named_and_show_their_keys_without_burying_the_log) {
  const game::text_file one =
      game::parse_text_file("en.txt", complete_file({{"ZUKAN_menu_kawauso_text.7", ""}}));
  ASSERT_EQ(one.errors.size(), 1u) << joined(one.errors);
  EXPECT_EQ(one.errors[0],
            "texts: en.txt: missing entry ZUKAN_menu_kawauso_text.7; it shows as "
            "its key");
  EXPECT_EQ(one.tables[static_cast<int>(T::ZUKAN_menu_kawauso_text)][7],
            "ZUKAN_menu_kawauso_text.7");

  const game::text_file empty = game::parse_text_file("en.txt", "");
  // Twenty entries named one by one plus one line that counts the others.
  EXPECT_EQ(empty.errors.size(), 21u);
  EXPECT_TRUE(mentions(empty.errors, "en.txt: missing entry menu_text.0"));
  // Summed from the tables themselves, so the expected remainder follows when a table grows.
  int entries = 0;
  for (const auto& t : game::text_tables) entries += t.entries;
  // Twenty are named; the rest are counted in one line.
  EXPECT_TRUE(mentions(empty.errors, std::to_string(entries - 20) + " more entries missing"))
      << joined(empty.errors);
  for (int t = 0; t < game::text_table_count; ++t) {
    // Even with no input the tables have their full size, so code that indexes them needs no
    // length check. ASSERT guards the back() call below, which needs a table with entries.
    ASSERT_EQ(empty.tables[t].size(), static_cast<std::size_t>(game::text_tables[t].entries));
    EXPECT_EQ(empty.tables[t].back(),
              game::text_key(static_cast<text_table>(t), game::text_tables[t].entries - 1));
  }
}

TEST(text_file_format, a_missing_file_is_one_error_naming_it_and_every_entry_shows_its_key) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "og_no_texts";
  // A directory left over from an earlier run could hold an en.txt, so it is removed first.
  std::filesystem::remove_all(dir);
  const game::text_file f = game::load_text_file(1, dir);
  // An unreadable file gives this one error and no list of missing entries, unlike the empty file
  // in the test before.
  ASSERT_EQ(f.errors.size(), 1u);
  EXPECT_EQ(f.errors[0], "texts: cannot read " + (dir / "en.txt").string() +
                             "; every text of that language shows as its key");
  EXPECT_EQ(f.tables[static_cast<int>(T::ZUKAN_menu_text)][3], "ZUKAN_menu_text.3");
  // Sixteen letters with two entries each, a name and a hint.
  EXPECT_EQ(f.tables[static_cast<int>(T::ZUKAN_menu_letter_text)].size(), 32u);
}

// --- The shipped files -------------------------------------------------------------------------

struct quoted {
  text_table table;
  // Position within the table, the number after the dot in an entry's key.
  int index;
  const char* ja;
  const char* en;
};

// The game's fixed texts, as the windows must show them; descriptions are ours and not here.
const quoted fixed_texts[] = {
    {T::menu_text, 0, "たべもの", "FOOD"},
    {T::menu_text, 2, "ずかん", "BOOKS"},
    {T::FOOD_menu_text, 1, "けってい", "Buy"},
    {T::FOOD_menu_text, 2, "とじる", "Close"},
    {T::FOOD_time_menu_text, 0, "15分", "15 min"},
    {T::FOOD_time_menu_text, 2, "1時間", "1 hour"},
    {T::FOOD_time_menu_text, 4, "8時間", "8 hours"},
    {T::KANKYOU_menu_text, 1, "キャンプファイア", "Campfire"},
    {T::KANKYOU_menu_text, 5, "きのみ", "Tree nuts"},
    {T::KANKYOU_menu_text, 7, "レベルをあげる", "Level up"},
    {T::CONFIG_menu_text, 0, "設定", "Settings"},
    {T::CONFIG_menu_text, 6, "みる", "Open"},
    {T::CONFIG_menu_text, 7, "とじる", "Close"},
    {T::CONFIG_menu_text, 10, "English", "English"},
    {T::HLEP_menu_text, 0, "せつめい", "How to play"},
    {T::HLEP_menu_text, 1, "つぎへ", "Next"},
    {T::FEVERINF_menu_text, 0, "お手紙を読みますか？", "Read your letter?"},
    {T::FEVERINF_menu_text, 1,
     "※お手紙内容には広告が含まれます\nお手紙を読むと「FEVERTIME」開始！\nカワウソがいっぱいよって"
     "くるから\n"
     "一気に仲良くなるチャンス！",
     "*Letters come with an advert.\nReading one starts FEVER TIME!\nLots of otters will drop "
     "by:\nyour chance to make friends fast!"},
    {T::FEVERINF_menu_text, 2,
     "ごめんね\n動画が用意できていないみたい\nちょっとまってから\nもう一度えらんでね",
     "Sorry!\nThe video isn't ready yet.\nPlease wait a little\nand try again."},
    {T::ZUKAN_menu_text, 0, "ともだちのきろく", "Otter Friends"},
    {T::ZUKAN_menu_text, 1, "たっせいりつ", "\u3000"},
    {T::ZUKAN_menu_text, 2, "とじる", "Close"},
    {T::ZUKAN_menu_text, 3, "おいしそうなきろく", "Tasty Treats"},
    {T::ZUKAN_menu_text, 5, "おてがみ", "Letters"},
    {T::ZUKAN_menu_text, 7, "なかのよさ", "Friendship"},
    {T::ZUKAN_menu_text, 8, "もどる", "Back"},
    {T::ZUKAN_menu_kawauso_text, 0, "あそんだかいすう", "Times played"},
    {T::ZUKAN_menu_fish_text, 0, "いただいた\nかいすう", "Times eaten"},
    {T::ZUKAN_menu_animal_text, 1, "なかのよさ", "Friendship"},
};

// Entry names in kind order, each written to its own panel.
const std::array<std::array<const char*, 2>, 16> otter_entry_names{{
    {"ふつうカワウソ", "Ordinary otter"},
    {"まえがみカワウソ", "Fringe otter"},
    {"セクシーカワウソ", "Sexy otter"},
    {"はらぺこカワウソ", "Hungry otter"},
    {"べんきょうカワウソ", "Studious otter"},
    {"たらこカワウソ", "Tarako otter"},
    {"やさぐれカワウソ", "Rebel otter"},
    {"こどもカワウソ", "Little otter"},
    {"きんにくカワウソ", "Muscle otter"},
    {"メガネプロデューサーカワウソ", "Producer otter"},
    {"わんぱくカワウソ", "Cheeky otter"},
    {"りぼんカワウソ", "Ribbon otter"},
    {"アイドルカワウソ", "Idol otter"},
    {"アフロカワウソ", "Afro otter"},
    {"としよりカワウソ", "Grandpa otter"},
    {"ようかいカワウソ", "Spooky otter"},
}};
// Row k is compared with entry 1 + 2k of the fish table and with the panel named after
// game::food_names[k], so the rows must keep that order.
const std::array<std::array<const char*, 2>, 16> food_entry_names{{
    {"フナ", "Funa"},
    {"アユ", "Ayu"},
    {"イワナ", "Iwana"},
    {"ナマズ", "Catfish"},
    {"カイ", "Mussel"},
    {"シジミ", "Shijimi clam"},
    {"タニシ", "Pond snail"},
    {"マキガイ", "Spiral shell"},
    {"ウシガエル", "Bullfrog"},
    {"アマガエル", "Tree frog"},
    {"ヒキガエル", "Toad"},
    {"めずらしいカエル", "Rare frog"},
    {"サワガニ", "Stream crab"},
    {"アカテガニ", "Red crab"},
    {"ザリガニ", "Crayfish"},
    {"ヤドカリ", "Hermit crab"},
}};
// Row k belongs to entry 2 + 2k of the animal table and to the panel named after
// game::animal_names[k]. The last two names differ only by the number, which still tells their
// panels apart.
const std::array<std::array<const char*, 2>, 16> animal_entry_names{{
    {"カピバラ", "Capybara"},
    {"ウサギ", "Rabbit"},
    {"ノウサギ", "Hare"},
    {"リス", "Squirrel"},
    {"ビーバー", "Beaver"},
    {"オコジョ", "Stoat"},
    {"クロネコ", "Black cat"},
    {"ヤマネコ", "Wildcat"},
    {"きつね", "Fox"},
    {"はりねずみ", "Hedgehog"},
    {"モモンガ", "Flying squirrel"},
    {"バンビ", "Fawn"},
    {"たぬき", "Tanuki"},
    {"シロフクロウ", "Snowy owl"},
    {"ツチノコ", "Tsuchinoko"},
    {"ツチノコ2", "Tsuchinoko 2"},
}};

// Loads the files from the default place, without a directory argument, so this checks the texts
// the game itself reads.
TEST(shipped_texts, both_language_files_read_without_a_fault_and_fill_every_entry) {
  for (int language : {0, 1}) {
    const game::text_file f = game::load_text_file(language);
    EXPECT_TRUE(f.errors.empty()) << joined(f.errors);
    for (int t = 0; t < game::text_table_count; ++t)
      for (int i = 0; i < game::text_tables[t].entries; ++i) {
        const std::string& s = f.tables[t][i];
        // The parser accepts an empty text without an error, so a blank entry would get past the
        // check above and has to be caught here.
        EXPECT_FALSE(s.empty()) << game::text_key(static_cast<text_table>(t), i);
        // A doubled backslash is valid in the file but would leave a visible one in the window,
        // and no shipped text is meant to show one.
        EXPECT_EQ(s.find("\\"), s.npos) << game::text_key(static_cast<text_table>(t), i);
      }
  }
}

TEST(shipped_texts, the_fixed_texts_and_entry_names_are_letter_for_letter) {
  const game::text_file ja = game::load_text_file(0);
  const game::text_file en = game::load_text_file(1);
  auto at = [](const game::text_file& f, text_table t, int i) {
    return f.tables[static_cast<int>(t)][i];
  };
  for (const quoted& q : fixed_texts) {
    EXPECT_EQ(at(ja, q.table, q.index), q.ja) << game::text_key(q.table, q.index);
    EXPECT_EQ(at(en, q.table, q.index), q.en) << game::text_key(q.table, q.index);
  }
  // The tables have different layouts. An otter takes four entries from 2 on, a name and three
  // lines: kind 1 has its name at 6 and its lines at 7 to 9. Food pairs a name and a line from 1
  // on, animals from 2 on and letters from 0 on.
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(at(ja, T::ZUKAN_menu_kawauso_text, 2 + 4 * k), otter_entry_names[k][0]) << k;
    EXPECT_EQ(at(en, T::ZUKAN_menu_kawauso_text, 2 + 4 * k), otter_entry_names[k][1]) << k;
    EXPECT_EQ(at(ja, T::ZUKAN_menu_fish_text, 1 + 2 * k), food_entry_names[k][0]) << k;
    EXPECT_EQ(at(en, T::ZUKAN_menu_fish_text, 1 + 2 * k), food_entry_names[k][1]) << k;
    EXPECT_EQ(at(ja, T::ZUKAN_menu_animal_text, 2 + 2 * k), animal_entry_names[k][0]) << k;
    EXPECT_EQ(at(en, T::ZUKAN_menu_animal_text, 2 + 2 * k), animal_entry_names[k][1]) << k;
    // Kinds count from 0 but letters are numbered from 1, so kind 0 is "Letter 1".
    const std::string n = std::to_string(k + 1);
    EXPECT_EQ(at(ja, T::ZUKAN_menu_letter_text, 2 * k), "おてがみ" + n);
    EXPECT_EQ(at(en, T::ZUKAN_menu_letter_text, 2 * k), "Letter " + n);
  }
}

TEST(shipped_texts, descriptions_are_written_for_every_kind_in_both_languages_and_differ) {
  const game::text_file ja = game::load_text_file(0);
  const game::text_file en = game::load_text_file(1);
  // The description places: otter lines 1 to 3, food, animal and letter lines, facilities.
  std::vector<std::pair<text_table, int>> places;
  for (int k = 0; k < 16; ++k) {
    for (int line = 1; line <= 3; ++line)
      places.push_back({T::ZUKAN_menu_kawauso_text, 2 + 4 * k + line});
    places.push_back({T::ZUKAN_menu_fish_text, 2 + 2 * k});
    places.push_back({T::ZUKAN_menu_animal_text, 3 + 2 * k});
    places.push_back({T::ZUKAN_menu_letter_text, 2 * k + 1});
  }
  for (int i : {2, 4, 6}) places.push_back({T::KANKYOU_menu_text, i});
  for (const game::text_file* f : {&ja, &en}) {
    // A fresh set for each language: a text may not occur twice within one file, wherever its
    // place is. Equal texts across the two files are caught by the loop after this one.
    std::set<std::string> seen;
    for (auto [t, i] : places) {
      const std::string& s = f->tables[static_cast<int>(t)][i];
      EXPECT_TRUE(seen.insert(s).second) << "written twice: " << s;
    }
  }
  for (auto [t, i] : places)
    EXPECT_NE(ja.tables[static_cast<int>(t)][i], en.tables[static_cast<int>(t)][i])
        << game::text_key(t, i);
  // Only the Japanese file is held to the line break here; the English descriptions may be laid
  // out differently.
  for (int i : {2, 4, 6})
    EXPECT_NE(ja.tables[static_cast<int>(T::KANKYOU_menu_text)][i].find('\n'), std::string::npos)
        << "facility descriptions take two lines";
  // A letter hints; it never gives the figure of its condition away.
  for (int n = 1; n <= 16; ++n)
    for (const game::text_file* f : {&ja, &en}) {
      // Letter n has its hint at 2n - 1: letter 1 at entry 1, letter 16 at entry 31, the last of
      // the table.
      const std::string& s = f->tables[static_cast<int>(T::ZUKAN_menu_letter_text)][2 * n - 1];
      EXPECT_EQ(s.find_first_of("0123456789"), s.npos) << "letter " << n << ": " << s;
    }
}

// --- The manager and its writers ---------------------------------------------------------------

class text_manager_test : public testing_support::engine_fixture {
 protected:
  // Canvas with a label at every path the writers name (text "scene"), less `leave_out`; the
  // manager on "TEXT_manager" reading its files from `dir` (empty: the shipped ones).
  platform::scene& start(std::set<std::string> leave_out = {}, std::filesystem::path dir = {}) {
    // Both arguments are captured by copy, so the builder does not depend on how long the
    // parameters of start() live.
    load("texts", [leave_out, dir](platform::scene& s) {
      platform::scene_object& canvas = s.add_root("Canvas");
      canvas.ui_root = true;
      // The labels are built from the same list the writers use, so a path added to a writer
      // appears in this scene without a change here.
      for (int w = 0; w < game::text_writer_count; ++w)
        for (const game::label_write& lw : game::label_writes(static_cast<game::text_writer>(w))) {
          if (leave_out.count(lw.path)) continue;
          platform::scene_object* at = &canvas;
          std::string_view rest = lw.path;
          // Takes one step of the path per round. For "zukan1/title" the first round gives
          // "zukan1" and leaves "title"; the second finds no slash, takes "title" and empties the
          // rest, which ends the loop.
          while (!rest.empty()) {
            const std::size_t slash = rest.find('/');
            const std::string step(rest.substr(0, slash));
            rest = slash == rest.npos ? std::string_view() : rest.substr(slash + 1);
            platform::scene_object* next = at->find_child(step);
            // An existing child is reused, because many paths share their first steps. Adding it
            // again would make a second "zukan1" beside the first, and a lookup by path could then
            // miss the labels under one of them.
            at = next ? next : &at->add_child(step);
          }
          // The text "scene" marks a label that no writer has touched, and several tests compare
          // against it.
          at->label = platform::label{"scene"};
        }
      s.add_root("TEXT_manager").add<game::TEXT_manager>().text_dir = dir;
    });
    // Tests read the labels only after this frame, when the manager has already acted on the
    // stored language.
    frame();
    return s();
  }
  // Has to come before start() to decide the language a scene opens with; the manager already
  // running is switched through its own methods.
  void set_language(int value) { set(game::keys::KEY_LANGUAGE, value); }
  // A missing object or label gives a text that names the path, so a failed comparison says where
  // to look instead of crashing on a null pointer.
  std::string text(std::string_view path) {
    platform::scene_object* o = e.current_scene()->find_path("Canvas/" + std::string(path));
    return o && o->label ? o->label->text : "(no label at " + std::string(path) + ")";
  }
  // Dereferences without a check, so it may be called only after start() has built the scene.
  game::TEXT_manager& manager() {
    return *e.current_scene()->find("TEXT_manager")->get<game::TEXT_manager>();
  }
  std::map<std::string, std::string> all_labels() {
    // Keyed by path, so a label named by more than one writer is counted once.
    std::map<std::string, std::string> out;
    for (int w = 0; w < game::text_writer_count; ++w)
      for (const game::label_write& lw : game::label_writes(static_cast<game::text_writer>(w)))
        out[lw.path] = text(lw.path);
    return out;
  }
};

TEST_F(text_manager_test, at_creation_the_stored_language_fills_every_label_its_writers_name) {
  struct row {
    int stored;  // -1: never written
    int shown;   // 0 Japanese, 1 English
  };
  // The row with no stored language has to run first: the later rows write the key and nothing
  // here removes it again. The loop then builds a new scene for each row.
  for (const row r : {row{-1, 0}, row{0, 0}, row{1, 1}}) {
    if (r.stored >= 0) set_language(r.stored);
    start();
    game::TEXT_manager& m = manager();
    EXPECT_EQ(m.CANVAS, e.current_scene()->find("Canvas"));
    // Compares each label with the table entry its own writer names. The fixed samples further
    // down are still needed, because this loop alone would pass if the list itself named a wrong
    // entry.
    for (int w = 0; w < game::text_writer_count; ++w)
      for (const game::label_write& lw : game::label_writes(static_cast<game::text_writer>(w)))
        EXPECT_EQ(text(lw.path), m.entry(lw.table, lw.index)) << lw.path;
    const auto expect = [&](const char* path, const char* ja, const char* en) {
      EXPECT_EQ(text(path), r.shown == 0 ? ja : en) << path << " stored " << r.stored;
    };
    expect("menu1/Text", "たべもの", "FOOD");
    expect("esa_wind/tabemono5/Button/Text", "けってい", "Buy");
    expect("esa_wind/tabemono3/performance", "1時間", "1 hour");
    expect("kan_wind/set3/button/Text", "レベルをあげる", "Level up");
    expect("setting_wind/SE/OFF/Text", "OFF", "OFF");
    expect("Help/Image2_eng/return/Text", "とじる", "Close");
    expect("letter_pop_inf/return/Text", "とじる", "Close");
    expect("wind3/comp_Text", "たっせいりつ", "\u3000");
    expect("wind4/return/Text", "とじる", "Close");
    expect("zukan4/Tips16/return/Text", "もどる", "Back");
    expect("wind4/title", "おてがみ", "Letters");
    expect("zukan4/title", "おてがみ", "Letters");
    expect("zukan2/Item_crabD/count", "いただいた\nかいすう", "Times eaten");
    expect("zukan3/animal_tuti2/lave_count", "なかのよさ", "Friendship");
    // Each panel gets its own kind's name.
    for (int k = 0; k < 16; ++k) {
      std::string food(game::food_names[k]);
      // The first four food panels are spelled with a capital F, as in "Item_FishA", while later
      // ones such as "Item_crabD" use the name as it stands.
      if (k < 4) food[0] = 'F';
      const std::string n = std::to_string(k + 1);
      EXPECT_EQ(text("zukan1/kawauso_" + std::string(game::otter_names[k]) + "/name"),
                otter_entry_names[k][r.shown]);
      EXPECT_EQ(text("zukan2/Item_" + food + "/name"), food_entry_names[k][r.shown]);
      EXPECT_EQ(text("zukan3/animal_" + std::string(game::animal_names[k]) + "/name"),
                animal_entry_names[k][r.shown]);
      EXPECT_EQ(text("zukan4/Tips" + n + "/name"), (r.shown == 0 ? "おてがみ" : "Letter ") + n);
      // ... and its own description lines.
      const std::string otter = "zukan1/kawauso_" + std::string(game::otter_names[k]) + "/";
      for (int line = 1; line <= 3; ++line)
        EXPECT_EQ(text(otter + "report" + std::to_string(line)),
                  m.ZUKAN_menu_kawauso_text[2 + 4 * k + line]);
      EXPECT_EQ(text("zukan2/Item_" + food + "/report1"), m.ZUKAN_menu_fish_text[2 + 2 * k]);
      EXPECT_EQ(text("zukan3/animal_" + std::string(game::animal_names[k]) + "/report1"),
                m.ZUKAN_menu_animal_text[3 + 2 * k]);
      EXPECT_EQ(text("zukan4/Tips" + n + "/report1"), m.ZUKAN_menu_letter_text[2 * k + 1]);
    }
    // Nothing may be logged along the way, neither a label that could not be found nor a fault in
    // the language files.
    EXPECT_TRUE(log.take_recent().empty());
  }
}

TEST_F(text_manager_test, another_stored_language_leaves_every_label_as_the_scene_built_it) {
  // The value 2 belongs to neither language, so the manager has no file to choose.
  set_language(2);
  start();
  for (const auto& [path, shown] : all_labels()) EXPECT_EQ(shown, "scene") << path;
  // The tables stay empty as well, so it is the load below that fills them and not an earlier one.
  EXPECT_TRUE(manager().ZUKAN_menu_text.empty());
  // An unknown number is ignored here just as it is when stored: there is no fallback to Japanese.
  manager().LANGUGE_Select(7);
  EXPECT_EQ(text("menu3/Text"), "scene");

  // The settings' switch still works: a table load by name, then the rewrite.
  ASSERT_TRUE(e.current_scene()->find("TEXT_manager")->call("menu_message_list_ENG"));
  EXPECT_EQ(text("menu3/Text"), "scene") << "loading the tables writes no label";
  ASSERT_TRUE(e.current_scene()->find("TEXT_manager")->call("LANGUGE_SET"));
  EXPECT_EQ(text("menu3/Text"), "BOOKS");
  EXPECT_EQ(store->read_int(game::keys::KEY_LANGUAGE, 0), 2) << "the manager stores nothing";
}

TEST_F(text_manager_test, switching_twice_reads_exactly_as_one_switch_to_the_last_language) {
  start();
  game::TEXT_manager& m = manager();
  m.menu_message_list_ENG();
  m.LANGUGE_SET();
  // A copy of every label, kept for the comparison at the end after the tables have changed twice.
  const auto english = all_labels();
  // The first otter's third line is entry 2 + 4*0 + 3 = 5.
  EXPECT_EQ(english.at("zukan1/kawauso_ken/report3"), m.ZUKAN_menu_kawauso_text[5]);
  m.menu_message_list_JP();
  m.LANGUGE_SET();
  // Loading has to replace the tables. If it appended to them, entry 2 would still hold the
  // English name and this label would not change back.
  EXPECT_EQ(text("zukan1/kawauso_ken/name"), "ふつうカワウソ");
  // One call that both loads and writes must give the same labels as the two separate steps above.
  m.LANGUGE_Select(1);
  EXPECT_EQ(all_labels(), english);
}

TEST_F(text_manager_test, each_writer_writes_only_its_own_labels) {
  // With no language chosen at the start, all labels still read "scene", so whatever changes later
  // comes from the writer just called.
  set_language(2);
  start();
  game::TEXT_manager& m = manager();
  // Loads the Japanese tables without writing a label, which gives the writers something to write.
  m.menu_message_list_JP();
  // Each writer is paired with one label of its own. The order matters only in that a label must
  // still be untouched when its writer's turn comes.
  const std::pair<const char*, const char*> writers[] = {
      {"menu_message_text", "menu2/Text"},
      {"FOOD_menu_message_text", "esa_wind/title"},
      {"KANKYOU_menu_message_text", "kan_wind/set2/report"},
      {"CONFIG_menu_message_text", "setting_wind/HELP/HELP/Text"},
      {"HELP_menu_message_text", "Help/title"},
      {"INF_menu_message_text", "letter_pop/inf"},
      {"ZUKAN_top_message_text", "wind2/title"},
      {"ZUKAN_kawauso_message_text", "zukan1/title"},
      {"ZUKAN_fish_message_text", "zukan2/Item_FishA/report1"},
      {"ZUKAN_animal_message_text", "zukan3/animal_kapi/report1"},
      {"ZUKAN_letter_message_text", "zukan4/Tips1/report1"},
  };
  std::size_t written_before = 0;
  for (const auto& [writer, label] : writers) {
    // Fails if a writer that ran earlier has already filled this label.
    ASSERT_EQ(text(label), "scene") << writer;
    ASSERT_TRUE(e.current_scene()->find("TEXT_manager")->call(writer)) << writer;
    EXPECT_NE(text(label), "scene") << writer;
    std::size_t written = 0;
    // The comparison adds 1 for each label that no longer reads "scene". The total has to grow
    // with each writer, so each one fills at least one label that the earlier ones left alone.
    for (const auto& [path, shown] : all_labels()) written += shown != "scene";
    EXPECT_GT(written, written_before) << writer;
    written_before = written;
  }
  // Together the writers reach every label, so none is left with the text of the scene.
  EXPECT_EQ(written_before, all_labels().size());
}

TEST_F(text_manager_test, a_label_missing_from_the_scene_is_named_and_the_others_are_written) {
  const std::set<std::string> gone = {"zukan1/kawauso_rika/report2", "kan_wind/title"};
  // In strict mode, which is on until the next line, a missing label stops the start with an
  // exception.
  EXPECT_THROW(start(gone), std::logic_error);

  // Without strict mode the same gap is only logged, and the writers go on with their other
  // labels.
  e.strict = false;
  start(gone);
  const std::vector<std::string> missing =
      game::missing_text_labels(*e.current_scene()->find("Canvas"));
  // Compared as sets because the order of the report does not matter; a label reported without
  // being gone would fail too.
  EXPECT_EQ(std::set<std::string>(missing.begin(), missing.end()), gone);
  const std::vector<std::string> lines = log.take_recent();
  EXPECT_TRUE(mentions(lines, "TEXT_manager: ZUKAN_kawauso_message_text",
                       "\"Canvas/zukan1/kawauso_rika/report2\""))
      << joined(lines);
  EXPECT_TRUE(mentions(lines, "KANKYOU_menu_message_text", "\"Canvas/kan_wind/title\""));
  // Entry 49 is 2 + 4*11 + 3, the third line of kind 11. It comes right after the missing second
  // line, so the writer did not stop at the gap.
  EXPECT_EQ(text("zukan1/kawauso_rika/report3"), manager().ZUKAN_menu_kawauso_text[49]);
  EXPECT_EQ(text("kan_wind/set1/title"), "キャンプファイア");
}

TEST_F(text_manager_test, a_broken_language_file_is_reported_at_start_and_shows_keys_not_blanks) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "og_texts_fix";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Entry 3 of ZUKAN_menu_text is dropped and menu_text.1 loses its "=". The stream is a
  // temporary, so the file is flushed and closed at the end of this statement, before start()
  // reads it.
  std::ofstream(dir / "ja.txt") << complete_file(
      {{"ZUKAN_menu_text.3", ""}, {"menu_text.1", "menu_text.1 かんきょう"}});
  // en.txt is missing: reported at start although Japanese is played.
  start({}, dir);
  const std::vector<std::string> lines = log.take_recent();
  const std::string ja = (dir / "ja.txt").string();
  EXPECT_TRUE(mentions(lines, "texts: " + ja + ": missing entry ZUKAN_menu_text.3"))
      << joined(lines);
  EXPECT_TRUE(mentions(lines, "texts: " + ja + ":3: no \"=\"")) << joined(lines);
  EXPECT_TRUE(mentions(lines, "texts: cannot read " + (dir / "en.txt").string())) << joined(lines);
  // Two windows take their title from this one entry, so both show its key.
  EXPECT_EQ(text("wind2/title"), "ZUKAN_menu_text.3");
  EXPECT_EQ(text("zukan2/title"), "ZUKAN_menu_text.3");
  EXPECT_EQ(text("menu2/Text"), "menu_text.1");
  // The entries around the broken ones keep their texts; a fault does not discard the whole file.
  EXPECT_EQ(text("menu1/Text"), "text menu_text.0");

  // Switching to the language whose file is missing still works, and its labels change to keys
  // instead of keeping the Japanese texts.
  manager().LANGUGE_Select(1);
  // The third letter is kind 2, so its hint is entry 2*2 + 1 = 5.
  EXPECT_EQ(text("zukan4/Tips3/report1"), "ZUKAN_menu_letter_text.5");
  EXPECT_EQ(text("wind/comp_Text"), "ZUKAN_menu_text.1");
  std::filesystem::remove_all(dir);
}

}  // namespace
