// The bloom album: flowers close up, two still lifes and a study in colour.

#include <cmath>

#include "creatures.h"
#include "finish.h"
#include "land.h"
#include "light.h"
#include "plants.h"
#include "scenes.h"
#include "shapes.h"
#include "sky.h"
#include "water.h"

namespace pictures {

namespace {

// Taking the floor rather than truncating keeps the result between 0 and 1 for negative input too:
// fract(-0.25) is -0.25 + 1 = 0.75. The noise values passed in below can be negative, so the
// repeating patterns rely on this.
float fract(float v) {
  return v - std::floor(v);
}

// A wooden table top from y = top down, the grain running across.
void wood_table(Scene& s, float top, Rgb dark, Rgb light) {
  // Each place in these scenes that forks the noise passes a different number, which keeps one
  // pattern from echoing another. Reuse a number only where two patterns should match.
  const Noise n = s.noise.fork(50);
  // The shader assigns c outright instead of blending, so whatever was painted below top is lost.
  // Call this before drawing things that stand on the table.
  s.canvas.shade(Region{0.0f, top, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    // Each plank has its own tone and its own run of grain, with the odd knot.
    const float row = p.y * 5.0f + 0.3f;
    const int index = static_cast<int>(std::floor(row));
    const float plank = fract(row);
    // The y term inverts the formula for row to land midway down the plank: index 2 gives 2.2 / 5
    // = 0.44, halfway between the joints at 0.34 and 0.54. Change both formulas together.
    const glm::vec2 knot(n.hash01(index, 0), (static_cast<float>(index) + 0.5f - 0.3f) / 5.0f);
    const glm::vec2 around = (p - knot) * glm::vec2(1.0f, 3.0f);
    // The bulge that bends the grain round the knot peaks at 0.04 / 0.2 = 0.2 and fades with
    // squared distance. The added 0.2 also keeps the divisor above zero at the knot itself.
    const float swirl = 0.04f / (glm::dot(around, around) * 60.0f + 0.2f);
    // Stretching y by 14 against 2 for x draws the noise out into long horizontal grain. The index
    // * 5.3 offset moves each plank to another part of the noise, so the grain breaks at the
    // joints.
    const glm::vec2 w = n.warp(glm::vec2(p.x * 2.0f + index * 5.3f, p.y * 14.0f + swirl * 6.0f), 0.5f, 3);
    const float rings = fract(w.y * 2.5f + n.fbm(w * 3.0f, 3) * 0.6f);
    // The product is zero both at rings = 0 and at rings = 1, so the jump where fract wraps round
    // shows no hard edge.
    Rgb colour = glm::mix(dark, light, 0.2f + 0.65f * smooth(0.0f, 0.7f, rings) * (1.0f - rings) * 2.0f);
    colour *= 0.8f + 0.4f * n.hash01(index, 1);
    colour *= 0.85f + 0.12f * n.fbm(glm::vec2(p.x * 200.0f, p.y * 20.0f), 2);
    // The first 2% of a plank, 0.004 of the picture height, is darkened to read as the gap between
    // boards.
    colour *= plank < 0.02f ? 0.45f : 1.0f;
    colour = glm::mix(colour, dark * 0.6f, smooth(0.05f, 0.0f, glm::length(around)) * 0.8f);
    c = colour * (0.75f + 0.35f * smooth(top, 1.0f, p.y));
  });
}

// Painted back to front: the three leaves start near the flower's centre so that the rose, drawn
// after them, hides their bases. The dew has to come last because it tints the petals already on
// the canvas.
void rose_scene(Scene& s) {
  bokeh(s, hex(0x10280e), hex(0x5a8a4a), hex(0xfff0c0), 18);
  leaf_shape(s, {0.5f, 0.55f}, {0.05f, 0.95f}, 0.26f, hex(0x1a4a1a), hex(0x6aa048));
  leaf_shape(s, {0.5f, 0.55f}, {0.98f, 0.9f}, 0.24f, hex(0x1a4a1a), hex(0x6aa048));
  leaf_shape(s, {0.5f, 0.5f}, {0.9f, 0.08f}, 0.2f, hex(0x1a4a1a), hex(0x5a9040));
  rose(s, {0.48f, 0.5f}, 0.4f, hex(0x9a1a4a), hex(0xffb8d0));
  for (int i = 0; i < 9; ++i) {
    const glm::vec2 at(s.uniform(0.2f, 0.8f), s.uniform(0.2f, 0.8f));
    const float r = s.uniform(0.006f, 0.014f);
    // The region is 1.3 times the drop's radius, which leaves room for the soft edge that coverage
    // adds outside the circle.
    s.canvas.shade(Region::around(at, glm::vec2(r * 1.3f)), [&](glm::vec2 p, Rgb& c) {
      const float a = coverage(circle(p, at, r), s.px);
      if (a <= 0.0f) return;
      const glm::vec3 nrm = dome_normal(p, at, glm::vec2(r));
      // The drop has no colour of its own. It rescales the paint beneath, from 0.75 where the dome
      // faces the viewer towards 1.25 where it turns away at the rim, then adds a white glint.
      blend(c, c * (0.75f + 0.5f * (1.0f - nrm.z)) + Rgb(1.0f) * highlight(nrm, 60.0f), a);
    });
  }
}

// Layers go from the bottom up: water over the whole canvas, then fish, then pads that may cover
// the fish, then the lily over everything. Moving the fish after the pads would put them on top of
// the leaves.
void lotus(Scene& s) {
  // A pond seen from above at an angle: lily pads, a pink water lily, ripples.
  const Noise n = s.noise.fork(51);
  s.canvas.shade([&](glm::vec2 p, Rgb& c) {
    const float depth = glm::clamp(n.fbm(p * 2.5f, 4) * 0.8f + 0.5f, 0.0f, 1.0f);
    // Scaling y by 1.6 flattens the rings into ellipses, as a tilted view would. The sine repeats
    // each 6.28 / 90, about 0.07 of the picture, and the next statement fades the rings out by 0.5
    // from the centre.
    const float ripple =
        std::sin(glm::length((p - glm::vec2(0.5f, 0.5f)) * glm::vec2(1.0f, 1.6f)) * 90.0f) * 0.5f + 0.5f;
    Rgb water = glm::mix(hex(0x0a2a2a), hex(0x3a7a7a), depth) *
                (0.9f + 0.15f * ripple * smooth(0.5f, 0.1f, glm::length(p - glm::vec2(0.5f))));
    // The sky's light lies on the water in long soft streaks.
    water +=
        hex(0xd8f0e0) * smooth(0.3f, 0.8f, n.fbm(glm::vec2(p.x * 2.0f, p.y * 9.0f), 4) * 0.5f + 0.5f) * 0.35f;
    c = water;
  });
  // Koi glide under the surface, their colours softened by the water.
  struct Koi {
    glm::vec2 head;
    // Direction in radians from the head towards the tail, so the fish faces the opposite way.
    float angle;
    // Extra angle gained by the end of the spine. The first fish starts at 0.4 and its tail end
    // lies at 0.4 + 0.5 = 0.9 as seen from the head.
    float bend;
  };
  const Koi fish[] = {
      {{0.3f, 0.72f}, 0.4f, 0.5f}, {{0.72f, 0.62f}, 2.6f, -0.4f}, {{0.55f, 0.9f}, -0.3f, 0.3f}};
  for (const Koi& k : fish) {
    const float len = 0.2f;
    // The point for t lies exactly len * t from the head, at an angle that turns with t.
    // Neighbouring points therefore never coincide, which keeps the division by dot(e, e) below
    // away from zero.
    auto spine = [&](float t) {
      const float a = k.angle + k.bend * t;
      return k.head + glm::vec2(std::cos(a), std::sin(a)) * len * t;
    };
    const Noise spots = s.noise.fork(57);
    // The tail lobes begin at 0.92 of the length and reach about 0.2 further, so 1.2 lengths round
    // the head holds the whole fish at whatever angle it lies.
    s.canvas.shade(Region::around(k.head, glm::vec2(len * 1.2f)), [&](glm::vec2 p, Rgb& c) {
      // The body is a chain of 16 short segments with a varying radius. The loop keeps the
      // smallest distance to the skin in best, and in bt how far along the spine that spot is,
      // which the markings need later.
      float best = 1e9f, bt = 0.0f;
      for (int i = 0; i < 16; ++i) {
        const glm::vec2 a = spine(i / 16.0f), b = spine((i + 1) / 16.0f), e = b - a;
        const float h = glm::clamp(glm::dot(p - a, e) / glm::dot(e, e), 0.0f, 1.0f);
        const float t = (i + h) / 16.0f;
        // The radius, as a share of the length, starts at 0.1 at the nose, swells over the first
        // quarter and then tapers to 0.01. For a length of 0.2 the nose radius is 0.02 and the
        // tail end 0.002.
        const float r = len * (t < 0.25f ? 0.1f + 0.3f * t : 0.175f * (1.0f - t) + 0.01f);
        const float d = glm::length(p - a - e * h) - r;
        if (d < best) {
          best = d;
          bt = t;
        }
      }
      // The tail: two lobes spreading from the end of the body.
      const glm::vec2 root = spine(0.92f);
      const glm::vec2 dir = glm::normalize(spine(1.0f) - spine(0.9f)), side(-dir.y, dir.x);
      const float fin = std::min(leaf(p, root, root + (dir + side * 0.7f) * len * 0.16f, len * 0.07f),
                                 leaf(p, root, root + (dir - side * 0.7f) * len * 0.16f, len * 0.07f));
      const float d = std::min(best, fin);
      const float a = coverage(d, s.px * 2.0f);
      if (a <= 0.0f) return;
      // The threshold climbs from -0.05 at the head to 0.15 at the tail, so white patches grow
      // more common towards the back.
      const bool orange = spots.fbm(p * 40.0f, 3) > -0.05f + bt * 0.2f;
      const Rgb skin = orange ? hex(0xf06a1a) : hex(0xfaf4ec);
      // A quarter of the water colour stays in the skin, which sinks the fish below the surface.
      // The shading uses best and not d, so the body brightens inwards while the fins beyond it
      // stay at the darker 0.85.
      blend(c, glm::mix(c, skin, 0.75f) * (0.85f + 0.25f * smooth(0.0f, -0.02f, best)), a);
    });
  }
  for (int i = 0; i < 16; ++i) {
    const glm::vec2 at(s.uniform(-0.05f, 1.05f), s.uniform(-0.05f, 1.05f));
    // Keeps the middle open for the lily. Pads reach up to 0.16 from their centres, so some still
    // slip under the outer petals. The test stands before the size and notch are drawn, so a
    // skipped pad uses up just two random numbers.
    if (glm::length(at - glm::vec2(0.5f, 0.48f)) < 0.2f) continue;
    const float r = s.uniform(0.09f, 0.16f);
    const float notch = s.uniform(0.0f, 6.28f);
    s.canvas.shade(Region::around(at, glm::vec2(r * 1.1f, r * 0.8f)), [&](glm::vec2 p, Rgb& c) {
      glm::vec2 q = p - at;
      // Undoes the foreshortening: in q the pad is a true circle, while on the canvas it is 0.7 as
      // tall as it is wide.
      q.y /= 0.7f;
      const float th = std::atan2(q.y, q.x);
      // The remainder gives the shortest way round the circle, so the notch survives the jump in
      // atan2. With th = -0.1 and notch = 6.2 the difference of -6.3 becomes about 0.017 and not a
      // full turn.
      const float cut = std::fabs(std::remainder(th - notch, 6.2832f));
      float d = glm::length(q) - r;
      // Angle times distance from the middle approximates the distance to the notch's side. Taking
      // the maximum carves that wedge out of the disc, narrow at the centre and wide at the rim.
      if (cut < 0.2f) d = std::max(d, (0.2f - cut) * glm::length(q));
      // The shadow spreads past the pad's edge, so it has to be blended before the early return
      // below.
      blend(c, Rgb(0.0f, 0.05f, 0.05f), coverage(d - 0.01f, 0.02f) * 0.4f);
      const float a = coverage(d, s.px * 1.3f);
      if (a <= 0.0f) return;
      // The high power leaves thin lines where the sine peaks, 28 of them round the pad. The fabs
      // keeps the negative half-waves, which would otherwise be dark lines of the wrong sign only
      // by luck of the exponent.
      const float veins = std::pow(std::fabs(std::sin(th * 14.0f)), 20.0f);
      const float sheen = n.fbm(p * 30.0f, 3);
      Rgb pad = glm::mix(hex(0x2a5a1a), hex(0x8ac04a), 0.5f + 0.35f * sheen - 0.3f * glm::length(q) / r) *
                (1.0f - veins * 0.15f);
      pad = glm::mix(pad, hex(0xa04a3a), smooth(0.85f, 1.0f, glm::length(q) / r) * 0.5f);
      blend(c, pad, a);
    });
  }
  // The lily: two rings of pointed petals around a golden heart.
  const glm::vec2 at(0.5f, 0.48f);
  // The passes go from the outside in, each over the last: 10, 8 and 6 petals at radii 0.26, 0.20
  // and 0.14. Each is turned another 0.3 radians so its petals do not sit squarely on those
  // beneath.
  for (int ring = 0; ring < 3; ++ring) {
    flower(s, at,
           {.petals = 10 - ring * 2,
            .radius = 0.26f - ring * 0.06f,
            .petal_width = 0.3f,
            .centre = 0.0f,
            .petal_base = ring == 2 ? hex(0xf8c0d8) : hex(0xe0508a),
            .petal_tip = ring == 0 ? hex(0xffe0ee) : hex(0xffb0d0),
            .angle = ring * 0.3f,
            .tilt = 0.7f + ring * 0.1f});
  }
  // Thirty short, narrow petals stand in for the stamens. They must follow the loop or the
  // innermost ring would cover them.
  flower(s, at,
         {.petals = 30,
          .radius = 0.05f,
          .petal_width = 0.12f,
          .centre = 0.35f,
          .petal_base = hex(0xe0a020),
          .petal_tip = hex(0xffe060),
          .heart = hex(0xf0c030),
          .tilt = 0.8f});
}

// The window light multiplies the bare table before anything is laid on it, so napkin, cinnamon,
// cup and beans keep their own shading. The steam is added last, over the coffee.
void coffee(Scene& s) {
  // A cup of coffee seen from above on a wooden table, beans scattered round it.
  wood_table(s, 0.0f, hex(0x4a2a18), hex(0xb07a4a));
  const Noise n = s.noise.fork(52);
  // Morning light from a window on the left falls across the table.
  s.canvas.shade(
      [&](glm::vec2 p, Rgb& c) { c *= 1.2f - 0.45f * p.x + 0.1f * std::sin(p.y * 7.0f + p.x * 3.0f); });
  // A gingham napkin tucked into the corner.
  const glm::vec2 napkin(0.95f, 0.05f);
  s.canvas.shade(Region::around(napkin, glm::vec2(0.3f)), [&](glm::vec2 p, Rgb& c) {
    // Turning the point instead of the shape lets the box test stay aligned to the axes. The
    // checks and the fold use the same q, so they turn with the cloth.
    const glm::vec2 q = unrotate(p, napkin, 0.5f);
    // Subtracting an offset from the point moves the shape the other way, so the shadow slides
    // right and down along the napkin's own axes. The shadows further on use the same trick.
    blend(c, Rgb(0.0f),
          coverage(box(q - glm::vec2(0.01f, 0.015f), napkin, glm::vec2(0.2f, 0.13f), 0.01f), 0.02f) * 0.4f);
    const float d = box(q, napkin, glm::vec2(0.2f, 0.13f), 0.01f);
    const glm::vec2 g = (q - napkin) * 30.0f;
    // Each direction adds half a tone over half of its 1/30 period. Where no stripe runs the cloth
    // is white, one stripe gives the middle tone and a crossing gives full red, as in woven
    // gingham.
    const float check = (std::fabs(fract(g.x) - 0.5f) < 0.25f ? 0.5f : 0.0f) +
                        (std::fabs(fract(g.y) - 0.5f) < 0.25f ? 0.5f : 0.0f);
    const float folds =
        0.85f + 0.15f * n.fbm(q * 12.0f, 3) - 0.15f * smooth(0.01f, 0.0f, std::fabs(q.y - napkin.y - 0.03f));
    blend(c, glm::mix(hex(0xfaf4ee), hex(0xc02a2a), check) * folds, coverage(d, s.px));
  });
  // Two sticks of cinnamon, rolled bark lit along their length.
  for (const float off : {0.0f, 0.035f}) {
    const glm::vec2 a(0.02f, 0.7f + off), b(0.2f, 0.86f + off);
    s.canvas.shade(Region{0.0f, 0.65f, 0.26f, 0.95f}, [&](glm::vec2 p, Rgb& c) {
      blend(c, Rgb(0.0f), coverage(segment(p - glm::vec2(0.006f, 0.01f), a, b, 0.015f), 0.012f) * 0.4f);
      const float d = segment(p, a, b, 0.015f);
      const float a2 = coverage(d, s.px);
      if (a2 <= 0.0f) return;
      // Depth into the stick, 0 at its edge and 1 on its axis. In curl the sine drops to zero near
      // 0.7, which leaves a dark line on either side of the axis like the lip of rolled bark.
      const float across = glm::clamp(-d / 0.015f, 0.0f, 1.0f);
      const float curl = std::fabs(std::sin(across * 4.5f));
      blend(c,
            glm::mix(hex(0x4a2010), hex(0xc07840), across * 0.7f + 0.3f * curl) *
                (0.85f + 0.15f * n.fbm(p * 300.0f, 2)),
            a2);
    });
  }
  const glm::vec2 cup(0.48f, 0.48f);
  // Saucer, cup and its handle, each with a shadow down-right.
  s.canvas.shade([&](glm::vec2 p, Rgb& c) {
    const glm::vec2 sh(0.03f, 0.04f);
    blend(c, Rgb(0.0f), coverage(circle(p - sh, cup, 0.36f), 0.05f) * 0.45f);
    const float saucer = circle(p, cup, 0.36f);
    // The limit is s.px and not zero so that pixels on the soft edge, just outside the circle, are
    // still painted.
    if (saucer < s.px) {
      const float r = glm::length(p - cup) / 0.36f;
      const float well = smooth(0.65f, 0.75f, r) * (1.0f - smooth(0.9f, 1.0f, r));
      Rgb china = hex(0xf4f0ea) * (0.85f + 0.15f * well - 0.1f * (p.x + p.y - cup.x - cup.y));
      blend(c, china, coverage(saucer, s.px));
    }
    blend(c, Rgb(0.0f), coverage(circle(p - sh * 0.6f, cup, 0.25f), 0.03f) * 0.35f);
    // Taking fabs of the circle's distance makes a ring 0.044 thick. The second term removes the
    // part left of cup.x + 0.22, and the rim of radius 0.25 painted next covers the cut ends.
    const float handle =
        std::max(std::fabs(circle(p, cup + glm::vec2(0.3f, 0.05f), 0.07f)) - 0.022f, cup.x + 0.22f - p.x);
    blend(c, hex(0xf0ece4) * (0.8f + 0.2f * diffuse(glm::vec3(0.0f, -1.0f, 1.0f))), coverage(handle, s.px));
    const float rim = circle(p, cup, 0.25f);
    blend(c, glm::mix(hex(0xc8c0b8), hex(0xfffcf8), smooth(0.15f, -0.15f, (p.x - cup.x) + (p.y - cup.y))),
          coverage(rim, s.px));
    // The coffee with its crema and a heart poured in milk.
    const float inner = circle(p, cup, 0.215f);
    if (inner < s.px) {
      const glm::vec2 q = (p - cup) / 0.215f;
      // The classic heart curve, y turned to point up the picture.
      const glm::vec2 h(q.x * 1.7f, -q.y * 1.7f + 0.15f);
      // The curve is negative inside the heart: at the middle of the cup h is (0, 0.15), giving
      // about -0.93. It is not a true distance, so the 0.15 passed to coverage is a softness in
      // the curve's own units, not in picture units.
      const float heart = std::pow(h.x * h.x + h.y * h.y - 1.0f, 3.0f) - h.x * h.x * h.y * h.y * h.y;
      const float swirl = n.fbm(n.warp(q * 3.0f, 0.6f, 3), 4);
      Rgb crema = glm::mix(hex(0x6a3a18), hex(0xd89a5a), 0.5f + 0.4f * swirl - 0.3f * glm::length(q));
      crema = glm::mix(crema, hex(0xfff0dc) * (0.9f + 0.1f * swirl), coverage(heart, 0.15f));
      crema = glm::mix(crema, hex(0x2a140a), smooth(0.85f, 1.0f, glm::length(q)) * 0.6f);
      blend(c, crema, coverage(inner, s.px));
    }
    const float spoon =
        std::min(ellipse(unrotate(p, cup + glm::vec2(-0.28f, 0.2f), 0.7f), cup + glm::vec2(-0.28f, 0.2f),
                         glm::vec2(0.02f, 0.035f)),
                 segment(p, cup + glm::vec2(-0.26f, 0.22f), cup + glm::vec2(-0.08f, 0.33f), 0.007f));
    blend(c, glm::mix(hex(0x8a8a90), hex(0xf0f0f4), 0.5f + 0.5f * n.fbm(p * 40.0f, 2)),
          coverage(spoon, s.px));
  });
  for (int i = 0; i < 44; ++i) {
    glm::vec2 at(s.uniform(0.0f, 1.0f), s.uniform(0.0f, 1.0f));
    // The saucer reaches 0.36 and a bean's half length is 0.032, so a limit of 0.4 keeps the beans
    // from lying on the china.
    if (glm::length(at - cup) < 0.4f) continue;
    const float turn = s.uniform(0.0f, 3.14f);
    s.canvas.shade(Region::around(at, glm::vec2(0.05f)), [&](glm::vec2 p, Rgb& c) {
      const glm::vec2 q = unrotate(p, at, turn);
      const glm::vec2 r(0.032f, 0.022f);
      blend(c, Rgb(0.0f), coverage(ellipse(q - glm::vec2(0.006f, 0.008f), at, r), 0.01f) * 0.4f);
      const float d = ellipse(q, at, r);
      const float a = coverage(d, s.px);
      if (a <= 0.0f) return;
      // Distance from a slightly wavy line along the bean's long axis. Within 0.004 of it the bean
      // darkens, down to 0.6, which draws the groove.
      const float crease = std::fabs(q.y - at.y - 0.006f * std::sin((q.x - at.x) * 80.0f));
      const float lit = diffuse(dome_normal(q, at, r));
      Rgb bean = glm::mix(hex(0x2a1408), hex(0x8a4a20), lit) * (0.6f + 0.4f * smooth(0.0f, 0.004f, crease));
      bean += Rgb(0.4f) * highlight(dome_normal(q, at, r), 30.0f);
      blend(c, bean, a);
    });
  }
  // Steam curls up off the cup.
  s.canvas.shade(Region::around(cup, glm::vec2(0.2f)), [&](glm::vec2 p, Rgb& c) {
    // Scaling x by 12 and y by 4 makes the wisps taller than wide, and the inner noise shifts them
    // sideways so they waver.
    const float wisp = n.fbm(glm::vec2(p.x * 12.0f + n.fbm(p * 5.0f, 2) * 2.0f, p.y * 4.0f), 3);
    // The fade reaches zero at 0.2 from the cup, the half-size of the region, so the square being
    // shaded never shows an edge.
    c += Rgb(0.12f) * smooth(0.2f, 0.6f, wisp) * smooth(0.2f, 0.05f, glm::length(p - cup));
  });
}

// Painted from far to near: sky, clouds, a high ridge, a lower one, then the meadow and what grows
// on it. The cloud shadows close the scene because they darken everything already standing in the
// meadow.
void asters(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x3a70c8)}, {0.7f, hex(0xa0c8ee)}, {1.0f, hex(0xe8f0f4)}}, 0.35f, 0.1f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.3f},
             .lit = hex(0xffffff),
             .shade = hex(0xa0b0d0),
             .cover = 0.5f,
             .scale = 3.0f,
             .squash = 2.5f,
             .salt = 1});
  ridge(s, {.base = 0.34f,
            .amplitude = 0.2f,
            .frequency = 2.0f,
            .lit = hex(0xa8a0b0),
            .shade = hex(0x3a4060),
            .haze = hex(0xb8c8e0),
            .haze_amount = 0.2f,
            .snow = 0.1f,
            .sharp = true,
            .salt = 1});
  ridge(s, {.base = 0.48f,
            .amplitude = 0.08f,
            .frequency = 2.5f,
            .lit = hex(0x8aa05a),
            .shade = hex(0x2a4a2a),
            .haze = hex(0xa8c0c8),
            .haze_amount = 0.15f,
            .sharp = true,
            .salt = 2});
  ground(s, Region{0.0f, 0.52f, 1.0f, 1.0f}, {hex(0x2a4a1a), hex(0x6a9a4a), hex(0x9ac060), 0.35f, 12.0f, 1});
  pine_row(s, 0.56f, 0.03f, 0.1f, 7, hex(0x14301a), hex(0x4a7040));
  stones(s, Region{0.0f, 0.55f, 1.0f, 1.0f}, 40, 0.005f, 0.04f, hex(0x6a6a70), hex(0xd0d0d0));
  grass(s, Region{0.0f, 0.55f, 1.0f, 1.0f}, 900, hex(0x2a4a1a), hex(0x8ab850), 0.06f);
  // Size follows height in the picture, from 0.006 at y = 0.55 to about 0.017 at the bottom edge,
  // which gives the small flowers their depth.
  for (int i = 0; i < 60; ++i) {
    const float y = s.uniform(0.55f, 1.0f);
    const glm::vec2 at(s.uniform(0.0f, 1.0f), y);
    const bool white = s.chance(0.5f);
    flower(s, at,
           {.petals = 6,
            .radius = 0.006f + 0.025f * (y - 0.55f),
            .petal_width = 0.5f,
            .centre = 0.25f,
            .petal_base = white ? hex(0xe8e8e0) : hex(0xe8b010),
            .petal_tip = white ? hex(0xffffff) : hex(0xffe040),
            .heart = hex(0xd89020),
            .tilt = 0.7f});
  }
  // Asters in drifts, small and far up the meadow, large in front: most
  // gather round a few centres, so the meadow has crowded patches and bare ones.
  glm::vec2 drifts[4];
  // The second component is not a picture height but a depth from 0 (far) to 1 (near). The loop
  // below turns it into y.
  for (glm::vec2& d : drifts) d = {s.uniform(0.05f, 0.95f), s.uniform(0.0f, 1.0f)};
  for (int i = 0; i < 95; ++i) {
    const glm::vec2 centre = drifts[i % 4];
    const bool stray = s.chance(0.3f);
    const float u =
        stray ? s.uniform(0.0f, 1.0f) : glm::clamp(centre.y + s.uniform(-0.25f, 0.25f), 0.0f, 1.0f);
    // The exponent below 1 draws flowers towards the front: u = 0.5 gives y of about 0.81. The
    // clamp on u matters here, as a negative base with a fractional exponent gives NaN.
    const float y = 0.52f + 0.5f * std::pow(u, 0.8f);
    const float t = (y - 0.52f) / 0.5f;
    const float spread = 0.08f + 0.25f * t;
    const glm::vec2 at(stray ? s.uniform(-0.05f, 1.05f) : centre.x + s.uniform(-spread, spread), y);
    // Squaring t keeps far asters tiny and lets near ones grow fast: 0.012 at the back, about
    // 0.035 halfway and 0.102 in front.
    const float r = 0.012f + 0.09f * t * t;
    // The stalk goes first so the bloom covers its top end. Adding s.px keeps distant stalks about
    // a pixel wide when r * 0.06 would be thinner than that.
    trunk(s, at + glm::vec2(0.0f, r * 4.0f), at, r * 0.06f + s.px, r * 0.05f + s.px, hex(0x3a6a2a));
    flower(s, at,
           {.petals = 24,
            .radius = r,
            .petal_width = 0.14f,
            .centre = 0.3f,
            .petal_base = hex(0x6a4ac8),
            .petal_tip = hex(0xc0a8f8),
            .heart = hex(0xf8c020),
            .angle = s.uniform(0.0f, 1.0f),
            .tilt = s.uniform(0.55f, 0.95f)});
  }
  // Shadows of the clouds drift over the meadow: broad patches of shade
  // between sunlit ones, squashed by distance.
  const Noise n = s.noise.fork(60);
  s.canvas.shade(Region{0.0f, 0.5f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    const float depth = (p.y - 0.5f) / 0.5f;
    // Dividing by depth mimics perspective. Across the picture the noise spans 8.8 units at the
    // top of the region but 1.76 at the bottom, so shade patches look small far off and broad
    // close by.
    const glm::vec2 ground_at(p.x * 2.2f / (0.25f + depth), 0.9f / (0.12f + depth));
    // The second factor holds the shade at zero at the region's top edge and lets it in fully by y
    // = 0.56, so no line appears across the hills.
    const float shade = smooth(-0.05f, 0.3f, n.fbm(ground_at, 4)) * smooth(0.5f, 0.56f, p.y);
    c *= glm::mix(Rgb(1.05f, 1.04f, 0.98f), Rgb(0.64f, 0.7f, 0.84f), shade);
  });
}

