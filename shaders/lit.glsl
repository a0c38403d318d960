// A lit surface: colour times texture, shaded by the scene's lights and
// shadow, plus an emission that is not lit (and glows when above the
// threshold).
uniform vec4 albedo;      // @default 1 1 1 1
uniform sampler2D tex;    // @default white
uniform float specular;   // @default 0.3
uniform vec3 emission;    // @default 0 0 0
#include "lib/mesh.glsl"
#include "lib/lighting.glsl"

#ifdef FRAGMENT
void main() {
  vec4 base = albedo * texture(tex, v_uv);
  frag = vec4(vq_light(base.rgb, v_normal, v_world, specular) + emission, base.a);
}
#endif
