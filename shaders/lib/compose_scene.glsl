// What composite.glsl and composite_smooth.glsl share: given the scene's
// colour at this pixel (premultiplied, as drawn into its target), tone-map
// it, screen-blend the glow with it and write the result, to be laid over
// the 2D layers beneath by its coverage.
uniform sampler2D vq_source;
uniform float vq_exposure;
uniform vec4 vq_scene_rect;   // the part of vq_source drawn this frame: min and max texture coordinates
uniform sampler2D vq_glow;
uniform float vq_glow_weight; // 1, or 0 without glow

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void vq_compose(vec4 c) {
  // Outside the part drawn this frame the target holds an older frame.
  vec2 inside = step(vq_scene_rect.xy, v_uv) * step(v_uv, vq_scene_rect.zw);
  c *= inside.x * inside.y;
  vec3 s = clamp(c.rgb * vq_exposure, 0.0, 1.0);
  float a = clamp(c.a, 0.0, 1.0);
  vec3 g = clamp(texture(vq_glow, v_uv).rgb * vq_glow_weight, 0.0, 1.0);
  float dim = (1.0 - a) * (1.0 - max(g.r, max(g.g, g.b)));
  frag = vec4(s + g - g * s, 1.0 - dim);
}
#endif
