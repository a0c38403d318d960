// Halves an image: four bilinear taps average the 4×4 texels under one.
#include "lib/fullscreen.glsl"
#include "lib/box4.glsl"
uniform sampler2D vq_source;
uniform vec2 vq_texel;   // one source texel

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() {
  frag = vec4(vq_box4(vq_source, v_uv, vq_texel), 1.0);
}
#endif
