// The SDL_mixer audio backend: clips by name from assets/sound, one mixer channel per playing
// source, and the looping source's clip streamed as the one music. Nothing opens until the first
// sound is asked for, so the window's first frame does not wait for the device; with no sound
// card it falls back to SDL's dummy driver, and without SDL_mixer the game runs on silently.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class log_sink;
struct mixer_functions;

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
  // Short clips decode whole; a long one is only opened, to be streamed when it plays.
  void preload(std::string_view clip) override;
  void pause_all() override;
  void resume_all() override;

  // Halts every channel and the music (a scene is torn down while its sources still play).
  void stop_all() override;

  // A device is open (a real one, or the dummy driver's), opening it if nothing has yet.
  bool is_open();
  // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"), or "" when none.
  std::string driver();

 private:
  bool ready();  // opens the library and the device on the first call
  bool open_device();
  bool find_clip(std::string_view name, std::string& path);  // a missing clip is logged once
  // Null when missing or unreadable. `path`: the clip's file when already looked up.
  Mix_Chunk* clip(std::string_view name, std::string path = {});
  Mix_Music* music(std::string_view name, std::string path = {});
  template <typename T, typename Load>
  T* load_once(std::unordered_map<std::string, T*>& cache, std::string_view name,
               std::string path, Load load);
  int start(Mix_Chunk* chunk, double volume, const audio_source* owner);
  bool owns(const audio_source& source) const;

  log_sink& log_;
  const mixer_functions* mix_ = nullptr;
  bool tried_ = false;
  bool subsystem_ = false;
  bool open_ = false;
  std::unordered_map<std::string, Mix_Chunk*> clips_;  // null entries: unreadable, already logged
  std::unordered_map<std::string, Mix_Music*> music_;  // likewise
  std::unordered_set<std::string> missing_;
  // Which source started the sound on each channel, and the music. Only compared, never
  // dereferenced: a source may be gone, and a channel may have been reused since.
  std::vector<const audio_source*> owner_;
  const audio_source* music_owner_ = nullptr;
};

}  // namespace platform
