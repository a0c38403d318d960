// The glow levels added up and laid over the screen by screen blending
// (the blend state does 1 − (1 − a)(1 − b)).
#include "lib/fullscreen.glsl"
uniform sampler2D vq_level[4];
uniform float vq_weight[4];

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() {
  vec3 c = texture(vq_level[0], v_uv).rgb * vq_weight[0];
  c += texture(vq_level[1], v_uv).rgb * vq_weight[1];
  c += texture(vq_level[2], v_uv).rgb * vq_weight[2];
  c += texture(vq_level[3], v_uv).rgb * vq_weight[3];
  frag = vec4(clamp(c, 0.0, 1.0), 1.0);
}
#endif
