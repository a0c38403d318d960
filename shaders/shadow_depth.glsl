// Depth only, from the shadowing light: the shadow map.
#ifdef VERTEX
layout(location = 0) in vec3 vq_position;
uniform mat4 vq_model;
uniform mat4 vq_view_proj;
void main() { gl_Position = vq_view_proj * vq_model * vec4(vq_position, 1.0); }
#endif

#ifdef FRAGMENT
void main() {}
#endif
