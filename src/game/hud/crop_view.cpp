// CropView: the dialog's rows and the area that shows the photo and its frame.

#include "hud/crop_view.h"

#include "hud/dialog_frame.h"
#include "hud/hud.h"
#include "kit/ui.h"
#include "rules/game.h"
#include "rules/photos.h"

#include "ui/painter.h"
#include "ui/ui_root.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr glm::vec4 OUTSIDE{0.01f, 0.005f, 0.02f, 0.62f};
constexpr glm::vec4 FRAME_LINE{1.0f, 1.0f, 1.0f, 0.95f};
constexpr glm::vec4 THIRDS_LINE{1.0f, 1.0f, 1.0f, 0.35f};
constexpr float FRAME_WIDTH = 3, THIRDS_WIDTH = 1.5f;
// The room the dialog's other rows take: title, hint, buttons, gaps, margins.
constexpr float OTHER_ROWS = 330, AREA_MIN = 200, PANEL_MARGINS = 60;
// A pinch changes the fingers' distance by a share of the screen's
// diagonal; the frame scales by this many times that share.
constexpr float PINCH_GAIN = 3.0f;

}  // namespace

// The photo, fitted whole into the area, with the frame over it; drags move the frame.
class CropArea : public eng::Control {
 public:
  // The area keeps no frame of its own: it reads through frame and hands each change to set_frame,
  // so the view's _frame stays the one copy. Both must be set before the area is drawn or gets a
  // pointer event, because calling an empty std::function throws.
  std::function<const CropFrame&()> frame;
  std::function<void(const CropFrame&)> set_frame;
  eng::TextureRef texture;

  // Where the photo shows, in the area's units.
  glm::vec4 shown() const { return CropFrame::fitted({0, 0, size().x, size().y}, frame().image); }
  // Viewport units to the photo's pixels.
  float pixels_per_unit() const { return shown().z > 0 ? frame().image.x / shown().z : 1.0f; }
  // Takes off the shown photo's corner, then scales. With a photo 2000 pixels wide shown 500 units
  // wide from x = 50, a local x of 150 gives (150 - 50) * 4 = 400. Nothing is clamped, so a point
  // beside the photo gives coordinates outside it.
  glm::vec2 photo_point(glm::vec2 local) const {
    const glm::vec4 s = shown();
    return (local - glm::vec2(s.x, s.y)) * pixels_per_unit();
  }

  void pointer(const eng::PointerEvent& event, glm::vec2 local) override {
    using K = eng::PointerEvent::Kind;
    if (event.kind == K::press) {
      _dragging = true;
      _last = local;
    } else if (event.kind == K::motion && _dragging) {
      // Passes on only the step since the last event, turned into the photo's pixels: 10 units at
      // 4 pixels per unit move the frame by 40.
      set_frame(frame().moved((local - _last) * pixels_per_unit()));
      _last = local;
    } else if (event.kind == K::release || event.kind == K::cancel) {
      // A cancelled press must end the drag as a release does, or the next motion would go on
      // moving the frame.
      _dragging = false;
    }
  }
  bool yields_drag() const override { return false; }

 protected:
  void draw(eng::Painter& painter) override {
    const glm::vec4 s = shown();
    painter.image({s.x, s.y, s.z, s.w}, {0, 0, 1, 1}, texture, glm::vec4(1.0f));
    const CropFrame& f = frame();
    // The inverse scale, from the photo's pixels back to units. With s.x = 50, a centre at 1000, a
    // side of 800 and k = 0.25, the frame starts at 50 + (1000 - 400) * 0.25 = 200 and is 200
    // units wide.
    const float k = 1.0f / pixels_per_unit();
    const float x0 = s.x + (f.centre.x - f.side / 2) * k, y0 = s.y + (f.centre.y - f.side / 2) * k;
    const float side = f.side * k;
    // Darkened round the frame: above, below, left and right of it.
    painter.fill_rect({s.x, s.y, s.z, y0 - s.y}, OUTSIDE);
    painter.fill_rect({s.x, y0 + side, s.z, s.y + s.w - y0 - side}, OUTSIDE);
    // The strips above and below span the photo's whole width, so these two are only as high as
    // the frame. OUTSIDE is translucent, and overlapping strips would show darker corners.
    painter.fill_rect({s.x, y0, x0 - s.x, side}, OUTSIDE);
    painter.fill_rect({x0 + side, y0, s.x + s.z - x0 - side, side}, OUTSIDE);
    for (int i = 1; i < 3; ++i) {
      const float t = side * static_cast<float>(i) / 3.0f;
      painter.line({x0 + t, y0}, {x0 + t, y0 + side}, THIRDS_WIDTH, THIRDS_LINE);
      painter.line({x0, y0 + t}, {x0 + side, y0 + t}, THIRDS_WIDTH, THIRDS_LINE);
    }
    painter.rect_outline({x0, y0, side, side}, FRAME_WIDTH, FRAME_LINE);
  }

 private:
  bool _dragging = false;
  glm::vec2 _last{0.0f};
};

CropView::CropView(Hud& owner) : HudScreen(owner) {}

