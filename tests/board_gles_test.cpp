// The board scene's programs on OpenGL ES 3.0, the API of phones and (as
// WebGL2) of the browser: each compiles there, and the real board drawn
// through them looks as it does on desktop GL. A process of its own, since
// it needs an ES context besides the desktop one.

#include "rigs/board_scene.h"

#include "render/headless_gl.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <string>

namespace {

constexpr glm::ivec2 SIZE{180, 320};

eng::Image draw_board(eng::HeadlessGl::Api api) {
  auto gl = eng::HeadlessGl::make(SIZE.x, SIZE.y, api);
  if (!gl) return {};
  eng::Image shot;
  {
    BoardScene scene(SIZE, VQ_SOURCE_DIR);
    scene.board->numbers = true;
    scene.build(4, "lorikeet");
    Puzzle p(4, 5);
    p.shuffle();
    scene.board->place_all(p);
    const auto& glowing = scene.board->tiles[p.cells[0]];
    glowing.mat->set("glow", 0.8f);
    glowing.mat->glows = true;
    scene.fx->ring({0.0f, 0.3f, 0.0f}, {1.0f, 0.9f, 0.6f, 1.0f});
    scene.run(0.2);
    shot = scene.shot();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  return shot;
}

}  // namespace

TEST(BoardGles, EveryBoardProgramCompilesAsGlslEs) {
  auto gl = eng::HeadlessGl::make(8, 8, eng::HeadlessGl::Api::gles30);
  if (!gl) GTEST_SKIP() << "no OpenGL ES 3.0 context";
  ASSERT_FALSE(epoxy_is_desktop_gl());
  eng::Program::set_root(VQ_SOURCE_DIR);
  for (const char* name : {"tile", "tray", "photo_plane", "bg", "bg_show", "ring"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(eng::Program::load(std::string("shaders/") + name + ".glsl"));
  }
}

TEST(BoardGles, BoardLooksAsOnDesktopGl) {
  const eng::Image es = draw_board(eng::HeadlessGl::Api::gles30);
  if (es.empty()) GTEST_SKIP() << "no OpenGL ES 3.0 context";
  const eng::Image desktop = draw_board(eng::HeadlessGl::Api::gl33);
  ASSERT_FALSE(desktop.empty());
  long long differ = 0;
  for (int y = 0; y < SIZE.y; ++y)
    for (int x = 0; x < SIZE.x; ++x) {
      const auto a = es.pixel(x, y), b = desktop.pixel(x, y);
      for (int c = 0; c < 3; ++c) differ += std::abs(a[c] - b[c]) > 6;
    }
  EXPECT_LT(differ, SIZE.x * SIZE.y * 3 / 100);
}
