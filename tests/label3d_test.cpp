// Flat text in the 3D scene: Label3D drawn on a tile top as the board's
// numbers are, seen by the board's camera, and the one GPU copy of the
// glyph atlas that labels and the interface share.

#include "text_render/label3d.h"
#include "text_render/atlas_texture.h"

#include "core/node.h"
#include "render/camera3d.h"
#include "render/headless_gl.h"
#include "render/renderer.h"
#include "text/font_library.h"
#include "text/glyph_quads.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

using namespace eng;

namespace {

constexpr float TILE_TOP = 0.26f;
// The board's number at 3×3 and 4×4: font size 64 and outline 14, at
// 0.00391 world units per font pixel.
constexpr float PIXEL = 0.00391f;
constexpr float SIZE = 64 * PIXEL;
constexpr float OUTLINE = 14 * PIXEL;

float luma(const Image& image, int x, int y) {
  const auto p = image.pixel(x, y);
  return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
}

struct PixelBox {
  int x0, y0, x1, y1;  // inclusive
  bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

}  // namespace

// One context and one font library for the suite: both are slow to make.
class Label3DTest : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 SCREEN{720, 1280};  // the game's window

  static void SetUpTestSuite() {
    if (!context) context = HeadlessGl::make(SCREEN.x, SCREEN.y).release();
    if (!fonts) fonts = new FontLibrary(font_files());
  }

  static std::vector<std::filesystem::path> font_files() {
    const std::filesystem::path dir = std::filesystem::path(VQ_SOURCE_DIR) / "assets/fonts";
    return {dir / "Rubik.ttf", dir / "Rubik-Cyrillic.ttf"};
  }

  void SetUp() override {
    if (!context) GTEST_SKIP() << "no GL 3.3 context";
    Program::set_root(VQ_SOURCE_DIR);
    renderer = std::make_unique<Renderer>();
    renderer->environment().glow = false;
    // The camera that frames a 4×4 board, pitched 64° down, looking at a
    // tile in the board's middle.
    camera = root.emplace_child<Camera3D>();
    camera->fov_y = 38.0f;
    camera->z_near = 0.1f;
    camera->z_far = 300.0f;
    const float d = 13.084001f, pitch = glm::radians(64.0f);
    camera->set_position({0.0f, d * std::sin(pitch), d * std::cos(pitch)});
    camera->set_rotation({-pitch, 0.0f, 0.0f});
    auto top = std::make_shared<Material>(Program::load("shaders/unlit.glsl"));
    top->set("albedo", glm::vec4(0.42f, 0.55f, 0.62f, 1.0f));
    tile = root.emplace_child<MeshInstance>(Mesh::plane({0.94f, 0.94f}), top);
    tile->set_position({0.0f, TILE_TOP, 0.0f});
  }

  // A label styled as the board's number, centred on the tile top.
  // Its glyphs come from the suite's library unless another is given.
  Label3D* number(std::string text, float weight = 800, FontLibrary* library = fonts) {
    auto* label = tile->emplace_child<Label3D>(library->font(weight), std::move(text));
    label->set_position({0.0f, 0.004f, 0.0f});
    label->set_size(SIZE);
    label->set_align(HAlign::center);
    label->set_colour({1, 1, 1, 0.95f});
    label->set_outline(OUTLINE, {0, 0, 0, 0.7f});
    return label;
  }

  Image render() {
    renderer->draw(root, camera, SCREEN, glm::vec2(SCREEN));
    return renderer->read_viewport();
  }

