// The scene renderer: the play area and the art beyond it, the screen/world mapping, label
// fitting, screenshots.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/screen.h"
#include "platform/core/widgets.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class scene;
class log_sink;

// Where the play area lands in an output of out_w x out_h pixels: as large as fits, centred; the
// scene's bleed picture, or bars, on the two other sides.
struct letterbox {
  double left = 0, top = 0;  // pixel position of the play area's top-left corner
  double width = 0, height = 0;
  double pixels_per_unit = 0;

  static letterbox fit(int out_w, int out_h);
  double to_pixel_x(double world_x) const { return left + width / 2 + world_x * pixels_per_unit; }
  double to_pixel_y(double world_y) const { return top + height / 2 - world_y * pixels_per_unit; }
};

// A pixel of an out_w x out_h output to world coordinates (z = 0). Window coordinates work too:
// the mapping depends only on the ratio. Points in the bars map outside the play area.
vec3 screen_to_world(double px, double py, int out_w, int out_h);

// One texture copy of a drawn frame, as SDL takes it: which texture a label or picture was drawn
// from.
struct recorded_copy {
  SDL_Texture* texture = nullptr;
  int src_x = 0, src_y = 0, src_w = 0, src_h = 0;  // src_w 0: the whole texture
  float x = 0, y = 0, w = 0, h = 0;
  double angle = 0;  // degrees clockwise
  float pivot_x = 0, pivot_y = 0;
  bool has_pivot = false;
  int flip = 0;  // SDL_RendererFlip
};

class scene_renderer {
 public:
  // The renderer must outlive this object: the textures made here belong to it. Made without one
  // (null), it can rasterise in the background what prepare() asks for, and draws nothing until
  // attach() gives it its renderer.
  scene_renderer(SDL_Renderer* renderer, log_sink& log);
  ~scene_renderer();
  void attach(SDL_Renderer* renderer);
  scene_renderer(const scene_renderer&) = delete;
  scene_renderer& operator=(const scene_renderer&) = delete;

  // Clears the output and draws the scene into it (out_w x out_h pixels). Does not present.
  void draw(const scene& s, int out_w, int out_h);
  // As draw(), waiting for every picture the frame shows, so that it shows the scene whole; with
  // background rasterising, a picture not started yet is rasterised here. For a first frame.
  void draw_whole(const scene& s, int out_w, int out_h);
  // The bars and the empty play area (nothing loaded).
  void draw_empty(int out_w, int out_h);
  // A card over the whole output with one message in the middle (the phone is held sideways).
  void draw_card(std::string_view text, int out_w, int out_h);

  // Rasterises pictures on a worker thread: a picture not ready yet is left out of the frame and
  // drawn once it is, rather than stalling the frame. Off by default, as a screenshot wants every
  // picture in its one frame.
  void set_background_rasterising(bool on);
  // Asks for every picture the scene can show (templates and hidden objects too) at its size in an
  // out_w x out_h output, so it is ready before it is first drawn. Pictures already held cost
  // nothing.
  void prepare(const scene& s, int out_w, int out_h);
  // Asks only for the pictures the scene shows now (its active objects), the first frame's.
  void prepare_shown(const scene& s, int out_w, int out_h);
  // Drops every picture the scene cannot show at that size (a scene left behind, an old size),
  // asking for those it can.
  void keep_only_pictures_of(const scene& s, int out_w, int out_h);
  // Pictures the last frame (or prepare) asked for and had to leave out, or show at an old size,
  // as they were not ready.
  std::size_t pictures_left_out() const;
  // Pictures asked for and not yet turned into textures.
  std::size_t pictures_pending() const;

  // Appends every texture copy of the following draws to `into`; null stops.
  void record_copies(std::vector<recorded_copy>* into);

  // Textures held now, for tests and the developer log.
  std::size_t cached_pictures() const;
  std::size_t cached_texts() const;
  // Pictures held ahead of their first showing, packed, with no texture yet.
  std::size_t packed_pictures() const;

 private:
  struct impl;
  std::unique_ptr<impl> impl_;
};

// How a label's text lays out in its box with the game's font at `pixels_per_unit` (96 is the
// 540x960 screen): the letter height chosen, from its size down to its min_size, and the lines.
struct label_layout {
  bool fits = false;  // inside its box at the size chosen
  double size = 0;    // letter height used, world units
  std::vector<std::string> lines;
  double width = 0, height = 0;  // of the text, world units
};
label_layout layout_label(const label& l, double pixels_per_unit = 96);
// Whether the label's text fits its box at its minimum size (its size when it has none): the
// question a test asks of every label of every window in each language.
bool label_fits(const label& l, double pixels_per_unit = 96);

// Renders the scene in software onto a w x h picture and writes it as PNG. Needs no window and no
// video subsystem. False, logged with the reason, when drawing or writing fails.
bool save_screenshot(const scene& s, const std::filesystem::path& png, log_sink& log, int w = 540,
                     int h = 960);

}  // namespace platform
