#pragma once
// Dialogs: what the dialogs of the game hold, each opened in the
// DialogFrame — the pause dialog (resume, gallery, shuffle again,
// settings, menu), the yes/no confirmation, the settings (sound and music
// volumes, numbers on tiles, the picture hint, vibration where a device
// has it, the language, the credits) and the statistics.
//
// The settings are written into Game and saved at once; what concerns play
// goes to the controller as the Hud's signals (to_menu, reshuffle,
// numbers_changed, ghost_changed). The focus starts on Resume, on No and
// on the sound volume; the statistics leave it on the close button.
//
// Not for the frame they share (DialogFrame) or for the gallery (Gallery).

#include "hud/hud_screen.h"
#include "layout/hud_layout.h"

#include <functional>
#include <string>

namespace eng {
class Control;
class Slider;
}  // namespace eng

class Dialogs : public HudScreen {
 public:
  explicit Dialogs(Hud& owner);

  void show_pause();
  // yes runs after the Yes button closed the dialog, no (when given) after No did.
  void confirm(const std::string& text, std::function<void()> yes, std::function<void()> no = {});
  // back runs when the dialog is closed with its close button.
  void show_settings(std::function<void()> back = {});
  void show_stats();
  // Writes the save file when a dragged volume changed it since the last
  // frame; the Hud calls it once a frame.
  void save_dragged_volume();

 private:
  // A volume's row: its name and a slider from 0 to 1, returned.
  eng::Slider* _slider_row(eng::Control* list, const hud_layout::SettingsRow& sizes, const std::string& text,
                           double value, std::function<void(double)> changed);

  bool _save_pending = false;  // a slider changed a volume this frame
};
