// SizeRow: the board-size chips and their lit and unlit looks.

#include "hud/size_row.h"

#include "hud/hud_screen.h"

namespace {

// Builds one chip per entry of Game::SIZES and keeps plain pointers to each chip and its two
// labels, so that paint() can restyle them in place. The constructor fills those arrays before its
// first paint().
constexpr glm::vec4 CHIP_OFF(Ui::GLASS, 0.62f);
constexpr glm::vec4 CHIP_OFF_HOVER(Ui::GLASS, 0.75f);
constexpr glm::vec4 CHIP_SIZE_ON{0.14f, 0.08f, 0.02f, 1.0f};
constexpr glm::vec4 CHIP_NAME_ON{0.3f, 0.18f, 0.05f, 1.0f};
// The outline that keeps an unlit chip's texts readable over the picture; a lit chip needs none.
constexpr float CHIP_TEXT_OUTLINE = 4;

}  // namespace

SizeRow::SizeRow(int selected, std::function<void(int)> chosen) : eng::BoxContainer(true, 6) {
  auto* row = add(std::make_unique<eng::BoxContainer>(false, 10));
  const Game& game = Game::get();
  for (std::size_t i = 0; i < Game::SIZES.size(); ++i) {
    const int n = Game::SIZES[i];
    auto chip = std::make_unique<ContentButton>();
    chip->set_min_size({0, 74});
    chip->expand_h = true;
    auto face = std::make_unique<eng::BoxContainer>(true, -4);
    face->set_align(eng::BoxContainer::Align::centre);
    _sizes[i] = face->add(Ui::label(Game::size_label(n), 26, Ui::TEXT, 750));
    _names[i] = face->add(Ui::label(game.t("size_name_" + std::to_string(n)), 15, Ui::TEXT, 500));
    chip->set_content(std::move(face));
    chip->mouse_entered.connect(Ui::play_hover);
    // Captures chosen by value, because the press comes long after the constructor's parameter is
    // gone.
    chip->pressed.connect([this, n, chosen] {
      play_cue(cues::TOGGLE);
      // Painted before the callback runs, so selected() already returns n there.
      paint(n);
      if (chosen) chosen(n);
    });
    _chips[i] = row->add(std::move(chip));
  }
  paint(selected);
}

// Never calls chosen, so an owner's callback may itself repaint the row without looping. A size
// outside Game::SIZES leaves every chip unlit.
void SizeRow::paint(int n) {
  _selected = n;
  for (std::size_t i = 0; i < _chips.size(); ++i) {
    const bool on = Game::SIZES[i] == n;
    for (eng::ButtonState s : BUTTON_LOOKS) {
      eng::StyleBox box = Ui::button_box(s, on, Ui::GOLD);
      box.set_radius(20);
      // At the minimum height of 74 this leaves 66 for the two lines.
      box.margin.y = box.margin.w = 4;
      // A lit chip keeps the gold box's own fill.
      if (!on) box.fill = s == eng::ButtonState::hover ? CHIP_OFF_HOVER : CHIP_OFF;
      _chips[i]->set_box(s, box);
    }
    _sizes[i]->set_colour(on ? CHIP_SIZE_ON : Ui::TEXT);
    _names[i]->set_colour(on ? CHIP_NAME_ON : Ui::MUTED);
    for (eng::Label* text : {_sizes[i], _names[i]})
      text->set_outline(on ? 0 : CHIP_TEXT_OUTLINE, Ui::OUTLINE);
  }
}
