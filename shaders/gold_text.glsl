// The logo's big number: distance-field text whose fill runs from a pale,
// shining gold at the top to a deep amber at the bottom, with a soft band
// of light across the middle; the outline pass (a threshold below the
// edge) keeps its own colour. Glyphs come from `atlas`; vq_extra.y is the
// threshold and vq_extra.zw the place in the text block (0…1).
uniform sampler2D atlas;  // @default black
#include "lib/canvas_vertex.glsl"
#include "lib/glyph.glsl"
VARYING vec3 v_glyph;  // threshold, then the place in the block

#ifdef VERTEX
void main() {
  vq_canvas_vertex();
  v_glyph = vq_extra.yzw;
}
#endif

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() {
  float threshold = v_glyph.x;
  float a = vq_glyph(atlas, v_uv, threshold);  // v_uv in atlas pixels
  vec3 colour = v_colour.rgb;
  if (threshold > 0.49) {
    float y = clamp(v_glyph.z, 0.0, 1.0);
    vec3 top = mix(colour, vec3(1.0), 0.45);
    vec3 bottom = colour * vec3(1.0, 0.78, 0.5);
    colour = mix(top, bottom, smoothstep(0.15, 0.95, y));
    colour += vec3(0.12, 0.1, 0.05) * (1.0 - smoothstep(0.0, 0.08, abs(y - 0.42)));
  }
  frag = vec4(colour, v_colour.a * a);
}
#endif
