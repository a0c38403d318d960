#include "rigs/render_scene.h"

#include "render/billboards.h"
#include "render/camera3d.h"
#include "render/canvas2d.h"
#include "render/gl_info.h"
#include "render/gl_texture.h"
#include "render/headless_gl.h"
#include "render/layer_stack.h"
#include "render/material.h"
#include "render/program.h"
#include "render/readback.h"
#include "render/shader_source.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <map>

using namespace eng;

namespace {

ShaderSource::Reader reader(std::map<std::string, std::string> files) {
  return [files](const std::string& name) -> std::optional<std::string> {
    const auto found = files.find(name);
    if (found == files.end()) return std::nullopt;
    return found->second;
  };
}

}  // namespace

TEST(ShaderSource, ParamsTakeTypesAndDefaultsFromAnnotations) {
  const auto source = ShaderSource::parse(R"(
uniform float glow;          // @default 0.25
uniform vec2 home;
uniform vec3 tint;           // @default 1 0.5
uniform highp vec4 glow_color; // @default 1.0 0.82 0.45 1
uniform sampler2D photo;     // @default black
uniform sampler2D mask;
uniform mat4 vq_model;
uniform float vq_time;
  uniform int count;
)",
                                          reader({}));
  ASSERT_TRUE(source);
  const auto& p = source->params();
  ASSERT_EQ(p.size(), 6u);  // engine uniforms and unsupported types are not parameters
  struct Want {
    const char* name;
    ParamType type;
    glm::vec4 value;
  };
  const Want want[] = {
      {"glow", ParamType::real, {0.25f, 0, 0, 0}}, {"home", ParamType::pair, {0, 0, 0, 0}},
      {"tint", ParamType::vec3, {1, 0.5f, 0, 0}},  {"glow_color", ParamType::colour, {1, 0.82f, 0.45f, 1}},
      {"photo", ParamType::texture, {}},           {"mask", ParamType::texture, {}}};
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(p[i].name, want[i].name);
    EXPECT_EQ(p[i].type, want[i].type);
    EXPECT_EQ(p[i].value, want[i].value);
  }
  EXPECT_TRUE(p[4].black_texture);
  EXPECT_FALSE(p[5].black_texture);
}

TEST(ShaderSource, IncludesExpandAndFailuresAreReported) {
  const auto files = reader({{"a.glsl", "uniform float from_a; // @default 2\n#include \"b.glsl\"\n"},
                             {"b.glsl", "uniform float from_b;\n"},
                             {"loop.glsl", "#include \"loop.glsl\"\n"}});
  const auto ok = ShaderSource::parse("#include \"a.glsl\"\nvoid main() {}\n", files);
  ASSERT_TRUE(ok);
  ASSERT_EQ(ok->params().size(), 2u);
  EXPECT_EQ(ok->params()[1].name, "from_b");
  EXPECT_FALSE(ShaderSource::parse("#include \"missing.glsl\"\n", files));
  EXPECT_FALSE(ShaderSource::parse("#include \"loop.glsl\"\n", files));
}

TEST(ShaderSource, StagesStartWithTheirDialectsVersion) {
  const auto source = ShaderSource::parse("VARYING vec2 v;\n", reader({}));
  ASSERT_TRUE(source);
  const auto vs = source->stage(ShaderStage::vertex, ShaderDialect::gl330);
  const auto fs = source->stage(ShaderStage::fragment, ShaderDialect::gles300);
  EXPECT_EQ(vs.rfind("#version 330 core\n", 0), 0u);
  EXPECT_EQ(fs.rfind("#version 300 es\n", 0), 0u);
  EXPECT_NE(vs.find("#define VARYING out"), std::string::npos);
  EXPECT_NE(fs.find("#define VARYING in"), std::string::npos);
  EXPECT_NE(fs.find("#define FRAGMENT"), std::string::npos);
}

// One offscreen context for the whole program: making one costs more than
// most of the tests that use it.
class Gl : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!context) context = HeadlessGl::make(SCREEN.x, SCREEN.y).release();
  }
  void SetUp() override {
    if (!context) GTEST_SKIP() << "no GL 3.3 context";
    Program::set_root(VQ_SOURCE_DIR);
  }
  // The small 2D tests draw into the bottom-left corner of the screen.
  static constexpr int WIDTH = 64, HEIGHT = 48;
  static constexpr glm::ivec2 SCREEN{360, 640};  // 9:16, like the game's window
  static inline HeadlessGl* context = nullptr;
};

TEST(GlInfo, SoftwareRenderersAreKnownByName) {
  const std::pair<const char*, bool> names[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"", false},
  };
  for (const auto& [name, software] : names) EXPECT_EQ(eng::draws_in_software(name), software) << name;
}

TEST_F(Gl, LayersDrawBelowAndAboveInOrder) {
  LayerStack layers;
  Canvas2D canvas;
  std::string drawn;
  const auto mark = [&drawn](char c) { return [&drawn, c](Canvas2D&) { drawn += c; }; };
  layers.add(5, mark('h'));
  const int gone = layers.add(0, mark('x'));
  layers.add(-10, mark('b'));
  layers.add(5, mark('i'));
  layers.add(-1, mark('c'));
  layers.remove(gone);
  layers.draw_below(canvas);
  drawn += '|';
  layers.draw_above(canvas);
  EXPECT_EQ(drawn, "bc|hi");
}

