// Pictures to pixels: SVG and PNG rasterised on a worker thread, or in slices on a threadless page.
#include "platform/display/picture_raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool threads_available = false;
#else
constexpr bool threads_available = true;
#endif

}  // namespace

raster_result rasterise(const raster_job& job) {
  raster_result r;
  r.key = job.key;
  r.name = job.name;
  SDL_Surface* loaded = nullptr;
  if (job.svg) {
    SDL_RWops* rw = SDL_RWFromConstMem(job.svg->data(), static_cast<int>(job.svg->size()));
    loaded = rw ? IMG_LoadSizedSVG_RW(rw, job.w, job.h) : nullptr;
    if (rw) SDL_RWclose(rw);
  } else {
    loaded = IMG_Load(job.png.string().c_str());
  }
  if (!loaded) {
    r.error = IMG_GetError();
    return r;
  }
  r.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!r.surface) {
    r.error = SDL_GetError();
    return r;
  }
  r.opaque = true;
  for (int y = 0; y < r.surface->h && r.opaque; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const char*>(r.surface->pixels) + y * r.surface->pitch);
    for (int x = 0; x < r.surface->w; ++x)
      if ((row[x] >> 24) != 0xff) {
        r.opaque = false;
        break;
      }
  }
  return r;
}

raster_worker::~raster_worker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  for (raster_result& r : done_)
    if (r.surface) SDL_FreeSurface(r.surface);
}

void raster_worker::push(raster_job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (threads_available && !thread_.joinable()) thread_ = std::thread([this] { loop(); });
  }
  wake_.notify_one();
}

bool raster_worker::take(raster_result& out) {
  std::lock_guard lock(mutex_);
  if (!threads_available && done_.empty() && !jobs_.empty()) {
    raster_job job = std::move(jobs_.front());
    jobs_.pop_front();
    done_.push_back(rasterise(job));
  }
  if (done_.empty()) return false;
  out = std::move(done_.front());
  done_.pop_front();
  return true;
}

bool raster_worker::wait_take(raster_result& out) {
  if (!threads_available) return take(out);
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return !done_.empty() || (jobs_.empty() && rasterising_ == 0); });
  if (done_.empty()) return false;
  out = std::move(done_.front());
  done_.pop_front();
  return true;
}

bool raster_worker::take_now(const std::string& key, raster_result& out) {
  std::unique_lock lock(mutex_);
  auto queued = std::find_if(jobs_.begin(), jobs_.end(), [&](auto& j) { return j.key == key; });
  if (queued != jobs_.end()) {
    raster_job job = std::move(*queued);
    jobs_.erase(queued);
    lock.unlock();
    out = rasterise(job);
    return true;
  }
  for (;;) {
    auto done = std::find_if(done_.begin(), done_.end(), [&](auto& r) { return r.key == key; });
    if (done != done_.end()) {
      out = std::move(*done);
      done_.erase(done);
      return true;
    }
    if (!threads_available || rasterising_ == 0) return false;
    finished_.wait(lock);
  }
}

void raster_worker::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (stop_) return;
    raster_job job = std::move(jobs_.front());
    jobs_.pop_front();
    ++rasterising_;
    lock.unlock();
    raster_result r = rasterise(job);
    lock.lock();
    --rasterising_;
    done_.push_back(std::move(r));
    finished_.notify_all();
  }
}

}  // namespace platform
