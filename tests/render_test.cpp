#include "render/canvas2d.h"
#include "render/gl_texture.h"
#include "render/headless_gl.h"
#include "render/layer_stack.h"
#include "render/material.h"
#include "render/program.h"
#include "render/readback.h"
#include "render/shader_source.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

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

} // namespace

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
)", reader({}));
  ASSERT_TRUE(source);
  const auto& p = source->params();
  ASSERT_EQ(p.size(), 6u);  // engine uniforms and unsupported types are not parameters
  struct Want {
    const char* name;
    ParamType type;
    glm::vec4 value;
  };
  const Want want[] = {{"glow", ParamType::real, {0.25f, 0, 0, 0}},
                       {"home", ParamType::pair, {0, 0, 0, 0}},
                       {"tint", ParamType::vec3, {1, 0.5f, 0, 0}},
                       {"glow_color", ParamType::colour, {1, 0.82f, 0.45f, 1}},
                       {"photo", ParamType::texture, {}},
                       {"mask", ParamType::texture, {}}};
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
    if (!context) context = HeadlessGl::make(WIDTH, HEIGHT).release();
  }
  void SetUp() override {
    if (!context) GTEST_SKIP() << "no GL 3.3 context";
    Program::set_root(VQ_SOURCE_DIR);
  }
  static constexpr int WIDTH = 64, HEIGHT = 48;
  static inline HeadlessGl* context = nullptr;
};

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

} // namespace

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
)", "fill");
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