// One orchid bloom: three sepals, two broad petals and the lip, facing us.
void orchid_bloom(Scene& s, glm::vec2 c0, float z, Rgb petal, Rgb vein, Rgb lip, float turn) {
  // The bloom fits in a square of 1.1 z round c0, and its parts are given as fractions of z.
  // Petals and sepals are first merged into one nearest shape and blended once, then the lip is
  // laid over them.
  const Noise n = s.noise.fork(53);
  s.canvas.shade(Region::around(c0, glm::vec2(z * 1.1f)), [&](glm::vec2 p, Rgb& c) {
    const glm::vec2 q = unrotate(p, c0, turn);
    float d = 1e9f, along = 0.0f, across = 0.0f;
    // Keeps the leaf whose edge is nearest or which holds the point most deeply, so neighbours
    // meet along a seam instead of overlapping. along runs from 0 at the heart to 1 at the tip,
    // and across is signed, about -1 to 1 over the width. Both belong to the winning leaf.
    auto consider = [&](glm::vec2 tip, float width) {
      const float dd = leaf(q, c0, c0 + tip * z, width * z, 0.55f);
      if (dd < d) {
        d = dd;
        const glm::vec2 dir = glm::normalize(tip);
        along = glm::dot(q - c0, dir) / (glm::length(tip) * z);
        across = ((q - c0).x * dir.y - (q - c0).y * dir.x) / (width * z * 0.5f);
      }
    };
    // y grows downwards, so this sepal points up. The next two point down and outwards, and the
    // wide pair of 0.75 are the side petals.
    consider({0.0f, -0.9f}, 0.38f);
    consider({-0.7f, 0.55f}, 0.34f);
    consider({0.7f, 0.55f}, 0.34f);
    consider({-0.85f, -0.15f}, 0.75f);
    consider({0.85f, -0.15f}, 0.75f);
    const float a = coverage(d, s.px * 1.2f);
    if (a > 0.0f) {
      const float lines = std::pow(std::fabs(std::sin(across * 7.0f + along * 2.0f)), 10.0f);
      // Speckles are full near the heart and gone by 0.6 of the way to the tip.
      const float speckle = smooth(0.55f, 0.7f, n.fbm(q * 90.0f, 2)) * smooth(0.6f, 0.1f, along);
      Rgb colour = glm::mix(petal * 0.8f, petal * 1.1f, 0.5f + 0.5f * (1.0f - std::fabs(across)));
      colour = glm::mix(colour, vein, std::max(lines * 0.3f, speckle * 0.7f) * (1.0f - along * 0.5f));
      colour *= 0.75f + 0.25f * smooth(0.0f, 0.3f, along) + 0.08f * n.fbm(q * 20.0f, 3);
      blend(c, colour, a);
    }
    // The lip and the column at the heart.
    const float lip_d = std::min(ellipse(q, c0 + glm::vec2(0.0f, 0.18f) * z, glm::vec2(0.14f, 0.2f) * z),
                                 circle(q, c0 + glm::vec2(0.0f, 0.02f) * z, 0.08f * z));
    const float la = coverage(lip_d, s.px);
    if (la > 0.0f) {
      const float lit = diffuse(dome_normal(q, c0 + glm::vec2(0.0f, 0.15f) * z, glm::vec2(0.14f, 0.22f) * z));
      blend(c,
            glm::mix(lip * 0.5f, lip * 1.2f, lit) +
                hex(0xffe040) * smooth(0.06f * z, 0.0f, glm::length(q - c0 - glm::vec2(0.0f, 0.04f) * z)) *
                    0.6f,
            la);
    }
  });
}

