// SDL_mixer playback: the library found at run time, device opening with the dummy-driver
// fallback, the clip caches and the bookkeeping that keeps one source from stopping another's
// sound.
#include "platform/audio/audio_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <thread>
#include <type_traits>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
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

}  // namespace

// The mixer functions the backend calls. On the desktop they come from libSDL2_mixer opened at
// run time: linked, its chain (FluidSynth, GLib, JACK, libsndfile and some twenty more) would load
// before main() on every start, about 8 ms on top of 16. The page links the mixer into itself.
struct mixer_functions {
  decltype(&Mix_OpenAudio) open_audio;
  decltype(&Mix_CloseAudio) close_audio;
  decltype(&Mix_Init) init;
  decltype(&Mix_Quit) quit;
  decltype(&Mix_AllocateChannels) allocate_channels;
  decltype(&Mix_LoadWAV) load_wav;
  decltype(&Mix_FreeChunk) free_chunk;
  decltype(&Mix_PlayChannel) play_channel;
  decltype(&Mix_HaltChannel) halt_channel;
  decltype(&Mix_Playing) playing;
  decltype(&Mix_Volume) volume;
  decltype(&Mix_Pause) pause;
  decltype(&Mix_Resume) resume;
  decltype(&Mix_LoadMUS) load_music;
  decltype(&Mix_FreeMusic) free_music;
  decltype(&Mix_MusicDuration) music_duration;
  decltype(&Mix_PlayMusic) play_music;
  decltype(&Mix_VolumeMusic) volume_music;
  decltype(&Mix_HaltMusic) halt_music;
  decltype(&Mix_PauseMusic) pause_music;
  decltype(&Mix_ResumeMusic) resume_music;
  decltype(&Mix_PlayingMusic) playing_music;
};

namespace {

#ifdef __EMSCRIPTEN__
const mixer_functions* load_mixer(std::string&) {
  static const mixer_functions linked{
      .open_audio = &Mix_OpenAudio,
      .close_audio = &Mix_CloseAudio,
      .init = &Mix_Init,
      .quit = &Mix_Quit,
      .allocate_channels = &Mix_AllocateChannels,
      .load_wav = &Mix_LoadWAV,
      .free_chunk = &Mix_FreeChunk,
      .play_channel = &Mix_PlayChannel,
      .halt_channel = &Mix_HaltChannel,
      .playing = &Mix_Playing,
      .volume = &Mix_Volume,
      .pause = &Mix_Pause,
      .resume = &Mix_Resume,
      .load_music = &Mix_LoadMUS,
      .free_music = &Mix_FreeMusic,
      .music_duration = &Mix_MusicDuration,
      .play_music = &Mix_PlayMusic,
      .volume_music = &Mix_VolumeMusic,
      .halt_music = &Mix_HaltMusic,
      .pause_music = &Mix_PauseMusic,
      .resume_music = &Mix_ResumeMusic,
      .playing_music = &Mix_PlayingMusic,
  };
  return &linked;
}
#else
constexpr char mixer_library[] = "libSDL2_mixer-2.0.so.0";

// Once per process, kept loaded for its life: the mixer's state is the process's, whichever
// backend opened it, and a second try would fail as the first did.
const mixer_functions* load_mixer(std::string& why) {
  static std::string failure;
  static const mixer_functions* loaded = []() -> const mixer_functions* {
    void* library = dlopen(mixer_library, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* e = dlerror();
      failure = e ? e : mixer_library;
      return nullptr;
    }
    static mixer_functions f;
    std::string missing;
    auto find = [&](auto& slot, const char* name) {
      slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(library, name));
      if (!slot && missing.empty()) missing = name;
    };
    find(f.open_audio, "Mix_OpenAudio");
    find(f.close_audio, "Mix_CloseAudio");
    find(f.init, "Mix_Init");
    find(f.quit, "Mix_Quit");
    find(f.allocate_channels, "Mix_AllocateChannels");
    find(f.load_wav, "Mix_LoadWAV");
    find(f.free_chunk, "Mix_FreeChunk");
    find(f.play_channel, "Mix_PlayChannel");
    find(f.halt_channel, "Mix_HaltChannel");
    find(f.playing, "Mix_Playing");
    find(f.volume, "Mix_Volume");
    find(f.pause, "Mix_Pause");
    find(f.resume, "Mix_Resume");
    find(f.load_music, "Mix_LoadMUS");
    find(f.free_music, "Mix_FreeMusic");
    find(f.music_duration, "Mix_MusicDuration");
    find(f.play_music, "Mix_PlayMusic");
    find(f.volume_music, "Mix_VolumeMusic");
    find(f.halt_music, "Mix_HaltMusic");
    find(f.pause_music, "Mix_PauseMusic");
    find(f.resume_music, "Mix_ResumeMusic");
    find(f.playing_music, "Mix_PlayingMusic");
    if (!missing.empty()) {
      failure = std::string(mixer_library) + " has no " + missing;
      dlclose(library);
      return nullptr;
    }
    return &f;
  }();
  why = failure;
  return loaded;
}
#endif

