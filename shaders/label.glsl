// Flat text in the 3D scene, unlit: a mesh of glyph quads whose texture
// coordinates are in pixels of the shared distance-field glyph atlas (so the
// atlas may grow without the mesh changing). The text and its outline come
// from one lookup: the field above "edge" is the letter, the band down to
// "outline_edge" its outline (equal thresholds draw none). Draw it with
// alpha blending and no depth write.
uniform sampler2D atlas;       // @default black
uniform vec4 colour;           // @default 1 1 1 1
uniform vec4 outline_colour;   // @default 0 0 0 0
uniform float edge;            // @default 0.5
uniform float outline_edge;    // @default 0.5
#include "lib/mesh.glsl"

#ifdef FRAGMENT
void main() {
  float d = texture(atlas, v_uv / vec2(textureSize(atlas, 0))).r;
  // Soft by about a pixel on screen, whatever the label's size and distance.
  float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
  float text = smoothstep(edge - w, edge + w, d) * colour.a;
  float line = smoothstep(outline_edge - w, outline_edge + w, d) * outline_colour.a;
  float a = text + line * (1.0 - text);
  vec3 rgb = (colour.rgb * text + outline_colour.rgb * line * (1.0 - text)) / max(a, 1e-4);
  frag = vec4(rgb, a);
}
#endif
