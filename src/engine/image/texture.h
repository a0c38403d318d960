#pragma once
// Texture: a picture living on the GPU, shared by reference. Code that must
// stay free of any graphics API (the picture catalogue, the procedural
// sprites) holds textures through this interface and makes them through a
// TextureFactory that the renderer supplies, so it can be tested with a
// factory that makes no GPU object at all.
//
// Not for uploading, binding or sampling: those belong to the renderer's own
// implementation of this interface.

#include "image/image.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

class Texture {
 public:
  virtual ~Texture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Replaces the pixels with image's, of the same channel count, resizing
  // in place when its size differs, so that every holder sees the new
  // picture (a picture that arrived after its stand-in was shown). An image
  // of another channel count is ignored.
  virtual void update(const Image& image) = 0;
  // How many times update() replaced the pixels: a picture kept of what
  // was drawn with the texture is out of date when this grew.
  virtual std::uint64_t revision() const { return 0; }
  // Whether it can still be drawn. A GPU texture cannot once the context it
  // was made in is gone: a cache that outlives contexts makes it anew then.
  virtual bool usable() const { return true; }
};

using TextureRef = std::shared_ptr<Texture>;

// Makes a texture of an image, with a full mipmap chain when asked.
using TextureFactory = std::function<TextureRef(const Image& image, bool mipmaps)>;

}  // namespace eng
