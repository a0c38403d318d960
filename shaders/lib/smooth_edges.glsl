// Edge smoothing of the 3D view where the GPU offers no 2× multisampling:
// a pass over the finished image in the manner of fast approximate
// anti-aliasing, in its compact form without an edge search (software GL
// runs every branch of a shader for every pixel, so the loop of the full
// form would cost every pixel its whole length). The brightness of the
// four diagonal neighbours gives the direction along which brightness does
// not change, the edge's; the pixel becomes the mean of the image along
// that direction, over a span that grows as the edge runs closer to
// horizontal or vertical, unless that mean leaves the range of brightness
// around the pixel (a corner, not an edge), when a shorter span is taken.
//
// The scene's image holds premultiplied colour over transparency: where it
// lets the layers beneath show they are taken to be of middling
// brightness, so an edge against the background is smoothed as well.
// Lookups stay inside `bounds` (min and max texture coordinates), the part
// of the image drawn this frame.
#ifdef FRAGMENT
const float VQ_EDGE_BACKDROP = 0.3;     // brightness assumed behind transparent pixels
const float VQ_EDGE_REDUCE_MIN = 1.0 / 128.0;
const float VQ_EDGE_REDUCE_MUL = 1.0 / 8.0;
const float VQ_EDGE_SPAN = 8.0;         // texels, at most

float vq_edge_luma(vec4 c, float exposure) {
  vec3 s = clamp(c.rgb * exposure, 0.0, 1.0);
  return dot(s, vec3(0.299, 0.587, 0.114)) + (1.0 - clamp(c.a, 0.0, 1.0)) * VQ_EDGE_BACKDROP;
}

vec4 vq_smooth_edges(sampler2D source, vec2 uv, vec2 texel, vec4 bounds, float exposure) {
  // Half a texel in, so filtered lookups read nothing from beyond.
  bounds += vec4(texel, -texel) * 0.5;
  vec4 centre = texture(source, clamp(uv, bounds.xy, bounds.zw));
  float nw = vq_edge_luma(texture(source, clamp(uv + vec2(-1.0, 1.0) * texel, bounds.xy, bounds.zw)), exposure);
  float ne = vq_edge_luma(texture(source, clamp(uv + vec2(1.0, 1.0) * texel, bounds.xy, bounds.zw)), exposure);
  float sw = vq_edge_luma(texture(source, clamp(uv + vec2(-1.0, -1.0) * texel, bounds.xy, bounds.zw)), exposure);
  float se = vq_edge_luma(texture(source, clamp(uv + vec2(1.0, -1.0) * texel, bounds.xy, bounds.zw)), exposure);
  float m = vq_edge_luma(centre, exposure);
  float lo = min(m, min(min(nw, ne), min(sw, se)));
  float hi = max(m, max(max(nw, ne), max(sw, se)));

  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * (0.25 * VQ_EDGE_REDUCE_MUL), VQ_EDGE_REDUCE_MIN);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-VQ_EDGE_SPAN), vec2(VQ_EDGE_SPAN)) * texel;

  vec4 a = 0.5 * (texture(source, clamp(uv + dir * (1.0 / 3.0 - 0.5), bounds.xy, bounds.zw)) +
                  texture(source, clamp(uv + dir * (2.0 / 3.0 - 0.5), bounds.xy, bounds.zw)));
  vec4 b = a * 0.5 + 0.25 * (texture(source, clamp(uv - dir * 0.5, bounds.xy, bounds.zw)) +
                             texture(source, clamp(uv + dir * 0.5, bounds.xy, bounds.zw)));
  float lb = vq_edge_luma(b, exposure);
  vec4 smoothed = (lb < lo || lb > hi) ? a : b;
  // Flat regions keep their own texel exactly: the direction is nothing there.
  return hi - lo < VQ_EDGE_REDUCE_MIN ? centre : smoothed;
}
#endif
