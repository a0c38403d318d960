/*
 * Builds offscreen targets and moves colour between framebuffers. Each factory goes through the
 * constructor, which leaves the new framebuffer bound so that the attachments made next land on
 * it; it is still bound on return, with the viewport unchanged, so bind() comes before drawing.
 * The copies are blits that change the bindings as they go, and those to or from the window and
 * copy_from() also leave the scissor test off.
 */
#include "render/framebuffer.h"

#include "render/gl_epoch.h"

#include "render/gl_api.h"

namespace eng {

Framebuffer::Framebuffer(int width, int height) : _width(width), _height(height), _epoch(GlEpoch::current()) {
  glGenFramebuffers(1, &_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
}

Framebuffer::~Framebuffer() {
  if (!GlEpoch::alive(_epoch)) return;
  // Names still 0, as in a target without renderbuffers, are ignored by GL, so one call serves
  // every kind.
  glDeleteRenderbuffers(2, _renderbuffers);
  glDeleteFramebuffers(1, &_fbo);
}

std::unique_ptr<Framebuffer> Framebuffer::colour(int width, int height, GlTexture::Format format,
                                                 bool with_depth) {
  std::unique_ptr<Framebuffer> fb(new Framebuffer(width, height));
  fb->_texture = GlTexture::target(width, height, format);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fb->_texture->id(), 0);
  if (with_depth) {
    glGenRenderbuffers(1, &fb->_renderbuffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, fb->_renderbuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fb->_renderbuffers[0]);
  }
  return fb;
}

std::unique_ptr<Framebuffer> Framebuffer::multisampled(int width, int height, int samples) {
  std::unique_ptr<Framebuffer> fb(new Framebuffer(width, height));
  // Colour and depth take the same sample count, without which the framebuffer would be
  // incomplete. Renderbuffers cannot be sampled, so the picture has to be resolved through
  // blit_to() before a pass can read it.
  glGenRenderbuffers(2, fb->_renderbuffers);
  glBindRenderbuffer(GL_RENDERBUFFER, fb->_renderbuffers[0]);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA16F, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fb->_renderbuffers[0]);
  glBindRenderbuffer(GL_RENDERBUFFER, fb->_renderbuffers[1]);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fb->_renderbuffers[1]);
  return fb;
}

std::unique_ptr<Framebuffer> Framebuffer::depth(int size) {
  std::unique_ptr<Framebuffer> fb(new Framebuffer(size, size));
  fb->_texture = GlTexture::target(size, size, GlTexture::Format::depth24);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, fb->_texture->id(), 0);
  // No colour: say so, or the target is incomplete on GLES.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  return fb;
}

void Framebuffer::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glViewport(0, 0, _width, _height);
}

namespace {

void blit(unsigned from, unsigned to, glm::ivec4 rect) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  // A blit takes corners, not sizes: {10, 20, 100, 50} becomes (10, 20) to (110, 70). Source and
  // destination use the same corners because GLES resolves a multisampled source only without
  // shift or scaling.
  const int x1 = rect.x + rect.z, y1 = rect.y + rect.w;
  glBlitFramebuffer(rect.x, rect.y, x1, y1, rect.x, rect.y, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace

void Framebuffer::blit_to(const Framebuffer& other, glm::ivec4 rect) const {
  // The scissor test stays as the caller set it and can cut this copy. Afterwards this target is
  // bound for reading and the other for drawing.
  blit(_fbo, other._fbo, rect);
}

void Framebuffer::copy_to_window(glm::ivec4 rect) const {
  glDisable(GL_SCISSOR_TEST);  // a blit is scissored too
  blit(_fbo, 0, rect);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Framebuffer::copy_from_window(glm::ivec4 rect) const {
  glDisable(GL_SCISSOR_TEST);
  blit(0, _fbo, rect);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

unsigned Framebuffer::bound_for_drawing() {
  GLint name = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &name);
  return static_cast<unsigned>(name);
}

void Framebuffer::bind_for_drawing(unsigned framebuffer, glm::ivec2 pixels) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, pixels.x, pixels.y);
}

void Framebuffer::copy_from(unsigned framebuffer, glm::ivec4 rect) const {
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _fbo);
  // The rectangle moves to the origin at its own size: {100, 50, 200, 80} is read from (100, 50)
  // to (300, 130) and written from (0, 0) to (200, 80).
  glBlitFramebuffer(rect.x, rect.y, rect.x + rect.z, rect.y + rect.w, 0, 0, rect.z, rect.w,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace eng
