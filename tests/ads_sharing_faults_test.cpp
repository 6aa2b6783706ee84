// A share whose picture cannot be taken says so and opens nothing, and the next share works.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ads/sharing.h"
#include "support/scenario.h"

namespace {

// Blocks the share picture's path with a folder, checks that the share opens nothing and logs one
// line about the obstacle, then clears the path and shares again in the same scenario.
TEST(sharing_faults, a_folder_where_the_picture_goes_shares_nothing_and_says_so) {
  testing_support::scenario game;
  game.run("start main\nframes 2\nset KEY_LANGUAGE 1\ndump share\ndump log");
  const auto picture = game.data_dir() / game::ShareController::picture_name;
  std::filesystem::create_directories(picture);
  // The file inside matters: a plain filesystem remove refuses a folder that is not empty, so the
  // old-picture deletion cannot quietly clear the way.
  std::ofstream(picture / "holiday.jpg") << "the player's own";
  game.run("press Canvas/share_button\nframes 5");
  EXPECT_EQ(game.run("dump share"), "") << "nothing opens";
  const auto lines = game.lines_with("dump log", "log: share: ");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(picture.string() + " is in the way of the picture"), std::string::npos)
      << lines[0];
  EXPECT_TRUE(std::filesystem::exists(picture / "holiday.jpg")) << "nothing of the folder is lost";

  std::filesystem::remove_all(picture);
  game.run("press Canvas/share_button\nframes 3");
  EXPECT_NE(game.run("dump share").find("share: share " + picture.string()), std::string::npos);
}

}  // namespace
