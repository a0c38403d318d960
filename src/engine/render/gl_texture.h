#pragma once
// GlTexture: an eng::Texture living on the GPU, made from an eng::Image or
// empty as a render target. `gl_texture_factory()` is the TextureFactory the
// graphics-free code (picture catalogue, procedural sprites, glyph atlases)
// is handed.
//
// Usage:
//     auto tex = GlTexture::from_image(image, {.mipmaps = true});
//     material.set("photo", tex);
//     atlas_tex->update(atlas_image);          // same size, new pixels
//
// Images of 1, 2, 3 or 4 channels become R8, RG8, RGB8 or RGBA8 textures; a
// one-channel texture is read as `.r` in the shader (WebGL2 has no swizzle).
// An image larger than the GPU's largest texture is scaled down to fit.
// Not for: decoding files (eng::Image) or knowing what a texture shows.

#include "image/texture.h"

#include <memory>

namespace eng {

struct TextureOptions {
  bool mipmaps = false;  // full chain, sampled trilinear
  bool linear = true;    // false: nearest-neighbour, for pixel-exact sprites
  bool repeat = false;   // false: clamp to edge
};

class GlTexture : public Texture {
 public:
  // Formats of render targets, the renderer's own use.
  enum class Format { rgba8, rgba16f, depth24 };

  static std::shared_ptr<GlTexture> from_image(const Image& image, TextureOptions options = {});
  static std::shared_ptr<GlTexture> target(int width, int height, Format format, bool linear = true);
  ~GlTexture() override;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  int width() const override { return _width; }
  int height() const override { return _height; }
  // False once its GL context is gone, in every later context too.
  bool usable() const override;
  // As Texture::update, rebuilding the mipmaps; a growing glyph atlas's
  // copy is resized this way too.
  void update(const Image& image) override;
  std::uint64_t revision() const override { return _revision; }
  void bind(int unit) const;
  unsigned id() const { return _id; }

 private:
  GlTexture(int width, int height);
  int _width;
  int _height;
  int _channels = 4;
  bool _mipmaps = false;
  std::uint64_t _revision = 0;
  unsigned _id = 0;
  unsigned _epoch = 0;
};

TextureFactory gl_texture_factory();

}  // namespace eng
