// Scene lighting for lit programs, set by the renderer every frame: ambient
// light, up to four directional lights (colour already times energy) and the
// soft shadow of one of them. Include it in the common part of a program,
// after lib/mesh.glsl (which hands on the point's place in the shadow map),
// and call vq_light(albedo, normal, point, specular) in its fragment stage.
uniform vec3 vq_ambient;
uniform int vq_light_count;
uniform vec3 vq_light_dir[4];     // the way the light travels, unit length
uniform vec3 vq_light_colour[4];
uniform int vq_shadow_light;      // index of the light casting the shadow, or -1
uniform highp sampler2DShadow vq_shadow_map;
uniform vec2 vq_shadow_spread;    // PCF tap offset in texels, and texel size
uniform vec3 vq_camera_pos;

#ifdef FRAGMENT
// 2×2 taps of the hardware's bilinear comparison: a 3×3-texel soft edge for
// four lookups.
float vq_shadow() {
  vec3 p = v_shadow;
  if (p.z >= 1.0) return 1.0;
  float o = vq_shadow_spread.x * vq_shadow_spread.y;
  float lit = texture(vq_shadow_map, p + vec3(-o, -o, 0.0));
  lit += texture(vq_shadow_map, p + vec3(o, -o, 0.0));
  lit += texture(vq_shadow_map, p + vec3(-o, o, 0.0));
  lit += texture(vq_shadow_map, p + vec3(o, o, 0.0));
  return lit * 0.25;
}

// x to the 32nd, by squaring: cheaper than pow() on a software GPU.
float vq_pow32(float x) {
  x *= x;
  x *= x;
  x *= x;
  x *= x;
  return x * x;
}

vec3 vq_light(vec3 albedo, vec3 normal, vec3 point, float specular) {
  vec3 n = normalize(normal);
  vec3 view = normalize(vq_camera_pos - point);
  vec3 total = vq_ambient * albedo;
  // Looked up once, before the loop: inside it, as a choice per light, the
  // software GPU took the four shadow taps for every light.
  float shadow = vq_shadow_light >= 0 ? vq_shadow() : 1.0;
  for (int i = 0; i < 4; ++i) {
    if (i >= vq_light_count) break;
    vec3 l = -vq_light_dir[i];
    float diffuse = max(dot(n, l), 0.0);
    if (diffuse <= 0.0) continue;
    float shade = i == vq_shadow_light ? shadow : 1.0;
    float shine = vq_pow32(max(dot(n, normalize(l + view)), 0.0)) * specular;
    total += vq_light_colour[i] * (albedo * diffuse + vec3(shine)) * shade;
  }
  return total;
}
#endif
