// The wrappers og_bench links in front of SDL's drawing and state calls: each forwards to SDL and,
// while recording, keeps a copy of the call to replay.
#include "sdl_calls.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Null means not recording: the wrappers test this before they keep anything. It borrows the
// caller's object, which must stay alive until stop_recording() or until another start_recording()
// replaces it.
bench::sdl_calls* recording = nullptr;

// Copies what a pointer argument points at, since the caller's rectangle or point may be gone or
// changed by the time the call is replayed. A null becomes an empty optional, so its special
// meaning to SDL, such as the whole texture, is not lost.
template <class T>
std::optional<T> held(const T* p) {
  return p ? std::optional<T>(*p) : std::nullopt;
}
// The way back from held(): an empty optional becomes null again. The pointer leads into the
// optional kept in the recorded closure, so it is good only while that closure lives.
template <class T>
const T* ptr(const std::optional<T>& o) {
  return o ? &*o : nullptr;
}
// The array form. A null pointer or a count of zero or less gives an empty vector, and the replays
// take their counts from the vector's size, so such a call is replayed with a count of 0.
template <class T>
std::vector<T> held(const T* p, int n) {
  return p && n > 0 ? std::vector<T>(p, p + n) : std::vector<T>{};
}

// OG_WRAP sets it just before the record expression runs, and keep() reads it. It points at a
// string literal, so the pointers collected in names stay valid without copying the text.
const char* current = "";  // the wrapped function now recording

// Appends to three vectors in step: entry i of calls, names and is_copy describes the same call,
// so nothing should push to one of them alone. Needs a recording in progress, as it uses the
// pointer unchecked.
void keep(std::function<void(SDL_Renderer*)> f) {
  recording->calls.push_back(std::move(f));
  recording->names.push_back(current);
  recording->is_copy.push_back(false);
}

// A copy to the whole output (no destination) is held as a negative size.
constexpr SDL_FRect whole_output{0, 0, -1, -1};
SDL_FRect to_f(const SDL_Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
          static_cast<float>(r.h)};
}

// Stores a copy in two forms: as a closure in calls, which repeats the exact SDL call in its place
// among the others, and as plain data in copy_list, which replay_copies() can walk with no fills
// or state changes between.
void keep_copy_at(std::function<void(SDL_Renderer*)> f, SDL_Texture* t, const SDL_Rect* s,
                  SDL_FRect d, bool turned = false, double a = 0, const SDL_FPoint* c = nullptr,
                  SDL_RendererFlip f_ = SDL_FLIP_NONE) {
  keep(std::move(f));
  // keep() has just pushed false for this call; the last entry is the one to mark.
  recording->is_copy.back() = true;
  ++recording->copies;
  bench::texture_copy& k = recording->copy_list.emplace_back();
  k.texture = t;
  // The source is filled in only when one was given; without has_src, replay_copies() passes null
  // and SDL takes the whole texture.
  if (s) k.has_src = true, k.src = *s;
  k.dst = d;
  k.turned = turned;
  k.angle = a;
  if (c) k.has_centre = true, k.centre = *c;
  k.flip = f_;
}

void keep_copy(std::function<void(SDL_Renderer*)> f, SDL_Texture* t, const SDL_Rect* s,
               const SDL_FRect* d, bool turned = false, double a = 0,
               const SDL_FPoint* c = nullptr, SDL_RendererFlip f_ = SDL_FLIP_NONE) {
  keep_copy_at(std::move(f), t, s, d ? *d : whole_output, turned, a, c, f_);
}
// Integer copies are turned into floats here so that copy_list has a single shape. The closure is
// passed on untouched and still makes the integer call.
void keep_copy(std::function<void(SDL_Renderer*)> f, SDL_Texture* t, const SDL_Rect* s,
               const SDL_Rect* d, bool turned = false, double a = 0, const SDL_Point* c = nullptr,
               SDL_RendererFlip f_ = SDL_FLIP_NONE) {
  const SDL_FRect fd = d ? to_f(*d) : whole_output;
  const SDL_FPoint fc = c ? SDL_FPoint{static_cast<float>(c->x), static_cast<float>(c->y)}
                          : SDL_FPoint{};
  // The destination is never null from here on: a missing one already became whole_output, and its
  // address picks the float overload. A missing centre does stay null, because the zero point in
  // fc would turn the picture about its corner instead of its middle.
  keep_copy(std::move(f), t, s, &fd, turned, a, c ? &fc : nullptr, f_);
}

}  // namespace

