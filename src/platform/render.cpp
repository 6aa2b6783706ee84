// Scene drawing with SDL_Renderer: SVG and PNG pictures rasterised at their on-screen size,
// named placeholders for missing pictures, SDL_ttf labels, and the off-screen screenshot.
#include "platform/render.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <list>
#include <numbers>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/ad_view.h"  // the advertising layer drawn over the scene
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace platform {

// ================================================================================================
// Letterbox
// ================================================================================================

letterbox letterbox::fit(int out_w, int out_h) {
  // Takes the smaller of the two scales so that the whole play area fits, then centres it. An area
  // of 10 by 5 units on a 1000 x 1000 output would get 100 pixels per unit, 1000 x 500 pixels and
  // a top of 250. An empty output returns the default letterbox.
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
  // Without a positive scale the divisions below would fail. World (0, 0) is the centre of the
  // play area and world y grows upwards, hence the reversed subtraction for y. Nothing is clamped:
  // a pixel in the bars gives a point outside the play area.
  if (b.pixels_per_unit <= 0) return {};
  return {(px - b.left - b.width / 2) / b.pixels_per_unit,
          (b.top + b.height / 2 - py) / b.pixels_per_unit, 0};
}

namespace {

constexpr SDL_Color bar_color{18, 38, 26, 255};        // dark forest green
constexpr SDL_Color play_area_color{46, 82, 52, 255};  // under the scene's own background
constexpr std::size_t picture_budget = 128u << 20;
constexpr std::size_t text_budget = 24u << 20;
constexpr int max_raster_side = 4096;
constexpr int max_fonts = 12;

// Lets containers keyed by std::string be searched with a string_view without building a temporary
// string; this needs both is_transparent here and std::equal_to<> in the container.
struct string_hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using string_set = std::unordered_set<std::string, string_hash, std::equal_to<>>;

std::uint8_t to_byte(double v) {
  if (!(v > 0)) return 0;  // NaN too
  if (v >= 1) return 255;
  return static_cast<std::uint8_t>(std::lround(v * 255));
}

// The picture's rotation on screen: its own turn plus its parents'.
double world_angle(const scene_object& o) {
  double a = 0;
  for (const scene_object* p = &o; p; p = p->parent()) a += p->local.rotation.z;
  return a;
}

// Pictures are rasterised at their exact pixel size: a texture drawn at its own size is a plain
// blit, where stretching costs the software renderer several times as much. Nothing in the game
// tweens scale, so sizes rarely change; when they do, the cache's budget bounds the cost.
int raster_size(double px) {
  if (!(px > 1)) return 1;
  return std::min(max_raster_side, static_cast<int>(std::lround(px)));
}

// Where a picture of tw x th goes for the box: at the texture's own size when that is within a
// pixel of the box, on whole pixels, so it is copied rather than resampled.
SDL_FRect picture_rect(double cx, double cy, double w, double h, int tw, int th) {
  // A box 100.6 wide gets a 101-pixel SVG texture; centred at 50.3, it is drawn 101 wide from
  // round(50.3 - 50.5) = 0. If either side is farther off, the box's exact size is kept and the
  // texture is stretched.
  if (std::abs(tw - w) <= 1 && std::abs(th - h) <= 1) {
    w = tw;
    h = th;
    return {static_cast<float>(std::round(cx - w / 2)), static_cast<float>(std::round(cy - h / 2)),
            static_cast<float>(w), static_cast<float>(h)};
  }
  return {static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2), static_cast<float>(w),
          static_cast<float>(h)};
}

// 32-bit FNV-1a. The multiplication wraps by design, and bytes are read as unsigned so that
// non-ASCII names hash alike whether char is signed or not. Unlike std::hash, the result does not
// depend on the library, which keeps a placeholder's colour stable.
std::uint32_t fnv1a(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Expects a hue of at least 0 and the other two in 0..1. hp picks the sixth of the colour wheel,
// and m lifts all three channels to the wanted brightness. Hue 90 with 0.45 and 0.88: hp 1.5, c
// 0.396, x 0.198, m 0.484, giving bytes 174, 224, 123.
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

bool read_file(const std::filesystem::path& p, std::vector<char>& out) {
  // Opened at the end so that tellg gives the size, then rewound for one read. An empty file
  // counts as success and leaves out empty, so callers must allow for that.
  std::ifstream in(p, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(out.data(), size));
}

// A box on screen: centre, size and turn (degrees counter-clockwise), all in pixels.
struct screen_box {
  double cx = 0, cy = 0, w = 0, h = 0, angle = 0;
};

// Least recently used textures under a byte budget.
class texture_cache {
 public:
  struct entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };

  explicit texture_cache(std::size_t budget) : budget_(budget) {}
  ~texture_cache() { clear(); }
  texture_cache(const texture_cache&) = delete;
  texture_cache& operator=(const texture_cache&) = delete;

  // A hit moves the node to the front by splice, which relinks it without copying, so the
  // iterators in map_ stay valid. The returned pointer lasts only until a later put evicts the
  // entry or clear runs, so it must not be kept.
  const entry* get(const std::string& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }

  // Takes ownership of t. Call it only after get has missed on the same key: a second put would
  // leave the older node in order_ with no map entry of its own.
  const entry* put(const std::string& key, SDL_Texture* t, int w, int h) {
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    order_.push_front({key, {t, w, h}, bytes});
    map_[key] = order_.begin();
    bytes_ += bytes;
    // Evicts from the least recently used end. The newest entry stays even when it alone exceeds
    // the budget, because the caller is about to draw with it.
    while (bytes_ > budget_ && order_.size() > 1) {
      node& last = order_.back();
      bytes_ -= last.bytes;
      SDL_DestroyTexture(last.value.texture);
      map_.erase(last.key);
      order_.pop_back();
    }
    return &order_.front().value;
  }

  void clear() {
    for (node& n : order_) SDL_DestroyTexture(n.value.texture);
    order_.clear();
    map_.clear();
    bytes_ = 0;
  }

  std::size_t size() const { return map_.size(); }

 private:
  struct node {
    std::string key;
    entry value;
    std::size_t bytes;
  };
  std::size_t budget_, bytes_ = 0;
  std::list<node> order_;  // most recently used first
  std::unordered_map<std::string, std::list<node>::iterator> map_;
};

}  // namespace

