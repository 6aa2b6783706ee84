// Sharing on the real main scene: the screenshot written as image.png in the data folder a frame
// after the request, the share text by language with the link, and the two web addresses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ads/sharing.h"
#include "support/scenario.h"

namespace {

using testing_support::scenario;

// Presses the main scene's sharing buttons in scripted scenarios and compares what dump share
// prints with the exact record expected. A picture share is spread over frames: the request
// deletes any old picture, the next frame writes a new one, and the frame after that finds the
// file and shares it. Dumping also empties the record, so the tests dump before the step they
// measure. The two web addresses need no capture and are read back straight after the press.
const std::string link = "https://otterglade.example.org/apps/";
const std::string composer =
    "https://twitter.com/intent/tweet?&text=%20%23%E3%82%AB%E3%83%AF%E3%82%A6%E3%82%BD";

// Cuts the string to the count really read, so a missing or short file gives a shorter string and
// fails the comparison instead of leaving padding zeros in it.
std::string first_bytes(const std::filesystem::path& p, std::size_t n) {
  std::ifstream in(p, std::ios::binary);
  std::string s(n, '\0');
  in.read(s.data(), static_cast<std::streamsize>(n));
  return s.substr(0, static_cast<std::size_t>(in.gcount()));
}

TEST(sharing, the_share_sheet_gets_the_language_text_the_link_and_the_picture) {
  const struct {
    int language;
    const char* text;
  } cases[] = {{0, "#カワウソの森"}, {1, "#OtterGlade"}};
  // Each language gets its own scenario, since the check that no picture exists yet would fail in
  // a data folder that has already been shared from.
  for (const auto& c : cases) {
    scenario game;
    game.run("start main\nframes 2\nset KEY_LANGUAGE " + std::to_string(c.language) +
             "\ndump share");
    const auto picture = game.data_dir() / game::ShareController::picture_name;
    game.run("press Canvas/share_button");
    EXPECT_EQ(game.run("dump share"), "") << "nothing is shared before the capture";
    EXPECT_FALSE(std::filesystem::exists(picture));
    game.run("frames 1");
    EXPECT_TRUE(std::filesystem::exists(picture)) << "the frame after the request is captured";
    EXPECT_EQ(first_bytes(picture, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(game.run("dump share"), "") << "the file lands after that frame's own check";
    // Counted from the press: after 0 frames there is nothing, after 1 the picture exists, after 2
    // the share is recorded.
    game.run("frames 1");
    EXPECT_EQ(game.run("dump share"),
              "share: share " + picture.string() + " | " + c.text + " | " + link + "\n");
  }
}

TEST(sharing, a_second_share_overwrites_the_picture_and_another_language_shares_nothing) {
  scenario game;
  game.run("start main\nframes 2\nset KEY_LANGUAGE 1\npress Canvas/share_button\nframes 3");
  const auto picture = game.data_dir() / game::ShareController::picture_name;
  ASSERT_TRUE(std::filesystem::exists(picture));
  // Plain text has no PNG signature, so the signature check further down can pass only if the
  // capture wrote the file anew.
  std::ofstream(picture, std::ios::binary) << "an old picture";
  // The dump throws away the first share's record; without it the final comparison would see two
  // lines.
  game.run("dump share\ncall ShareController Share");
  EXPECT_FALSE(std::filesystem::exists(picture)) << "the share deletes the old picture first";
  game.run("frames 3");
  EXPECT_EQ(first_bytes(picture, 4), "\x89PNG");
  EXPECT_EQ(game.run("dump share"),
            "share: share " + picture.string() + " | #OtterGlade | " + link + "\n");

  // The picture is there while the record stays empty, so the language decides whether anything is
  // shared, not whether the file is written.
  game.run("set KEY_LANGUAGE 7\ncall ShareController Share\nframes 3");
  EXPECT_TRUE(std::filesystem::exists(picture));
  EXPECT_EQ(game.run("dump share"), "") << "a language other than 0 and 1 shares nothing";
}

TEST(sharing, the_post_button_opens_the_escaped_composer_in_every_language) {
  for (int language : {0, 1}) {
    scenario game;
    game.run("start main\nframes 2\nset KEY_LANGUAGE " + std::to_string(language) +
             "\ndump share\npress Canvas/post_button");
    EXPECT_EQ(game.run("dump share"), "share: open " + composer + "\n") << language;
  }
  // The path and query are appended directly to the given base, which therefore carries no
  // trailing slash.
  EXPECT_EQ(game::twitter::composer_address("https://x.example"),
            "https://x.example/intent/tweet?&text=%20%23%E3%82%AB%E3%83%AF%E3%82%A6%E3%82%BD");
}

TEST(sharing, the_other_games_button_opens_the_link) {
  scenario game;
  game.run("start main\nframes 2\ndump share\npress Canvas/other_games_button");
  EXPECT_EQ(game.run("dump share"), "share: open " + link + "\n");
}

TEST(sharing, the_ways_out_say_whether_the_browser_opens_or_the_link_was_copied) {
  struct row {
    bool browser;
    int language;
    const char* button;
    const char* said;
  } rows[] = {
      {true, 1, "post_button", "Your browser is opening the page."},
      {false, 1, "other_games_button", "No browser could be opened here."},
      {false, 0, "post_button", "ブラウザをひらけませんでした。"},
  };
  for (const row& r : rows) {
    scenario game;
    game.run("set KEY_LANGUAGE " + std::to_string(r.language) + "\nstart main\nframes 2");
    // Set before the press, because the press is what picks the message and fills the clipboard.
    game.runner().share().has_browser = r.browser;
    game.run(std::string("press Canvas/") + r.button);
    const std::string note = game.run("dump scene Canvas/browser_note/Text");
    EXPECT_NE(note.find(r.said), std::string::npos) << r.button << ": " << note;
    // Searching backwards from position 0 tests the prefix alone. An unset clipboard becomes an
    // empty string, which gives npos and fails.
    if (!r.browser)
      EXPECT_EQ(game.runner().share().clipboard.value_or("").rfind("https://", 0), 0u)
          << "the link goes on the clipboard";
    game.run("run 5");
    EXPECT_NE(game.run("dump scene Canvas/browser_note").find("\"name\":\"browser_note\",\"active\":false"),
              std::string::npos)
        << "the note goes by itself";
  }
}

TEST(sharing, query_escaping_keeps_any_text_inside_the_query_value) {
  const std::string hostile = "x&text=y#frag /../?a=b\n\"<>";
  const std::string escaped = platform::escape_query_value(hostile);
  EXPECT_EQ(escaped.find_first_of("&#/?= \n\"<>"), std::string::npos) << escaped;
  // Letters and dots pass unchanged and the other characters here become a percent sign with two
  // hex digits, so the newline turns into %0A.
  EXPECT_EQ(escaped, "x%26text%3Dy%23frag%20%2F..%2F%3Fa%3Db%0A%22%3C%3E");
}

}  // namespace
