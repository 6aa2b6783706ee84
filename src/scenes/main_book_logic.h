// The behaviours of the menu, the windows and the encyclopedia, added to the objects of the main
// scene that hold them. Called by the main scene's build once the windows exist.
#pragma once

namespace platform {
class scene;
}

namespace scenes {

// "UImanager" (made when the scene has none), `complete_UI` on "Canvas", the page components on
// "Canvas/wind" .. "Canvas/wind4" and the content components on "Canvas/zukan1" ..
// "Canvas/zukan3". A missing window is broken scene content,
// reported as a programming error.
void attach_book_behaviours(platform::scene& s);

}  // namespace scenes
