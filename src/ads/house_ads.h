// What the house advertising shows where no network serves, in the player's language: two tips,
// how full the books are and an invitation to share, and the otters of the house show. Handed to
// the advertising service, which keeps it only when it changed.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/services/advertising.h"

namespace platform {
class key_value_store;
}

namespace game {

// The content for `language` (0 Japanese, 1 English) from the stored progress: the whole
// percentage of the sixty-four kinds met, and up to six otter kinds met for the show (three
// familiar faces before any is met).
platform::house_content house_content_of(const platform::key_value_store& store, int language);

// On "house_ads" of every scene: refreshes the content on its first frame and every few seconds.
class house_ads : public platform::behaviour_of<house_ads> {
 public:
  void on_first_frame() override;
  void on_update(double seconds) override;

  static constexpr double refresh_every = 2;

 private:
  void refresh();
  double since_ = 0;
};

}  // namespace game
