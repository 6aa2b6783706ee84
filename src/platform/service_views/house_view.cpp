// The house banners and the house show, drawn with SDL: pictures from the art folder, words with
// SDL_ttf in the game's font.
#include "platform/service_views/house_view.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/services/advertising_house.h"

namespace platform {

namespace {

// ================================================================================================
// Pictures and words on surfaces
// ================================================================================================

constexpr SDL_Color ink{91, 59, 38, 255};  // the soft brown outline of the game's art
constexpr SDL_Color ink_soft{138, 90, 50, 255};

// An SVG (or PNG) of the art folder at w x h pixels, in ARGB; null when missing.
SDL_Surface* load_picture(const std::string& name, int w, int h) {
  if (name.empty() || w <= 0 || h <= 0) return nullptr;
  const auto path = find_asset("art", name, {".svg", ".png"});
  if (!path) return nullptr;
  const auto bytes = read_text_file(*path);
  if (!bytes) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  if (!rw) return nullptr;
  SDL_Surface* raw = path->extension() == ".svg" ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!raw) return nullptr;
  SDL_Surface* out = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return out;
}

TTF_Font* font_at(int px, log_sink* log) {
  static std::map<int, TTF_Font*> fonts;
  static std::string path;
  static bool looked = false;
  if (!looked) {
    looked = true;
    // Our own reference: a renderer's TTF_Quit must not close the library under these fonts.
    if (TTF_Init() == 0) {
      log_sink quiet;
      path = find_font(log ? *log : quiet).string();
    }
  }
  if (path.empty() || px <= 0) return nullptr;
  auto it = fonts.find(px);
  if (it != fonts.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path.c_str(), px);
  fonts[px] = f;
  return f;
}

// The lines of `text` (split at '\n') at the largest size up to `px` that fits w x h.
struct words {
  std::vector<SDL_Surface*> lines;
  int height = 0;
  ~words() {
    for (auto* s : lines) SDL_FreeSurface(s);
  }
};

void render_words(words& out, const std::string& text, int px, int w, int h, SDL_Color colour,
                  log_sink* log) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find('\n', from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  for (int size = px; size >= 6; size = size * 9 / 10) {
    TTF_Font* f = font_at(size, log);
    if (!f) return;
    int widest = 0;
    for (const auto& p : parts) {
      int pw = 0, ph = 0;
      if (!p.empty()) TTF_SizeUTF8(f, p.c_str(), &pw, &ph);
      widest = std::max(widest, pw);
    }
    const int tall = static_cast<int>(parts.size()) * TTF_FontLineSkip(f);
    if ((widest <= w && tall <= h) || size * 9 / 10 < 6) {
      for (const auto& p : parts)
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, p.empty() ? " " : p.c_str(), colour))
          out.lines.push_back(s);
      out.height = tall;
      return;
    }
  }
}

// Blits the words into `dst`, their block centred on (cx, cy), or left-aligned at x = left.
void blit_words(SDL_Surface* dst, const words& w, int cx, int cy, int left = -1) {
  int y = cy - w.height / 2;
  const int skip = w.lines.empty() ? 0 : w.height / static_cast<int>(w.lines.size());
  for (SDL_Surface* s : w.lines) {
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_Rect to{left >= 0 ? left : cx - s->w / 2, y, s->w, s->h};
    SDL_BlitSurface(s, nullptr, dst, &to);
    y += skip;
  }
}

void blit_picture(SDL_Surface* dst, const std::string& name, SDL_Rect at) {
  if (SDL_Surface* p = load_picture(name, at.w, at.h)) {
    SDL_SetSurfaceBlendMode(p, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(p, nullptr, dst, &at);
    SDL_FreeSurface(p);
  }
}

// ================================================================================================
// The texture cache
// ================================================================================================

struct held {
  SDL_Renderer* renderer;
  std::string key;
  SDL_Texture* texture;
  int w, h;
  bool used;  // in the last frame that drew this kind
};
std::vector<held> cache;
long composed = 0;

SDL_Texture* find_or_make(SDL_Renderer* r, const std::string& key, int* w, int* h,
                          SDL_Surface* (*make)(const void*, int, int), const void* arg, int want_w,
                          int want_h) {
  for (auto& c : cache)
    if (c.renderer == r && c.key == key) {
      c.used = true;
      *w = c.w;
      *h = c.h;
      return c.texture;
    }
  SDL_Surface* s = make(arg, want_w, want_h);
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  *w = s->w;
  *h = s->h;
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  ++composed;
  cache.push_back({r, key, t, *w, *h, true});
  return t;
}

// Drops the textures of one family (keys starting with `prefix`) that were not used since the
// last sweep: an old revision, size or banner.
void sweep(SDL_Renderer* r, const std::string& prefix) {
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->renderer == r && it->key.compare(0, prefix.size(), prefix) == 0) {
      if (!it->used) {
        SDL_DestroyTexture(it->texture);
        it = cache.erase(it);
        continue;
      }
      it->used = false;
    }
    ++it;
  }
}

