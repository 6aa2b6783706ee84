// Drawing the house backend's content: a house banner is one texture, composed once from its
// picture and words and kept until its content, creative or size changes; the house show is a
// stage with the otters hopping across, a progress line and a close control after a few seconds.
#pragma once

#include <string>

#include "platform/services/advertising.h"

struct SDL_Color;

struct SDL_Renderer;
struct SDL_FRect;

namespace platform {

class log_sink;

// One copy per banner; composes its texture only when it has none for this creative and size.
void draw_house_banner(SDL_Renderer* r, const SDL_FRect& box, const advertising::on_screen::banner& b,
                       const house_content& content, log_sink* log);
// After the frame's banners: textures of banners, creatives or sizes not drawn in it go.
void end_house_banners(SDL_Renderer* r);
// The whole play area `area` (pixels) as the house show at its moment in `s`.
void draw_house_show(SDL_Renderer* r, const SDL_FRect& area, const advertising::on_screen& s,
                     const house_content& content, log_sink* log);
// Where the show's close control sits in `area`.
SDL_FRect house_show_close_rect(const SDL_FRect& area);

// For the other service views: a picture of the art folder stretched over `box`, and one line (or
// lines split at '\n') of words centred in `box`, fitted to it. Nothing is kept: the share sheet's
// renderer may be a screenshot's, gone after one frame.
void draw_service_picture(SDL_Renderer* r, const std::string& name, const SDL_FRect& box);
void draw_service_words(SDL_Renderer* r, const std::string& text, const SDL_FRect& box,
                        SDL_Color colour, log_sink* log);

// Textures composed so far, for tests and benchmarks.
int house_textures_held();
// How many textures have been composed since the start (a frame that composes none costs a copy).
long house_textures_composed();
// Destroys every texture made for `r`; call before destroying the renderer.
void release_house_textures(SDL_Renderer* r);

}  // namespace platform
