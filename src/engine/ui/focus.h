#pragma once
// Focus: the widget that the keyboard or a gamepad acts on, and the ring
// that shows it; each UiRoot has one. The widgets it goes through are those
// shown under the scope, the part of the tree the player is at (a dialog,
// else the screen beneath), that take the focus (Control::takes_focus).
// The scope is asked for anew at each use, so it always follows the screen.
//
// Moves go through them in their order in the tree (next, previous,
// wrapping round), which is reading order where a screen is built the way
// it is read, or to the nearest one in a direction (left, right, up,
// down): the one whose near edge is closest that way, any sideways gap
// counting double and, at equal distance, the one more in line; the first
// in the tree's order on a tie. Only a widget whose middle lies beyond the
// focused one's edge that way counts. A widget inside a scroll area that
// the focus is not in counts as far as the area shows it, so a move into
// the area lands on what can be seen; once focused, a widget is scrolled
// into view in every area around it, its ring clear of the ends.
//
// The ring shows only while the player steers by keys or pad: a move while
// it is hidden only shows it where the focus is, and the pointer hides it
// again (UiRoot) without moving the focus; hovering never moves the focus.
// The ring is the focused widget's focus_ring() drawn over its rectangle
// grown by its theme's focus_outset, after the whole tree, in the widget's
// place, scale, tint and opacity, cut only by the scroll areas around it
// (widened by the outset, so a widget at an area's edge shows a whole
// ring, and one scrolled out of it none).
//
// Not for keys or buttons: the game decides which of them is which move.

#include "core/ref.h"
#include "ui/control.h"

#include <functional>
#include <vector>

namespace eng {

class Focus {
 public:
  enum class Move { next, previous, left, right, up, down };

  explicit Focus(Control& root) : _root(root) {}

  // Where the focus may go: the widget scope returns, when it is asked;
  // null, or no scope set: nowhere.
  void set_scope(std::function<Control*()> scope) { _scope = std::move(scope); }
  Control* scope() const { return _scope ? _scope() : nullptr; }
  // The scope's widgets that take the focus, in the tree's order.
  std::vector<Control*> order() const;

  // Gives the focus to widget (null: to none), scrolled into view while
  // the ring shows; the ring stays shown or hidden.
  void set(Control* widget);
  // The focused widget, or null (none, or it is gone).
  Control* focused() const { return _focused.get(); }

  bool ring_shown() const { return _ring; }
  // Shows the ring on the focus, or on the scope's first widget when the
  // focus is on none of the scope's; false when the scope has none.
  bool show_ring();
  void hide_ring();

  // Moves the focus (while the ring is hidden, only shows it); false when
  // the scope has no widget to take it. A move that finds nothing that way
  // leaves the focus where it is.
  bool move(Move move);
  // Enter, while the ring shows: true when the focused widget did something.
  bool activate();
  // Left (−1) or Right (1), while the ring shows: true when the focused
  // widget took the step itself.
  bool adjust(int step);

  // The focus's place in the scope's order (−1: on none of it), and the
  // focus given to the widget at a place (the last one past the end): a
  // screen built again the same way keeps its focus where it was.
  int place() const;
  void set_place(int place);

  // From UiRoot: the tree has been laid out (a widget focused before it
  // was is scrolled into view now), and the ring drawn into list.
  void laid_out();
  void draw_ring(DrawList& list) const;

 private:
  // The focus, when it is on one of order.
  Control* current(const std::vector<Control*>& order) const;
  // Scrolls the focus into view now, or after the layout waiting to run.
  void reveal();

  Control& _root;
  std::function<Control*()> _scope;
  Ref<Control> _focused;
  bool _ring = false;
  bool _reveal_pending = false;
};

}  // namespace eng
