// What the board's picture surfaces share (tile tops and sides, the photo
// sheet, the tray's hint): the picture lit by the scene so that a surface
// facing up shows it at about its own brightness, and never brighter than
// white, so that only what glows on purpose (a tile's glow, the tray's
// flash, the sheet's shine) reaches the glow threshold. A tile's top and the
// sheet over it come out alike, so the sheet fades in over the tiles without
// a jump. Include it in the common part of a board program, after its
// uniforms: it brings the mesh's stages and the scene's lighting with it.
#include "lib/mesh.glsl"
#include "lib/lighting.glsl"

#ifdef FRAGMENT
uniform mat4 vq_model;

// The ambient light and the two lights falling on a surface facing up add
// up to about 1.25 of its colour.
const float PICTURE_ALBEDO = 0.8;

vec3 board_lit(vec3 picture, vec3 normal, vec3 point, float specular) {
  return min(vq_light(picture * PICTURE_ALBEDO, normal, point, specular), vec3(1.0));
}

// The surface's normal in the mesh's own frame: a tile's top stays its top
// while the tile turns in its animations.
vec3 board_local_normal() {
  return normalize(transpose(mat3(vq_model)) * v_normal);
}

// The place in the picture of a point of the board, given in cells from the
// board's top-left corner (0 … n on both axes). The picture spans the tiles'
// footprints from the first tile's outer edge to the last one's, as the
// sheet shows it, so the gaps between tiles fall between pieces of it.
vec2 board_picture_uv(vec2 cells, float n, float foot) {
  float gap = 1.0 - foot;
  return (cells - vec2(gap * 0.5)) / (n - gap);
}
#endif
