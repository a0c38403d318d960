// The glow levels in use (at most four), each times its weight, added up at
// the size of the finest of them. Done here, on a target a quarter or less
// of the screen, the screen-sized composite samples one glow texture rather
// than four. The finest level is read at its own texel centres, so it comes
// through unchanged; the coarser ones are already so blurred that sampling
// them twice bilinearly shows no difference.
#include "lib/fullscreen.glsl"
uniform sampler2D vq_level[4];
uniform float vq_weight[4];   // 0 for an empty slot

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() {
  vec3 g = texture(vq_level[0], v_uv).rgb * vq_weight[0];
  g += texture(vq_level[1], v_uv).rgb * vq_weight[1];
  g += texture(vq_level[2], v_uv).rgb * vq_weight[2];
  g += texture(vq_level[3], v_uv).rgb * vq_weight[3];
  frag = vec4(g, 1.0);
}
#endif
