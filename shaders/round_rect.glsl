// A picture with rounded corners, for photo frames. "radius" is the corner
// radius as a fraction of the side; "dim" greys and darkens the picture
// (the gallery dims pictures never solved with 0.12). The picture comes
// from `tex`; vq_extra.zw is the fragment's place in the frame (0…1).
uniform sampler2D tex;   // @default white
uniform float radius;    // @default 0.08
uniform float dim;       // @default 0
#include "lib/canvas_vertex.glsl"
#include "lib/rounded_square.glsl"
VARYING vec2 v_local;

#ifdef VERTEX
void main() {
  vq_canvas_vertex();
  v_local = vq_extra.zw;
}
#endif

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() {
  float inside = vq_rounded_square(v_local, radius);
  vec4 c = texture(tex, v_uv);
  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  c.rgb = mix(c.rgb, vec3(grey), clamp(dim * 4.0, 0.0, 1.0)) * (1.0 - clamp(dim * 2.5, 0.0, 0.9));
  frag = vec4(c.rgb, c.a * inside) * v_colour;
}
#endif
