// The renderer on OpenGL ES 3.0, the API of phones and (as WebGL2) of the
// browser: every engine program must compile there and the reference board
// must look as it does on desktop GL. A process of its own, since it needs
// an ES context instead of the desktop one.
#include "rigs/render_scene.h"

#include "render/headless_gl.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <string>

using namespace eng;

namespace {

constexpr glm::ivec2 SIZE{180, 320};

Image draw_board(HeadlessGl::Api api) {
  auto gl = HeadlessGl::make(SIZE.x, SIZE.y, api);
  if (!gl) return {};
  Program::set_root(VQ_SOURCE_DIR);
  Renderer renderer;
  RenderScene scene(renderer);
  renderer.draw(scene.root, scene.camera, SIZE, glm::vec2(SIZE));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  return renderer.read_viewport();
}

}  // namespace

TEST(Gles, EveryEngineProgramCompilesAsGlslEs) {
  auto gl = HeadlessGl::make(8, 8, HeadlessGl::Api::gles30);
  if (!gl) GTEST_SKIP() << "no OpenGL ES 3.0 context";
  ASSERT_FALSE(epoxy_is_desktop_gl());
  Program::set_root(VQ_SOURCE_DIR);
  for (const char* name :
       {"canvas", "lit", "unlit", "particle", "shadow_depth", "bloom_extract", "bloom_blur", "downsample",
        "glow_sum", "composite", "composite_smooth", "label"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Program::load(std::string("shaders/") + name + ".glsl"));
  }
}

TEST(Gles, BoardLooksAsOnDesktopGl) {
  const Image es = draw_board(HeadlessGl::Api::gles30);
  if (es.empty()) GTEST_SKIP() << "no OpenGL ES 3.0 context";
  const Image desktop = draw_board(HeadlessGl::Api::gl33);
  ASSERT_FALSE(desktop.empty());
  long long differ = 0;
  long long lit = 0;
  for (int y = 0; y < SIZE.y; ++y)
    for (int x = 0; x < SIZE.x; ++x) {
      const auto a = es.pixel(x, y), b = desktop.pixel(x, y);
      for (int c = 0; c < 3; ++c) differ += std::abs(a[c] - b[c]) > 3;
      lit += a[1] > 40;
    }
  EXPECT_GT(lit, SIZE.x * SIZE.y / 5);  // the board is there
  EXPECT_LT(differ, SIZE.x * SIZE.y * 3 / 200);
}
