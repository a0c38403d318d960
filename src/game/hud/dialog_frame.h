#pragma once
// DialogFrame: the one dialog open at a time, over either screen and over
// the sheet, in the Hud's top layer — a dimmer over the whole viewport
// that shields everything beneath it, a centred panel with a title row and
// its close button, and the entrance of both. It remembers how to build
// the open dialog again, so that a resize builds it anew for the new
// viewport (at once and without its entrance), and where its close button
// goes back to. The focus starts on the close button, unless the dialog
// gives it elsewhere, and goes back where it was before the dialog opened
// as it closes (a dialog that takes another's place gives it back where
// it was before the first).
//
// Not for what a dialog holds: Dialogs (pause, confirmation, settings,
// statistics) and Gallery fill the panel's list.

#include "hud/hud_screen.h"

#include "core/ref.h"
#include "ui/box_container.h"
#include "ui/panel.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

class DialogFrame : public HudScreen {
 public:
  // The gap between a dialog's rows, and between the parts of a row.
  static constexpr float GAP = 16;

  // What a dialog asks of its frame.
  struct Dialog {
    std::string title;             // empty: no title row
    float width = 0;               // the panel's width; a narrow viewport gets less
    bool closable = true;          // a close button in the title row
    std::function<void()> reopen;  // builds this dialog again as it is now
    std::function<void()> back;    // runs after the close button closed it
    std::function<void()> closed;  // runs whenever it closes, also to make way for another
  };

  explicit DialogFrame(Hud& owner);

  // Closes the open dialog and opens the frame of another; returns the
  // list of its panel, for the dialog's rows.
  eng::BoxContainer* open(Dialog dialog);
  // Closes the open dialog (the back key does) without running its back step.
  void close();
  bool is_open() const { return _open; }
  // Builds the open dialog again when the viewport is no longer the one it was built for.
  void refit();
  // Builds the open dialog anew through build (a language chosen in it),
  // the focus kept in its place.
  void rebuild(const std::function<void()>& build);
  // True while refit builds: dialogs then make no entrance and no sound.
  bool rebuilding() const { return _rebuilding; }

  // The open dialog's panel, or null.
  eng::Panel* panel() const { return _panel.get(); }

 private:
  void _close_button_pressed();

  bool _open = false;
  bool _rebuilding = false;
  glm::vec2 _viewport{0.0f};  // the one the open dialog was built for
  std::function<void()> _reopen, _back, _closed;
  eng::Ref<eng::Panel> _panel;
  eng::Ref<eng::Control> _focus_before;  // where the focus was before the dialog opened
};
