// The three ways out of the game: the share button (a screenshot with a short text and the link),
// the post button (the social network's composer) and the maker's page of other apps.
#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace game {

class ShareController : public platform::behaviour_of<ShareController> {
 public:
  // Share.
  const platform::operation_table& operations() const override;
  // Starts `_Share` and returns at once.
  void Share();

  static constexpr const char* picture_name = "image.png";
  // How long a share waits for its picture before it gives up.
  static constexpr double capture_wait_seconds = 3;

 private:
  platform::routine _Share();
};

class twitter : public platform::behaviour_of<twitter> {
 public:
  // oncilck, browser_note_OFF.
  const platform::operation_table& operations() const override;
  void oncilck();
  // Hides the strip that said what the press did (the browser opening, or the link copied).
  void browser_note_OFF();

  static constexpr const char* post_text = " #カワウソ";
  // host + "/intent/tweet?&text=" + the text escaped as a query value; empty without a host.
  static std::string composer_address(const std::string& host);
};

class other_games : public platform::behaviour_of<other_games> {
 public:
  // oncilck, browser_note_OFF.
  const platform::operation_table& operations() const override;
  void oncilck();
  void browser_note_OFF();
};

}  // namespace game
