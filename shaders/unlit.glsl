// An unlit surface: colour times texture, as it stands.
uniform vec4 albedo;      // @default 1 1 1 1
uniform sampler2D tex;    // @default white
#include "lib/mesh.glsl"

#ifdef FRAGMENT
void main() {
  frag = albedo * texture(tex, v_uv);
}
#endif
