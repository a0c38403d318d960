// The mean of four bilinear taps one `texel` diagonally away from `uv`: with
// the target half the source's size it averages the 4×4 texels under the
// target texel exactly. For the fragment stage of the glow passes.
#ifdef FRAGMENT
vec3 vq_box4(sampler2D source, vec2 uv, vec2 texel) {
  vec3 c = texture(source, uv + texel * vec2(-1.0, -1.0)).rgb;
  c += texture(source, uv + texel * vec2(1.0, -1.0)).rgb;
  c += texture(source, uv + texel * vec2(-1.0, 1.0)).rgb;
  c += texture(source, uv + texel * vec2(1.0, 1.0)).rgb;
  return c * 0.25;
}
#endif
