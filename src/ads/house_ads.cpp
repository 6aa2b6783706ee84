// The house advertising's content.
#include "ads/house_ads.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/storage/store.h"
#include "shell/text_manager.h"
#include "state/keys.h"
#include "state/kinds.h"

namespace game {

namespace {

// Only the first "{}" is replaced. A text without one comes back unchanged, and the npos test is
// needed because replace at npos would throw.
std::string with_number(std::string text, std::int32_t n) {
  const auto at = text.find("{}");
  if (at != std::string::npos) text.replace(at, 2, platform::format_decimal(n));
  return text;
}

}  // namespace

platform::house_content house_content_of(const platform::key_value_store& store, int language) {
  // Both files, read once: the title scene has no text manager, and the banner is there too.
  static text_file files[2] = {load_text_file(0), load_text_file(1)};
  // Language 0 picks the first file and any other value the second, so an unexpected stored
  // language still yields texts.
  const auto& t = files[language == 0 ? 0 : 1].tables[static_cast<int>(text_table::HOUSE_menu_text)];
  // Each comparison adds 0 or 1, so a kind counts once however high its counter is.
  int met = 0;
  for (int i = 0; i < kinds_per_family; ++i) {
    met += store.read_int(keys::KEY_OBJ_CURRNT(i), 0) > 0;
    met += store.read_int(keys::KEY_Item_CURRNT(i), 0) > 0;
    met += store.read_int(keys::KEY_Animal_CURRNT(i), 0) > 0;
    met += store.read_int(keys::KEY_Tips_CURRNT(i), 0) > 0;
  }
  // Adding 32, half the divisor, rounds to the nearest whole: 24 met gives 2432 / 64 = 38, where
  // plain division would give 37.
  const std::int32_t percent = (met * 100 + 32) / 64;
  platform::house_content c;
  // Entries 0 to 7 are the banners' texts in pairs and 8 to 10 the show's, so the order of the
  // text table matters here.
  c.banners = {
      {"otter_ken_touch", t[0], t[1]},
      {"bar_fish_f1", t[2], t[3]},
      {"heart", with_number(t[4], percent), t[5]},
      {"button_share", t[6], t[7]},
  };
  for (int i = 0; i < kinds_per_family && c.show.actors.size() < 6; ++i)
    if (store.read_int(keys::KEY_OBJ_CURRNT(i), 0) > 0)
      c.show.actors.push_back("otter_" + std::string(otter_names[static_cast<std::size_t>(i)]));
  if (c.show.actors.empty()) c.show.actors = {"otter_ken", "otter_maegami", "otter_fuziko"};
  c.show.title = t[8];
  c.show.close = t[9];
  c.show.wait = t[10];
  return c;
}

void house_ads::on_first_frame() {
  refresh();
}

void house_ads::on_update(double seconds) {
  since_ += seconds;
  if (since_ < refresh_every) return;
  // Starts again from zero, so a long frame causes one refresh, not several.
  since_ = 0;
  refresh();
}

void house_ads::refresh() {
  const int language = store().read_int(keys::KEY_LANGUAGE, 0);
  engine().ads().set_house_content(house_content_of(store(), language));
}

}  // namespace game
