#pragma once
// Control: the base of every widget. A rectangle in its parent's units
// (viewport units at the root, origin top-left, y down) with a minimum
// size, visibility, an opacity and a tint that reach its children too
// (tint components above 1 brighten), a scale about a pivot, and a pointer
// filter. Children are drawn in order, after their parent, so later ones
// are on top; hit testing goes the other way.
//
// Controls are scene nodes (eng::Node), so tweens bound to them stop when
// they go. Containers lay out their children in layout_children(); other
// controls leave their children where they were put. Themes are inherited
// from the nearest ancestor that has one. A widget may take the keyboard
// and gamepad focus, and then answers Enter and Left/Right itself.
//
// Not here: routing events between widgets (UiRoot), moving the focus
// (Focus) or GL (UiRenderer).

#include "core/node.h"
#include "ui/draw_list.h"
#include "ui/pointer_event.h"
#include "ui/signal.h"
#include "ui/theme.h"

#include <glm/glm.hpp>

#include <optional>
#include <utility>

namespace eng {

class Painter;

// take: the widget gets pointer events and stops them; pass: it gets them
// and they go on to its ancestors; ignore: it is invisible to the pointer
// (its children are not).
enum class PointerFilter { take, pass, ignore };

class Control : public Node {
 public:
  explicit Control(std::string name = {});

  // Geometry in the parent's units.
  glm::vec2 position() const { return _position; }
  void set_position(glm::vec2 p);
  glm::vec2 size() const { return _size; }
  // Never below the combined minimum size.
  void set_size(glm::vec2 s);
  Rect2D rect() const { return {_position.x, _position.y, _size.x, _size.y}; }
  void set_rect(Rect2D r);
  // The size asked for by the caller, and the one the content needs; a
  // container never makes a child smaller than the larger of the two.
  glm::vec2 min_size() const { return _min_size; }
  void set_min_size(glm::vec2 s);
  glm::vec2 combined_min_size() const;
  // Shrinks to the combined minimum size (the caller then sets what it wants).
  void shrink_to_content();

  bool visible() const { return _visible; }
  void set_visible(bool on);
  // Opacity of this widget and everything below it.
  float opacity() const { return _opacity; }
  void set_opacity(float a);
  glm::vec4 tint() const { return _tint; }
  void set_tint(glm::vec4 t);
  glm::vec2 scale() const { return _scale; }
  void set_scale(glm::vec2 s);
  glm::vec2 pivot() const { return _pivot; }
  void set_pivot(glm::vec2 p);

  PointerFilter pointer_filter() const { return _filter; }
  void set_pointer_filter(PointerFilter f) { _filter = f; }

  // Keeps this widget over its parent's whole rectangle, inset by the given
  // margins (left, top, right, bottom), at every layout: the layers of a
  // screen, a dimmer, the contents of a card. Containers that place their
  // children override it.
  void set_fill_parent(glm::vec4 inset = glm::vec4(0.0f));

  // How containers size this widget: expand shares out the free space
  // along a box's axis (and a grid's columns); without fill the widget
  // keeps its minimum size on that axis and is centred. Set them before the
  // widget is added, or call queue_layout() after changing them.
  bool expand_h = false, expand_v = false;
  bool fill_h = true, fill_v = true;

  void set_theme(ThemeRef theme);
  // This widget's theme or the nearest ancestor's; a default one at the top.
  const Theme& theme() const;

  // The Control children, in drawing order.
  std::vector<Control*> controls() const;
  Control* parent_control() const;
  // Adds a child control and returns it.
  template <class T>
  T* add(std::unique_ptr<T> child) {
    T* added = add_child(std::move(child));
    queue_layout();
    return added;
  }
  // Discards every child at once.
  void clear_children();

  // Change tracking. Whatever moves or resizes a widget or changes what it
  // needs (text, minimum size, visibility, children) calls queue_layout();
  // whatever changes only its look (colour, opacity, scale, a hover) calls
  // queue_redraw(). Both leave their mark on the top of the tree, where
  // UiRoot reads it, so a screen on which nothing changed is neither laid
  // out nor recorded again. The widgets' own setters call these; code that
  // changes a widget's picture some other way calls queue_redraw itself.
  void queue_layout();
  void queue_redraw();

