// SDL_mixer playback: device opening with the dummy-driver fallback, the clip cache and the
// channel bookkeeping that keeps one source from stopping another's sound.
#include "platform/audio/audio_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define OG_ALSA_ERRORS_TO_LOG 1
#endif

#include "platform/core/assets.h"
#include "platform/core/log.h"

namespace platform {
namespace {

#ifdef OG_ALSA_ERRORS_TO_LOG
// ALSA prints its own errors on stderr ("ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM
// default", eight of them on a machine with no sound card) before SDL falls back. SDL loads the
// library itself; its handler is set through the same library, found at run time so that the game
// does not link ALSA. Lines reach the log only from the thread that owns it; the audio thread's
// are dropped rather than printed over the terminal.
log_sink* alsa_log = nullptr;
std::thread::id alsa_log_thread;

void alsa_error_to_log(const char* file, int line, const char* function, int err, const char* fmt,
                       ...) {
  if (!alsa_log || std::this_thread::get_id() != alsa_log_thread) return;
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  std::string l = "audio: ALSA: " + std::string(text);
  if (function)
    l += std::string(" (") + function + ", " + (file ? file : "?") + ":" + std::to_string(line) +
         ")";
  if (err) l += std::string(": ") + std::strerror(err < 0 ? -err : err);
  alsa_log->write(l);
}

void route_alsa_errors(log_sink* log) {
  using handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using set_handler = int (*)(handler);
  // Kept loaded for the life of the process: the handler stays installed in it.
  static void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  auto* set = reinterpret_cast<set_handler>(dlsym(library, "snd_lib_error_set_handler"));
  if (!set) return;
  alsa_log = log;
  alsa_log_thread = std::this_thread::get_id();
  set(&alsa_error_to_log);
}
#else
void route_alsa_errors(log_sink*) {}
#endif

constexpr int first_channels = 16;
constexpr int most_channels = 256;

int mixer_volume(double v) {
  if (!(v > 0)) return 0;
  return static_cast<int>(std::lround(std::min(v, 1.0) * MIX_MAX_VOLUME));
}

bool open_mixer() {
  return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

}  // namespace

sdl_mixer_audio::sdl_mixer_audio(log_sink& log) : log_(log) {
  route_alsa_errors(&log_);
  open_ = open_device();
  if (!open_) return;
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(first_channels);
  owner_.assign(first_channels, nullptr);
}

sdl_mixer_audio::~sdl_mixer_audio() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : clips_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  route_alsa_errors(nullptr);
}

bool sdl_mixer_audio::open_device() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    subsystem_ = true;
    if (open_mixer()) return true;
    log_.problem(std::string("audio: cannot open the sound device (") + Mix_GetError() +
                 "); going on without sound");
  } else {
    log_.problem(std::string("audio: cannot start SDL audio (") + SDL_GetError() +
                 "); going on without sound");
  }
  // The dummy driver consumes sound without a card, so timing and is_playing still behave. The
  // hint covers later starts; SDL_AudioInit swaps the driver now even when the window holds the
  // audio subsystem too.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool started = subsystem_ ? SDL_AudioInit("dummy") == 0
                                  : (subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0);
  if (!started || !open_mixer()) {
    log_.problem(std::string("audio: the dummy driver failed too (") + SDL_GetError() + ")");
    return false;
  }
  return true;
}

std::string sdl_mixer_audio::driver() const {
  const char* d = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return d ? d : "";
}

Mix_Chunk* sdl_mixer_audio::clip(std::string_view name) {
  std::string key(name);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (auto path = find_asset("sound", name, {".wav", ".ogg"})) {
    chunk = Mix_LoadWAV(path->string().c_str());
    if (!chunk)
      log_.problem("cannot read sound " + key + " (" + path->string() + "): " + Mix_GetError());
  } else {
    log_.problem("missing sound: " + key);
  }
  clips_.emplace(std::move(key), chunk);
  return chunk;
}

bool sdl_mixer_audio::owns(const audio_source& source) const {
  return source.channel >= 0 && source.channel < static_cast<int>(owner_.size()) &&
         owner_[source.channel] == &source;
}

int sdl_mixer_audio::start(Mix_Chunk* chunk, bool loop, double volume, const audio_source* owner) {
  int channel = -1;
  for (int i = 0; i < static_cast<int>(owner_.size()); ++i)
    if (!Mix_Playing(i)) {
      channel = i;
      break;
    }
  if (channel < 0 && static_cast<int>(owner_.size()) < most_channels) {
    channel = static_cast<int>(owner_.size());
    const int more = std::min(most_channels, channel * 2);
    Mix_AllocateChannels(more);
    owner_.resize(more, nullptr);
  }
  if (channel < 0) {
    log_.problem("audio: all " + std::to_string(most_channels) +
                 " channels busy; a sound is dropped");
    return -1;
  }
  // Volume first, so the first mixed buffer is already at the right level.
  Mix_Volume(channel, mixer_volume(volume));
  channel = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
  if (channel < 0) {
    log_.problem(std::string("audio: cannot play a sound: ") + Mix_GetError());
    return -1;
  }
  owner_[channel] = owner;
  return channel;
}

void sdl_mixer_audio::play(audio_source& source) {
  if (owns(source)) Mix_HaltChannel(source.channel);
  source.channel = -1;
  if (!open_ || source.clip.empty()) return;
  if (Mix_Chunk* c = clip(source.clip))
    source.channel = start(c, source.loop, source.volume, &source);
}

void sdl_mixer_audio::stop(audio_source& source) {
  if (owns(source)) {
    Mix_HaltChannel(source.channel);
    owner_[source.channel] = nullptr;
  }
  source.channel = -1;
}

void sdl_mixer_audio::play_once(audio_source& source, std::string_view name) {
  if (!open_ || name.empty()) return;
  if (Mix_Chunk* c = clip(name)) start(c, false, source.volume, nullptr);
}

bool sdl_mixer_audio::is_playing(const audio_source& source) const {
  return open_ && owns(source) && Mix_Playing(source.channel) != 0;
}

void sdl_mixer_audio::preload(std::string_view name) {
  if (open_ && !name.empty()) clip(name);
}

void sdl_mixer_audio::pause_all() {
  if (open_) Mix_Pause(-1);
}

void sdl_mixer_audio::resume_all() {
  if (open_) Mix_Resume(-1);
}

void sdl_mixer_audio::stop_all() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  std::fill(owner_.begin(), owner_.end(), nullptr);
}

}  // namespace platform
