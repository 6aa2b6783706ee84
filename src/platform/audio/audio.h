// The audio interface the game plays through. The SDL_mixer backend lives in audio_sdl.h; the
// recording backend here serves tests and headless runs that need no sound at all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/widgets.h"

namespace platform {

class audio_backend {
 public:
  virtual ~audio_backend() = default;
  // Plays the source's clip from the start (looping when the source loops), replacing what it
  // played.
  virtual void play(audio_source& source) = 0;
  virtual void stop(audio_source& source) = 0;
  // Plays `clip` once over whatever the source is playing.
  virtual void play_once(audio_source& source, std::string_view clip) = 0;
  virtual bool is_playing(const audio_source& source) const = 0;
  // Decodes a clip ahead of its first play, so that play does not pay for it.
  virtual void preload(std::string_view /*clip*/) {}
  // Silences every source (a scene going away).
  virtual void stop_all() {}
  virtual void pause_all() {}
  virtual void resume_all() {}
};

// Plays nothing and remembers what it was asked: "play bgm", "stop bgm", "once se_tap".
class recording_audio final : public audio_backend {
 public:
  void play(audio_source& source) override;
  void stop(audio_source& source) override;
  void play_once(audio_source& source, std::string_view clip) override;
  bool is_playing(const audio_source& source) const override;
  void stop_all() override;

  std::vector<std::string> history;
};

}  // namespace platform
