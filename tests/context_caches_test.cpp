// Textures kept by class-level caches for the whole run outlive the GL
// context they were made in: the board's sprites, the pictures and the
// glyph atlas's GPU copy. Asked for in a later context, each must be made
// there again, or it would bind a name that context never made, or one it
// gave to another texture since. A process of its own: it makes and ends
// contexts one after the other.

#include "board/meshes.h"
#include "rules/photos.h"

#include "render/gl_texture.h"
#include "render/headless_gl.h"
#include "text/font_library.h"
#include "text/glyph_quads.h"
#include "text/text_layout.h"
#include "text_render/atlas_texture.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <vector>

namespace {

struct Cached {
  const char* name;
  eng::TextureRef (*ask)();
  int width;  // the texture's own size, in pixels
};

eng::FontLibrary& fonts() {
  static eng::FontLibrary library({std::filesystem::path(VQ_SOURCE_DIR) / "assets/fonts/Rubik.ttf"});
  return library;
}

const Cached CACHED[] = {
    {"contact shadow", [] { return Meshes::soft_dot(128, 1.4f); }, 128},
    {"sparkle", [] { return Meshes::sparkle(); }, 64},
    {"full picture", [] { return Photos::texture("forest"); }, 1024},
    {"thumbnail", [] { return Photos::thumb("forest"); }, 256},
    {"blurred", [] { return Photos::blurred("forest"); }, 96},
    {"glyph atlas", []() -> eng::TextureRef { return eng::AtlasTexture::of(fonts().atlas()); },
     eng::GlyphAtlas::START_SIZE},
};

// What the current context itself says of the texture's name: its width, 0
// when the name is no texture of this context.
int width_in_context(const eng::TextureRef& texture) {
  const auto* gl_texture = dynamic_cast<const eng::GlTexture*>(texture.get());
  if (!gl_texture || !glIsTexture(gl_texture->id())) return 0;
  GLint width = 0;
  gl_texture->bind(0);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  return width;
}

class ContextCaches : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Meshes::set_texture_factory(eng::gl_texture_factory());
    Photos::set_texture_factory(eng::gl_texture_factory());
    Photos::set_data_dir(VQ_SOURCE_DIR);
    // Glyphs in the atlas, so that its copy is worth sending.
    eng::glyph_quads(eng::TextLayout(*fonts().font(400), "Moves 15", {.size = 20}), fonts().atlas());
  }
};

}  // namespace

TEST_F(ContextCaches, EveryCachedTextureIsMadeAgainInALaterContext) {
  std::vector<eng::TextureRef> first;
  {
    auto gl = eng::HeadlessGl::make(8, 8);
    if (!gl) GTEST_SKIP() << "no GL 3.3 context";
    for (const Cached& c : CACHED) {
      SCOPED_TRACE(c.name);
      first.push_back(c.ask());
      ASSERT_TRUE(first.back());
      EXPECT_TRUE(first.back()->usable());
      EXPECT_EQ(c.ask(), first.back()) << "kept while its context lives";
    }
  }
  for (const auto& texture : first) EXPECT_FALSE(texture->usable());

  auto gl = eng::HeadlessGl::make(8, 8);
  ASSERT_TRUE(gl);
  // The new context's first names go to small textures of its own, which a
  // stale name from the first context would now mean.
  std::vector<std::shared_ptr<eng::GlTexture>> decoys;
  for (int i = 0; i < 16; ++i) decoys.push_back(eng::GlTexture::from_image(eng::Image(2, 2, 4)));
  for (std::size_t i = 0; i < std::size(CACHED); ++i) {
    const Cached& c = CACHED[i];
    SCOPED_TRACE(c.name);
    const eng::TextureRef again = c.ask();
    ASSERT_TRUE(again);
    EXPECT_NE(again, first[i]);
    EXPECT_TRUE(again->usable());
    EXPECT_EQ(width_in_context(again), c.width);
    EXPECT_EQ(c.ask(), again);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
