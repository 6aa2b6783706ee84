// Drawing our share sheet: SDL_ttf for the text (Japanese too), the captured picture scaled in.
// Textures live only for the frame: the sheet is up for a moment, and a renderer's textures must
// not outlive it.
#include "platform/service_views/share_sheet_view.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/display/render.h"
#include "platform/services/sharing.h"

namespace platform {

namespace {

struct sheet_layout {
  SDL_FRect panel, picture, text, link;
  std::array<SDL_FRect, 3> buttons;  // copy, open folder, close
};

sheet_layout layout_of(int out_w, int out_h) {
  const letterbox a = letterbox::fit(out_w, out_h);
  const auto at = [&](double x, double y, double w, double h) {
    return SDL_FRect{static_cast<float>(a.left + x * a.width),
                     static_cast<float>(a.top + y * a.height), static_cast<float>(w * a.width),
                     static_cast<float>(h * a.height)};
  };
  sheet_layout l;
  l.panel = at(0.06, 0.14, 0.88, 0.72);
  l.picture = at(0.3, 0.17, 0.4, 0.4);
  l.text = at(0.1, 0.6, 0.8, 0.05);
  l.link = at(0.1, 0.66, 0.8, 0.04);
  for (int i = 0; i < 3; ++i) l.buttons[i] = at(0.09 + i * 0.28, 0.75, 0.26, 0.07);
  return l;
}

constexpr const char* action_names[] = {"Copy", "Open folder", "Close"};

bool inside(const SDL_FRect& r, double x, double y) {
  return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
}

// The font, opened once for the process; null when there is none (the sheet then shows no words).
TTF_Font* sheet_font(log_sink& log) {
  static TTF_Font* font = nullptr;
  static bool tried = false;
  if (!tried) {
    tried = true;
    if (TTF_WasInit() || TTF_Init() == 0) {
      const auto path = find_font(log);
      if (!path.empty()) font = TTF_OpenFont(path.string().c_str(), 28);
    }
  }
  return font;
}

// One line of text fitted into `box`, centred; longer text is scaled down.
void draw_line(SDL_Renderer* r, TTF_Font* font, const std::string& text, const SDL_FRect& box,
               SDL_Color colour) {
  if (!font || text.empty()) return;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
  if (!s) return;
  if (SDL_Texture* t = SDL_CreateTextureFromSurface(r, s)) {
    const float k = std::min({1.0f, box.h / s->h, box.w / s->w});
    const SDL_FRect to{box.x + (box.w - s->w * k) / 2, box.y + (box.h - s->h * k) / 2, s->w * k,
                       s->h * k};
    SDL_RenderCopyF(r, t, nullptr, &to);
    SDL_DestroyTexture(t);
  }
  SDL_FreeSurface(s);
}

}  // namespace

void draw_share_sheet(SDL_Renderer* r, const sharing& share, log_sink& log, int out_w, int out_h) {
  const sharing::sheet sheet = share.open_sheet();
  if (!r || !sheet.open || out_w <= 0 || out_h <= 0) return;
  const sheet_layout l = layout_of(out_w, out_h);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  const letterbox a = letterbox::fit(out_w, out_h);
  const SDL_FRect all{static_cast<float>(a.left), static_cast<float>(a.top),
                      static_cast<float>(a.width), static_cast<float>(a.height)};
  SDL_SetRenderDrawColor(r, 0, 0, 0, 140);
  SDL_RenderFillRectF(r, &all);
  SDL_SetRenderDrawColor(r, 250, 248, 240, 255);
  SDL_RenderFillRectF(r, &l.panel);

  // The picture, as large as fits its box; it is read afresh: it may be replaced between shares.
  if (SDL_Surface* pic = IMG_Load(sheet.picture.string().c_str())) {
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(r, pic)) {
      const float k = std::min(l.picture.w / pic->w, l.picture.h / pic->h);
      const SDL_FRect to{l.picture.x + (l.picture.w - pic->w * k) / 2, l.picture.y, pic->w * k,
                         pic->h * k};
      SDL_RenderCopyF(r, t, nullptr, &to);
      SDL_DestroyTexture(t);
    }
    SDL_FreeSurface(pic);
  }
  TTF_Font* font = sheet_font(log);
  draw_line(r, font, sheet.text, l.text, {40, 40, 40, 255});
  draw_line(r, font, sheet.link, l.link, {40, 90, 160, 255});
  for (int i = 0; i < 3; ++i) {
    SDL_SetRenderDrawColor(r, i == 2 ? 220 : 200, i == 2 ? 200 : 220, 230, 255);
    SDL_RenderFillRectF(r, &l.buttons[i]);
    SDL_FRect caption = l.buttons[i];
    caption.y += caption.h * 0.2f;
    caption.h *= 0.6f;
    draw_line(r, font, action_names[i], caption, {30, 30, 30, 255});
  }
}

bool share_sheet_pointer(sharing& share, double px, double py, int out_w, int out_h, bool down) {
  if (!share.open_sheet().open) return false;
  if (!down) return true;
  const sheet_layout l = layout_of(out_w, out_h);
  const sharing::sheet_action actions[] = {sharing::sheet_action::copy,
                                           sharing::sheet_action::open_folder,
                                           sharing::sheet_action::close};
  for (int i = 0; i < 3; ++i)
    if (inside(l.buttons[i], px, py)) share.act_on_sheet(actions[i]);
  return true;
}

}  // namespace platform