  glm::vec2 pixel(glm::vec3 world) const {
    const float aspect = static_cast<float>(SCREEN.x) / SCREEN.y;
    const glm::vec4 clip = camera->projection(aspect) * camera->view() * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x + 1) / 2 * SCREEN.x, (1 - ndc.y) / 2 * SCREEN.y};
  }

  // The screen rectangle of a label's mesh, a pixel wider each way for the
  // multisampled edge.
  PixelBox bounds(const Label3D& label) const {
    const glm::vec3 lo = label.mesh->min(), hi = label.mesh->max();
    glm::vec2 a(1e9f), b(-1e9f);
    for (const glm::vec3 corner : {lo, hi, glm::vec3(lo.x, lo.y, hi.z), glm::vec3(hi.x, lo.y, lo.z)}) {
      const glm::vec2 p = pixel(label.to_global(corner));
      a = glm::min(a, p);
      b = glm::max(b, p);
    }
    return {static_cast<int>(std::floor(a.x)) - 1, static_cast<int>(std::floor(a.y)) - 1,
            static_cast<int>(std::ceil(b.x)) + 1, static_cast<int>(std::ceil(b.y)) + 1};
  }

  // Draws the label on the tile and checks what every text must show: its
  // letters light, its outline dark, and beyond its bounds the tile exactly
  // as without it. Returns the frame.
  Image expect_drawn_within_bounds(Label3D& label) {
    label.set_visible(false);
    const Image bare = render();
    label.set_visible(true);
    const Image shot = render();
    const PixelBox box = bounds(label);
    const float tile_luma = luma(bare, (box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2);
    int changed_outside = 0, light = 0, dark = 0;
    PixelBox ink{SCREEN.x, SCREEN.y, -1, -1};
    for (int y = 0; y < SCREEN.y; ++y)
      for (int x = 0; x < SCREEN.x; ++x) {
        if (!box.contains(x, y)) {
          changed_outside += luma(shot, x, y) != luma(bare, x, y);
          continue;
        }
        const float l = luma(shot, x, y);
        dark += l < tile_luma * 0.5f;
        if (l < 235.0f) continue;
        ++light;
        ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x), std::max(ink.y1, y)};
      }
    EXPECT_EQ(changed_outside, 0);
    EXPECT_GT(light, 60);
    EXPECT_GT(dark, 60);
    // The letters span most of the box, whose margins are the field's reach
    // beyond the outline.
    EXPECT_GT(ink.x1 - ink.x0, (box.x1 - box.x0) / 2);
    EXPECT_GT(ink.y1 - ink.y0, (box.y1 - box.y0) / 3);
    return shot;
  }

  static inline HeadlessGl* context = nullptr;
  static inline FontLibrary* fonts = nullptr;
  Node root;
  Camera3D* camera = nullptr;
  MeshInstance* tile = nullptr;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(Label3DTest, NumberShowsLightDigitsOnTheTileAndNothingBeyondThem) {
  Label3D* label = number("15");
  ASSERT_TRUE(label->mesh);
  const Image shot = expect_drawn_within_bounds(*label);
  std::filesystem::create_directories("renders");
  ASSERT_TRUE(shot.write_png("renders/label3d_15.png", 1));
  // Reading along +x: the thin 1 on the left leaves less ink than the 5.
  const PixelBox box = bounds(*label);
  const int middle = (box.x0 + box.x1) / 2;
  int left = 0, right = 0;
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x)
      if (luma(shot, x, y) >= 235.0f) ++(x < middle ? left : right);
  EXPECT_GT(left, 0);
  EXPECT_GT(right, left * 4 / 3);
}

TEST_F(Label3DTest, LettersStandUprightOnTheTile) {
  // The glyphs' tops (the atlas rows they start at) lie toward −z, the top
  // of the screen; their normals face up.
  Label3D* label = number("1");
  ASSERT_TRUE(label->mesh);
  const auto& v = label->mesh->vertices();
  const auto near_top =
      std::min_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.position.z < b.position.z; });
  const auto near_foot =
      std::max_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.position.z < b.position.z; });
  EXPECT_LT(near_top->uv.y, near_foot->uv.y);
  for (const Vertex3D& vertex : v) {
    EXPECT_EQ(vertex.position.y, 0.0f);
    EXPECT_EQ(vertex.normal, glm::vec3(0, 1, 0));
  }
}

