// Pictures to pixels: SVG and PNG rasterised on a worker thread, or in slices on a threadless page.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace platform {

// One picture to rasterise: the SVG file's bytes (shared with the renderer's source table) or a
// PNG's path, and the size wanted.
struct raster_job {
  std::string key, name;
  std::shared_ptr<const std::vector<char>> svg;
  std::filesystem::path png;
  int w = 0, h = 0;
  // An SVG's part to rasterise, as fractions of its view box (x0, y0, x1, y1); the whole by
  // default. w x h is then the size of that part.
  double view[4] = {0, 0, 1, 1};
  // Wanted ahead of its first showing: the pixels come back packed, to become a texture only when
  // it is first drawn.
  bool pack = false;
};

// The SVG with its view box narrowed to `view` (fractions of the view box) and its size set to
// w_px x h_px, so only that part rasterises, at that size; empty when the root element has neither
// a view box nor a width and height to narrow.
std::string svg_part(std::string_view svg, const double (&view)[4], int w_px, int h_px);

struct raster_result {
  std::string key, name;
  SDL_Surface* surface = nullptr;  // null when the file could not be read, or packed
  std::vector<std::uint32_t> packed;  // pack_pixels of the ARGB pixels, for a job to pack
  int w = 0, h = 0;
  bool opaque = false;
  std::string error;
};

// ARGB pixels in runs: the game's flat art packs 5 to 30 times smaller, and unpacks at about the
// speed of a copy.
std::vector<std::uint32_t> pack_pixels(const std::uint32_t* pixels, std::size_t count);
// Writes `count` pixels; false (and nothing promised about `out`) when `packed` does not hold
// exactly that many.
bool unpack_pixels(const std::vector<std::uint32_t>& packed, std::uint32_t* out, std::size_t count);

// CPU only, so it may run on any thread. The surface comes out as ARGB8888, the format textures
// are made in, so turning it into one is a plain copy.
raster_result rasterise(const raster_job& job);

// A thread that rasterises queued pictures in order of asking; the frame thread collects them.
class raster_worker {
 public:
  raster_worker() = default;
  ~raster_worker();
  raster_worker(const raster_worker&) = delete;
  raster_worker& operator=(const raster_worker&) = delete;

  void push(raster_job job);

  // The next finished picture, if any; never waits. Without threads (a browser build without
  // thread support) each call rasterises one queued picture here, so the work comes in slices.
  bool take(raster_result& out);
  // The next finished picture, waiting for one while any is queued or being rasterised; false when
  // none is.
  bool wait_take(raster_result& out);
  // The picture of `key` now: taken from the queue and rasterised here when not started, else
  // waited for; other finished pictures stay for take(). False when it was never pushed.
  bool take_now(const std::string& key, raster_result& out);

 private:
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  int rasterising_ = 0;
  std::deque<raster_job> jobs_;
  std::deque<raster_result> done_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace platform
