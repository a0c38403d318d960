#include "platform/sdl/sdl_window.h"

#include "platform/backend.h"
#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <glm/common.hpp>
#include <string_view>

#if defined(__EMSCRIPTEN__)
#include "platform/web/page.h"

#include <emscripten/html5.h>
#endif

namespace eng {
namespace {

constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

// Mesa's software rasteriser starts a thread per core. Beyond a few, they
// cost more in handing the frame's tiles around than they gain: on 15
// cores a paced menu frame takes 40 % more processor time than on 4, for
// the same rate. A limit the user set stands.
constexpr const char* SOFTWARE_GL_THREADS = "4";

void request_context(bool paced) {
#if !defined(_WIN32)
  if (paced) setenv("LP_NUM_THREADS", SOFTWARE_GL_THREADS, 0);
#else
  (void)paced;
#endif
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

// The usable area of the display holding point, or of the first display.
glm::ivec4 usable_bounds_at(glm::ivec2 point) {
  SDL_Rect usable{0, 0, 0, 0};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    const SDL_Point p{point.x, point.y};
    if (SDL_PointInRect(&p, &bounds) && SDL_GetDisplayUsableBounds(i, &usable) == 0) break;
    usable = {0, 0, 0, 0};
  }
  if (usable.w <= 0 && SDL_GetDisplayUsableBounds(0, &usable) != 0) return {0, 0, 0, 0};
  return {usable.x, usable.y, usable.w, usable.h};
}

// Where the window opens: the place it had last time, fitted to the screen
// as it is now; else a portrait window fitting the desktop, centred.
Placement opening_place(const WindowConfig& config) {
  const bool sized = config.size.x > 0 && config.size.y > 0;
  const glm::ivec4 usable = usable_bounds_at(config.position.value_or(glm::ivec2(0)) + config.size / 2);
  if (usable.z <= 0 || usable.w <= 0) {
    return {{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED}, sized ? config.size : glm::ivec2(720, 1280)};
  }
  const glm::ivec2 size = sized ? config.size : fit_portrait({usable.z, usable.w});
  if (!config.position) {
    // A size asked for stays, even one larger than the screen.
    return {{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED}, size};
  }
  return fit_within({*config.position, size}, usable);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowConfig& config, std::string& error) {
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  // One pointer path for mouse and touch: touches become left-button mouse
  // events, and mouse events are not turned into touches.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  X11Watch::prepare();
  if (SDL_InitSubSystem(SUBSYSTEMS) != 0) {
    error = std::string("SDL could not start: ") + SDL_GetError();
    return nullptr;
  }
  w->_subsystems = true;
  request_context(config.paced);
  const Placement place = opening_place(config);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  w->_window = SDL_CreateWindow(config.title.c_str(), place.position.x, place.position.y, place.size.x,
                                place.size.y, flags);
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
  w->_x11 = X11Watch::attach(w->_window);
  w->measure();
  w->_windowed = {w->frame_position(), w->_size};
  if (config.fullscreen) w->set_fullscreen(true);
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
  if (_subsystems) {
    SDL_QuitSubSystem(SUBSYSTEMS);
    // With nothing else of SDL running, let it tear down its own state too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
  _x11.reset();
}

void SdlWindow::measure() {
#if defined(__EMSCRIPTEN__)
  // The window is the page's canvas, sized in CSS pixels by the page. SDL
  // gives it the device's pixel ratio; a page too large for that at a
  // bearable cost gets fewer pixels (page_pixel_ratio), which SDL does not
  // know of, so the canvas itself tells its pixels.
  constexpr const char* CANVAS = "#canvas";
  SDL_GetWindowSize(_window, &_size.x, &_size.y);
  const float ratio =
      page_pixel_ratio(glm::vec2(_size), static_cast<float>(emscripten_get_device_pixel_ratio()));
  const glm::ivec2 wanted(glm::floor(glm::vec2(_size) * ratio));
  emscripten_get_canvas_element_size(CANVAS, &_pixels.x, &_pixels.y);
  if (_pixels != wanted && wanted.x > 0 && wanted.y > 0) {
    emscripten_set_canvas_element_size(CANVAS, wanted.x, wanted.y);
    _pixels = wanted;
  }
#else
  if (const auto real = _x11 ? _x11->size() : std::nullopt) {
    // X11 windows are measured in pixels.
    _size = _pixels = *real;
    return;
  }
  if (_x11 && _x11->gone()) return;
  SDL_GetWindowSize(_window, &_size.x, &_size.y);
  SDL_GL_GetDrawableSize(_window, &_pixels.x, &_pixels.y);
#endif
}

glm::ivec2 SdlWindow::size() const {
  return _size;
}

void SdlWindow::set_size(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return;
  SDL_SetWindowSize(_window, size.x, size.y);
  measure();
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
  return _pixels;
}

float SdlWindow::content_scale() const {
#if defined(__ANDROID__)
  // Android windows are measured in pixels; its density-independent unit is
  // a 160-dpi pixel. A phone shows the desktop's layout, as a browser does.
  float dpi = 0.0f;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) {
    const float density = std::max(1.0f, dpi / 160.0f);
    return fit_content_scale(glm::vec2(pixel_size()) / density, density);
  }
  return 1.0f;
#elif defined(__EMSCRIPTEN__)
  // Window units are CSS pixels: a phone's page shows the desktop's layout.
  const glm::ivec2 points = size();
  if (points.x <= 0) return 1.0f;
  return fit_content_scale(glm::vec2(points),
                           static_cast<float>(pixel_size().x) / static_cast<float>(points.x));
#else
  // Elsewhere window units already are the system's scaled units; a dense
  // screen shows as a drawable larger than the window.
  const glm::ivec2 units = size();
  if (units.x <= 0) return 1.0f;
  return std::max(1.0f, static_cast<float>(pixel_size().x) / static_cast<float>(units.x));
#endif
}

glm::vec4 SdlWindow::safe_area() const {
  const glm::vec2 s(size());
#if defined(__EMSCRIPTEN__)
  // The page covers the whole screen and the browser tells what of it lies
  // under a notch or the system's bars.
  float inset[4] = {0, 0, 0, 0};  // top, right, bottom, left
  vq_page_safe_insets(inset);
  return {inset[3], inset[0], s.x - inset[1] - inset[3], s.y - inset[0] - inset[2]};
#else
  // SDL2 reports no display cut-outs; a handheld backend that knows them
  // would narrow this.
  return {0.0f, 0.0f, s.x, s.y};
#endif
}

bool SdlWindow::touch_screen() const {
#if defined(__EMSCRIPTEN__)
  // SDL counts a touch device once it has been touched; the page knows before.
  if (vq_page_touch_screen()) return true;
#endif
  return SDL_GetNumTouchDevices() > 0;
}

void SdlWindow::set_fullscreen(bool on) {
  if (on == fullscreen()) return;
  if (_filled || (on && _x11 && !_x11->window_manager())) {
    // Nobody would answer SDL's request: the window covers the screen
    // itself, and goes back to where it was.
    _filled = on;
    if (on) _before_fill = {position(), _size};
    const Placement to =
        on ? Placement{{display_bounds().x, display_bounds().y}, {display_bounds().z, display_bounds().w}}
           : _before_fill;
    SDL_SetWindowPosition(_window, to.position.x, to.position.y);
    SDL_SetWindowSize(_window, to.size.x, to.size.y);
  } else if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    std::fprintf(stderr, "varlo-quendra-15: the window could not %s: %s\n",
                 on ? "fill the screen" : "leave the full screen", SDL_GetError());
  }
  // A window manager answers later, with a resize the events bring.
  measure();
}

bool SdlWindow::fullscreen() const {
  return _filled || (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

glm::ivec4 SdlWindow::display_bounds() const {
  SDL_Rect bounds{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(_window), 0), &bounds) != 0)
    return {0, 0, 720, 1280};
  return {bounds.x, bounds.y, bounds.w, bounds.h};
}

bool SdlWindow::focused() const {
  return !_had_focus || (SDL_GetWindowFlags(_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

double SdlWindow::refresh_rate() const {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(_window, &mode) != 0) return 0.0;
  return mode.refresh_rate;
}

void SdlWindow::make_current() {
  SDL_GL_MakeCurrent(_window, _context);
}

void SdlWindow::present() {
  SDL_GL_SwapWindow(_window);
}

bool SdlWindow::copy_to_clipboard(const std::string& text) {
  return SDL_SetClipboardText(text.c_str()) == 0;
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
    if (_x11) _x11->hear(event);
    if (event.type == SDL_WINDOWEVENT) {
      hear_window_event(event.window, out);
      continue;
    }
    if (auto e = translate_sdl_event(event, to_viewport)) {
      if (e->kind == InputEvent::Kind::CLOSE)
        tell_close(out);
      else
        out.push_back(*e);
    }
    if (event.type == SDL_DROPFILE) SDL_free(event.drop.file);
  }
  // Destroyed from outside, the window sends no close request of its own.
  if (_x11 && _x11->gone()) tell_close(out);
}

void SdlWindow::tell_close(std::vector<InputEvent>& out) {
  // The close button sends two requests, the window's and SDL's quit: the
  // game hears one.
  if (_close_told) return;
  _close_told = true;
  out.push_back(InputEvent::signal(InputEvent::Kind::CLOSE));
}

void SdlWindow::hear_window_event(const SDL_WindowEvent& event, std::vector<InputEvent>& out) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      _had_focus = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (_had_focus) out.push_back(InputEvent::signal(InputEvent::Kind::INACTIVE));
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      _visible = false;
      out.push_back(InputEvent::signal(InputEvent::Kind::INACTIVE));
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      _visible = false;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED:
      _visible = true;
      ++_redraws;
      break;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      measure();
      ++_redraws;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      // The window's close button or Alt+F4.
      tell_close(out);
      break;
    default:
      break;
  }
  // What the next start opens at: the window's own place, not the screen's.
  const bool moved = event.event == SDL_WINDOWEVENT_MOVED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED;
  if (moved && !fullscreen() && _visible) _windowed = {frame_position(), _size};
}

glm::ivec2 SdlWindow::frame_position() const {
  // A window manager puts a new window's frame, title bar and all, where
  // the window was asked to open.
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(_window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
  return position() - glm::ivec2(left, top);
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
