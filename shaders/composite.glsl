// The 3D scene onto the screen in one pass: linear tone mapping with
// exposure, clamped to the displayable range, the glow (its levels already
// added up by glow_sum.glsl) screen-blended with it, and the result laid over the 2D layers beneath by
// the scene's coverage (blend ONE, ONE_MINUS_SRC_ALPHA).
//
// Screen blending is 1 − (1 − x)(1 − g) for the image x beneath. Where the
// scene covers the screen x is the scene and the blend is exact; where it
// lets the layers beneath show, the glow's largest channel stands in for all
// three in the factor that dims them, which is exact for white glow.
#include "lib/fullscreen.glsl"
uniform sampler2D vq_source;
uniform float vq_exposure;
uniform vec4 vq_scene_rect;   // the part of vq_source drawn this frame: min and max texture coordinates
uniform sampler2D vq_glow;
uniform float vq_glow_weight; // 1, or 0 without glow

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() {
  // The scene target holds premultiplied colour (cleared to transparent).
  vec2 inside = step(vq_scene_rect.xy, v_uv) * step(v_uv, vq_scene_rect.zw);
  vec4 c = texture(vq_source, v_uv) * (inside.x * inside.y);
  vec3 s = clamp(c.rgb * vq_exposure, 0.0, 1.0);
  float a = clamp(c.a, 0.0, 1.0);
  vec3 g = clamp(texture(vq_glow, v_uv).rgb * vq_glow_weight, 0.0, 1.0);
  float dim = (1.0 - a) * (1.0 - max(g.r, max(g.g, g.b)));
  frag = vec4(s + g - g * s, 1.0 - dim);
}
#endif