// ================================================================================================
// A house banner
// ================================================================================================

// The banners drawn in the last frames, each with its texture.
struct drawn_banner {
  SDL_Renderer* renderer;
  ad_id id;
  std::uint64_t revision;
  int house, w, h;
  SDL_Texture* texture;
  int tw, th;
  std::uint64_t frame;
};
std::vector<drawn_banner> last_drawn;
std::uint64_t banner_frame = 0;
bool banners_changed = false;

std::string banner_prefix(ad_id id, std::uint64_t revision, int w, int h) {
  return "banner/" + std::to_string(id) + "/" + std::to_string(revision) + "/" +
         std::to_string(w) + "x" + std::to_string(h) + "/";
}

struct banner_job {
  const house_content::banner* creative;
  bool top;
  log_sink* log;
};

SDL_Surface* compose_banner(const void* arg, int w, int h) {
  const auto& job = *static_cast<const banner_job*>(arg);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0);
  blit_picture(s, job.top ? "house_banner" : "house_rect", {0, 0, w, h});
  const house_content::banner& c = *job.creative;
  if (job.top) {
    // A picture on the left, the headline and its line beside it.
    const int side = h * 72 / 100;
    blit_picture(s, c.picture, {h * 22 / 100, (h - side) / 2, side, side});
    const int left = h * 22 / 100 + side + h / 8;
    const int text_w = w - left - h / 3;
    words head, line;
    render_words(head, c.headline, h * 30 / 100, text_w, h * 40 / 100, ink, job.log);
    render_words(line, c.line, h * 22 / 100, text_w, h * 40 / 100, ink_soft, job.log);
    blit_words(s, head, 0, h * 32 / 100, left);
    blit_words(s, line, 0, h * 68 / 100, left);
  } else {
    const int side = h * 42 / 100;
    blit_picture(s, c.picture, {(w - side) / 2, h * 10 / 100, side, side});
    words head, line;
    render_words(head, c.headline, h * 11 / 100, w * 78 / 100, h * 16 / 100, ink, job.log);
    render_words(line, c.line, h * 8 / 100, w * 76 / 100, h * 26 / 100, ink_soft, job.log);
    blit_words(s, head, w / 2, h * 62 / 100);
    blit_words(s, line, w / 2, h * 81 / 100);
  }
  return s;
}

std::string number(long long v) {
  return std::to_string(v);
}

// ================================================================================================
// The house show
// ================================================================================================

struct picture_job {
  std::string name;
};
SDL_Surface* compose_picture(const void* arg, int w, int h) {
  return load_picture(static_cast<const picture_job*>(arg)->name, w, h);
}

struct words_job {
  std::string text;
  SDL_Color colour;
  log_sink* log;
};
SDL_Surface* compose_words(const void* arg, int w, int h) {
  const auto& job = *static_cast<const words_job*>(arg);
  words ws;
  render_words(ws, job.text, h, w, h * 2, job.colour, job.log);
  if (ws.lines.empty()) return nullptr;
  int width = 1;
  for (auto* l : ws.lines) width = std::max(width, l->w);
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, width, std::max(1, ws.height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0);
  blit_words(s, ws, width / 2, ws.height / 2);
  return s;
}

void copy(SDL_Renderer* r, SDL_Texture* t, float x, float y, float w, float h,
          SDL_RendererFlip flip = SDL_FLIP_NONE) {
  if (!t) return;
  const SDL_FRect to{x, y, w, h};
  SDL_RenderCopyExF(r, t, nullptr, &to, 0, nullptr, flip);
}

void fill(SDL_Renderer* r, const SDL_FRect& box, SDL_Color c) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(r, &box);
}

