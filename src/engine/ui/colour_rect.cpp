/*
 * Fills the widget's own rectangle, from its local origin, with one colour.
 */
#include "ui/colour_rect.h"

#include "ui/painter.h"

namespace eng {

void ColourRect::draw(Painter& painter) {
  painter.fill_rect({0, 0, size().x, size().y}, _colour);
}

}  // namespace eng
