// The animals album: pets, birds, wild animals, sea life and insects.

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

float fract(float v) {
  return v - std::floor(v);
}

// A branch across the picture, with bark and a few leaves, for birds to sit on.
void branch(Scene& s, glm::vec2 a, glm::vec2 b, float width) {
  // The bark goes down first so that the leaves lie over it. The far end has 70 percent of the
  // near end's width.
  trunk(s, a, b, width, width * 0.7f, hex(0x7a5a3a));
  for (int i = 0; i < 9; ++i) {
    const glm::vec2 at = glm::mix(a, b, s.uniform(0.0f, 1.0f));
    // The y axis points down, so these angles have a negative sine and each leaf rises from the
    // branch, by at least 0.47 of its length.
    const float ang = s.uniform(-2.6f, -0.5f);
    const glm::vec2 tip = at + glm::vec2(std::cos(ang), std::sin(ang)) * s.uniform(0.1f, 0.18f);
    leaf_shape(s, at, tip, s.uniform(0.04f, 0.06f), hex(0x1e4a1a), hex(0x7ab048));
  }
}

// A dog sitting side on, facing `face` (1 right, −1 left), z tall from the
// ground to its crown. Coordinates are in units of z from the ground under
// its haunch, x pointing where it faces: the folded haunch and hind paw on
// the ground, the body rising to a deep chest on straight forelegs, the neck,
// a skull with its stop and a long muzzle, a hanging ear and the tail lying
// behind. coat(u) colours it in those coordinates, so markings stay put.
void dog(Scene& s, glm::vec2 at, float z, float face, const Coat& coat, float strand) {
  // local and to_picture undo each other, because face is 1 or -1 and multiplying by it twice
  // changes nothing. For the collie at (0.78, 0.95) with z 0.54 and face -1, the eye at u = (0.3,
  // -0.825) lands at about (0.618, 0.505). z must not be zero.
  auto local = [&](glm::vec2 p) { return glm::vec2((p.x - at.x) * face, p.y - at.y) / z; };
  auto to_picture = [&](glm::vec2 u) { return at + glm::vec2(u.x * face, u.y) * z; };
  // The argument x places the top of the leg, so one shape serves both forelegs: 0.2 for the near
  // one and 0.13 for the far one. The paw reaches 0.002 below the ground line, which plants it.
  auto foreleg = [](glm::vec2 u, float x) {
    float d = tapered(u, {x, -0.42f}, {x + 0.03f, -0.05f}, 0.065f, 0.04f);
    return smooth_union(d, ellipse(u, {x + 0.06f, -0.028f}, {0.06f, 0.03f}), 0.02f);
  };
  // Builds the outline by merging one part after another, the last argument of each smooth_union
  // setting how softly the part flows into the rest. The result is in units of z, so the figure
  // call below multiplies it by z to bring it back to picture units.
  auto distance = [&](glm::vec2 u) {
    float d = ellipse(u, {-0.06f, -0.17f}, {0.19f, 0.17f});
    d = smooth_union(d, tapered(u, {0.0f, -0.035f}, {0.15f, -0.03f}, 0.045f, 0.038f), 0.03f);
    d = smooth_union(d, tapered(u, {-0.06f, -0.22f}, {0.1f, -0.5f}, 0.15f, 0.12f), 0.06f);
    d = smooth_union(d, ellipse(u, {0.15f, -0.48f}, {0.09f, 0.12f}), 0.05f);
    d = smooth_union(d, tapered(u, {0.11f, -0.56f}, {0.22f, -0.76f}, 0.1f, 0.08f), 0.05f);
    d = smooth_union(d, ellipse(u, {0.24f, -0.81f}, {0.105f, 0.092f}), 0.04f);
    d = smooth_union(d, tapered(u, {0.28f, -0.775f}, {0.395f, -0.755f}, 0.062f, 0.05f), 0.035f);
    d = smooth_union(d, foreleg(u, 0.2f), 0.03f);
    d = smooth_union(d, tapered(u, {-0.2f, -0.06f}, {-0.44f, -0.025f}, 0.04f, 0.018f), 0.04f);
    return d;
  };
  // The box is equally wide on both sides of at.x, so it holds the dog whichever way it faces. The
  // skull's top is at -0.902 and the tail's end near -0.46; a part moved beyond 0.95 up or 0.7
  // sideways would be cut off.
  const Region bounds{at.x - 0.7f * z, at.y - 0.95f * z, at.x + 0.7f * z, at.y + 0.02f * z};
  // The shadows under haunch, forelegs and tail are laid before the figures so that the dog covers
  // their upper parts.
  contact_shadow(s, to_picture({-0.02f, -0.01f}), glm::vec2(0.34f, 0.04f) * z, 0.55f);
  contact_shadow(s, to_picture({0.24f, -0.005f}), glm::vec2(0.09f, 0.02f) * z, 0.5f);
  contact_shadow(s, to_picture({-0.32f, -0.01f}), glm::vec2(0.14f, 0.02f) * z, 0.4f);
  // Depth and strand are lengths and scale with z, so a smaller dog has proportionally finer fur.
  // The grain changes sign with face so that the lie of the coat is mirrored along with the body.
  const Hide hide{.depth = 0.12f * z,
                  .fur = 0.55f,
                  .strand = strand * z,
                  .grain = 1.45f * face,
                  .sheen = 0.1f,
                  .ambient = 0.3f};
  // The far foreleg, a little behind and in shade.
  figure(
      s, bounds, [&](glm::vec2 p) { return foreleg(local(p), 0.13f) * z; },
      [&](glm::vec2 p) { return coat(local(p)) * 0.7f; }, hide);
  // The near foreleg stands in front of the chest: a soft shadow behind its
  // outline sets it off from the body.
  figure(
      s, bounds, [&](glm::vec2 p) { return distance(local(p)) * z; },
      [&](glm::vec2 p) {
        const glm::vec2 u = local(p);
        const float leg = foreleg(u, 0.2f);
        // The shadow exists just outside the leg, where leg is positive. It is strongest at the
        // outline and gone 0.035 units away, and the ramp on u.x keeps it off the haunch. At full
        // strength the coat keeps 60 percent of its brightness.
        const float behind = leg > 0.0f ? smooth(0.035f, 0.0f, leg) * smooth(0.1f, 0.2f, u.x + 0.0f) : 0.0f;
        return coat(u) * (1.0f - 0.4f * behind * smooth(-0.5f, -0.4f, u.y));
      },
      hide);
  // The ear hangs over the side of the head, soft and a shade darker.
  figure(
      s, bounds,
      [&](glm::vec2 p) {
        const glm::vec2 u = local(p);
        // The circle thickens the ear's root so that it joins the skull in a rounded fold instead
        // of the leaf's point.
        return smooth_union(leaf(u, {0.22f, -0.87f}, {0.15f, -0.63f}, 0.11f, 0.55f),
                            circle(u, {0.2f, -0.85f}, 0.03f), 0.02f) *
               z;
      },
      [&](glm::vec2 p) {
        // Shrinking the offset to a twentieth makes the whole ear take its colour from one small
        // spot on the head. The ear's tip at (0.15, -0.63) samples about (0.158, -0.854). Sampled
        // where it hangs, the collie's ear tip would fall inside the white chest patch.
        return coat(glm::vec2(0.16f, -0.86f) + (local(p) - glm::vec2(0.2f, -0.75f)) * 0.05f) * 0.8f;
      },
      {.depth = 0.04f * z,
       .fur = 0.7f,
       .strand = strand * z,
       .grain = 1.7f * face,
       .sheen = 0.05f,
       .ambient = 0.3f});
  // Nose, the line of the mouth and a tongue, and the eye under its brow.
  s.canvas.shade(Region::around(to_picture({0.38f, -0.73f}), glm::vec2(0.1f * z)), [&](glm::vec2 p, Rgb& c) {
    const glm::vec2 u = local(p);
    // The mouth is a shallow arc whose ends curve upward: its line is at y = -0.718 where x is
    // 0.38 and at about -0.727 where x is 0.3. The two ramps on u.x then fade it out at both ends.
    const float mouth = std::fabs(u.y + 0.718f + 0.35f * (u.x - 0.38f) * (u.x - 0.38f) * 4.0f) - 0.0035f;
    blend(c, hex(0x2a1a14), coverage(mouth * z, s.px) * smooth(0.3f, 0.33f, u.x) * smooth(0.42f, 0.39f, u.x));
    const float t = ellipse(u, {0.365f, -0.71f}, {0.022f, 0.03f});
    const float lit = smooth(-0.68f, -0.72f, u.y);
    // The max cuts the tongue's ellipse at y = -0.722, so what remains hangs from the mouth line
    // instead of covering the muzzle above it.
    blend(c, glm::mix(hex(0xb83a4a), hex(0xf08090), lit), coverage(std::max(t, -0.722f - u.y) * z, s.px));
    // The nose is blended last because it overlaps the front of the muzzle, where the mouth line
    // also fades out.
    const float n_d = ellipse(u, {0.42f, -0.765f}, {0.026f, 0.022f});
    const float shine = smooth(0.012f, 0.0f, glm::length(u - glm::vec2(0.415f, -0.778f)));
    blend(c, glm::mix(hex(0x0e0a0a), hex(0x6a5a5a), shine), coverage(n_d * z, s.px));
  });
  eye(s, to_picture({0.3f, -0.825f}), 0.018f * z, hex(0x5a3012));
}

