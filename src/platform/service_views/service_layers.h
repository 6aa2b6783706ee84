// What the platform's services draw over the game and the finger they take first: the advertising
// layer (ad_view.h) and the share sheet (share_sheet_view.h). The two hooks of the host's frame.
#pragma once

struct SDL_Renderer;

namespace platform {

class engine;

void draw_service_layers(SDL_Renderer* renderer, const engine& e, int out_w, int out_h);
// Destroys the textures the layers keep for `renderer`; before the renderer goes.
void release_service_layers(SDL_Renderer* renderer);
// True when a service's layer took the pointer event (the game must not see it).
bool service_layers_pointer(engine& e, double px, double py, int out_w, int out_h, bool down);

}  // namespace platform