// The image must not be null, as it is read at once. Calling show again replaces the image, the
// step and the frame of the earlier call.
void CropView::show(std::shared_ptr<const eng::Image> image, std::function<void(glm::ivec4)> keep) {
  _image = std::move(image);
  _keep = std::move(keep);
  // The frame counts in the full image's pixels, not the preview's, so the square handed to keep
  // needs no scaling back.
  _frame = CropFrame::centred({_image->width(), _image->height()});
  const int longer = std::max(_image->width(), _image->height());
  // Shrinks but never enlarges: 4096 x 3072 gives k = 0.5 and a preview of 2048 x 1536. The floor
  // of 1 below matters for very thin photos, where 2 pixels * 0.41 would truncate to 0.
  const float k = std::min(1.0f, static_cast<float>(PREVIEW_SIDE) / static_cast<float>(longer));
  _preview =
      Photos::texture_of(k < 1.0f ? _image->resized(std::max(1, static_cast<int>(_image->width() * k)),
                                                    std::max(1, static_cast<int>(_image->height() * k)),
                                                    eng::Image::Filter::bilinear)
                                  : *_image);
  // Comes last because it reads _preview. It leaves _frame alone, so a rebuild after a resize
  // keeps the square the player has set.
  _build();
}

void CropView::_build() {
  const Game& game = Game::get();
  const glm::vec2 vp = ui().viewport();
  const float width = hud_layout::gallery_width(vp.x);
  eng::BoxContainer* list = hud().dialog_frame().open({
      .title = game.t("photo_frame"),
      .width = width,
      .reopen = [this] { _build(); },
      .closed = [this] { _area = nullptr; },
  });
  auto area = std::make_unique<CropArea>();
  area->frame = [this]() -> const CropFrame& { return _frame; };
  area->set_frame = [this](const CropFrame& f) { _set(f); };
  area->texture = _preview;
  // The photo gets the height the other rows leave: a safe height of 900 gives 570, while 480
  // would leave 150 and so gets AREA_MIN.
  area->set_min_size({hud_layout::dialog_min_width(width, vp.x) - PANEL_MARGINS,
                      std::max(AREA_MIN, hud().safe().w - OTHER_ROWS)});
  // Must be set after open(): when this dialog is rebuilt, open() first runs the old one's closed
  // step, which sets _area to null. The list owns the area.
  _area = list->add(std::move(area));

  auto* how = list->add(Ui::label(game.t("photo_frame_how"), 20, Ui::MUTED, 500));
  how->set_overflow(eng::Label::Overflow::wrap);
  auto* row = list->add(std::make_unique<eng::BoxContainer>(false, DialogFrame::GAP));
  auto* cancel = row->add(Ui::button(game.t("cancel")));
  auto* ok = row->add(Ui::button(game.t("ok"), true, Ui::GOLD));
  for (eng::Button* b : {cancel, ok}) {
    b->set_min_size({0, 84});
    b->expand_h = true;
  }
  cancel->pressed.connect([this] {
    play_cue(cues::BACK);
    hud().close_modal();
  });
  ok->pressed.connect([this] { _ok(); });
  _ok_button = ok;
  ui().focus().set(ok);
}

// The closed step clears _area, so another dialog being open does not count as this one.
bool CropView::shown() const {
  return _area != nullptr && hud().modal_open();
}

void CropView::_set(const CropFrame& frame) {
  _frame = frame;
  // The area reads the frame only while drawing, so a change needs a redraw to be seen.
  if (_area) _area->queue_redraw();
}

void CropView::_ok() {
  play_cue(cues::CONFIRM);
  // The square and the step are taken out first and the step runs last, when the dialog is closed
  // and the photo released. It may therefore call show() again without its new state being wiped
  // here.
  const glm::ivec4 square = _frame.pixels();
  auto keep = std::exchange(_keep, {});
  hud().close_modal();
  _image.reset();
  _preview.reset();
  if (keep) keep(square);
}

bool CropView::input(const eng::InputEvent& event) {
  // Also guards the uses of _area below, which is null while the dialog is closed.
  if (!shown()) return false;
  using Kind = eng::InputEvent::Kind;
  using eng::Key;
  switch (event.kind) {
    case Kind::WHEEL: {
      const glm::vec2 local = _area->to_local(event.position);
      if (!_area->has_point(local) || event.wheel.y == 0.0f) return false;
      // A turn away from the player (up) zooms in, about the point under the pointer.
      _set(_frame.zoomed(std::pow(ZOOM_STEP, -event.wheel.y), _area->photo_point(local)));
      return true;
    }
    case Kind::PINCH:
      // A value of 0.1 scales by 1.3. The floor keeps the factor positive: a value of -0.4 would
      // otherwise give -0.2.
      _set(_frame.zoomed(std::max(0.2f, 1.0f + PINCH_GAIN * event.value)));
      return true;
    case Kind::KEY: {
      if (!event.pressed) return false;
      // A share of the side, so a small frame moves in finer steps: a side of 800 moves by 40
      // pixels.
      const float step = KEY_STEP * _frame.side;
      switch (event.key) {
        case Key::LEFT:
          _set(_frame.moved({-step, 0}));
          return true;
        case Key::RIGHT:
          _set(_frame.moved({step, 0}));
          return true;
        case Key::UP:
          _set(_frame.moved({0, -step}));
          return true;
        case Key::DOWN:
          _set(_frame.moved({0, step}));
          return true;
        case Key::PLUS:
        case Key::EQUALS:
        case Key::KP_PLUS:
          _set(_frame.zoomed(ZOOM_STEP));
          return true;
        case Key::MINUS:
        case Key::KP_MINUS:
          _set(_frame.zoomed(1.0f / ZOOM_STEP));
          return true;
        // A held key's repeats are refused too, so an Enter still down from before cannot confirm
        // the square at once.
        case Key::ENTER:
        case Key::KP_ENTER:
          // Enter is OK, unless the player steered the focus to Cancel.
          if (event.repeat || (ui().focus().ring_shown() && ui().focus().focused() != _ok_button))
            return false;
          _ok();
          return true;
        default:
          return false;
      }
    }
    default:
      return false;
  }
}
