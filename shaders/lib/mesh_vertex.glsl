// The standard vertex stage of a mesh: include it inside `#ifdef VERTEX` of a
// 3D program. It hands the fragment stage the point in scene coordinates,
// the scene-space normal and the texture coordinates.
layout(location = 0) in vec3 vq_position;
layout(location = 1) in vec3 vq_normal;
layout(location = 2) in vec2 vq_uv;
uniform mat4 vq_model;
uniform mat3 vq_normal_matrix;
uniform mat4 vq_view_proj;
void main() {
  vec4 world = vq_model * vec4(vq_position, 1.0);
  v_world = world.xyz;
  v_normal = vq_normal_matrix * vq_normal;
  v_uv = vq_uv;
  gl_Position = vq_view_proj * world;
}
