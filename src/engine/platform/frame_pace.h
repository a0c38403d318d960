#pragma once
// The pace of animated frames: how soon one frame may follow the last while
// something on screen moves, from what the loop knows of the display, the
// GL renderer and the window. A frame is never drawn faster than the display
// can show it; where frames cost much (GL drawn on the processor) or nobody
// is looking at the window (it lost the focus) they come slower; while the
// window is hidden or minimised none is drawn at all. Motion that plays by
// itself while nobody touches anything (a menu's demo) is watched, not
// played: where GL draws on the processor it comes slower too.
//
// Where presenting a frame waits for the display's refresh (vsync that the
// driver honours), that wait paces the frames and the loop keeps no timer
// of its own; elsewhere the loop waits out the interval itself. SwapProbe
// finds out which, from how long frames drawn back to back take.
//
// Not here: the idle rules (a frame whose picture would not change is not
// drawn, and the loop sleeps until input or a timer), which the App keeps,
// nor the fixed step of scripted runs, which draw every frame unpaced.

#include <cstddef>
#include <vector>

namespace eng {

// What the pace is chosen from.
struct PaceFacts {
  double refresh_hz = 0.0;   // the display's refresh rate; 0 when it tells none
  bool swap_waits = false;   // presenting a frame waits for the display's refresh
  bool software_gl = false;  // the GL renderer draws on the processor
  bool focused = true;       // the window has the keyboard focus
  bool visible = true;       // neither hidden nor minimised
  bool ambient = false;      // what moves plays by itself, and nobody has touched anything for a while
};

struct FramePace {
  bool draw = true;       // false: no frame at all until the window shows again
  double interval = 0.0;  // seconds from the start of one animated frame to the next
  bool timed = false;     // the loop waits out the interval; false: presenting does
};

// A display that tells no refresh rate is taken to have the common one.
constexpr double ASSUMED_REFRESH_HZ = 60.0;
// Software GL fills every pixel on the processor: this rate still looks
// smooth for the board's slides and the menu's loop at a third of the cost
// of a full 60 Hz.
constexpr double SOFTWARE_GL_FPS = 30.0;
// A window in the background is glanced at, not played in.
constexpr double UNFOCUSED_FPS = 20.0;
// A demo playing by itself is watched as a background window is: at this
// rate its slow swing and its board's moves still look smooth, and on
// software GL its frames take no more than a core of the processor.
constexpr double AMBIENT_FPS = 20.0;

FramePace frame_pace(const PaceFacts& facts);

// Finds out whether presenting waits for the display: fed the time from the
// start of one frame to the start of the next, for frames drawn back to back
// with no timer between them, it decides once it has seen enough of them.
// Drawing that is itself slower than the refresh counts as waiting too:
// such frames never come faster than the display shows them either.
class SwapProbe {
 public:
  // The first frames fill the driver's queue of images and do not wait yet.
  static constexpr std::size_t SKIPPED = 3;
  static constexpr std::size_t SAMPLES = 12;
  // A period this share of the refresh interval or longer counts as waiting.
  static constexpr double WAITING_SHARE = 0.8;

  void add(double seconds, double refresh_hz);
  bool decided() const { return _decided; }
  bool waits() const { return _waits; }

 private:
  std::vector<double> _periods;
  std::size_t _skipped = 0;
  bool _decided = false;
  bool _waits = false;
};

}  // namespace eng