  // From this widget's units to the viewport's and back.
  glm::mat3 local_transform() const;
  glm::mat3 global_transform() const;
  glm::vec2 to_local(glm::vec2 viewport_point) const;
  bool has_point(glm::vec2 local) const;
  // This widget's rectangle as it shows in the viewport (the bounds of its
  // corners, so scaling and scrolling count).
  Rect2D global_rect() const;

  // Runs layout_children down the whole tree.
  void layout_tree();
  // Draws this widget and its children, skipping hidden ones.
  void draw_tree(DrawList& list);
  // The top-most widget under a point (viewport units) whose filter is not
  // ignore, or null.
  Control* hit(glm::vec2 viewport_point);

  // Pointer notifications, sent by UiRoot.
  virtual void pointer(const PointerEvent& event, glm::vec2 local) {
    (void)event;
    (void)local;
  }
  virtual void hover_changed(bool inside) { (void)inside; }
  // Whether a press on this widget may turn into a drag of an enclosing
  // scroll area (true for all but sliders, which drag themselves).
  virtual bool yields_drag() const { return true; }

  // The keyboard and gamepad focus (see Focus). Buttons and sliders take
  // it; other widgets only once set focusable.
  void set_focusable(bool on) { _focusable = on; }
  // Whether the focus may land here now (a disabled button takes none).
  virtual bool takes_focus() const { return _focusable; }
  // Enter on the focused widget: true when it did something (a button is pressed).
  virtual bool activate() { return false; }
  // Left (−1) or Right (1) on the focused widget: true when it took the
  // step (a slider moves), false when the focus is to move instead.
  virtual bool adjust(int step) {
    (void)step;
    return false;
  }
  // The ring that shows the focus on this widget, drawn over its rectangle
  // grown by the theme's focus_outset: the theme's focus look, unless the
  // widget shapes it to itself.
  virtual StyleBox focus_ring() const {
    return theme().button_box[static_cast<std::size_t>(ButtonState::focus)];
  }

  Signal<> mouse_entered, mouse_exited;

 protected:
  // A widget joining or leaving a tree changes its parent's layout. Widgets
  // that override these call them too.
  void on_enter() override;
  void on_exit() override;

  virtual glm::vec2 content_min_size() const { return glm::vec2(0.0f); }
  virtual void layout_children() {}
  virtual void draw(Painter& painter) { (void)painter; }
  // Drawn over the children (a scroll area's grabber).
  virtual void draw_after(Painter& painter) { (void)painter; }
  // Children are clipped to this widget's rectangle (scroll areas).
  virtual bool clips_children() const { return false; }
  // An offset applied to children only (scroll areas move their content).
  virtual glm::vec2 children_offset() const { return glm::vec2(0.0f); }

  // Places a child in a rectangle of this widget, honouring its fill flags.
  static void fit(Control& child, Rect2D area);

  // What a setter's change asks for.
  enum class Change { layout, redraw };
  // Sets field to value and, when that changed it, asks for what change says.
  template <class T, class V>
  void change(T& field, V&& value, Change change_) {
    if (field == value) return;
    field = std::forward<V>(value);
    if (change_ == Change::layout)
      queue_layout();
    else
      queue_redraw();
  }

 private:
  // The widget at the top of this one's tree (itself when it has no parent widget).
  Control* top();

  glm::vec2 _position{0.0f}, _size{0.0f}, _min_size{0.0f};
  bool _visible = true;
  float _opacity = 1.0f;
  glm::vec4 _tint{1.0f};
  glm::vec2 _scale{1.0f}, _pivot{0.0f};
  PointerFilter _filter = PointerFilter::take;
  bool _focusable = false;
  ThemeRef _theme;
  std::optional<glm::vec4> _fill_parent;
  // Read on the top of a tree only (see queue_layout).
  friend class UiRoot;
  friend class Focus;  // scrolling the focus into view waits for a pending layout
  bool _layout_queued = true, _redraw_queued = true;
  bool _laying_out = false;  // UiRoot is laying this tree out: its own moves are not changes
  // The parent as a Control, found again only when the parent changes
  // (told apart by its liveness token, so a new parent at a freed
  // parent's address is not mistaken for it).
  mutable std::weak_ptr<const void> _parent_seen;
  mutable Control* _parent_control = nullptr;
};

}  // namespace eng
