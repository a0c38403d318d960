#pragma once
// CenterContainer: keeps each visible child at its minimum size in the
// middle of the container.
//
// Not for stretching children (Panel, BoxContainer).

#include "ui/control.h"

namespace eng {

class CenterContainer : public Control {
 public:
  CenterContainer();

 protected:
  glm::vec2 content_min_size() const override;
  void layout_children() override;
};

}  // namespace eng
