// The ring that spreads over the board when the last tile lands: a soft
// band of "color" near the rim of its square that thins and fades out as
// "progress" runs from 0 to 1, over a faint glow inside it. Bright enough
// to bloom; drawn additively, so it lightens what it passes over.
uniform vec4 color;        // @default 1 1 1 1
uniform float progress;    // @default 0
#include "lib/mesh.glsl"

#ifdef FRAGMENT
void main() {
  float t = clamp(progress, 0.0, 1.0);
  float r = length(v_uv - 0.5) * 2.0;   // 0 at the centre, 1 at the middle of an edge
  float width = mix(0.16, 0.04, t);
  float band = exp(-pow((r - 0.84) / width, 2.0));
  float fill = 0.18 * (1.0 - smoothstep(0.0, 0.84, r)) * (1.0 - t);
  float fade = (1.0 - t) * (1.0 - t);
  frag = vec4(color.rgb * 1.6, (band + fill) * fade * color.a);
}
#endif