// Paints from back to front, since each call covers what is already there: sky and clouds, hills
// and trees, meadow and flowers, the two dogs, and last the grass that hides the edge of their
// paws.
void dogs(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x6aa0d8)}, {0.7f, hex(0xc8e0f0)}, {1.0f, hex(0xf0f0d8)}}, 0.4f, 0.1f);
  // Summer heaps of cumulus, bright crowns and blue-grey bases.
  cumulus(s, {.band = {0.0f, 0.1f, 1.0f, 0.36f},
              .count = 7,
              .size = 0.13f,
              .lit = hex(0xffffff),
              .shade = hex(0xc4d0e4),
              .base = hex(0x8c9cb8),
              .salt = 1});
  ridge(s, {.base = 0.42f,
            .amplitude = 0.08f,
            .frequency = 2.0f,
            .lit = hex(0x8ab060),
            .shade = hex(0x5a8040),
            .haze = hex(0xc0d8c8),
            .haze_amount = 0.35f,
            .sharp = false,
            .salt = 1});
  // The crowns are placed around y = 0.41 and painted before the meadow, which starts at 0.46 and
  // covers the feet of those that reach lower.
  for (int i = 0; i < 8; ++i)
    crown(s, {s.uniform(0.0f, 1.0f), s.uniform(0.38f, 0.44f)}, s.uniform(0.03f, 0.06f), hex(0x2a5a2a),
          hex(0x8ab060));
  ground(s, Region{0.0f, 0.46f, 1.0f, 1.0f}, {hex(0x4a7a2a), hex(0x9ac060), hex(0xc8e080), 0.3f, 12.0f, 1});
  // Size follows height in the picture to give depth: a daisy at y = 0.5 has a radius of 0.006,
  // one at the bottom edge 0.012.
  for (int i = 0; i < 120; ++i) {
    const glm::vec2 at(s.uniform(0.0f, 1.0f), s.uniform(0.5f, 1.0f));
    flower(s, at,
           {.petals = 8,
            .radius = 0.006f + 0.012f * (at.y - 0.5f),
            .petal_width = 0.45f,
            .centre = 0.3f,
            .petal_base = hex(0xfff8f0),
            .petal_tip = hex(0xffffff),
            .heart = hex(0xf0c020),
            .tilt = 0.6f});
  }
  // Clumps of buttercups here and there among the daisies.
  for (int clump = 0; clump < 4; ++clump) {
    const glm::vec2 centre(s.uniform(0.0f, 1.0f), s.uniform(0.52f, 0.8f));
    for (int i = 0; i < 14; ++i) {
      // A clump's centre may lie at 0.52 and a flower 0.03 above it, so at.y can drop to 0.49. The
      // radius is then still about 0.0069; the base term keeps it positive above the 0.5 line.
      const glm::vec2 at = centre + glm::vec2(s.uniform(-0.07f, 0.07f), s.uniform(-0.03f, 0.03f));
      flower(s, at,
             {.petals = 5,
              .radius = 0.007f + 0.014f * (at.y - 0.5f),
              .petal_width = 0.7f,
              .centre = 0.25f,
              .petal_base = hex(0xe8a800),
              .petal_tip = hex(0xfff060),
              .heart = hex(0xc88a10),
              .tilt = 0.6f});
    }
  }
  // Two friends sitting face to face: a golden long-coat and a black and
  // white collie with its white chest, muzzle and socks.
  dog(
      s, {0.24f, 0.93f}, 0.6f, 1.0f,
      [](glm::vec2 u) {
        // The blend amount runs from 0.2 to 0.8, so the coat lightens towards the ground without
        // reaching either pure colour.
        Rgb c = glm::mix(hex(0xa8641e), hex(0xe0a456), smooth(-0.6f, -0.1f, u.y) * 0.6f + 0.2f);
        c = glm::mix(c, hex(0xf0c88a), smooth(0.12f, 0.26f, u.x) * smooth(-0.7f, -0.55f, u.y) * 0.8f);
        c = glm::mix(c, hex(0xf0c890), smooth(0.3f, 0.4f, u.x) * 0.7f);  // paler muzzle
        return c;
      },
      0.035f);
  dog(
      s, {0.78f, 0.95f}, 0.54f, -1.0f,
      [](glm::vec2 u) {
        // The markings are gathered as one white amount w, using max so that overlapping patches
        // don't add up past 1. The two sines shift the chest's edge by up to 0.008 units, which
        // makes it look like ragged fur.
        const Rgb black = hex(0x18181c), white = hex(0xf4f2ee);
        float w = coverage(ellipse(u, {0.2f, -0.5f}, {0.08f, 0.2f}) + 0.005f * std::sin(u.y * 70.0f) +
                               0.003f * std::sin(u.y * 170.0f + 1.0f),
                           0.04f);                                                // chest
        w = std::max(w, smooth(0.32f, 0.36f, u.x) * smooth(-0.84f, -0.8f, u.y));  // muzzle
        w = std::max(w, coverage(std::fabs(u.x - 0.36f) - 0.025f, 0.02f) * smooth(-0.9f, -0.86f, u.y) *
                            smooth(-0.76f, -0.8f, u.y));                          // blaze
        w = std::max(w, smooth(-0.2f, -0.14f, u.y) * smooth(0.12f, 0.16f, u.x));  // socks
        w = std::max(w, smooth(-0.36f, -0.4f, u.x));                              // tail tip
        return glm::mix(black, white, w);
      },
      0.03f);
  // Drawn after the dogs, whose ground lines are at 0.93 and 0.95, so that blades stand in front
  // of their paws.
  grass(s, Region{0.0f, 0.85f, 1.0f, 1.0f}, 700, hex(0x2a5a1a), hex(0xa0d060), 0.06f);
}

// The bird's anchor has to agree with the branch. At x = 0.46 the branch's centre line lies at
// about y = 0.674, and the bird is placed at 0.68. Both ends of the branch lie outside the
// picture, so no cut end shows.
void lorikeet(Scene& s) {
  bokeh(s, hex(0x0e3a1a), hex(0x6aa84a), hex(0xeaffc0), 40);
  branch(s, {-0.05f, 0.72f}, {1.05f, 0.62f}, 0.03f);
  bird(s, {0.46f, 0.68f}, 0.6f,
       {.head = hex(0x2a40c8),
        .breast = hex(0xff6a1a),
        .wing = hex(0x2aa83a),
        .tail = hex(0x5ac84a),
        .beak = hex(0xf03a20),
        .belly = hex(0x3a3ab8)});
  // Thirty petals, each only 0.08 of the radius wide, read as a brush of threads. The flowers stay
  // at y = 0.75 or lower, below the branch.
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 at(s.uniform(0.0f, 1.0f), s.uniform(0.75f, 1.0f));
    flower(s, at,
           {.petals = 30,
            .radius = 0.06f,
            .petal_width = 0.08f,
            .centre = 0.15f,
            .petal_base = hex(0xc81a2a),
            .petal_tip = hex(0xff8a6a),
            .heart = hex(0xf0d040)});
  }
}

