// How long the player was away, as the welcome-back card says it.
#include <gtest/gtest.h>

#include "shell/welcome_back.h"

namespace {

const std::vector<std::string> words = {"", "", "{} min", "{} h", "1 day", "{} days"};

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

}  // namespace