// Words as one texture, centred on (cx, cy), at most `max_w` wide and `px` tall a line.
void draw_words(SDL_Renderer* r, const std::string& text, float cx, float cy, int px, int max_w,
                SDL_Color colour, log_sink* log) {
  if (text.empty()) return;
  const words_job job{text, colour, log};
  int w = 0, h = 0;
  const std::string key = "show/words/" + number(px) + "/" + number(max_w) + "/" +
                          number(colour.r) + "/" + text;
  SDL_Texture* t = find_or_make(r, key, &w, &h, compose_words, &job, max_w, px);
  copy(r, t, cx - w / 2.0f, cy - h / 2.0f, static_cast<float>(w), static_cast<float>(h));
}

// A surface drawn once at (x, y), its own size, and let go with its texture: for views that are
// up a moment and whose renderer may not outlive them.
void draw_once(SDL_Renderer* r, SDL_Surface* s, float x, float y) {
  if (!s) return;
  if (SDL_Texture* t = SDL_CreateTextureFromSurface(r, s)) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const SDL_FRect to{x, y, static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_RenderCopyF(r, t, nullptr, &to);
    SDL_DestroyTexture(t);
  }
  SDL_FreeSurface(s);
}

}  // namespace

void draw_house_banner(SDL_Renderer* r, const SDL_FRect& box,
                       const advertising::on_screen::banner& b, const house_content& content,
                       log_sink* log) {
  if (!r || b.house < 0 || b.house >= static_cast<int>(content.banners.size())) return;
  const int w = static_cast<int>(std::lround(box.w)), h = static_cast<int>(std::lround(box.h));
  const float x = std::round(box.x), y = std::round(box.y);
  // A frame like the last one: the same texture, found without building a key.
  for (auto& d : last_drawn)
    if (d.renderer == r && d.id == b.id && d.revision == b.revision && d.house == b.house &&
        d.w == w && d.h == h) {
      d.frame = banner_frame;
      copy(r, d.texture, x, y, static_cast<float>(d.tw), static_cast<float>(d.th));
      return;
    }
  const banner_job job{&content.banners[static_cast<std::size_t>(b.house)], b.top, log};
  int tw = 0, th = 0;
  SDL_Texture* t =
      find_or_make(r, banner_prefix(b.id, b.revision, w, h) + number(b.house), &tw, &th,
                   compose_banner, &job, w, h);
  banners_changed = true;
  auto it = std::find_if(last_drawn.begin(), last_drawn.end(),
                         [&](const drawn_banner& d) { return d.renderer == r && d.id == b.id; });
  const drawn_banner now{r, b.id, b.revision, b.house, w, h, t, tw, th, banner_frame};
  if (it == last_drawn.end())
    last_drawn.push_back(now);
  else
    *it = now;
  // A 1:1 copy where the box lands on whole pixels.
  copy(r, t, x, y, static_cast<float>(tw), static_cast<float>(th));
}

SDL_FRect house_show_close_rect(const SDL_FRect& area) {
  // The game's close button, 1.9 by 0.64 of the 5.625-wide play area: a finger's size.
  const float w = area.w * 0.3f, margin = area.w * 0.03f;
  return {area.x + area.w - w - margin, area.y + area.h * 0.105f, w, w * 0.64f / 1.9f};
}

