// Pictures to pixels: SVG and PNG rasterised on a worker thread, or in slices on a threadless page.
#include "platform/display/picture_raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace platform {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// Turns picture jobs into ARGB surfaces or packed runs of pixels. push() queues a job and starts
// the thread on first use; loop() takes jobs in order, rasterises them with the mutex released and
// leaves the results in done_, where the take functions collect them. Without threads, take() and
// take_now() rasterise on the caller's thread instead. The mutex guards the queues, the stop flag
// and the count of jobs in progress. A collected surface is the caller's to free; the destructor
// frees those nobody collected.
constexpr bool threads_available = false;
#else
constexpr bool threads_available = true;
#endif

// A view reaching past the box counts as whole too, and the SVG is then rasterised from its own
// bytes without a rewritten copy.
bool whole_view(const double (&v)[4]) {
  return v[0] <= 0 && v[1] <= 0 && v[2] >= 1 && v[3] >= 1;
}

// Replaces the value of the attribute `name` inside [begin, end) of `s`; false when it is absent.
bool set_attribute(std::string& s, std::size_t begin, std::size_t& end, std::string_view name,
                   const std::string& value) {
  for (std::size_t at = s.find(name, begin); at != std::string::npos && at < end;
       at = s.find(name, at + 1)) {
    // Requires white space before the name, so that "width" does not match inside "stroke-width".
    const bool starts = at > 0 && (s[at - 1] == ' ' || s[at - 1] == '\n' || s[at - 1] == '\t');
    std::size_t q = at + name.size();
    if (!starts || q + 1 >= end || s[q] != '=' || (s[q + 1] != '"' && s[q + 1] != '\'')) continue;
    const char quote = s[q + 1];
    const std::size_t close = s.find(quote, q + 2);
    if (close == std::string::npos || close >= end) return false;
    s.replace(q + 2, close - (q + 2), value);
    // The new value may differ in length, so the tag's end is searched again for the caller's next
    // edit.
    end = s.find('>', begin);
    return end != std::string::npos;
  }
  return false;
}

}  // namespace

// A word with the top bit set is a run (its count, then the pixel); without, a count of literal
// pixels follows.
constexpr std::uint32_t run_bit = 0x80000000u;
// The top bit is the run flag, which leaves 31 bits for a count; longer stretches are split.
constexpr std::size_t longest_count = 0x7fffffffu;

// Pixels A A A A B C become run_bit | 4, A, 2, B, C.
std::vector<std::uint32_t> pack_pixels(const std::uint32_t* p, std::size_t n) {
  std::vector<std::uint32_t> out;
  out.reserve(n / 8 + 16);
  std::size_t i = 0;
  while (i < n) {
    std::size_t j = i + 1;
    while (j < n && p[j] == p[i] && j - i < longest_count) ++j;
    // A run takes two words, so packing a pair would save nothing and could split a literal
    // stretch, costing another count.
    if (j - i >= 3) {
      out.push_back(run_bit | static_cast<std::uint32_t>(j - i));
      out.push_back(p[i]);
      i = j;
      continue;
    }
    // Literals up to where a run of three starts.
    std::size_t k = i;
    // Moves at least one pixel, since a run of three at i was ruled out above; the outer loop
    // therefore always advances.
    while (k < n && k - i < longest_count && !(k + 2 < n && p[k] == p[k + 1] && p[k] == p[k + 2]))
      ++k;
    out.push_back(static_cast<std::uint32_t>(k - i));
    out.insert(out.end(), p + i, p + k);
    i = k;
  }
  return out;
}

bool unpack_pixels(const std::vector<std::uint32_t>& packed, std::uint32_t* out, std::size_t n) {
  std::size_t at = 0, q = 0;
  while (q < packed.size()) {
    const std::uint32_t head = packed[q++];
    const std::size_t count = head & ~run_bit;
    // at never exceeds n, so the subtraction cannot wrap, whereas at + count might on a 32-bit
    // size.
    if (count > n - at) return false;
    if (head & run_bit) {
      if (q >= packed.size()) return false;
      std::fill(out + at, out + at + count, packed[q++]);
    } else {
      if (count > packed.size() - q) return false;
      std::memcpy(out + at, packed.data() + q, count * sizeof(std::uint32_t));
      q += count;
    }
    at += count;
  }
  // Data that ends early is refused as well, not only data that overruns.
  return at == n;
}

