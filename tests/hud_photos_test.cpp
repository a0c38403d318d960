// Bringing a photo in through the interface: the crop view's frame under
// keys, the wheel and a drag, OK keeping the square the player framed and
// showing it in the album of own photos, Cancel keeping nothing, a file the
// game cannot use told in a toast, and removal from the gallery, asked first.
#include "hud_fixture.h"

#include "hud/crop_view.h"
#include "hud/dialog_frame.h"
#include "hud/gallery.h"
#include "kit/icon.h"
#include "rules/tile_look.h"

#include "ui/grid_container.h"

#include <fstream>

namespace {

using hud_test::on_screen;

// A photo of four bands across, each its own colour, so that what was
// framed shows in the copy kept.
eng::Image bands(int w, int h) {
  eng::Image image(w, h, 3);
  const std::array<std::array<std::uint8_t, 3>, 4> colours{
      {{220, 40, 40}, {40, 200, 40}, {40, 40, 220}, {230, 230, 40}}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      std::copy_n(colours[static_cast<std::size_t>(4 * x / w)].data(), 3, image.pixel(x, y).data());
  return image;
}

class HudPhotos : public hud_test::HudTest {
 protected:
  std::filesystem::path write_photo(const std::string& name, const eng::Image& image) {
    const std::filesystem::path path = dir / name;
    EXPECT_TRUE(image.write_jpeg(path, 95));
    return path;
  }
  bool key(eng::Key k) {
    const bool took = hud->input(eng::InputEvent::key_event(k, true));
    hud->input(eng::InputEvent::key_event(k, false));
    return took;
  }
  // Whether a toast says text.
  bool toasted(const std::string& text) { return label(text, hud->layers().toast) != nullptr; }
  CropView& crop() { return hud->crop_view(); }
  // The area that shows the photo: the open dialog's widest child that takes the pointer.
  eng::Control* dialog_area() {
    eng::Control* found = nullptr;
    hud_test::walk(hud->dialog_frame().panel(), [&](eng::Control* c) {
      if (!found && c->pointer_filter() == eng::PointerFilter::take && !dynamic_cast<eng::Button*>(c) &&
          c->size().y > 150)
        found = c;
    });
    return found;
  }
};

}  // namespace

TEST_F(HudPhotos, APhotoIsFramedByKeysWheelAndDragAndKeptAsFramed) {
  Hud& ui = open();
  ui.bring_photo(write_photo("Four bands.jpg", bands(400, 100 * 3)));
  step(0.5);
  ASSERT_TRUE(crop().shown());
  EXPECT_EQ(crop().frame().pixels(), glm::ivec4(50, 0, 300, 300)) << "the centred square first";
  // + zooms in about the centre, the arrows move by a share of the side.
  EXPECT_TRUE(key(eng::Key::PLUS));
  EXPECT_NEAR(crop().frame().side, 300 / CropView::ZOOM_STEP, 1e-3);
  EXPECT_TRUE(key(eng::Key::LEFT));
  EXPECT_LT(crop().frame().centre.x, 200);
  EXPECT_TRUE(key(eng::Key::MINUS));
  EXPECT_TRUE(key(eng::Key::MINUS));
  EXPECT_FLOAT_EQ(crop().frame().side, 300) << "never past the shorter side";
  // The wheel turned away from the player zooms in; a drag moves the frame
  // as far as the pointer went, in the photo's pixels.
  const eng::Control* area = dialog_area();
  const glm::vec4 r = on_screen(area);
  const glm::vec2 middle(r.x + r.z / 2, r.y + r.w / 2);
  EXPECT_TRUE(ui.input(eng::InputEvent::wheel_event(middle, {0, -3})));
  const float side = crop().frame().side;
  EXPECT_NEAR(side, 300 / std::pow(CropView::ZOOM_STEP, 3.0f), 1e-2);
  const float before = crop().frame().centre.x;
  press(middle);
  move(middle + glm::vec2(-1000, 0));
  release(middle + glm::vec2(-1000, 0));
  EXPECT_FLOAT_EQ(crop().frame().centre.x, side / 2) << "dragged to the left edge and no further";
  EXPECT_LT(crop().frame().centre.x, before);

  // Enter is OK: the square kept is the left band, red, and the album of
  // own photos shows it.
  EXPECT_TRUE(key(eng::Key::ENTER));
  step(0.5);
  Game& game = Game::get();
  ASSERT_EQ(game.own_photos.list().size(), 1u);
  const std::string k = game.own_photos.list().front().key;
  EXPECT_EQ(game.own_photos.title(k), "Four bands");
  const auto kept = eng::Image::load(game.own_photos.file(k, true), 3);
  ASSERT_TRUE(kept);
  EXPECT_GT(kept->pixel(100, 500)[0], 180);
  EXPECT_LT(kept->pixel(100, 500)[1], 90);
  EXPECT_TRUE(ui.modal_open());
  EXPECT_EQ(ui.gallery().album(), Photos::MY_ALBUM);
  EXPECT_TRUE(label("Four bands"));
  EXPECT_TRUE(toasted(game.t("photo_added")));
}

TEST_F(HudPhotos, CancelKeepsNothing) {
  Hud& ui = open();
  ui.bring_photo(write_photo("Dropped.jpg", bands(200, 200)));
  step(0.5);
  ASSERT_TRUE(crop().shown());
  EXPECT_TRUE(click(button(Game::get().t("cancel"))));
  EXPECT_FALSE(ui.modal_open());
  EXPECT_FALSE(crop().shown());
  EXPECT_TRUE(Game::get().own_photos.list().empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "photos"));
  // Keys are the menu's again.
  EXPECT_FALSE(key(eng::Key::PLUS));
}

