// The advertising service's own layer over the game: the house backend's banners and show
// (house_view.h), or, for the simulated network of tests, placeholder creatives and a full-screen
// rewarded video with its countdown, drawn with plain rectangles and a small pixel font.
#pragma once

struct SDL_Renderer;

namespace platform {

class advertising;

// The service's density-independent screen: 360 units across the play area.
constexpr double ad_units_across = 360;

// Draws what `ads` has on the screen over a frame of out_w x out_h pixels.
// The top banner hangs from `safe_top` (pixels from the output's top), or from the play area's top
// when it is negative.
void draw_ad_layer(SDL_Renderer* renderer, const advertising& ads, int out_w, int out_h,
                   double safe_top = -1);

// A pointer event at pixel (px, py) of an out_w x out_h output. While a video plays it takes every
// event (the game under it gets none), and a press on the close control closes the video. True when
// the event was the layer's.
bool ad_layer_pointer(advertising& ads, double px, double py, int out_w, int out_h, bool down);

}  // namespace platform
