// The bright part of the HDR image at the size of the finest glow level:
// what lies above the threshold (plus the bloom share of everything) glows.
#include "lib/fullscreen.glsl"
#include "lib/box4.glsl"
uniform sampler2D vq_source;
uniform float vq_threshold;
uniform float vq_bloom;
uniform vec2 vq_texel;   // the tap offset, in source texture coordinates

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() {
  // At a quarter size the four taps average the 4×4 texels under this one
  // exactly.
  vec3 c = vq_box4(vq_source, v_uv, vq_texel);
  frag = vec4(max(c - vec3(vq_threshold), vec3(0.0)) + c * vq_bloom, 1.0);
}
#endif