void orchid(Scene& s) {
  bokeh(s, hex(0x140a1e), hex(0x4a2a5a), hex(0xf0d0ff), 25);
  // An arching stem with buds, the flowers hanging along it.
  const glm::vec2 a(0.05f, 0.95f), b(0.35f, 0.08f), tip(0.95f, 0.2f);
  glm::vec2 prev = a;
  for (int i = 1; i <= 20; ++i) {
    const float t = i / 20.0f;
    // A quadratic Bezier curve from a to tip, pulled towards b without touching it: at t = 0.5 it
    // passes (0.425, 0.3275). The short trunk pieces share end points, so the stem has no gaps.
    const glm::vec2 q = (1 - t) * (1 - t) * a + 2 * (1 - t) * t * b + t * t * tip;
    trunk(s, prev, q, 0.008f, 0.007f, hex(0x4a5a2a));
    prev = q;
  }
  leaf_shape(s, {0.1f, 1.0f}, {0.7f, 0.85f}, 0.2f, hex(0x1a3a14), hex(0x5a8a3a));
  leaf_shape(s, {0.1f, 1.02f}, {0.95f, 1.05f}, 0.18f, hex(0x1a3a14), hex(0x4a7a30));
  // Positions along the stem, paired by index with sizes. The loop below counts to 4, so all three
  // have to change together.
  const float ts[] = {0.42f, 0.58f, 0.73f, 0.88f};
  const float sizes[] = {0.22f, 0.24f, 0.2f, 0.16f};
  for (int i = 0; i < 4; ++i) {
    const float t = ts[i];
    // The same curve as the stem above. If one formula or control point changes without the other,
    // the flowers come away from the stem.
    const glm::vec2 q = (1 - t) * (1 - t) * a + 2 * (1 - t) * t * b + t * t * tip;
    // The upper sepal is 0.9 of the size long, so a centre 0.9 of the size below the curve puts
    // its tip on the stem when the turn is zero.
    orchid_bloom(s, q + glm::vec2(0.0f, sizes[i] * 0.9f), sizes[i], hex(0xf4e0f4), hex(0xc03a8a),
                 hex(0xd02a6a), s.uniform(-0.3f, 0.3f));
  }
  body(s, tip, glm::vec2(0.02f, 0.03f), 0.5f, hex(0x6a8a3a), hex(0xd8e8a0), 0.0f);
}