// ================================================================================================
// Renderer state
// ================================================================================================

struct scene_renderer::impl {
  // The renderer and the log are borrowed. The renderer must outlive this object, whose destructor
  // still frees textures made by it.
  impl(SDL_Renderer* r, log_sink& l) : renderer(r), log(l) {}
  ~impl();

  void begin(int out_w, int out_h);
  void end();
  void draw_world(const scene& s);
  void draw_canvas(const scene_object& o, bool under_canvas);

  void draw_sprite(const scene_object& o);
  void draw_image(const scene_object& o, bool dimmed);
  void draw_button(const scene_object& o);
  void draw_label(const scene_object& o);

  screen_box box_of(const scene_object& o, double w, double h) const;
  bool visible(const screen_box& b) const;
  void draw_placeholder(std::string_view name, const screen_box& b, color tint);
  void fill_rounded(const screen_box& pivot, double x0, double y0, double x1, double y1,
                    double radius, SDL_Color c);
  void draw_text(std::string_view text, int px, color tint, const screen_box& b, text_align align,
                 bool wrap);

  // The picture's texture for an on-screen size of w x h pixels; null when missing or unreadable.
  const texture_cache::entry* picture(std::string_view name, double w, double h);
  TTF_Font* font(int px);
  void log_once(std::string line);

  SDL_Renderer* renderer;
  log_sink& log;
  letterbox box;
  SDL_Rect play_rect{};

  // What a picture name resolves to, looked up on disk once.
  struct picture_source {
    enum class kind { missing, svg, png } what = kind::missing;
    std::filesystem::path path;
    std::vector<char> svg;  // the file, kept to rasterise at new sizes without reading it again
  };
  // Keyed by picture name. A name that failed stays missing for the life of the renderer, so a
  // file added later is not noticed.
  std::unordered_map<std::string, picture_source, string_hash, std::equal_to<>> sources;
  texture_cache pictures{picture_budget};
  texture_cache texts{text_budget};
  string_set logged;

  bool ttf_ready = false;
  bool font_looked_up = false;
  // Each open TTF_Font keeps reading from this memory, so it must not change or be freed while
  // fonts has entries.
  std::vector<char> font_data;
  struct font_entry {
    int px;
    TTF_Font* font;
    std::uint64_t used;
  };
  std::vector<font_entry> fonts;
  std::uint64_t frame = 0;