namespace {

std::vector<Vertex2D> quad(Rect2D r, glm::vec4 colour) {
  const Vertex2D a{{r.x, r.y}, {0, 0}, colour}, b{{r.x + r.w, r.y}, {1, 0}, colour},
      c{{r.x + r.w, r.y + r.h}, {1, 1}, colour}, d{{r.x, r.y + r.h}, {0, 1}, colour};
  return {a, b, c, a, c, d};
}

void clear(glm::vec4 c) {
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

glm::ivec4 rgba(const Image& image, int x, int y) {
  const auto p = image.pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST_F(Gl, ParameterDefaultsReachTheGpuAndSetValuesReplaceThem) {
  const auto program = Program::from_source(R"(
uniform vec4 fill;   // @default 0 1 0 1
#ifdef VERTEX
layout(location = 0) in vec2 vq_pos;
uniform vec2 vq_screen;
void main() { gl_Position = vec4(vq_pos / vq_screen * 2.0 - 1.0, 0.0, 1.0); }
#endif
#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() { frag = fill; }
#endif
)",
                                            "fill");
  ASSERT_TRUE(program);
  Material m(program);
  Canvas2D canvas;
  canvas.begin({WIDTH, HEIGHT}, {WIDTH, HEIGHT});
  clear({0, 0, 0, 1});
  canvas.draw(m, quad({0, 0, WIDTH / 2.0f, HEIGHT}, {1, 1, 1, 1}));
  EXPECT_TRUE(m.set("fill", glm::vec4(1, 0, 0, 1)));
  EXPECT_FALSE(m.set("no_such", 1.0f));
  EXPECT_FALSE(m.set("fill", TextureRef{}));  // a colour is no texture
  canvas.draw(m, quad({WIDTH / 2.0f, 0, WIDTH / 2.0f, HEIGHT}, {1, 1, 1, 1}));
  const Image shot = read_pixels(WIDTH, HEIGHT);
  EXPECT_EQ(rgba(shot, 5, 5), glm::ivec4(0, 255, 0, 255));
  EXPECT_EQ(rgba(shot, WIDTH - 5, 5), glm::ivec4(255, 0, 0, 255));
}

TEST_F(Gl, CanvasBlendsTexturesAndClips) {
  const auto program = Program::load("shaders/canvas.glsl");
  ASSERT_TRUE(program);
  Image checker(2, 1, 4);
  const std::uint8_t texels[] = {255, 255, 255, 255, 0, 0, 255, 255};
  std::copy(std::begin(texels), std::end(texels), checker.data());
  Material m(program);
  m.set("tex", GlTexture::from_image(checker, {.linear = false}));
  m.blend = Material::Blend::alpha;
  Canvas2D canvas;
  canvas.begin({WIDTH / 2.0f, HEIGHT / 2.0f}, {WIDTH, HEIGHT});  // two pixels a unit
  clear({0, 0, 0, 1});
  canvas.set_clip(Rect2D{0, 0, WIDTH / 2.0f, HEIGHT / 4.0f});  // the top half only
  canvas.draw(m, quad({0, 0, WIDTH / 2.0f, HEIGHT / 2.0f}, {1, 0, 0, 0.5f}));
  canvas.set_clip(std::nullopt);
  const Image shot = read_pixels(WIDTH, HEIGHT);
  // Left: white texel × half-transparent red over black; right: the blue
  // texel times red is black.
  EXPECT_NEAR(rgba(shot, 4, 4).r, 128, 2);
  EXPECT_EQ(rgba(shot, 4, 4).g, 0);
  EXPECT_EQ(rgba(shot, WIDTH - 4, 4).r, 0);
  EXPECT_EQ(rgba(shot, 4, HEIGHT - 4).r, 0);  // clipped away
}

TEST_F(Gl, TextureFactoryMakesGpuTexturesAndRejectsEmptyImages) {
  const TextureFactory make = gl_texture_factory();
  const auto tex = make(Image(8, 4, 3), true);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 8);
  EXPECT_EQ(tex->height(), 4);
  EXPECT_NE(dynamic_cast<GlTexture*>(tex.get()), nullptr);
  EXPECT_FALSE(make(Image(), false));
  EXPECT_FALSE(Program::load("shaders/no_such_program.glsl"));
}

TEST_F(Gl, APictureWiderThanTheGpuTakesIsScaledDownToFit) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
  ASSERT_GT(most, 0);
  // Red on the left half, blue on the right, one texel wider than allowed.
  Image wide(most + 1, 2, 3);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x <= most; ++x) {
      std::uint8_t* p = wide.data() + (y * (most + 1) + x) * 3;
      p[0] = x <= most / 2 ? 255 : 0;
      p[2] = x <= most / 2 ? 0 : 255;
    }
  const auto tex = GlTexture::from_image(wide, {.linear = false});
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), most);
  EXPECT_EQ(tex->height(), 1) << "the shape is kept";
  Material m(Program::load("shaders/canvas.glsl"));
  m.set("tex", tex);
  Canvas2D canvas;
  canvas.begin({WIDTH, HEIGHT}, {WIDTH, HEIGHT});
  clear({0, 0, 0, 1});
  canvas.draw(m, quad({0, 0, WIDTH, HEIGHT}, {1, 1, 1, 1}));
  const Image shot = read_pixels(WIDTH, HEIGHT);
  EXPECT_EQ(rgba(shot, 2, HEIGHT / 2), glm::ivec4(255, 0, 0, 255)) << "the picture, not black";
  EXPECT_EQ(rgba(shot, WIDTH - 2, HEIGHT / 2), glm::ivec4(0, 0, 255, 255));
}

// --- The camera's maths, without a GPU -------------------------------------

namespace {

// The game's camera pose: pitched 64° down, looking at the origin.
void pitch_camera(Camera3D& cam, float distance) {
  cam.fov_y = 38.0f;
  const float pitch = glm::radians(64.0f);
  cam.set_position({0.0f, distance * std::sin(pitch), distance * std::cos(pitch)});
  cam.set_rotation({-pitch, 0.0f, 0.0f});
}

glm::vec3 meet_plane(const Ray& ray, float height) {
  return ray.origin + ray.direction * ((height - ray.origin.y) / ray.direction.y);
}

}  // namespace