void candle(Scene& s) {
  // A candle burning beside an open book in a dark, warm room.
  const glm::vec2 flame(0.68f, 0.28f);
  const Noise n = s.noise.fork(54);
  // Brightness is 1.52 at the flame and sinks towards 0.62 far away, about 0.87 at a distance of
  // 0.5. Wall, books, shelves and frames multiply by it so they share one light.
  auto glow = [&](glm::vec2 p) { return 0.62f + 0.9f * std::exp(-glm::length(p - flame) * 2.6f); };
  s.canvas.shade([&](glm::vec2 p, Rgb& c) {
    // Old plaster, lit warm near the flame and falling into shadow away from it.
    const float plaster = n.fbm(p * 8.0f, 5) * 0.5f + 0.5f;
    const float stains = n.fbm(p * 2.5f + 7.0f, 4);
    c = glm::mix(hex(0x2a1a10), hex(0x8a6038), plaster) * (1.0f + 0.4f * stains) * glow(p);
  });
  // A shelf of books on the wall behind.
  for (const float shelf : {0.22f, 0.47f}) {
    // The lower shelf keeps room at its left end for a globe.
    float x = shelf > 0.3f ? 0.16f : 0.02f;
    // Each book advances x by at least 0.015 + 0.002, so the loop always ends.
    while (x < 0.5f) {
      const float w = s.uniform(0.015f, 0.04f), h = s.uniform(0.1f, 0.17f);
      const Rgb cover = glm::mix(hex(0x5a1a14), glm::mix(hex(0x1a3a5a), hex(0x2a4a1a), s.uniform(0.0f, 1.0f)),
                                 s.uniform(0.0f, 1.0f));
      const float lean = s.chance(0.15f) ? s.uniform(0.1f, 0.3f) : 0.0f;
      const Region r{x, shelf - h - 0.02f, x + w + 0.04f, shelf};
      s.canvas.shade(r, [&](glm::vec2 p, Rgb& c) {
        const glm::vec2 centre(x + w * 0.5f, shelf - h * 0.5f);
        // Turning about the lower right corner keeps that corner on the shelf when a book leans.
        const glm::vec2 q = unrotate(p, glm::vec2(x + w, shelf), lean);
        const float d = box(q, centre, glm::vec2(w * 0.5f, h * 0.5f));
        const float across = (q.x - x) / w;
        const bool band =
            std::fabs(q.y - (shelf - h * 0.8f)) < 0.004f || std::fabs(q.y - (shelf - h * 0.2f)) < 0.004f;
        // The sine is zero at both edges of the spine and 1 in the middle, which rounds it:
        // brightness goes from 0.6 up to 1.1.
        const Rgb spine = (band ? hex(0xd8b060) : cover) * (0.6f + 0.5f * std::sin(across * 3.1416f));
        blend(c, spine * glow(p), coverage(d, s.px));
      });
      x += w + (lean > 0.0f ? 0.03f : 0.002f);
    }
    s.canvas.shade(Region{0.0f, shelf, 0.52f, shelf + 0.02f}, [&](glm::vec2 p, Rgb& c) {
      c = hex(0x5a3420) * glow(p) * (0.8f + 0.2f * n.fbm(glm::vec2(p.x * 100.0f, p.y * 10.0f), 2));
    });
  }
  // The globe spans x = 0.022 to 0.138, inside the gap left before 0.16 on the lower shelf. Its
  // stand reaches down to the shelf at 0.47.
  const glm::vec2 globe(0.08f, 0.395f);
  trunk(s, {globe.x, 0.47f}, globe, 0.012f, 0.004f, hex(0x8a6020));
  const Noise land = s.noise.fork(56);
  s.canvas.shade(Region::around(globe, glm::vec2(0.065f)), [&](glm::vec2 p, Rgb& c) {
    const float a = coverage(circle(p, globe, 0.058f), s.px);
    if (a <= 0.0f) return;
    const glm::vec3 nrm = dome_normal(p, globe, glm::vec2(0.058f));
    const bool continent = land.fbm(glm::vec2(nrm.x * 3.0f + 0.5f, nrm.y * 3.0f), 4) > 0.1f;
    const Rgb surface = continent ? hex(0xc8a860) : hex(0x2a5a7a);
    // A light direction pointing right is passed in place of the default, since the flame stands
    // to the globe's right.
    blend(c,
          surface * (0.3f + 0.9f * diffuse(nrm, glm::normalize(glm::vec3(0.8f, 0.2f, 0.6f)))) +
              Rgb(0.3f) * highlight(nrm, 30.0f, glm::normalize(glm::vec3(0.8f, 0.2f, 0.6f))),
          a);
  });
  // A window on the night outside, with a few stars.
  s.canvas.shade(Region{0.82f, 0.02f, 1.0f, 0.36f}, [&](glm::vec2 p, Rgb& c) {
    const float frame = box(p, {0.93f, 0.19f}, {0.1f, 0.16f});
    // Two panes are painted over the frame. They end at 0.175 and start again at 0.205, so the
    // strip of frame between them becomes the crossbar.
    const float pane =
        std::min(box(p, {0.93f, 0.105f}, {0.085f, 0.07f}), box(p, {0.93f, 0.275f}, {0.085f, 0.07f}));
    blend(c, hex(0x4a2a18) * glow(p), coverage(frame, s.px));
    // The night is not multiplied by glow, so the candle does not light it. Stars come from
    // hashing cells 1/400 wide and keeping values above 0.995, roughly one cell in two hundred.
    const Rgb night =
        glm::mix(hex(0x0a1030), hex(0x1a2a5a), (p.y - 0.02f) / 0.34f) +
        Rgb(0.5f) *
            smooth(0.995f, 1.0f, n.hash01(static_cast<int>(p.x * 400.0f), static_cast<int>(p.y * 400.0f)));
    blend(c, night, coverage(pane, s.px));
  });
  // A small framed landscape hanging below the window.
  s.canvas.shade(Region{0.82f, 0.4f, 1.0f, 0.66f}, [&](glm::vec2 p, Rgb& c) {
    const float frame = box(p, {0.91f, 0.53f}, {0.075f, 0.1f}, 0.004f);
    const float canvas = box(p, {0.91f, 0.53f}, {0.058f, 0.083f});
    blend(c, glm::mix(hex(0x6a4010), hex(0xe0b050), n.fbm(p * 90.0f, 2) * 0.5f + 0.5f) * glow(p),
          coverage(frame, s.px));
    const float hill = 0.56f + 0.02f * std::sin(p.x * 90.0f);
    const Rgb scene =
        p.y > hill ? hex(0x3a5a2a) : glm::mix(hex(0xe08a4a), hex(0x4a5a9a), (hill - p.y) / 0.09f);
    blend(c, scene * glow(p), coverage(canvas, s.px));
  });
  // This overwrites everything below y = 0.72, so the wall has to be finished before it and
  // objects on the table drawn after it.
  wood_table(s, 0.72f, hex(0x2a160a), hex(0x8a5028));
  // The table takes the light in a pool around the candle's foot.
  s.canvas.shade(Region{0.0f, 0.72f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    // Scaling y by 2.5 flattens the pool into an ellipse, as seen at a slant. It only affects the
    // bare wood: what is drawn later has its own shading.
    c *= 0.35f + 1.0f * std::exp(-glm::length((p - glm::vec2(flame.x, 0.8f)) * glm::vec2(1.0f, 2.5f)) * 2.5f);
  });
  // An inkwell with a quill at the table's far end.
  const glm::vec2 ink(0.88f, 0.88f);
  body(s, ink, glm::vec2(0.05f, 0.04f), 0.0f, hex(0x05080a), hex(0x3a4a5a), 0.0f);
  body(s, ink - glm::vec2(0.0f, 0.045f), glm::vec2(0.022f, 0.012f), 0.0f, hex(0x4a3010), hex(0xd8a050), 0.0f);
  leaf_shape(s, ink - glm::vec2(0.0f, 0.05f), ink + glm::vec2(-0.2f, -0.32f), 0.05f, hex(0x8a7a6a),
             hex(0xfff4e8));
  // Dried rose petals scattered on the table.
  for (int i = 0; i < 14; ++i) {
    const glm::vec2 at(s.uniform(0.05f, 0.95f), s.uniform(0.9f, 0.99f));
    const float ang = s.uniform(0.0f, 6.28f);
    leaf_shape(s, at, at + glm::vec2(std::cos(ang), std::sin(ang) * 0.4f) * 0.03f, 0.02f, hex(0x4a0a10),
               hex(0xb0303a));
  }
  // The book, open: two pages bowing from the spine, lines of text, page edges.
  s.canvas.shade(Region{0.0f, 0.5f, 0.7f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    const float spine = 0.32f;
    const float u = (p.x - spine) / 0.28f;  // −1 … 1 across the spread
    // The lift is 0.06 at the spine and zero at the outer edges, so the page top runs from y =
    // 0.56 in the middle to 0.66 at the sides. The test on u stops the parabola from going
    // negative beyond the pages.
    const float lift = 0.06f * (1.0f - u * u) * (std::fabs(u) < 1.0f ? 1.0f : 0.0f);
    const float top = 0.62f - lift + 0.04f * std::fabs(u);
    const float bottom = 0.9f + 0.02f * std::fabs(u);
    const float a = coverage(std::max({top - p.y, p.y - bottom, std::fabs(u) - 1.0f}), s.px * 1.2f);
    if (a <= 0.0f) return;
    // Height measured between the curved top and bottom, 0 to 1, so the lines of text bend with
    // the page.
    const float v = (p.y - top) / (bottom - top);
    Rgb paper = hex(0xf0dcb0) * (0.6f + 0.4f * smooth(0.0f, 0.5f, std::fabs(u))) *
                (0.9f + 0.1f * n.fbm(p * 300.0f, 2));
    const bool line = std::fabs(fract(v * 18.0f) - 0.5f) < 0.12f && v > 0.08f && v < 0.92f &&
                      std::fabs(u) > 0.12f && std::fabs(u) < 0.9f;
    // The floor gives one noise row per line of text, so a word keeps its shape over the height of
    // the line and each line has different gaps.
    const float word =
        smooth(0.2f, 0.4f, n.fbm(glm::vec2(p.x * 180.0f, std::floor(v * 18.0f) * 3.0f), 2) * 0.5f + 0.5f);
    if (line) paper = glm::mix(paper, hex(0x3a2a1a), 0.7f * word);
    paper *= 0.7f + 0.45f * std::exp(-glm::length(p - flame) * 2.0f);
    if (std::fabs(u) < 0.03f) paper *= 0.6f;
    blend(c, paper, a);
  });
  // The candle: a cream pillar with drips, a wick and a flame with its glow.
  s.canvas.shade(Region{0.55f, 0.15f, 0.82f, 0.8f}, [&](glm::vec2 p, Rgb& c) {
    const float drips = 0.02f * std::max(0.0f, n.fbm(glm::vec2(p.x * 60.0f, 0.0f), 2)) * 3.0f;
    // The box ends at y = 0.34, while the wavy cut stays between 0.341 and 0.349. The cut
    // therefore always decides the candle's top and gives it an uneven rim.
    const float d =
        std::max(box(p, {0.68f, 0.56f}, {0.07f, 0.22f}), 0.345f + 0.004f * std::sin(p.x * 200.0f) - p.y);
    const float a = coverage(d, s.px);
    if (a > 0.0f) {
      const float across = (p.x - 0.68f) / 0.07f;
      const float warmth = smooth(0.5f, 0.34f, p.y);
      Rgb wax = glm::mix(hex(0x8a6a4a), hex(0xfff0d0), glm::clamp(0.7f - across * 0.4f, 0.0f, 1.0f)) *
                (0.7f + 0.3f * warmth);
      wax += hex(0xffa040) * warmth * 0.35f;
      wax *= 0.95f + 0.08f * n.fbm(glm::vec2(p.x * 40.0f, p.y * 8.0f), 3);
      if (p.y < 0.34f + drips * 4.0f && std::fabs(across) > 0.6f) wax *= 1.1f;
      blend(c, wax, a);
    }
    // Outside the wax test because the wick rises above the candle, and before the flame so that
    // the flame covers its upper end.
    blend(c, hex(0x1a1008), coverage(segment(p, {0.68f, 0.345f}, {0.683f, 0.31f}, 0.0025f), s.px));
    const glm::vec2 q = p - flame;
    // Above the flame's centre x is stretched more and more, by 1.7 at 0.05 up, which pinches the
    // ellipse into a point. Below the centre it stays round.
    const float fd = ellipse(glm::vec2(q.x * (1.0f + std::max(0.0f, -q.y) * 14.0f), q.y),
                             glm::vec2(0.0f, 0.0f), glm::vec2(0.022f, 0.055f));
    const float fa = coverage(fd, s.px * 2.0f);
    const float core = std::exp(-glm::dot(q - glm::vec2(0.0f, 0.02f), q - glm::vec2(0.0f, 0.02f)) / 0.0003f);
    blend(c,
          glm::mix(hex(0xff8a20), hex(0xfff8e0), smooth(0.045f, -0.01f, q.y)) + hex(0x4060ff) * core * 0.4f,
          fa);
  });
  // The glow and shafts come last so that their light spills over the finished room.
  sun(s, flame, 0.0f, Rgb(1.0f), hex(0xffa850), 0.12f);
  light_shafts(s, flame, hex(0xff9a40), 0.06f, 20);
}

