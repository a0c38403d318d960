#pragma once
// Framebuffer: an offscreen render target the renderer draws into, owning its
// GL framebuffer and attachments. Three kinds: a colour texture (optionally
// with a depth buffer) that later passes sample; a 2× multisampled colour
// and depth pair that is resolved into such a texture; and a depth texture,
// the shadow map.
//
// RGBA16F targets need EXT_color_buffer_float on GLES 3.0 and WebGL2 (core
// on desktop GL 3.3); a port must check for it and fall back to RGBA8 with
// glow off. Not for: the window's own framebuffer.

#include "render/gl_texture.h"

#include <glm/glm.hpp>

#include <memory>

namespace eng {

class Framebuffer {
 public:
  static std::unique_ptr<Framebuffer> colour(int width, int height, GlTexture::Format format,
                                             bool with_depth);
  static std::unique_ptr<Framebuffer> multisampled(int width, int height, int samples);
  static std::unique_ptr<Framebuffer> depth(int size);
  ~Framebuffer();
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  int width() const { return _width; }
  int height() const { return _height; }
  // Binds it for drawing and sets the viewport to its size.
  void bind() const;
  // Resolves (or copies) the colour of a rectangle (x, y, width, height in
  // pixels from the bottom left) into another target of the same size.
  void blit_to(const Framebuffer& other, glm::ivec4 rect) const;
  // Copies the colour of a rectangle into the same place of the window's
  // framebuffer (or the headless context's), or from there into this
  // target; either leaves the window's framebuffer bound.
  void copy_to_window(glm::ivec4 rect) const;
  void copy_from_window(glm::ivec4 rect) const;
  // The GL name of the framebuffer bound for drawing now (0: the window's),
  // and binding one again with the viewport over its pixels.
  static unsigned bound_for_drawing();
  static void bind_for_drawing(unsigned framebuffer, glm::ivec2 pixels);
  // Copies a rectangle of that framebuffer into this target's bottom-left
  // corner (the window is single-sampled: the renderer multisamples
  // offscreen), leaving it bound for drawing again.
  void copy_from(unsigned framebuffer, glm::ivec4 rect) const;
  // The sampled attachment; none for a multisampled target.
  const std::shared_ptr<GlTexture>& texture() const { return _texture; }

 private:
  Framebuffer(int width, int height);
  int _width;
  int _height;
  unsigned _fbo = 0;
  unsigned _renderbuffers[2] = {0, 0};
  std::shared_ptr<GlTexture> _texture;
  unsigned _epoch = 0;
};

}  // namespace eng