// Layers the plain from the horizon forward, then builds both animals from shared distance and
// coat functions. For each buck the order is shadows, far legs, body with near legs, horns and
// eye; grass drawn at the end hides the hooves.
void impala(Scene& s) {
  sky(s,
      Gradient{{0.0f, hex(0x4a5a9a)}, {0.45f, hex(0xe8906a)}, {0.8f, hex(0xffc060)}, {1.0f, hex(0xfff0b0)}},
      0.6f, 0.08f);
  sun(s, {0.3f, 0.55f}, 0.05f, hex(0xfff6d0), hex(0xffa040), 0.3f);
  // Evening banks over the savanna, their undersides lit by the low sun.
  stratus(s, {.band = {0.0f, 0.0f, 1.0f, 0.48f},
              .layers = 5,
              .lit = hex(0xffc888),
              .shade = hex(0x6a4a70),
              .lit_below = true,
              .opacity = 0.85f,
              .salt = 2});
  ridge(s, {.base = 0.6f,
            .amplitude = 0.04f,
            .frequency = 2.0f,
            .lit = hex(0xb87a5a),
            .shade = hex(0x8a5a4a),
            .haze = hex(0xf0b080),
            .haze_amount = 0.5f,
            .sharp = false,
            .salt = 1});
  ground(s, Region{0.0f, 0.62f, 1.0f, 1.0f}, {hex(0x8a6a2a), hex(0xd8a858), hex(0xf0d080), 0.3f, 14.0f, 2});
  // An acacia: thin forked trunk under a flat, wide crown.
  trunk(s, {0.78f, 0.66f}, {0.76f, 0.44f}, 0.01f, 0.006f, hex(0x3a2a20));
  // Both forks start at (0.77, 0.5), which lies on the main trunk: at that height its centre is at
  // about x = 0.766.
  trunk(s, {0.77f, 0.5f}, {0.7f, 0.4f}, 0.005f, 0.004f, hex(0x3a2a20));
  trunk(s, {0.77f, 0.5f}, {0.86f, 0.41f}, 0.005f, 0.004f, hex(0x3a2a20));
  // Ten overlapping ellipses, much wider than they are high, merge into the flat crown. They come
  // after the trunks so that they cover the tips of the branches.
  for (int i = 0; i < 10; ++i)
    body(s, {0.78f + s.uniform(-0.13f, 0.13f), 0.4f + s.uniform(-0.02f, 0.01f)},
         glm::vec2(s.uniform(0.05f, 0.08f), 0.02f), 0.0f, hex(0x2a3a1a), hex(0x6a7a3a), 1.0f);
  stones(s, Region{0.0f, 0.7f, 1.0f, 1.0f}, 30, 0.006f, 0.03f, hex(0x6a4a30), hex(0xc8a070));
  grass(s, Region{0.0f, 0.62f, 1.0f, 1.0f}, 1400, hex(0x7a4a18), hex(0xf8d080), 0.07f);
  // A far herd and acacias along the horizon, and birds flying home.
  for (int i = 0; i < 14; ++i) {
    // The herd stands at 0.6 to 0.615, a little above the ground's edge at 0.62, so the animals
    // show as small shapes on the horizon.
    const glm::vec2 at(s.uniform(0.0f, 1.0f), 0.6f + s.uniform(0.0f, 0.015f));
    body(s, at, glm::vec2(s.uniform(0.004f, 0.008f), 0.003f), 0.0f, hex(0x3a2018), hex(0x7a4a30), 0.0f);
  }
  for (int i = 0; i < 5; ++i) {
    // The far trees stop at x = 0.6, which leaves the space around the large acacia at 0.78 open.
    const glm::vec2 at(s.uniform(0.0f, 0.6f), 0.6f);
    trunk(s, at, at - glm::vec2(0.0f, 0.03f), 0.002f, 0.0015f, hex(0x3a2a20));
    body(s, at - glm::vec2(0.0f, 0.032f), glm::vec2(0.025f, 0.006f), 0.0f, hex(0x3a3a20), hex(0x6a6a3a),
         1.0f);
  }
  for (int i = 0; i < 16; ++i) {
    const glm::vec2 at(s.uniform(0.1f, 0.6f), s.uniform(0.3f, 0.55f));
    const float w = s.uniform(0.006f, 0.012f);
    s.canvas.shade(Region::around(at, glm::vec2(w * 1.2f)), [&](glm::vec2 p, Rgb& c) {
      const float dx = (p.x - at.x) / w;
      // Gives two arches, one for each wing. At dx = 0 and at dx = 1 or -1 the squared term is 1
      // and the line is at at.y; at dx = 0.5 or -0.5 it is 0 and the line rises by 0.4 w.
      const float wing = at.y - w * 0.4f * (1.0f - std::pow(std::fabs(std::fabs(dx) - 0.5f) * 2.0f, 2.0f));
      // The curve continues downward past the wing tips, so the test on dx ends the bird there.
      blend(c, hex(0x3a2030),
            coverage(std::fabs(p.y - wing) - s.px * 1.1f, s.px) * (std::fabs(dx) < 1.0f ? 1.0f : 0.0f));
    });
  }
  // Two impalas, side on: a deep chest and rounded haunch on slender jointed
  // legs, a long neck and a tapering head with the buck's ridged lyre horns.
  // Rufous back, fawn flanks and a white belly, with the black thigh stripe.
  // Coordinates are in units of z from the hooves, x pointing where it faces.
  struct Buck {
    // The ground point below the body, where u is (0, 0). The size is the length of one unit of z
    // in the picture, and face is 1 or -1.
    glm::vec2 at;
    float size;
    float face;
  };
  const Buck bucks[] = {{{0.34f, 0.9f}, 0.5f, -1.0f}, {{0.68f, 0.94f}, 0.44f, 1.0f}};
  struct Leg {
    // The points run down the leg from the body to the tip of the hoof, and r is the thickness at
    // the top, from which the other thicknesses follow. Everything is in units of z.
    glm::vec2 top, joint, ankle, fetlock, hoof;
    float r;
  };
  // The leg narrows downward and flares again at the hoof. With r = 0.05 it is 0.025 at the joint,
  // 0.011 at the fetlock and 0.015 at the hoof. The last part is joined with a plain min, which
  // keeps a crisp edge where the others blend.
  auto leg_distance = [](glm::vec2 u, const Leg& l) {
    float d = tapered(u, l.top, l.joint, l.r, l.r * 0.5f);
    d = smooth_union(d, tapered(u, l.joint, l.ankle, l.r * 0.42f, l.r * 0.3f), 0.012f);
    d = smooth_union(d, tapered(u, l.ankle, l.fetlock, l.r * 0.26f, l.r * 0.22f), 0.006f);
    return std::min(d, tapered(u, l.fetlock, l.hoof, l.r * 0.24f, l.r * 0.3f));
  };
  const Leg near_legs[] = {
      {{0.19f, -0.42f}, {0.21f, -0.3f}, {0.22f, -0.17f}, {0.23f, -0.035f}, {0.25f, 0.0f}, 0.05f},
      {{-0.2f, -0.45f}, {-0.13f, -0.29f}, {-0.25f, -0.17f}, {-0.23f, -0.035f}, {-0.215f, 0.0f}, 0.075f}};
  // Slightly thinner than the near legs and set at other angles, so that they show beside them.
  // They are painted separately and darker, which is why torso_distance leaves them out.
  const Leg far_legs[] = {
      {{0.17f, -0.42f}, {0.23f, -0.3f}, {0.28f, -0.18f}, {0.31f, -0.04f}, {0.33f, 0.0f}, 0.045f},
      {{-0.22f, -0.45f}, {-0.17f, -0.3f}, {-0.31f, -0.18f}, {-0.31f, -0.04f}, {-0.305f, 0.0f}, 0.07f}};
  // Includes the near legs so that shoulder and thigh flow into the body as one surface. The ear
  // is added with a plain min to keep its outline sharp against the head.
  auto torso_distance = [&](glm::vec2 u) {
    float d = ellipse(u, {0.0f, -0.455f}, {0.26f, 0.095f});
    d = smooth_union(d, ellipse(u, {0.16f, -0.45f}, {0.12f, 0.125f}), 0.05f);
    d = smooth_union(d, ellipse(u, {-0.19f, -0.475f}, {0.115f, 0.11f}), 0.05f);
    d = smooth_union(d, tapered(u, {0.19f, -0.5f}, {0.33f, -0.78f}, 0.075f, 0.038f), 0.04f);
    d = smooth_union(d, tapered(u, {0.34f, -0.83f}, {0.45f, -0.745f}, 0.045f, 0.02f), 0.025f);
    d = std::min(d, leaf(u, {0.335f, -0.86f}, {0.26f, -0.95f}, 0.04f, 0.45f));
    d = smooth_union(d, tapered(u, {-0.29f, -0.53f}, {-0.33f, -0.43f}, 0.016f, 0.009f), 0.01f);
    for (const Leg& l : near_legs) d = smooth_union(d, leg_distance(u, l), 0.03f);
    return d;
  };
  auto coat = [](glm::vec2 u, float shade) {
    const Rgb back = hex(0x9a4a22), flank = hex(0xd6925a), belly = hex(0xfae6cc);
    // The colours are applied as layers and later ones cover earlier ones, so the order matters:
    // the leg tint follows the white belly and keeps it from running down the legs, and the dark
    // hooves come last.
    Rgb c = glm::mix(back, flank, smooth(-0.53f, -0.46f, u.y));
    // The white underside, sharp-edged, along the belly and up the throat.
    const float under = smooth(-0.425f, -0.405f, u.y - 0.015f * std::cos(u.x * 6.0f)) *
                        smooth(-0.3f, -0.34f, u.y) * smooth(-0.16f, -0.06f, u.x) * smooth(0.19f, 0.1f, u.x);
    c = glm::mix(c, belly, under);
    c = glm::mix(c, hex(0xc88a54), smooth(-0.3f, -0.24f, u.y));  // legs
    c = glm::mix(c, belly, coverage(circle(u, {0.43f, -0.74f}, 0.028f), 0.01f));
    c = glm::mix(c, belly * 0.95f, coverage(ellipse(u, {0.37f, -0.845f}, {0.025f, 0.014f}), 0.008f));
    c = glm::mix(c, hex(0x2a1a12), coverage(circle(u, {0.458f, -0.742f}, 0.012f), 0.006f));
    // The thigh stripe follows a slightly slanted line: x is -0.285 at y = -0.45 and -0.275 at y =
    // -0.55. The ramps on u.y fade out its two ends.
    c = glm::mix(c, hex(0x1a120c),
                 coverage(std::fabs(u.x + 0.285f + 0.1f * (u.y + 0.45f)) - 0.005f, 0.005f) *
                     smooth(-0.55f, -0.5f, u.y) * smooth(-0.34f, -0.4f, u.y));
    c = glm::mix(c, hex(0x1a120c), smooth(-0.92f, -0.94f, u.y));    // ear tips
    c = glm::mix(c, hex(0x1e1610), smooth(-0.022f, -0.012f, u.y));  // hooves
    return c * shade;
  };
  for (const Buck& b : bucks) {
    const float z = b.size, f = b.face;
    // Mirrors the point when f is -1, so the shapes and markings are written once, for an animal
    // facing right.
    auto local = [&](glm::vec2 p) { return glm::vec2((p.x - b.at.x) * f, p.y - b.at.y) / z; };
    const Region bounds{b.at.x - 0.5f * z, b.at.y - 1.35f * z, b.at.x + 0.55f * z, b.at.y + 0.02f * z};
    // bounds reaches 0.5 z to the left and 0.55 z to the right regardless of facing. wide takes
    // the larger reach on both sides: for the first buck, 0.09 to 0.615 becomes 0.065 to 0.615.
    const Region wide{std::min(bounds.x0, 2.0f * b.at.x - bounds.x1), bounds.y0,
                      std::max(bounds.x1, 2.0f * b.at.x - bounds.x0), bounds.y1};
    // The long evening shadow, and darker pools right under the hooves.
    contact_shadow(s, b.at + glm::vec2(0.1f * z, 0.012f * z), glm::vec2(0.42f, 0.04f) * z, 0.6f);
    // These pools follow the hooves, so their x is mirrored by f. The long shadow above is not
    // mirrored: it falls to the right for both animals, as one sun requires.
    for (const Leg& l : near_legs)
      contact_shadow(s, b.at + glm::vec2(l.hoof.x * f, 0.004f) * z, glm::vec2(0.05f, 0.012f) * z, 0.5f);
    const Hide hide{.depth = 0.09f * z,
                    .fur = 0.25f,
                    .strand = 0.012f * z,
                    .grain = 0.2f * f,
                    .sheen = 0.12f,
                    .ambient = 0.38f};
    // The far legs are painted first and at 72 percent brightness, so that the body and near legs
    // cover their tops and they recede.
    figure(
        s, wide,
        [&](glm::vec2 p) {
          const glm::vec2 u = local(p);
          return std::min(leg_distance(u, far_legs[0]), leg_distance(u, far_legs[1])) * z;
        },
        [&](glm::vec2 p) { return coat(local(p), 0.72f); }, hide);
    figure(
        s, wide, [&](glm::vec2 p) { return torso_distance(local(p)) * z; },
        [&](glm::vec2 p) { return coat(local(p), 1.0f); }, hide);
    // Horns: ringed, sweeping up and back, out and in again at the tips.
    for (float side : {0.0f, 1.0f}) {
      const glm::vec2 pts[] = {
          {0.35f, -0.89f}, {0.31f, -0.97f}, {0.3f, -1.05f}, {0.33f, -1.12f}, {0.345f, -1.17f}};
      // The second horn sits 0.025 units further back and 0.01 lower. The shift is added before
      // mirroring, so it points to the animal's back whichever way it faces.
      const glm::vec2 shift(-0.025f * side, 0.01f * side);
      auto to_picture = [&](glm::vec2 u) { return b.at + glm::vec2((u.x + shift.x) * f, u.y + shift.y) * z; };
      s.canvas.shade(bounds, [&](glm::vec2 p, Rgb& c) {
        // Finds the nearest of the four segments between the points. along counts segments plus
        // the fraction within one, so it runs from 0 at the root to 4 at the tip without a jump at
        // the joints.
        float d = 1e9f, along = 0.0f;
        for (int k = 0; k < 4; ++k) {
          const glm::vec2 a = to_picture(pts[k]), e = to_picture(pts[k + 1]);
          // Divides by the squared length of the segment, so two neighbouring points in pts must
          // not coincide.
          const float t = glm::clamp(glm::dot(p - a, e - a) / glm::dot(e - a, e - a), 0.0f, 1.0f);
          // The thickness tapers evenly from 0.016 z at the root to 0.002 z at the tip; for the
          // larger buck that is 0.008 down to 0.001.
          const float r = z * (0.016f - 0.0035f * (static_cast<float>(k) + t));
          const float dk = glm::length(p - a - (e - a) * t) - r;
          if (dk < d) d = dk, along = static_cast<float>(k) + t;
        }
        const float a = coverage(d, s.px * 1.2f);
        if (a <= 0.0f) return;
        // The sine returns to zero every 0.286 along the horn, which gives about nine rings before
        // they stop at 2.6. The rest, up to the tip, is smooth.
        const float rings = along < 2.6f ? 0.75f + 0.25f * std::fabs(std::sin(along * 11.0f)) : 1.0f;
        const Rgb horn = glm::mix(hex(0x3a2a1e), hex(0x1a120c), smooth(1.5f, 3.5f, along));
        blend(c, horn * rings * (side > 0.5f ? 0.7f : 1.0f) * (1.0f + 0.6f * smooth(-0.004f * z, 0.0f, d)),
              a);
      });
    }
    // The eye sits inside the pale ring that coat paints around (0.37, -0.845); if the head moves,
    // both have to move.
    eye(s, b.at + glm::vec2(0.372f * f, -0.843f) * z, 0.011f * z, hex(0x3a2010));
  }
  // Tufts of grass stand in front of the hooves.
  grass(s, Region{0.0f, 0.8f, 1.0f, 1.0f}, 500, hex(0x7a4a18), hex(0xf8d080), 0.05f);
}

