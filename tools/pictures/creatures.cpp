/*
 * Paints animals and their surroundings from signed distances, negative inside a shape. The usual
 * path for a pixel is distance to coverage, then a surface normal made up from the outline, then
 * light, then a blend onto the canvas. Later calls cover earlier ones, so callers work from back
 * to front, as bird() does when it combines body() and eye() with parts of its own. Noise
 * stretched along one direction stands in for hair, feathers and veins.
 */
#include "creatures.h"

#include <cmath>

#include "light.h"
#include "shapes.h"

namespace pictures {

void body(Scene& s, glm::vec2 centre, glm::vec2 radii, float angle, Rgb dark, Rgb light, float fur) {
  const Noise n = s.noise.fork(4000);
  // The region is a square on the longer radius, so the ellipse fits at any angle.
  const float m = std::max(radii.x, radii.y);
  s.canvas.shade(Region::around(centre, glm::vec2(m * 1.15f)), [&](glm::vec2 p, Rgb& c) {
    const glm::vec2 q = unrotate(p, centre, angle);
    // Hair breaks the outline a little, more where there is more fur.
    const float fringe =
        fur * m * 0.06f * n.fbm(glm::vec2((q - centre).x * 40.0f / m, (q - centre).y * 6.0f / m), 3);
    const float a = coverage(ellipse(q, centre, radii) + fringe, s.px * 1.3f);
    if (a <= 0.0f) return;
    const glm::vec3 normal = dome_normal(q, centre, radii);
    // The noise changes much faster across the body's local x axis than along it, which draws it
    // out into strands.
    const float strands = n.fbm(glm::vec2((q - centre).x * 8.0f / m, (q - centre).y * 90.0f / m), 3);
    const float lit = diffuse(normal) + fur * strands * 0.22f;
    Rgb colour = glm::mix(dark, light, glm::clamp(lit, 0.0f, 1.0f));
    // Fur dulls the shine: its weight falls from 0.25 on bare skin to 0.05 at full fur.
    colour += Rgb(1.0f) * highlight(normal, 18.0f) * (0.25f - fur * 0.2f);
    blend(c, colour, a);
  });
}

// Joins two distances with a rounded seam. Where they differ by k or more the result is the plain
// minimum; where they are equal it dips k/4 below, so a = b = 0 with k = 0.1 gives −0.025. k must
// not be zero.
float smooth_union(float a, float b, float k) {
  const float h = glm::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return glm::mix(b, a, h) - k * h * (1.0f - h);
}

// Shades any outline given as a distance function. It has no real depth, so a rounded height is
// derived from how far inside the outline a point lies, and the light follows the slope of that
// height.
void figure(Scene& s, Region bounds, const Shape& shape, const Coat& coat, const Hide& hide) {
  const Noise n = s.noise.fork(4050);
  const float eps = s.px * 1.5f;
  const float c_g = std::cos(hide.grain), s_g = std::sin(hide.grain);
  // Height of the mass: a dome profile over the distance inside the outline.
  auto height = [&](glm::vec2 p) {
    // A quarter-circle profile, steep at the outline and flat from hide.depth inward. With a depth
    // of 0.1, a point 0.05 inside gives t = 0.5 and a height of about 0.087.
    const float t = glm::clamp(-shape(p) / hide.depth, 0.0f, 1.0f);
    return std::sqrt(t * (2.0f - t)) * hide.depth;
  };
  s.canvas.shade(bounds, [&](glm::vec2 p, Rgb& c) {
    // Hair along the grain breaks the outline into fine tips.
    const glm::vec2 g(c_g * p.x + s_g * p.y, -s_g * p.x + c_g * p.y);
    // Six times finer across the grain than along it, so the noise forms hairs.
    const float strands = n.fbm(glm::vec2(g.x / hide.strand, g.y * 6.0f / hide.strand), 3);
    const float d = shape(p) + hide.fur * strands * hide.strand * 0.25f;
    const float a = coverage(d, s.px * 1.3f);
    if (a <= 0.0f) return;
    // The height uses the plain shape, not the frayed distance d, so the hair roughens the edge
    // without making the normals noisy.
    const glm::vec3 normal = field_normal(height, p, 1.0f, eps);
    const float lit = glm::clamp(diffuse(normal) + hide.fur * strands * 0.25f, 0.0f, 1.0f);
    // Light bounced from the ground lifts the underside a little.
    const float bounce = std::max(0.0f, normal.y) * 0.12f;
    const Rgb base = coat(p);
    // With ambient at 0.3, full shade keeps 0.3 of the coat's colour and full light reaches 0.3 +
    // 0.7 × 1.15 = 1.105, before the bounce is added.
    Rgb colour = base * (hide.ambient + (1.0f - hide.ambient) * 1.15f * lit + bounce);
    colour += Rgb(1.0f, 0.97f, 0.9f) * highlight(normal, 12.0f) * hide.sheen;
    colour *= 0.94f + 0.1f * n.fbm(p * 300.0f, 2);
    blend(c, colour, a);
  });
}

void contact_shadow(Scene& s, glm::vec2 centre, glm::vec2 radii, float strength) {
  s.canvas.shade(Region::around(centre, radii * 1.6f), [&](glm::vec2 p, Rgb& c) {
    const glm::vec2 q = (p - centre) / radii;
    const float k = std::exp(-glm::dot(q, q) * 1.6f);
    c *= 1.0f - strength * k;
  });
}

// Discs laid over one another: a dark rim, the iris darkening outward, the pupil, and a glint up
// and to the left. Each covers part of the one before, so the order must stay.
void eye(Scene& s, glm::vec2 centre, float r, Rgb iris) {
  s.canvas.shade(Region::around(centre, glm::vec2(r * 1.5f)), [&](glm::vec2 p, Rgb& c) {
    blend(c, hex(0x1a1410), coverage(circle(p, centre, r * 1.2f), s.px));
    const float d = glm::length(p - centre) / r;
    const Rgb ring = glm::mix(iris * 1.3f, iris * 0.5f, d);
    blend(c, ring, coverage(circle(p, centre, r), s.px));
    blend(c, hex(0x050505), coverage(circle(p, centre, r * 0.5f), s.px));
    blend(c, Rgb(1.0f), coverage(circle(p, centre + glm::vec2(-r * 0.35f, -r * 0.35f), r * 0.25f), s.px));
  });
}

// The offsets are fractions of size measured from the perch, so the whole bird scales together.
// The parts overlap on purpose: tail, belly, breast, wing, head, beak, eye and feet are painted in
// that order, and each hides the joins beneath it.
void bird(Scene& s, glm::vec2 perch, float size, const BirdStyle& st) {
  const Noise n = s.noise.fork(4100);
  // The body rests on the branch; the head sits forward over the breast.
  const glm::vec2 chest = perch + glm::vec2(-0.05f, -0.37f) * size;
  const glm::vec2 head = perch + glm::vec2(-0.12f, -0.72f) * size;
  // The tail first, hanging behind the branch.
  s.canvas.shade(
      Region{perch.x - size * 0.1f, perch.y - size * 0.3f, perch.x + size * 0.6f, perch.y + size * 0.9f},
      [&](glm::vec2 p, Rgb& c) {
        const glm::vec2 a = perch + glm::vec2(0.08f, -0.15f) * size,
                        b = perch + glm::vec2(0.42f, 0.8f) * size;
        const float d = tapered(p, a, b, size * 0.1f, size * 0.04f);
        // Position along the tail by projection onto its axis, 0 at the body and 1 at the tip; it
        // drives the barbs and the darkening toward the end.
        const float along = glm::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
        const float barbs = n.fbm(glm::vec2(along * 30.0f, (p.x - a.x) * 200.0f), 2);
        blend(c, glm::mix(st.tail * 0.6f, st.tail * 1.2f, 0.5f + 0.4f * barbs) * (1.0f - along * 0.3f),
              coverage(d, s.px * 1.2f));
      });
  body(s, chest, glm::vec2(0.2f, 0.34f) * size, -0.35f, st.belly * 0.5f, st.belly, 0.3f);
  body(s, chest + glm::vec2(-0.05f, -0.1f) * size, glm::vec2(0.16f, 0.2f) * size, -0.2f, st.breast * 0.6f,
       st.breast * 1.1f, 0.3f);
  // The folded wing, covered in overlapping feathers.
  const glm::vec2 wc = chest + glm::vec2(0.09f, 0.02f) * size;
  const glm::vec2 wr(0.13f * size, 0.32f * size);
  // The wing is tilted, so its longer radius sets the region in both directions.
  s.canvas.shade(Region::around(wc, glm::vec2(wr.y * 1.2f)), [&](glm::vec2 p, Rgb& c) {
    const glm::vec2 q = unrotate(p, wc, -0.45f);
    const float d = ellipse(q, wc, wr);
    const float a = coverage(d, s.px * 1.2f);
    if (a <= 0.0f) return;
    const glm::vec2 rel = (q - wc) / wr;
    const float row = rel.y * 7.0f;
    // Odd rows move half a feather sideways, as roof tiles do. Flooring before the parity test
    // keeps the pattern regular across the wing's centre, where row turns negative.
    const float col = rel.x * 3.0f + (static_cast<int>(std::floor(row)) & 1) * 0.5f;
    const glm::vec2 cell(col - std::floor(col) - 0.5f, row - std::floor(row));
    const float feather = 1.0f - smooth(0.3f, 0.5f, glm::length(glm::vec2(cell.x, cell.y * 0.6f))) * 0.4f;
    const float lit = diffuse(dome_normal(q, wc, wr));
    Rgb colour = glm::mix(st.wing * 0.45f, st.wing * 1.15f, lit) * feather;
    colour = glm::mix(colour, st.tail * 0.5f, smooth(0.4f, 1.0f, rel.y) * 0.5f);
    blend(c, colour, a);
  });
  body(s, head, glm::vec2(0.16f, 0.15f) * size, 0.0f, st.head * 0.5f, st.head * 1.15f, 0.35f);
  // A hooked beak and an eye.
  const glm::vec2 beak = head + glm::vec2(-0.15f, 0.02f) * size;
  s.canvas.shade(Region::around(beak, glm::vec2(0.1f * size)), [&](glm::vec2 p, Rgb& c) {
    const float upper = std::max(circle(p, beak + glm::vec2(0.02f, 0.0f) * size, 0.075f * size),
                                 -(p.x - beak.x + 0.07f * size));
    // Taking the maximum with a negated distance cuts that circle away. It lies below and to the
    // left, so what remains curves down into a hook.
    const float hook = std::max(upper, -circle(p, beak + glm::vec2(-0.04f, 0.06f) * size, 0.055f * size));
    const float lit = diffuse(dome_normal(p, beak, glm::vec2(0.08f * size)));
    blend(c, glm::mix(st.beak * 0.55f, st.beak * 1.2f, lit), coverage(hook, s.px));
  });
  eye(s, head + glm::vec2(-0.05f, -0.03f) * size, 0.03f * size, hex(0xe86a20));
  // Feet gripping the branch.
  for (float dx : {-0.08f, 0.05f}) {
    const glm::vec2 f = perch + glm::vec2(dx, -0.02f) * size;
    // The absolute value turns a circle into a ring 0.02 of the size thick, and the test on p.y
    // keeps roughly its upper half, a claw curled over the branch.
    s.canvas.shade(Region::around(f, glm::vec2(0.06f * size)), [&](glm::vec2 p, Rgb& c) {
      blend(c, hex(0x6a5a5a),
            coverage(std::fabs(circle(p, f + glm::vec2(0.0f, 0.03f) * size, 0.035f * size)) - 0.01f * size,
                     s.px) *
                (p.y < f.y + 0.035f * size ? 1.0f : 0.0f));
    });
  }
}

// A translucent, veined insect-like blade from root to tip. The two points must differ, because
// the axis is divided by its length.
void wing(Scene& s, glm::vec2 root, glm::vec2 tip, float width, Rgb tint, float opacity) {
  const Noise n = s.noise.fork(4200);
  const glm::vec2 axis = tip - root;
  const float len = glm::length(axis);
  const glm::vec2 dir = axis / len;
  s.canvas.shade(
      Region::around((root + tip) * 0.5f, glm::vec2(len * 0.6f + width)), [&](glm::vec2 p, Rgb& c) {
        const float d = leaf(p, root, tip, width, 0.62f);
        const float a = coverage(d, s.px * 1.2f);
        if (a <= 0.0f) return;
        const glm::vec2 rel = p - root;
        // Coordinates in the wing's own frame. Points with the same across / along lie on one ray
        // from the root, which makes the veins below fan out; the floor of 0.05 there avoids
        // dividing by zero at the root.
        const float along = glm::dot(rel, dir) / len, across = (rel.x * dir.y - rel.y * dir.x) / width;
        // Veins fan out from the root; cross-veins join them.
        const float fan = std::fabs(std::sin((across / std::max(along, 0.05f)) * 9.0f));
        const float cross = std::fabs(std::sin(along * 22.0f + across * 3.0f));
        const float vein = std::max(smooth(0.08f, 0.0f, fan), smooth(0.05f, 0.0f, cross) * 0.6f);
        const float rim = smooth(-s.px * 4.0f, 0.0f, d);
        const float shimmer = 0.5f + 0.5f * n.fbm(p * 60.0f, 3);
        // Mixing from the pixel's present colour lets the background show through: an opacity of
        // 0.3 keeps 70% of it. The wing therefore has to be painted after whatever lies behind it.
        Rgb colour = glm::mix(c, tint, opacity) + Rgb(0.25f, 0.3f, 0.35f) * shimmer * 0.25f;
        colour = glm::mix(colour, hex(0x2a2018), std::max(vein * 0.55f, rim * 0.8f));
        blend(c, colour, a);
      });
}

// Fills the whole canvas and overwrites what was there, so it has to come first in a picture.
void bokeh(Scene& s, Rgb dark, Rgb light, Rgb spots, int count) {
  const Noise n = s.noise.fork(4300);
  s.canvas.shade([&](glm::vec2 p, Rgb& c) {
    // Out-of-focus foliage: large soft masses of light and shade, with the
    // blurred shapes of leaves still showing in them.
    const float b = n.fbm(n.warp(p * 2.5f, 0.6f, 3), 5) * 0.5f + 0.5f;
    const float leaves = n.fbm(n.warp(p * 7.0f, 0.5f, 2), 3);
    c = glm::mix(dark, light, glm::clamp(b * 1.5f - 0.25f + leaves * 0.25f, 0.0f, 1.0f));
  });
  // Two discs for each one counted. Place, radius and strength are drawn here, outside the shading
  // function, so they are fixed for the disc and do not depend on how rows are shared among
  // threads.
  for (int i = 0; i < count * 2; ++i) {
    const glm::vec2 at(s.uniform(0.0f, 1.0f), s.uniform(0.0f, 1.0f));
    const float r = s.uniform(0.012f, 0.07f);
    const float strength = s.uniform(0.1f, 0.4f);
    s.canvas.shade(Region::around(at, glm::vec2(r * 1.1f)), [&](glm::vec2 p, Rgb& c) {
      const float d = circle(p, at, r);
      // Brighter toward the rim, from 0.6 in the middle to 1.0 at the edge, like a light blurred
      // by a lens.
      const float disc = coverage(d, r * 0.15f) * (0.6f + 0.4f * smooth(-r, 0.0f, d));
      // Added rather than blended, so overlapping discs grow brighter; values above 1 are clamped
      // when the canvas becomes an image.
      c += spots * disc * strength;
    });
  }
}

}  // namespace pictures
