// The welcome-back card.
#include "shell/welcome_back.h"

#include <cmath>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "shell/text_manager.h"
#include "state/keys.h"
#include "state/kinds.h"

namespace game {

namespace {

std::string with_value(std::string text, const std::string& value) {
  const auto at = text.find("{}");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

constexpr int friend_slots = 8;

}  // namespace

std::string away_text(double seconds, const std::vector<std::string>& words) {
  const auto word = [&](std::size_t i) { return i < words.size() ? words[i] : std::string(); };
  const auto whole = [](double v) {
    return platform::format_decimal(static_cast<std::int64_t>(std::floor(v)));
  };
  seconds = std::max(0.0, seconds);
  if (seconds < 3600) return with_value(word(2), whole(seconds / 60));
  if (seconds < 86400) return with_value(word(3), whole(seconds / 3600));
  if (seconds < 2 * 86400) return word(4);
  return with_value(word(5), whole(seconds / 86400));
}

const platform::operation_table& welcome_back::operations() const {
  static const auto table = platform::operation_table::of<welcome_back>({
      {"welcome_back_close", &welcome_back::welcome_back_close},
      {"welcome_back_feed", &welcome_back::welcome_back_feed},
      {"welcome_back_show", &welcome_back::welcome_back_show},
  });
  return table;
}

welcome_back::~welcome_back() {
  // The scene ends with the app: the last moment the player was seen.
  if (store_ && clock_) {
    note_seen();
    store_->save();
  }
}

void welcome_back::note_seen() {
  // Before the help has been seen (a first start, or after a reset) there is nobody to welcome back
  // yet, and the store stays as a first start leaves it.
  if (store_->read_int(keys::HELP, 0) == 0) return;
  store_->write_text(keys::LAST_SEEN, platform::encode_timestamp(clock_->now()));
}

void welcome_back::on_first_frame() {
  store_ = &store();
  clock_ = &clock();
  consider(clock_->now());
}

void welcome_back::on_app_pause() {
  if (!store_) return;
  // Held until the spawner's save of the same pause, or saved here if that came first.
  note_seen();
  store_->save();
}

void welcome_back::on_app_resume() {
  if (store_) consider(clock_->now());
}

void welcome_back::consider(platform::utc_time now) {
  const auto last = platform::decode_timestamp(store_->read_text(keys::LAST_SEEN, ""));
  // Never seen before: a first start, or a game saved before the card existed.
  if (last.kind != platform::timestamp_text::valid) return;
  const double away = platform::seconds_between(last.time, now);
  if (away >= min_away) due_ = away;
}

void welcome_back::on_update(double) {
  // After this frame's updates: the spawner has brought the visitors of the time away by then.
  if (due_) invoke("welcome_back_show", 0);
}

void welcome_back::welcome_back_show() {
  if (!due_) return;
  const double away = *due_;
  due_.reset();
  // Not over the help (a first start opens it), nor over a letter being read.
  if (store().read_int(keys::HELP, 0) == 0) return;
  platform::scene_object* canvas = find("Canvas");
  if (!canvas) return;
  for (const char* over : {"Help", "zukan4", "letter_pop"})
    if (platform::scene_object* w = canvas->find_child(over); w && w->active_self()) return;
  show_card(canvas, away);
}

void welcome_back::show_card(platform::scene_object* canvas, double away) {
  platform::scene_object* templ = scene().find_template("welcome_card");
  auto* texts = require_behaviour<TEXT_manager>("TEXT_manager");
  if (!templ || !texts) return;
  if (platform::scene_object* old = find("welcome_card")) {
    old->set_active(false);
    destroy(*old);
  }
  const std::vector<std::string>& words = texts->table(text_table::WELCOME_menu_text);
  const auto word = [&](std::size_t i) { return i < words.size() ? words[i] : std::string(); };
  platform::scene_object& card = instantiate(*templ);
  platform::scene_object* copy = &card;
  scene().after_walk([copy, canvas] { copy->set_parent(canvas); });
  const auto set_text = [&](std::string_view path, const std::string& text) {
    if (platform::scene_object* o = card.find_child(path); o && o->label) o->label->text = text;
  };
  set_text("title", word(0));
  set_text("away", with_value(word(1), away_text(away, words)));
  set_text("here", word(6));
  set_text("nobody", word(7));
  set_text("hint", word(12));
  set_text("feed_button/Text", word(10));

  // Who is in the clearing: otters first, then an animal, each kind once.
  struct seen {
    std::string picture;
    bool is_new;
  };
  std::vector<seen> here;
  for (int i = 0; i < kinds_per_family; ++i) {
    const std::string name(otter_names[static_cast<std::size_t>(i)]);
    if (scene().count_active("kawauso_" + name) > 0)
      here.push_back({"otter_" + name, store().read_int(keys::KEY_OBJ_CURRNT(i), 0) == 0});
  }
  for (int i = 0; i < kinds_per_family; ++i) {
    const std::string name(animal_names[static_cast<std::size_t>(i)]);
    if (scene().count_active("animal_" + name) > 0)
      here.push_back({"animal_" + name, store().read_int(keys::KEY_Animal_CURRNT(i), 0) == 0});
  }
  const int shown = std::min(friend_slots, static_cast<int>(here.size()));
  for (int i = 0; i < friend_slots; ++i) {
    platform::scene_object* slot =
        card.find_child("friends/friend" + platform::format_decimal(i + 1));
    if (!slot) continue;
    slot->set_active(i < shown);
    if (i >= shown) continue;
    // Centred as a row of the shown ones.
    const double step = 0.56;
    slot->local.position.x = (i - (shown - 1) / 2.0) * step;
    if (slot->image) slot->image->picture = here[static_cast<std::size_t>(i)].picture;
    if (platform::scene_object* mark = slot->find_child("new")) {
      mark->set_active(here[static_cast<std::size_t>(i)].is_new);
      if (platform::scene_object* t = mark->find_child("Text"); t && t->label) t->label->text = word(11);
    }
  }
  if (platform::scene_object* nobody = card.find_child("nobody")) nobody->set_active(shown == 0);

  // The feed: the time left, or how long ago it ran out with the way to the feed window.
  const auto end = platform::decode_timestamp(store().read_text(keys::BAR_ENDTIME, ""));
  const platform::utc_time now = clock().now();
  bool ran_out = true;
  std::string feed;
  if (end.kind == platform::timestamp_text::valid) {
    const double left = platform::seconds_between(now, end.time);
    ran_out = left <= 0;
    feed = ran_out ? with_value(word(9), away_text(-left, words))
                   : with_value(word(8), away_text(left, words));
  } else {
    feed = with_value(word(9), away_text(away, words));
  }
  set_text("feed", feed);
  if (platform::scene_object* b = card.find_child("feed_button")) b->set_active(ran_out);
  log().write("おかえり" + platform::format_decimal(static_cast<std::int64_t>(away)));
}

void welcome_back::welcome_back_close() {
  if (platform::scene_object* card = find("welcome_card")) {
    card->set_active(false);
    destroy(*card);
  }
}

void welcome_back::welcome_back_feed() {
  welcome_back_close();
  if (platform::scene_object* ui = find("UImanager")) ui->call("Esa_Wind_OP");
}

}  // namespace game
