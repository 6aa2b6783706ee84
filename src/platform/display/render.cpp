// The scene walk: the world's sprites by depth, then the canvas in tree order, and screenshots.
#include "platform/display/render.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/display/renderer_state.h"
#include "platform/service_views/service_layers.h"  // the ads and share sheet drawn over the scene

namespace platform {

// ================================================================================================
// Letterbox
// ================================================================================================

letterbox letterbox::fit(int out_w, int out_h) {
  letterbox b;
  if (out_w <= 0 || out_h <= 0) return b;
  b.pixels_per_unit = std::min(out_w / play_area_width, out_h / play_area_height);
  b.width = play_area_width * b.pixels_per_unit;
  b.height = play_area_height * b.pixels_per_unit;
  b.left = (out_w - b.width) / 2;
  b.top = (out_h - b.height) / 2;
  return b;
}

vec3 screen_to_world(double px, double py, int out_w, int out_h) {
  const letterbox b = letterbox::fit(out_w, out_h);
  if (b.pixels_per_unit <= 0) return {};
  return {(px - b.left - b.width / 2) / b.pixels_per_unit,
          (b.top + b.height / 2 - py) / b.pixels_per_unit, 0};
}

std::uint8_t to_byte(double v) {
  if (!(v > 0)) return 0;  // NaN too
  if (v >= 1) return 255;
  return static_cast<std::uint8_t>(std::lround(v * 255));
}

namespace {

constexpr SDL_Color bar_color{18, 38, 26, 255};        // dark forest green
constexpr SDL_Color play_area_color{46, 82, 52, 255};  // under the scene's own background
constexpr int max_raster_side = 4096;
// Finished pictures turned into textures per frame, at most: a frame that enters a scene with
// everything queued at once still leaves most of its time to the game.
constexpr auto upload_budget = std::chrono::milliseconds(4);

// The picture's turn about one axis: its own plus its parents'.
vec3 world_rotation(const scene_object& o) {
  vec3 a{};
  for (const scene_object* p = &o; p; p = p->parent()) {
    a.x += p->local.rotation.x;
    a.y += p->local.rotation.y;
    a.z += p->local.rotation.z;
  }
  return a;
}

// How much of a picture's width (height) faces the viewer after a turn about the vertical
// (horizontal) axis: 1 face on, 0 edge on, negative once its back shows. Whole quarter turns are
// exact, so a picture at 90 degrees is gone rather than a sliver.
double facing(double degrees) {
  const double r = std::fmod(degrees, 360.0);
  if (r == 0) return 1;
  if (std::abs(r) == 90 || std::abs(r) == 270) return 0;
  if (std::abs(r) == 180) return -1;
  return std::cos(r * std::numbers::pi / 180);
}

// Pictures are rasterised at their exact pixel size: a texture drawn at its own size is a plain
// blit, where stretching costs the software renderer several times as much. A size that lasts
// fewer frames than this (a tween of scale) is drawn stretched from the raster the picture has.
constexpr std::uint64_t settle_frames = 12;

int raster_size(double px) {
  if (!(px > 1)) return 1;
  return std::min(max_raster_side, static_cast<int>(std::lround(px)));
}

// Where a picture of tw x th goes for the box: at the texture's own size when that is within a
// pixel of the box, on whole pixels, so it is copied rather than resampled.
SDL_FRect picture_rect(double cx, double cy, double w, double h, int tw, int th) {
  if (std::abs(tw - w) <= 1 && std::abs(th - h) <= 1) {
    w = tw;
    h = th;
    return {static_cast<float>(std::round(cx - w / 2)), static_cast<float>(std::round(cy - h / 2)),
            static_cast<float>(w), static_cast<float>(h)};
  }
  return {static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2), static_cast<float>(w),
          static_cast<float>(h)};
}

std::uint32_t fnv1a(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

SDL_Color hsv(double hue, double sat, double val) {
  const double c = val * sat;
  const double hp = std::fmod(hue, 360.0) / 60.0;
  const double x = c * (1 - std::abs(std::fmod(hp, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  if (hp < 1)
    r = c, g = x;
  else if (hp < 2)
    r = x, g = c;
  else if (hp < 3)
    g = c, b = x;
  else if (hp < 4)
    g = x, b = c;
  else if (hp < 5)
    r = x, b = c;
  else
    r = c, b = x;
  const double m = val - c;
  return {to_byte(r + m), to_byte(g + m), to_byte(b + m), 255};
}

}  // namespace

// ================================================================================================
// Renderer state
// ================================================================================================

scene_renderer::impl::~impl() {
  worker.reset();
  pictures.clear();
  texts.clear();
  for (auto& f : fonts) TTF_CloseFont(f.font);
  if (measuring) TTF_CloseFont(measuring);
  if (latin_measuring) TTF_CloseFont(latin_measuring);
  if (ttf_ready) TTF_Quit();
}

void scene_renderer::impl::log_once(std::string line) {
  if (logged.insert(line).second) log.problem(line);
}

void scene_renderer::impl::begin(int out_w, int out_h, const std::string& bleed) {
  ++frame;
  left_out = 0;
  // The first frame takes only what it shows; the rest waits for the frames after it.
  if (!whole) take_finished_pictures();
  box = letterbox::fit(out_w, out_h);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  // Rounding the edges inwards keeps a world picture out of the bars by even half a pixel.
  const int x0 = static_cast<int>(std::ceil(box.left - 1e-6));
  const int y0 = static_cast<int>(std::ceil(box.top - 1e-6));
  const int x1 = static_cast<int>(std::floor(box.left + box.width + 1e-6));
  const int y1 = static_cast<int>(std::floor(box.top + box.height + 1e-6));
  play_rect = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  view_rect = play_rect;
  // The art beyond the play area, in bands of only what the screen shows there; the play area
  // is the scene's own, filled by its background picture or by fill_play_area.
  bleed_part parts[4];
  const int n = bleed.empty() ? 0 : bleed_for(out_w, out_h, parts);
  bool all_ready = n > 0;
  for (int i = 0; i < n; ++i)
    all_ready = picture(bleed, parts[i].w, parts[i].h, parts[i].view) && all_ready;
  if (all_ready) {
    view_rect = {0, 0, out_w, out_h};
    for (int i = 0; i < n; ++i) {
      const bleed_part& p = parts[i];
      // Asked again: a texture made since the first ask may have pushed an older one out.
      const texture_cache::entry* e = picture(bleed, p.w, p.h, p.view);
      if (!e) continue;
      if (picture_is_svg(bleed)) {
        copy(*e, nullptr, picture_rect(p.cx, p.cy, p.w, p.h, e->w, e->h), 0, nullptr,
             SDL_FLIP_NONE, {1, 1, 1, 1});
      } else {
        const SDL_Rect part{static_cast<int>(p.view[0] * e->w), static_cast<int>(p.view[1] * e->h),
                            static_cast<int>(std::ceil((p.view[2] - p.view[0]) * e->w)),
                            static_cast<int>(std::ceil((p.view[3] - p.view[1]) * e->h))};
        const SDL_FRect dst{static_cast<float>(p.cx - p.w / 2), static_cast<float>(p.cy - p.h / 2),
                            static_cast<float>(p.w), static_cast<float>(p.h)};
        copy(*e, &part, dst, 0, nullptr, SDL_FLIP_NONE, {1, 1, 1, 1});
      }
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return;
  }
  // Only the bars: the play area is filled by the scene's background picture, or by
  // fill_play_area when there is none. Each pixel is written once.
  SDL_SetRenderDrawColor(renderer, bar_color.r, bar_color.g, bar_color.b, 255);
  const SDL_Rect bars[4] = {{0, 0, out_w, y0},
                            {0, y1, out_w, out_h - y1},
                            {0, y0, x0, y1 - y0},
                            {x1, y0, out_w - x1, y1 - y0}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer, &bar);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (play_rect.w > 0 && play_rect.h > 0) SDL_RenderSetClipRect(renderer, &play_rect);
}

int scene_renderer::impl::bleed_for(int out_w, int out_h, bleed_part (&out)[4]) const {
  const double ppu = box.pixels_per_unit;
  if (!(ppu > 0)) return 0;
  const int x0 = static_cast<int>(std::ceil(box.left - 1e-6));
  const int y0 = static_cast<int>(std::ceil(box.top - 1e-6));
  const int x1 = static_cast<int>(std::floor(box.left + box.width + 1e-6));
  const int y1 = static_cast<int>(std::floor(box.top + box.height + 1e-6));
  // The art, scaled up only when the screen is wider or taller than it, centred on the world's
  // origin, in screen pixels.
  const double k = std::max({1.0, out_w / ppu / bleed_width, out_h / ppu / bleed_height});
  const double art_w = bleed_width * k * ppu, art_h = bleed_height * k * ppu;
  const double left = box.to_pixel_x(0) - art_w / 2, top = box.to_pixel_y(0) - art_h / 2;
  const SDL_Rect bands[4] = {{0, 0, out_w, y0},
                             {0, y1, out_w, out_h - y1},
                             {0, y0, x0, y1 - y0},
                             {x1, y0, out_w - x1, y1 - y0}};
  int n = 0;
  for (const SDL_Rect& band : bands) {
    if (band.w <= 0 || band.h <= 0) continue;
    // A pixel more on each side: the band's edges stay under the play area or off the screen.
    const double bx0 = std::max(0.0, std::floor(band.x - 1 - left));
    const double by0 = std::max(0.0, std::floor(band.y - 1 - top));
    const double bx1 = std::min(art_w, std::ceil(band.x + band.w + 1 - left));
    const double by1 = std::min(art_h, std::ceil(band.y + band.h + 1 - top));
    if (!(bx1 > bx0) || !(by1 > by0)) continue;
    bleed_part& part = out[n++];
    part.view[0] = bx0 / art_w;
    part.view[1] = by0 / art_h;
    part.view[2] = bx1 / art_w;
    part.view[3] = by1 / art_h;
    part.w = bx1 - bx0;
    part.h = by1 - by0;
    part.cx = left + (bx0 + bx1) / 2;
    part.cy = top + (by0 + by1) / 2;
  }
  return n;
}

void scene_renderer::impl::fill_play_area() {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, play_area_color.r, play_area_color.g, play_area_color.b, 255);
  SDL_RenderFillRect(renderer, &play_rect);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void scene_renderer::impl::end() {
  SDL_RenderSetClipRect(renderer, nullptr);
}

screen_box scene_renderer::impl::box_of(const scene_object& o, double w, double h) const {
  const vec3 p = o.world_position();
  screen_box b;
  b.cx = box.to_pixel_x(p.x);
  b.cy = box.to_pixel_y(p.y);
  b.w = w * std::abs(o.world_scale_x()) * box.pixels_per_unit;
  b.h = h * std::abs(o.world_scale_y()) * box.pixels_per_unit;
  if (pressed.k != 1) {
    b.cx = pressed.cx + (b.cx - pressed.cx) * pressed.k;
    b.cy = pressed.cy + (b.cy - pressed.cy) * pressed.k;
    b.w *= pressed.k;
    b.h *= pressed.k;
  }
  const vec3 turn = world_rotation(o);
  b.angle = turn.z;
  b.face_x = facing(turn.y);
  b.face_y = facing(turn.x);
  return b;
}

bool scene_renderer::impl::visible(const screen_box& b) const {
  if (!std::isfinite(b.cx) || !std::isfinite(b.cy) || !std::isfinite(b.w) || !std::isfinite(b.h) ||
      !std::isfinite(b.angle))
    return false;
  if (b.w < 0.5 || b.h < 0.5) return false;
  // A circle around the box, so turned pictures are not cut off too early.
  const double r = 0.5 * std::hypot(b.w, b.h);
  return b.cx + r >= view_rect.x && b.cx - r <= view_rect.x + view_rect.w &&
         b.cy + r >= view_rect.y && b.cy - r <= view_rect.y + view_rect.h;
}

// ================================================================================================
// Pictures
// ================================================================================================

const texture_cache::entry* scene_renderer::impl::picture(std::string_view name, double w,
                                                          double h, const double* view) {
  auto it = sources.find(name);
  if (it == sources.end()) {
    picture_source src;
    if (auto p = find_asset("art", name, {".svg", ".png"})) {
      src.path = *p;
      if (p->extension() == ".svg") {
        auto bytes = std::make_shared<std::vector<char>>();
        src.what =
            read_file(*p, *bytes) ? picture_source::kind::svg : picture_source::kind::missing;
        src.svg = std::move(bytes);
        if (src.what == picture_source::kind::missing)
          log_once("cannot read picture " + std::string(name) + ": " + p->string());
      } else {
        src.what = picture_source::kind::png;
      }
    } else {
      log_once("missing picture: " + std::string(name));
    }
    it = sources.emplace(std::string(name), std::move(src)).first;
  }
  picture_source& src = it->second;
  if (src.what == picture_source::kind::missing) return nullptr;

  // A PNG has no parts: the whole picture, which the caller copies a part of.
  if (view && src.what != picture_source::kind::svg) {
    w /= std::max(1e-6, view[2] - view[0]);
    h /= std::max(1e-6, view[3] - view[1]);
    view = nullptr;
  }
  const int rw = raster_size(w), rh = raster_size(h);
  // Its order in the cache is not refreshed this way; the budget is far above what the game
  // holds, so the order decides nothing in practice.
  if (src.hit && !view && !asked && src.hit_w == rw && src.hit_h == rh &&
      src.hit_changes == pictures.changes())
    return src.hit;
  key.assign(name);
  if (src.what == picture_source::kind::svg) {
    key += '@';
    key += std::to_string(rw);
    key += 'x';
    key += std::to_string(rh);
    if (view) {
      char part[64];
      std::snprintf(part, sizeof part, "#%.4f,%.4f,%.4f,%.4f", view[0], view[1], view[2], view[3]);
      key += part;
    }
  }
  if (asked) asked->insert(key);
  if (const texture_cache::entry* e = pictures.get(key)) {
    if (preparing) return e;
    e = drawable(key, e);
    if (e && !view) {
      src.hit = e;
      src.hit_w = rw;
      src.hit_h = rh;
      src.hit_changes = pictures.changes();
    }
    return e;
  }

  // In a running window, a size asked for a few frames only (a window popping in, a pressed
  // button, a catch swelling) is drawn from the raster the picture has, scaled: a raster and a
  // texture for every step of a tween would cost far more than the stretch, in time and memory.
  // A single drawing (a screenshot) rasterises what it asks for.
  if (background && !preparing && !view && !src.last_key.empty()) {
    if (const texture_cache::entry* stand_in = drawable(src.last_key, pictures.get(src.last_key))) {
      settling_size& seen = settling[key];
      if (seen.first == 0 || seen.last + 1 < frame) seen.first = frame;
      seen.last = frame;
      if (frame - seen.first < settle_frames) {
        if (settling.size() > 512)
          std::erase_if(settling, [&](const auto& kv) { return kv.second.last + 1 < frame; });
        return stand_in;
      }
      settling.erase(key);
    }
  }

  raster_job job{key,
                 std::string(name),
                 src.what == picture_source::kind::svg ? src.svg : nullptr,
                 src.what == picture_source::kind::png ? src.path : std::filesystem::path{},
                 rw,
                 rh};
  if (view) std::copy(view, view + 4, job.view);
  job.pack = background && preparing && preparing_hidden;
  if (background) {
    if (queued.insert(key).second) {
      if (!worker) worker = std::make_unique<raster_worker>();
      worker->push(std::move(job));
    }
    if (whole && renderer) {
      raster_result r;
      if (worker->take_now(key, r)) upload(r);
      return drawable(key, pictures.get(key));
    }
    // Until it is ready, the picture at the size it had (a window being resized) stands in,
    // scaled; a picture never drawn before waits for its first raster.
    ++left_out;
    if (!src.last_key.empty()) return drawable(src.last_key, pictures.get(src.last_key));
    return nullptr;
  }
  raster_result r = rasterise(job);
  SDL_Texture* t = r.surface ? SDL_CreateTextureFromSurface(renderer, r.surface) : nullptr;
  if (!t) {
    log_once("cannot read picture " + std::string(name) + " (" + src.path.string() +
             "): " + (r.error.empty() ? SDL_GetError() : r.error));
    if (r.surface) SDL_FreeSurface(r.surface);
    src.what = picture_source::kind::missing;
    src.svg.reset();
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  const texture_cache::entry* e = pictures.put(key, t, r.surface->w, r.surface->h, r.opaque);
  src.last_key = key;
  SDL_FreeSurface(r.surface);
  return e;
}

bool scene_renderer::impl::picture_is_svg(std::string_view name) const {
  auto it = sources.find(name);
  return it != sources.end() && it->second.what == picture_source::kind::svg;
}

bool scene_renderer::impl::picture_missing(std::string_view name) const {
  auto it = sources.find(name);
  return it == sources.end() || it->second.what == picture_source::kind::missing;
}

void scene_renderer::impl::take_finished_pictures() {
  if (!worker) return;
  const auto until = std::chrono::steady_clock::now() + upload_budget;
  raster_result r;
  while (std::chrono::steady_clock::now() < until && worker->take(r)) upload(r);
}

const texture_cache::entry* scene_renderer::impl::drawable(const std::string& key,
                                                           const texture_cache::entry* e) {
  if (!e || e->texture || !renderer) return e;
  // Held packed since it was rasterised ahead: its texture now, as it is first drawn.
  const std::size_t count = static_cast<std::size_t>(e->w) * static_cast<std::size_t>(e->h);
  std::vector<std::uint32_t> unpacked(count);
  SDL_Texture* t = nullptr;
  if (unpack_pixels(e->packed, unpacked.data(), count))
    t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, e->w, e->h);
  if (t && SDL_UpdateTexture(t, nullptr, unpacked.data(), e->w * 4) != 0) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  if (!t) {
    log_once("cannot make the texture of picture " + key + ": " + SDL_GetError());
    pictures.erase(key);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return pictures.attach(key, t);
}

void scene_renderer::impl::upload(raster_result& r) {
  queued.erase(r.key);
  if (!r.packed.empty()) {
    pictures.put_packed(r.key, r.w, r.h, r.opaque, std::move(r.packed));
    if (auto it = sources.find(r.name); it != sources.end()) it->second.last_key = r.key;
    r = {};
    return;
  }
  SDL_Texture* t = r.surface ? SDL_CreateTextureFromSurface(renderer, r.surface) : nullptr;
  if (!t) {
    auto it = sources.find(r.name);
    log_once("cannot read picture " + r.name + " (" +
             (it != sources.end() ? it->second.path.string() : std::string()) +
             "): " + (r.error.empty() ? SDL_GetError() : r.error));
    if (it != sources.end()) {
      it->second.what = picture_source::kind::missing;
      it->second.svg.reset();
    }
  } else {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    pictures.put(r.key, t, r.surface->w, r.surface->h, r.opaque);
    if (auto it = sources.find(r.name); it != sources.end()) it->second.last_key = r.key;
    // A GL driver finishes a texture on its first use: one pixel now, drawn over by this
    // frame, keeps that cost out of the frame that first shows the picture.
    const SDL_Rect pixel{0, 0, 1, 1};
    SDL_RenderCopy(renderer, t, &pixel, &pixel);
  }
  if (r.surface) SDL_FreeSurface(r.surface);
  r = {};
}

void scene_renderer::impl::copy(const texture_cache::entry& e, const SDL_Rect* src,
                                const SDL_FRect& dst, double angle, const SDL_FPoint* pivot,
                                int flip, color tint) {
  const std::uint8_t alpha = to_byte(tint.a);
  SDL_SetTextureColorMod(e.texture, to_byte(tint.r), to_byte(tint.g), to_byte(tint.b));
  SDL_SetTextureAlphaMod(e.texture, alpha);
  // Blending reads the destination back: an opaque picture, unfaded and unturned (a turned copy
  // has transparent corners), is written straight.
  SDL_SetTextureBlendMode(
      e.texture, e.opaque && alpha == 255 && angle == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // A copy at the texture's own size on whole pixels takes each pixel as it is; only a scaled
  // or turned copy needs filtering.
  const int sw = src ? src->w : e.w, sh = src ? src->h : e.h;
  const bool one_to_one = angle == 0 && dst.w == sw && dst.h == sh && dst.x == std::floor(dst.x) &&
                          dst.y == std::floor(dst.y);
  SDL_SetTextureScaleMode(e.texture, one_to_one ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  if (recording) {
    recorded_copy& c = recording->emplace_back();
    c.texture = e.texture;
    if (src) c.src_x = src->x, c.src_y = src->y, c.src_w = src->w, c.src_h = src->h;
    c.x = dst.x, c.y = dst.y, c.w = dst.w, c.h = dst.h;
    c.angle = -angle;
    if (pivot) c.pivot_x = pivot->x, c.pivot_y = pivot->y, c.has_pivot = true;
    c.flip = flip;
  }
  if (angle == 0 && flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(renderer, e.texture, src, &dst);
  else
    SDL_RenderCopyExF(renderer, e.texture, src, &dst, -angle, pivot,
                      static_cast<SDL_RendererFlip>(flip));
}

// A large square fill (the fever's tint over the whole screen) as a copy of one texture of its
// colour without an alpha channel, made once per size and colour: blending it at a fading alpha
// is the software renderer's fastest blend, several times faster than blending a filled rectangle.
bool scene_renderer::impl::fill_texture(const screen_box& pivot, double x0, double y0, double x1,
                                        double y1, SDL_Color c) {
  const int w = static_cast<int>(std::lround(x1 - x0)), h = static_cast<int>(std::lround(y1 - y0));
  if (w < 64 || h < 64 || w > max_raster_side || h > max_raster_side) return false;
  key.assign("#fill@");
  key += std::to_string(w) + 'x' + std::to_string(h) + ':' + std::to_string(c.r) + ',' +
         std::to_string(c.g) + ',' + std::to_string(c.b);
  const texture_cache::entry* e = pictures.get(key);
  if (!e) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return false;
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h,
                                            (std::uint32_t{c.r} << 16) | (c.g << 8) | c.b);
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    e = pictures.put(key, t, w, h, true);
  }
  const SDL_FRect dst{static_cast<float>(std::round(pivot.cx + x0)),
                      static_cast<float>(std::round(pivot.cy + y0)), static_cast<float>(w),
                      static_cast<float>(h)};
  copy(*e, nullptr, dst, 0, nullptr, SDL_FLIP_NONE, {1, 1, 1, c.a / 255.0});
  return true;
}

// A filled rectangle given in pixels relative to the pivot's centre (y down), rounded by `radius`
// and turned with the pivot. Geometry rather than FillRect, so it turns like a picture would.
void scene_renderer::impl::fill_rounded(const screen_box& pivot, double x0, double y0, double x1,
                                        double y1, double radius, SDL_Color c) {
  if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
  radius = std::clamp(radius, 0.0, 0.5 * std::min(x1 - x0, y1 - y0));
  // Square and unturned (a bar, a panel): one rectangle, which every
  // renderer fills or blends far faster than the same area as triangles.
  if (radius < 1 && pivot.angle == 0) {
    const SDL_FRect r{static_cast<float>(pivot.cx + x0), static_cast<float>(pivot.cy + y0),
                      static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &r);
    return;
  }
  const double a = pivot.angle * std::numbers::pi / 180;
  const double ca = std::cos(a), sa = std::sin(a);
  auto vertex = [&](double lx, double ly) {
    SDL_Vertex v{};
    v.position.x = static_cast<float>(pivot.cx + lx * ca + ly * sa);
    v.position.y = static_cast<float>(pivot.cy - lx * sa + ly * ca);
    v.color = c;
    vertices.push_back(v);
  };
  vertices.clear();
  indices.clear();
  vertex((x0 + x1) / 2, (y0 + y1) / 2);
  const int segments = radius >= 1 ? 6 : 0;
  // Corners clockwise on screen from top-left, each with the start angle of its arc.
  const double cx[4] = {x0 + radius, x1 - radius, x1 - radius, x0 + radius};
  const double cy[4] = {y0 + radius, y0 + radius, y1 - radius, y1 - radius};
  const double start[4] = {std::numbers::pi, 1.5 * std::numbers::pi, 0, 0.5 * std::numbers::pi};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= segments; ++i) {
      const double t = start[k] + (segments ? 0.5 * std::numbers::pi * i / segments : 0);
      vertex(cx[k] + radius * std::cos(t), cy[k] + radius * std::sin(t));
    }
  const int ring = static_cast<int>(vertices.size()) - 1;
  for (int i = 0; i < ring; ++i) {
    indices.push_back(0);
    indices.push_back(1 + i);
    indices.push_back(1 + (i + 1) % ring);
  }
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

void scene_renderer::impl::draw_placeholder(std::string_view name, const screen_box& b,
                                            color tint) {
  // Every kind gets its own colour, so stand-ins for different pictures are told apart.
  SDL_Color base = hsv(fnv1a(name) % 360, 0.45, 0.88);
  auto tinted = [&](SDL_Color c, double k) {
    return SDL_Color{to_byte(c.r / 255.0 * tint.r * k), to_byte(c.g / 255.0 * tint.g * k),
                     to_byte(c.b / 255.0 * tint.b * k), to_byte(tint.a)};
  };
  const double r = 0.18 * std::min(b.w, b.h);
  const double edge = std::max(1.0, 0.05 * std::min(b.w, b.h));
  fill_rounded(b, -b.w / 2, -b.h / 2, b.w / 2, b.h / 2, r, tinted(base, 0.6));
  fill_rounded(b, -b.w / 2 + edge, -b.h / 2 + edge, b.w / 2 - edge, b.h / 2 - edge,
               std::max(0.0, r - edge), tinted(base, 1.0));
  const double largest = std::max(6.0, 0.4 * box.pixels_per_unit);
  const int px = static_cast<int>(std::clamp(std::min(b.h * 0.22, b.w * 0.2), 6.0, largest));
  screen_box text_box = b;
  text_box.w = b.w - 2 * edge;
  draw_text(name, px, std::max(6, px / 2), {0.12, 0.1, 0.08, tint.a}, text_box, text_align::center,
            true);
}
// ================================================================================================
// Objects
// ================================================================================================

void scene_renderer::impl::draw_sprite(const scene_object& o) {
  const sprite& s = *o.sprite;
  if (s.picture.empty() || s.tint.a <= 0) return;
  const screen_box full = box_of(o, s.width, s.height);
  const screen_box b = full.squeezed();
  if (!visible(b)) return;
  // A picture seen from behind is its mirror image.
  const bool flip_x = (s.flip_x != (o.world_scale_x() < 0)) != (full.face_x < 0);
  const bool flip_y = (o.world_scale_y() < 0) != (full.face_y < 0);
  // Rasterised face on: a spin changes only how wide it is drawn, not the texture.
  const texture_cache::entry* e = picture(s.picture, full.w, full.h);
  if (!e) {
    if (picture_missing(s.picture)) draw_placeholder(s.picture, b, s.tint);
    return;
  }
  const SDL_FRect dst = picture_rect(b.cx, b.cy, b.w, b.h, e->w, e->h);
  const int flip = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
  copy(*e, nullptr, dst, b.angle, nullptr, flip, s.tint);
}

bool scene_renderer::impl::covers_play_area(const scene_object& o) {
  const sprite& s = *o.sprite;
  if (s.picture.empty() || !(s.tint.a >= 1)) return false;
  const screen_box b = box_of(o, s.width, s.height);
  if (!visible(b) || b.angle != 0 || b.face_x != 1 || b.face_y != 1) return false;
  if (b.cx - b.w / 2 > play_rect.x + 0.5 || b.cy - b.h / 2 > play_rect.y + 0.5 ||
      b.cx + b.w / 2 < play_rect.x + play_rect.w - 0.5 ||
      b.cy + b.h / 2 < play_rect.y + play_rect.h - 0.5)
    return false;
  const texture_cache::entry* e = picture(s.picture, b.w, b.h);
  if (!e || !e->opaque) return false;
  const SDL_FRect dst = picture_rect(b.cx, b.cy, b.w, b.h, e->w, e->h);
  return dst.x <= play_rect.x && dst.y <= play_rect.y &&
         dst.x + dst.w >= play_rect.x + play_rect.w && dst.y + dst.h >= play_rect.y + play_rect.h;
}

void scene_renderer::impl::draw_image(const scene_object& o, bool dimmed) {
  const image& im = *o.image;
  color tint = im.tint;
  if (dimmed) tint = {tint.r * 0.6, tint.g * 0.6, tint.b * 0.6, tint.a * 0.8};
  if (pressed.k != 1) tint = {tint.r * 0.8, tint.g * 0.8, tint.b * 0.8, tint.a};
  if (tint.a <= 0 || im.fill() <= 0) return;
  const screen_box b = box_of(o, im.width, im.height);
  if (!visible(b)) return;
  const double f = im.fill();
  const bool horizontal = im.fill_from == fill_direction::horizontal;
  // The shown part: from the left edge, or up from the bottom edge.
  const double x1 = horizontal ? -b.w / 2 + b.w * f : b.w / 2;
  const double y0 = horizontal ? -b.h / 2 : b.h / 2 - b.h * f;

  const texture_cache::entry* e = im.picture.empty() ? nullptr : picture(im.picture, b.w, b.h);
  if (!e) {
    if (!im.picture.empty()) {
      if (picture_missing(im.picture)) draw_placeholder(im.picture, b, tint);
      return;
    }
    const SDL_Color c{to_byte(tint.r), to_byte(tint.g), to_byte(tint.b), to_byte(tint.a)};
    if (b.angle == 0 && fill_texture(b, -b.w / 2, y0, x1, b.h / 2, c)) return;
    fill_rounded(b, -b.w / 2, y0, x1, b.h / 2, 0, c);
    return;
  }
  SDL_Rect src{0, 0, e->w, e->h};
  if (horizontal) {
    src.w = std::max(1, static_cast<int>(std::lround(e->w * f)));
  } else {
    src.h = std::max(1, static_cast<int>(std::lround(e->h * f)));
    src.y = e->h - src.h;
  }
  const SDL_FRect full = picture_rect(b.cx, b.cy, b.w, b.h, e->w, e->h);
  const float kx = full.w / e->w, ky = full.h / e->h;
  const SDL_FRect dst{full.x, full.y + src.y * ky, src.w * kx, src.h * ky};
  const SDL_FPoint pivot{full.w / 2, full.h / 2 - src.y * ky};
  copy(*e, &src, dst, b.angle, &pivot, SDL_FLIP_NONE, tint);
}

// A button without an image of its own: a rounded cream panel, grey when it cannot be pressed.
void scene_renderer::impl::draw_button(const scene_object& o) {
  const button& bt = *o.button;
  const screen_box b = box_of(o, bt.width, bt.height);
  if (!visible(b)) return;
  const SDL_Color edge =
      bt.interactable ? SDL_Color{122, 88, 56, 255} : SDL_Color{120, 120, 120, 255};
  const SDL_Color face =
      bt.interactable ? SDL_Color{250, 240, 214, 255} : SDL_Color{176, 176, 176, 255};
  const double r = 0.3 * std::min(b.w, b.h);
  const double line = std::max(1.0, 0.06 * std::min(b.w, b.h));
  fill_rounded(b, -b.w / 2, -b.h / 2, b.w / 2, b.h / 2, r, edge);
  fill_rounded(b, -b.w / 2 + line, -b.h / 2 + line, b.w / 2 - line, b.h / 2 - line,
               std::max(0.0, r - line), face);
}

void scene_renderer::impl::draw_label(const scene_object& o) {
  const label& l = *o.label;
  const screen_box b = box_of(o, l.width, l.height);
  if (!std::isfinite(b.cx) || !std::isfinite(b.cy) || !std::isfinite(b.w)) return;
  const double k = std::abs(o.world_scale_y()) * box.pixels_per_unit * pressed.k;
  const double px = l.size * k;
  if (!(px >= 1)) return;
  const double min_size = l.min_size > 0 ? std::min(l.min_size, l.size) : l.size;
  if (l.outline.a > 0) {
    const double d = std::max(1.0, px * 0.08);
    for (auto [dx, dy] :
         {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}}) {
      screen_box around = b;
      around.cx += dx * d;
      around.cy += dy * d;
      draw_text(l.text, static_cast<int>(std::lround(std::min(px, 512.0))),
                static_cast<int>(std::lround(std::min(min_size * k, 512.0))), l.outline, around,
                l.align, true);
    }
  }
  draw_text(l.text, static_cast<int>(std::lround(std::min(px, 512.0))),
            static_cast<int>(std::lround(std::min(min_size * k, 512.0))), l.tint, b, l.align, true,
            o.id(), static_cast<int>(std::lround(std::min(l.line_spacing * k, 4096.0))),
            static_cast<int>(std::lround(std::min(l.first_baseline * k, 4096.0))));
}

void scene_renderer::impl::draw_world(const scene& s) {
  sprites.clear();
  auto collect = [&](auto& self, const scene_object& o) -> void {
    if (!o.active_self() || o.is_template() || o.is_destroying() || o.ui_root) return;
    if (o.sprite) sprites.push_back({depth_of(o), &o});
    for (auto& c : o.children()) self(self, *c);
  };
  for (auto& r : s.roots()) collect(collect, *r);
  std::sort(sprites.begin(), sprites.end(), [](const sprite_ref& a, const sprite_ref& b) {
    return drawn_behind(a.depth, b.depth);
  });
  // What lies behind the nearest picture covering the whole play area cannot show.
  std::size_t first = sprites.size();
  for (std::size_t i = sprites.size(); i-- > 0;)
    if (covers_play_area(*sprites[i].object)) {
      first = i;
      break;
    }
  if (first == sprites.size()) {
    fill_play_area();
    first = 0;
  }
  for (std::size_t i = first; i < sprites.size(); ++i) draw_sprite(*sprites[i].object);
  for (auto& r : s.roots()) draw_canvas(*r, false);
}

void scene_renderer::impl::prepare_scene(const scene& s, int out_w, int out_h, bool shown_only) {
  if (!renderer && !background) return;
  box = letterbox::fit(out_w, out_h);
  preparing = true;
  bleed_part parts[4];
  const int n = s.bleed_picture.empty() ? 0 : bleed_for(out_w, out_h, parts);
  for (int i = 0; i < n; ++i) picture(s.bleed_picture, parts[i].w, parts[i].h, parts[i].view);
  for (auto& r : s.roots()) prepare(*r, shown_only);
  preparing = false;
}

void scene_renderer::impl::prepare(const scene_object& o, bool shown_only) {
  const bool hidden = !o.active_self() || o.is_template() || o.is_destroying();
  if (shown_only && hidden) return;
  // What is hidden now is held packed until it shows.
  const bool was_hidden = preparing_hidden;
  preparing_hidden = was_hidden || hidden;
  if (o.sprite && !o.sprite->picture.empty()) {
    const screen_box b = box_of(o, o.sprite->width, o.sprite->height);
    if (std::isfinite(b.w) && std::isfinite(b.h) && b.w >= 0.5 && b.h >= 0.5)
      picture(o.sprite->picture, b.w, b.h);
  }
  if (o.image && !o.image->picture.empty()) {
    const screen_box b = box_of(o, o.image->width, o.image->height);
    if (std::isfinite(b.w) && std::isfinite(b.h) && b.w >= 0.5 && b.h >= 0.5)
      picture(o.image->picture, b.w, b.h);
  }
  for (auto& c : o.children()) prepare(*c, shown_only);
  preparing_hidden = was_hidden;
}

void scene_renderer::impl::draw_canvas(const scene_object& o, bool under_canvas) {
  if (!o.active_self() || o.is_template() || o.is_destroying()) return;
  under_canvas = under_canvas || o.ui_root;
  const bool starts_press = under_canvas && o.button && o.button->pressed && pressed.k == 1;
  if (starts_press) {
    const screen_box b = box_of(o, o.button->width, o.button->height);
    pressed = {0.94, b.cx, b.cy};
  }
  if (under_canvas) {
    const bool dimmed = o.button && (!o.button->interactable || o.button->looks_disabled);
    if (o.image)
      draw_image(o, dimmed);
    else if (o.button)
      draw_button(o);
    if (o.sprite) draw_sprite(o);  // a sprite on the canvas keeps tree order
    if (o.label) draw_label(o);
  }
  for (auto& c : o.children()) draw_canvas(*c, under_canvas);
  if (starts_press) pressed = {};
}

// ================================================================================================
// Public interface
// ================================================================================================

scene_renderer::scene_renderer(SDL_Renderer* renderer, log_sink& log)
    : impl_(std::make_unique<impl>(renderer, log)) {}

scene_renderer::~scene_renderer() {
  // The services' layers keep textures of this renderer between frames.
  if (impl_->renderer) release_service_layers(impl_->renderer);
}

void scene_renderer::attach(SDL_Renderer* renderer) {
  if (!impl_->renderer) impl_->renderer = renderer;
}

void scene_renderer::draw(const scene& s, int out_w, int out_h) {
  if (!impl_->renderer) {
    impl_->log_once("render: no SDL renderer given; nothing will be drawn");
    return;
  }
  impl_->begin(out_w, out_h, s.bleed_picture);
  impl_->draw_world(s);
  impl_->end();
  // The scene whole comes first; an ad banner over it, like any ad, may come a frame later.
  if (!impl_->whole) draw_service_layers(impl_->renderer, s.engine(), out_w, out_h);
}

void scene_renderer::draw_whole(const scene& s, int out_w, int out_h) {
  impl_->whole = true;
  draw(s, out_w, out_h);
  impl_->whole = false;
}

void scene_renderer::draw_empty(int out_w, int out_h) {
  if (!impl_->renderer) return;
  impl_->begin(out_w, out_h);
  impl_->fill_play_area();
  impl_->end();
}

void scene_renderer::draw_card(std::string_view text, int out_w, int out_h) {
  if (!impl_->renderer || out_w <= 0 || out_h <= 0) return;
  impl_->begin(out_w, out_h);
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(impl_->renderer, bar_color.r, bar_color.g, bar_color.b, 255);
  SDL_RenderFillRect(impl_->renderer, nullptr);
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
  screen_box card;
  card.cx = out_w / 2.0;
  card.cy = out_h / 2.0;
  card.w = std::min(out_w * 0.8, out_h * 1.2);
  card.h = std::min(out_h * 0.5, card.w * 0.45);
  impl_->fill_rounded(card, -card.w / 2, -card.h / 2, card.w / 2, card.h / 2, card.h * 0.2,
                      {250, 240, 214, 255});
  screen_box words = card;
  words.w = card.w * 0.86;
  words.h = card.h * 0.8;
  const int px = std::max(8, static_cast<int>(card.h * 0.2));
  impl_->draw_text(text, px, std::max(6, px / 2), {0.36, 0.23, 0.15, 1}, words, text_align::center,
                   true);
  impl_->end();
}

void scene_renderer::set_background_rasterising(bool on) {
  impl_->background = on;
}

void scene_renderer::prepare(const scene& s, int out_w, int out_h) {
  impl_->prepare_scene(s, out_w, out_h, false);
}

void scene_renderer::prepare_shown(const scene& s, int out_w, int out_h) {
  impl_->prepare_scene(s, out_w, out_h, true);
}

void scene_renderer::record_copies(std::vector<recorded_copy>* into) {
  impl_->recording = into;
}

std::size_t scene_renderer::pictures_left_out() const {
  return impl_->left_out;
}

std::size_t scene_renderer::pictures_pending() const {
  return impl_->queued.size();
}

void scene_renderer::keep_only_pictures_of(const scene& s, int out_w, int out_h) {
  string_set keep;
  impl_->asked = &keep;
  prepare(s, out_w, out_h);
  impl_->asked = nullptr;
  impl_->pictures.erase_unless([&](const std::string& key) { return keep.count(key) > 0; });
}

std::size_t scene_renderer::cached_pictures() const {
  return impl_->pictures.size();
}
std::size_t scene_renderer::packed_pictures() const {
  return impl_->pictures.packed();
}
std::size_t scene_renderer::cached_texts() const {
  return impl_->texts.size();
}
bool save_screenshot(const scene& s, const std::filesystem::path& png, log_sink& log, int w,
                     int h) {
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    log.problem("screenshot: bad size " + std::to_string(w) + "x" + std::to_string(h));
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    log.problem(std::string("screenshot: cannot make a software renderer: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return false;
  }
  {
    scene_renderer r(renderer, log);
    r.draw(s, w, h);
    SDL_RenderFlush(renderer);
  }
  // IMG_SavePNG closes the file without looking at the result, so a full disk (or /dev/full)
  // whose error only shows when the last buffer is flushed would pass for a screenshot.
  SDL_RWops* out = SDL_RWFromFile(png.string().c_str(), "wb");
  bool ok = out && IMG_SavePNG_RW(surface, out, 0) == 0;
  if (out && SDL_RWclose(out) != 0) ok = false;
  if (!ok) log.problem("screenshot: cannot write " + png.string() + ": " + SDL_GetError());
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace platform
