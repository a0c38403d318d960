#pragma once
// Panel: a style box behind its children. As a container (the default) it
// lays every visible child over its area inside the box's content margins
// and is at least as big as they need plus the margins; as a plain panel
// it only draws and leaves its children where they are. The box is the
// theme's panel unless the widget has its own.
//
// Not for arranging several children (put a box inside).

#include "ui/control.h"

#include <optional>

namespace eng {

class Panel : public Control {
 public:
  explicit Panel(bool container = true);

  void set_box(StyleBox box) {
    _box = std::move(box);
    queue_layout();  // its margins count in the panel's size
  }
  void clear_box() {
    _box.reset();
    queue_layout();
  }
  const StyleBox& box() const { return _box ? *_box : theme().panel; }

 protected:
  glm::vec2 content_min_size() const override;
  void layout_children() override;
  void draw(Painter& painter) override;

 private:
  bool _container;
  std::optional<StyleBox> _box;
};

}  // namespace eng