// Works on a copy of the text and edits only the root tag. For a view box of 0 0 200 100, the view
// {0.5, 0, 1, 1} gives "100.000 0.000 100.000 100.000".
std::string svg_part(std::string_view svg, const double (&view)[4], int w_px, int h_px) {
  std::string s(svg);
  const std::size_t root = s.find("<svg");
  std::size_t end = root == std::string::npos ? root : s.find('>', root);
  if (end == std::string::npos) return {};
  double box[4] = {0, 0, 0, 0};
  const std::size_t vb = s.find("viewBox=", root);
  if (vb != std::string::npos && vb < end) {
    // The 9 skips viewBox= and its opening quote. Separators are matched but not counted, so four
    // numbers return 4.
    if (std::sscanf(s.c_str() + vb + 9, "%lf%*[ ,]%lf%*[ ,]%lf%*[ ,]%lf", &box[0], &box[1],
                    &box[2], &box[3]) != 4)
      return {};
  } else {
    // No view box: the picture's own width and height are its view.
    const std::size_t wa = s.find(" width=", root), ha = s.find(" height=", root);
    if (wa == std::string::npos || wa > end || ha == std::string::npos || ha > end ||
        std::sscanf(s.c_str() + wa + 8, "%lf", &box[2]) != 1 ||
        std::sscanf(s.c_str() + ha + 9, "%lf", &box[3]) != 1)
      return {};
    // A placeholder for set_attribute() to replace below. Inserting shifts the text, so width and
    // height are read before it and end is found again after it.
    s.insert(root + 4, " viewBox=\"0 0 1 1\"");
    end = s.find('>', root);
  }
  // Written as negations so that NaN is refused along with zero and negative sizes.
  if (!(box[2] > 0) || !(box[3] > 0)) return {};
  const double x = box[0] + view[0] * box[2], y = box[1] + view[1] * box[3];
  const double w = (view[2] - view[0]) * box[2], h = (view[3] - view[1]) * box[3];
  if (!(w > 0) || !(h > 0)) return {};
  char numbers[128];
  std::snprintf(numbers, sizeof numbers, "%.3f %.3f %.3f %.3f", x, y, w, h);
  if (!set_attribute(s, root, end, "viewBox", numbers)) return {};
  // At exactly the pixels asked for, the part stretched to them by the odd fraction of a pixel
  // its rounding left, rather than a transparent edge.
  if (w_px <= 0 || h_px <= 0) return {};
  if (!set_attribute(s, root, end, "width", std::to_string(w_px)) ||
      !set_attribute(s, root, end, "height", std::to_string(h_px)))
    return {};
  s.insert(root + 4, " preserveAspectRatio=\"none\"");
  return s;
}

// Key and name are filled in first, so a failed result can still be matched to its picture; error
// then holds the reason and surface stays null.
raster_result rasterise(const raster_job& job) {
  raster_result r;
  r.key = job.key;
  r.name = job.name;
  SDL_Surface* loaded = nullptr;
  if (job.svg) {
    // Declared outside the branch below because SDL_RWFromConstMem reads this memory in place, so
    // it must live until loading is done.
    std::string part;
    if (!whole_view(job.view)) {
      part = svg_part(std::string_view(job.svg->data(), job.svg->size()), job.view, job.w,
                      job.h);
      if (part.empty()) {
        r.error = "its view box cannot be narrowed";
        return r;
      }
    }
    SDL_RWops* rw = part.empty()
                        ? SDL_RWFromConstMem(job.svg->data(), static_cast<int>(job.svg->size()))
                        : SDL_RWFromConstMem(part.data(), static_cast<int>(part.size()));
    loaded = rw ? IMG_LoadSizedSVG_RW(rw, job.w, job.h) : nullptr;
    if (rw) SDL_RWclose(rw);
  } else {
    loaded = IMG_Load(job.png.string().c_str());
  }
  if (!loaded) {
    r.error = IMG_GetError();
    return r;
  }
  // One known format puts alpha in the top byte, which the opacity scan below relies on.
  r.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!r.surface) {
    r.error = SDL_GetError();
    return r;
  }
  r.w = r.surface->w;
  r.h = r.surface->h;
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
  // pack_pixels reads one unbroken array, so rows with padding are not packed and the result keeps
  // its surface instead.
  if (job.pack && r.surface->pitch == r.surface->w * 4) {
    r.packed = pack_pixels(static_cast<const std::uint32_t*>(r.surface->pixels),
                           static_cast<std::size_t>(r.surface->w) * r.surface->h);
    SDL_FreeSurface(r.surface);
    r.surface = nullptr;
  }
  return r;
}

raster_worker::~raster_worker() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so the worker cannot test the flag, miss the change and then sleep
    // through the wake-up. Jobs still queued are dropped, but one in progress is finished before
    // the join returns.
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
    // Started under the lock, so two pushes cannot both create the thread; loop() waits for the
    // mutex until this block ends.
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
  // A job in progress is in neither queue, so without the count this would return false while a
  // picture was still on its way.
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
    // Released while rasterising, so the worker can go on with other jobs. The result goes
    // straight to the caller and never enters done_.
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
    // With the key neither queued nor done and nothing in progress, waiting could not bring it.
    if (!threads_available || rasterising_ == 0) return false;
    // A wake-up may be for another picture, so done_ is searched again each time.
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
    // Counted before the lock is released after the pop, so a waiting thread never finds the job
    // unaccounted for. The count falls and the result is queued under one lock for the same
    // reason.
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