TEST(Camera3D, CentreRayMeetsTheTileTopsJustBeforeTheOrigin) {
  for (const float d : {8.0f, 13.084001f}) {
    Camera3D cam;
    pitch_camera(cam, d);
    const glm::vec3 hit = meet_plane(cam.ray({0.5f, 0.5f}, 9.0f / 16.0f), 0.26f);
    EXPECT_NEAR(hit.x, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.z, 0.126810f, 1e-4f);
  }
}

TEST(Camera3D, LensOffsetsMoveTheViewWithoutTurningIt) {
  Camera3D cam;
  pitch_camera(cam, 8.0f);
  const Ray before = cam.ray({0.3f, 0.7f}, 1.0f);
  cam.h_offset = 0.5f;
  cam.v_offset = -0.25f;
  const Ray after = cam.ray({0.3f, 0.7f}, 1.0f);
  EXPECT_LT(glm::distance(before.direction, after.direction), 1e-5f);
  const float pitch = glm::radians(64.0f);
  const glm::vec3 right(1, 0, 0), up(0, std::cos(pitch), -std::sin(pitch));
  EXPECT_LT(glm::distance(after.origin - before.origin, 0.5f * right - 0.25f * up), 1e-5f);
  // A positive h moves the picture left: the origin now lands left of centre.
  const glm::vec4 clip = cam.projection(1.0f) * cam.view() * glm::vec4(0, 0, 0, 1);
  EXPECT_LT(clip.x / clip.w, -0.01f);
  EXPECT_GT(clip.y / clip.w, 0.01f);  // and a negative v moves it up
}

TEST(Camera3D, RaysSpanTheFieldOfView) {
  Camera3D cam;
  pitch_camera(cam, 8.0f);
  const Ray top = cam.ray({0.5f, 0.0f}, 1.0f), bottom = cam.ray({0.5f, 1.0f}, 1.0f);
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, bottom.direction))), 38.0f, 1e-3f);
  const Ray left = cam.ray({0.0f, 0.5f}, 2.0f), right = cam.ray({1.0f, 0.5f}, 2.0f);
  const float half_h = std::atan(std::tan(glm::radians(19.0f)) * 2.0f);
  EXPECT_NEAR(std::acos(glm::dot(left.direction, right.direction)), 2 * half_h, 1e-4f);
  EXPECT_NEAR(glm::length(left.direction), 1.0f, 1e-6f);
}

// --- The reference board, drawn ---------------------------------------------

namespace {

float luma(const Image& image, glm::vec2 p) {
  const auto px = image.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  return 0.2126f * px[0] + 0.7152f * px[1] + 0.0722f * px[2];
}

// The centre of the pixels at least this bright.
glm::vec2 bright_centre(const Image& image, float at_least) {
  glm::dvec2 sum(0.0);
  double count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (luma(image, {x, y}) >= at_least) {
        sum += glm::dvec2(x + 0.5, y + 0.5);
        ++count;
      }
  return count > 0 ? glm::vec2(sum / count) : glm::vec2(-1.0f);
}

}  // namespace

class Board : public Gl {
 protected:
  void SetUp() override {
    Gl::SetUp();
    if (IsSkipped()) return;
    renderer = std::make_unique<Renderer>();
    scene = std::make_unique<RenderScene>(*renderer);
  }
  Image render() {
    renderer->draw(scene->root, scene->camera, SCREEN, glm::vec2(SCREEN));
    return renderer->read_viewport();
  }
  glm::vec2 pixel(glm::vec3 p) const { return scene->to_pixel(p, SCREEN); }

  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<RenderScene> scene;
};

TEST_F(Board, DrawsTheBoardAndSavesIt) {
  while (glGetError() != GL_NO_ERROR) {
  }  // what earlier tests left
  const Image shot = render();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  std::filesystem::create_directories("renders");
  ASSERT_TRUE(shot.write_png("renders/render_board.png", 1));
  EXPECT_EQ(shot.width(), SCREEN.x);
  EXPECT_EQ(shot.height(), SCREEN.y);
  // Nothing is drawn beneath the scene here, so beyond the tray lies black,
  // while every tile's top is lit.
  EXPECT_EQ(luma(shot, {2, 2}), 0.0f);
  float dimmest_tile = 255.0f;
  for (int cell = 0; cell < scene->n * scene->n; ++cell)
    if (cell != scene->gap())
      dimmest_tile = std::min(
          dimmest_tile, luma(shot, pixel(scene->cell_pos(cell) + glm::vec3(0, RenderScene::TILE_TOP, 0))));
  EXPECT_GT(dimmest_tile, 90.0f);
  // The tray shows in the gap, darker than any tile.
  const float gap = luma(shot, pixel(scene->cell_pos(scene->gap())));
  EXPECT_GT(gap, 20.0f);
  EXPECT_LT(gap, dimmest_tile - 20.0f);
}

TEST_F(Board, SunShadowDarkensTheTrayBesideATile) {
  // The sun shines down toward +x (and away from the viewer), so the tile
  // left of the gap shades a band of the tray about 0.09 wide along the
  // gap's left edge; the gap's lower right lies in the open.
  const glm::vec3 gap = scene->cell_pos(scene->gap());
  const glm::vec2 open = pixel(gap + glm::vec3(0.3f, -0.005f, 0.3f));
  const Image with = render();
  scene->sun->shadow = false;
  const Image without = render();
  float darkest = 1.0f;
  for (float x = -0.51f; x < -0.4f; x += 0.01f) {
    const glm::vec2 p = pixel(gap + glm::vec3(x, -0.005f, 0.0f));
    darkest = std::min(darkest, luma(with, p) / luma(without, p));
  }
  EXPECT_LT(darkest, 0.6f);
  EXPECT_NEAR(luma(with, open), luma(without, open), 2.0f);
}