void bee(Scene& s) {
  bokeh(s, hex(0x2a5a8a), hex(0x9ad0f0), hex(0xffffff), 30);
  trunk(s, {0.55f, 1.05f}, {0.5f, 0.6f}, 0.025f, 0.02f, hex(0x4a7a2a));
  leaf_shape(s, {0.54f, 0.9f}, {0.85f, 0.75f}, 0.14f, hex(0x2a5a1a), hex(0x8ac050));
  leaf_shape(s, {0.53f, 0.95f}, {0.2f, 0.85f}, 0.12f, hex(0x2a5a1a), hex(0x7ab040));
  sunflower(s, {0.48f, 0.45f}, 0.42f);
  // The bee, working the flower's rim: striped furry abdomen, thorax, head,
  // glassy wings, legs and feelers. Sizes are in units of z, the bee's length.
  const glm::vec2 at(0.66f, 0.3f);
  const float z = 0.3f;
  // The order gives the bee its depth: this wing and the legs come before the body, which hides
  // their roots, and the nearer wing is painted after it, so that the stripes show through.
  wing(s, at + glm::vec2(0.0f, -0.05f) * z, at + glm::vec2(0.3f, -0.55f) * z, 0.2f * z, hex(0xe0f0ff), 0.35f);
  for (float lx : {-0.15f, 0.0f, 0.15f})
    trunk(s, at + glm::vec2(lx, 0.05f) * z, at + glm::vec2(lx * 1.6f, 0.35f) * z, 0.03f * z, 0.015f * z,
          hex(0x1a1410));
  const Noise n = s.noise.fork(30);
  const glm::vec2 centre = at + glm::vec2(0.32f, 0.12f) * z;
  const glm::vec2 radii = glm::vec2(0.3f, 0.2f) * z;
  s.canvas.shade(Region::around(centre, glm::vec2(0.4f * z)), [&](glm::vec2 p, Rgb& c) {
    const glm::vec2 q = unrotate(p, centre, 0.5f);
    // Noise added to the distance roughens the outline, so the abdomen's edge looks furry rather
    // than cut from a smooth ellipse.
    const float a = coverage(ellipse(q, centre, radii) + n.fbm(p * 500.0f, 2) * 0.02f * z, s.px);
    if (a <= 0.0f) return;
    // One dark and one yellow stripe together take 0.12 z, so about five pairs fit the abdomen's
    // length of 0.6 z. A point 0.03 z behind the centre gives -0.25, which fract turns into 0.75:
    // yellow, as only values below 0.45 are dark.
    const float band = fract((q.x - centre.x) / (0.12f * z));
    const Rgb fur = band < 0.45f ? hex(0x1a1208) : hex(0xf0b020);
    const float lit = diffuse(dome_normal(q, centre, radii));
    blend(c, fur * (0.4f + 0.8f * lit) * (0.8f + 0.3f * n.fbm(p * 700.0f, 2)), a);
  });
  body(s, at, glm::vec2(0.15f, 0.14f) * z, 0.0f, hex(0x5a3a10), hex(0xd8a040), 1.0f);
  body(s, at + glm::vec2(-0.17f, 0.03f) * z, glm::vec2(0.1f, 0.11f) * z, 0.0f, hex(0x100c08), hex(0x4a3a20),
       0.5f);
  eye(s, at + glm::vec2(-0.2f, 0.0f) * z, 0.035f * z, hex(0x1a1410));
  wing(s, at + glm::vec2(0.02f, -0.08f) * z, at + glm::vec2(0.5f, -0.42f) * z, 0.22f * z, hex(0xe8f4ff),
       0.3f);
  // The bee is seen from the side, so side only spreads the two feelers up and down; both point
  // forward, to the left.
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec2 root = at + glm::vec2(-0.22f, -0.05f + side * 0.03f) * z;
    trunk(s, root, root + glm::vec2(-0.15f, -0.2f + side * 0.05f) * z, 0.012f * z, 0.008f * z, hex(0x100c08));
  }
}

void butterfly(Scene& s) {
  bokeh(s, hex(0x3a6a2a), hex(0xd8e890), hex(0xfff8d0), 35);
  // Each stem is painted before its own flower, so the flower head covers the top end of the stem.
  for (int i = 0; i < 9; ++i) {
    const glm::vec2 at(s.uniform(0.0f, 1.0f), s.uniform(0.55f, 1.05f));
    trunk(s, at + glm::vec2(0.0f, 0.4f), at, 0.006f, 0.004f, hex(0x4a7a2a));
    flower(s, at,
           {.petals = 16,
            .radius = s.uniform(0.07f, 0.12f),
            .petal_width = 0.25f,
            .centre = 0.3f,
            .petal_base = hex(0xc8408a),
            .petal_tip = hex(0xf8a0d0),
            .heart = hex(0xe0902a),
            .angle = s.uniform(0.0f, 1.0f),
            .tilt = s.uniform(0.5f, 0.9f)});
  }
  // The butterfly, wings spread: orange with black veins, borders and white spots.
  const glm::vec2 c0(0.5f, 0.42f);
  const Noise n = s.noise.fork(31);
  s.canvas.shade(Region::around(c0, glm::vec2(0.4f)), [&](glm::vec2 p, Rgb& c) {
    // Folding x at the body's axis lets one fore wing and one hind wing describe both sides. The
    // noise below is sampled at p instead, so the mottling of the two sides is not a mirror image.
    const glm::vec2 q(std::fabs(p.x - c0.x), p.y - c0.y);
    const float fore = leaf(q, glm::vec2(0.0f, -0.01f), glm::vec2(0.36f, -0.22f), 0.3f, 0.55f);
    const float hind = leaf(q, glm::vec2(0.0f, 0.0f), glm::vec2(0.22f, 0.22f), 0.26f, 0.5f);
    const float d = std::min(fore, hind);
    const float a = coverage(d, s.px * 1.2f);
    if (a <= 0.0f) return;
    const float ang = std::atan2(q.y, q.x);
    // The sine is zero at every 20 degrees around the body, and the dark lines are drawn near
    // those zeros, so the veins spread out like rays.
    const float veins = std::fabs(std::sin(ang * 9.0f));
    const float border = smooth(-0.03f, -0.012f, d);
    Rgb colour = glm::mix(hex(0xc84a08), hex(0xffa030),
                          smooth(0.3f, 0.05f, glm::length(q)) + n.fbm(p * 30.0f, 3) * 0.2f);
    // Taking the larger of veins and border keeps the blend amount from exceeding 1 where a vein
    // runs into the edge.
    colour = glm::mix(colour, hex(0x140c08), std::max(smooth(0.06f, 0.0f, veins) * 0.9f, border));
    // The factor amounts to 15 spots per half turn, one every 12 degrees, of which the middle 36
    // percent is white. The limits on d keep the spots within the dark border but clear of its
    // outer edge.
    const float spots = fract(ang * 5.0f / 3.1416f * 3.0f);
    if (border > 0.5f && std::fabs(spots - 0.5f) < 0.18f && d < -0.006f && d > -0.022f)
      colour = hex(0xfaf4e8);
    colour *= 0.85f + 0.2f * (1.0f - glm::length(q) * 2.0f);
    blend(c, colour, a);
  });
  // Body and head follow the wings to cover the line where the two mirrored halves meet.
  body(s, c0 + glm::vec2(0.0f, 0.02f), glm::vec2(0.018f, 0.12f), 0.0f, hex(0x100c08), hex(0x5a4a38), 0.6f);
  body(s, c0 + glm::vec2(0.0f, -0.11f), glm::vec2(0.022f, 0.022f), 0.0f, hex(0x100c08), hex(0x5a4a38), 0.3f);
  for (float side : {-1.0f, 1.0f})
    trunk(s, c0 + glm::vec2(0.0f, -0.12f), c0 + glm::vec2(side * 0.07f, -0.25f), 0.0025f, 0.0018f,
          hex(0x140c08));
}