namespace bench {
// Nothing is cleared: calls are appended to whatever the object already holds, so a fresh one is
// needed to hold a single frame.
void start_recording(sdl_calls& into) {
  recording = &into;
}
// The wrappers only forward from here on. The recorded calls hold texture pointers, not pictures,
// so the textures must outlive every replay.
void stop_recording() {
  recording = nullptr;
}

// Counts calls by name, listed in the order each name first appeared. Copy, alpha mod, copy gives
// "SDL_RenderCopy 2, SDL_SetTextureAlphaMod 1". Texture uploads only raise a counter and add no
// name, so they do not show here.
std::string sdl_calls::summary() const {
  std::vector<std::pair<std::string, int>> counts;
  for (const char* n : names) {
    auto it = std::find_if(counts.begin(), counts.end(), [&](auto& c) { return c.first == n; });
    if (it == counts.end())
      counts.emplace_back(n, 1);
    else
      ++it->second;
  }
  std::string s;
  for (auto& [n, k] : counts) s += (s.empty() ? "" : ", ") + n + " " + std::to_string(k);
  return s;
}
}  // namespace bench

// The names the linker gives the wrapped functions and SDL's own.
#define OG_WRAP(ret, name, params, args, record)  \
  extern "C" ret __real_##name params;            \
  extern "C" ret __wrap_##name params {           \
    if (recording) current = #name, record;       \
    return __real_##name args;                    \
  }

// The call is recorded before it is forwarded, so one that SDL refuses is kept too; the caller
// still gets SDL's own result. The renderer r is not kept, as a replay names its own, but the
// texture is, so the replay must go to the renderer that owns it.
OG_WRAP(int, SDL_RenderCopy,
        (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d), (r, t, s, d),
        (keep_copy([t, s = held(s), d = held(d)](SDL_Renderer* to) {
           // Calling the __real_ name keeps a replay from being recorded itself, which would
           // otherwise append to the list being walked.
           __real_SDL_RenderCopy(to, t, ptr(s), ptr(d));
         }, t, s, d)))
OG_WRAP(int, SDL_RenderCopyF,
        (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d), (r, t, s, d),
        (keep_copy([t, s = held(s), d = held(d)](SDL_Renderer* to) {
           __real_SDL_RenderCopyF(to, t, ptr(s), ptr(d));
         }, t, s, d)))
OG_WRAP(int, SDL_RenderCopyEx,
        (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d, double a,
         const SDL_Point* c, SDL_RendererFlip f),
        (r, t, s, d, a, c, f),
        (keep_copy([t, s = held(s), d = held(d), a, c = held(c), f](SDL_Renderer* to) {
           // The copy is marked as turned whatever its angle, even 0 with no flip, so the plain
           // loop also goes through SDL's Ex call for it.
           __real_SDL_RenderCopyEx(to, t, ptr(s), ptr(d), a, ptr(c), f);
         }, t, s, d, true, a, c, f)))
OG_WRAP(int, SDL_RenderCopyExF,
        (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d, double a,
         const SDL_FPoint* c, SDL_RendererFlip f),
        (r, t, s, d, a, c, f),
        (keep_copy([t, s = held(s), d = held(d), a, c = held(c), f](SDL_Renderer* to) {
           __real_SDL_RenderCopyExF(to, t, ptr(s), ptr(d), a, ptr(c), f);
         }, t, s, d, true, a, c, f)))
OG_WRAP(int, SDL_RenderGeometry,
        (SDL_Renderer * r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* i, int ni),
        (r, t, v, nv, i, ni),
        (keep([t, v = held(v, nv), i = held(i, ni)](SDL_Renderer* to) {
           // Vertices and indices are both copied. Empty indices go back as null, which tells SDL
           // to take the vertices in order, three to a triangle. Even with a texture this is not
           // counted as a copy, so the plain loop leaves it out.
           __real_SDL_RenderGeometry(to, t, v.data(), static_cast<int>(v.size()),
                                     i.empty() ? nullptr : i.data(), static_cast<int>(i.size()));
         })))
OG_WRAP(int, SDL_RenderFillRect, (SDL_Renderer * r, const SDL_Rect* d), (r, d),
        (keep([d = held(d)](SDL_Renderer* to) { __real_SDL_RenderFillRect(to, ptr(d)); })))