TEST_F(Board, ShadowMapIsRedrawnOnlyWhenACasterMoves) {
  render();
  EXPECT_TRUE(renderer->stats().shadow_redrawn);
  render();
  EXPECT_FALSE(renderer->stats().shadow_redrawn);
  scene->tiles[0]->set_position(scene->tiles[0]->position() + glm::vec3(0, 0.5f, 0));
  render();
  EXPECT_TRUE(renderer->stats().shadow_redrawn);
  scene->camera->h_offset = 0.2f;  // the camera casts nothing
  render();
  EXPECT_FALSE(renderer->stats().shadow_redrawn);
}

TEST_F(Board, HiddenBranchesAreNeitherDrawnNorShadowed) {
  const glm::vec2 p = pixel(scene->cell_pos(0) + glm::vec3(0, RenderScene::TILE_TOP, 0));
  const float tile = luma(render(), p);
  const int all = renderer->stats().draw_calls;  // the shadow pass and the main pass
  // A tile moved under a hidden group: gone from both passes.
  auto* group = scene->root.emplace_child<Node3D>();
  group->add_child(scene->root.remove_child(scene->tiles[0]));
  group->set_visible(false);
  render();
  EXPECT_TRUE(renderer->stats().shadow_redrawn);
  EXPECT_EQ(renderer->stats().draw_calls, all - 2);
  EXPECT_LT(luma(renderer->read_viewport(), p), tile - 30.0f);  // the darker tray shows where it stood
}

TEST_F(Board, BrightTileBloomsIntoItsNeighbours) {
  // Between the glowing tile and the tile to its right lies the tray, which
  // only the glow can brighten; a far corner of the tray gets nothing of it.
  const glm::vec3 cell = scene->cell_pos(RenderScene::GLOWING);
  const glm::vec2 seam = pixel(cell + glm::vec3(0.5f, 0.0f, 0.0f));
  const glm::vec2 beside = pixel(cell + glm::vec3(0.0f, RenderScene::TILE_TOP, -0.62f));
  const glm::vec2 open = pixel(scene->cell_pos(scene->gap()) + glm::vec3(0.3f, -0.005f, 0.3f));
  const Image with = render();
  renderer->environment().glow = false;
  const Image without = render();
  EXPECT_GT(luma(with, seam), luma(without, seam) + 15.0f);
  EXPECT_GT(luma(with, beside), luma(without, beside) + 8.0f);
  EXPECT_NEAR(luma(with, open), luma(without, open), 3.0f);
  // Nothing of the scene is brighter than 3: with that threshold, no glow.
  renderer->environment().glow = true;
  renderer->environment().glow_hdr_threshold = 3.0f;
  EXPECT_NEAR(luma(render(), seam), luma(without, seam), 1.0f);
}

TEST_F(Board, LightsShadeByTheirColourAndEnergy) {
  renderer->environment().glow = false;
  renderer->environment().ambient_energy = 0.0f;
  scene->rim->energy = 0.0f;
  scene->sun->colour = {1.0f, 0.0f, 0.0f};
  scene->sun->energy = 0.4f;
  const glm::vec2 p = pixel(scene->cell_pos(8) + glm::vec3(0, RenderScene::TILE_TOP, 0));
  const auto dim = rgba(render(), static_cast<int>(p.x), static_cast<int>(p.y));
  EXPECT_EQ(dim.g, 0);  // only red light falls on it
  EXPECT_EQ(dim.b, 0);
  EXPECT_GT(dim.r, 30);
  scene->sun->energy = 0.8f;
  EXPECT_NEAR(rgba(render(), static_cast<int>(p.x), static_cast<int>(p.y)).r, 2 * dim.r, 2);
  // The rim light, low and from behind the board, adds its blue to them.
  scene->rim->energy = 1.0f;
  EXPECT_GT(rgba(render(), static_cast<int>(p.x), static_cast<int>(p.y)).b, 5);
}

TEST_F(Board, CoarserGlowLevelsReachFarther) {
  // A much brighter tile, and a point on the tile to its left, 0.8 units
  // from its centre: beyond the reach of the finest level in use.
  scene->tiles[RenderScene::GLOWING]->material->set("emission", glm::vec3(8.0f, 6.5f, 3.5f));
  const glm::vec2 p =
      pixel(scene->cell_pos(RenderScene::GLOWING) + glm::vec3(-0.8f, RenderScene::TILE_TOP, 0));
  auto& levels = renderer->environment().glow_levels;
  renderer->environment().glow = false;
  const float none = luma(render(), p);
  renderer->environment().glow = true;
  levels = {0, 1, 0, 0, 0, 0, 0};
  const float fine = luma(render(), p);
  levels = {0, 0, 0, 0, 1, 0, 0};
  const float coarse = luma(render(), p);
  EXPECT_LT(fine, none + 3.0f);
  EXPECT_GT(coarse, none + 10.0f);
}

TEST_F(Board, ExposureScalesTheImageLinearly) {
  renderer->environment().glow = false;
  const glm::vec2 tray = pixel(scene->cell_pos(scene->gap()));
  const glm::vec2 tile = pixel(scene->cell_pos(0) + glm::vec3(0, RenderScene::TILE_TOP, 0));
  const Image full = render();
  renderer->environment().exposure = 0.5f;
  const Image half = render();
  for (const glm::vec2 p : {tray, tile}) {
    const auto a = rgba(full, static_cast<int>(p.x), static_cast<int>(p.y));
    const auto b = rgba(half, static_cast<int>(p.x), static_cast<int>(p.y));
    for (int c = 0; c < 3; ++c) {
      if (a[c] >= 250) continue;  // a saturated channel was clamped
      EXPECT_NEAR(b[c], a[c] / 2.0f, 1.5f);
    }
  }
}

