// Drawing our share sheet in the game's style and the player's language: the settings window's
// paper, the game's buttons and font (house_view.h). Textures live only for the frame: the sheet is
// up for a moment, and a renderer's textures must not outlive it.
#include "platform/service_views/share_sheet_view.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/display/render.h"
#include "platform/service_views/house_view.h"
#include "platform/services/sharing.h"

namespace platform {

namespace {

struct sheet_layout {
  SDL_FRect panel, title, picture, text, link;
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
  // The settings window's paper, which has the same shape.
  l.panel = at(0.06, 0.12, 0.88, 0.76);
  l.title = at(0.25, 0.158, 0.5, 0.04);
  l.picture = at(0.3, 0.22, 0.4, 0.38);
  l.text = at(0.12, 0.62, 0.76, 0.04);
  l.link = at(0.12, 0.67, 0.76, 0.028);
  for (int i = 0; i < 3; ++i) l.buttons[i] = at(0.1 + i * 0.275, 0.74, 0.255, 0.062);
  return l;
}

bool inside(const SDL_FRect& r, double x, double y) {
  return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
}

constexpr SDL_Color ink{91, 59, 38, 255};
constexpr SDL_Color link_ink{52, 110, 160, 255};

SDL_FRect inset(const SDL_FRect& r, float kx, float ky) {
  return {r.x + r.w * kx, r.y + r.h * ky, r.w * (1 - 2 * kx), r.h * (1 - 2 * ky)};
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
  draw_service_picture(r, "window_setting", l.panel);
  draw_service_words(r, sheet.words.title, l.title, ink, &log);

  // The picture, as large as fits its box; it is read afresh: it may be replaced between shares.
  if (SDL_Surface* pic = IMG_Load(sheet.picture.string().c_str())) {
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(r, pic)) {
      const float k = std::min(l.picture.w / pic->w, l.picture.h / pic->h);
      const SDL_FRect to{l.picture.x + (l.picture.w - pic->w * k) / 2, l.picture.y, pic->w * k,
                         pic->h * k};
      SDL_RenderCopyF(r, t, nullptr, &to);
      SDL_SetRenderDrawColor(r, 200, 147, 90, 255);
      SDL_RenderDrawRectF(r, &to);
      SDL_DestroyTexture(t);
    }
    SDL_FreeSurface(pic);
  }
  draw_service_words(r, sheet.text, l.text, ink, &log);
  draw_service_words(r, sheet.link, l.link, link_ink, &log);
  const std::string* captions[] = {&sheet.words.copy, &sheet.words.open_folder,
                                   &sheet.words.close};
  for (int i = 0; i < 3; ++i) {
    draw_service_picture(r, "button_buy", l.buttons[i]);
    draw_service_words(r, *captions[i], inset(l.buttons[i], 0.1f, 0.24f), ink, &log);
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
