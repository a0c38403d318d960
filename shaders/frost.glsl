// The frosted ground of a 2D panel: what was drawn behind it, blurred
// (render/backdrop.h), shown through the panel's shape, whose vertex alpha
// (its anti-aliased rim, the panel's opacity) sets how much of it shows.
uniform sampler2D backdrop;  // @default black
uniform vec4 backdrop_rect;  // the blurred rectangle in framebuffer pixels: x, y from the bottom left, width, height
#include "lib/canvas_vertex.glsl"

#ifdef VERTEX
void main() {
  vq_canvas_vertex();
}
#endif

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() {
  vec2 uv = (gl_FragCoord.xy - backdrop_rect.xy) / backdrop_rect.zw;
  frag = vec4(texture(backdrop, uv).rgb, v_colour.a);
}
#endif