void draw_house_show(SDL_Renderer* r, const SDL_FRect& area, const advertising::on_screen& s,
                     const house_content& content, log_sink* log) {
  if (!r) return;
  const int aw = static_cast<int>(std::lround(area.w)), ah = static_cast<int>(std::lround(area.h));
  int w = 0, h = 0;
  // The clearing as the stage.
  const picture_job stage{"bg_clearing"};
  copy(r,
       find_or_make(r, "show/pic/bg_clearing/" + number(aw) + "x" + number(ah), &w, &h,
                    compose_picture, &stage, aw, ah),
       area.x, area.y, area.w, area.h);
  fill(r, {area.x, area.y, area.w, area.h * 0.2f}, {255, 250, 242, 150});
  // The otters hop across, one after another, each on its own lane.
  const double t = s.video_seconds_played;
  const int side = aw * 28 / 100;
  const std::size_t n = content.show.actors.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double start = static_cast<double>(i) * 1.5;
    const double crossing = 6.0;
    double k = (t - start) / crossing;
    if (k < 0) continue;
    k -= std::floor(k);
    const bool rightward = i % 2 == 0;
    const float x = area.x + static_cast<float>((rightward ? k : 1 - k) * (area.w + side)) - side;
    const float lane = area.y + area.h * (0.42f + 0.14f * static_cast<float>(i % 3));
    const float hop = static_cast<float>(std::abs(std::sin(t * 5 + static_cast<double>(i))) * side * 0.25);
    const picture_job pic{content.show.actors[i]};
    SDL_Texture* tex = find_or_make(r, "show/pic/" + pic.name + "/" + number(side), &w, &h,
                                    compose_picture, &pic, side, side);
    copy(r, tex, x, lane - hop, static_cast<float>(side), static_cast<float>(side),
         rightward ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
  draw_words(r, content.show.title, area.x + area.w * 0.4f, area.y + area.h * 0.06f, ah * 5 / 100,
             aw * 70 / 100, ink, log);
  // How far the show has come.
  const double length = s.video_seconds_played + s.video_seconds_left;
  const float done = length > 0 ? static_cast<float>(s.video_seconds_played / length) : 1.0f;
  const SDL_FRect track{area.x + area.w * 0.08f, area.y + area.h * 0.94f, area.w * 0.84f,
                        area.h * 0.014f};
  fill(r, track, {255, 250, 242, 200});
  fill(r, {track.x, track.y, track.w * std::clamp(done, 0.0f, 1.0f), track.h}, {255, 211, 77, 255});
  const SDL_FRect close = house_show_close_rect(area);
  if (s.closable) {
    const int cw = static_cast<int>(std::lround(close.w)), ch = static_cast<int>(std::lround(close.h));
    const picture_job face{"button_close"};
    copy(r,
         find_or_make(r, "show/pic/button_close/" + number(cw) + "x" + number(ch), &w, &h,
                      compose_picture, &face, cw, ch),
         close.x, close.y, close.w, close.h);
    draw_words(r, content.show.close, close.x + close.w / 2, close.y + close.h / 2,
               static_cast<int>(close.h * 0.5f), static_cast<int>(close.w * 0.9f), ink, log);
  } else {
    const int left = static_cast<int>(std::ceil(std::max(0.0, house_advertising::close_after - s.video_seconds_played)));
    draw_words(r, content.show.wait + " " + number(left), close.x + close.w / 2,
               close.y + close.h / 2, static_cast<int>(close.h * 0.4f),
               static_cast<int>(close.w * 1.2f), ink_soft, log);
  }
  // Words and pictures of sizes no longer drawn go; the ones of this frame stay.
  sweep(r, "show/");
}

void end_house_banners(SDL_Renderer* r) {
  const std::uint64_t frame = banner_frame++;
  bool gone = false;
  for (const auto& d : last_drawn) gone = gone || (d.renderer == r && d.frame != frame);
  if (!banners_changed && !gone) return;
  banners_changed = false;
  // Every creative of a banner drawn now, at its revision and size, stays: rotation comes back to
  // them. The rest (old revisions, sizes, banners gone) go.
  for (const auto& d : last_drawn) {
    if (d.renderer != r || d.frame != frame) continue;
    const std::string kept = banner_prefix(d.id, d.revision, d.w, d.h);
    for (auto& c : cache)
      if (c.renderer == r && c.key.compare(0, kept.size(), kept) == 0) c.used = true;
  }
  sweep(r, "banner/");
  last_drawn.erase(std::remove_if(last_drawn.begin(), last_drawn.end(),
                                  [&](const drawn_banner& d) {
                                    return d.renderer == r && d.frame != frame;
                                  }),
                   last_drawn.end());
}

void draw_service_picture(SDL_Renderer* r, const std::string& name, const SDL_FRect& box) {
  const picture_job pic{name};
  draw_once(r, compose_picture(&pic, static_cast<int>(std::lround(box.w)),
                               static_cast<int>(std::lround(box.h))),
            box.x, box.y);
}

void draw_service_words(SDL_Renderer* r, const std::string& text, const SDL_FRect& box,
                        SDL_Color colour, log_sink* log) {
  if (text.empty()) return;
  const words_job job{text, colour, log};
  // Letters of about seven tenths of the box: a line's ascent and descent then fit it.
  SDL_Surface* s = compose_words(&job, static_cast<int>(box.w), static_cast<int>(box.h * 0.72f));
  if (!s) return;
  draw_once(r, s, box.x + (box.w - static_cast<float>(s->w)) / 2,
            box.y + (box.h - static_cast<float>(s->h)) / 2);
}

int house_textures_held() {
  return static_cast<int>(cache.size());
}

long house_textures_composed() {
  return composed;
}

void release_house_textures(SDL_Renderer* r) {
  last_drawn.erase(std::remove_if(last_drawn.begin(), last_drawn.end(),
                                  [&](const drawn_banner& d) { return d.renderer == r; }),
                   last_drawn.end());
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->renderer == r) {
      SDL_DestroyTexture(it->texture);
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
