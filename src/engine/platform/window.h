#pragma once
// Window: the game's one window and its GL context, behind the engine's own
// interface so that a backend for another system (a browser canvas with
// WebGL2) can stand in for the SDL one. The App drives it; the renderer only
// relies on the context being current while it draws.
//
// Sizes come in two units: window size and position are in the window
// system's units, pixel_size is the drawable framebuffer. Viewport units,
// in which the interface is laid out, are window pixels divided by the
// display's content scale (App::viewport_size).
//
// Not here: any GL call (the renderer makes them) or what events mean.

#include "core/input_event.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// A window's position and size on the desktop, in window units.
struct Placement {
  glm::ivec2 position{0, 0};
  glm::ivec2 size{0, 0};
  bool operator==(const Placement&) const = default;
};

struct WindowConfig {
  std::string title = "Varlo Quendra 15";
  // Zero: portrait 9:16 fitting the desktop (fit_portrait).
  glm::ivec2 size{0, 0};
  // Where the window was when the game last ended, in window units; none:
  // centred. A place that no longer fits the screen is fitted (fit_within).
  std::optional<glm::ivec2> position;
  bool fullscreen = false;
  // Not shown on screen: tests, benchmarks and capture runs (under
  // xvfb-run, or with SDL_VIDEODRIVER=offscreen and no X server at all).
  bool hidden = false;
  bool vsync = true;
  // Frames paced for play: a software GL then draws on a few threads, which
  // costs less at the same rate. Scripted runs, which draw every frame as
  // soon as they can, take every core instead.
  bool paced = true;
};

class Window {
 public:
  virtual ~Window() = default;

  virtual glm::ivec2 size() const = 0;
  virtual void set_size(glm::ivec2 size) = 0;
  virtual glm::ivec2 position() const = 0;
  virtual void set_position(glm::ivec2 position) = 0;
  // The framebuffer's size in pixels, what the renderer draws into.
  virtual glm::ivec2 pixel_size() const = 0;
  // Pixels per viewport unit: 1 on an ordinary desktop, more on a dense screen.
  virtual float content_scale() const = 0;
  // The part of the window not covered by notches or system bars, as
  // (x, y, width, height) in window pixels; the whole window on desktops.
  virtual glm::vec4 safe_area() const = 0;
  virtual bool touch_screen() const = 0;

  // Fills the screen, or goes back to the window it was. Where no window
  // manager would do it, the window is moved and sized over the screen.
  // Sizes are read back from the window system after the change, never
  // taken from what was asked.
  virtual void set_fullscreen(bool on) = 0;
  virtual bool fullscreen() const = 0;
  // Where the window is, or was before it filled the screen: what a next
  // start opens it at.
  virtual Placement placement() const = 0;

  // What the frame loop paces its frames by (platform/frame_pace.h).
  // Shown on screen: neither hidden nor minimised.
  virtual bool visible() const = 0;
  // Has the keyboard focus, or never had it to lose (an X server without a
  // window manager gives it to nobody).
  virtual bool focused() const = 0;
  // The refresh rate of the display the window is on; 0 when it tells none.
  virtual double refresh_rate() const = 0;
  // Counts the times the window system asked for the whole picture again
  // (the window was shown, uncovered or resized): the next frame draws it all.
  virtual int redraws_asked() const = 0;

  virtual void make_current() = 0;
  // Shows the frame drawn, waiting for the display's refresh when vsync is on.
  virtual void present() = 0;
  // Shows only a rectangle of the frame drawn (x, y, width, height in pixels
  // from the bottom left) without a swap: the rest of the screen keeps what
  // it showed, and the back buffer keeps the whole frame, so the next frame
  // may draw only what changes in it. False where the window cannot; then
  // nothing was shown and present() shows the frame.
  virtual bool present_part(glm::ivec4 rect) {
    (void)rect;
    return false;
  }
  // Appends the input that arrived since the last call, pointer positions
  // already in viewport units.
  virtual void poll_events(std::vector<InputEvent>& out) = 0;
  // Sleeps until the system has an event for the window (input, a resize,
  // a close request) or seconds have passed.
  virtual void wait_events(double seconds) = 0;
  // Puts text on the system's clipboard; false where there is none to put it on.
  virtual bool copy_to_clipboard(const std::string& text) = 0;
  // Whether an event waits for poll_events, without taking it: a loop that
  // may not sleep (a browser's) asks before it runs a frame.
  virtual bool has_events() = 0;
};

// place moved, and shrunk where it is larger, as little as it takes to lie
// within usable (x, y, width, height): a window kept from a larger screen,
// or from one that is gone, comes back whole on this one.
Placement fit_within(Placement place, glm::ivec4 usable);

// The window size for a portrait 9:16 window on a desktop whose usable area
// is usable: 720 × 1280 where that fits with room for the title bar,
// otherwise the largest 9:16 size that does.
glm::ivec2 fit_portrait(glm::ivec2 usable);

// The interface is laid out for a screen at least this many viewport units
// across its short side: the desktop's 720 × 1280 window.
inline constexpr float LAYOUT_SHORT_SIDE = 720.0f;

// The content scale (pixels per viewport unit) of a screen of points in the
// system's own units (CSS pixels in a browser, density-independent points
// on a handheld), drawn at pixel_ratio pixels a point. A screen whose short
// side has LAYOUT_SHORT_SIDE points or more shows a unit a point, as a
// desktop does; a smaller one, a phone's 390 points, shows LAYOUT_SHORT_SIDE
// units across, so that the interface keeps its proportions there.
float fit_content_scale(glm::vec2 points, float pixel_ratio);

// The most pixels a browser page's frame has, since every pass of the frame
// costs by the pixel: a phone's screen is drawn whole at its full
// resolution (up to 1440 × 3200, 4.6 million), the largest tablets' and a
// dense desktop screen full of the page (2048 × 2732, 3840 × 2160) at a
// lower one.
inline constexpr float MAX_PAGE_PIXELS = 4.7e6f;

// The pixels a point a page of points is drawn at: the device's ratio, or
// less where the frame would have more than MAX_PAGE_PIXELS; never below 1.
float page_pixel_ratio(glm::vec2 points, float device_ratio);

}  // namespace eng
