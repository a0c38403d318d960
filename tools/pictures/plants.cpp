/*
 * Paints trees, leaves and flowers, mostly pixel by pixel: a signed distance gives the outline,
 * coverage softens it, and noise with a surface normal or a simple side-to-side term gives the
 * shade that is blended in. Larger plants are built from smaller calls: a row from single pines, a
 * palm's stem from short trunk pieces, a sunflower from two flowers under a seed head. Later
 * shapes cover earlier ones, so the order of calls decides what lies in front. Random placement
 * draws from the scene in sequence, so adding or removing a draw changes the ones that follow.
 */
#include "plants.h"

#include <array>
#include <cmath>
#include <vector>

#include "light.h"
#include "shapes.h"

namespace pictures {

namespace {
constexpr float PI = 3.14159265f;
constexpr float TAU = 6.28318531f;

// Floor rounds down, so negative input also lands in 0 … 1: −0.25 gives 0.75. The callers that
// pass angles rely on this.
float fract(float v) {
  return v - std::floor(v);
}
}  // namespace

void pine(Scene& s, glm::vec2 base, float height, float width, Rgb dark, Rgb light) {
  const Noise n = s.noise.fork(1000);
  // Taller trees get more tiers, not just larger ones: a height of 0.25 gives 7 + 7 = 14.
  const float tiers = 7.0f + std::floor(height * 30.0f);
  // A random phase keeps the tiers of neighbouring pines from lining up.
  const float phase = s.uniform(0.0f, 1.0f);
  s.canvas.shade(Region{base.x - width * 0.6f, base.y - height, base.x + width * 0.6f, base.y + s.px * 2.0f},
                 [&](glm::vec2 p, Rgb& c) {
                   const float t = (base.y - p.y) / height;  // 0 foot, 1 tip
                   if (t < 0.0f || t > 1.0f) return;
                   const float dx = p.x - base.x;
                   // Each tier's boughs are widest at their lower edge and droop outwards.
                   const float tier = fract(t * tiers + phase);
                   // Tier is 0 at a bough's lower edge and nears 1 at its top. Halfway up the tree
                   // that makes spread fall from 0.5 to 0.275 within each tier, then jump back
                   // out, which cuts the sawtooth outline.
                   const float spread = (1.0f - t) * (0.55f + 0.45f * (1.0f - tier));
                   const float jag = 0.85f + 0.3f * n.fbm(glm::vec2(p.x * 300.0f, p.y * 120.0f), 2);
                   // The added pixel keeps the tip visible where spread shrinks to zero.
                   const float half = width * 0.5f * spread * jag + s.px;
                   const float d = std::fabs(dx) - half;
                   float a = coverage(d, s.px * 1.2f);
                   if (std::fabs(dx) < width * 0.025f && t < 0.12f) a = 1.0f;  // the trunk at the foot
                   if (a <= 0.0f) return;
                   // Side runs from −1 at the left edge to 1 at the right. It is subtracted from
                   // the light below, so with average needles and tier 0 the left edge gets 0.85
                   // and the right 0.15.
                   const float side = glm::clamp(dx / (half + 1e-5f), -1.0f, 1.0f);
                   const float needles = n.fbm(glm::vec2(p.x * 500.0f, p.y * 260.0f), 2) * 0.5f + 0.5f;
                   const float lit =
                       glm::clamp(0.5f - side * 0.35f + tier * 0.2f + (needles - 0.5f) * 0.6f, 0.0f, 1.0f);
                   blend(c, glm::mix(dark, light, lit), a);
                 });
}

void pine_row(Scene& s, float base, float min_h, float max_h, int count, Rgb dark, Rgb light) {
  // Trees grow in stands: a slow noise along the row decides where they are
  // tall and crowded and where the row thins out.
  // About count trees stand in the end, since thin stretches skip some.
  const Noise stands = s.noise.fork(1050);
  // For a count of 10 this makes 16 tries. At a middling vigour of 0.5 each passes with a chance
  // of 0.675, which leaves about 11 trees.
  for (int i = 0; i < count * 8 / 5; ++i) {
    const float x = s.uniform(-0.05f, 1.05f);
    const float vigour = smooth(-0.5f, 0.5f, stands.fbm(glm::vec2(x * 4.0f, base * 10.0f), 2));
    if (!s.chance(0.35f + 0.65f * vigour)) continue;
    // The random part stops at 0.7 and vigour adds up to 0.3, so trees come near max_h only where
    // the stand is dense.
    const float h = glm::mix(min_h, max_h, glm::clamp(s.uniform(0.0f, 0.7f) + 0.3f * vigour, 0.0f, 1.0f));
    pine(s, {x, base + s.uniform(-0.01f, 0.02f) * max_h * 3.0f}, h, h * s.uniform(0.32f, 0.45f), dark, light);
  }
}

void crown(Scene& s, glm::vec2 centre, float radius, Rgb dark, Rgb light) {
  const Noise n = s.noise.fork(1100);
  const int clumps = 14;
  for (int i = 0; i < clumps; ++i) {
    const float ang = s.uniform(0.0f, TAU);
    // The square root spreads clumps evenly over the disc; a plain uniform draw would crowd them
    // at the centre. A clump's circle can reach 0.55 + 0.5 = 1.05 radii out.
    const float dist = radius * 0.55f * std::sqrt(s.uniform(0.0f, 1.0f));
    const glm::vec2 at = centre + glm::vec2(std::cos(ang), std::sin(ang) * 0.8f) * dist;
    const float r = radius * s.uniform(0.35f, 0.5f);
    // Clumps low and to the right sit in the crown's own shadow.
    const float shadow = glm::clamp(0.5f + (at.x - centre.x + at.y - centre.y) / radius * 0.6f, 0.0f, 1.0f);
    s.canvas.shade(Region::around(at, glm::vec2(r * 1.3f)), [&](glm::vec2 p, Rgb& c) {
      // The noise moves the outline by up to about a quarter of r, which the region's margin of
      // 1.3 r leaves room for.
      const float edge = n.fbm(p * 90.0f, 3) * r * 0.25f;
      const float a = coverage(circle(p, at, r) + edge, s.px * 1.5f);
      if (a <= 0.0f) return;
      // Leaves catch the light in small separate flecks.
      const float leaves =
          smooth(-0.2f, 0.5f, n.fbm(p * 180.0f, 2)) * 0.7f + (n.fbm(p * 500.0f, 1) * 0.5f + 0.5f) * 0.3f;
      const float lit = diffuse(dome_normal(p, at, glm::vec2(r))) * (1.0f - 0.55f * shadow);
      blend(c, glm::mix(dark, light, glm::clamp(lit * 0.85f + leaves * 0.35f - 0.1f, 0.0f, 1.0f)), a);
    });
  }
}

void trunk(Scene& s, glm::vec2 base, glm::vec2 top, float w0, float w1, Rgb bark) {
  const Noise n = s.noise.fork(1200);
  // Base and top must differ, since an axis of zero length has no direction to normalise.
  const glm::vec2 axis = glm::normalize(top - base);
  const float m = std::max(w0, w1);
  s.canvas.shade(Region{std::min(base.x, top.x) - m, std::min(base.y, top.y) - m, std::max(base.x, top.x) + m,
                        std::max(base.y, top.y) + m},
                 [&](glm::vec2 p, Rgb& c) {
                   const float d = tapered(p, base, top, w0, w1);
                   const float a = coverage(d, s.px * 1.2f);
                   if (a <= 0.0f) return;
                   const glm::vec2 rel = p - base;
                   const float along = glm::dot(rel, axis);
                   const float t = glm::clamp(along / glm::length(top - base), 0.0f, 1.0f);
                   const float half = w0 + (w1 - w0) * t;
                   const float across = (rel.x * axis.y - rel.y * axis.x) / half;  // −1 … 1
                   // This is the outward part of a cylinder's normal, 1 on the centre line and 0
                   // at the edges. The max guards the root on soft edge pixels, where across
                   // passes 1.
                   const float round = std::sqrt(std::max(0.0f, 1.0f - across * across));
                   // Across is counted in half-widths, so the furrows narrow with the taper
                   // instead of running off the side.
                   const float furrows = n.fbm(glm::vec2(across * 3.0f, along * 40.0f), 4);
                   const float shade = glm::clamp(
                       0.45f + 0.4f * (-across * 0.6f + round * 0.5f) + furrows * 0.3f, 0.1f, 1.2f);
                   blend(c, bark * shade, a);
                 });
}

void palm(Scene& s, glm::vec2 base, glm::vec2 top, float frond, Rgb bark, Rgb dark, Rgb light) {
  const Noise n = s.noise.fork(1300);
  // The trunk bends: a quadratic curve through a pulled-aside middle.
  const glm::vec2 bend = (base + top) * 0.5f + glm::vec2((top.x - base.x) * 0.4f + 0.02f, 0.0f);
  glm::vec2 prev = base;
  for (int i = 1; i <= 12; ++i) {
    const float t = static_cast<float>(i) / 12.0f;
    const glm::vec2 q = (1 - t) * (1 - t) * base + 2 * (1 - t) * t * bend + t * t * top;
    // Each piece starts at the width where the last one ended, so the joints show no step. The
    // stem narrows from 0.09 to 0.05 of the frond length.
    const float w0 = frond * (0.09f - 0.04f * (t - 1.0f / 12.0f)), w1 = frond * (0.09f - 0.04f * t);
    trunk(s, prev, q, w0, w1, bark);
    // Rings where old fronds fell.
    const glm::vec2 ring = q;
    s.canvas.shade(Region::around(ring, glm::vec2(w1 * 1.3f)), [&](glm::vec2 p, Rgb& c) {
      const float d = std::fabs(p.y - ring.y - (p.x - ring.x) * 0.2f) - s.px * 1.2f;
      if (glm::length(p - ring) < w1) blend(c, bark * 0.45f, coverage(d, s.px) * 0.8f);
    });
    prev = q;
  }
  const int fronds = 9;
  for (int f = 0; f < fronds; ++f) {
    // Before the random jitter, frond 4 points straight up and the others fan out about 43 degrees
    // apart, ending 171 degrees to either side.
    const float ang =
        -PI * 0.5f + (static_cast<float>(f) / (fronds - 1) - 0.5f) * PI * 1.9f + s.uniform(-0.12f, 0.12f);
    const float len = frond * s.uniform(0.8f, 1.1f);
    const glm::vec2 dir(std::cos(ang), std::sin(ang));
    // Fronds arc out and droop under their own weight.
    std::array<glm::vec2, 16> pts;
    for (int i = 0; i < 16; ++i) {
      const float t = static_cast<float>(i) / 15.0f;
      // The droop grows with the square of t, so a frond leaves the crown along dir and bends more
      // and more towards its tip. A level frond drops 0.55 of its length, an upright one 0.33.
      pts[i] = top + dir * len * t + glm::vec2(0.0f, len * 0.55f * t * t * (0.6f + 0.4f * std::fabs(dir.x)));
    }
    const float shade = 0.55f + 0.45f * std::max(0.0f, -dir.y);
    s.canvas.shade(Region::around(top, glm::vec2(len * 1.15f)), [&](glm::vec2 p, Rgb& c) {
      // Finds the nearest point on the frond's 15 segments. Best is the distance to it, tb its
      // place from 0 at the crown to 1 at the tip, and the sign of sideb, a cross product, tells
      // the two sides of the rib apart.
      float best = 1e9f, tb = 0.0f, sideb = 0.0f;
      for (int i = 0; i < 15; ++i) {
        const glm::vec2 a = pts[i], e = pts[i + 1] - pts[i];
        const float h = glm::clamp(glm::dot(p - a, e) / glm::dot(e, e), 0.0f, 1.0f);
        const glm::vec2 off = p - a - e * h;
        const float d = glm::length(off);
        if (d < best) {
          best = d;
          tb = (static_cast<float>(i) + h) / 15.0f;
          sideb = off.x * e.y - off.y * e.x;
        }
      }
      // Leaflets: the blade is cut into a comb of narrow fingers.
      const float width = len * 0.2f * std::sin(PI * std::min(1.0f, tb * 1.1f)) + s.px;
      // One side is shifted by half a step, so leaflets alternate across the rib: at tb 0.5 one
      // side is in a gap while the other is at a leaflet's centre.
      const float comb = fract(tb * 34.0f + (sideb > 0.0f ? 0.5f : 0.0f));
      const float finger = std::fabs(comb - 0.5f) * 2.0f;  // 0 centre of a leaflet, 1 the gap
      // The gaps close up near the rib and reach full depth a quarter of the width out, where they
      // leave 25% of the blade.
      const float reach = width * (1.0f - 0.75f * finger * smooth(0.02f, 0.25f, best / width));
      const float d = best - reach;
      // Beyond tb 0.91 the blade is only about a pixel wide, so the second coverage draws a thin
      // rib that carries the frond to its tip and stays whole across the gaps.
      const float a = std::max(coverage(d, s.px * 1.3f), coverage(best - s.px * 1.5f, s.px));
      if (a <= 0.0f) return;
      const float grain = n.fbm(p * 400.0f, 2) * 0.15f;
      const float lit =
          glm::clamp(shade * (0.55f + 0.45f * (1.0f - best / (width + 1e-5f))) + grain, 0.0f, 1.0f);
      blend(c, glm::mix(dark, light, lit), a);
    });
  }
}

void leaf_shape(Scene& s, glm::vec2 stem, glm::vec2 tip, float width, Rgb dark, Rgb light) {
  const Noise n = s.noise.fork(1400);
  const glm::vec2 axis = tip - stem;
  const float len = glm::length(axis);
  // Stem and tip must differ, as the length is divided by here and again for along.
  const glm::vec2 dir = axis / len;
  s.canvas.shade(Region::around((stem + tip) * 0.5f, glm::vec2(len * 0.55f + width)), [&](glm::vec2 p,
                                                                                          Rgb& c) {
    const float d = leaf(p, stem, tip, width, 0.4f);
    const float a = coverage(d, s.px * 1.2f);
    if (a <= 0.0f) return;
    const glm::vec2 rel = p - stem;
    const float along = glm::dot(rel, dir) / len;
    const float side = (rel.x * dir.y - rel.y * dir.x) / width;
    // Longer leaves carry more side veins, so they stay as finely drawn as small ones.
    const float count = 6.0f + len * 14.0f;
    // Along and side are measured within the leaf, so the stem position is added to give leaves in
    // different places a different wander.
    const float wander = n.fbm(glm::vec2(along * 4.0f, side * 2.0f) + stem * 20.0f, 3) * 0.8f;
    // The tenth power leaves thin lines at the peaks of the sine: 0.9 falls to 0.35 and 0.7 to
    // 0.03. Using the size of side without its sign mirrors the veins about the rib, and they
    // slant towards the tip as they run outwards.
    const float veins = std::pow(
        std::fabs(std::sin((along * count - std::fabs(side) * 2.2f * count / 9.0f + wander) * PI)), 10.0f);
    // The rib is narrow: at side 0.05 it has faded to about a tenth.
    const float rib = std::exp(-side * side * 900.0f);
    const float fold = side > 0.0f ? 0.8f : 1.0f;  // the leaf folds a little along its rib
    float lit = (0.45f + 0.45f * (1.0f - std::fabs(side) * 1.6f)) * fold + n.fbm(p * 200.0f, 3) * 0.08f;
    // Mottling and the fine net of minor veins between the main ones.
    lit += n.fbm(p * 10.0f, 3) * 0.2f + n.fbm(p * 2.5f + 5.0f, 3) * 0.3f -
           smooth(0.8f, 0.95f, n.ridged(p * 45.0f, 2)) * 0.12f;
    Rgb colour = glm::mix(dark, light, glm::clamp(lit, 0.0f, 1.0f));
    colour = glm::mix(colour, light * 1.15f, glm::clamp(rib * 0.7f + veins * 0.25f, 0.0f, 1.0f));
    blend(c, colour, a);
  });
}

void maple_leaf(Scene& s, glm::vec2 centre, float size, float angle, Rgb base, Rgb edge) {
  const Noise n = s.noise.fork(1500);
  const glm::vec2 stem_end = centre + glm::vec2(std::sin(angle), std::cos(angle)) * size * 1.25f;
  s.canvas.shade(Region::around(centre, glm::vec2(size * 1.4f)), [&](glm::vec2 p, Rgb& c) {
    const glm::vec2 q = unrotate(p, centre, angle) - centre;
    const float r = glm::length(q) / size;
    // The cosine of 2.5 times this angle peaks in size every 72 degrees, which puts lobes at 0,
    // ±72 and ±144 degrees. It is zero at 180, where the stem's notch lies.
    const float th = std::atan2(q.x, -q.y);  // 0 points up
    // Five lobes with serrated edges, the lower two smaller, a notch at the stem.
    const float lobes = std::pow(std::fabs(std::cos(th * 2.5f)), 0.6f);
    const float teeth = 0.06f * std::fabs(std::sin(th * 22.0f));
    // The lobes at ±144 degrees, about 2.51 radians, lose nearly the full 30%, while those at ±72,
    // about 1.26, lose nothing.
    const float lower = 1.0f - 0.3f * smooth(1.6f, 2.6f, std::fabs(th));
    const float outline = (0.45f + 0.55f * lobes) * lower - teeth;
    // Multiplying by size turns the gap along the radius back into picture units, which coverage
    // needs to compare with a pixel.
    const float d = (r - outline) * size;
    const float stalk = tapered(p, centre, stem_end, size * 0.04f, size * 0.02f);
    const float a = std::max(coverage(d, s.px * 1.3f), coverage(stalk, s.px));
    if (a <= 0.0f) return;
    // Veins run from the stem point to each lobe.
    const float vein_dir = std::fabs(fract(th / (TAU / 5.0f) + 0.5f) - 0.5f) * 5.0f;
    // Angle offset times r is a sideways distance, so a vein keeps an even width instead of
    // fanning out from the centre. The last factor fades it before the lobe tips.
    const float vein = std::exp(-vein_dir * vein_dir * r * r * 60.0f) * smooth(0.95f, 0.2f, r);
    const float mottle = n.fbm(p * 60.0f, 4);
    Rgb colour = glm::mix(base, edge, glm::clamp(r * 0.9f + mottle * 0.4f, 0.0f, 1.0f));
    colour *= 0.85f + 0.25f * (1.0f - r) + 0.1f * n.fbm(p * 300.0f, 2);
    colour = glm::mix(colour, base * 1.25f + Rgb(0.05f), vein * 0.6f);
    blend(c, colour, a);
  });
}

void flower(Scene& s, glm::vec2 centre, const FlowerStyle& st) {
  const Noise n = s.noise.fork(1600);
  const float step = TAU / static_cast<float>(st.petals);
  const float R = st.radius;
  s.canvas.shade(Region::around(centre, glm::vec2(R * 1.1f)), [&](glm::vec2 p, Rgb& c) {
    glm::vec2 q = p - centre;
    // Dividing by tilt undoes the foreshortening, so petals are worked out on a round flower. With
    // a tilt of 0.5, a pixel 0.1 below the centre counts as 0.2 away.
    q.y /= st.tilt;
    const float r = glm::length(q);
    if (r > R * 1.05f) return;
    const float th = std::atan2(q.y, q.x) - st.angle;
    // Petals overlap: the nearest two decide the pixel, the nearer on top.
    const float k = std::round(th / step);
    float best_d = 1e9f, best_across = 0.0f, best_along = 0.0f;
    // The petals on either side are tested too, because a petal wider than one step reaches into
    // its neighbours' sectors.
    for (float j = k - 1.0f; j <= k + 1.0f; j += 1.0f) {
      const float a = j * step;
      const glm::vec2 dir(std::cos(a), std::sin(a));
      const float along = q.x * dir.x + q.y * dir.y;
      const float across = -q.x * dir.y + q.y * dir.x;
      const float wobble = 1.0f + 0.08f * n.gradient(glm::vec2(j * 3.1f, 0.5f));
      // In the petal's own axes the ellipse runs from 0.02 R to 1.02 R before the wobble, so
      // petals start almost at the centre.
      const float d = ellipse(glm::vec2(along, across), glm::vec2(R * 0.52f * wobble, 0.0f),
                              glm::vec2(R * 0.5f * wobble, R * st.petal_width * 0.5f));
      // The smallest signed distance wins, so where two petals overlap, the border falls where the
      // pixel is equally deep in both.
      if (d < best_d) {
        best_d = d;
        best_across = across / (R * st.petal_width * 0.5f);
        best_along = along / R;
      }
    }
    // The distance was taken on the untilted flower, so it is scaled back before being compared
    // with a pixel.
    const float a = coverage(best_d * st.tilt, s.px * 1.2f);
    if (a > 0.0f) {
      const float streak = n.fbm(glm::vec2(best_along * 4.0f, best_across * 3.0f) + centre * 50.0f, 3);
      const float cup = 1.0f - 0.35f * best_across * best_across;
      Rgb colour = glm::mix(st.petal_base, st.petal_tip, glm::clamp(best_along, 0.0f, 1.0f));
      colour *= (0.65f + 0.35f * cup + 0.1f * streak) * (0.8f + 0.2f * smooth(0.0f, 0.4f, best_along));
      blend(c, colour, a);
    }
    const float hr = R * st.centre;
    const float ha = coverage(r - hr, s.px * 1.2f);
    if (ha > 0.0f) {
      const float dots = n.fbm(q * (60.0f / hr * 0.05f), 2) * 0.5f + 0.5f;
      const float dome = diffuse(dome_normal(q, glm::vec2(0.0f), glm::vec2(hr)));
      blend(c, st.heart * (0.5f + 0.6f * dome) * (0.75f + 0.35f * dots), ha);
    }
  });
}

void sunflower(Scene& s, glm::vec2 centre, float radius) {
  FlowerStyle outer{.petals = 26,
                    .radius = radius,
                    .petal_width = 0.2f,
                    .centre = 0.0f,
                    .petal_base = hex(0xd98a0b),
                    .petal_tip = hex(0xffd23a),
                    .angle = 0.1f};
  flower(s, centre, outer);
  FlowerStyle inner = outer;
  inner.radius = radius * 0.9f;
  // Petals stand 2π / 26, about 0.242 radians, apart, so turning this ring by 0.12 sets its petals
  // midway between those of the first.
  inner.angle = 0.22f;
  inner.petal_base = hex(0xc97a08);
  inner.petal_tip = hex(0xf7c21e);
  flower(s, centre, inner);
  // The seed head: a dark dome of seeds on the golden-angle spiral.
  const float head = radius * 0.45f;
  s.canvas.shade(Region::around(centre, glm::vec2(head * 1.05f)), [&](glm::vec2 p, Rgb& c) {
    const float a = coverage(circle(p, centre, head), s.px * 1.2f);
    const float dome = diffuse(dome_normal(p, centre, glm::vec2(head)));
    blend(c, glm::mix(hex(0x2a1405), hex(0x6b3a10), dome), a);
  });
  const int seeds = 900;
  // A radius growing with the square root of i gives each seed the same area. For 900 seeds
  // spacing is head / 30, and the last seed's centre lies just inside the rim.
  const float spacing = head / std::sqrt(static_cast<float>(seeds));
  for (int i = 0; i < seeds; ++i) {
    const float r = spacing * std::sqrt(static_cast<float>(i) + 0.5f);
    const float th = static_cast<float>(i) * 2.39996323f;
    const glm::vec2 at = centre + glm::vec2(std::cos(th), std::sin(th)) * r;
    const float sr = spacing * 0.55f;
    const float ring = r / head;
    const Rgb tone = ring < 0.3f ? hex(0x7a5a12) : (ring < 0.55f ? hex(0x4a2a0a) : hex(0x5d3510));
    s.canvas.shade(Region::around(at, glm::vec2(sr * 1.2f)), [&](glm::vec2 p, Rgb& c) {
      const float a = coverage(circle(p, at, sr), s.px);
      if (a <= 0.0f) return;
      // The seed's own dome is multiplied by the light on the head at that spot, so the seeds
      // together still read as one rounded mass.
      const float lit = diffuse(dome_normal(p, at, glm::vec2(sr))) *
                        diffuse(dome_normal(at, centre, glm::vec2(head * 1.05f)));
      blend(c, tone * (0.45f + 1.1f * lit), a * 0.9f);
    });
  }
}

void rose(Scene& s, glm::vec2 centre, float radius, Rgb deep, Rgb pale) {
  const Noise n = s.noise.fork(1700);
  const int rings = 8;
  s.canvas.shade(Region::around(centre, glm::vec2(radius * 1.15f)), [&](glm::vec2 p, Rgb& c) {
    const glm::vec2 q = p - centre;
    const float r = glm::length(q) / radius;
    const float th = std::atan2(q.y, q.x);
    // Ring i's petals reach out to edge(i, th); a pixel shows the innermost
    // ring that still covers it, shaded by where it lies between that edge
    // and the next ring in.
    auto edge = [&](int i) {
      const float petals = i < 3 ? 3.0f : 5.0f;
      // Each ring sits half a petal round from the one inside it, as a rose's do.
      const float turn = static_cast<float>(i) * (TAU / petals * 0.5f + 0.15f);
      // Lobe is 1 at a petal's middle and 0 between petals, and the root makes the notches sharp.
      // Petals must be a whole number, or the outline would break where th jumps from π to −π.
      const float lobe = std::pow(0.5f + 0.5f * std::cos(petals * (th + turn)), 0.5f);
      // Ring sizes grow from about 0.10 of the radius for ring 0 to 1 for ring 7.
      const float size = std::pow(static_cast<float>(i + 1) / rings, 1.1f);
      // Noise read around a circle, so the outline closes without a seam.
      const glm::vec2 around(std::cos(th) * 2.0f + static_cast<float>(i) * 3.7f, std::sin(th) * 2.0f);
      return size * (0.72f + 0.28f * lobe) + 0.035f * n.gradient(around);
    };
    if (r > edge(rings - 1) + 0.02f) return;
    // The search walks inwards while the next ring still covers the pixel. With full lobes and no
    // noise, rings 1 and 2 reach 0.22 and 0.34, so r = 0.3 stops at ring 2 with t about 0.67.
    int ring = rings - 1;
    while (ring > 0 && edge(ring - 1) > r) --ring;
    const float outer = edge(ring), inner = ring > 0 ? edge(ring - 1) : 0.0f;
    // The floor keeps the division valid where noise brings two edges together.
    const float t = glm::clamp((r - inner) / std::max(outer - inner, 1e-3f), 0.0f, 1.0f);
    const float a = coverage((r - outer) * radius, s.px * 1.3f);
    if (a <= 0.0f) return;
    // The inner ring's rim throws a shadow; each petal's curled edge catches light.
    const float shade = 0.45f + 0.55f * smooth(0.0f, 0.55f, t);
    const float rim = smooth(0.75f, 1.0f, t) * 0.35f;
    const float depth = static_cast<float>(ring) / (rings - 1);
    const float streak =
        n.fbm(glm::vec2(std::cos(th), std::sin(th)) * 6.0f + glm::vec2(r * 10.0f, 0.0f), 3) * 0.08f;
    const float side = 0.85f + 0.15f * diffuse(glm::normalize(glm::vec3(q / radius, 0.6f)));
    // Within a ring each petal overlaps the next: where two meet, the one
    // underneath lies in the other's shadow.
    const float petals = ring < 3 ? 3.0f : 5.0f;
    // This repeats the petal count and turn used in edge, and they must change together. Phase is
    // 0 at the notch between two petals and 0.5 at a petal's middle.
    const float phase =
        fract(petals * (th + static_cast<float>(ring) * (TAU / petals * 0.5f + 0.15f)) / TAU + 0.5f);
    // The shadow builds to 35% at phase 0.12 and is gone by 0.3. It lies on one side of the notch
    // only, which makes one petal seem tucked under the other.
    const float overlap = 1.0f - 0.35f * smooth(0.0f, 0.12f, phase) * smooth(0.3f, 0.12f, phase);
    Rgb colour = glm::mix(deep, pale, glm::clamp(depth * 0.8f + rim, 0.0f, 1.0f));
    colour = colour * (shade + streak) * side * overlap + Rgb(rim * 0.15f);
    blend(c, colour, a);
  });
}

}  // namespace pictures
