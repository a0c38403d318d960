// A tile of the board. Its top shows its own piece of the picture: the
// piece under cell "home" of an n×n board when the picture lies over the
// board, so that the tiles in their home cells make up the whole picture
// (texture coordinates run 0 … 1 across the tile's footprint). The picture
// carries over the rounded edge; the sides take its colour at that edge,
// softened and darkened, like the edge of a thick printed card. The tile
// is lit by the scene with the sun's soft shadow, with a gentle highlight
// on the bevels that face the sun. "glow" is warm light of "glow_color"
// passing over the tile: the piece brightens but stays recognisable, and its
// rim shines bright enough to bloom.
uniform sampler2D photo;   // @default white
uniform vec2 home;         // @default 0 0
uniform float n;           // @default 4
uniform float foot;        // @default 0.94
uniform vec4 glow_color;   // @default 1 0.82 0.45 1
uniform float glow;        // @default 0
#include "lib/board.glsl"

#ifdef FRAGMENT
// How the glow's light comes back: off the piece, in proportion to its
// colour; evenly over the top; and from the rim.
const float GLOW_REFLECTED = 1.1;
const float GLOW_VEIL = 0.08;
const float GLOW_RIM = 0.7;

void main() {
  vec3 local = board_local_normal();
  vec2 piece = board_picture_uv(home + (vec2(1.0 - foot) * 0.5 + v_uv * foot), n, foot);
  float top = smoothstep(0.3, 0.7, local.y);
  vec3 albedo = texture(photo, piece).rgb;
  // Most of what shows is top, which needs neither the sides' colour nor
  // the bevel's light.
  if (top < 1.0) albedo = mix(textureLod(photo, piece, 4.0).rgb * 0.55 + vec3(0.025, 0.022, 0.03), albedo, top);
  vec3 c = board_lit(albedo, v_normal, v_world, 0.12);
  if (local.y < 0.995) {
    // The rounded rim between the top and the sides catches the sun.
    float bevel = smoothstep(0.995, 0.94, local.y) * smoothstep(0.35, 0.7, local.y);
    float facing = max(dot(normalize(v_normal), -vq_light_dir[0]), 0.0);
    c = min(c + vec3(1.0, 0.97, 0.92) * (bevel * facing * facing * 0.16), vec3(1.0));
  }
  // The glow is light falling on the tile: the piece reflects it as it
  // reflects the sun's, so it brightens and warms but keeps its own light
  // and shade (light added evenly would bury the picture under the glow's
  // colour at the wave's crest); a faint veil lifts its darkest parts too,
  // and the rim around the top, where the light gathers on the bevel,
  // shines past the glow threshold and blooms.
  vec3 light = glow_color.rgb * glow;
  float rim = 1.0 - smoothstep(0.9, 0.995, local.y);
  frag = vec4(c + light * (albedo * GLOW_REFLECTED + GLOW_VEIL + rim * GLOW_RIM), 1.0);
}
#endif
