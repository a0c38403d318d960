// The plain 2D program: vertex colour times a texture (white when none is set).
uniform sampler2D tex;   // @default white
VARYING vec2 v_uv;
VARYING vec4 v_colour;

#ifdef VERTEX
layout(location = 0) in vec2 vq_pos;
layout(location = 1) in vec2 vq_uv;
layout(location = 2) in vec4 vq_colour;
uniform vec2 vq_screen;
void main() {
  v_uv = vq_uv;
  v_colour = vq_colour;
  gl_Position = vec4(vq_pos.x / vq_screen.x * 2.0 - 1.0, 1.0 - vq_pos.y / vq_screen.y * 2.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() {
  frag = v_colour * texture(tex, v_uv);
}
#endif
