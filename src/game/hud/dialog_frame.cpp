// DialogFrame: the dimmer, the panel and its title row, their entrance,
// closing, and building the open dialog again.

#include "hud/dialog_frame.h"

#include "hud/hud.h"
#include "kit/ui.h"

#include "ui/center_container.h"
#include "ui/colour_rect.h"
#include "ui/ui_root.h"

#include <utility>

namespace {

constexpr glm::vec4 DIMMER{0.01f, 0.005f, 0.02f, 0.6f};
constexpr double DIMMER_FADE = 0.2;  // seconds

}  // namespace

DialogFrame::DialogFrame(Hud& owner) : HudScreen(owner) {}

eng::BoxContainer* DialogFrame::open(Dialog dialog) {
  eng::Focus& focus = ui().focus();
  eng::Control* before = focus.focused();
  // Read before close(), which empties _focus_before and clears the controls of the old dialog. If
  // one is open, its remembered focus is carried over, because the present focus may lie inside
  // what is about to go.
  const eng::Ref<eng::Control> focus_before = _open    ? _focus_before
                                              : before ? eng::Ref<eng::Control>(before, before->life())
                                                       : eng::Ref<eng::Control>{};
  close();
  _open = true;
  _focus_before = focus_before;
  const glm::vec2 vp = ui().viewport();
  _viewport = vp;
  // The steps are stored only after close(), which runs the old closed step and empties all three.
  _reopen = std::move(dialog.reopen);
  _back = std::move(dialog.back);
  _closed = std::move(dialog.closed);
  eng::Control* layer = hud().layers().modal;

  auto* dimmer = layer->add(std::make_unique<eng::ColourRect>(DIMMER));
  dimmer->set_fill_parent();
  if (!_rebuilding) {
    dimmer->set_opacity(0.0f);
    fade(dimmer, 1.0f, DIMMER_FADE);
  }

  auto* centre = layer->add(std::make_unique<eng::CenterContainer>());
  centre->set_fill_parent();
  auto* panel = centre->add(std::make_unique<eng::Panel>());
  _panel = {panel, panel->life()};
  panel->set_min_size({hud_layout::dialog_min_width(dialog.width, vp.x), 0});
  auto* list = panel->add(std::make_unique<eng::BoxContainer>(true, GAP));

  if (!dialog.title.empty()) {
    auto* row = list->add(std::make_unique<eng::BoxContainer>(false, GAP));
    auto* heading = row->add(Ui::label(dialog.title, 40, Ui::TEXT, 800, eng::HAlign::left));
    heading->set_overflow(eng::Label::Overflow::wrap);
    heading->expand_h = true;
    if (dialog.closable) {
      auto* close_button = row->add(Ui::icon_button("close", 68));
      close_button->fill_v = false;
      close_button->pressed.connect([this] { _close_button_pressed(); });
      // Set before the caller adds its rows, so a dialog that sets the focus itself afterwards
      // wins.
      focus.set(close_button);
    }
  }

  if (!_rebuilding) {
    panel->set_opacity(0.0f);
    // The rows are added after open() returns, so the panel stays invisible until they have been
    // laid out.
    after_layout([panel = panel->ref()] { Ui::pop_in(static_cast<eng::Control*>(panel.get())); });
  }
  return list;
}

void DialogFrame::close() {
  hud().layers().modal->clear_children();
  // open() also calls close() with nothing open; the focus is then left alone.
  if (_open) ui().focus().set(std::exchange(_focus_before, {}).get());
  _open = false;
  _reopen = {};
  _back = {};
  _panel = {};
  // Runs last and is taken out first, so it finds the frame closed and a nested close() cannot run
  // it twice.
  if (auto closed = std::exchange(_closed, {})) closed();
}

void DialogFrame::_close_button_pressed() {
  play_cue(cues::BACK);
  // Taken out before close(), which would empty it, and run afterwards so that it can open another
  // dialog.
  auto back = std::exchange(_back, {});
  close();
  if (back) back();
}

void DialogFrame::refit() {
  if (!_open || !_reopen || ui().viewport() == _viewport) return;
  // A copy, because the rebuilt dialog's open() empties and replaces _reopen while this function
  // is still running.
  const auto reopen = _reopen;
  _rebuilding = true;
  rebuild(reopen);
  _rebuilding = false;
}

void DialogFrame::rebuild(const std::function<void()>& build) {
  eng::Focus& focus = ui().focus();
  // Read before build() replaces the controls, and put back after it, since the new dialog sets
  // its own starting focus.
  const int place = focus.place();
  build();
  focus.set_place(place);
}
