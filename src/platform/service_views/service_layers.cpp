// The services' layers over the game.
#include "platform/service_views/service_layers.h"

#include "platform/service_views/ad_view.h"
#include "platform/core/engine.h"
#include "platform/service_views/house_view.h"
#include "platform/service_views/share_sheet_view.h"

namespace platform {

void draw_service_layers(SDL_Renderer* renderer, const engine& e, int out_w, int out_h) {
  // The screen's top inset, in this output's pixels.
  const screen_shape& shape = e.screen();
  const double safe_top = shape.height > 0 ? shape.inset_top * out_h / shape.height : 0;
  draw_ad_layer(renderer, e.ads(), out_w, out_h, safe_top);
  draw_share_sheet(renderer, e.share(), e.log(), out_w, out_h);
}

void release_service_layers(SDL_Renderer* renderer) {
  release_house_textures(renderer);
}

bool service_layers_pointer(engine& e, double px, double py, int out_w, int out_h, bool down) {
  // A playing video covers everything, the sheet included.
  return ad_layer_pointer(e.ads(), px, py, out_w, out_h, down) ||
         share_sheet_pointer(e.share(), px, py, out_w, out_h, down);
}

}  // namespace platform
