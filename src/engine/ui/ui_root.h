#pragma once
// UiRoot: runs one tree of widgets against the viewport: sizes its root to
// the viewport and lays the tree out, draws it into a DrawList, and routes
// pointer events. A press goes to the top-most widget under the pointer
// whose filter is not ignore, and on up through ancestors while they pass;
// that widget then gets the motions and the release of the press, even
// outside itself. Hover follows the widget under the pointer. The wheel
// goes to the nearest scroll area around the pointer. On touch screens a
// press that moves far enough along a scroll area's axis becomes a drag of
// that area, and the widget first pressed is told the press was cancelled.
//
// pointer() reports whether a widget took the event; events no widget
// takes belong to the game (the board's input).
//
// A frame of the interface, with the lazy steps:
//     ui.set_viewport(size);
//     ui.update();                       // lays out only what asked for it
//     renderer.draw(ui.record(pixel), canvas);   // re-records only a change
// An unchanged screen is neither laid out nor recorded again (widgets mark
// their changes, see Control::queue_layout). The recording last drawn is
// kept until the next one is, and take_changed() compares them: where the
// picture changed, so a frame in which one readout ticks redraws only
// around it. Code that needs sizes right
// after building widgets (an entrance that scales about the centre, a
// panel placed by its measured height) asks after_layout() to call it back
// once the next layout has run, which update() does, before drawing.
//
// The keyboard and gamepad focus is its Focus (focus()): its ring is drawn
// over the tree, a widget focused before a layout is scrolled into view
// after it, and the pointer's presses and motions hide the ring.
//
// Not for keys: the game maps them to the focus's moves.

#include "core/input_event.h"
#include "core/ref.h"
#include "ui/control.h"
#include "ui/focus.h"

#include <functional>
#include <optional>
#include <vector>

namespace eng {

class ScrollContainer;

class UiRoot {
 public:
  // How far a touch must move before it drags a scroll area, in units.
  static constexpr float DRAG_SLOP = 12;

  explicit UiRoot(Control& root) : _root(root) {}

  void set_viewport(glm::vec2 size) { _viewport = size; }
  glm::vec2 viewport() const { return _viewport; }
  // Sizes the root to the viewport and lays the tree out, whether or not
  // anything changed; twice, since a wrapped label's height depends on the
  // width its container gives it. Then runs the calls waiting for a layout.
  void layout();
  // Lays the tree out now without running the waiting calls: for code
  // that places widgets by the sizes their content takes at their width.
  void measure() { lay_out_tree(); }
  // Lays out when a widget asked for it or the viewport changed, and runs
  // waiting calls; true when it laid out.
  bool update();
  // fn runs once, right after the next layout (update() or layout()).
  void after_layout(std::function<void()> fn);
  // Whether update() or record() would do any work.
  bool dirty() const;
  // Records the whole tree into list, whatever changed.
  void draw(DrawList& list);
  // The tree's drawing, recorded again only when something changed since
  // the last record or the display scale (viewport units per pixel) did.
  const DrawList& record(float pixel = 1.0f);
  // Where the recording now differs from the one last drawn, in viewport
  // units (all of it before the first is drawn; nothing when it looks the
  // same), and that it is drawn now: for a frame that draws just that part.
  std::optional<Rect2D> take_changed();
  // That the recording is drawn now, whole: what changed need not be known.
  void drawn();

  bool pointer(const PointerEvent& event);
  // The platform's input: pointer presses, releases, motion and the wheel
  // are routed as above; anything else is not the widgets' and gives false.
  // Fits InputRouter::set_interface.
  bool input(const InputEvent& event);
  Control* hovered() const { return _hovered.get(); }
  Control* pressed() const { return _pressed.get(); }
  Focus& focus() { return _focus; }

 private:
  void set_hovered(Control* widget);
  // Delivers to the widget and its ancestors while they pass; true when a
  // widget that takes was reached.
  bool deliver(Control* target, const PointerEvent& event);

  // One layout pass pair, with the tree's own moves not counted as changes.
  void lay_out_tree();

  Control& _root;
  glm::vec2 _viewport{0.0f};
  glm::vec2 _laid_out_for{-1.0f};  // the viewport of the last layout
  std::vector<std::function<void()>> _after;
  bool _running_after = false;
  DrawList _recorded{1.0f};
  // The recording last drawn while a newer one waits to be, else only storage.
  DrawList _drawn{1.0f};
  bool _ever_recorded = false;
  bool _ever_drawn = false;
  bool _recorded_since_drawn = false;
  Ref<Control> _hovered;
  Ref<Control> _pressed;
  Ref<ScrollContainer> _drag_area;  // the scroll area a press may turn into a drag of
  bool _dragging = false;
  bool _taken = false;  // the present press was taken by a widget
  glm::vec2 _press_at{0.0f}, _last{0.0f};
  std::optional<glm::vec2> _pointer_at;  // where the pointer was last seen
  Focus _focus{_root};
};

}  // namespace eng
