// The vertex stage shared by the 2D programs: a point in canvas pixels (from
// the top left) with texture coordinates, colour and an extra vec4 whose
// meaning is the program's. Include it in the common part of a program; its
// own vertex main calls vq_canvas_vertex() and then passes on what it needs
// of vq_extra.
VARYING vec2 v_uv;
VARYING vec4 v_colour;

#ifdef VERTEX
layout(location = 0) in vec2 vq_pos;
layout(location = 1) in vec2 vq_uv;
layout(location = 2) in vec4 vq_colour;
layout(location = 3) in vec4 vq_extra;
uniform vec2 vq_screen;
void vq_canvas_vertex() {
  v_uv = vq_uv;
  v_colour = vq_colour;
  gl_Position = vec4(vq_pos.x / vq_screen.x * 2.0 - 1.0, 1.0 - vq_pos.y / vq_screen.y * 2.0, 0.0, 1.0);
}
#endif
