// The tray the tiles stand in: a dark body tinted by the picture's accent,
// its square of cells a shade deeper, edged by a thin lip of light where
// the cells meet the margin. Over the cells lies a faint copy of the
// picture ("ghost", 0 shows none), placed exactly where the tiles at home
// show it, so the empty cell hints at the piece that belongs there.
// "pulse" flashes the tray with the accent's light (0 shows none).
// Texture coordinates run 0 … 1 across the whole tray, seen from above.
uniform sampler2D photo;   // @default white
uniform float n;           // @default 4
uniform float inner;       // @default 4
uniform float outer;       // @default 4.4
uniform float foot;        // @default 0.94
uniform float ghost;       // @default 0
uniform vec4 accent;       // @default 1 0.8 0.45 1
uniform float pulse;       // @default 0
#include "lib/board.glsl"

#ifdef FRAGMENT
void main() {
  vec3 local = board_local_normal();
  vec2 p = (v_uv - 0.5) * outer;             // board units from the centre
  vec2 q = abs(p) - vec2(inner * 0.5);
  float d = max(q.x, q.y);                    // beyond the cells' square; below 0 inside
  float w = max(fwidth(d), 1e-4);
  float cells = (1.0 - smoothstep(-w, w, d)) * step(0.5, local.y);
  vec3 body = mix(vec3(0.085, 0.078, 0.1), accent.rgb * 0.3, 0.3);
  vec3 floor_colour = body * 0.68;
  vec3 picture = texture(photo, board_picture_uv(p + vec2(n * 0.5), n, foot)).rgb;
  floor_colour = mix(floor_colour, picture * 0.9, clamp(ghost * 2.2, 0.0, 1.0));
  vec3 albedo = mix(body, floor_colour, cells);
  vec3 c = board_lit(albedo, v_normal, v_world, 0.25);
  // The lip: a hairline of warm light just outside the cells.
  float lip = (1.0 - smoothstep(0.0, 0.035 + w, abs(d - 0.03))) * step(0.5, local.y);
  c += mix(vec3(1.0), accent.rgb, 0.5) * lip * 0.14;
  vec3 flash = mix(accent.rgb, vec3(1.0), 0.35);
  frag = vec4(c + flash * (pulse * mix(0.35, 0.75, cells)), 1.0);
}
#endif