void jellyfish(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x1a6aa0)}, {0.5f, hex(0x0a2a5a)}, {1.0f, hex(0x020818)}}, 1.0f, 0.25f);
  light_shafts(s, {0.4f, -0.3f}, hex(0x60c0f0), 0.5f, 13);
  const Noise n = s.noise.fork(32);
  struct Jelly {
    glm::vec2 at;
    float r;
    Rgb tint;
  };
  const Jelly jellies[] = {{{0.36f, 0.3f}, 0.17f, hex(0xff8ac0)},
                           {{0.74f, 0.52f}, 0.12f, hex(0xffb070)},
                           {{0.22f, 0.7f}, 0.09f, hex(0xc08aff)},
                           {{0.84f, 0.16f}, 0.07f, hex(0xff9ab0)},
                           {{0.56f, 0.82f}, 0.06f, hex(0x90e0ff)}};
  for (const Jelly& j : jellies) {
    // Trailing tentacles, waving as they hang.
    for (int k = 0; k < 9; ++k) {
      // The nine roots are spread evenly from -0.8 to 0.8 of the radius around the bell's centre.
      // They are painted before the bell, which then glows over them.
      const float x0 = j.at.x + (k / 8.0f - 0.5f) * j.r * 1.6f;
      // The random values are drawn here, on the main thread, and captured by the shading
      // function, which must not use the generator itself.
      const float len = j.r * s.uniform(2.0f, 3.5f);
      const float phase = s.uniform(0.0f, 6.0f);
      s.canvas.shade(Region{x0 - j.r * 0.5f, j.at.y, x0 + j.r * 0.5f, j.at.y + len},
                     [&](glm::vec2 p, Rgb& c) {
                       const float t = (p.y - j.at.y) / len;
                       // The wave is multiplied by t, so a tentacle is fixed where it leaves the
                       // bell and swings most at its tip, by 0.15 of the radius. That stays within
                       // the region's half width of 0.5.
                       const float x = x0 + std::sin(t * 9.0f + phase) * j.r * 0.15f * t;
                       // Tentacles 1, 4 and 7 are two and a half times as thick as the others.
                       const float w = s.px * (1.5f + 2.0f * (1.0f - t)) * (k % 3 == 1 ? 2.5f : 1.0f);
                       // Adds light instead of covering, so crossing tentacles brighten each
                       // other. The strength falls to zero at t = 1, so the region's lower edge
                       // does not show as a cut.
                       c += j.tint * coverage(std::fabs(p.x - x) - w, s.px) * (1.0f - t) * 0.5f;
                     });
    }
    // The bell: a glowing translucent dome with radial canals and a frilled rim.
    s.canvas.shade(Region::around(j.at, glm::vec2(j.r * 1.2f)), [&](glm::vec2 p, Rgb& c) {
      const glm::vec2 q = p - j.at;
      const float frill = 0.015f * j.r * std::sin(std::atan2(q.y, q.x) * 24.0f);
      // The max cuts the ellipse flat 0.15 radii below its centre and leaves a dome. The frill
      // shifts the curved outline in 24 small waves.
      const float d = std::max(ellipse(p, j.at, glm::vec2(j.r, j.r * 0.8f)) + frill, q.y - j.r * 0.15f);
      const float a = coverage(d, s.px * 1.5f);
      if (a <= 0.0f) return;
      const float rim = smooth(-j.r * 0.3f, 0.0f, d);
      // The angle is measured from a point 0.3 radii below the centre, so the canals fan out
      // upward from there, one every 22.5 degrees. The eighth power narrows each cosine peak to a
      // thin line.
      const float canals = std::pow(std::fabs(std::cos(std::atan2(q.x, -q.y + j.r * 0.3f) * 8.0f)), 8.0f);
      const float inner = std::exp(
          -glm::dot(q + glm::vec2(0.0f, j.r * 0.2f), q + glm::vec2(0.0f, j.r * 0.2f)) / (j.r * j.r * 0.12f));
      const Rgb glow =
          j.tint * (0.35f + 0.5f * rim + 0.25f * canals + 0.6f * inner) + Rgb(0.2f) * n.fbm(p * 80.0f, 3);
      // Works out as c plus 0.85 a times the glow, so the water and tentacles behind remain
      // visible through the bell.
      c = glm::mix(c, c + glow, a * 0.85f);
    });
  }
  // The sea floor: rippled sand, rocks and fans of coral in the blue gloom.
  s.canvas.shade(Region{0.0f, 0.8f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    // The noise is read at a fixed y, so the floor's height depends on x alone and forms one clean
    // line. The sand is painted where p.y is greater than it.
    const float floor = 0.9f + 0.03f * std::sin(p.x * 7.0f) + 0.02f * n.fbm(glm::vec2(p.x * 6.0f, 0.0f), 3);
    const float a = coverage(floor - p.y, s.px * 2.0f);
    const float ripples = std::sin((p.x * 60.0f + n.fbm(p * 10.0f, 2) * 4.0f)) * 0.5f + 0.5f;
    blend(c, glm::mix(hex(0x0a2a4a), hex(0x3a6a8a), ripples * 0.5f + 0.3f * caustics(n, p)), a);
  });
  stones(s, Region{0.0f, 0.9f, 1.0f, 1.0f}, 25, 0.01f, 0.04f, hex(0x0a1a2a), hex(0x3a5a7a));
  for (int i = 0; i < 7; ++i) {
    const glm::vec2 root(s.uniform(0.0f, 1.0f), s.uniform(0.92f, 0.99f));
    // The tint is drawn once for each fan, so its six branches, which share one root, have the
    // same colour.
    const Rgb tint = s.chance(0.5f) ? hex(0xc04a6a) : hex(0xd08a3a);
    for (int k = 0; k < 6; ++k) {
      // -1.57 points straight up, and the branches spread up to 0.8 radians to either side of it.
      const float ang = -1.57f + s.uniform(-0.8f, 0.8f);
      const float h = s.uniform(0.04f, 0.1f);
      trunk(s, root, root + glm::vec2(std::cos(ang), std::sin(ang)) * h, 0.006f, 0.003f, tint * 0.7f);
    }
  }
  // A school of small fish turning together near the surface.
  for (int i = 0; i < 40; ++i) {
    // One value t sets both the place along a curved path and, through the same cosine that
    // governs the curve's slope, the heading. Neighbouring fish therefore turn together, with
    // small random offsets in place.
    const float t = s.uniform(0.0f, 1.0f);
    const glm::vec2 at = glm::vec2(0.5f + 0.45f * t, 0.08f + 0.12f * std::sin(t * 4.0f)) +
                         glm::vec2(s.uniform(-0.04f, 0.04f), s.uniform(-0.03f, 0.03f));
    const float ang = 0.3f + 0.6f * std::cos(t * 4.0f);
    s.canvas.shade(Region::around(at, glm::vec2(0.02f)), [&](glm::vec2 p, Rgb& c) {
      const glm::vec2 q = unrotate(p, at, ang);
      const float d = std::min(ellipse(q, at, glm::vec2(0.011f, 0.0035f)),
                               leaf(q, at + glm::vec2(0.008f, 0.0f), at + glm::vec2(0.016f, 0.0f), 0.008f));
      blend(c, glm::mix(hex(0x1a3a5a), hex(0xb0d8f0), smooth(at.y + 0.003f, at.y - 0.003f, q.y)),
            coverage(d, s.px));
    });
  }
  // Drifting specks catch the light.
  stars(s, Region{}, 500, 0.002f, hex(0x8ac8e8));
}

