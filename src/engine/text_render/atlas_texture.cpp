#include "text_render/atlas_texture.h"

#include "render/gl_epoch.h"

#include <cstdint>
#include <unordered_map>

namespace eng {

namespace {

struct Copy {
  unsigned epoch = 0;
  std::weak_ptr<GlTexture> texture;
  std::uint64_t generation = 0;
};

// By atlas id. The cache does not keep a texture alive: the materials that
// sample it do, so a copy goes with its last user and an atlas that is gone
// leaves only this small entry behind.
std::unordered_map<std::uint64_t, Copy> g_copies;

}  // namespace

std::shared_ptr<GlTexture> AtlasTexture::of(const GlyphAtlas& atlas) {
  Copy& copy = g_copies[atlas.id()];
  std::shared_ptr<GlTexture> texture = GlEpoch::alive(copy.epoch) ? copy.texture.lock() : nullptr;
  if (!texture) {
    texture = GlTexture::from_image(atlas.image(), {.mipmaps = false, .linear = true});
    copy = {GlEpoch::current(), texture, atlas.generation()};
  } else if (copy.generation != atlas.generation()) {
    texture->update(atlas.image());
    copy.generation = atlas.generation();
  }
  return texture;
}

}  // namespace eng
