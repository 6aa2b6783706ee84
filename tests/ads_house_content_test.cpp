// What the house advertising says: the books' completion over all sixty-four kinds, in the
// player's language, and the otters met for the show; and the game hands it to the backend of the
// running app.
#include <gtest/gtest.h>

#include "ads/house_ads.h"
#include "support/scenario.h"

namespace {

TEST(house_content, the_completion_banner_counts_every_book_and_speaks_the_language) {
  const struct {
    const char* progress;
    int language;
    const char* says;
  } cases[] = {
      {"", 1, "Your books are 0% full"},
      {"set KEY_OBJ_CURRNT_KEN 5\n", 1, "Your books are 2% full"},
      {"set KEY_OBJ_CURRNT_KEN 5\nset KEY_Item_CURRNT_fishA 1\nset KEY_Animal_CURRNT_kapi 2\n"
       "set KEY_Tips_CURRNT_16 1\n",
       0, "ずかんは 6% うまったよ"},
  };
  // Each kind counts once, however many were met. One kind of 64 is 1.56%, shown as 2%, although
  // KEN stands at 5; four kinds are 6.25%, shown as 6%.
  for (const auto& c : cases) {
    testing_support::scenario sc;
    sc.run(c.progress);
    const auto content = game::house_content_of(sc.runner().store(), c.language);
    // Stops the test here if the list is shorter, because the next line indexes banner 2.
    ASSERT_EQ(content.banners.size(), 4u);
    EXPECT_EQ(content.banners[2].headline, c.says) << c.progress;
  }
}

TEST(house_content, the_show_has_the_otters_met_and_familiar_faces_before_any) {
  testing_support::scenario none;
  // With nothing met, three fixed otters fill the show, so the cast is not empty.
  EXPECT_EQ(game::house_content_of(none.runner().store(), 1).show.actors,
            (std::vector<std::string>{"otter_ken", "otter_maegami", "otter_fuziko"}));
  testing_support::scenario met;
  met.run("set KEY_OBJ_CURRNT_GINJI 1\nset KEY_OBJ_CURRNT_YOUKAI 9\n");
  const auto content = game::house_content_of(met.runner().store(), 0);
  // Once any otter is met the fixed three give way. A count of 9 still lists its otter once.
  EXPECT_EQ(content.show.actors, (std::vector<std::string>{"otter_ginji", "otter_youkai"}));
  EXPECT_EQ(content.show.title, "カワウソショー");
}

TEST(house_content, reaches_the_house_backend_of_a_running_game_and_follows_the_language) {
  testing_support::scenario sc;
  // The house backend is chosen before the start, so the game comes up with it already in place.
  sc.run("ads backend house\nset HELP 1\nset KEY_LANGUAGE 1\nstart main\nframes 2");
  const platform::house_content* shown = sc.engine().ads().house();
  ASSERT_NE(shown, nullptr);
  ASSERT_FALSE(shown->banners.empty());
  EXPECT_EQ(shown->banners[0].headline, "Tip: tap an otter");
  // The language changes in the running game; 2.1 s of play is enough for the banners to follow
  // without a restart.
  sc.run("set KEY_LANGUAGE 0\nrun 2.1");
  // The content is asked for again here, so the check does not lean on the pointer taken before
  // the change.
  EXPECT_EQ(sc.engine().ads().house()->banners[0].headline, "ヒント:カワウソをタッチ");
}

}  // namespace