TEST_F(Board, LensOffsetMovesTheBoardOnScreen) {
  const glm::vec2 before = bright_centre(render(), 250.0f);  // the glowing tile
  ASSERT_GT(before.x, 0.0f);
  scene->camera->h_offset = 0.5f;
  scene->camera->v_offset = -0.091644f - 0.5f;
  const glm::vec2 after = bright_centre(render(), 250.0f);
  // Half a unit at the tile's distance: 0.5 / (2 tan_h d) of the width.
  const float tan_v = std::tan(glm::radians(19.0f)), d = 13.0f;
  const float want_x = 0.5f / (2 * tan_v * 9 / 16 * d) * SCREEN.x, want_y = 0.5f / (2 * tan_v * d) * SCREEN.y;
  EXPECT_NEAR(before.x - after.x, want_x, 0.15f * want_x);  // left
  EXPECT_NEAR(before.y - after.y, want_y, 0.15f * want_y);  // up
}

TEST_F(Board, RayThroughATilePixelMeetsTheTileTopsInItsCell) {
  const Image shot = render();
  const glm::vec2 p = bright_centre(shot, 250.0f);
  ASSERT_GT(p.x, 0.0f);
  const Ray ray = scene->camera->ray(p / glm::vec2(SCREEN), static_cast<float>(SCREEN.x) / SCREEN.y);
  const glm::vec3 hit = meet_plane(ray, RenderScene::TILE_TOP);
  const int col = static_cast<int>(std::floor(hit.x + scene->n / 2.0f));
  const int row = static_cast<int>(std::floor(hit.z + scene->n / 2.0f));
  EXPECT_EQ(row * scene->n + col, RenderScene::GLOWING);
  // And every tile's centre pixel casts back into its own cell.
  for (int cell = 0; cell < scene->n * scene->n; ++cell) {
    const glm::vec2 c = pixel(scene->cell_pos(cell) + glm::vec3(0, RenderScene::TILE_TOP, 0));
    const glm::vec3 h =
        meet_plane(scene->camera->ray(c / glm::vec2(SCREEN), 9.0f / 16.0f), RenderScene::TILE_TOP);
    EXPECT_LT(glm::distance(h, scene->cell_pos(cell) + glm::vec3(0, RenderScene::TILE_TOP, 0)), 0.02f);
  }
}

TEST_F(Board, LayersBelowShowThroughAndLayersAboveCover) {
  const auto program = Program::load("shaders/canvas.glsl");
  ASSERT_TRUE(program);
  Material flat(program);
  const Image bare = render();
  renderer->layers().add(-10, [&](Canvas2D& c) {
    c.draw(flat, quad({0, 0, c.size().x, c.size().y}, {0, 0, 1, 1}));
  });
  renderer->layers().add(5, [&](Canvas2D& c) { c.draw(flat, quad({0, 0, 40, 40}, {0, 1, 0, 1})); });
  const Image shot = render();
  EXPECT_EQ(rgba(shot, 100, 10), glm::ivec4(0, 0, 255, 255));  // beside the board: the background
  EXPECT_EQ(rgba(shot, 10, 10), glm::ivec4(0, 255, 0, 255));   // the interface on top
  const glm::vec2 tile = pixel(scene->cell_pos(6) + glm::vec3(0, RenderScene::TILE_TOP, 0));
  const int tx = static_cast<int>(tile.x), ty = static_cast<int>(tile.y);
  EXPECT_EQ(rgba(shot, tx, ty), rgba(bare, tx, ty));  // the opaque board covers the background
}

namespace {

// How many pixels of two pictures of one size differ.
int pixels_apart(const Image& a, const Image& b) {
  int apart = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const auto p = a.pixel(x, y), q = b.pixel(x, y);
      apart += !std::equal(p.begin(), p.end(), q.begin(), q.end());
    }
  return apart;
}

}  // namespace

TEST_F(Board, AMovingCasterRedrawsOnlyItsPartOfTheShadowMap) {
  render();
  const int side = scene->sun->shadow_map_size;
  // A tile sliding toward the gap, as in play: the map is redrawn where it
  // stood and stands, and the frame is the one a map drawn anew gives.
  const int cell = scene->gap() - 1;
  scene->tiles[cell]->set_position(scene->cell_pos(cell) + glm::vec3(0.4f, 0.0f, 0.0f));
  const Image slid = render();
  ASSERT_TRUE(renderer->stats().shadow_redrawn);
  const glm::ivec4 area = renderer->stats().shadow_area;
  EXPECT_GT(area.z * area.w, 0);
  EXPECT_LT(area.z * area.w, side * side / 8);
  Renderer fresh;
  fresh.environment() = renderer->environment();
  fresh.draw(scene->root, scene->camera, SCREEN, glm::vec2(SCREEN));
  EXPECT_EQ(fresh.stats().shadow_area, glm::ivec4(0, 0, side, side));
  EXPECT_EQ(pixels_apart(slid, fresh.read_viewport()), 0);
}

