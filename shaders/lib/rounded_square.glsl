// The outline of a picture with rounded corners, for the fragment stage of
// the programs that frame one (the photo sheet on the board, the interface's
// rounded pictures), so both round their corners alike.
#ifdef FRAGMENT
// How much of the fragment at p (0 … 1 across the square on both axes) lies
// inside the square whose corners are rounded by radius, a share of the side
// of at most a half: 1 inside, 0 outside, blended over a pixel at the edge.
float vq_rounded_square(vec2 p, float radius) {
  float r = clamp(radius, 0.0, 0.5);
  vec2 q = abs(p - 0.5) - vec2(0.5 - r);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;  // below 0 inside
  return clamp(0.5 - d / max(fwidth(d), 1e-5), 0.0, 1.0);
}
#endif