void lizard(Scene& s) {
  // Seen from above: a green lizard basking on lichen-spotted rock.
  const Noise n = s.noise.fork(33);
  // Broad ridges with a weaker, finer grain on top. field_normal below takes this function to
  // light the stone, so changing it alters the relief rather than a colour.
  auto rock_height = [&](glm::vec2 p) { return n.ridged(p * 5.0f, 5) * 0.6f + n.fbm(p * 30.0f, 3) * 0.1f; };
  s.canvas.shade([&](glm::vec2 p, Rgb& c) {
    const glm::vec3 normal = field_normal(rock_height, p, 0.09f, 0.003f);
    // The added offset reads another part of the noise, so the cracks don't simply trace the
    // ridges of the relief.
    const float cracks = smooth(0.82f, 0.95f, n.ridged(p * 3.0f + 9.0f, 3));
    const float lichen = smooth(0.3f, 0.5f, n.fbm(p * 6.0f + 3.0f, 4));
    Rgb rock = glm::mix(hex(0x4a4038), hex(0xe0d0b8), diffuse(normal)) * (0.8f + 0.3f * n.fbm(p * 4.0f, 3)) *
               (0.85f + 0.2f * n.fbm(p * 300.0f, 2));
    rock = glm::mix(rock, glm::mix(hex(0xb8a030), hex(0xe8d070), n.fbm(p * 80.0f, 2) * 0.5f + 0.5f),
                    lichen * 0.7f);
    // The cracks are applied last so that they also cut through the lichen, and leave at least 40
    // percent of the brightness.
    c = rock * (1.0f - 0.6f * cracks);
  });
  // The body's centre line, with t from 0 at the snout, about (0.22, 0.136), to 1 at the tail's
  // tip, about (0.787, 0.868). Legs, eyes, outline and scales are all placed by t, so a change
  // here moves the whole animal.
  auto spine = [](float t) {
    return glm::vec2(0.22f + 0.6f * t + 0.12f * std::sin(t * 6.0f),
                     0.22f + 0.62f * t - 0.1f * std::sin(t * 5.0f + 1.0f));
  };
  // Half the body's width at t, in pieces: head, neck, trunk and tapering tail. t must not exceed
  // 1, because the power would then get a negative base.
  auto radius = [](float t) {
    if (t < 0.05f) return 0.02f + 0.5f * t;
    if (t < 0.12f) return 0.045f;
    if (t < 0.16f) return 0.036f;
    if (t < 0.45f) return 0.058f - 0.02f * std::fabs(t - 0.3f);
    return 0.05f * std::pow(1.0f - (t - 0.45f) / 0.55f, 1.3f) + 0.002f;
  };
  // The unit vector across the body, found by turning the direction of a short step along the
  // spine by a quarter turn. Multiplying it by side selects the left or right flank.
  auto frame = [&](float t) {
    const glm::vec2 d = glm::normalize(spine(t + 0.01f) - spine(t));
    return glm::vec2(-d.y, d.x);
  };
  // Legs splay out with five long toes each; drawn first, under the body.
  for (float lt : {0.2f, 0.42f}) {
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec2 hip = spine(lt), out = frame(lt) * side;
      // Points towards the tail for the front pair and towards the head for the hind pair, so the
      // feet of each side reach towards each other.
      const glm::vec2 dir = glm::normalize(spine(lt + 0.01f) - spine(lt)) * (lt < 0.3f ? 1.0f : -1.0f);
      // The body is 0.056 wide on each side at t = 0.2, so a knee 0.09 out is clearly visible
      // beyond the flank.
      const glm::vec2 knee = hip + out * 0.09f + dir * 0.02f;
      const glm::vec2 foot = knee + dir * 0.06f + out * 0.02f;
      trunk(s, hip, knee, 0.018f, 0.013f, hex(0x3a8a2a));
      trunk(s, knee, foot, 0.013f, 0.009f, hex(0x4a9a30));
      for (int toe = 0; toe < 5; ++toe) {
        // The five toes fan out at steps of 0.4 radians, from -0.8 to 0.8 around the direction of
        // the foot.
        const float a = std::atan2(dir.y, dir.x) + (toe - 2) * 0.4f;
        trunk(s, foot, foot + glm::vec2(std::cos(a), std::sin(a)) * 0.03f, 0.004f, 0.002f, hex(0x3a7a2a));
      }
    }
  }
  // The lizard's shadow, then its body covered in rows of small scales.
  auto nearest = [&](glm::vec2 p, float& t_out, float& side_out) {
    // Treats the spine as 60 straight pieces and returns the smallest distance to the skin,
    // negative inside. It also reports where along the body that point lies and how far across.
    // The whole canvas is shaded with two such searches per pixel, so the number of pieces
    // directly affects the running time.
    float best = 1e9f;
    for (int i = 0; i < 60; ++i) {
      const float t0 = i / 60.0f, t1 = (i + 1) / 60.0f;
      const glm::vec2 a = spine(t0), e = spine(t1) - a;
      const float h = glm::clamp(glm::dot(p - a, e) / glm::dot(e, e), 0.0f, 1.0f);
      const glm::vec2 off = p - a - e * h;
      const float t = t0 + (t1 - t0) * h;
      const float d = glm::length(off) - radius(t);
      if (d < best) {
        best = d;
        t_out = t;
        // The cross product gives the signed distance from the spine, and dividing by the radius
        // makes it -1 on one flank, 0 on the back and 1 on the other. The lower limit avoids
        // dividing by a vanishing radius.
        side_out = (off.x * e.y - off.y * e.x) / (glm::length(e) * std::max(radius(t), 1e-4f));
      }
    }
    return best;
  };
  s.canvas.shade([&](glm::vec2 p, Rgb& c) {
    float t = 0.0f, side = 0.0f;
    // Searching at a point shifted up and left makes the shadow fall down and right. This call
    // also overwrites t and side, so the search for the body itself has to come after it.
    const float shadow = nearest(p - glm::vec2(0.012f, 0.018f), t, side);
    blend(c, c * 0.4f, coverage(shadow, 0.015f) * 0.7f);
    const float d = nearest(p, t, side);
    const float a = coverage(d, s.px * 1.2f);
    if (a <= 0.0f) return;
    // The height of a round cross section: 1 along the back, 0.8 at side = 0.6 and 0 at the flank.
    // The max keeps the root's argument from going negative just outside the skin.
    const float round = std::sqrt(std::max(0.0f, 1.0f - side * side));
    const glm::vec2 cell(t * 160.0f, side * 5.0f);
    // Shifts each row of scales by half a cell against the next, like bricks. f is measured from
    // the middle of a scale, and the line below darkens its rim by up to 35 percent.
    const glm::vec2 f(fract(cell.x + std::floor(cell.y) * 0.5f) - 0.5f, fract(cell.y) - 0.5f);
    const float scale = 1.0f - smooth(0.25f, 0.5f, glm::length(f)) * 0.35f;
    Rgb colour =
        glm::mix(hex(0x1a5a1a), hex(0xa8e858), glm::clamp(0.25f + 0.65f * round + side * 0.15f, 0.0f, 1.0f)) *
        scale;
    // A pale stripe down the back and dark speckles along the flanks.
    colour = glm::mix(colour, hex(0xd8f0a0),
                      smooth(0.25f, 0.05f, std::fabs(side)) * 0.35f * smooth(0.9f, 0.5f, t));
    colour = glm::mix(colour, hex(0x1a3a1a),
                      smooth(0.55f, 0.7f, n.fbm(glm::vec2(t * 40.0f, side * 3.0f), 2)) * 0.6f);
    // The tenth power confines the gloss to a narrow band near the back, and the ramp on side
    // keeps it to one half of the body.
    colour += Rgb(0.25f) * std::pow(round, 10.0f) * smooth(0.3f, -0.3f, side);
    blend(c, colour, a);
  });
  for (float side : {-1.0f, 1.0f})
    eye(s, spine(0.075f) + frame(0.075f) * side * 0.036f, 0.009f, hex(0xd8a020));
}

// Uses the same arrangement as lorikeet, with the same need for branch and bird to agree: at x =
// 0.48 the branch's centre line lies at about y = 0.742, and the bird is placed at 0.74.
void parrot(Scene& s) {
  bokeh(s, hex(0x1a2a1a), hex(0x6a8a4a), hex(0xf0f8d0), 35);
  branch(s, {-0.05f, 0.78f}, {1.05f, 0.7f}, 0.035f);
  bird(s, {0.48f, 0.74f}, 0.62f,
       {.head = hex(0xe02a1a),
        .breast = hex(0xf0381e),
        .wing = hex(0x1a9a3a),
        .tail = hex(0x1a4a8a),
        .beak = hex(0xe8a060),
        .belly = hex(0xd02a1a)});
}

