// An unlit surface: colour times texture, as it stands.
uniform vec4 albedo;      // @default 1 1 1 1
uniform sampler2D tex;    // @default white
#include "lib/mesh_varyings.glsl"

#ifdef VERTEX
#include "lib/mesh_vertex.glsl"
#endif

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;
void main() {
  frag = albedo * texture(tex, v_uv);
}
#endif
