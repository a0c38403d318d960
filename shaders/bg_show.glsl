// The background over the viewport: the picture shaders/bg.glsl painted
// small ("picture", its texels a few pixels wide), magnified smoothly and
// dithered: half a step of 8-bit colour of noise hides the steps of its
// slow gradients.
uniform sampler2D picture; // @default black
#include "lib/canvas_vertex.glsl"

#ifdef VERTEX
void main() { vq_canvas_vertex(); }
#endif

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;

void main() {
  float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  frag = vec4(texture(picture, v_uv).rgb + (noise - 0.5) / 255.0, 1.0);
}
#endif
