// The welcome-back card: on a start or a resume after at least ten minutes away, a small card says
// how long the player was away, who is in the clearing now (new friends marked) and how the feed
// stands, with a way to the feed window when it ran out. One tap closes it. The instant the player
// was last seen is written on pause and when the scene ends (the app quits).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/datetime.h"

namespace platform {
class key_value_store;
}

namespace game {

// How a span of seconds reads on the card, in the language's words (WELCOME_menu_text 2 to 5):
// whole minutes under an hour, whole hours under a day, "1 day" under two, then whole days.
std::string away_text(double seconds, const std::vector<std::string>& words);

// On "Canvas": copies the template "welcome_card" and puts the copy under "Canvas" when the card is due, fills it and
// removes the copy when it is closed.
class welcome_back : public platform::behaviour_of<welcome_back> {
 public:
  ~welcome_back() override;
  void on_first_frame() override;
  void on_update(double seconds) override;
  void on_app_pause() override;
  void on_app_resume() override;
  // welcome_back_close, welcome_back_feed, welcome_back_show.
  const platform::operation_table& operations() const override;

  // Shows the card that is due, unless the help or a letter is open (a deferred call).
  void welcome_back_show();
  // One tap anywhere on the card.
  void welcome_back_close();
  // The card's feed button: the card closes and the feed window opens.
  void welcome_back_feed();

  static constexpr double min_away = 600;  // seconds

 private:
  // The card is due: shown on the next update, once the clearing has caught up with the time away.
  void consider(platform::utc_time now);
  void show_card(platform::scene_object* canvas, double away);
  void note_seen();

  std::optional<double> due_;  // seconds away, waiting for the next update
  // Kept from the first frame: when the scene ends, the store and clock outlive the objects.
  platform::key_value_store* store_ = nullptr;
  const platform::utc_clock* clock_ = nullptr;
};

}  // namespace game
