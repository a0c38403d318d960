// The standard stages of a program drawn on a 3D mesh: include it in the
// common part of the program, after its uniforms, and write only the
// fragment stage's main(), which reads the varyings below and writes `frag`.
// The vertex stage hands on the point in scene coordinates, the scene-space
// normal, the texture coordinates and the point's place in the shadow map
// (pushed out along the normal against shadow acne). A program lit by the
// scene includes lib/lighting.glsl after this.
VARYING vec3 v_world;
VARYING vec3 v_normal;
VARYING vec2 v_uv;
VARYING vec3 v_shadow;   // the point in the shadow map's texture space

#ifdef VERTEX
layout(location = 0) in vec3 vq_position;
layout(location = 1) in vec3 vq_normal;
layout(location = 2) in vec2 vq_uv;
uniform mat4 vq_model;
uniform mat3 vq_normal_matrix;
uniform mat4 vq_view_proj;
uniform mat4 vq_shadow_matrix;       // scene to shadow-map texture space
uniform float vq_shadow_normal_bias; // world units
void main() {
  vec4 world = vq_model * vec4(vq_position, 1.0);
  v_world = world.xyz;
  v_normal = vq_normal_matrix * vq_normal;
  v_shadow = (vq_shadow_matrix * vec4(world.xyz + normalize(v_normal) * vq_shadow_normal_bias, 1.0)).xyz;
  v_uv = vq_uv;
  gl_Position = vq_view_proj * world;
}
#endif

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
#endif
