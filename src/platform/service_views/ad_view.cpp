// The advertising layer: placeholder creatives and the rewarded video view.
#include "platform/service_views/ad_view.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/services/advertising.h"
#include "platform/display/render.h"
#include "platform/service_views/house_view.h"

namespace platform {

namespace {

// ================================================================================================
// A 5x7 pixel font, enough for the layer's own words
// ================================================================================================

struct glyph {
  char c;
  // Each row is a five-bit mask that draw_text tests with 16 >> col. The first row of 'A' is 14,
  // binary 01110, so it lights the three middle columns.
  unsigned char rows[7];  // bit 4 is the leftmost column
};
// The lookup is case-sensitive: the lowercase 'x' is here for "320x50", and J, Q and Z have no
// entry. Text added to the layer must keep to these characters, or gaps appear in it.
constexpr glyph glyphs[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'K', {17, 18, 20, 24, 20, 18, 17}},
    {'L', {16, 16, 16, 16, 16, 16, 31}}, {'M', {17, 27, 21, 21, 17, 17, 17}},
    {'N', {17, 25, 21, 19, 17, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
    {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'0', {14, 17, 19, 21, 25, 17, 14}},
    {'1', {4, 12, 4, 4, 4, 4, 14}},      {'2', {14, 17, 1, 2, 4, 8, 31}},
    {'3', {30, 1, 1, 14, 1, 1, 30}},     {'4', {2, 6, 10, 18, 31, 2, 2}},
    {'5', {31, 16, 30, 1, 1, 17, 14}},   {'6', {6, 8, 16, 30, 17, 17, 14}},
    {'7', {31, 1, 2, 4, 8, 8, 8}},       {'8', {14, 17, 17, 14, 17, 17, 14}},
    {'9', {14, 17, 17, 15, 1, 2, 12}},   {'-', {0, 0, 0, 31, 0, 0, 0}},
    {'x', {0, 17, 10, 4, 10, 17, 0}},
};

const glyph* find_glyph(char c) {
  for (const auto& g : glyphs)
    if (g.c == c) return &g;
  return nullptr;  // a space, or a letter the layer never writes
}

// Text centred on (cx, cy), each font pixel `px` screen pixels.
void draw_text(SDL_Renderer* r, std::string_view text, double cx, double cy, double px,
               SDL_Color colour) {
  // Five columns of dots plus one blank column between letters.
  const double advance = 6 * px;
  // The last letter's blank column is taken off so that the visible text is what gets centred.
  // Three letters at px 2 span 3 * 12 - 2 = 34 pixels and start 17 left of cx.
  double x = cx - (advance * static_cast<double>(text.size()) - px) / 2;
  const double top = cy - 3.5 * px;
  SDL_SetRenderDrawColor(r, colour.r, colour.g, colour.b, colour.a);
  for (char c : text) {
    if (const glyph* g = find_glyph(c))
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (g->rows[row] & (16 >> col)) {
            const SDL_FRect dot{static_cast<float>(x + col * px),
                                static_cast<float>(top + row * px), static_cast<float>(px),
                                static_cast<float>(px)};
            SDL_RenderFillRectF(r, &dot);
          }
    // The step is taken even when no glyph was found, which is how a space gets its width.
    x += advance;
  }
}

void fill(SDL_Renderer* r, const SDL_FRect& box, SDL_Color c) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(r, &box);
}

// The four bars lie inside the box, so a frame never widens it. They overlap at the corners, which
// would show as darker or lighter squares if the colour were translucent.
void frame_box(SDL_Renderer* r, const SDL_FRect& box, float width, SDL_Color c) {
  fill(r, {box.x, box.y, box.w, width}, c);
  fill(r, {box.x, box.y + box.h - width, box.w, width}, c);
  fill(r, {box.x, box.y, width, box.h}, c);
  fill(r, {box.x + box.w - width, box.y, width, box.h}, c);
}

// ================================================================================================
// Where things are
// ================================================================================================

struct ad_screen_map {
  letterbox area;
  double per_unit;        // pixels per density-independent unit
  double banner_top = 0;  // units below the play area's top: the screen's top safe edge
  SDL_FRect rect(double x, double y, double w, double h) const {
    return {static_cast<float>(area.left + x * per_unit),
            static_cast<float>(area.top + y * per_unit), static_cast<float>(w * per_unit),
            static_cast<float>(h * per_unit)};
  }
};

// The scale comes from the play area's width alone and serves both axes, so shapes keep their
// proportions. A play area 720 pixels wide gives 2 pixels per unit.
ad_screen_map map_of(int out_w, int out_h) {
  const letterbox area = letterbox::fit(out_w, out_h);
  return {area, area.width / ad_units_across};
}

SDL_FRect play_area(const ad_screen_map& m) {
  return {static_cast<float>(m.area.left), static_cast<float>(m.area.top),
          static_cast<float>(m.area.width), static_cast<float>(m.area.height)};
}

constexpr double standard_banner_w = 320, standard_banner_h = 50;

// A top banner ignores its own position and size: it is 320x50 units, centred with (360 - 320) / 2
// = 20 units on each side. Other banners use the place and size they carry.
SDL_FRect banner_rect(const ad_screen_map& m, const advertising::on_screen::banner& b) {
  if (b.top)
    return m.rect((ad_units_across - standard_banner_w) / 2, m.banner_top, standard_banner_w,
                  standard_banner_h);
  return m.rect(b.at.x, b.at.y, b.size.width, b.size.height);
}

// The video's close control: a square in the top-right corner, big enough for a finger.
SDL_FRect close_rect(const ad_screen_map& m) {
  // In units, the square runs from x = 304 to 348 and from y = 12 to 56.
  constexpr double side = 44, margin = 12;
  return m.rect(ad_units_across - side - margin, margin, side, side);
}

bool inside(const SDL_FRect& r, double x, double y) {
  return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
}

constexpr SDL_Color ink{60, 60, 60, 255};
constexpr SDL_Color paper{250, 246, 214, 255};
constexpr SDL_Color stripe{236, 224, 170, 255};

void draw_banner(SDL_Renderer* r, const ad_screen_map& m, const advertising::on_screen::banner& b) {
  const SDL_FRect box = banner_rect(m, b);
  fill(r, box, paper);
  // Diagonal-free stripes: a placeholder must not pass for a real creative.
  const float band = std::max(2.0f, box.h / 8);
  // Every second band is painted and the last is cut at the box's lower edge. The minimum band of
  // 2 pixels also keeps the step above zero, so the loop ends.
  for (float y = box.y; y < box.y + box.h; y += 2 * band)
    fill(r, {box.x, y, box.w, std::min(band, box.y + box.h - y)}, stripe);
  frame_box(r, box, std::max(1.0f, static_cast<float>(m.per_unit * 1.5)), ink);
  // The 14 characters of the upper line need 14 * 6 - 1 = 83 font pixels, so a 90th of the width
  // leaves a margin. A 20th of the height leaves room for both lines.
  const double px = std::max(1.0, std::min(box.h / 20.0, box.w / 90.0));
  draw_text(r, "AD PLACEHOLDER", box.x + box.w / 2, box.y + box.h / 2 - 5 * px, px, ink);
  draw_text(r, b.top ? "BANNER 320x50" : "RECTANGLE", box.x + box.w / 2, box.y + box.h / 2 + 5 * px,
            px * 0.8, ink);
}

void draw_video(SDL_Renderer* r, const ad_screen_map& m, double seconds_left) {
  const SDL_FRect all{static_cast<float>(m.area.left), static_cast<float>(m.area.top),
                      static_cast<float>(m.area.width), static_cast<float>(m.area.height)};
  fill(r, all, {24, 26, 34, 255});
  // At 4 units a font pixel, the 14-character title takes 83 * 4 = 332 of the 360 units, so a
  // longer title needs a smaller scale.
  const double px = m.per_unit * 4;
  const float cx = all.x + all.w / 2, cy = all.y + all.h / 2;
  draw_text(r, "REWARDED VIDEO", cx, cy - 18 * px, px, {240, 240, 240, 255});
  draw_text(r, "PLACEHOLDER AD", cx, cy - 8 * px, px * 0.7, {200, 200, 200, 255});
  // Rounding up keeps the countdown in step with the line below it: 0.2 seconds left still shows
  // 1, and 0 appears only once the time has run out.
  const int whole = static_cast<int>(std::ceil(seconds_left));
  draw_text(r, std::to_string(whole), cx, cy + 6 * px, px * 2.5, {255, 214, 120, 255});
  draw_text(r, "REWARD AT 0", cx, cy + 22 * px, px * 0.7, {200, 200, 200, 255});
  const SDL_FRect close = close_rect(m);
  fill(r, close, {70, 72, 84, 255});
  frame_box(r, close, std::max(1.0f, static_cast<float>(m.per_unit * 2)), {230, 230, 230, 255});
  draw_text(r, "X", close.x + close.w / 2, close.y + close.h / 2, close.h / 11,
            {240, 240, 240, 255});
}

}  // namespace

void draw_ad_layer(SDL_Renderer* renderer, const advertising& ads, int out_w, int out_h,
                   double safe_top) {
  if (!renderer || out_w <= 0 || out_h <= 0) return;
  const advertising::on_screen s = ads.screen();
  // With nothing to show, the renderer's blend mode is left alone and the house banners' frame is
  // not closed, so their textures stay cached.
  if (s.banners.empty() && !s.video) return;
  ad_screen_map m = map_of(out_w, out_h);
  // The safe edge is turned into units relative to the play area, and is negative when it lies
  // above it. With area.top 100, safe_top 40 and 2 pixels a unit, banner_top is -30, which
  // banner_rect maps back to pixel 40.
  if (safe_top >= 0 && m.per_unit > 0) m.banner_top = (safe_top - m.area.top) / m.per_unit;
  // The house show lays a translucent strip over its stage, which needs blending. The mode stays
  // set on the renderer afterwards.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  const house_content* house = ads.house();
  for (const auto& b : s.banners) {
    // Placeholders are drawn only when there is no house content at all. With house content, a
    // banner whose index is negative draws nothing.
    if (house && b.house >= 0)
      draw_house_banner(renderer, banner_rect(m, b), b, *house, nullptr);
    else if (!house)
      draw_banner(renderer, m, b);
  }
  // This must follow the loop: it drops the banners that were not drawn in the frame it closes, so
  // calling it earlier would discard ones still on the screen.
  end_house_banners(renderer);
  // The video comes last so that it covers the banners.
  if (s.video && s.house_show && house)
    draw_house_show(renderer, play_area(m), s, *house, nullptr);
  else if (s.video)
    draw_video(renderer, m, s.video_seconds_left);
}

bool ad_layer_pointer(advertising& ads, double px, double py, int out_w, int out_h, bool down) {
  const advertising::on_screen s = ads.screen();
  if (!s.video) return false;
  const ad_screen_map m = map_of(out_w, out_h);
  // The hit area comes from the same functions that place the drawn control, so moving the control
  // there moves both. The banner offset plays no part in it and is left unset.
  const SDL_FRect close = s.house_show ? house_show_close_rect(play_area(m)) : close_rect(m);
  // Only a press closes the video, and only while it is closable. Releases, moves and presses
  // elsewhere are still reported as taken.
  if (down && s.closable && inside(close, px, py)) ads.close_video();
  return true;
}

}  // namespace platform