  // Reused each frame so a steady frame allocates nothing.
  struct sprite_ref {
    double z;
    std::uint64_t serial;
    const scene_object* object;
  };
  std::vector<sprite_ref> sprites;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  // Scratch for building cache keys, shared by picture and draw_text: a call to either overwrites
  // it.
  std::string key;
};

// Textures go while the renderer still exists. Fonts must be closed before TTF_Quit, which runs
// only to match a TTF_Init that succeeded.
scene_renderer::impl::~impl() {
  pictures.clear();
  texts.clear();
  for (auto& f : fonts) TTF_CloseFont(f.font);
  if (ttf_ready) TTF_Quit();
}

void scene_renderer::impl::log_once(std::string line) {
  if (logged.insert(line).second) log.write(line);
}

// Paints the bars, then the play area, and leaves blending on and the clip set for the drawing
// that follows. The old clip is removed first because it would also cut the play-area fill. Must
// run before anything that uses box, play_rect or the frame number, by which fonts are aged.
void scene_renderer::impl::begin(int out_w, int out_h) {
  ++frame;
  box = letterbox::fit(out_w, out_h);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, bar_color.r, bar_color.g, bar_color.b, 255);
  SDL_RenderClear(renderer);
  // Rounding the edges inwards keeps a world picture out of the bars by even half a pixel.
  const int x0 = static_cast<int>(std::ceil(box.left - 1e-6));
  // The 1e-6 absorbs floating-point noise: an edge computed as 120.0000001 would otherwise round
  // up to 121 and lose a row or column of the play area.
  const int y0 = static_cast<int>(std::ceil(box.top - 1e-6));
  const int x1 = static_cast<int>(std::floor(box.left + box.width + 1e-6));
  const int y1 = static_cast<int>(std::floor(box.top + box.height + 1e-6));
  play_rect = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_SetRenderDrawColor(renderer, play_area_color.r, play_area_color.g, play_area_color.b, 255);
  SDL_RenderFillRect(renderer, &play_rect);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (play_rect.w > 0 && play_rect.h > 0) SDL_RenderSetClipRect(renderer, &play_rect);
}

void scene_renderer::impl::end() {
  SDL_RenderSetClipRect(renderer, nullptr);
}

// w and h are world units before scaling. Only the magnitude of the scale is used, so a box never
// has a negative size; draw_sprite turns the sign into a flip.
screen_box scene_renderer::impl::box_of(const scene_object& o, double w, double h) const {
  const vec3 p = o.world_position();
  screen_box b;
  b.cx = box.to_pixel_x(p.x);
  b.cy = box.to_pixel_y(p.y);
  b.w = w * std::abs(o.world_scale_x()) * box.pixels_per_unit;
  b.h = h * std::abs(o.world_scale_y()) * box.pixels_per_unit;
  b.angle = world_angle(o);
  return b;
}

bool scene_renderer::impl::visible(const screen_box& b) const {
  // Checked first because NaN would slip through the size comparison below and go on to integer
  // conversions.
  if (!std::isfinite(b.cx) || !std::isfinite(b.cy) || !std::isfinite(b.w) || !std::isfinite(b.h) ||
      !std::isfinite(b.angle))
    return false;
  if (b.w < 0.5 || b.h < 0.5) return false;
  // A circle around the box, so turned pictures are not cut off too early.
  const double r = 0.5 * std::hypot(b.w, b.h);
  // r is half the diagonal, 50 pixels for an 80 x 60 box, so the test holds at every angle. It may
  // keep a box that just misses the area, which the clip then cuts, but it does not drop one that
  // shows.
  return b.cx + r >= play_rect.x && b.cx - r <= play_rect.x + play_rect.w &&
         b.cy + r >= play_rect.y && b.cy - r <= play_rect.y + play_rect.h;
}

// ================================================================================================
// Pictures
// ================================================================================================

