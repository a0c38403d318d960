#pragma once
// CropView: the dialog in which the player frames a photo brought in — the
// photo fitted into the panel, darkened outside a square frame with lines
// at its thirds, which the player drags (mouse or finger) and scales (the
// wheel about the pointer, a pinch, + and −) and moves with the arrows;
// OK (Enter) keeps the square, Cancel (Escape, the close button) drops
// the photo. It opens on the centred square, the focus on OK; Tab goes
// between the buttons, as in every dialog.
//
// It only chooses: the square goes, in the photo's pixels, to the step
// it was given; keeping the photo is the Hud's and Game's.
//
// Not for reading the file (PhotoImport) or for the frame's maths
// (layout/crop_frame.h).

#include "hud/hud_screen.h"
#include "layout/crop_frame.h"

#include "core/input_event.h"
#include "image/image.h"
#include "image/texture.h"

#include <functional>
#include <memory>
#include <string>

class CropArea;

class CropView : public HudScreen {
 public:
  // The longest side of the photo as the screen shows it.
  static constexpr int PREVIEW_SIDE = 2048;
  // An arrow key moves the frame by this share of its side; + and − and
  // one wheel step scale it by this factor.
  static constexpr float KEY_STEP = 0.05f;
  static constexpr float ZOOM_STEP = 1.1f;

  explicit CropView(Hud& owner);

  // Opens the dialog on image; keep gets the square chosen (x, y, side,
  // side in the image's pixels) after the dialog has closed.
  void show(std::shared_ptr<const eng::Image> image, std::function<void(glm::ivec4)> keep);
  // Whether the dialog is the one open.
  bool shown() const;
  // Keys, the wheel and pinches while it is open; true when used.
  bool input(const eng::InputEvent& event);
  // The frame as it stands.
  const CropFrame& frame() const { return _frame; }

 private:
  void _build();
  void _set(const CropFrame& frame);
  void _ok();

  std::shared_ptr<const eng::Image> _image;
  eng::TextureRef _preview;
  CropFrame _frame;
  std::function<void(glm::ivec4)> _keep;
  CropArea* _area = nullptr;
  eng::Control* _ok_button = nullptr;
};
