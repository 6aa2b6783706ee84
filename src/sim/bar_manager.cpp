// The feed bar: purchases, the resynchronisation with the wall clock and the on-screen drain.
#include "sim/bar_manager.h"

#include <cmath>
#include <string>
#include <utility>

#include "actors/main_kawauso.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "sim/realtime_manager.h"

namespace game {

// ================================================================================================
// Start, return to the foreground, and the drain
// ================================================================================================

void bar_manager::on_create() {
  bat_start();
}

void bar_manager::on_app_resume() {
  bat_start();
}

void bar_manager::on_wall_clock_step() {
  bat_start();
  // A bar the on-screen drain had emptied (a clock set far forward) and that the wall clock now
  // finds with feed left drains again; left still, it would keep the gate open for ever.
  if (fill() > 0) roop = true;
}

void bar_manager::bat_start() {
  baricontype = store().read_int(keys::BARICONTYPE, keys::BARICONTYPE_default);
  // The first start ever: the 30-minute feed is a gift.
  if (baricontype == keys::BARICONTYPE_default) bar_set1();
  bar_timeset();
  countTime = store().read_int(keys::KEY_COUNTTIME, 0);
  if (countTime <= 0 && baricontype >= 0 && baricontype < static_cast<int>(bar_set.size())) {
    // Only a hand-edited store lacks it; draining by it would empty paid feed on the first frame.
    log().write(std::string(keys::KEY_COUNTTIME) + " holds " + platform::format_decimal(countTime) +
                ": the drain follows option " + platform::format_decimal(baricontype));
    countTime = bar_set[baricontype];
  }
  show_icon();
  set_fill(1.0 - bar_imeage);
  if (fill() == 0) {
    open_gate(false);
    main_otter_pose(false);
    set_shown("bar_fish_batu", true);
    // The spawner's next start restarts its timers from that moment.
    auto& s = store();
    s.write_text(KEY_TIME, "");
    s.write_text(ITEM_KEY_TIME, "");
    s.write_text(FISH_KEY_TIME, "");
    s.write_text(ANIMAL_KEY_TIME, "");
    s.save();
  } else {
    open_gate(true);
  }
}

void bar_manager::bar_timeset() {
  const platform::decoded_timestamp bought =
      platform::decode_timestamp(store().read_text(KEY_CLICK_TIME, ""), &log());
  const platform::decoded_timestamp ends =
      platform::decode_timestamp(store().read_text(KEY_BAREND_TIME, ""), &log());

  // Without a span to divide by, no share of it can have been left: the bar counts as empty.
  const auto all_used = [&](const std::string& why) {
    log().write("feed bar counted as empty: " + why);
    bar_imeage = 1;
    log().write("消耗率を計算" + platform::format_single(bar_imeage));
  };
  std::string faults;
  for (const auto& [key, d] :
       {std::pair{KEY_CLICK_TIME, bought}, std::pair{KEY_BAREND_TIME, ends}}) {
    if (d.kind == platform::timestamp_text::valid) continue;
    faults += (faults.empty() ? "" : ", ") + std::string(key) +
              (d.kind == platform::timestamp_text::empty ? " is missing" : " is unreadable");
  }
  if (!faults.empty()) {
    all_used(faults);
    return;
  }

  clickTime = bought.time;
  endTime = ends.time;
  keep_within_option();
  const double remaining = platform::seconds_between(clock().now(), endTime);
  const double span = platform::seconds_between(clickTime, endTime);
  log().write("time_checkチェック" + platform::format_real(remaining));
  if (!(span > 0)) {
    all_used(std::string(KEY_BAREND_TIME) + " is not after " + std::string(KEY_CLICK_TIME));
    return;
  }
  // Whole percent, halves to the even neighbour (rint under the default rounding mode).
  bar_imeage = static_cast<float>(std::rint((span - remaining) / span * 100) / 100);
  log().write("消耗率を計算" + platform::format_single(bar_imeage));
}

void bar_manager::keep_within_option() {
  const bool known_option = baricontype >= 0 && baricontype < static_cast<int>(option_span.size());
  const double duration =
      known_option ? option_span[baricontype] : platform::seconds_between(clickTime, endTime);
  // A pair with no span between them is damaged, and counted as all used.
  if (!(duration > 0) || !(platform::seconds_between(clickTime, endTime) > 0)) return;
  const platform::utc_time now = clock().now();
  if (clickTime > now) {
    // The clock was put back after the purchase (or the text is damaged). Counting from the
    // purchase would show a full bar until the clock caught up, and give the feed again at every
    // start meanwhile.
    log().write("feed bought at " + platform::to_iso8601(clickTime) + " lies in the future (now " +
                platform::to_iso8601(now) + "): counted from now");
    clickTime = now;
    endTime = platform::add_seconds(now, duration);
  } else if (platform::seconds_between(clickTime, endTime) > duration) {
    log().write("feed bought at " + platform::to_iso8601(clickTime) + " runs out at " +
                platform::to_iso8601(endTime) + ", after its option's " +
                platform::format_decimal(static_cast<std::int32_t>(duration)) +
                " s: counted as that");
    endTime = platform::add_seconds(clickTime, duration);
  } else {
    return;
  }
  // Stored as corrected, so that a restart does not give the same feed once more.
  auto& s = store();
  s.write_text(KEY_CLICK_TIME, platform::encode_timestamp(clickTime));
  s.write_text(KEY_BAREND_TIME, platform::encode_timestamp(endTime));
  s.save();
}

void bar_manager::on_update(double seconds) {
  if (!roop || countTime <= 0) return;
  set_fill(fill() - seconds / countTime);
  if (fill() == 0) {
    open_gate(false);
    main_otter_pose(false);
    set_shown("bar_fish_batu", true);
    roop = false;
  }
}

// ================================================================================================
// Purchases
// ================================================================================================

void bar_manager::start_option(int n) {
  countTime = bar_set[n];
  set_fill(1);
  roop = true;

  open_gate(true);
  main_otter_pose(true);
  set_shown("bar_fish_batu", false);

  baricontype = n;
  show_icon();

  clickTime = clock().now();
  endTime = platform::add_seconds(clickTime, option_span[n]);
  auto& s = store();
  s.write_text(KEY_CLICK_TIME, platform::encode_timestamp(clickTime));
  s.write_text(KEY_BAREND_TIME, platform::encode_timestamp(endTime));
  s.write_int(keys::KEY_COUNTTIME, countTime);
  s.write_int(keys::BARICONTYPE, baricontype);
  s.save();
}

void bar_manager::bar_debug() {
  log().write("体力バー" + platform::format_single(static_cast<float>(fill())));
  log().write("クリック時間　初期値だと1800" + platform::format_decimal(countTime));
}

// ================================================================================================
// The bar, its icons and the managers it tells
// ================================================================================================

double bar_manager::fill() const {
  const platform::scene_object& bar = UIobj ? *UIobj : object();
  return bar.image ? bar.image->fill() : 0;
}

void bar_manager::set_fill(double amount) {
  platform::scene_object& bar = UIobj ? *UIobj : object();
  if (!bar.image) bar.image.emplace();
  bar.image->set_fill(amount);
}

void bar_manager::show_icon() {
  if (baricontype < 0 || baricontype > 4) return;
  for (int i = 0; i <= 4; ++i)
    set_shown("bar_fish_f" + platform::format_decimal(i), i == baricontype);
}

platform::scene_object* bar_manager::canvas_child(std::string_view name) const {
  return scene().find_path("Canvas/" + std::string(name));
}

void bar_manager::set_shown(std::string_view name, bool shown) const {
  if (platform::scene_object* o = canvas_child(name)) o->set_active(shown);
}

void bar_manager::open_gate(bool open) const {
  auto* spawner = find_behaviour<realtime_manager>("realtime_manager");
  if (!spawner) return;
  if (open)
    spawner->BAR_COUNTER_FLAG_TRUE();
  else
    spawner->BAR_COUNTER_FLAG_FALSE();
}

void bar_manager::main_otter_pose(bool normal) const {
  auto* main_otter = find_behaviour<main_kawauso_manager>("main_kawauso_manager");
  if (!main_otter) return;
  if (normal)
    main_otter->main_kawauso();
  else
    main_otter->main_kawauso_02();
}

const platform::operation_table& bar_manager::operations() const {
  static const auto table = platform::operation_table::of<bar_manager>({
      {"bar_set0", &bar_manager::bar_set0},
      {"bar_set1", &bar_manager::bar_set1},
      {"bar_set2", &bar_manager::bar_set2},
      {"bar_set3", &bar_manager::bar_set3},
      {"bar_set4", &bar_manager::bar_set4},
      {"bar_debug", &bar_manager::bar_debug},
      {"bat_start", &bar_manager::bat_start},
      {"bar_timeset", &bar_manager::bar_timeset},
  });
  return table;
}

}  // namespace game
