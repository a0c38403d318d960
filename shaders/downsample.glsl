// Halves an image: four bilinear taps average the 4×4 texels under one.
#include "lib/fullscreen.glsl"
uniform sampler2D vq_source;
uniform vec2 vq_texel;   // one source texel

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() {
  vec3 c = texture(vq_source, v_uv + vq_texel * vec2(-1.0, -1.0)).rgb;
  c += texture(vq_source, v_uv + vq_texel * vec2(1.0, -1.0)).rgb;
  c += texture(vq_source, v_uv + vq_texel * vec2(-1.0, 1.0)).rgb;
  c += texture(vq_source, v_uv + vq_texel * vec2(1.0, 1.0)).rgb;
  frag = vec4(c * 0.25, 1.0);
}
#endif