TEST_F(Board, ABoardSwayingAsAWholeKeepsItsShadowMap) {
  // The board in a group of its own, as the game tilts it.
  auto* group = scene->root.emplace_child<Node3D>();
  for (MeshInstance* piece : scene->tiles)
    if (piece) group->add_child(scene->root.remove_child(piece));
  group->add_child(scene->root.remove_child(scene->tray));
  render();
  // Moved and turned a little as a whole: the map is kept, and the frame
  // is the one a map drawn anew gives but for a few pixels where the sun
  // grazes a tile's side, which a light turned by so little shades a
  // little otherwise.
  group->set_position({0.3f, 0.0f, -0.2f});
  group->set_rotation({0.002f, 0.0f, -0.001f});
  const Image swayed = render();
  EXPECT_FALSE(renderer->stats().shadow_redrawn);
  Renderer fresh;
  fresh.environment() = renderer->environment();
  fresh.draw(scene->root, scene->camera, SCREEN, glm::vec2(SCREEN));
  const Image exact = fresh.read_viewport();
  int most = 0, off = 0;
  for (int y = 0; y < SCREEN.y; ++y)
    for (int x = 0; x < SCREEN.x; ++x) {
      const glm::ivec4 d = glm::abs(rgba(swayed, x, y) - rgba(exact, x, y));
      most = std::max({most, d.r, d.g, d.b});
      off += std::max({d.r, d.g, d.b}) > 2;
    }
  EXPECT_LE(most, 64) << off;
  EXPECT_LT(off, SCREEN.x * SCREEN.y / 500) << most;
  // Turned further against the sun, the shadows would move: drawn anew.
  group->set_rotation({0.02f, 0.0f, 0.0f});
  render();
  EXPECT_TRUE(renderer->stats().shadow_redrawn);
}

TEST_F(Board, RecomposingPartOfTheScreenShowsWhatAWholeDrawWould) {
  const auto program = Program::load("shaders/canvas.glsl");
  ASSERT_TRUE(program);
  Material flat(program);
  flat.blend = Material::Blend::alpha;
  // A shaded background, a veil over part of the glowing board, and a
  // readout that moves and changes over the board's edge.
  Rect2D readout{20, 150, 60, 30};
  glm::vec4 ink{1, 1, 0, 0.8f};
  const auto add_layers = [&](Renderer& r) {
    r.layers().add(-10, [&](Canvas2D& c) {
      const glm::vec2 s = c.size();
      const Vertex2D a{{0, 0}, {}, {0.2f, 0.1f, 0.5f, 1}}, b{{s.x, 0}, {}, {0.9f, 0.3f, 0.1f, 1}},
          d{{s.x, s.y}, {}, {0.1f, 0.8f, 0.3f, 1}}, e{{0, s.y}, {}, {0.6f, 0.6f, 0.9f, 1}};
      const std::vector<Vertex2D> shade{a, b, d, a, d, e};
      c.draw(flat, shade);
    });
    r.layers().add(5, [&](Canvas2D& c) {
      c.draw(flat, quad({0, 250, 200, 120}, {0, 0, 0, 0.4f}));
      c.draw(flat, quad(readout, ink));
    });
  };
  add_layers(*renderer);
  // Whole draws of the same frames to compare with. They draw into the same
  // window, which leaves in it what a swap might: not the last frame.
  Renderer reference;
  reference.environment() = renderer->environment();
  add_layers(reference);
  renderer->draw(scene->root, scene->camera, SCREEN, glm::vec2(SCREEN));

  struct Step {
    const char* change;
    Rect2D readout;
    glm::vec4 ink;
    float most;  // the largest share of the screen drawn again
  };
  // What the kept frame misses is drawn again too, until a large change
  // has it taken anew.
  const Step steps[] = {
      {"right after a whole draw, all of the screen", {60, 280, 60, 30}, {1, 1, 0, 0.8f}, 1.0f},
      {"a new place", {100, 300, 60, 30}, {0, 1, 1, 0.9f}, 0.05f},
      {"the same place, another colour", {100, 300, 60, 30}, {1, 0, 1, 0.9f}, 0.05f},
      {"somewhere else, with the last place", {20, 500, 60, 30}, {1, 1, 1, 0.7f}, 0.2f},
      {"half of the screen", {0, 0, 360, 320}, {0, 0, 1, 0.3f}, 0.9f},
      {"back from there", {20, 500, 80, 30}, {1, 0.5f, 0, 1}, 0.9f},
      {"small again", {24, 500, 80, 30}, {1, 0, 0, 1}, 0.05f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    Rect2D changed = readout;
    readout = step.readout;
    ink = step.ink;
    changed = {std::min(changed.x, readout.x), std::min(changed.y, readout.y),
               std::max(changed.x + changed.w, readout.x + readout.w) - std::min(changed.x, readout.x),
               std::max(changed.y + changed.h, readout.y + readout.h) - std::min(changed.y, readout.y)};
    renderer->recompose(scene->root, scene->camera, SCREEN, glm::vec2(SCREEN), changed);
    const Image recomposed = renderer->read_viewport();
    EXPECT_TRUE(renderer->stats().recomposed);
    const glm::ivec4 area = renderer->stats().area;
    EXPECT_LE(static_cast<float>(area.z * area.w), step.most * static_cast<float>(SCREEN.x * SCREEN.y));
    EXPECT_EQ(renderer->stats().copy_laid, step.most < 1.0f);
    reference.draw(scene->root, scene->camera, SCREEN, glm::vec2(SCREEN));
    EXPECT_EQ(pixels_apart(recomposed, reference.read_viewport()), 0);
  }

  // Where the window shows a part of a frame without a swap, its back
  // buffer keeps the frame: each recompose draws only the changed part over
  // it, with no copy laid first. The last of several such frames is whole.
  renderer->draw(scene->root, scene->camera, SCREEN, glm::vec2(SCREEN));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    if (&step != &steps[0]) renderer->frame_kept();  // the last one was shown without a swap
    const Rect2D was = readout;
    readout = step.readout;
    ink = step.ink;
    renderer->recompose(scene->root, scene->camera, SCREEN, glm::vec2(SCREEN),
                        Rect2D{std::min(was.x, readout.x), std::min(was.y, readout.y),
                               std::max(was.x + was.w, readout.x + readout.w) - std::min(was.x, readout.x),
                               std::max(was.y + was.h, readout.y + readout.h) - std::min(was.y, readout.y)});
    const glm::ivec4 area = renderer->stats().area;
    EXPECT_LE(static_cast<float>(area.z * area.w), step.most * static_cast<float>(SCREEN.x * SCREEN.y));
    EXPECT_FALSE(renderer->stats().copy_laid);
  }
  const Image kept = renderer->read_viewport();
  reference.draw(scene->root, scene->camera, SCREEN, glm::vec2(SCREEN));
  EXPECT_EQ(pixels_apart(kept, reference.read_viewport()), 0);
  // Once a swap has left the back buffer undefined (nobody said it kept the
  // frame), the next recompose draws all of it again.
  renderer->recompose(scene->root, scene->camera, SCREEN, glm::vec2(SCREEN), readout);
  EXPECT_EQ(renderer->stats().area, glm::ivec4(0, 0, SCREEN.x, SCREEN.y));
  EXPECT_EQ(pixels_apart(renderer->read_viewport(), reference.read_viewport()), 0);
}

