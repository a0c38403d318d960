#include "kit/ui.h"

#include "kit/colour.h"
#include "rules/game.h"
#include "sound/sfx.h"

#include "core/scene.h"
#include "files/paths.h"
#include "render/gl_epoch.h"
#include "render/gl_texture.h"
#include "render/material.h"
#include "render/program.h"
#include "text/font_library.h"

#include <algorithm>
#include <cmath>

using eng::ButtonState;

namespace {

constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 DISABLED_TEXT{0.5f, 0.5f, 0.55f, 1.0f};
constexpr glm::vec4 HANDLE{1.0f, 0.98f, 0.94f, 1.0f};
constexpr int HANDLE_SIZE = 34;    // units
constexpr int HANDLE_DENSITY = 3;  // pixels of its picture per unit
// The round buttons' fill while pressed: warm (the glass is a little denser
// under the pointer).
constexpr glm::vec4 ROUND_PRESSED{0.15f, 0.12f, 0.08f, 0.8f};
// The focus ring: a light band a little outside the focused control, so
// that the backdrop between the two sets it apart from any button's edge.
constexpr float RING_WIDTH = 4;
constexpr float RING_OUTSET = 5;
// How far (units) what lies behind a dialog's panel is blurred under it:
// enough that no picture, number or text behind shows through its texts.
constexpr float PANEL_FROST = 28;
// The mouth of the logo's heavy "5": a deeper gold than the digits' face.
constexpr glm::vec4 LOGO_CREASE{0.62f, 0.4f, 0.12f, 1.0f};

glm::vec4 white(float alpha) {
  return {1.0f, 1.0f, 1.0f, alpha};
}
glm::vec4 with_alpha(glm::vec4 c, float alpha) {
  return {c.r, c.g, c.b, alpha};
}

// The game's fonts, read once from the data directory, and again only if
// that changes (tests start games from data directories of their own).
// Fonts handed out keep what they read alive.
eng::FontLibrary& library() {
  static std::filesystem::path read_from;
  static std::unique_ptr<eng::FontLibrary> fonts;
  if (!fonts || read_from != Ui::font_file()) {
    read_from = Ui::font_file();
    const auto dir = read_from.parent_path();
    fonts = std::make_unique<eng::FontLibrary>(
        std::vector<std::filesystem::path>{read_from, dir / "Rubik-Cyrillic.ttf", dir / "DejaVuSans.ttf"});
  }
  return *fonts;
}

// A material of a program under shaders/, drawn with alpha blending; a
// material without a program (which draws plainly) while no GL context is
// current, so the kit's widgets can be made and measured without a GPU.
std::shared_ptr<eng::Material> blended(const char* path) {
  auto program = eng::GlEpoch::current() != 0 ? eng::Program::load(path) : nullptr;
  auto material = std::make_shared<eng::Material>(program);
  material->blend = eng::Material::Blend::alpha;
  return material;
}

constexpr ButtonState LOOKS[] = {ButtonState::normal, ButtonState::hover, ButtonState::pressed,
                                 ButtonState::disabled};
// The states whose text colour the primary look sets.
constexpr ButtonState TEXT_LOOKS[] = {ButtonState::normal, ButtonState::hover, ButtonState::pressed,
                                      ButtonState::focus};

}  // namespace

glm::vec2 ContentButton::content_min_size() const {
  const glm::vec2 own = eng::Button::content_min_size();
  if (!_content || !_content->visible()) return own;
  return glm::max(own, _content->combined_min_size() + glm::vec2(_inset.x + _inset.z, _inset.y + _inset.w));
}

std::filesystem::path Ui::font_file() {
  return eng::data_dir() / "assets/fonts/Rubik.ttf";
}

bool Ui::has_font() {
  return library().file_count() > 0;
}

eng::FontRef Ui::font(float weight) {
  return library().font(weight);
}

eng::Image Ui::_circle_tex(int size, glm::vec4 colour) {
  eng::Image image(size, size, 4);
  const float r = static_cast<float>(size) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
      const float rgba[4] = {colour.r, colour.g, colour.b, std::clamp(r - d, 0.0f, 1.0f)};
      auto p = image.pixel(x, y);
      for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::lround(rgba[k] * 255.0f));
    }
  return image;
}

