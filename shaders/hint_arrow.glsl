// The hint's arrow, lying on a tile's top and pointing the way the tile
// slides: a shaft and a head drawn from their distance field in the plane's
// texture coordinates (toward +u), so its edge stays smooth at any size and
// angle, in "color" with a soft "halo" round it that keeps it readable on
// light and dark pictures alike. "alpha" fades the whole of it.
uniform vec4 color;   // @default 1 1 1 1
uniform vec4 halo;    // @default 0 0 0 0.6
uniform float alpha;  // @default 1
#include "lib/mesh.glsl"

#ifdef FRAGMENT
// The arrow in a square of side 1 centred on the origin: the head from its
// base at x = 0 to its tip, the shaft from its tail into the head.
const vec2 TIP = vec2(0.4, 0.0);
const float HEAD_HALF = 0.28;
const vec2 SHAFT_CENTRE = vec2(-0.17, 0.0);
const vec2 SHAFT_HALF = vec2(0.19, 0.095);
const float HALO_WIDTH = 0.07;

float box_distance(vec2 p, vec2 centre, vec2 half_size) {
  vec2 d = abs(p - centre) - half_size;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}

// Inside the head is behind all three of its edges; outside, the farthest
// edge's distance is near enough for an edge and a halo.
float head_distance(vec2 p) {
  vec2 side = normalize(vec2(HEAD_HALF, TIP.x));
  return max(-p.x, dot(vec2(p.x - TIP.x, abs(p.y)), side));
}

void main() {
  vec2 p = v_uv - 0.5;
  float d = min(head_distance(p), box_distance(p, SHAFT_CENTRE, SHAFT_HALF));
  float edge = fwidth(d);
  float body = 1.0 - smoothstep(-edge, edge, d);
  float ring = (1.0 - smoothstep(0.0, HALO_WIDTH, d)) * halo.a;
  float cover = max(body, ring);
  vec3 c = mix(halo.rgb, color.rgb, body / max(cover, 1e-4));
  frag = vec4(c, cover * color.a * alpha);
}
#endif