const texture_cache::entry* scene_renderer::impl::picture(std::string_view name, double w,
                                                          double h) {
  // Resolves the name to a file once, then looks in the cache, and only then rasterises or loads.
  // SVG bytes stay in memory because each new size needs another rasterisation; a PNG is only
  // noted by path and read when its texture is needed.
  auto it = sources.find(name);
  if (it == sources.end()) {
    picture_source src;
    if (auto p = find_asset("art", name, {".svg", ".png"})) {
      src.path = *p;
      if (p->extension() == ".svg") {
        src.what =
            read_file(*p, src.svg) ? picture_source::kind::svg : picture_source::kind::missing;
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

  const int rw = raster_size(w), rh = raster_size(h);
  // An SVG has one texture per pixel size, under keys such as tree@64x48; a PNG has a single one
  // under its bare name, whatever size is asked for.
  key.assign(name);
  if (src.what == picture_source::kind::svg) {
    key += '@';
    key += std::to_string(rw);
    key += 'x';
    key += std::to_string(rh);
  }
  if (const texture_cache::entry* e = pictures.get(key)) return e;

  SDL_Surface* surface = nullptr;
  if (src.what == picture_source::kind::svg) {
    // The stream only points at src.svg, so that buffer must stay untouched until the surface
    // exists. The sized SVG loader leaves the stream open, hence the close here.
    SDL_RWops* rw_ops = SDL_RWFromConstMem(src.svg.data(), static_cast<int>(src.svg.size()));
    surface = rw_ops ? IMG_LoadSizedSVG_RW(rw_ops, rw, rh) : nullptr;
    if (rw_ops) SDL_RWclose(rw_ops);
  } else {
    surface = IMG_Load(src.path.string().c_str());
  }
  SDL_Texture* t = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
  // Reached when either decoding or the texture upload failed. Marking the source missing stops a
  // retry on each frame; from then on callers get null for this name at any size and draw their
  // placeholder.
  if (!t) {
    log_once("cannot read picture " + std::string(name) + " (" + src.path.string() +
             "): " + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    src.what = picture_source::kind::missing;
    src.svg.clear();
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  const texture_cache::entry* e = pictures.put(key, t, surface->w, surface->h);
  SDL_FreeSurface(surface);
  return e;
}

// A filled rectangle given in pixels relative to the pivot's centre (y down), rounded by `radius`
// and turned with the pivot. Geometry rather than FillRect, so it turns like a picture would.
void scene_renderer::impl::fill_rounded(const screen_box& pivot, double x0, double y0, double x1,
                                        double y1, double radius, SDL_Color c) {
  if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
  radius = std::clamp(radius, 0.0, 0.5 * std::min(x1 - x0, y1 - y0));
  const double a = pivot.angle * std::numbers::pi / 180;
  const double ca = std::cos(a), sa = std::sin(a);
  auto vertex = [&](double lx, double ly) {
    SDL_Vertex v{};
    // Turns the point counter-clockwise as seen on screen: with y down, 90 degrees takes (1, 0) to
    // (0, -1), which is up.
    v.position.x = static_cast<float>(pivot.cx + lx * ca + ly * sa);
    v.position.y = static_cast<float>(pivot.cy - lx * sa + ly * ca);
    v.color = c;
    vertices.push_back(v);
  };
  vertices.clear();
  indices.clear();
  // Vertex 0 is the hub of a triangle fan and the outline follows as a ring. With rounding the
  // ring has 4 x 7 = 28 vertices and so 28 triangles; without it, one vertex per corner and 4
  // triangles.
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
  // The tint multiplies the base colour as it would a picture's, and k darkens the outer shape
  // into a border. Alpha comes from the tint alone, so a fading object's placeholder fades with
  // it.
  auto tinted = [&](SDL_Color c, double k) {
    return SDL_Color{to_byte(c.r / 255.0 * tint.r * k), to_byte(c.g / 255.0 * tint.g * k),
                     to_byte(c.b / 255.0 * tint.b * k), to_byte(tint.a)};
  };
  const double r = 0.18 * std::min(b.w, b.h);
  const double edge = std::max(1.0, 0.05 * std::min(b.w, b.h));
  fill_rounded(b, -b.w / 2, -b.h / 2, b.w / 2, b.h / 2, r, tinted(base, 0.6));
  fill_rounded(b, -b.w / 2 + edge, -b.h / 2 + edge, b.w / 2 - edge, b.h / 2 - edge,
               std::max(0.0, r - edge), tinted(base, 1.0));
  // At least 6, so that clamp's upper bound cannot fall below its lower one. At 50 pixels per unit
  // it is 20: a 200 x 100 box asks for min(22, 40) = 22 and gets 20.
  const double largest = std::max(6.0, 0.4 * box.pixels_per_unit);
  const int px = static_cast<int>(std::clamp(std::min(b.h * 0.22, b.w * 0.2), 6.0, largest));
  screen_box text_box = b;
  text_box.w = b.w - 2 * edge;
  draw_text(name, px, {0.12, 0.1, 0.08, tint.a}, text_box, text_align::center, true);
}

// ================================================================================================
// Text
// ================================================================================================

TTF_Font* scene_renderer::impl::font(int px) {
  // Keeps one open font per pixel size. Starting SDL_ttf and finding the font file happen once, on
  // the first size asked for; if no font data results, later calls return null without trying
  // again.
  for (auto& f : fonts)
    if (f.px == px) {
      f.used = frame;
      return f.font;
    }
  if (!font_looked_up) {
    font_looked_up = true;
    ttf_ready = TTF_Init() == 0;
    if (!ttf_ready) {
      log.write(std::string("font: cannot start SDL_ttf: ") + TTF_GetError());
    } else {
      const std::filesystem::path path = find_font(log);
      if (!path.empty() && !read_file(path, font_data))
        log.write("font: cannot read " + path.string());
    }
  }
  if (!ttf_ready || font_data.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(font_data.data(), static_cast<int>(font_data.size()));
  // The 1 hands the stream to SDL_ttf, which closes it with the font or on failure, so it is not
  // closed here.
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
  if (!f) {
    log_once(std::string("font: cannot open at size ") + std::to_string(px) + ": " +
             TTF_GetError());
    return nullptr;
  }
  // Eviction waits until the new size has opened, so a failed open costs no working font. Textures
  // already rendered with the closed font stay usable.
  if (static_cast<int>(fonts.size()) >= max_fonts) {
    auto oldest = std::min_element(fonts.begin(), fonts.end(),
                                   [](auto& a, auto& b) { return a.used < b.used; });
    TTF_CloseFont(oldest->font);
    fonts.erase(oldest);
  }
  fonts.push_back({px, f, frame});
  return f;
}

// Text is rendered in its colour: a colour-modulated copy takes the software renderer's slow
// path, about ten times the cost. Alpha stays a modulation, so a fading label keeps its texture.
void scene_renderer::impl::draw_text(std::string_view text, int px, color tint, const screen_box& b,
                                     text_align align, bool wrap) {
  if (text.empty() || px < 1 || tint.a <= 0) return;
  px = std::min(px, 512);
  // Zero makes SDL_ttf break only at newlines; with wrapping on, the width is kept at 1 or more so
  // that a very narrow box does not become that case.
  const int wrap_px = wrap ? std::max(1, static_cast<int>(std::floor(b.w))) : 0;
  // The key must hold everything that changes the rendered pixels, or one label would show
  // another's texture. Rounded values are used, so widths of 180.2 and 180.7 both become 180 and
  // share a texture.
  key.assign(text);
  key += '\x1f';
  key += std::to_string(px);
  key += ',';
  key += std::to_string(wrap_px);
  key += ',';
  key += static_cast<char>('0' + static_cast<int>(align));
  const SDL_Color rgb{to_byte(tint.r), to_byte(tint.g), to_byte(tint.b), 255};
  for (std::uint8_t c : {rgb.r, rgb.g, rgb.b}) {
    key += ',';
    key += std::to_string(c);
  }
  const texture_cache::entry* e = texts.get(key);
  if (!e) {
    TTF_Font* f = font(px);
    if (!f) return;
    TTF_SetFontWrappedAlign(f, align == text_align::left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == text_align::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
    const std::string owned(text);  // SDL_ttf wants a terminated string
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(f, owned.c_str(), rgb, static_cast<Uint32>(wrap_px));
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer, s) : nullptr;
    if (!t) {
      log_once("label: cannot draw \"" + owned + "\": " + TTF_GetError());
      if (s) SDL_FreeSurface(s);
      return;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    e = texts.put(key, t, s->w, s->h);
    SDL_FreeSurface(s);
  }
  const double tw = e->w, th = e->h;
  double x0 = b.cx - tw / 2;
  if (align == text_align::left) x0 = b.cx - b.w / 2;
  if (align == text_align::right) x0 = b.cx + b.w / 2 - tw;
  const double y0 = b.cy - th / 2;
  SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(tw),
                static_cast<float>(th)};
  // Turns the text about the box's centre, not its own, so an aligned label keeps its place in a
  // turned box. For a box 80 wide centred at x 100 and text 30 wide, left alignment gives x0 60
  // and pivot 40; right gives x0 110 and pivot -10, outside the texture. The angle is negated
  // because SDL turns clockwise.
  SDL_FPoint pivot{static_cast<float>(b.cx - x0), static_cast<float>(b.cy - y0)};
  SDL_SetTextureAlphaMod(e->texture, to_byte(tint.a));
  SDL_RenderCopyExF(renderer, e->texture, nullptr, &dst, -b.angle, &pivot, SDL_FLIP_NONE);
}

// ================================================================================================
// Objects
// ================================================================================================

void scene_renderer::impl::draw_sprite(const scene_object& o) {
  const sprite& s = *o.sprite;
  if (s.picture.empty() || s.tint.a <= 0) return;
  const screen_box b = box_of(o, s.width, s.height);
  if (!visible(b)) return;
  // box_of drops the sign of the scale, so mirroring is redone as a flip. Two mirrorings cancel:
  // flip_x on an object whose world scale x is negative draws unflipped.
  const bool flip_x = s.flip_x != (o.world_scale_x() < 0);
  const bool flip_y = o.world_scale_y() < 0;
  const texture_cache::entry* e = picture(s.picture, b.w, b.h);
  if (!e) {
    draw_placeholder(s.picture, b, s.tint);
    return;
  }
  const SDL_FRect dst = picture_rect(b.cx, b.cy, b.w, b.h, e->w, e->h);
  // Objects showing the same picture at the same size share this texture, so the modulation left
  // by an earlier draw has to be overwritten each time.
  SDL_SetTextureColorMod(e->texture, to_byte(s.tint.r), to_byte(s.tint.g), to_byte(s.tint.b));
  SDL_SetTextureAlphaMod(e->texture, to_byte(s.tint.a));
  const int flip = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer, e->texture, nullptr, &dst, -b.angle, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

void scene_renderer::impl::draw_image(const scene_object& o, bool dimmed) {
  const image& im = *o.image;
  color tint = im.tint;
  if (dimmed) tint = {tint.r * 0.6, tint.g * 0.6, tint.b * 0.6, tint.a * 0.8};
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
      // A placeholder is drawn whole, whatever the fill.
      draw_placeholder(im.picture, b, tint);
      return;
    }
    fill_rounded(b, -b.w / 2, y0, x1, b.h / 2, 0,
                 {to_byte(tint.r), to_byte(tint.g), to_byte(tint.b), to_byte(tint.a)});
    return;
  }
  // Cuts the shown fraction out of the texture rather than squeezing the picture. At least one row
  // or column is kept, as a tiny fill could round to nothing.
  SDL_Rect src{0, 0, e->w, e->h};
  if (horizontal) {
    src.w = std::max(1, static_cast<int>(std::lround(e->w * f)));
  } else {
    src.h = std::max(1, static_cast<int>(std::lround(e->h * f)));
    src.y = e->h - src.h;
  }
  const SDL_FRect full = picture_rect(b.cx, b.cy, b.w, b.h, e->w, e->h);
  const float kx = full.w / e->w, ky = full.h / e->h;
  // For a 100 x 200 texture drawn at its own size with a vertical fill of 0.25, src starts at row
  // 150, dst starts 150 pixels below the full picture's top, and the pivot's y is 100 - 150 = -50.
  // That is the full picture's centre, so the image turns about the same point at any fill.
  const SDL_FRect dst{full.x, full.y + src.y * ky, src.w * kx, src.h * ky};
  const SDL_FPoint pivot{full.w / 2, full.h / 2 - src.y * ky};
  SDL_SetTextureColorMod(e->texture, to_byte(tint.r), to_byte(tint.g), to_byte(tint.b));
  SDL_SetTextureAlphaMod(e->texture, to_byte(tint.a));
  SDL_RenderCopyExF(renderer, e->texture, &src, &dst, -b.angle, &pivot, SDL_FLIP_NONE);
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
  // visible is not used here: it would drop a label whose box has almost no height, though
  // draw_text places text by the box's centre and width alone.
  if (!std::isfinite(b.cx) || !std::isfinite(b.cy) || !std::isfinite(b.w)) return;
  const double px = l.size * std::abs(o.world_scale_y()) * box.pixels_per_unit;
  // Negated so that NaN is rejected too. The cap of 512 below comes before rounding, so a huge
  // scale cannot overflow the int.
  if (!(px >= 1)) return;
  draw_text(l.text, static_cast<int>(std::lround(std::min(px, 512.0))), l.tint, b, l.align, true);
}

// Works in two passes: sprites outside canvases are gathered from the whole tree and sorted by
// depth, then canvases are drawn over them in tree order, so z cannot lift a world sprite above a
// canvas.
void scene_renderer::impl::draw_world(const scene& s) {
  sprites.clear();
  auto collect = [&](auto& self, const scene_object& o) -> void {
    // Returning here skips the whole subtree, so the children of an inactive, template or dying
    // object are not drawn either. A canvas root is left for draw_canvas.
    if (!o.active_self() || o.is_template() || o.is_destroying() || o.ui_root) return;
    if (o.sprite) sprites.push_back({o.world_position().z, o.serial(), &o});
    for (auto& c : o.children()) self(self, *c);
  };
  for (auto& r : s.roots()) collect(collect, *r);
  // Farther (larger z) first; on equal depth the later created goes on top.
  std::sort(sprites.begin(), sprites.end(), [](const sprite_ref& a, const sprite_ref& b) {
    return a.z != b.z ? a.z > b.z : a.serial < b.serial;
  });
  for (const sprite_ref& r : sprites) draw_sprite(*r.object);
  for (auto& r : s.roots()) draw_canvas(*r, false);
}

// Draws a parent before its children and earlier siblings first, so later ones cover earlier ones.
// The flag is passed by value: once a ui_root sets it, it holds for that subtree only. Objects
// outside a canvas are still walked, which is how a ui_root deeper in the tree is found.
void scene_renderer::impl::draw_canvas(const scene_object& o, bool under_canvas) {
  if (!o.active_self() || o.is_template() || o.is_destroying()) return;
  under_canvas = under_canvas || o.ui_root;
  if (under_canvas) {
    const bool dimmed = o.button && !o.button->interactable;
    if (o.image)
      draw_image(o, dimmed);
    else if (o.button)
      draw_button(o);
    if (o.sprite) draw_sprite(o);  // a sprite on the canvas keeps tree order
    if (o.label) draw_label(o);
  }
  for (auto& c : o.children()) draw_canvas(*c, under_canvas);
}

// ================================================================================================
// Public interface
// ================================================================================================

scene_renderer::scene_renderer(SDL_Renderer* renderer, log_sink& log)
    : impl_(std::make_unique<impl>(renderer, log)) {
  if (!renderer) log.write("render: no SDL renderer given; nothing will be drawn");
}

scene_renderer::~scene_renderer() = default;

void scene_renderer::draw(const scene& s, int out_w, int out_h) {
  if (!impl_->renderer) return;
  impl_->begin(out_w, out_h);
  impl_->draw_world(s);
  impl_->end();
  draw_ad_layer(impl_->renderer, s.engine().ads(), out_w, out_h);
}

// Leaves just the bars and the bare play area, for a frame with no scene to show.
void scene_renderer::draw_empty(int out_w, int out_h) {
  if (!impl_->renderer) return;
  impl_->begin(out_w, out_h);
  impl_->end();
}

std::size_t scene_renderer::cached_pictures() const {
  return impl_->pictures.size();
}
std::size_t scene_renderer::cached_texts() const {
  return impl_->texts.size();
}

// Draws through a software renderer into a surface in memory, so no window is needed. Its
// scene_renderer is its own, so pictures and fonts are loaded afresh and other renderers' caches
// are untouched. Returns true only once the PNG is written; each failure path logs a line.
bool save_screenshot(const scene& s, const std::filesystem::path& png, log_sink& log, int w,
                     int h) {
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    log.write("screenshot: bad size " + std::to_string(w) + "x" + std::to_string(h));
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    log.write(std::string("screenshot: cannot make a software renderer: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return false;
  }
  {
    // The inner block ends r's life before SDL_DestroyRenderer, because its destructor frees
    // textures that belong to this renderer.
    scene_renderer r(renderer, log);
    r.draw(s, w, h);
    // SDL may hold draw commands in a batch; the flush makes them reach the surface before it is
    // saved.
    SDL_RenderFlush(renderer);
  }
  const bool ok = IMG_SavePNG(surface, png.string().c_str()) == 0;
  if (!ok) log.write("screenshot: cannot write " + png.string() + ": " + IMG_GetError());
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace platform
