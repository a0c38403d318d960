#pragma once
// HeadlessGl: a GL 3.3 core context with an offscreen default framebuffer of
// a fixed size and no window, made through EGL (Mesa's surfaceless platform
// where present, so it needs no X server). It is the GPU's headless path:
// render tests, benchmarks and tools draw into it and read the pixels back.
//
// Usage:
//     auto gl = HeadlessGl::make(720, 1280);
//     if (!gl) GTEST_SKIP() << "no GL";
//     Renderer renderer;  ... renderer.draw(...);  renderer.read_pixels();
//
// Not for: a game's window (the platform layer makes that context).

#include <memory>

namespace eng {

class HeadlessGl {
 public:
  enum class Api {
    gl33,    // desktop OpenGL 3.3 core
    gles30,  // OpenGL ES 3.0, what phones and WebGL2 offer: proves the shaders port
  };
  // Nothing when no EGL display or context of that API can be had. One
  // context at a time per process.
  static std::unique_ptr<HeadlessGl> make(int width, int height, Api api = Api::gl33);
  ~HeadlessGl();
  HeadlessGl(const HeadlessGl&) = delete;
  HeadlessGl& operator=(const HeadlessGl&) = delete;

  int width() const { return _width; }
  int height() const { return _height; }
  // Ends the frame as a window's buffer swap would.
  void present();

 private:
  HeadlessGl() = default;
  void* _display = nullptr;
  void* _context = nullptr;
  void* _surface = nullptr;
  int _width = 0;
  int _height = 0;
};

}  // namespace eng
