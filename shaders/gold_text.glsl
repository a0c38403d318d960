// The logo's big number: distance-field text whose fill runs from a pale,
// shining gold at the top to a deep amber at the bottom, with a soft band
// of light across the middle; the outline pass (a threshold below the
// edge) keeps its own colour. Glyphs come from `atlas`; vq_extra.y is the
// threshold and vq_extra.zw the place in the text block (0…1).
uniform sampler2D atlas;  // @default black
VARYING vec2 v_uv;
VARYING vec4 v_colour;
VARYING vec3 v_glyph;  // threshold, then the place in the block

#ifdef VERTEX
layout(location = 0) in vec2 vq_pos;
layout(location = 1) in vec2 vq_uv;
layout(location = 2) in vec4 vq_colour;
layout(location = 3) in vec4 vq_extra;
uniform vec2 vq_screen;
void main() {
  v_uv = vq_uv;
  v_colour = vq_colour;
  v_glyph = vq_extra.yzw;
  gl_Position = vec4(vq_pos.x / vq_screen.x * 2.0 - 1.0, 1.0 - vq_pos.y / vq_screen.y * 2.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() {
  float threshold = v_glyph.x;
  float d = texture(atlas, v_uv / vec2(textureSize(atlas, 0))).r;  // v_uv in atlas pixels
  float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
  float a = smoothstep(threshold - w, threshold + w, d);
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