TEST_F(Board, ContactShadowBlendsOverTheBackground) {
  const auto program = Program::load("shaders/canvas.glsl");
  ASSERT_TRUE(program);
  Material flat(program);
  renderer->layers().add(-10, [&](Canvas2D& c) {
    c.draw(flat, quad({0, 0, c.size().x, c.size().y}, {1, 1, 1, 1}));
  });
  // Just below the tray's near rim the dot is near its rim too: a faint
  // grey; far outside it the background is untouched.
  const float outer = scene->n + 0.4f;
  const glm::vec2 near_rim = pixel({0.0f, -0.27f, outer * 0.5f + 0.3f});
  const glm::vec2 corner = pixel({outer * 0.74f, -0.27f, outer * 0.74f});
  const Image shot = render();
  const float under = luma(shot, near_rim);
  EXPECT_LT(under, 250.0f);
  EXPECT_GT(under, 255.0f * (1 - 0.55f));
  EXPECT_EQ(luma(shot, corner), 255.0f);
  scene->contact_shadow->set_visible(false);
  EXPECT_GT(luma(render(), near_rim), under + 5.0f);
}

TEST_F(Board, ShrinkingSceneLeavesNothingOfTheLastFrame) {
  // Only the part of the screen the scene covers is redrawn each frame; what
  // an earlier, larger frame left outside it must not show.
  const glm::vec2 corner_tile = pixel(scene->cell_pos(12) + glm::vec3(0, RenderScene::TILE_TOP, 0));
  EXPECT_GT(luma(render(), corner_tile), 50.0f);
  scene->tray->set_visible(false);
  scene->contact_shadow->set_visible(false);
  for (auto* tile : scene->tiles)
    if (tile) tile->set_visible(false);
  scene->tiles[RenderScene::GLOWING]->set_visible(true);
  const Image shot = render();
  EXPECT_LT(luma(shot, corner_tile), 10.0f);  // at most a trace of the glow
  EXPECT_GT(luma(shot, pixel(scene->cell_pos(RenderScene::GLOWING) + glm::vec3(0, RenderScene::TILE_TOP, 0))),
            250.0f);
}