void orchids(Scene& s) {
  // A damp meadow with spikes of small pink wild orchids.
  sky(s, Gradient{{0.0f, hex(0x8ab0d0)}, {1.0f, hex(0xe8eee0)}}, 0.3f, 0.1f);
  // The crowns go in before the ground, which starts at 0.28 and hides the lower part of those
  // that hang below it.
  for (int i = 0; i < 14; ++i)
    crown(s, {s.uniform(0.0f, 1.0f), s.uniform(0.15f, 0.3f)}, s.uniform(0.06f, 0.12f), hex(0x3a5a3a),
          hex(0x9ab888));
  ground(s, Region{0.0f, 0.28f, 1.0f, 1.0f}, {hex(0x2a4a1a), hex(0x7aa058), hex(0xb8d080), 0.35f, 10.0f, 1});
  grass(s, Region{0.0f, 0.3f, 1.0f, 1.0f}, 1400, hex(0x2a4a18), hex(0xa0c860), 0.08f);
  for (int i = 0; i < 22; ++i) {
    // The exponent below 1 favours the foreground: a draw of 0.5 gives y of about 0.76. The next
    // line recovers the depth, 0 far and 1 near, that sizes the whole plant.
    const float y = 0.38f + 0.62f * std::pow(s.uniform(0.0f, 1.0f), 0.7f);
    const float t = (y - 0.38f) / 0.62f;
    const glm::vec2 foot(s.uniform(0.0f, 1.0f), y + 0.05f);
    const float h = 0.08f + 0.35f * t;
    const Rgb pink = glm::mix(hex(0xc04a9a), hex(0xf0a0d8), s.uniform(0.0f, 1.0f));
    trunk(s, foot, foot - glm::vec2(0.0f, h), 0.004f + 0.006f * t, 0.002f + 0.003f * t, hex(0x4a7a30));
    leaf_shape(s, foot, foot + glm::vec2(s.uniform(-0.1f, 0.1f), -h * 0.4f), 0.02f + 0.03f * t, hex(0x2a5a1a),
               hex(0x7ab048));
    // Florets crowd the upper half of the spike, smaller towards its tip.
    const int florets = 14;
    for (int k = 0; k < florets; ++k) {
      const float ft = static_cast<float>(k) / florets;
      // Even and odd florets sit on opposite sides of the stem. ft runs from 0 to 13/14, so they
      // climb from half the height to about 0.96 of it, each overlapping the one below.
      const glm::vec2 at = foot - glm::vec2((k % 2 ? 1.0f : -1.0f) * h * 0.04f, h * (0.5f + 0.5f * ft));
      const float r = h * 0.07f * (1.0f - ft * 0.6f);
      flower(s, at,
             {.petals = 5,
              .radius = r,
              .petal_width = 0.55f,
              .centre = 0.2f,
              .petal_base = pink * 0.7f,
              .petal_tip = pink * 1.1f,
              .heart = hex(0xfff0f8),
              .angle = s.uniform(0.0f, 1.2f),
              .tilt = 0.8f});
    }
  }
}

