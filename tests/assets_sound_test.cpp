// The generated sound clips as they ship: the music loops a minute or more without a step at its
// join, the effects sit a few dB above it, and nothing comes near clipping.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/assets.h"

namespace {

// Decodes the shipped clips to plain samples and checks the loop's join, the loudness, the peaks
// and the difference between the two cries. decode yields samples at this one rate or nothing, and
// the tests insist on a non-empty result before measuring. lufs derives its filters and block
// lengths from the same rate, so samples at another rate would be measured wrongly. Effects are
// judged against the music's measured loudness, not against a fixed level.
constexpr int rate = 22050;

// A clip as the game hears it: decoded by SDL_mixer (WAV or Ogg Vorbis alike) at 22050 Hz mono,
// in -1..1; empty when it is missing or unreadable.
std::vector<double> decode(const std::string& name) {
  const auto file = platform::find_asset("sound", name, {".wav", ".ogg"});
  if (!file) return {};
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return {};
  std::vector<double> out;
  // The result of Mix_Init is not tested, because WAV clips need no Ogg support; an Ogg clip that
  // cannot be loaded leaves the output empty.
  if (Mix_Init(MIX_INIT_OGG); Mix_OpenAudio(rate, AUDIO_S16SYS, 1, 1024) == 0) {
    int got_rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&got_rate, &format, &channels);
    if (Mix_Chunk* chunk = Mix_LoadWAV(file->string().c_str());
        chunk && got_rate == rate && format == AUDIO_S16SYS && channels == 1) {
      // alen counts bytes and a sample takes two, hence the halving here and the doubling in the
      // copy.
      std::vector<std::int16_t> pcm(chunk->alen / 2);
      std::memcpy(pcm.data(), chunk->abuf, pcm.size() * 2);
      for (std::int16_t v : pcm) out.push_back(v / 32768.0);
      Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return out;
}

// Integrated loudness after ITU-R BS.1770 (K-weighting, gated 400 ms blocks), in LUFS: the
// measure ffmpeg's ebur128 filter prints, written out here so the test needs no ffmpeg.
double lufs(const std::vector<double>& s) {
  // Filters its own copy of the samples in place. The order in the loop matters: the older values
  // shift first, and v is overwritten only after x1 has kept the input.
  auto biquad = [](std::vector<double> x, double b0, double b1, double b2, double a1, double a2) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& v : x) {
      const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = v, y2 = y1, y1 = y, v = y;
    }
    return x;
  };
  const double pi = std::acos(-1.0);
  double k = std::tan(pi * 1681.974450955533 / rate), q = 0.7071752369554196;
  const double vh = std::pow(10, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1 + k / q + k * k;
  std::vector<double> w = biquad(s, (vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                                 (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0,
                                 (1 - k / q + k * k) / a0);
  // The comma expression runs left to right, so a0 is built from the new k and q of this second,
  // high-pass stage.
  k = std::tan(pi * 38.13547087602444 / rate), q = 0.5003270373238773, a0 = 1 + k / q + k * k;
  w = biquad(w, 1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0);
  // At 22050 Hz a block is 8820 samples and the hop 2205, so neighbouring blocks overlap by three
  // quarters. A clip shorter than one block gives no powers and ends up at -120.
  const std::size_t block = rate * 4 / 10, hop = rate / 10;
  std::vector<double> powers;
  for (std::size_t at = 0; at + block <= w.size(); at += hop) {
    double p = 0;
    for (std::size_t i = at; i < at + block; ++i) p += w[i] * w[i];
    powers.push_back(p / block);
  }
  auto level = [](double p) { return p > 0 ? -0.691 + 10 * std::log10(p) : -120.0; };
  auto gated_mean = [&](double gate) {
    double sum = 0;
    int n = 0;
    for (double p : powers)
      if (level(p) > gate) sum += p, ++n;
    return n ? sum / n : 0.0;
  };
  // Works from the inside out: the mean of blocks above -70 sets a second gate 10 below itself,
  // and the result is the mean above that gate. A first mean of -16 leaves out blocks at -26 or
  // lower.
  return level(gated_mean(level(gated_mean(-70)) - 10));
}

// The floor of 1e-9 keeps the logarithm finite, so silent or empty input reads as -180 dB.
double peak_dbfs(const std::vector<double>& s) {
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  return 20 * std::log10(std::max(peak, 1e-9));
}

TEST(sound_clips, the_music_loops_a_minute_without_a_step_at_its_join) {
  const std::vector<double> music = decode("bgm_glade");
  ASSERT_GE(music.size(), std::size_t(rate) * 60) << "the music is a loop of a minute or more";
  std::vector<double> steps;
  for (std::size_t i = 1; i < music.size(); ++i) steps.push_back(std::abs(music[i] - music[i - 1]));
  std::sort(steps.begin(), steps.end());
  // The 99th percentile of the sorted steps: of 1,000,000 steps it is entry 990,000. The join may
  // be as large as a step the music itself makes, but not a rare jump.
  const double typical = steps[steps.size() * 99 / 100];
  const double join = std::abs(music.front() - music.back());
  EXPECT_LE(join, typical) << "a click where the loop starts again";
  // Nor a gap: the music is sounding at the join.
  double around = 0;
  // 1102 samples are about 50 ms, taken from the start and from the end, which makes the 2204 in
  // the mean below.
  for (std::size_t i = 0; i < 1102; ++i)
    around += music[i] * music[i] + music.rbegin()[i] * music.rbegin()[i];
  EXPECT_GT(10 * std::log10(around / 2204), -40) << "silence at the loop's join";
}

TEST(sound_clips, the_music_is_at_its_loudness_and_the_effects_carry_over_it) {
  const std::vector<double> music = decode("bgm_glade");
  ASSERT_FALSE(music.empty());
  const double base = lufs(music);
  EXPECT_NEAR(base, -16, 1) << "the music's integrated loudness";
  EXPECT_LT(peak_dbfs(music), -1) << "bgm_glade";
  for (const char* clip : {"se_decide", "se_cry1", "se_cry2", "se_refusal", "se_purchase",
                           "se_levelup", "se_splash", "se_page"}) {
    const std::vector<double> s = decode(clip);
    ASSERT_FALSE(s.empty()) << clip;
    const double above = lufs(s) - base;
    EXPECT_TRUE(above >= 3 && above <= 6) << clip << " sits " << above << " dB above the music";
    EXPECT_LT(peak_dbfs(s), -1) << clip;
  }
}

TEST(sound_clips, the_two_cries_differ) {
  const std::vector<double> a = decode("se_cry1"), b = decode("se_cry2");
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  // The cries may differ in length, so only the part they share is compared.
  const std::size_t n = std::min(a.size(), b.size());
  double diff = 0, energy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    diff += (a[i] - b[i]) * (a[i] - b[i]);
    energy += a[i] * a[i] + b[i] * b[i];
  }
  // Identical clips give a difference of 0, while unrelated ones give about the whole summed
  // energy, so half of it separates the two cases.
  EXPECT_GT(diff, 0.5 * energy) << "cry 2 must not sound like cry 1";
}

}  // namespace
