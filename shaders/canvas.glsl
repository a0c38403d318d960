// The plain 2D program: vertex colour times a texture (white when none is set).
uniform sampler2D tex;   // @default white
#include "lib/canvas_vertex.glsl"

#ifdef VERTEX
void main() { vq_canvas_vertex(); }
#endif

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() {
  frag = v_colour * texture(tex, v_uv);
}
#endif
