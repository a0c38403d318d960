// The interface's program: shapes and style boxes in vertex colour, glyphs
// from the distance-field atlas (thresholded, so text is sharp at any size
// and outlines are a lower threshold), and pictures. vq_extra.x picks the
// mode (0 colour, 1 glyph, 2 picture), vq_extra.y is the glyph threshold.
uniform sampler2D atlas;   // @default black
uniform sampler2D image;   // @default white
VARYING vec2 v_uv;
VARYING vec4 v_colour;
VARYING vec2 v_mode;

#ifdef VERTEX
layout(location = 0) in vec2 vq_pos;
layout(location = 1) in vec2 vq_uv;
layout(location = 2) in vec4 vq_colour;
layout(location = 3) in vec4 vq_extra;
uniform vec2 vq_screen;
void main() {
  v_uv = vq_uv;
  v_colour = vq_colour;
  v_mode = vq_extra.xy;
  gl_Position = vec4(vq_pos.x / vq_screen.x * 2.0 - 1.0, 1.0 - vq_pos.y / vq_screen.y * 2.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() {
  if (v_mode.x < 0.5) {
    frag = v_colour;
  } else if (v_mode.x < 1.5) {
    float d = texture(atlas, v_uv / vec2(textureSize(atlas, 0))).r;  // v_uv in atlas pixels
    // Half a screen pixel of softness either side of the edge, measured in
    // field units, so edges stay crisp whether glyphs are large or small.
    float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
    float a = smoothstep(v_mode.y - w, v_mode.y + w, d);
    frag = vec4(v_colour.rgb, v_colour.a * a);
  } else {
    frag = v_colour * texture(image, v_uv);
  }
}
#endif
