// The interface's program: shapes and style boxes in vertex colour, glyphs
// from the distance-field atlas (thresholded, so text is sharp at any size
// and outlines are a lower threshold), and pictures. vq_extra.x picks the
// mode (0 colour, 1 glyph, 2 picture), vq_extra.y is the glyph threshold.
uniform sampler2D atlas;   // @default black
uniform sampler2D image;   // @default white
#include "lib/canvas_vertex.glsl"
#include "lib/glyph.glsl"
VARYING vec2 v_mode;

#ifdef VERTEX
void main() {
  vq_canvas_vertex();
  v_mode = vq_extra.xy;
}
#endif

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() {
  if (v_mode.x < 0.5) {
    frag = v_colour;
  } else if (v_mode.x < 1.5) {
    frag = vec4(v_colour.rgb, v_colour.a * vq_glyph(atlas, v_uv, v_mode.y));  // v_uv in atlas pixels
  } else {
    frag = v_colour * texture(image, v_uv);
  }
}
#endif