OG_WRAP(int, SDL_RenderFillRectF, (SDL_Renderer * r, const SDL_FRect* d), (r, d),
        (keep([d = held(d)](SDL_Renderer* to) { __real_SDL_RenderFillRectF(to, ptr(d)); })))
OG_WRAP(int, SDL_RenderFillRects, (SDL_Renderer * r, const SDL_Rect* d, int n), (r, d, n),
        (keep([d = held(d, n)](SDL_Renderer* to) {
          __real_SDL_RenderFillRects(to, d.data(), static_cast<int>(d.size()));
        })))
OG_WRAP(int, SDL_RenderFillRectsF, (SDL_Renderer * r, const SDL_FRect* d, int n), (r, d, n),
        (keep([d = held(d, n)](SDL_Renderer* to) {
          __real_SDL_RenderFillRectsF(to, d.data(), static_cast<int>(d.size()));
        })))
OG_WRAP(int, SDL_RenderDrawRect, (SDL_Renderer * r, const SDL_Rect* d), (r, d),
        (keep([d = held(d)](SDL_Renderer* to) { __real_SDL_RenderDrawRect(to, ptr(d)); })))
OG_WRAP(int, SDL_RenderDrawRectF, (SDL_Renderer * r, const SDL_FRect* d), (r, d),
        (keep([d = held(d)](SDL_Renderer* to) { __real_SDL_RenderDrawRectF(to, ptr(d)); })))
OG_WRAP(int, SDL_RenderDrawLine, (SDL_Renderer * r, int x1, int y1, int x2, int y2),
        (r, x1, y1, x2, y2),
        (keep([=](SDL_Renderer* to) { __real_SDL_RenderDrawLine(to, x1, y1, x2, y2); })))
OG_WRAP(int, SDL_RenderDrawLineF, (SDL_Renderer * r, float x1, float y1, float x2, float y2),
        (r, x1, y1, x2, y2),
        (keep([=](SDL_Renderer* to) { __real_SDL_RenderDrawLineF(to, x1, y1, x2, y2); })))
OG_WRAP(int, SDL_RenderDrawLines, (SDL_Renderer * r, const SDL_Point* p, int n), (r, p, n),
        (keep([p = held(p, n)](SDL_Renderer* to) {
          __real_SDL_RenderDrawLines(to, p.data(), static_cast<int>(p.size()));
        })))
OG_WRAP(int, SDL_RenderDrawLinesF, (SDL_Renderer * r, const SDL_FPoint* p, int n), (r, p, n),
        (keep([p = held(p, n)](SDL_Renderer* to) {
          __real_SDL_RenderDrawLinesF(to, p.data(), static_cast<int>(p.size()));
        })))
OG_WRAP(int, SDL_RenderDrawPoint, (SDL_Renderer * r, int x, int y), (r, x, y),
        (keep([=](SDL_Renderer* to) { __real_SDL_RenderDrawPoint(to, x, y); })))
OG_WRAP(int, SDL_RenderDrawPoints, (SDL_Renderer * r, const SDL_Point* p, int n), (r, p, n),
        (keep([p = held(p, n)](SDL_Renderer* to) {
          __real_SDL_RenderDrawPoints(to, p.data(), static_cast<int>(p.size()));
        })))
OG_WRAP(int, SDL_RenderClear, (SDL_Renderer * r), (r),
        (keep([](SDL_Renderer* to) { __real_SDL_RenderClear(to); })))
OG_WRAP(int, SDL_SetRenderDrawColor, (SDL_Renderer * r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca),
        (r, cr, cg, cb, ca),
        (keep([=](SDL_Renderer* to) { __real_SDL_SetRenderDrawColor(to, cr, cg, cb, ca); })))
OG_WRAP(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * r, SDL_BlendMode m), (r, m),
        (keep([=](SDL_Renderer* to) { __real_SDL_SetRenderDrawBlendMode(to, m); })))
OG_WRAP(int, SDL_RenderSetClipRect, (SDL_Renderer * r, const SDL_Rect* c), (r, c),
        (keep([c = held(c)](SDL_Renderer* to) { __real_SDL_RenderSetClipRect(to, ptr(c)); })))
OG_WRAP(int, SDL_RenderSetViewport, (SDL_Renderer * r, const SDL_Rect* c), (r, c),
        (keep([c = held(c)](SDL_Renderer* to) { __real_SDL_RenderSetViewport(to, ptr(c)); })))
