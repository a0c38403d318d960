// Camera-facing particle quads: the particle's colour times the sprite.
uniform sampler2D tex;    // @default white
VARYING vec2 v_uv;
VARYING vec4 v_colour;

#ifdef VERTEX
layout(location = 0) in vec3 vq_position;
layout(location = 2) in vec2 vq_uv;
layout(location = 3) in vec4 vq_colour;
uniform mat4 vq_view_proj;
void main() {
  v_uv = vq_uv;
  v_colour = vq_colour;
  gl_Position = vq_view_proj * vec4(vq_position, 1.0);
}
#endif

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() { frag = v_colour * texture(tex, v_uv); }
#endif