TEST_F(HudPhotos, AFileTheGameCannotUseIsToldAndChangesNothing) {
  Hud& ui = open();
  const std::filesystem::path letter = dir / "letter.jpg";
  std::ofstream(letter) << "Dear friend, this is no picture.";
  ui.bring_photo(letter);
  step(0.1);
  EXPECT_TRUE(toasted(Game::get().t("photo_not_image")));
  EXPECT_FALSE(ui.modal_open());
  ui.bring_photo(dir / "gone.jpg");
  step(0.1);
  EXPECT_TRUE(toasted(Game::get().t("photo_unreadable")));
  // Over the gallery too, and the gallery stays.
  ui.show_gallery("mine");
  ui.input(eng::InputEvent::drop(letter.string()));
  step(0.1);
  EXPECT_TRUE(ui.modal_open());
  EXPECT_EQ(ui.gallery().album(), Photos::MY_ALBUM);
  // In play a photo is not taken: the player is told where it is.
  ui.close_modal();
  ui.show_game("forest", 4, false);
  ui.input(eng::InputEvent::drop(write_photo("Later.jpg", bands(200, 200)).string()));
  step(0.1);
  EXPECT_FALSE(crop().shown());
  EXPECT_TRUE(toasted(Game::get().t("photo_drop_here")));
  EXPECT_TRUE(Game::get().own_photos.list().empty());
}

TEST_F(HudPhotos, TheAlbumOfOwnPhotosSaysHowAndRemovesAPhotoOnlyWhenAskedTwice) {
  Hud& ui = open();
  Game& game = Game::get();
  const std::string keep = *game.add_photo(bands(100, 100), "Keep");
  const std::string gone = *game.add_photo(bands(100, 100), "Gone");
  game.book_solve(gone, 3, 20, 30.0, 3, false);
  ui.show_gallery("mine");
  step(0.5);
  // The first cell says how to bring one in; the tab counts the solved one.
  EXPECT_TRUE(label(game.t("photo_drop_hint")));
  EXPECT_TRUE(button(game.t("album_mine") + "  1/2"));
  const auto remove_of = [this](const std::string& title) -> IconButton* {
    eng::Button* cell =
        find<eng::Button>(nullptr, [&](eng::Button* b) { return label(title, b) != nullptr; });
    return cell ? find<IconButton>(cell, [](IconButton* b) { return b->icon->kind == "close"; }) : nullptr;
  };
  ASSERT_TRUE(remove_of("Gone"));
  // No: back in the album, nothing gone.
  EXPECT_TRUE(click(remove_of("Gone")));
  EXPECT_TRUE(label(Game::fill(game.t("photo_remove_q").c_str(), "Gone")));
  EXPECT_TRUE(click(button(game.t("no"))));
  EXPECT_EQ(ui.gallery().album(), Photos::MY_ALBUM);
  EXPECT_TRUE(game.is_picture(gone));
  // Yes: the photo and its records go, the other stays.
  EXPECT_TRUE(click(remove_of("Gone")));
  EXPECT_TRUE(click(button(game.t("yes"))));
  EXPECT_FALSE(game.is_picture(gone));
  EXPECT_EQ(game.best_stars(gone), 0);
  EXPECT_TRUE(game.is_picture(keep));
  EXPECT_TRUE(ui.modal_open());
  EXPECT_FALSE(label("Gone"));
  EXPECT_TRUE(label("Keep"));
  EXPECT_TRUE(button(game.t("album_mine") + "  0/1"));
  // Over a game of it, the photo in play has no remove button.
  ui.close_modal();
  ui.show_game(keep, 4, false);
  ui.show_gallery("mine");
  step(0.5);
  EXPECT_TRUE(label("Keep"));
  EXPECT_FALSE(remove_of("Keep"));
}