TEST_F(Board, FlatLabelDrawsTextAndOutlineFromADistanceField) {
  // A round "glyph": a distance field falling from 1 at the centre through
  // the edge (0.5) at radius 10 px to 0 at radius 20 px.
  Image field(48, 48, 1);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const float r = std::hypot(x + 0.5f - 24.0f, y + 0.5f - 24.0f);
      field.pixel(x, y)[0] =
          static_cast<std::uint8_t>(std::clamp(1.0f - r / 20.0f, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  auto material = std::make_shared<Material>(Program::load("shaders/label.glsl"));
  ASSERT_TRUE(material->program());
  material->set("atlas", GlTexture::from_image(field));
  material->set("colour", glm::vec4(1, 0, 0, 1));
  material->set("outline_colour", glm::vec4(0, 1, 0, 1));
  material->set("outline_edge", 0.3f);  // the outline reaches out to radius 14 px
  material->blend = Material::Blend::alpha;
  material->depth_write = false;
  // A flat label lying on the tile tops, 2 units across, its texture
  // coordinates in atlas pixels.
  const Vertex3D a{{-1, 0, -1}, {0, 1, 0}, {0, 0}}, b{{1, 0, -1}, {0, 1, 0}, {48, 0}},
      c{{1, 0, 1}, {0, 1, 0}, {48, 48}}, d{{-1, 0, 1}, {0, 1, 0}, {0, 48}};
  auto* label = scene->root.emplace_child<MeshInstance>(
      std::make_shared<Mesh>(std::vector<Vertex3D>{a, b, c, a, c, d}), material);
  label->set_position({0.0f, RenderScene::TILE_TOP + 0.004f, 0.0f});
  label->casts_shadow = false;
  renderer->environment().glow = false;
  // Exact colours are compared, some on the tiles' edges: a smoothing pass
  // over the image would blend those.
  renderer->environment().msaa = false;
  const Image shot = render();
  std::filesystem::create_directories("renders");
  shot.write_png("renders/render_label.png", 1);
  const float unit = 2.0f / 48.0f;  // world units per atlas pixel
  const auto at = [&](float radius_px) {
    const glm::vec2 p = pixel({radius_px * unit, RenderScene::TILE_TOP + 0.004f, 0.0f});
    return rgba(shot, static_cast<int>(p.x), static_cast<int>(p.y));
  };
  EXPECT_EQ(at(0), glm::ivec4(255, 0, 0, 255));   // the letter
  EXPECT_EQ(at(12), glm::ivec4(0, 255, 0, 255));  // its outline
  label->set_visible(false);
  const Image bare = render();
  const glm::vec2 beyond = pixel({18 * unit, RenderScene::TILE_TOP + 0.004f, 0.0f});
  const int bx = static_cast<int>(beyond.x), by = static_cast<int>(beyond.y);
  EXPECT_EQ(rgba(shot, bx, by), rgba(bare, bx, by));  // around it the tiles show unchanged
}

TEST_F(Board, DepthWriteAndTestSwitchesDecideWhatHides) {
  const auto unlit = Program::load("shaders/unlit.glsl");
  ASSERT_TRUE(unlit);
  const auto sheet = [&](glm::vec4 colour, float y, int priority) {
    auto m = std::make_shared<Material>(unlit);
    m->set("albedo", colour);
    m->blend = Material::Blend::alpha;
    m->priority = priority;
    auto* node = scene->root.emplace_child<MeshInstance>(Mesh::plane({1.0f, 1.0f}), m);
    node->set_position({0.0f, y, 0.0f});
    return node;
  };
  // A half-clear red sheet high above the board is drawn first; a green one
  // below it comes later by its priority.
  auto* upper = sheet({1, 0, 0, 0.5f}, 1.5f, 0);
  auto* lower = sheet({0, 1, 0, 1}, 1.0f, 1);
  renderer->environment().glow = false;
  const glm::vec2 p = pixel({0.0f, 1.5f, 0.0f});
  const auto green_at = [&](glm::vec2 at) {
    return rgba(render(), static_cast<int>(at.x), static_cast<int>(at.y)).g;
  };
  lower->set_visible(false);
  const int behind = green_at(p);  // the board, through the red
  lower->set_visible(true);
  EXPECT_NEAR(green_at(p), behind, 2);  // the red sheet's depth hides the green one
  upper->material->depth_write = false;
  EXPECT_GT(green_at(p), behind + 100);  // now the green one shows through the red
  // Under the tray a sheet is hidden, unless it ignores the depth test.
  upper->set_visible(false);
  lower->set_position({0.0f, -0.5f, 0.0f});
  const glm::vec2 q = pixel({0.0f, -0.5f, 0.0f});
  EXPECT_LT(green_at(q), 250);
  lower->material->depth_test = false;
  EXPECT_EQ(green_at(q), 255);
}

TEST_F(Board, ANewViewportSizeRemakesTheTargets) {
  const Image big = render();
  const glm::ivec2 small = SCREEN / 2;
  renderer->draw(scene->root, scene->camera, small, glm::vec2(small));
  const Image half = renderer->read_viewport();
  ASSERT_EQ(half.width(), small.x);
  ASSERT_EQ(half.height(), small.y);
  for (const int cell : {0, 6, 13}) {
    SCOPED_TRACE(cell);
    const glm::vec3 top = scene->cell_pos(cell) + glm::vec3(0, RenderScene::TILE_TOP, 0);
    const glm::vec2 p = scene->to_pixel(top, small);
    EXPECT_NEAR(luma(half, p), luma(big, pixel(top)), 4.0f);
  }
  EXPECT_NEAR(luma(render(), pixel(scene->cell_pos(6))), luma(big, pixel(scene->cell_pos(6))), 1.0f);
}

TEST_F(Board, WithoutMultisamplingTheSameBoardIsDrawn) {
  const Image smooth = render();
  renderer->environment().msaa = false;
  const Image plain = render();
  const glm::vec2 tile = pixel(scene->cell_pos(6) + glm::vec3(0, RenderScene::TILE_TOP, 0));
  EXPECT_NEAR(luma(smooth, tile), luma(plain, tile), 2.0f);
}

TEST_F(Board, BillboardsFaceTheCameraAndAddLight) {
  const auto program = Program::load("shaders/particle.glsl");
  ASSERT_TRUE(program);
  auto material = std::make_shared<Material>(program);
  material->blend = Material::Blend::additive;
  material->depth_write = false;
  auto* sparks = scene->root.emplace_child<Billboards>(material);
  const glm::vec3 at(0.0f, 2.0f, -3.0f);  // above the far side, against the black
  sparks->quads = {{at, 0.4f, {0.6f, 0.0f, 0.0f, 1.0f}}};
  renderer->environment().glow = false;
  const Image with = render();
  sparks->set_visible(false);
  const Image without = render();
  const glm::vec2 p = pixel(at);
  const auto a = rgba(with, static_cast<int>(p.x), static_cast<int>(p.y));
  const auto b = rgba(without, static_cast<int>(p.x), static_cast<int>(p.y));
  EXPECT_NEAR(a.r - b.r, 153, 3);  // 0.6 added on top
  EXPECT_EQ(a.g, b.g);
  // The quad spans 0.4 units across the screen whichever way it is seen.
  const glm::vec2 edge = pixel(at + glm::vec3(0.17f, 0, 0));
  EXPECT_EQ(rgba(without, static_cast<int>(p.x), static_cast<int>(p.y)), glm::ivec4(0, 0, 0, 255));
  EXPECT_GT(rgba(with, static_cast<int>(edge.x), static_cast<int>(edge.y)).r, 140);
  const glm::vec2 beyond = pixel(at + glm::vec3(0.25f, 0, 0));
  EXPECT_EQ(rgba(with, static_cast<int>(beyond.x), static_cast<int>(beyond.y)).r, 0);
  // Additive blending weighs the colour by its alpha, and overlapping
  // particles add up.
  sparks->set_visible(true);
  sparks->quads[0].colour.a = 0.5f;
  EXPECT_NEAR(rgba(render(), static_cast<int>(p.x), static_cast<int>(p.y)).r - b.r, 77, 3);
  sparks->quads.push_back(sparks->quads[0]);
  EXPECT_NEAR(rgba(render(), static_cast<int>(p.x), static_cast<int>(p.y)).r - b.r, 153, 3);
}
