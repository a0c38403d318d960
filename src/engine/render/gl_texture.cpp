/*
 * Creates GPU textures, either filled from an image or as empty storage for a render target, and
 * replaces their pixels later. Both factories go through the private constructor, which makes the
 * GL name and records the context's epoch; the destructor and usable() check that epoch. Uploads
 * bind the texture on whichever unit is active and leave it there, so code that relies on an
 * earlier binding has to bind again.
 */
#include "render/gl_texture.h"

#include "render/gl_epoch.h"

#include "render/gl_api.h"

#include <algorithm>
#include <cassert>

namespace eng {

namespace {

struct PixelFormat {
  GLint internal;
  GLenum format;
};

PixelFormat pixel_format(int channels) {
  switch (channels) {
    case 1:
      return {GL_R8, GL_RED};
    case 2:
      return {GL_RG8, GL_RG};
    case 3:
      return {GL_RGB8, GL_RGB};
    // Four channels, and any count not listed above, are treated as RGBA.
    default:
      return {GL_RGBA8, GL_RGBA};
  }
}

}  // namespace

GlTexture::GlTexture(int width, int height) : _width(width), _height(height) {
  assert(GlEpoch::current() != 0 && "GlTexture: no GL context (make the Renderer or HeadlessGl first)");
  glGenTextures(1, &_id);
  _epoch = GlEpoch::current();
}

GlTexture::~GlTexture() {
  if (GlEpoch::alive(_epoch)) glDeleteTextures(1, &_id);
}

bool GlTexture::usable() const {
  return GlEpoch::alive(_epoch);
}

std::shared_ptr<GlTexture> GlTexture::from_image(const Image& given, TextureOptions options) {
  if (given.empty()) return nullptr;
  // A picture wider or taller than the GPU takes is scaled down to fit,
  // keeping its shape; uploaded as it is it would show black.
  GLint most = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
  Image fitted;
  if (most > 0 && std::max(given.width(), given.height()) > most) {
    // One factor from the longer side keeps the shape: with a limit of 4096, 8192×2048 is halved
    // to 4096×1024. The clamp to 1 matters for thin pictures, as 10000×1 would otherwise be cut to
    // a height of 0.
    const double scale = static_cast<double>(most) / std::max(given.width(), given.height());
    fitted = given.resized(std::clamp(static_cast<int>(given.width() * scale), 1, static_cast<int>(most)),
                           std::clamp(static_cast<int>(given.height() * scale), 1, static_cast<int>(most)),
                           Image::Filter::bilinear);
  }
  const Image& image = fitted.empty() ? given : fitted;
  std::shared_ptr<GlTexture> tex(new GlTexture(image.width(), image.height()));
  tex->_channels = image.channels();
  tex->_mipmaps = options.mipmaps;
  glBindTexture(GL_TEXTURE_2D, tex->_id);
  const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const GLint mag = options.linear ? GL_LINEAR : GL_NEAREST;
  // Only minification can use mipmaps, so magnification keeps the plain filter. A mipmap filter
  // without a full chain would leave the texture incomplete, hence the plain one when none is
  // built.
  const GLint min =
      options.mipmaps ? (options.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  const auto fmt = pixel_format(image.channels());
  // Rows are read without padding. At GL's default alignment of 4, a 5 pixel wide RGB row of 15
  // bytes would be taken as 16 and the picture would slant.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, fmt.internal, image.width(), image.height(), 0, fmt.format, GL_UNSIGNED_BYTE,
               image.data());
  if (options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return tex;
}

std::shared_ptr<GlTexture> GlTexture::target(int width, int height, Format format, bool linear) {
  std::shared_ptr<GlTexture> tex(new GlTexture(width, height));
  glBindTexture(GL_TEXTURE_2D, tex->_id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A target has just level 0, so neither filter may be a mipmap one; GL's default minification
  // filter is, and would make it incomplete.
  const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  switch (format) {
    case Format::rgba8:
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      break;
    case Format::rgba16f:
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
      break;
    case Format::depth24:
      // Compared on lookup, so a linear filter gives 2×2 hardware PCF per tap.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_INT, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
      break;
  }
  return tex;
}

void GlTexture::update(const Image& image) {
  // An empty image or one with another channel count leaves pixels and revision as they were,
  // since the format is fixed at creation.
  if (image.empty() || image.channels() != _channels) return;
  ++_revision;
  glBindTexture(GL_TEXTURE_2D, _id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const auto fmt = pixel_format(_channels);
  if (image.width() == _width && image.height() == _height) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _width, _height, fmt.format, GL_UNSIGNED_BYTE, image.data());
  } else {
    // Another size gets new storage under the same GL name, so whoever holds this texture or its
    // id sees the new picture without being told.
    _width = image.width();
    _height = image.height();
    glTexImage2D(GL_TEXTURE_2D, 0, fmt.internal, _width, _height, 0, fmt.format, GL_UNSIGNED_BYTE,
                 image.data());
  }
  if (_mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTexture::bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, _id);
}

TextureFactory gl_texture_factory() {
  return [](const Image& image, bool mipmaps) -> TextureRef {
    // Filtering and wrapping keep their defaults, linear and clamped; an empty image gives a null
    // reference.
    return GlTexture::from_image(image, {.mipmaps = mipmaps});
  };
}

}  // namespace eng