void colors(Scene& s) {
  // Inks poured together and swirled: warped bands of colour with bright
  // edges where one flows into another.
  const Noise n = s.noise.fork(55);
  // The first and last stops are close in colour, so the wrap from 1 back to 0 in bands does not
  // tear a hard edge through the picture.
  const Gradient palette{{0.0f, hex(0x1a1a6a)},  {0.15f, hex(0x2a6ad8)}, {0.3f, hex(0x20c8c0)},
                         {0.45f, hex(0xf8e8d0)}, {0.58f, hex(0xffb020)}, {0.72f, hex(0xf0402a)},
                         {0.86f, hex(0xb02a8a)}, {1.0f, hex(0x3a1a6a)}};
  s.canvas.shade([&](glm::vec2 p, Rgb& c) {
    // Warping an already warped position folds the noise into itself, which gives the poured,
    // curling look. The sheen below samples the same q, so it follows the swirls.
    const glm::vec2 q = n.warp(n.warp(p * 2.2f, 1.2f, 4), 1.0f, 4);
    const float f = n.fbm(q, 5) * 0.5f + 0.5f;
    // The value crosses the palette about 2.5 times as f goes from 0 to 1, drifting with x. For f
    // = 0.5 and p.x = 0.5 it is 1.4, so the colour is taken at 0.4.
    const float bands = fract(f * 2.5f + p.x * 0.3f);
    Rgb colour = palette.at(bands);
    // Thin pale veins where the bands meet, and a marbled sheen.
    const float vein = std::exp(-std::pow((fract(f * 10.0f) - 0.5f) / 0.04f, 2.0f));
    colour = glm::mix(colour, hex(0xfff8f0), vein * 0.35f);
    colour *= 0.85f + 0.25f * n.fbm(q * 3.0f, 3);
    c = colour;
  });
}

// The scene functions have internal linkage, so this table is how other code reaches them. A new
// scene needs an entry here.
const SceneEntry SCENES[] = {
    {"rose", rose_scene}, {"lotus", lotus},   {"coffee", coffee},   {"asters", asters},
    {"orchid", orchid},   {"candle", candle}, {"orchids", orchids}, {"colors", colors},
};

}  // namespace

// The span views a static array without copying it, so it stays valid for the whole run of the
// program.
std::span<const SceneEntry> bloom_scenes() {
  return SCENES;
}

}  // namespace pictures
