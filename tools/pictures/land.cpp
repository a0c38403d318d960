/*
 * Paints layers of landscape onto the canvas, each call working over what is already there, so
 * callers go from back to front. The ridge and its height lookup share one profile function and
 * one noise salt, which lets another painter stand things on the crest that gets drawn. Ridge,
 * ground, dapple and fog follow from noise and position alone. Grass and stones place each item
 * with draws from the scene's random stream, so their result depends on the draws made before
 * them.
 */
#include "land.h"

#include <cmath>

#include "light.h"
#include "shapes.h"

namespace pictures {

namespace {
// Returns a y, and y grows downwards, so a larger shape lifts the line. With base 0.5 and
// amplitude 0.15, shape 0 gives 0.545, a little below the base, and shape 1 gives 0.35.
float profile(const Noise& n, const RidgeStyle& st, float x) {
  const glm::vec2 q(x * st.frequency, 3.7f);
  const float shape = st.sharp ? n.ridged(q, 5) : n.fbm(q, 4) * 0.5f + 0.5f;
  return st.base - st.amplitude * (shape * 1.3f - 0.3f);
}
}  // namespace

// The salt must match the one in ridge, or things stood on this line would leave the drawn crest.
float ridge_top(const Scene& s, const RidgeStyle& st, float x) {
  return profile(s.noise.fork(500 + st.salt), st, x);
}

void ridge(Scene& s, const RidgeStyle& st) {
  const Noise n = s.noise.fork(500 + st.salt);
  const Noise rock = s.noise.fork(600 + st.salt);
  const float top_limit = st.base - st.amplitude * 1.05f;
  // The rock surface, measured from the crest down so that its buttresses
  // and gullies run down the slopes from every peak, with fractured rock over them.
  auto height = [&](glm::vec2 p) {
    const float below = p.y - profile(n, st, p.x);
    const glm::vec2 q(p.x * st.frequency * 3.0f + below * st.frequency * 1.2f, below * st.frequency * 1.1f);
    return rock.ridged(q, 4) * 0.8f + rock.fbm(glm::vec2(p.x, p.y * 0.5f) * st.frequency * 16.0f, 3) * 0.1f;
  };
  s.canvas.shade(Region{0.0f, top_limit, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    const float top = profile(n, st, p.x);
    const float a = coverage(top - p.y, s.px * 1.2f);
    if (a <= 0.0f) return;
    const float below = p.y - top;
    // The normal takes four height samples, each working out the profile again, so it comes after
    // the early return for sky pixels.
    const glm::vec3 normal = field_normal(height, p, st.sharp ? 0.055f : 0.015f, 0.003f);
    const float light = diffuse(glm::normalize(normal + glm::vec3(0.0f, 0.0f, 0.25f)));
    Rgb colour = glm::mix(st.shade, st.lit, light);
    if (st.snow > 0.0f) {
      // Snow lies high up, on the lit faces and the crests of the buttresses.
      const float line =
          st.snow * (0.5f + 0.9f * (rock.fbm(glm::vec2(p.x * 7.0f, p.y * 2.0f), 3) * 0.5f + 0.5f));
      // The factors multiply, so a zero in one of them clears the snow. With line at 0.1 the first
      // is full down to 0.05 below the crest and gone at 0.1.
      const float snowy =
          smooth(line, line * 0.5f, below) * smooth(0.35f, 0.65f, light) * smooth(0.2f, 0.6f, height(p));
      colour = glm::mix(colour, glm::mix(hex(0x9fb0d0), hex(0xfaf7f2), light), snowy);
    }
    const float haze = st.haze_amount * smooth(0.0f, st.amplitude * 1.8f, below);
    // The extra 0.3 share tints even the crest: a haze_amount of 0.3 gives 0.09 there and 0.39 at
    // the foot.
    colour = glm::mix(colour, st.haze, glm::clamp(haze + st.haze_amount * 0.3f, 0.0f, 1.0f));
    blend(c, colour, a);
  });
}

void ground(Scene& s, Region r, const GroundStyle& st) {
  const Noise n = s.noise.fork(700 + st.salt);
  s.canvas.shade(r, [&](glm::vec2 p, Rgb& c) {
    const float depth = glm::clamp((p.y - r.y0) / (r.y1 - r.y0), 0.0f, 1.0f);
    // Features shrink towards the horizon, as they would in perspective.
    const float scale = st.scale * (0.5f + 1.5f * (1.0f - depth) + 0.3f);
    // The vertical factor falls from 2.5 at the far edge to 1.2 at the near one, which flattens
    // distant clumps.
    const glm::vec2 q(p.x * scale, p.y * scale * (2.5f - depth * 1.3f));
    const float clumps = n.fbm(q, 5);
    const float flecks = smooth(0.35f, 0.6f, n.fbm(q * 3.1f + 11.0f, 3));
    Rgb colour = glm::mix(st.far, st.near, depth) * (1.0f + st.texture * clumps);
    colour = glm::mix(colour, st.fleck, flecks * 0.45f);
    // This replaces the pixel instead of blending, so ground has to be painted before whatever
    // stands on it.
    c = colour;
  });
}

void grass(Scene& s, Region r, int blades, Rgb dark, Rgb light, float max_height) {
  for (int i = 0; i < blades; ++i) {
    const glm::vec2 root(s.uniform(r.x0, r.x1), s.uniform(r.y0, r.y1));
    // The last factor runs from 0.5 at the top of the region to about 1.5 at the bottom, so the
    // nearest blades can exceed max_height by half. The small addend keeps a region without height
    // from dividing by zero.
    const float h = max_height * s.uniform(0.4f, 1.0f) * (0.5f + (root.y - r.y0) / (r.y1 - r.y0 + 1e-4f));
    const float lean = s.uniform(-0.35f, 0.35f);
    const glm::vec2 tip = root + glm::vec2(lean * h, -h);
    // The middle already has 80% of the sideways lean, so the lower half slants and the upper half
    // turns nearly upright.
    const glm::vec2 mid = (root + tip) * 0.5f + glm::vec2(lean * h * 0.3f, 0.0f);
    const Rgb colour = glm::mix(dark, light, s.uniform(0.0f, 1.0f));
    const float w = s.px * s.uniform(1.2f, 2.6f);
    s.canvas.shade(
        Region{std::min(root.x, tip.x) - h * 0.4f, tip.y - w, std::max(root.x, tip.x) + h * 0.4f, root.y + w},
        [&](glm::vec2 p, Rgb& c) {
          const float d =
              std::min(tapered(p, root, mid, w, w * 0.7f), tapered(p, mid, tip, w * 0.7f, s.px * 0.3f));
          const float along = glm::clamp((root.y - p.y) / h, 0.0f, 1.0f);
          blend(c, colour * (0.7f + 0.5f * along), coverage(d, s.px));
        });
  }
}

void stones(Scene& s, Region r, int count, float min_r, float max_r, Rgb dark, Rgb light) {
  for (int i = 0; i < count; ++i) {
    const glm::vec2 at(s.uniform(r.x0, r.x1), s.uniform(r.y0, r.y1));
    // Nearer stones, lower in the picture, are larger and seen less flattened.
    const float depth = glm::clamp((at.y - r.y0) / (r.y1 - r.y0 + 1e-4f), 0.0f, 1.0f);
    const float rad = glm::mix(min_r, max_r, depth * s.uniform(0.5f, 1.0f));
    const glm::vec2 radii(rad, rad * s.uniform(0.45f, 0.8f));
    const Rgb tone = glm::mix(dark, light, s.uniform(0.0f, 1.0f));
    s.canvas.shade(Region::around(at, glm::vec2(rad * 1.6f)), [&](glm::vec2 p, Rgb& c) {
      // The shadow goes down first in the same pass, so the stone then covers the part that lies
      // under it.
      blend(c, c * 0.45f,
            coverage(ellipse(p, at + glm::vec2(rad * 0.25f, rad * 0.3f), radii), rad * 0.3f) * 0.7f);
      const float a = coverage(ellipse(p, at, radii), s.px);
      if (a <= 0.0f) return;
      const glm::vec3 nrm = dome_normal(p, at, radii);
      blend(c, tone * (0.45f + 0.75f * diffuse(nrm)) + Rgb(0.2f) * highlight(nrm, 20.0f), a);
    });
  }
}

void dapple(Scene& s, Region r, Rgb sun, float strength, float scale) {
  const Noise n = s.noise.fork(850);
  s.canvas.shade(r, [&](glm::vec2 p, Rgb& c) {
    const float spots =
        smooth(0.15f, 0.45f, n.fbm(n.warp(glm::vec2(p.x * scale, p.y * scale * 2.0f), 0.4f, 2), 4));
    c = glm::mix(c * 0.75f, c * 1.0f + sun * 0.25f, spots) * (1.0f - strength) +
        c * strength * (0.6f + 0.9f * spots);
  });
}

void fog(Scene& s, float y, float depth, Rgb colour, float opacity) {
  const Noise n = s.noise.fork(800);
  s.canvas.shade(Region{0.0f, y - depth * 2.0f, 1.0f, y + depth * 2.0f}, [&](glm::vec2 p, Rgb& c) {
    const float off = (p.y - y) / depth;
    const float wisps = 0.55f + 0.45f * n.fbm(glm::vec2(p.x * 4.0f, p.y * 18.0f), 5);
    // The falloff is about 0.22 at one depth from y and 0.002 at two, where the region ends, so
    // the cut does not show.
    blend(c, colour, opacity * std::exp(-off * off * 1.5f) * wisps);
  });
}

}  // namespace pictures
