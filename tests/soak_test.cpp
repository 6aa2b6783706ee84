// Long random play through the whole game: touches anywhere, time passing in and out of the app,
// fevers, purchases and restarts. Nothing may throw (the engine is strict here), and the stored
// live counts and points must stay in their ranges.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/storage/store.h"
#include "state/keys.h"
#include "support/scenario.h"

namespace {

// Checks four stored counts and the points. A key that was never written reads as 0 and passes.
// EXPECT rather than ASSERT lets one check report every value that is out of range, each with its
// step, and the play goes on.
void expect_store_in_range(platform::key_value_store& store, int step) {
  const struct {
    std::string_view key;
    // Inclusive: a KEY_OBJCURRNT of 20 passes and 21 fails.
    int max;
  } counts[] = {{game::keys::KEY_OBJCURRNT, 20},
                {game::keys::KEY_ITEMCURRNT, 1},
                {game::keys::KEY_FISHCURRNT, 2},
                {game::keys::KEY_ANIMALCURRNT, 1}};
  for (auto& c : counts) {
    const int v = store.read_int(c.key, 0);
    EXPECT_TRUE(v >= 0 && v <= c.max) << c.key << " = " << v << " at step " << step;
  }
  EXPECT_GE(store.read_int(game::keys::KEY_POINT, 0), 0) << "at step " << step;
}

TEST(soak, random_play_keeps_the_game_running_and_its_store_in_range) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Each seed drives both this generator and the script's own seed line, so a failing trace
    // names the number needed to repeat the play.
    std::mt19937 rng(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution(a, b)(rng); };
    auto pick = [&](int a, int b) { return std::uniform_int_distribution(a, b)(rng); };
    testing_support::scenario sc;
    sc.run("clock 2026-12-22T09:00:00Z\nseed " + std::to_string(seed) +
           "\nstart\nframes 70\npress Canvas/title\nframes 2");
    // Sets the flags for 1, 4, 7, 10, 13 and 16, so play starts with six of them on.
    for (int n = 1; n <= 16; n += 3) sc.run("set " + game::keys::UnlockAnimal(n) + " 1");
    for (int step = 0; step < 1500; ++step) {
      // One draw picks the action, and the limits below are cumulative: a branch's chance is its
      // limit less the one before. A draw of 0.84 fails c < 0.83 and lands in the fever_clear
      // branch, which gets 2% of the steps. Keep the limits rising when adding a branch, or a
      // later one can't be reached.
      const double c = uniform(0, 1);
      std::string line;
      if (c < 0.5) {
        line = "frames " + std::to_string(pick(1, 30));
      } else if (c < 0.8) {
        line = "touch " + std::to_string(uniform(-2.8, 2.8)) + " " + std::to_string(uniform(-5, 5));
      } else if (c < 0.83) {
        line = "pause\naway " + std::to_string(pick(1, 4000)) + "\nresume";
      } else if (c < 0.85) {
        line = "call fever_manager fever_clear";
      } else if (c < 0.87) {
        line = "call Canvas Level_cost" + std::to_string(pick(0, 2));
      } else if (c < 0.89) {
        line = "call Canvas bar_cost" + std::to_string(pick(0, 4));
      } else if (c < 0.9) {
        line = "set KEY_POINT " + std::to_string(pick(0, 200000));
      } else if (c < 0.91) {
        line = "quit\nstart main";
      } else {
        line = "run 2";
      }
      // A throw ends the whole test here, so the remaining seeds are not played. The message
      // carries the exact script line that threw.
      ASSERT_NO_THROW(sc.run(line)) << line << " at step " << step;
      if (step % 100 == 0) expect_store_in_range(sc.runner().store(), step);
    }
    // The loop checks at steps 0, 100 and so on up to 1400, so this covers the last 99 steps.
    expect_store_in_range(sc.runner().store(), 1500);
  }
}

}  // namespace
