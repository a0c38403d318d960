#pragma once
// CropFrame: the square the player cuts from a photo to make a board of it,
// as plain maths in the photo's pixels: where it starts (the largest
// centred square), how a drag moves it and a wheel, a pinch or a key
// scales it (about a point, which stays where it is on the photo), always
// kept whole inside the photo and no smaller than MIN_SHARE of its shorter
// side; and where the photo shows when it is fitted into a box on screen.
//
// Not for drawing the frame or taking the input (the crop view does), nor
// for cutting the pixels (eng::Image::cropped).

#include <glm/glm.hpp>

struct CropFrame {
  // The frame may shrink to this share of the photo's shorter side.
  static constexpr float MIN_SHARE = 0.2f;

  glm::vec2 image{0.0f};   // the photo's size in pixels
  glm::vec2 centre{0.0f};  // the frame's centre, in the photo's pixels
  float side = 0.0f;       // the frame's side, in the photo's pixels

  // The largest square in the middle of a photo of that size.
  static CropFrame centred(glm::vec2 image);
  // Moved by a distance in the photo's pixels, kept inside.
  CropFrame moved(glm::vec2 by) const;
  // The side divided by factor (above 1 zooms in: a smaller frame), about
  // a point of the photo that keeps its place in the frame; kept inside.
  CropFrame zoomed(float factor, glm::vec2 about) const;
  CropFrame zoomed(float factor) const { return zoomed(factor, centre); }
  // The frame in whole pixels (x, y, side, side), inside the photo.
  glm::ivec4 pixels() const;

  // Where a photo of that size shows when it is fitted whole into box
  // (x, y, width, height), centred: (x, y, width, height) on screen.
  static glm::vec4 fitted(glm::vec4 box, glm::vec2 image);

 private:
  CropFrame kept_inside() const;
};
