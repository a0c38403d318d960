#pragma once
// MenuScreen: the main menu, in the Hud's menu layer. The logo stands over
// a column of the Play button (Continue with the saved picture's title when
// there is a saved game), the gallery and daily cards, the board-size chips
// and the statistics and settings buttons. It is built anew from Game each
// time the menu shows, its items entering one after another, and placed for
// the viewport: landscape puts the column at the right, portrait under the
// logo, and the region left between them goes to the attract loop's board.
// The focus starts on Play.
//
// Not for what its buttons start: Play and Continue go to the controller as
// the Hud's signals, and the gallery, statistics and settings open through
// the Hud as dialogs.

#include "hud/hud_screen.h"
#include "hud/size_row.h"

#include "core/ref.h"
#include "ui/box_container.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/texture_rect.h"

#include <vector>

class MenuScreen : public HudScreen {
 public:
  explicit MenuScreen(Hud& owner);

  // Builds the menu anew in the menu layer (the layer's visibility is the Hud's).
  void build();
  // Discards the menu (a game shows).
  void discard();
  // Places the logo and the column for the viewport and sets the Hud's
  // free_rect; nothing while the menu is not built.
  void layout();
  // The size chips light the chosen size again (the gallery may have changed
  // it), and the big button says what it now does.
  void show_chosen_size();

  // The parts of the built menu, or null while it is not built.
  eng::BoxContainer* logo() const { return _logo.get(); }
  eng::BoxContainer* column() const { return _column.get(); }
  SizeRow* sizes() const { return _sizes.get(); }

 private:
  eng::Ref<eng::BoxContainer> _column, _logo;
  eng::Ref<eng::Button> _play;
  eng::Ref<SizeRow> _sizes;
  // The cards' titles and subtitles with their own font sizes, which a
  // narrow card lowers so that their longest word fits.
  struct CardText {
    eng::Ref<eng::Label> label;
    float size = 0;
  };
  std::vector<CardText> _card_texts;
  std::vector<eng::Ref<eng::TextureRect>> _card_pictures;
};
