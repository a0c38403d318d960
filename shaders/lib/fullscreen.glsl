// The vertex stage of a full-screen pass: one triangle covering the target,
// made from gl_VertexID, so no vertex buffer is needed.
VARYING vec2 v_uv;
#ifdef VERTEX
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
