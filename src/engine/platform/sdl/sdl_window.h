#pragma once
// SdlWindow: the Window of desktops, handhelds and the web build, an SDL2
// window with a GL context (3.3 core on desktops, GLES 3.0 on handhelds,
// WebGL2 on the page's canvas through SDL's Emscripten backend). It also
// owns SDL's video and game-controller subsystems for its lifetime and the
// game controllers plugged in meanwhile, whose buttons arrive as pad events.
//
// Its sizes are the window system's own, read back after every change and
// on every resize rather than taken from what was asked, and on X11 from
// the X server itself (x11_watch.h), since SDL takes a size it asked for as
// granted. Filling the screen goes through SDL's desktop fullscreen where a
// window manager runs; with none, the window is moved and sized over the
// screen by hand. However the window goes away (a close request, the
// window destroyed from outside), the game hears one close request.
//
// In a browser its units are CSS pixels, its content scale lays a phone's
// page out as the desktop's window (fit_content_scale), its pixels are the
// device's up to the page's limit (page_pixel_ratio), and the page tells
// the safe area and the touch screen (web/page.h).
//
// Not the translation of SDL's events (sdl_input.h) nor the device facts
// (sdl_device.h).

#include "platform/sdl/x11_watch.h"
#include "platform/window.h"

#include <SDL.h>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SdlWindow final : public Window {
 public:
  static std::unique_ptr<SdlWindow> open(const WindowConfig& config, std::string& error);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  glm::ivec2 size() const override;
  void set_size(glm::ivec2 size) override;
  glm::ivec2 position() const override;
  void set_position(glm::ivec2 position) override;
  glm::ivec2 pixel_size() const override;
  float content_scale() const override;
  glm::vec4 safe_area() const override;
  bool touch_screen() const override;
  void set_fullscreen(bool on) override;
  bool fullscreen() const override;
  bool visible() const override { return _visible; }
  bool focused() const override;
  double refresh_rate() const override;
  int redraws_asked() const override { return _redraws; }
  Placement placement() const override { return _windowed; }
  void make_current() override;
  void present() override;
  // Through GLX_MESA_copy_sub_buffer where the context is GLX's and has it
  // (Mesa on X11); elsewhere false.
  bool present_part(glm::ivec4 rect) override;
  bool copy_to_clipboard(const std::string& text) override;
  void poll_events(std::vector<InputEvent>& out) override;
  void wait_events(double seconds) override;
  bool has_events() override;

 private:
  SdlWindow() = default;
  void find_copy_sub_buffer();
  // Reads the window's size back from the window system.
  void measure();
  void hear_window_event(const SDL_WindowEvent& event, std::vector<InputEvent>& out);
  // One close request however many ways the window says it goes.
  void tell_close(std::vector<InputEvent>& out);
  glm::ivec4 display_bounds() const;
  // Where the window's frame begins: its position less the window
  // manager's title bar and border.
  glm::ivec2 frame_position() const;
  void open_controller(int device_index);
  void close_controller(SDL_JoystickID id);

  bool _subsystems = false;
  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  std::vector<SDL_GameController*> _controllers;
  // GLX's copy of part of the back buffer to the screen and what it takes,
  // found through SDL when the context is GLX's and has it; X's display
  // and drawable stay opaque, so no X header is needed.
  struct CopySubBuffer {
    void* (*display)() = nullptr;
    unsigned long (*drawable)() = nullptr;
    void (*copy)(void* display, unsigned long drawable, int x, int y, int width, int height) = nullptr;
  };
  CopySubBuffer _copy_sub_buffer;
  // Focus can only be lost once it was had: a window under a headless X
  // server without a window manager is never given it.
  bool _had_focus = false;
  std::unique_ptr<X11Watch> _x11;
  glm::ivec2 _size{0, 0};    // window units, as last read back
  glm::ivec2 _pixels{0, 0};  // the drawable, as last read back
  // Filled over the screen by hand, and where the window was before.
  bool _filled = false;
  Placement _before_fill;
  // The place the window has, or had before it filled the screen.
  Placement _windowed;
  bool _visible = true;
  int _redraws = 0;
  bool _close_told = false;  // the game has heard the close request
};

}  // namespace eng
