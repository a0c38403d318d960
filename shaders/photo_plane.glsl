// The photo sheet: the whole picture laid over the tiles, lit as their tops
// are so that it matches them where it covers them, with corners rounded by
// "radius" (a share of the side), at opacity "alpha". A band of light sweeps
// once across it, from the top-left corner to the bottom-right one, as
// "shine" runs from −0.4 to 1.4; at −1 (its resting value) none shows.
uniform sampler2D photo;   // @default white
uniform float alpha;       // @default 0
uniform float radius;      // @default 0.025
uniform float shine;       // @default -1
#include "lib/board.glsl"
#include "lib/rounded_square.glsl"

#ifdef FRAGMENT
void main() {
  float inside = vq_rounded_square(v_uv, radius);
  vec3 c = board_lit(texture(photo, v_uv).rgb, v_normal, v_world, 0.12);
  float along = (v_uv.x + v_uv.y) * 0.5 - shine;
  float band = exp(-along * along * 180.0) * 0.5 + exp(-along * along * 18.0) * 0.12;
  frag = vec4(c + vec3(1.0, 0.97, 0.9) * band, alpha * inside);
}
#endif
