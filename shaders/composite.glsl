// The 3D scene onto the screen: linear tone mapping with exposure, clamped to
// the displayable range, laid over the 2D layers beneath by its coverage.
#include "lib/fullscreen.glsl"
uniform sampler2D vq_source;
uniform float vq_exposure;

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() {
  vec4 c = texture(vq_source, v_uv);
  // The scene target holds premultiplied colour (cleared to transparent).
  frag = vec4(clamp(c.rgb * vq_exposure, 0.0, 1.0), clamp(c.a, 0.0, 1.0));
}
#endif