void walrus(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x8ab0d8)}, {0.7f, hex(0xd8e4ee)}, {1.0f, hex(0xf4f0ea)}}, 0.4f, 0.08f);
  // A pale low sun behind layered banks of high Arctic stratus, their tops
  // catching the light.
  sun(s, {0.2f, 0.2f}, 0.028f, hex(0xfffbe8), hex(0xfff0d0), 0.22f);
  stratus(s, {.band = {0.0f, 0.02f, 1.0f, 0.36f},
              .layers = 6,
              .lit = hex(0xfbfaf6),
              .shade = hex(0x8896b0),
              .opacity = 0.88f,
              .salt = 3});
  ridge(s, {.base = 0.38f,
            .amplitude = 0.12f,
            .frequency = 2.2f,
            .lit = hex(0xa8a8b0),
            .shade = hex(0x3a4058),
            .haze = hex(0xd8e0ea),
            .haze_amount = 0.2f,
            .snow = 0.1f,
            .sharp = true,
            .salt = 1});
  water(s, {.horizon = 0.45f, .deep = hex(0x1a3a5a), .reflect = 0.5f, .ripple = 1.2f});
  // Floating ice and the pebbly shore where the walruses lie.
  const Noise n = s.noise.fork(34);
  // Ice floes drift in the bay.
  for (int i = 0; i < 9; ++i) {
    const glm::vec2 at(s.uniform(0.0f, 1.0f), s.uniform(0.47f, 0.6f));
    // Floes grow towards the viewer, from 0.028 at y = 0.47 to 0.08 at y = 0.6, and are drawn four
    // times as wide as high to lie flat on the water.
    const float r = 0.02f + 0.06f * (at.y - 0.45f) / 0.15f;
    s.canvas.shade(Region::around(at, glm::vec2(r * 1.3f)), [&](glm::vec2 p, Rgb& c) {
      const float d = ellipse(p, at, glm::vec2(r, r * 0.25f)) + n.fbm(p * 80.0f, 2) * r * 0.2f;
      blend(c, glm::mix(hex(0x9ab8d8), hex(0xffffff), smooth(at.y + r * 0.1f, at.y - r * 0.2f, p.y)),
            coverage(d, s.px));
    });
  }
  s.canvas.shade(Region{0.0f, 0.55f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    // The waterline varies with x only. The beach is painted below it, and wet darkens the strip
    // nearest the water, fading out 0.04 further down.
    const float shore = 0.62f + 0.03f * n.fbm(glm::vec2(p.x * 5.0f, 0.0f), 3);
    const float a = coverage(shore - p.y, s.px * 2.0f);
    const float pebbles = n.fbm(p * 90.0f, 3);
    const float wet = smooth(0.04f, 0.0f, p.y - shore);
    blend(c,
          glm::mix(hex(0x4a4a4a), hex(0x9a9088), 0.5f + 0.5f * pebbles) *
              (0.85f + 0.2f * n.fbm(p * 400.0f, 2)) * (1.0f - 0.35f * wet),
          a);
  });
  stones(s, Region{0.0f, 0.62f, 1.0f, 1.0f}, 90, 0.006f, 0.03f, hex(0x3a3634), hex(0xa8a098));
  // Walruses hauled out on the shore: a heavy rounded bulk, the head low in
  // front with its broad whiskered muzzle and long tusks.
  struct Walrus {
    glm::vec2 at;
    float z;
    float face;
  };
  // Listed from far to near, with ground lines at 0.74, 0.83 and 0.95. They are painted in this
  // order, so a nearer walrus covers one behind it; a new entry belongs at its place by y.
  const Walrus herd[] = {
      {{0.74f, 0.74f}, 0.32f, -1.0f}, {{0.32f, 0.83f}, 0.42f, 1.0f}, {{0.64f, 0.95f}, 0.38f, -1.0f}};
  // Each walrus lies side on, in units of z from the ground under its chest:
  // a vast bulk sagging onto the pebbles, shoulders and a raised head in
  // front, the fore flipper propped forward and the hind flippers trailing.
  auto walrus_distance = [](glm::vec2 u) {
    float d = ellipse(u, {-0.12f, -0.16f}, {0.4f, 0.16f});
    d = smooth_union(d, ellipse(u, {0.12f, -0.22f}, {0.22f, 0.22f}), 0.08f);
    d = smooth_union(d, ellipse(u, {0.32f, -0.33f}, {0.1f, 0.095f}), 0.07f);
    d = smooth_union(d, ellipse(u, {0.41f, -0.28f}, {0.075f, 0.07f}), 0.03f);
    d = smooth_union(d, tapered(u, {0.16f, -0.06f}, {0.31f, -0.01f}, 0.05f, 0.032f), 0.03f);
    // The hind flippers, splayed on the pebbles behind.
    d = smooth_union(d, leaf(u, {-0.44f, -0.07f}, {-0.64f, -0.06f}, 0.09f, 0.65f), 0.04f);
    d = smooth_union(d, leaf(u, {-0.44f, -0.05f}, {-0.62f, 0.0f}, 0.08f, 0.65f), 0.03f);
    // Cuts off whatever lies below the ground line at u.y = 0. The fore flipper would otherwise
    // reach 0.022 units beneath it; this gives the bulk a flat, heavy underside.
    return std::max(d, u.y);
  };
  // The skin noise is read in the animal's own coordinates, so folds and scars scale with its size
  // and are mirrored with its facing.
  const Noise skin = s.noise.fork(36);
  for (const Walrus& w : herd) {
    const float z = w.z, f = w.face;
    auto local = [&](glm::vec2 p) { return glm::vec2((p.x - w.at.x) * f, p.y - w.at.y) / z; };
    auto to_picture = [&](glm::vec2 u) { return w.at + glm::vec2(u.x * f, u.y) * z; };
    const Region bounds = Region::around(w.at + glm::vec2(0.0f, -0.2f * z), glm::vec2(0.7f, 0.25f) * z);
    // The first shadow is offset with the facing; the second, wider and fainter, is shifted to the
    // right for each walrus so that they share one direction of light.
    contact_shadow(s, w.at + glm::vec2(0.02f * f, 0.0f) * z, glm::vec2(0.6f, 0.06f) * z, 0.6f);
    contact_shadow(s, w.at + glm::vec2(0.1f, 0.02f) * z, glm::vec2(0.6f, 0.05f) * z, 0.3f);
    figure(
        s, bounds, [&](glm::vec2 p) { return walrus_distance(local(p)) * z; },
        [&](glm::vec2 p) {
          const glm::vec2 u = local(p);
          // Cinnamon skin, paler on the muzzle, creased into heavy folds
          // round the neck and shoulders and mottled everywhere.
          Rgb c = glm::mix(hex(0xb0684a), hex(0xd89a78), 0.5f + 0.5f * skin.fbm(u * 5.0f, 3));
          const float neck = smooth(-0.05f, 0.12f, u.x) * smooth(0.34f, 0.24f, u.x);
          // A fold is a rounded ridge: light on its sunward flank, dark in the crease.
          const float phase = u.x * 48.0f + skin.fbm(u * 6.0f, 2) * 4.0f + u.y * 10.0f;
          // Where phase is a multiple of a full turn the cosine is 1 and the skin darkens to 0.86;
          // a quarter turn further the sine brings it to 1.12. Multiplying by neck confines these
          // folds to the neck and shoulders.
          c *= 1.0f + neck * (0.12f * std::sin(phase) - 0.14f * smooth(0.6f, 1.0f, std::cos(phase)));
          const float wide = u.x * 16.0f + skin.fbm(u * 4.0f, 2) * 3.0f;
          c *= 1.0f + 0.08f * std::sin(wide) - 0.1f * smooth(0.7f, 1.0f, std::cos(wide));
          // Scarred, pitted hide: pale nicks and fine wrinkles over the bulk.
          c *= 0.92f + 0.16f * smooth(0.2f, 0.6f, skin.ridged(u * 18.0f, 3));
          // The noise is read at a lower frequency along x than along y, which draws the scars out
          // along the body.
          c = glm::mix(c, hex(0xe8b8a0),
                       smooth(0.82f, 0.95f, skin.ridged(u * glm::vec2(9.0f, 30.0f) + 4.0f, 2)) * 0.4f);
          const float pad = coverage(ellipse(u, {0.42f, -0.27f}, {0.07f, 0.06f}), 0.02f);
          c = glm::mix(c, hex(0xe8c0a0), pad * 0.8f);
          // Bristle roots in rows over the whisker pads.
          const glm::vec2 g = u * 120.0f;
          // Each grid cell, 1/120 of a unit wide, holds one bristle root. Hashing the cell's
          // number gives its pixels the same offset, so the dot stays whole. The offset is at most
          // 0.25 and the dot's radius 0.16, which keeps it within the cell's half width of 0.5.
          const glm::ivec2 id(glm::floor(g));
          const glm::vec2 jitter(skin.hash01(id.x, id.y, 1) - 0.5f, skin.hash01(id.x, id.y, 2) - 0.5f);
          const glm::vec2 cell = g - glm::floor(g) - 0.5f - jitter * 0.5f;
          c *= 1.0f - pad * 0.55f * coverage(glm::length(cell) - 0.16f, 0.15f);
          c = glm::mix(c, hex(0x6a3a2a), smooth(-0.02f, 0.0f, u.y) * 0.5f);  // wet dark underside
          return c;
        },
        {.depth = 0.14f * z,
         .fur = 0.05f,
         .strand = 0.01f * z,
         .grain = 0.0f,
         .sheen = 0.18f,
         .ambient = 0.32f});
    // Tusks, long and ivory, the far one a step behind.
    for (float side : {1.0f, 0.0f}) {
      // The far tusk, with side 1, is painted first and then overlapped by the near one. The tips
      // reach 0.03 units below the ground line; being painted outside the figure, they are not cut
      // there.
      const glm::vec2 root = to_picture({0.415f - 0.03f * side, -0.235f}),
                      tip = to_picture({0.44f - 0.02f * side, 0.03f});
      s.canvas.shade(Region::around((root + tip) * 0.5f, glm::vec2(0.05f, 0.16f) * z),
                     [&](glm::vec2 p, Rgb& c) {
                       const float d = tapered(p, root, tip, 0.016f * z, 0.005f * z);
                       const float a = coverage(d, s.px * 1.2f);
                       if (a <= 0.0f) return;
                       // The sideways offset is multiplied by f so that the shading across the
                       // tusk is mirrored with the walrus.
                       const float across = glm::clamp((p.x - root.x) * f / (0.016f * z), -1.0f, 1.0f);
                       const Rgb ivory = glm::mix(hex(0xfaf2de), hex(0xa89878), smooth(-0.6f, 1.0f, across));
                       blend(c, ivory * (side > 0.5f ? 0.8f : 1.0f), a);
                     });
    }
    eye(s, to_picture({0.31f, -0.375f}), 0.01f * z, hex(0x2a1a10));
    // Stiff pale whiskers bristle from the pads, fanning down and forward.
    for (int k = 0; k < 9; ++k) {
      const float kf = static_cast<float>(k) / 8.0f;
      // Roots and tips both move down as kf goes from 0 to 1, but the tips move further: the first
      // whisker drops 0.02 units over its length, the last 0.06, which opens the fan.
      const glm::vec2 root = to_picture({0.43f + 0.03f * kf, -0.29f + 0.06f * kf});
      const glm::vec2 tip = to_picture({0.5f + 0.02f * kf, -0.27f + 0.1f * kf});
      s.canvas.shade(Region::around((root + tip) * 0.5f, glm::vec2(0.06f * z)), [&](glm::vec2 p, Rgb& c) {
        blend(c, hex(0xf2e6d0), coverage(tapered(p, root, tip, 0.0035f * z, 0.001f * z), s.px) * 0.85f);
      });
    }
  }
}