eng::ThemeRef Ui::theme() {
  static std::shared_ptr<eng::Theme> made;
  static unsigned handle_epoch = 0;
  if (!made) {
    auto t = std::make_shared<eng::Theme>();
    t->font = font(500);
    t->font_size = 26;
    t->panel = panel_box();
    t->panel.frost = PANEL_FROST;
    for (std::size_t s = 0; s < eng::BUTTON_STATES; ++s)
      t->button_box[s] = button_box(static_cast<ButtonState>(s), false);
    t->button_font = font(650);
    t->button_font_size = 28;
    t->button_text = {TEXT, WHITE, GOLD, DISABLED_TEXT, TEXT};
    t->focus_outset = RING_OUTSET;
    t->label_colour = TEXT;
    t->label_outline = 4;
    t->label_outline_colour = OUTLINE;
    t->slider_track.fill = white(0.12f);
    t->slider_track.set_radius(6);
    t->slider_track.set_margins(0, 6, 0, 6);
    t->slider_fill.fill = GOLD;
    t->slider_fill.set_radius(8);
    // Only the game bar's in-place counter is a progress bar.
    t->progress_track.fill = white(0.1f);
    t->progress_track.set_radius(5);
    t->progress_fill.fill = GOLD;
    t->progress_fill.set_radius(5);
    t->scroll_grabber.fill = white(0.25f);
    t->scroll_grabber.set_radius(4);
    made = t;
  }
  // The handle is a GPU picture: made once a context exists, and again in a
  // new context (tests make several), never used from a context now gone.
  const unsigned epoch = eng::GlEpoch::current();
  if (epoch != 0 && epoch != handle_epoch) {
    // Three pixels a unit, with mipmaps: sharp on the densest phone screens, smooth at scale 1.
    made->slider_handle =
        eng::GlTexture::from_image(_circle_tex(HANDLE_SIZE * HANDLE_DENSITY, HANDLE), {.mipmaps = true});
    made->slider_handle_size = HANDLE_SIZE;
    handle_epoch = epoch;
  }
  return made;
}

eng::StyleBox Ui::panel_box(float alpha, float radius, glm::vec4 border) {
  eng::StyleBox b;
  b.fill = with_alpha(INK, alpha);
  b.set_border(2);
  b.set_border_colour(border);
  b.set_radius(radius);
  b.shadow_colour = {0, 0, 0, 0.35f};
  b.shadow_size = 22;
  b.shadow_offset = {0, 6};
  b.set_margins(30, 24, 30, 24);
  b.anti_aliased = true;
  return b;
}

eng::StyleBox Ui::button_box(ButtonState state, bool primary, glm::vec4 accent) {
  glm::vec4 fill = primary ? accent : white(0.08f);
  glm::vec4 border = primary ? lighten(accent, 0.25f) : white(0.16f);
  eng::StyleBox b;
  switch (state) {
    case ButtonState::hover:
      fill = primary ? lighten(fill, 0.1f) : white(0.14f);
      border = lighten(border, 0.2f);
      break;
    case ButtonState::pressed:
      fill = primary ? darken(fill, 0.2f) : white(0.04f);
      break;
    case ButtonState::disabled:
      fill = white(0.04f);
      border = white(0.08f);
      break;
    case ButtonState::focus:
      b.draw_fill = false;
      border = TEXT;
      break;
    case ButtonState::normal:
      break;
  }
  b.fill = fill;
  b.set_border(state == ButtonState::focus ? RING_WIDTH : 2);
  b.set_border_colour(border);
  b.set_radius(24);
  b.set_margins(26, 14, 26, 14);
  b.anti_aliased = true;
  if (primary && state != ButtonState::focus) {
    b.shadow_colour = with_alpha(accent, 0.3f);
    b.shadow_size = 16;
    b.shadow_offset = {0, 4};
  }
  return b;
}

void Ui::style_primary(eng::Button& button, glm::vec4 accent) {
  for (ButtonState s : LOOKS) button.set_box(s, button_box(s, true, accent));
  for (ButtonState s : TEXT_LOOKS) button.set_text_colour(s, ON_PRIMARY);
  button.set_font(font(750));
}

void Ui::style_plain(eng::Button& button) {
  for (ButtonState s : LOOKS) button.set_box(s, button_box(s, false));
  for (ButtonState s : TEXT_LOOKS) button.clear_text_colour(s);
}

void Ui::play_hover() {
  if (Sfx::exists()) Sfx::get().play(cues::HOVER);
}

