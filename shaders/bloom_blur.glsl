// One direction of a separable Gaussian blur (9 taps folded into 5 bilinear
// lookups); run twice per glow level, across and down.
#include "lib/fullscreen.glsl"
uniform sampler2D vq_source;
uniform vec2 vq_step;    // one source texel along the blur's direction, times the strength

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() {
  vec3 c = texture(vq_source, v_uv).rgb * 0.2270270;
  c += texture(vq_source, v_uv + vq_step * 1.3846154).rgb * 0.3162162;
  c += texture(vq_source, v_uv - vq_step * 1.3846154).rgb * 0.3162162;
  c += texture(vq_source, v_uv + vq_step * 3.2307692).rgb * 0.0702703;
  c += texture(vq_source, v_uv - vq_step * 3.2307692).rgb * 0.0702703;
  frag = vec4(c, 1.0);
}
#endif
