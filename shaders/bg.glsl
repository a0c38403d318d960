// The background behind the board: the blurred picture "tex_a" cross-faded
// into "tex_b" by "blend", covering the viewport without distortion
// ("aspect" is the viewport's shape, both components at least 1), dimmed
// and tinted by the picture's "accent" so the board stands out, darker
// toward the corners. "parallax" drifts it a little with the camera's swing
// and the board's framing; "pulse" flashes it with the accent's light. The
// tiny source is read with a smooth cubic filter, so its gentle gradients
// show no seams.
//
// Everything here is smooth over many pixels, and dear on a software GPU,
// so World paints it small (a texel for 4 × 4 pixels of the screen, into a
// half-float texture: no bands) when a parameter changes, and
// shaders/bg_show.glsl lays that over the viewport, dithered.
uniform sampler2D tex_a;   // @default black
uniform sampler2D tex_b;   // @default black
uniform float blend;       // @default 0
uniform vec4 accent;       // @default 1 0.8 0.45 1
uniform vec2 aspect;       // @default 1 1
uniform float pulse;       // @default 0
uniform vec2 parallax;     // @default 0 0
#include "lib/canvas_vertex.glsl"

#ifdef VERTEX
void main() { vq_canvas_vertex(); }
#endif

#ifdef FRAGMENT
layout(location = 0) out vec4 frag;

// A cubic B-spline lookup from four bilinear ones: smooth across texels,
// where plain bilinear magnification of a small image shows creases.
vec3 smooth_lookup(sampler2D tex, vec2 uv) {
  vec2 size = vec2(textureSize(tex, 0));
  vec2 p = uv * size - 0.5;
  vec2 f = fract(p);
  vec2 base = p - f;
  vec2 f2 = f * f, f3 = f2 * f;
  vec2 w0 = (1.0 - 3.0 * f + 3.0 * f2 - f3) / 6.0;
  vec2 w1 = (4.0 - 6.0 * f2 + 3.0 * f3) / 6.0;
  vec2 w2 = (1.0 + 3.0 * f + 3.0 * f2 - 3.0 * f3) / 6.0;
  vec2 w3 = f3 / 6.0;
  vec2 g0 = w0 + w1, g1 = w2 + w3;
  vec2 h0 = (base - 0.5 + w1 / g0) / size;
  vec2 h1 = (base + 1.5 + w3 / g1) / size;
  vec3 a = texture(tex, vec2(h0.x, h0.y)).rgb * g0.x + texture(tex, vec2(h1.x, h0.y)).rgb * g1.x;
  vec3 b = texture(tex, vec2(h0.x, h1.y)).rgb * g0.x + texture(tex, vec2(h1.x, h1.y)).rgb * g1.x;
  return a * g0.y + b * g1.y;
}

void main() {
  // Cover the viewport, with room at the edges for the drift.
  vec2 cover = aspect / max(aspect.x, aspect.y);
  vec2 drift = clamp(parallax * vec2(-0.03, 0.03), vec2(-0.06), vec2(0.06));
  vec2 uv = 0.5 + (v_uv - 0.5) * cover * 0.86 + drift;
  vec3 c = smooth_lookup(tex_a, uv);
  if (blend > 0.0) c = mix(c, smooth_lookup(tex_b, uv), blend);
  float grey = dot(c, vec3(0.299, 0.587, 0.114));
  c = mix(vec3(grey), c, 0.85) * 0.6 + accent.rgb * 0.05;
  vec2 centred = (v_uv - 0.5) * aspect / min(aspect.x, aspect.y);
  float r = length(centred);
  c *= mix(1.0, 0.55, smoothstep(0.35, 1.1, r));
  c += mix(accent.rgb, vec3(1.0), 0.3) * (pulse * (0.16 + 0.3 * (1.0 - smoothstep(0.0, 0.9, r))));
  frag = vec4(c, 1.0);
}
#endif
