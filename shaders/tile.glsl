// A tile of the board. Its top shows its own piece of the picture: the
// piece under cell "home" of an n×n board when the picture lies over the
// board, so that the tiles in their home cells make up the whole picture
// (texture coordinates run 0 … 1 across the tile's footprint). The picture
// carries over the rounded edge; the sides take its colour at that edge,
// softened and darkened, like the edge of a thick printed card. The tile
// is lit by the scene with the sun's soft shadow, with a gentle highlight
// on the bevels that face the sun, and "glow" adds "glow_color" as light
// of its own, bright enough to bloom.
uniform sampler2D photo;   // @default white
uniform vec2 home;         // @default 0 0
uniform float n;           // @default 4
uniform float foot;        // @default 0.94
uniform vec4 glow_color;   // @default 1 0.82 0.45 1
uniform float glow;        // @default 0
#include "lib/board.glsl"

#ifdef FRAGMENT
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
  frag = vec4(c + glow_color.rgb * (glow * 1.5), 1.0);
}
#endif
