// The scene renderer's state, shared by the scene walk and the text it draws.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/scene.h"
#include "platform/display/picture_raster.h"
#include "platform/display/render.h"
#include "platform/display/texture_cache.h"

namespace platform {

constexpr std::size_t picture_budget = 128u << 20;
constexpr std::size_t text_budget = 24u << 20;

struct string_hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using string_set = std::unordered_set<std::string, string_hash, std::equal_to<>>;

std::uint8_t to_byte(double v);
bool read_file(const std::filesystem::path& p, std::vector<char>& out);

// A box on screen: centre, size and turn (degrees counter-clockwise), all in pixels.
struct screen_box {
  double cx = 0, cy = 0, w = 0, h = 0, angle = 0;
  // The turns about the vertical and horizontal axes, as facing() gives them: the picture is
  // rasterised at w x h and drawn narrowed by these, mirrored when its back shows.
  double face_x = 1, face_y = 1;

  screen_box squeezed() const {
    screen_box b = *this;
    b.w *= std::abs(face_x);
    b.h *= std::abs(face_y);
    b.face_x = b.face_y = 1;
    return b;
  }
};

struct scene_renderer::impl {
  impl(SDL_Renderer* r, log_sink& l) : renderer(r), log(l) {}
  ~impl();

  // `bleed` names the picture drawn over the whole output around the play area; empty: bars.
  void begin(int out_w, int out_h, const std::string& bleed = {});
  void end();
  void fill_play_area();
  void take_finished_pictures();
  void upload(raster_result& r);
  // The entry with its texture, made from its packed pixels if it has none yet; null if that fails.
  const texture_cache::entry* drawable(const std::string& key, const texture_cache::entry* e);
  void prepare_scene(const scene& s, int out_w, int out_h, bool shown_only);
  void prepare(const scene_object& o, bool shown_only);
  void draw_world(const scene& s);
  void draw_canvas(const scene_object& o, bool under_canvas);

  void draw_sprite(const scene_object& o);
  void draw_image(const scene_object& o, bool dimmed);
  void draw_button(const scene_object& o);
  void draw_label(const scene_object& o);

  screen_box box_of(const scene_object& o, double w, double h) const;
  bool visible(const screen_box& b) const;
  void draw_placeholder(std::string_view name, const screen_box& b, color tint);
  bool fill_texture(const screen_box& pivot, double x0, double y0, double x1, double y1,
                    SDL_Color c);
  void fill_rounded(const screen_box& pivot, double x0, double y0, double x1, double y1,
                    double radius, SDL_Color c);
  // A label's texture is kept per owning object and made again only when what it shows changes,
  // so a counter ticking through values holds one texture, not one per value. Owner 0: shared,
  // by content.
  // The text shrinks from px towards min_px until it fits the box. With line_px, lines are that
  // far apart and the first baseline baseline_px below the box's top (ruled paper).
  void draw_text(std::string_view text, int px, int min_px, color tint, const screen_box& b,
                 text_align align, bool wrap, std::uint64_t owner = 0, int line_px = 0,
                 int baseline_px = 0);
  // No file or an unreadable one, as opposed to one still being rasterised.
  bool picture_missing(std::string_view name) const;
  bool picture_is_svg(std::string_view name) const;

  // The picture's texture for an on-screen size of w x h pixels; null when missing or unreadable,
  // and, when rasterising in the background, until it is ready.
  // With `view`, only that part of it (fractions of the picture: x0, y0, x1, y1) at w x h.
  const texture_cache::entry* picture(std::string_view name, double w, double h,
                                      const double* view = nullptr);
  // The parts of the scene's bleed picture an out_w x out_h screen shows around the play area
  // (bands above and below it, or beside it), and where they go; none when the play area fills
  // the screen. Needs `box` for that screen.
  struct bleed_part {
    double view[4];
    double w, h, cx, cy;
  };
  int bleed_for(int out_w, int out_h, bleed_part (&out)[4]) const;
  // Copies a picture's texture, blending and resampling only where the copy needs it.
  void copy(const texture_cache::entry& e, const SDL_Rect* src, const SDL_FRect& dst, double angle,
            const SDL_FPoint* pivot, int flip, color tint);
  // The picture covers the whole play area, opaque and unturned: nothing behind it shows.
  bool covers_play_area(const scene_object& o);
  // The main face (Japanese and all) or the Latin face at a size; null when it has none.
  TTF_Font* font(int px, bool latin = false);
  void log_once(std::string line);

  SDL_Renderer* renderer;
  log_sink& log;
  letterbox box;
  SDL_Rect play_rect{};
  SDL_Rect view_rect{};  // what is drawn on: the play area with bars, the whole output with bleed
  // A pressed button's subtree draws a little smaller about its centre, and darker.
  struct pressed_look {
    double k = 1, cx = 0, cy = 0;
  } pressed;

  // What a picture name resolves to, looked up on disk once.
  struct picture_source {
    enum class kind { missing, svg, png } what = kind::missing;
    std::filesystem::path path;
    // The file, kept to rasterise at new sizes without reading it again; shared with the worker.
    std::shared_ptr<const std::vector<char>> svg;
    std::string last_key;  // the size last rasterised, as its cache key
    // The texture last found for this picture at hit_w x hit_h, while the cache's changes read
    // hit_changes: a picture drawn at one size frame after frame skips building its key.
    const texture_cache::entry* hit = nullptr;
    int hit_w = 0, hit_h = 0;
    std::uint64_t hit_changes = 0;
  };
  std::unordered_map<std::string, picture_source, string_hash, std::equal_to<>> sources;
  texture_cache pictures{picture_budget};
  texture_cache texts{text_budget};
  string_set logged;
  bool background = false;
  bool whole = false;  // this draw waits for every picture it shows
  std::size_t left_out = 0;  // pictures this frame asked for that were not ready
  std::vector<recorded_copy>* recording = nullptr;
  string_set* asked = nullptr;  // when set, every picture key asked for goes in
  string_set queued;  // picture keys the worker has or has finished, not yet textures
  bool preparing = false;  // asking ahead for what a scene will draw, not drawing it
  bool preparing_hidden = false;  // ... for an object hidden now
  // A size asked for while another raster of the picture stands in: the frames it was asked in.
  struct settling_size {
    std::uint64_t first = 0, last = 0;
  };
  std::unordered_map<std::string, settling_size, string_hash, std::equal_to<>> settling;
  std::unique_ptr<raster_worker> worker;

  bool ttf_ready = false;
  bool font_looked_up = false;
  TTF_Font* measuring = nullptr;        // one face whose size changes, for fitting text to boxes
  TTF_Font* latin_measuring = nullptr;  // and one of the Latin face
  struct font_entry {
    int px;
    TTF_Font* font;
    std::uint64_t used;
    bool latin = false;
  };
  std::vector<font_entry> fonts;
  std::uint64_t frame = 0;

  // Reused each frame so a steady frame allocates nothing.
  struct sprite_ref {
    depth_key depth;
    const scene_object* object;
  };
  std::vector<sprite_ref> sprites;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::string key;
};

}  // namespace platform