OG_WRAP(int, SDL_RenderSetScale, (SDL_Renderer * r, float x, float y), (r, x, y),
        (keep([=](SDL_Renderer* to) { __real_SDL_RenderSetScale(to, x, y); })))
OG_WRAP(int, SDL_SetTextureColorMod, (SDL_Texture * t, Uint8 cr, Uint8 cg, Uint8 cb),
        (t, cr, cg, cb),
        (keep([=](SDL_Renderer*) { __real_SDL_SetTextureColorMod(t, cr, cg, cb); })))
OG_WRAP(int, SDL_SetTextureAlphaMod, (SDL_Texture * t, Uint8 a), (t, a),
        (keep([=](SDL_Renderer*) { __real_SDL_SetTextureAlphaMod(t, a); })))
OG_WRAP(int, SDL_SetTextureBlendMode, (SDL_Texture * t, SDL_BlendMode m), (t, m),
        (keep([=](SDL_Renderer*) { __real_SDL_SetTextureBlendMode(t, m); })))
OG_WRAP(int, SDL_SetTextureScaleMode, (SDL_Texture * t, SDL_ScaleMode m), (t, m),
        (keep([=](SDL_Renderer*) { __real_SDL_SetTextureScaleMode(t, m); })))
OG_WRAP(SDL_Texture*, SDL_CreateTextureFromSurface, (SDL_Renderer * r, SDL_Surface* s), (r, s),
        ++recording->uploads)
OG_WRAP(int, SDL_UpdateTexture, (SDL_Texture * t, const SDL_Rect* d, const void* p, int pitch),
        (t, d, p, pitch), ++recording->uploads)

namespace bench {

// Drawing leaves its last tint, alpha, blend and scale mode on each texture; this puts back what a
// new texture has, so that the plain loop does not inherit them. A texture copied several times is
// simply reset several times.
void reset_to_new_texture_settings(const std::vector<texture_copy>& copies) {
  // The scale mode of a new texture depends on an SDL hint, so it is read from a real one-pixel
  // texture. Nearest stands if that texture cannot be made.
  SDL_ScaleMode fresh = SDL_ScaleModeNearest;
  if (SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_Renderer* soft = SDL_CreateSoftwareRenderer(one);
    // Made through the __real_ name so that the probe is not counted as an upload.
    if (SDL_Texture* t = soft ? __real_SDL_CreateTextureFromSurface(soft, one) : nullptr) {
      SDL_GetTextureScaleMode(t, &fresh);
      SDL_DestroyTexture(t);
    }
    // The renderer goes before the surface, because it draws into that surface's pixels.
    if (soft) SDL_DestroyRenderer(soft);
    SDL_FreeSurface(one);
  }
  for (const texture_copy& c : copies) {
    Uint32 format = 0;
    SDL_QueryTexture(c.texture, &format, nullptr, nullptr, nullptr);
    // SDL's own rule for new textures: a format with alpha, such as ARGB8888, blends, and one
    // without does not. If the query fails, format stays 0, which counts as having no alpha.
    __real_SDL_SetTextureBlendMode(c.texture, SDL_ISPIXELFORMAT_ALPHA(format) ? SDL_BLENDMODE_BLEND
                                                                            : SDL_BLENDMODE_NONE);
    __real_SDL_SetTextureColorMod(c.texture, 255, 255, 255);
    __real_SDL_SetTextureAlphaMod(c.texture, 255);
    __real_SDL_SetTextureScaleMode(c.texture, fresh);
  }
}

// Draws in recorded order, so later pictures cover earlier ones as in the frame. It sets no state,
// so each texture is drawn with the settings it has now, and r must be the renderer that made
// them.
void replay_copies(SDL_Renderer* r, const std::vector<texture_copy>& copies) {
  for (const texture_copy& c : copies) {
    // A width of -1 is the whole_output mark and becomes null, which SDL fills the whole target
    // with; a width of 0 is still an ordinary rectangle.
    const SDL_FRect* dst = c.dst.w < 0 ? nullptr : &c.dst;
    // Unturned copies take the simpler call, so that they do not pay for rotation handling the
    // game did not ask for.
    if (c.turned)
      __real_SDL_RenderCopyExF(r, c.texture, c.has_src ? &c.src : nullptr, dst, c.angle,
                               c.has_centre ? &c.centre : nullptr, c.flip);
    else
      __real_SDL_RenderCopyF(r, c.texture, c.has_src ? &c.src : nullptr, dst);
  }
}

}  // namespace bench