TEST_F(Label3DTest, MeshIsRemadeOnlyWhenTextFontSizeOrAlignmentChange) {
  struct Case {
    const char* change;
    std::function<void(Label3D&)> apply;
    bool remade;
  };
  const Case cases[] = {
      {"the same text", [](Label3D& l) { l.set_text("15"); }, false},
      {"the same size", [](Label3D& l) { l.set_size(SIZE); }, false},
      {"the same font", [](Label3D& l) { l.set_font(fonts->font(800)); }, false},
      {"the same alignment", [](Label3D& l) { l.set_align(HAlign::center); }, false},
      {"the colour",
       [](Label3D& l) {
         l.set_colour({1, 0.8f, 0.2f, 1});
       },
       false},
      {"the outline",
       [](Label3D& l) {
         l.set_outline(2 * OUTLINE, {0.2f, 0, 0, 1});
       },
       false},
      {"the text", [](Label3D& l) { l.set_text("16"); }, true},
      {"the size", [](Label3D& l) { l.set_size(2 * SIZE); }, true},
      {"the font", [](Label3D& l) { l.set_font(fonts->font(500)); }, true},
      {"the alignment", [](Label3D& l) { l.set_align(HAlign::left); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Label3D* label = number("15");
    const auto before = label->mesh;
    ASSERT_TRUE(before);
    c.apply(*label);
    ASSERT_TRUE(label->mesh);
    EXPECT_EQ(label->mesh != before, c.remade);
  }
}

TEST_F(Label3DTest, TextAndStyleShapeTheMesh) {
  Label3D* label = number("15");
  const float width = TextLayout::measure(*fonts->font(800), "15", SIZE);
  const auto left_edge = [&](HAlign align) {
    label->set_align(align);
    return label->mesh->min().x;
  };
  const float centred = left_edge(HAlign::center);
  EXPECT_NEAR(left_edge(HAlign::left) - centred, width / 2, 1e-4f);
  EXPECT_NEAR(left_edge(HAlign::right) - centred, -width / 2, 1e-4f);
  // Centred along z on the node, and twice as large at twice the size.
  label->set_align(HAlign::center);
  const glm::vec3 extent = label->mesh->max() - label->mesh->min();
  EXPECT_LT(label->mesh->min().z, 0.0f);
  EXPECT_GT(label->mesh->max().z, 0.0f);
  label->set_size(2 * SIZE);
  EXPECT_NEAR(label->mesh->max().x - label->mesh->min().x, 2 * extent.x, 1e-4f);
  EXPECT_NEAR(label->mesh->max().z - label->mesh->min().z, 2 * extent.z, 1e-4f);
  // Nothing to draw: no mesh, and the label comes back with text.
  for (const char* blank : {"", "   "}) {
    label->set_text(blank);
    EXPECT_FALSE(label->mesh) << '"' << blank << '"';
  }
  label->set_text("7");
  EXPECT_TRUE(label->mesh);
  label->set_font(nullptr);
  EXPECT_FALSE(label->mesh);
}

TEST_F(Label3DTest, CyrillicTextRendersFromTheFallbackFace) {
  // Letters whose contours overlap, which a wrong distance field fills or
  // hollows.
  Label3D* word = number("мийя");
  ASSERT_TRUE(word->mesh);
  const Image shot = expect_drawn_within_bounds(*word);
  ASSERT_TRUE(shot.write_png("renders/label3d_cyrillic.png", 1));
  // The Cyrillic о comes from the second face, drawn like the Latin o of
  // the first, not as the first face's missing-glyph box.
  word->set_visible(false);
  Label3D* cyrillic = number("о");
  const Image with_cyrillic = render();
  cyrillic->set_visible(false);
  number("o");
  const Image with_latin = render();
  const PixelBox box = bounds(*cyrillic);
  float largest = 0;
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x)
      largest = std::max(largest, std::abs(luma(with_cyrillic, x, y) - luma(with_latin, x, y)));
  EXPECT_LT(largest, 24.0f);
}

TEST_F(Label3DTest, AtlasHasOneTextureThatGrowsInPlace) {
  // A library of its own: the suite's atlas, filled by the tests before this
  // one in whatever order they ran, may have stopped growing.
  FontLibrary own(font_files());
  Label3D* first = number("15", 800, &own);
  Label3D* second = number("Ж", 600, &own);
  GlyphAtlas& atlas = own.atlas();
  const auto texture = AtlasTexture::of(atlas);
  EXPECT_EQ(first->material->texture("atlas"), texture);
  EXPECT_EQ(second->material->texture("atlas"), texture);
  const Image before = render();
  // Glyphs of many weights, as the interface might add, until the atlas
  // grows.
  const int height = atlas.image().height();
  const std::string letters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
      "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
  for (float weight = 300; weight <= 900 && atlas.image().height() == height; weight += 50)
    glyph_quads(TextLayout(*own.font(weight), letters, {.size = 20}), atlas);
  ASSERT_GT(atlas.image().height(), height);
  EXPECT_EQ(AtlasTexture::of(atlas), texture);
  EXPECT_EQ(texture->height(), atlas.image().height());
  EXPECT_EQ(texture->width(), atlas.image().width());
  // The labels' glyphs keep their atlas pixels, in the texture's new size.
  const Image after = render();
  int differing = 0;
  for (int y = 0; y < SCREEN.y; ++y)
    for (int x = 0; x < SCREEN.x; ++x) differing += luma(before, x, y) != luma(after, x, y);
  EXPECT_EQ(differing, 0);
}
