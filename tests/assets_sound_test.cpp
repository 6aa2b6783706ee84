// The generated sound clips as they ship: the music loops without a step at its join, and the
// music, the decision sound and both cries play at one loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/assets.h"

namespace {

// The samples of a 16-bit mono PCM WAV file, in -1..1; empty when it is not one.
std::vector<double> read_wav(const std::string& name) {
  std::ifstream in(platform::asset_dir() / "sound" / (name + ".wav"), std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  auto u16 = [&](std::size_t at) { return b[at] | b[at + 1] << 8; };
  auto u32 = [&](std::size_t at) {
    return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16;
  };
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF") return {};
  std::vector<double> out;
  bool mono16 = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + at, b.begin() + at + 4);
    const std::uint32_t size = u32(at + 4);
    if (at + 8 + size > b.size()) break;
    if (id == "fmt ") mono16 = u16(at + 8) == 1 && u16(at + 10) == 1 && u16(at + 22) == 16;
    if (id == "data" && mono16)
      for (std::size_t i = 0; i + 1 < size; i += 2)
        out.push_back(static_cast<std::int16_t>(u16(at + 8 + i)) / 32768.0);
    at += 8 + size + (size & 1);
  }
  return out;
}

// Mean power of the sounding 50 ms blocks (22050 Hz), in dB of full scale.
double loudness_db(const std::vector<double>& s) {
  const std::size_t block = 1102;
  double sum = 0;
  int n = 0;
  for (std::size_t start = 0; start < s.size(); start += block) {
    const std::size_t end = std::min(s.size(), start + block);
    double p = 0;
    for (std::size_t i = start; i < end; ++i) p += s[i] * s[i];
    p /= double(end - start);
    if (p > 0 && 10 * std::log10(p) > -50) {
      sum += p;
      ++n;
    }
  }
  return n ? 10 * std::log10(sum / n) : -120;
}

TEST(sound_clips, the_music_loops_without_a_step_at_its_join) {
  const std::vector<double> music = read_wav("bgm_glade");
  ASSERT_GT(music.size(), 22050u * 10) << "the music is a loop of some length";
  std::vector<double> steps;
  for (std::size_t i = 1; i < music.size(); ++i) steps.push_back(std::abs(music[i] - music[i - 1]));
  std::sort(steps.begin(), steps.end());
  const double typical = steps[steps.size() * 99 / 100];
  const double join = std::abs(music.front() - music.back());
  EXPECT_LE(join, typical) << "a click where the loop starts again";
  // Nor a gap: the music is sounding at the join.
  double around = 0;
  for (std::size_t i = 0; i < 1102; ++i)
    around += music[i] * music[i] + music.rbegin()[i] * music.rbegin()[i];
  EXPECT_GT(10 * std::log10(around / 2204), -40) << "silence at the loop's join";
}

TEST(sound_clips, every_clip_plays_at_one_loudness_without_clipping) {
  const double music = loudness_db(read_wav("bgm_glade"));
  for (const char* clip : {"bgm_glade", "se_decide", "se_cry1", "se_cry2"}) {
    const std::vector<double> s = read_wav(clip);
    ASSERT_FALSE(s.empty()) << clip;
    EXPECT_NEAR(loudness_db(s), music, 0.5) << clip;
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 0.99) << clip;
  }
}

TEST(sound_clips, the_two_cries_differ) {
  const std::vector<double> a = read_wav("se_cry1"), b = read_wav("se_cry2");
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  const std::size_t n = std::min(a.size(), b.size());
  double diff = 0, energy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    diff += (a[i] - b[i]) * (a[i] - b[i]);
    energy += a[i] * a[i] + b[i] * b[i];
  }
  EXPECT_GT(diff, 0.5 * energy) << "cry 2 must not sound like cry 1";
}

}  // namespace
