// Our share sheet over the game, for a desktop that has none: the picture, the text and the link,
// with "Copy", "Open folder" and "Close".
#pragma once

struct SDL_Renderer;

namespace platform {

class sharing;
class log_sink;

void draw_share_sheet(SDL_Renderer* renderer, const sharing& share, log_sink& log, int out_w,
                      int out_h);
// While the sheet is open it takes every pointer event; a press on an action runs it. True when
// the event was the sheet's.
bool share_sheet_pointer(sharing& share, double px, double py, int out_w, int out_h, bool down);

}  // namespace platform