std::unique_ptr<eng::Button> Ui::button(const std::string& text, bool primary, glm::vec4 accent,
                                        float font_size) {
  auto b = std::make_unique<eng::Button>(text);
  b->set_font_size(font_size);
  if (primary) style_primary(*b, accent);
  b->mouse_entered.connect(play_hover);
  return b;
}

std::unique_ptr<eng::Label> Ui::label(const std::string& text, float size, glm::vec4 colour, float weight,
                                      eng::HAlign align) {
  auto l = std::make_unique<eng::Label>(text);
  l->set_font(font(weight));
  l->set_font_size(size);
  l->set_colour(colour);
  l->set_align(align);
  l->set_centred_vertically(true);
  return l;
}

std::unique_ptr<IconButton> Ui::icon_button(const std::string& kind, float size, glm::vec4 colour) {
  auto b = std::make_unique<IconButton>();
  b->set_min_size({size, size});
  for (ButtonState s : LOOKS) {
    eng::StyleBox box = button_box(s, false);
    box.set_radius(std::floor(size * 0.5f));
    box.margin = glm::vec4(0.0f);
    box.fill =
        s == ButtonState::pressed ? ROUND_PRESSED : glm::vec4(GLASS, s == ButtonState::hover ? 0.75f : 0.62f);
    b->set_box(s, box);
  }
  b->icon = b->add(Icon::make(kind, size * 0.46f, colour));
  b->icon->set_position({size * 0.27f, size * 0.27f});
  b->mouse_entered.connect(play_hover);
  return b;
}

std::unique_ptr<eng::BoxContainer> Ui::stars(int count, float size, int total) {
  auto row = std::make_unique<eng::BoxContainer>(false, static_cast<float>(static_cast<int>(size * 0.12f)));
  row->set_pointer_filter(eng::PointerFilter::ignore);
  for (int i = 0; i < total; ++i) row->add(Icon::make("star", size, i < count ? GOLD : white(0.22f)));
  return row;
}

std::unique_ptr<eng::BoxContainer> Ui::logo(float scale) {
  const Game& game = Game::get();
  auto box = std::make_unique<eng::BoxContainer>(true, static_cast<float>(static_cast<int>(-26 * scale)));
  box->set_pointer_filter(eng::PointerFilter::ignore);
  box->set_align(eng::BoxContainer::Align::centre);
  auto* title = box->add(label(game.t("title_a") + "  " + game.t("title_b"),
                               static_cast<float>(static_cast<int>(52 * scale)), TEXT, 800));
  title->set_outline(static_cast<float>(static_cast<int>(10 * scale)), {0.03f, 0.02f, 0.04f, 0.7f});
  auto* big = box->add(label("15", static_cast<float>(static_cast<int>(190 * scale)), GOLD, 900));
  big->set_outline(static_cast<float>(static_cast<int>(16 * scale)), {0.25f, 0.12f, 0.02f, 0.85f});
  // The outline goes round the digits; the narrow mouth of the "5", which
  // it would fill with a dark seam, shows as a crease in the gold.
  big->set_crease(LOGO_CREASE);
  big->set_material(blended("shaders/gold_text.glsl"));
  return box;
}

std::unique_ptr<eng::TextureRect> Ui::photo_rect(eng::TextureRef texture, float side, float radius) {
  auto picture = std::make_unique<eng::TextureRect>(std::move(texture));
  picture->set_min_size({side, side});
  picture->set_pointer_filter(eng::PointerFilter::ignore);
  auto frame = blended("shaders/round_rect.glsl");
  frame->set("radius", radius);
  picture->set_material(std::move(frame));
  return picture;
}

void Ui::pop_in(eng::Control* w, double delay) {
  if (!w) return;
  w->set_pivot(w->size() / 2.0f);
  if (!w->in_scene()) {
    w->set_scale(glm::vec2(1.0f));
    w->set_opacity(1.0f);
    return;
  }
  w->set_scale(glm::vec2(0.9f));
  w->set_opacity(0.0f);
  auto t = w->create_tween();
  t->to(eng::prop(w, &eng::Control::scale, &eng::Control::set_scale), glm::vec2(1.0f), 0.34)
      .curve(eng::Curve::BACK, eng::Ease::EASE_OUT)
      .delay(delay);
  t->with().to(eng::prop(w, &eng::Control::opacity, &eng::Control::set_opacity), 1.0f, 0.22).delay(delay);
}
