// The recording audio backend.
#include "platform/audio/audio.h"

namespace platform {

// Appends each request to history as text and keeps the playing state in the source's channel:
// play sets 0, stop sets -1, and is_playing accepts zero or more.
void recording_audio::play(audio_source& source) {
  history.push_back("play " + source.clip);
  source.channel = 0;
}

void recording_audio::stop(audio_source& source) {
  history.push_back("stop " + source.clip);
  source.channel = -1;
}

// Leaves the channel alone, so a one-shot does not count as playing.
void recording_audio::play_once(audio_source&, std::string_view clip) {
  history.push_back("once " + std::string(clip));
}

void recording_audio::stop_all() {
  history.push_back("stop all");
}

bool recording_audio::is_playing(const audio_source& source) const {
  return source.channel >= 0;
}

}  // namespace platform
