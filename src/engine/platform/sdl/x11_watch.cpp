#include "platform/sdl/x11_watch.h"

#include <SDL_syswm.h>

#include <cstdio>

#if defined(SDL_VIDEO_DRIVER_X11)

namespace eng {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

// The error handler is the process's one: it knows the watched window
// through these. One window is watched at a time.
struct Watched {
  XID window = 0;
  bool gone = false;
  bool told = false;
  ErrorHandler previous = nullptr;
  int (*error_text)(Display*, int, char*, int) = nullptr;
};
Watched watched;

int on_x_error(Display* display, XErrorEvent* error) {
  if (watched.window == 0) return watched.previous ? watched.previous(display, error) : 0;
  const bool ours = error->resourceid == watched.window;
  // A request on a window that is no more: ours, destroyed by someone else,
  // or one that went with it (the window manager's frame around it).
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    if (ours) watched.gone = true;
    return 0;
  }
  if (!ours) return watched.previous ? watched.previous(display, error) : 0;
  // Any other refusal about the window costs a frame, not the game.
  if (!watched.told) {
    char text[128] = "";
    if (watched.error_text) watched.error_text(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "varlo-quendra-15: the X server refused a request on the window (%s); going on\n",
                 text);
    watched.told = true;
  }
  return 0;
}

template <class F>
F load(void* library, const char* name) {
  return reinterpret_cast<F>(SDL_LoadFunction(library, name));
}

// Xlib, loaded once for the process: SDL loads the same library itself.
void* xlib() {
  static void* library = SDL_LoadObject("libX11.so.6");
  return library;
}

}  // namespace

void X11Watch::prepare() {
  static bool installed = false;
  if (installed || !xlib()) return;
  const auto set_handler = load<ErrorHandler (*)(ErrorHandler)>(xlib(), "XSetErrorHandler");
  if (!set_handler) return;
  // Beneath SDL's own handler, which passes every error on to the one it
  // found and puts that one back as its video closes the display: the
  // refusals that arrive then reach this one too.
  watched.error_text = load<decltype(Watched::error_text)>(xlib(), "XGetErrorText");
  watched.previous = set_handler(on_x_error);
  installed = true;
}

struct X11Watch::Xlib {
  Display* display = nullptr;
  Window window = 0;
  Status (*get_geometry)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*,
                         unsigned*) = nullptr;
  Atom (*intern_atom)(Display*, const char*, Bool) = nullptr;
  Window (*selection_owner)(Display*, Atom) = nullptr;
};

std::unique_ptr<X11Watch> X11Watch::attach(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !xlib()) return nullptr;
  auto x = std::make_unique<Xlib>();
  x->display = info.info.x11.display;
  x->window = info.info.x11.window;
  x->get_geometry = load<decltype(x->get_geometry)>(xlib(), "XGetGeometry");
  x->intern_atom = load<decltype(x->intern_atom)>(xlib(), "XInternAtom");
  x->selection_owner = load<decltype(x->selection_owner)>(xlib(), "XGetSelectionOwner");
  if (!x->get_geometry || !x->intern_atom || !x->selection_owner) return nullptr;
  watched.window = x->window;
  watched.gone = false;
  watched.told = false;
  // SDL sends X's events it does not use itself as SDL_SYSWMEVENT, the
  // window's destruction among them, once they are switched on.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return std::unique_ptr<X11Watch>(new X11Watch(std::move(x)));
}

X11Watch::X11Watch(std::unique_ptr<Xlib> xlib) : _x(std::move(xlib)) {}

X11Watch::~X11Watch() {
  watched.window = 0;
}

std::optional<glm::ivec2> X11Watch::size() const {
  if (watched.gone) return std::nullopt;
  Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  // A round trip: the server has done every request sent before it.
  if (!_x->get_geometry(_x->display, _x->window, &root, &x, &y, &width, &height, &border, &depth))
    return std::nullopt;
  return glm::ivec2(static_cast<int>(width), static_cast<int>(height));
}

bool X11Watch::window_manager() const {
  // Every window manager owns the selection WM_S<screen> while it runs.
  char name[32];
  std::snprintf(name, sizeof name, "WM_S%d", DefaultScreen(_x->display));
  const Atom selection = _x->intern_atom(_x->display, name, False);
  return _x->selection_owner(_x->display, selection) != None;
}

void X11Watch::hear(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == _x->window) watched.gone = true;
}

bool X11Watch::gone() const {
  return watched.gone;
}

}  // namespace eng

#else

namespace eng {

struct X11Watch::Xlib {};

void X11Watch::prepare() {}
std::unique_ptr<X11Watch> X11Watch::attach(SDL_Window*) {
  return nullptr;
}
X11Watch::X11Watch(std::unique_ptr<Xlib> xlib) : _x(std::move(xlib)) {}
X11Watch::~X11Watch() = default;
std::optional<glm::ivec2> X11Watch::size() const {
  return std::nullopt;
}
bool X11Watch::window_manager() const {
  return true;
}
void X11Watch::hear(const SDL_Event&) {}
bool X11Watch::gone() const {
  return false;
}

}  // namespace eng

#endif
