// How long the player was away, as the welcome-back card says it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/scene.h"
#include "platform/display/render.h"
#include "shell/welcome_back.h"
#include "support/scenario.h"

namespace {

// Checks how the time away is worded, then whether the finished card has room for its text. The
// first two tests hand seconds straight to away_text; the last plays a scripted scenario for each
// language setting and walks the card's object tree, so a label added to the card is measured
// without being named here.
const std::vector<std::string> words = {"", "", "{} min", "{} h", "1 day", "{} days"};

// The cases sit on both sides of each unit's edge: 172799 s is one second short of two days and
// still says "1 day", and a negative time counts as zero minutes.
TEST(welcome_back, away_text_rounds_down_to_the_largest_whole_unit) {
  const struct {
    double seconds;
    const char* says;
  } cases[] = {
      {600, "10 min"},        {659, "10 min"},     {3599, "59 min"}, {3600, "1 h"},
      {86399, "23 h"},        {86400, "1 day"},    {172799, "1 day"}, {172800, "2 days"},
      {259200 + 3600, "3 days"}, {-5, "0 min"},
  };
  for (const auto& c : cases) EXPECT_EQ(game::away_text(c.seconds, words), c.says) << c.seconds;
}

TEST(welcome_back, away_text_with_missing_words_says_nothing_rather_than_failing) {
  EXPECT_EQ(game::away_text(900, {}), "");
}

// Visits the parent before its children and builds the path from object names, which the failure
// message prints.
void each_label(const platform::scene_object& o, const std::string& path,
                const std::function<void(const platform::label&, const std::string&)>& f) {
  if (o.label) f(*o.label, path);
  for (auto& c : o.children()) each_label(*c, path + "/" + c->name(), f);
}

TEST(welcome_back, every_word_of_the_card_fits_in_both_languages_at_its_longest) {
  for (int language : {0, 1}) {
    testing_support::scenario sc;
    // Three days away with the feed run out: the longest lines and the feed button.
    sc.run("clock 2026-12-22T09:00:00Z\nset HELP 1\nset KEY_LANGUAGE " + std::to_string(language) +
           "\nstart main\nrun 1\nquit\naway 259200\nstart main\nrun 1");
    const platform::scene_object* card = sc.scene().find("welcome_card");
    ASSERT_NE(card, nullptr) << language;
    int checked = 0;
    each_label(*card, "welcome_card", [&](const platform::label& l, const std::string& path) {
      if (l.text.empty()) return;
      ++checked;
      EXPECT_TRUE(platform::label_fits(l)) << path << " in language " << language << ": \""
                                           << l.text << "\"";
    });
    // Labels without text are skipped, so a card that came up blank would pass unless a minimum
    // were counted.
    EXPECT_GE(checked, 6) << language;
  }
}

}  // namespace
