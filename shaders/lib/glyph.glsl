// Coverage of a distance-field glyph, for the fragment stage of programs that
// draw text: `px` is the place in the atlas in pixels (so the atlas may grow
// without the text's vertices changing) and `threshold` the field value of
// the edge. About half a screen pixel of softness either side of the edge,
// measured in field units, keeps edges crisp whether glyphs are large or
// small.
#ifdef FRAGMENT
float vq_glyph(sampler2D atlas, vec2 px, float threshold) {
  float d = texture(atlas, px / vec2(textureSize(atlas, 0))).r;
  float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
  return smoothstep(threshold - w, threshold + w, d);
}
#endif
