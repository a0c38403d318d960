/*
 * Opens an EGL display, then makes a context and a pbuffer of the requested size and makes them
 * current on the calling thread. Once that has succeeded the GL epoch starts, so textures and
 * framebuffers can be created from then on. The destructor ends the epoch first and then takes the
 * EGL objects down in turn.
 */
#include "render/headless_gl.h"

#include "render/gl_epoch.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace eng {

namespace {

EGLDisplay open_display() {
  // The surfaceless platform is tried first; if it is absent or fails to initialize, the default
  // display gets its turn.
  if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
  }
  EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
  return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<HeadlessGl> HeadlessGl::make(int width, int height, Api api) {
  EGLDisplay display = open_display();
  if (display == EGL_NO_DISPLAY) return nullptr;
  const bool es = api == Api::gles30;
  const EGLint config_attrs[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig can succeed with no match, so the count is tested as well. eglBindAPI has to
  // precede eglCreateContext, which makes a context of the API bound at that time. No HeadlessGl
  // exists yet to close the display, so a failure here terminates it directly.
  if (!eglChooseConfig(display, config_attrs, &config, 1, &count) || count == 0 ||
      !eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
    eglTerminate(display);
    return nullptr;
  }
  const EGLint gl_attrs[] = {EGL_CONTEXT_MAJOR_VERSION,
                             3,
                             EGL_CONTEXT_MINOR_VERSION,
                             3,
                             EGL_CONTEXT_OPENGL_PROFILE_MASK,
                             EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                             EGL_NONE};
  const EGLint es_attrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  const EGLint surface_attrs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  std::unique_ptr<HeadlessGl> gl(new HeadlessGl);
  // From here the object owns the display, and an early return lets its destructor clean up.
  gl->_display = display;
  gl->_width = width;
  gl->_height = height;
  gl->_context = eglCreateContext(display, config, EGL_NO_CONTEXT, es ? es_attrs : gl_attrs);
  gl->_surface = eglCreatePbufferSurface(display, config, surface_attrs);
  if (gl->_context == EGL_NO_CONTEXT || gl->_surface == EGL_NO_SURFACE ||
      !eglMakeCurrent(display, gl->_surface, gl->_surface, gl->_context))
    return nullptr;  // the destructor releases what was made
  GlEpoch::made();
  return gl;
}

HeadlessGl::~HeadlessGl() {
  // Ending the epoch before the context goes makes GL objects that outlive it skip their deletes.
  if (_context && _context != EGL_NO_CONTEXT) GlEpoch::gone();
  // Released first, because EGL puts off destroying a context or surface that is still current.
  eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (_surface && _surface != EGL_NO_SURFACE) eglDestroySurface(_display, _surface);
  if (_context && _context != EGL_NO_CONTEXT) eglDestroyContext(_display, _context);
  eglTerminate(_display);
}

void HeadlessGl::present() {
  // EGL gives a swap no effect on a pbuffer, so the drawn pixels stay in place.
  eglSwapBuffers(_display, _surface);
}

}  // namespace eng