constexpr int first_channels = 16;
constexpr int most_channels = 256;
// The music has no mixer channel; its source carries this number, past every chunk channel, so
// that it still reads as playing something (a scene stops such sources when their objects go).
constexpr int music_channel = most_channels;
// Ten seconds of 44.1 kHz stereo decode to 1.7 MB of samples, and the decode would land in one
// frame; a clip longer than that is streamed instead.
constexpr double longest_decoded_seconds = 10;

int mixer_volume(double v) {
  if (!(v > 0)) return 0;
  return static_cast<int>(std::lround(std::min(v, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace

sdl_mixer_audio::sdl_mixer_audio(log_sink& log) : log_(log) {
  // SDL may start its audio before this backend opens anything (the window does), and ALSA's
  // complaints come from that start.
  route_alsa_errors(&log_);
}

sdl_mixer_audio::~sdl_mixer_audio() {
  if (open_) {
    mix_->halt_channel(-1);
    mix_->halt_music();
    for (auto& [name, chunk] : clips_)
      if (chunk) mix_->free_chunk(chunk);
    for (auto& [name, m] : music_)
      if (m) mix_->free_music(m);
    mix_->close_audio();
    mix_->quit();
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  route_alsa_errors(nullptr);
}

bool sdl_mixer_audio::ready() {
  if (tried_) return open_;
  tried_ = true;
  open_ = open_device();
  if (open_) {
    mix_->init(MIX_INIT_OGG);
    mix_->allocate_channels(first_channels);
    owner_.assign(first_channels, nullptr);
    const char* d = SDL_GetCurrentAudioDriver();
    log_.write(std::string("sound device: ") + (d ? d : "?"));
  }
  return open_;
}

bool sdl_mixer_audio::open_device() {
  std::string why;
  mix_ = load_mixer(why);
  if (!mix_) {
    log_.problem("audio: cannot load SDL_mixer (" + why + "); going on without sound");
    return false;
  }
  auto open_mixer = [this] { return mix_->open_audio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0; };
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

bool sdl_mixer_audio::is_open() {
  return ready();
}

std::string sdl_mixer_audio::driver() {
  const char* d = ready() ? SDL_GetCurrentAudioDriver() : nullptr;
  return d ? d : "";
}

bool sdl_mixer_audio::find_clip(std::string_view name, std::string& path) {
  std::string key(name);
  if (missing_.count(key)) return false;
  if (auto found = find_asset("sound", name, {".wav", ".ogg"})) {
    path = found->string();
    return true;
  }
  log_.problem("missing sound: " + key);
  missing_.insert(std::move(key));
  return false;
}

// Loaded the first time it is asked for; a missing or unreadable clip is logged once and kept as
// null, so it is not tried again.
template <typename T, typename Load>
T* sdl_mixer_audio::load_once(std::unordered_map<std::string, T*>& cache, std::string_view name,
                              std::string path, Load load) {
  std::string key(name);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (path.empty() && !find_clip(name, path)) return nullptr;
  T* loaded = load(path.c_str());
  if (!loaded) log_.problem("cannot read sound " + key + " (" + path + "): " + Mix_GetError());
  cache.emplace(std::move(key), loaded);
  return loaded;
}

Mix_Chunk* sdl_mixer_audio::clip(std::string_view name, std::string path) {
  return load_once(clips_, name, std::move(path), [this](const char* f) { return mix_->load_wav(f); });
}

Mix_Music* sdl_mixer_audio::music(std::string_view name, std::string path) {
  return load_once(music_, name, std::move(path),
                   [this](const char* f) { return mix_->load_music(f); });
}

bool sdl_mixer_audio::owns(const audio_source& source) const {
  if (source.channel == music_channel) return music_owner_ == &source;
  return source.channel >= 0 && source.channel < static_cast<int>(owner_.size()) &&
         owner_[source.channel] == &source;
}

int sdl_mixer_audio::start(Mix_Chunk* chunk, double volume, const audio_source* owner) {
  int channel = -1;
  for (int i = 0; i < static_cast<int>(owner_.size()); ++i)
    if (!mix_->playing(i)) {
      channel = i;
      break;
    }
  if (channel < 0 && static_cast<int>(owner_.size()) < most_channels) {
    channel = static_cast<int>(owner_.size());
    const int more = std::min(most_channels, channel * 2);
    mix_->allocate_channels(more);
    owner_.resize(more, nullptr);
  }
  if (channel < 0) {
    log_.problem("audio: all " + std::to_string(most_channels) +
                 " channels busy; a sound is dropped");
    return -1;
  }
  // Volume first, so the first mixed buffer is already at the right level.
  mix_->volume(channel, mixer_volume(volume));
  channel = mix_->play_channel(channel, chunk, 0);
  if (channel < 0) {
    log_.problem(std::string("audio: cannot play a sound: ") + Mix_GetError());
    return -1;
  }
  owner_[channel] = owner;
  return channel;
}

void sdl_mixer_audio::play(audio_source& source) {
  stop(source);
  if (source.clip.empty() || !ready()) return;
  if (!source.loop) {
    if (Mix_Chunk* c = clip(source.clip)) source.channel = start(c, source.volume, &source);
    return;
  }
  // One music at a time: this source's replaces whatever another started, and that source no
  // longer owns it.
  Mix_Music* m = music(source.clip);
  if (!m) return;
  mix_->volume_music(mixer_volume(source.volume));
  if (mix_->play_music(m, -1) != 0) {
    log_.problem("audio: cannot play the music " + source.clip + ": " + Mix_GetError());
    music_owner_ = nullptr;
    return;
  }
  music_owner_ = &source;
  source.channel = music_channel;
  log_.write("music: " + source.clip + ", streamed and looping");
}

void sdl_mixer_audio::stop(audio_source& source) {
  if (owns(source)) {
    if (source.channel == music_channel) {
      mix_->halt_music();
      music_owner_ = nullptr;
    } else {
      mix_->halt_channel(source.channel);
      owner_[source.channel] = nullptr;
    }
  }
  source.channel = -1;
}

void sdl_mixer_audio::play_once(audio_source& source, std::string_view name) {
  if (name.empty() || !ready()) return;
  if (Mix_Chunk* c = clip(name)) start(c, source.volume, nullptr);
}

bool sdl_mixer_audio::is_playing(const audio_source& source) const {
  if (!open_ || !owns(source)) return false;
  return source.channel == music_channel ? mix_->playing_music() != 0
                                         : mix_->playing(source.channel) != 0;
}

void sdl_mixer_audio::preload(std::string_view name) {
  if (name.empty() || !ready()) return;
  const std::string key(name);
  if (clips_.count(key) || music_.count(key)) return;
  // A WAV holds its samples as they are, so decoding it costs no more memory than its file; only a
  // compressed clip may be long. Opening one reads no more than its headers, so its length is known
  // before anything decodes.
  std::string path;
  if (!find_clip(name, path)) return;
  if (path.size() < 4 || path.compare(path.size() - 4, 4, ".ogg") != 0) {
    clip(name, path);
    return;
  }
  Mix_Music* m = music(name, path);
  if (!m || mix_->music_duration(m) > longest_decoded_seconds) return;
  mix_->free_music(m);
  music_.erase(key);
  clip(name, path);
}

void sdl_mixer_audio::pause_all() {
  if (!open_) return;
  mix_->pause(-1);
  mix_->pause_music();
}

void sdl_mixer_audio::resume_all() {
  if (!open_) return;
  mix_->resume(-1);
  mix_->resume_music();
}

void sdl_mixer_audio::stop_all() {
  if (!open_) return;
  mix_->halt_channel(-1);
  mix_->halt_music();
  std::fill(owner_.begin(), owner_.end(), nullptr);
  music_owner_ = nullptr;
}

}  // namespace platform
