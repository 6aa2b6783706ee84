// Sound: music and effects follow their stored switches, the sources of the sound manager, and
// the generated clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "shell/sound_manager.h"
#include "state/keys.h"
#include "support/scenario.h"

namespace {

// ---- sound -----------------------------------------------------------------------------------

TEST(sound, music_and_effects_follow_their_stored_flags) {
  testing_support::scenario sc;
  // Runs the script in the one shared scenario and returns what the closing "dump audio" reports,
  // without the "audio: " prefix. Each expected list holds only the events since the previous
  // call, so the calls must keep their order.
  auto audio = [&](const std::string& script) {
    return sc.lines_with(script + "\ndump audio", "audio: ");
  };
  using lines = std::vector<std::string>;
  EXPECT_EQ(audio("start main\nframes 1"), lines{"play bgm_glade"});
  EXPECT_EQ(audio("call sound_manager SE_cry1_class\ncall sound_manager SE_cry2_class\n"
                  "call sound_manager SE_dec_class\ncall sound_manager BGM_class"),
            (lines{"once se_cry1", "once se_cry2", "once se_decide", "once bgm_glade"}));
  EXPECT_EQ(audio("call sound_manager SE_class_setting\ncall sound_manager SE_cry1_class"),
            lines{});
  // A stored 1 means switched off; the default of -1 would show up if the key had not been
  // written.
  EXPECT_EQ(sc.runner().store().read_int(game::keys::KEY_SEFLAG, -1), 1);
  EXPECT_EQ(audio("call sound_manager BGM_class_setting"), lines{"stop bgm_glade"});
  EXPECT_EQ(sc.runner().store().read_int(game::keys::KEY_BGMFLAG, -1), 1);
  // Both flags survive a restart.
  EXPECT_EQ(audio("quit\nstart main\nframes 1\ncall sound_manager SE_cry1_class"),
            lines{"stop all"});  // only the old scene going away
  // Switching the music on plays its clip at once, while switching effects on makes no sound until
  // the next effect is asked for.
  EXPECT_EQ(audio("call sound_manager BGM_open_setting\ncall sound_manager SE_open_setting\n"
                  "call sound_manager SE_cry1_class"),
            (lines{"play bgm_glade", "once se_cry1"}));
  EXPECT_EQ(sc.runner().store().read_int(game::keys::KEY_BGMFLAG, -1), 0);
  EXPECT_EQ(sc.runner().store().read_int(game::keys::KEY_SEFLAG, -1), 0);
}

TEST(sound, the_four_sources_are_taken_in_order_from_the_sound_manager_object) {
  testing_support::scenario sc;
  sc.run("start main\nframes 1");
  auto& m = *sc.scene().find("sound_manager")->get<game::sound_manager>();
  // Stops the test on a null source, because the lines below dereference all four.
  ASSERT_TRUE(m.BGM && m.SE_dec && m.SE_cry1 && m.SE_cry2);
  EXPECT_EQ(m.BGM->clip, "bgm_glade");
  EXPECT_TRUE(m.BGM->loop);
  EXPECT_EQ(m.SE_dec->clip, "se_decide");
  EXPECT_EQ(m.SE_cry1->clip, "se_cry1");
  EXPECT_EQ(m.SE_cry2->clip, "se_cry2");
}

// A clip as the generator writes it: 16-bit mono 22050 Hz PCM.
struct wav {
  // These zeros stay when the file is not RIFF/WAVE, so the format checks in the clip test then
  // fail.
  int channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

// Steps from chunk to chunk by their stored sizes instead of assuming a fixed header length, so
// other chunks may stand before the samples.
wav read_wav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  // Copies the bytes because a field need not be aligned for a direct read. The caller has to know
  // that four bytes exist at the offset.
  auto u32 = [&](std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, &bytes[at], 4);
    return v;
  };
  auto u16 = [&](std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, &bytes[at], 2);
    return v;
  };
  wav w;
  // The length is tested first so that the comparisons at 0 and 8 stay inside the buffer.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) ||
      std::memcmp(&bytes[8], "WAVE", 4))
    return w;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = u32(at + 4);
    // Offsets count from the chunk's start: 8 bytes of id and size, 2 of format tag, then channels
    // at 10, rate at 12 and bits at 22.
    if (!std::memcmp(&bytes[at], "fmt ", 4)) {
      w.channels = u16(at + 10);
      w.rate = static_cast<int>(u32(at + 12));
      w.bits = u16(at + 22);
    } else if (!std::memcmp(&bytes[at], "data", 4)) {
      w.samples.resize(size / 2);
      std::memcpy(w.samples.data(), &bytes[at + 8], w.samples.size() * 2);
    }
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  return w;
}

TEST(sound, the_clips_are_short_audible_and_the_two_cries_differ) {
  struct clip {
    const char* name;
    double min_seconds, max_seconds;
  };
  std::vector<wav> cries;
  for (clip c : {clip{"se_decide", 0.1, 1}, clip{"se_cry1", 0.1, 1}, clip{"se_cry2", 0.1, 1},
                 clip{"se_refusal", 0.1, 1}, clip{"se_purchase", 0.1, 1.5},
                 clip{"se_levelup", 0.1, 1.5}, clip{"se_splash", 0.1, 1.5},
                 clip{"se_page", 0.1, 1}}) {
    const auto file = platform::find_asset("sound", c.name, {".wav"});
    ASSERT_TRUE(file) << c.name;
    const wav w = read_wav(*file);
    EXPECT_EQ(w.channels, 1) << c.name;
    EXPECT_EQ(w.rate, 22050) << c.name;
    EXPECT_EQ(w.bits, 16) << c.name;
    const double seconds = double(w.samples.size()) / 22050;
    EXPECT_TRUE(seconds >= c.min_seconds && seconds <= c.max_seconds) << c.name << " " << seconds;
    double energy = 0;
    int peak = 0;
    for (std::int16_t v : w.samples) {
      energy += double(v) * v;
      // Widened to int before abs, so that -32768 gives 32768.
      peak = std::max(peak, std::abs(int(v)));
    }
    // An empty clip divides by 1 instead of 0, gets an rms of 0 and fails the loudness check.
    const double rms = std::sqrt(energy / std::max<std::size_t>(1, w.samples.size()));
    EXPECT_GT(rms, 1000) << c.name << " is (nearly) silent";
    EXPECT_LT(peak, 32767) << c.name << " clips";
    if (std::string(c.name).rfind("se_cry", 0) == 0) cries.push_back(w);
  }
  ASSERT_EQ(cries.size(), 2u);
  EXPECT_NE(cries[0].samples, cries[1].samples);
}

}  // namespace
