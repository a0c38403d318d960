#pragma once
// GridContainer: places visible children in reading order into a grid of a
// given number of columns. Each column is as wide as its widest child and
// each row as high as its tallest; when a child of a column expands
// horizontally, the grid's spare width is shared among such columns.
//
// Not for rows of differing column counts (nest boxes instead).

#include "ui/control.h"

namespace eng {

class GridContainer : public Control {
 public:
  explicit GridContainer(int columns, float h_spacing = 0, float v_spacing = 0);

  int columns() const { return _columns; }
  void set_spacing(float h, float v) {
    _h_spacing = h, _v_spacing = v;
    queue_layout();
  }

 protected:
  glm::vec2 content_min_size() const override;
  void layout_children() override;

 private:
  struct Tracks {
    std::vector<float> widths, heights;
    std::vector<bool> expands;
  };
  Tracks tracks() const;

  int _columns;
  float _h_spacing, _v_spacing;
};

}  // namespace eng
