#pragma once
// X11Watch: what the SDL window needs to know from the X server itself,
// where SDL2 guesses or says nothing.
//
//  - The window's real size. Asked to fill the screen, SDL takes the
//    screen's size as the window's at once; with no window manager to do
//    it, the window never changes, and a frame drawn at the guessed size
//    does not fit its window (the X server refuses the copy to the screen).
//  - Whether a window manager runs, which fills the screen when asked to.
//  - The window destroyed from outside (xdotool windowclose, a killed
//    session). SDL sends no event for it, and the next request on the
//    window is an X error, which ends the process by Xlib's default. The
//    watch catches the errors about its window, notes it gone, and SdlWindow
//    turns that into the close request, so the game saves and stops.
//
// Xlib is loaded at run time, as SDL loads it, so nothing links X. Only
// this file's .cpp includes X's headers; their macros stay out of the rest.
//
// Not here: anything SDL does well itself (events, fullscreen with a window
// manager, the GL context).

#include <SDL.h>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>

namespace eng {

class X11Watch {
 public:
  // Before SDL's video starts: puts the watch's X error handler in place,
  // once for the process.
  static void prepare();
  // Nothing when the window is not an X11 one or Xlib could not be loaded.
  // One window is watched at a time.
  static std::unique_ptr<X11Watch> attach(SDL_Window* window);
  // Made after the window, and gone after SDL's video has closed the
  // display: requests on a destroyed window that SDL makes while it takes
  // it down are refused harmlessly too.
  ~X11Watch();
  X11Watch(const X11Watch&) = delete;
  X11Watch& operator=(const X11Watch&) = delete;

  // The window's size as the X server has it; nothing once it is gone.
  std::optional<glm::ivec2> size() const;
  bool window_manager() const;
  // Notes the window's destruction from an SDL_SYSWMEVENT.
  void hear(const SDL_Event& event);
  // The window was destroyed by someone else.
  bool gone() const;

 private:
  struct Xlib;
  explicit X11Watch(std::unique_ptr<Xlib> xlib);
  std::unique_ptr<Xlib> _x;
};

}  // namespace eng
