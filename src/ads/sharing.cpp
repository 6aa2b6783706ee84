// Sharing and the two links.
#include "ads/sharing.h"

#include <filesystem>

#include "ads/ad_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/sharing.h"
#include "platform/storage/settings.h"
#include "platform/storage/store.h"
#include "shell/text_manager.h"
#include "state/keys.h"

namespace game {

namespace {

constexpr double browser_note_seconds = 4;

// Opens an address only once it is checked to be https: a settings file is outside the game's
// hands, and the browser would follow a javascript: or file: address as readily.
// Then the player is told, in their language, what happened: the browser is opening, or none
// could be and the link is on the clipboard. The strip goes by itself (`browser_note_OFF`).
void open_checked(platform::behaviour& b, const std::string& address, const char* what) {
  if (address.empty()) {
    b.log().write(std::string(what) + ": its address is not set (see the settings); nothing opens");
    return;
  }
  if (!platform::is_https_address(address)) {
    b.log().write(std::string(what) + ": not an https address; nothing opens");
    return;
  }
  const bool opened = b.engine().share().open_address(address);
  platform::scene_object* canvas = b.find("Canvas");
  platform::scene_object* note = canvas ? canvas->find_child("browser_note") : nullptr;
  if (!note) return;
  if (platform::scene_object* text = note->find_child("Text"); text && text->label)
    if (auto* texts = b.find_behaviour<TEXT_manager>("TEXT_manager"))
      text->label->text = texts->entry(text_table::HOUSE_menu_text, opened ? 16 : 17);
  note->set_active(true);
  b.invoke("browser_note_OFF", browser_note_seconds);
}

void hide_browser_note(const platform::behaviour& b) {
  platform::scene_object* canvas = b.find("Canvas");
  if (platform::scene_object* note = canvas ? canvas->find_child("browser_note") : nullptr)
    note->set_active(false);
}

}  // namespace

const platform::operation_table& ShareController::operations() const {
  static const auto table =
      platform::operation_table::of<ShareController>({{"Share", &ShareController::Share}});
  return table;
}

void ShareController::Share() {
  start_routine(_Share());
}

platform::routine ShareController::_Share() {
  namespace fs = std::filesystem;
  const fs::path picture = engine().data_dir() / picture_name;
  std::error_code ec;
  fs::remove(picture, ec);
  // A folder of that name (or anything else that would not go) would pass for the picture at once.
  if (fs::exists(fs::symlink_status(picture, ec))) {
    log().write("share: " + picture.string() + " is in the way of the picture and cannot be " +
                "removed (" + (ec ? ec.message() : std::string("not a file")) +
                "); nothing is shared");
    co_return;
  }
  engine().share().capture_screen(picture);
  // The capture lands after a frame has been drawn; until then, look again every frame. One that
  // fails leaves no file: after a few seconds of frames without it, nothing is shared.
  const double asked_at = engine().game_time();
  while (!fs::is_regular_file(picture, ec)) {
    if (engine().game_time() - asked_at > capture_wait_seconds) {
      log().write("share: the screen capture " + picture.string() +
                  " was not written (see the screen capture lines above); nothing is shared");
      co_return;
    }
    co_await platform::next_frame{};
  }
  const int language = store().read_int(keys::KEY_LANGUAGE, 0);
  if (language != 0 && language != 1) co_return;
  if (auto* texts = find_behaviour<TEXT_manager>("TEXT_manager")) {
    const auto word = [&](int i) { return texts->entry(text_table::HOUSE_menu_text, i); };
    engine().share().set_sheet_words({word(12), word(13), word(14), word(15)});
  }
  const game_settings& s = settings_of(engine());
  const std::string text = s.hashtag.empty() ? std::string(default_hashtag(language)) : s.hashtag;
  engine().share().share_picture(picture, text, s.link);
}

const platform::operation_table& twitter::operations() const {
  static const auto table =
      platform::operation_table::of<twitter>({{"oncilck", &twitter::oncilck},
                                              {"browser_note_OFF", &twitter::browser_note_OFF}});
  return table;
}

std::string twitter::composer_address(const std::string& host) {
  if (host.empty()) return {};
  return host + "/intent/tweet" + "?&text=" + platform::escape_query_value(post_text);
}

void twitter::oncilck() {
  open_checked(*this, composer_address(settings_of(engine()).post_host), "post button");
}

const platform::operation_table& other_games::operations() const {
  static const auto table =
      platform::operation_table::of<other_games>(
          {{"oncilck", &other_games::oncilck}, {"browser_note_OFF", &other_games::browser_note_OFF}});
  return table;
}

void other_games::oncilck() {
  open_checked(*this, settings_of(engine()).link, "other games");
}

void other_games::browser_note_OFF() { hide_browser_note(*this); }
void twitter::browser_note_OFF() { hide_browser_note(*this); }

}  // namespace game
