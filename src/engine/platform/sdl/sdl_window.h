#pragma once
// SdlWindow: the Window of desktops and handhelds, an SDL2 window with a GL
// context (3.3 core on desktops, GLES 3.0 on handhelds). It also owns SDL's
// video and game-controller subsystems for its lifetime and the game
// controllers plugged in meanwhile, whose buttons arrive as pad events.
//
// Not the translation of SDL's events (sdl_input.h) nor the device facts
// (sdl_device.h).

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
  void make_current() override;
  void present() override;
  // Through GLX_MESA_copy_sub_buffer where the context is GLX's and has it
  // (Mesa on X11); elsewhere false.
  bool present_part(glm::ivec4 rect) override;
  void poll_events(std::vector<InputEvent>& out) override;
  void wait_events(double seconds) override;
  bool has_events() override;

 private:
  SdlWindow() = default;
  void find_copy_sub_buffer();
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
};

}  // namespace eng
