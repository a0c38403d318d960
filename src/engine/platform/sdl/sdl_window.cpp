#include "platform/sdl/sdl_window.h"

#include "platform/backend.h"
#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <glm/common.hpp>
#include <string_view>

namespace eng {
namespace {

constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

void request_context() {
#if defined(__ANDROID__) || defined(__IPHONEOS__) || defined(__EMSCRIPTEN__)
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  // macOS gives a core context only to forward-compatible requests.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Only finished 2D layers and the composed 3D image are drawn into the
  // window; the 3D scene is drawn offscreen with a depth buffer of its own.
  // A depth and stencil buffer here would cost 4 bytes a pixel for nothing.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Whether a space-separated list of extension names holds name.
bool lists(const char* names, std::string_view name) {
  for (std::string_view rest = names ? names : ""; !rest.empty();) {
    const std::size_t end = std::min(rest.find(' '), rest.size());
    if (rest.substr(0, end) == name) return true;
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return false;
}
#endif

glm::ivec2 default_size() {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {720, 1280};
  return fit_portrait({usable.w, usable.h});
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowConfig& config, std::string& error) {
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  // One pointer path for mouse and touch: touches become left-button mouse
  // events, and mouse events are not turned into touches.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SUBSYSTEMS) != 0) {
    error = std::string("SDL could not start: ") + SDL_GetError();
    return nullptr;
  }
  w->_subsystems = true;
  request_context();
  const glm::ivec2 size = config.size.x > 0 && config.size.y > 0 ? config.size : default_size();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  w->_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                size.y, flags);
  if (!w->_window) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  w->_context = SDL_GL_CreateContext(w->_window);
  if (!w->_context) {
    error = std::string("no GL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->_window, w->_context);
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
  w->find_copy_sub_buffer();
  return w;
}

void SdlWindow::find_copy_sub_buffer() {
#if defined(SDL_VIDEO_DRIVER_X11)
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "x11") return;
  // GLX's own calls, with X's types opaque. SDL may run its X11 contexts
  // through EGL, in which case GLX has no current context.
  constexpr int GLX_SCREEN = 0x800C;
  const auto get = [](const char* name) { return SDL_GL_GetProcAddress(name); };
  const auto context = reinterpret_cast<void* (*)()>(get("glXGetCurrentContext"));
  const auto query = reinterpret_cast<int (*)(void*, void*, int, int*)>(get("glXQueryContext"));
  const auto extensions = reinterpret_cast<const char* (*)(void*, int)>(get("glXQueryExtensionsString"));
  CopySubBuffer glx;
  glx.display = reinterpret_cast<void* (*)()>(get("glXGetCurrentDisplay"));
  glx.drawable = reinterpret_cast<unsigned long (*)()>(get("glXGetCurrentDrawable"));
  glx.copy = reinterpret_cast<decltype(glx.copy)>(get("glXCopySubBufferMESA"));
  if (!context || !query || !extensions || !glx.display || !glx.drawable || !glx.copy || !context()) return;
  int screen = 0;
  if (query(glx.display(), context(), GLX_SCREEN, &screen) != 0) return;
  if (lists(extensions(glx.display(), screen), "GLX_MESA_copy_sub_buffer")) _copy_sub_buffer = glx;
#endif
}

SdlWindow::~SdlWindow() {
  for (SDL_GameController* c : _controllers) SDL_GameControllerClose(c);
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  if (!_subsystems) return;
  SDL_QuitSubSystem(SUBSYSTEMS);
  // With nothing else of SDL running, let it tear down its own state too.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

glm::ivec2 SdlWindow::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  return {w, h};
}

void SdlWindow::set_size(glm::ivec2 size) {
  if (size.x > 0 && size.y > 0) SDL_SetWindowSize(_window, size.x, size.y);
}

glm::ivec2 SdlWindow::position() const {
  int x = 0, y = 0;
  SDL_GetWindowPosition(_window, &x, &y);
  return {x, y};
}

void SdlWindow::set_position(glm::ivec2 position) {
  SDL_SetWindowPosition(_window, position.x, position.y);
}

glm::ivec2 SdlWindow::pixel_size() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return {w, h};
}

float SdlWindow::content_scale() const {
#if defined(__ANDROID__)
  // Android windows are measured in pixels; its density-independent unit is
  // a 160-dpi pixel.
  float dpi = 0.0f;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) {
    return std::max(1.0f, dpi / 160.0f);
  }
  return 1.0f;
#else
  // Elsewhere window units already are the system's scaled units; a dense
  // screen shows as a drawable larger than the window.
  const glm::ivec2 units = size();
  if (units.x <= 0) return 1.0f;
  return std::max(1.0f, static_cast<float>(pixel_size().x) / static_cast<float>(units.x));
#endif
}

glm::vec4 SdlWindow::safe_area() const {
  // SDL2 reports no display cut-outs; a handheld backend that knows them
  // would narrow this.
  const glm::ivec2 s = size();
  return {0.0f, 0.0f, static_cast<float>(s.x), static_cast<float>(s.y)};
}

bool SdlWindow::touch_screen() const {
  return SDL_GetNumTouchDevices() > 0;
}

void SdlWindow::set_fullscreen(bool on) {
  SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::fullscreen() const {
  return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::make_current() {
  SDL_GL_MakeCurrent(_window, _context);
}

void SdlWindow::present() {
  SDL_GL_SwapWindow(_window);
}

bool SdlWindow::present_part(glm::ivec4 rect) {
  const CopySubBuffer& glx = _copy_sub_buffer;
  if (!glx.copy) return false;
  // Drawable pixels from the bottom left, as GL counts them.
  glx.copy(glx.display(), glx.drawable(), rect.x, rect.y, rect.z, rect.w);
  return true;
}

void SdlWindow::open_controller(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  if (SDL_GameController* c = SDL_GameControllerOpen(device_index)) _controllers.push_back(c);
}

void SdlWindow::close_controller(SDL_JoystickID id) {
  const auto it = std::find_if(_controllers.begin(), _controllers.end(), [id](SDL_GameController* c) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
  });
  if (it == _controllers.end()) return;
  SDL_GameControllerClose(*it);
  _controllers.erase(it);
}

void SdlWindow::poll_events(std::vector<InputEvent>& out) {
  const glm::vec2 units = glm::max(glm::vec2(size()), glm::vec2(1.0f));
  const glm::vec2 to_viewport = glm::vec2(pixel_size()) / content_scale() / units;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Controllers plugged in at start arrive as "added" events too.
    if (event.type == SDL_CONTROLLERDEVICEADDED) open_controller(event.cdevice.which);
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) close_controller(event.cdevice.which);
    if (event.type == SDL_WINDOWEVENT) {
      const Uint8 what = event.window.event;
      if (what == SDL_WINDOWEVENT_FOCUS_GAINED) _had_focus = true;
      const bool away =
          what == SDL_WINDOWEVENT_MINIMIZED || (what == SDL_WINDOWEVENT_FOCUS_LOST && _had_focus);
      if (away) out.push_back(InputEvent::signal(InputEvent::Kind::INACTIVE));
      continue;
    }
    if (auto e = translate_sdl_event(event, to_viewport)) out.push_back(*e);
  }
}

void SdlWindow::wait_events(double seconds) {
  if (!(seconds > 0.0)) return;
  // SDL_WaitEventTimeout leaves the event queued for the next poll.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(seconds, 3600.0) * 1000.0 + 0.5));
}

bool SdlWindow::has_events() {
  SDL_PumpEvents();
  return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

std::unique_ptr<Window> open_window(const WindowConfig& config, std::string& error) {
  return SdlWindow::open(config, error);
}

}  // namespace eng