void beefly(Scene& s) {
  bokeh(s, hex(0x4a3a6a), hex(0xe0b8d8), hex(0xffffff), 30);
  trunk(s, {0.35f, 1.05f}, {0.38f, 0.62f}, 0.012f, 0.01f, hex(0x5a8a3a));
  flower(s, {0.38f, 0.58f},
         {.petals = 22,
          .radius = 0.2f,
          .petal_width = 0.22f,
          .centre = 0.3f,
          .petal_base = hex(0x8a4ac8),
          .petal_tip = hex(0xd8b0f0),
          .heart = hex(0xf0c030),
          .tilt = 0.55f});
  // The fly hovers over it: round golden fuzz, dark-edged wings held out, long proboscis.
  const glm::vec2 at(0.6f, 0.36f);
  // Two wings are painted before the body and a third after it, so the fuzzy body sits between
  // them.
  wing(s, at + glm::vec2(0.02f, -0.03f), at + glm::vec2(0.28f, -0.16f), 0.1f, hex(0x3a2a1a), 0.35f);
  wing(s, at + glm::vec2(0.02f, 0.0f), at + glm::vec2(0.3f, 0.05f), 0.09f, hex(0x3a2a1a), 0.3f);
  for (float lx : {-0.03f, 0.0f, 0.03f})
    trunk(s, at + glm::vec2(lx, 0.05f), at + glm::vec2(lx * 2.0f, 0.16f), 0.003f, 0.0015f, hex(0x1a1410));
  body(s, at, glm::vec2(0.09f, 0.08f), 0.0f, hex(0x6a4a1a), hex(0xf8d890), 1.0f);
  body(s, at + glm::vec2(-0.09f, -0.01f), glm::vec2(0.035f, 0.035f), 0.0f, hex(0x1a140c), hex(0x6a5a40),
       0.4f);
  // The proboscis ends at (0.38, 0.53), directly above the flower's centre at (0.38, 0.58). Moving
  // the fly or the flower alone would break this contact.
  trunk(s, at + glm::vec2(-0.12f, 0.0f), at + glm::vec2(-0.22f, 0.17f), 0.003f, 0.0015f, hex(0x1a140c));
  eye(s, at + glm::vec2(-0.1f, -0.02f), 0.012f, hex(0x2a1a10));
  wing(s, at + glm::vec2(0.0f, -0.02f), at + glm::vec2(0.2f, -0.2f), 0.1f, hex(0x3a2a1a), 0.4f);
}

void beetle(Scene& s) {
  bokeh(s, hex(0x1a3a14), hex(0x5a8a2a), hex(0xe8ffb0), 20);
  leaf_shape(s, {1.1f, 1.1f}, {0.55f, 0.8f}, 0.3f, hex(0x3a4a10), hex(0xb0b040));
  leaf_shape(s, {-0.1f, 1.05f}, {1.05f, -0.05f}, 0.8f, hex(0x2a5a14), hex(0x8ac040));
  // A spray of red berries hanging over the leaf's edge.
  for (int i = 0; i < 9; ++i) {
    const glm::vec2 at(s.uniform(0.02f, 0.2f), s.uniform(0.42f, 0.75f));
    const float r = s.uniform(0.025f, 0.045f);
    trunk(s, at, at + glm::vec2(-0.05f, -0.08f), 0.003f, 0.002f, hex(0x4a3a1a));
    // The berry is painted after its twig and covers the end where the two meet.
    body(s, at, glm::vec2(r), 0.0f, hex(0x5a0a0a), hex(0xf03a2a), 0.0f);
  }
  // The beetle, top view: legs, head, thorax and the shining wing cases.
  const glm::vec2 c0(0.5f, 0.52f);
  // The beetle is laid out upright, head up, around c0. Shading turns each pixel by turn into that
  // layout, while legs and feelers are carried the other way, by -turn, into the picture; the two
  // must stay opposite or the parts come apart.
  const float turn = -0.6f;
  for (int i = 0; i < 3; ++i) {
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec2 root = c0 + glm::vec2(side * 0.08f, -0.1f + i * 0.08f);
      const glm::vec2 knee = root + glm::vec2(side * 0.12f, -0.05f + i * 0.05f);
      // The step grows with i, so the front feet reach forward, by 0.08 from the knee, and the
      // hind feet backward, by 0.12.
      const glm::vec2 foot = knee + glm::vec2(side * 0.05f, -0.08f + i * 0.1f);
      const auto r = [&](glm::vec2 v) { return unrotate(v, c0, -turn); };
      trunk(s, r(root), r(knee), 0.012f, 0.009f, hex(0x1a1a14));
      trunk(s, r(knee), r(foot), 0.009f, 0.005f, hex(0x1a1a14));
    }
  }
  const Noise n = s.noise.fork(35);
  s.canvas.shade(Region::around(c0, glm::vec2(0.36f)), [&](glm::vec2 p, Rgb& c) {
    const glm::vec2 q = unrotate(p, c0, turn);
    const glm::vec2 shell = c0 + glm::vec2(0.0f, 0.06f);
    const glm::vec2 radii(0.16f, 0.22f);
    const float elytra = ellipse(q, shell, radii);
    const float thorax = ellipse(q, c0 + glm::vec2(0.0f, -0.17f), glm::vec2(0.12f, 0.08f));
    const float head = ellipse(q, c0 + glm::vec2(0.0f, -0.27f), glm::vec2(0.065f, 0.05f));
    const float d = std::min({elytra, thorax, head});
    // A soft dark halo that reaches beyond the body. It has to be blended before the early return,
    // since it lies mostly where the body's own coverage is zero.
    blend(c, Rgb(0.02f, 0.05f, 0.0f), coverage(d - 0.02f, 0.03f) * 0.5f);
    const float a = coverage(d, s.px * 1.2f);
    if (a <= 0.0f) return;
    glm::vec3 normal;
    // The three ellipses overlap, so the one the pixel lies deepest in supplies the normal; a tie
    // goes to the wing cases. The same test below limits seam and grooves to them.
    if (elytra <= std::min(thorax, head))
      normal = dome_normal(q, shell, radii);
    else if (thorax <= head)
      normal = dome_normal(q, c0 + glm::vec2(0.0f, -0.17f), glm::vec2(0.12f, 0.08f));
    else
      normal = dome_normal(q, c0 + glm::vec2(0.0f, -0.27f), glm::vec2(0.065f, 0.05f));
    // Metallic colour shifts with the angle of the surface; a bright sheen on top.
    const float facing = normal.z;
    // facing is 1 where the surface looks straight at the viewer. The colour runs from
    // yellow-green there through green to violet where it falls below 0.2, at the steep edges.
    Rgb colour = glm::mix(hex(0x4a1a8a), glm::mix(hex(0x1a9a5a), hex(0xc8e040), smooth(0.6f, 1.0f, facing)),
                          smooth(0.2f, 0.7f, facing));
    colour *= 0.45f + 0.6f * diffuse(normal);
    const float pits = n.fbm(q * 300.0f, 2);
    colour *= 0.92f + 0.1f * pits;
    if (elytra <= std::min(thorax, head) && std::fabs(q.x - shell.x) < s.px * 1.5f)
      colour *= 0.3f;  // the seam
    // Grooves lie 0.025 apart, so about thirteen cross the shell's width of 0.32. Using q.x makes
    // them run along the beetle's length whatever its turn.
    if (elytra <= std::min(thorax, head))
      colour *= 1.0f - 0.15f * smooth(0.3f, 0.5f, std::fabs(fract((q.x - shell.x) * 40.0f) - 0.5f));
    colour += Rgb(1.0f) * highlight(normal, 40.0f) * 0.9f;
    blend(c, colour, a);
  });
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec2 root = unrotate(c0 + glm::vec2(side * 0.03f, -0.31f), c0, -turn);
    const glm::vec2 tip = unrotate(c0 + glm::vec2(side * 0.12f, -0.45f), c0, -turn);
    trunk(s, root, tip, 0.005f, 0.003f, hex(0x1a1a14));
  }
  // Dew drops on the leaf.
  for (int i = 0; i < 30; ++i) {
    const glm::vec2 at(s.uniform(0.0f, 1.0f), s.uniform(0.0f, 1.0f));
    // Keeps the drops' centres off the beetle, whose head reaches 0.32 from c0.
    if (glm::length(at - c0) < 0.33f) continue;
    const float r = s.uniform(0.01f, 0.035f);
    s.canvas.shade(Region::around(at, glm::vec2(r * 1.3f)), [&](glm::vec2 p, Rgb& c) {
      const float a = coverage(circle(p, at, r), s.px);
      if (a <= 0.0f) return;
      // A drop darkens towards its lit side and gathers light on the far one.
      const glm::vec3 nrm = dome_normal(p, at, glm::vec2(r));
      // Largest where the surface leans to the lower right, opposite the light from the upper
      // left.
      const float caustic = smooth(0.2f, 0.9f, glm::dot(glm::vec2(nrm), glm::vec2(0.6f, 0.7f)));
      // Scales the colour already on the canvas, so the leaf shows through the drop: by 0.55 in
      // the middle, rising to 1.05 at the rim, before the gathered light and the highlight are
      // added.
      blend(c, c * (0.55f + 0.5f * (1.0f - nrm.z) + 0.6f * caustic) + Rgb(1.0f) * highlight(nrm, 60.0f), a);
    });
  }
}

// Links each key to its painter. A new painter must be entered here to be found, and its key
// should be unique, since painter_for returns the first match.
const SceneEntry SCENES[] = {
    {"dogs", dogs},           {"lorikeet", lorikeet},   {"impala", impala}, {"bee", bee},
    {"butterfly", butterfly}, {"jellyfish", jellyfish}, {"lizard", lizard}, {"parrot", parrot},
    {"walrus", walrus},       {"beefly", beefly},       {"beetle", beetle},
};

}  // namespace

std::span<const SceneEntry> animal_scenes() {
  // The span only refers to SCENES, which lives as long as the program, so callers may keep it.
  return SCENES;
}

}  // namespace pictures
