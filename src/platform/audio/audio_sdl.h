// The SDL_mixer audio backend: clips by name from assets/sound, one mixer channel per playing
// source. With no sound card it falls back to SDL's dummy driver and the game runs on silently.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio.h"

struct Mix_Chunk;

namespace platform {

class log_sink;

class sdl_mixer_audio final : public audio_backend {
 public:
  explicit sdl_mixer_audio(log_sink& log);
  ~sdl_mixer_audio() override;
  sdl_mixer_audio(const sdl_mixer_audio&) = delete;
  sdl_mixer_audio& operator=(const sdl_mixer_audio&) = delete;

  void play(audio_source& source) override;
  void stop(audio_source& source) override;
  void play_once(audio_source& source, std::string_view clip) override;
  bool is_playing(const audio_source& source) const override;
  void preload(std::string_view clip) override;
  void pause_all() override;
  void resume_all() override;

  // Halts every channel (a scene is torn down while its sources still play).
  void stop_all() override;

  // A device is open (a real one, or the dummy driver's).
  bool is_open() const { return open_; }
  // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"), or "" when none.
  std::string driver() const;

 private:
  bool open_device();
  Mix_Chunk* clip(std::string_view name);  // null when missing or unreadable (logged once)
  int start(Mix_Chunk* chunk, bool loop, double volume, const audio_source* owner);
  bool owns(const audio_source& source) const;

  log_sink& log_;
  bool subsystem_ = false;
  bool open_ = false;
  std::unordered_map<std::string, Mix_Chunk*> clips_;  // null entries: missing, already logged
  // Which source started the sound on each channel. Only compared, never dereferenced: a source
  // may be gone, and a channel may have been reused since.
  std::vector<const audio_source*> owner_;
};

}  // namespace platform
