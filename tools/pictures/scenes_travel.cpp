// The travel album: landmarks, towns and coasts.

#include <array>
#include <cmath>
#include <vector>

#include "buildings.h"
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

constexpr float PI = 3.14159265f;
// Floor rounds down, so the result lies between 0 and 1 for negative input as well: fract(-0.25)
// is 0.75. Repeating patterns measured from a centre line therefore carry on evenly across it.
float fract(float v) {
  return v - std::floor(v);
}

// Takes one draw from the scene's random stream, so an extra call shifts what later draws give.
// The bound 10 has to match the number of tones.
Rgb pastel(Scene& s) {
  static const Rgb TONES[] = {hex(0xe8b04a), hex(0xd8664a), hex(0xf0d8a0), hex(0xc8503a), hex(0xe89a6a),
                              hex(0x9ab87a), hex(0xf2c0a0), hex(0xd8c060), hex(0xb87a5a), hex(0xf4e2c0)};
  return TONES[s.rng.below(10)];
}

// A strip of rooftops and facades along y = foot, for the foreground of a view.
void rooftops(Scene& s, float foot, float min_h, float max_h, float lit, float shade) {
  // Starts left of the frame and stops past its right edge, so the row has no visible end. A house
  // is at least 0.05 wide and overlaps its neighbour by at most 0.01, so x moves on by 0.04 or
  // more each time and the loop ends.
  float x = -0.02f;
  while (x < 1.02f) {
    const float w = s.uniform(0.05f, 0.11f), h = s.uniform(min_h, max_h);
    // Window counts follow the size of the wall: a width of 0.1 gives 0.1 * 45 = 4.5, cut to 4
    // columns, and a width of 0.05 gives 2. The minimum of 2 is there for narrower or lower walls.
    facade(s, {.wall = {x, foot - h, x + w, foot + 0.01f},
               .plaster = pastel(s),
               .frame = hex(0xf0ece0),
               .glass = hex(0x2a2e3a),
               .columns = std::max(2, static_cast<int>(w * 45.0f)),
               .rows = std::max(2, static_cast<int>(h * 40.0f)),
               .window = 0.5f,
               .lit = lit,
               .roof = s.chance(0.5f) ? Roof::gable : Roof::hip,
               .tiles = glm::mix(hex(0x8a3a28), hex(0xc86a40), s.uniform(0.0f, 1.0f)),
               .roof_height = s.uniform(0.02f, 0.05f),
               .shade = shade,
               .salt = s.rng.next()});
    x += w + s.uniform(-0.01f, 0.005f);
  }
}

// A river ferry at dusk, its cabin windows lit, its wake trailing behind.
void ferry(Scene& s, glm::vec2 at) {
  // The callers paint the water first, which would otherwise cover the boat. The ferry heads left,
  // and the region is moved 0.15 to the right to make room for the wake.
  const Noise n = s.noise.fork(27);
  s.canvas.shade(
      Region::around(at + glm::vec2(0.15f, 0.0f), glm::vec2(0.3f, 0.06f)), [&](glm::vec2 p, Rgb& c) {
        // The wake is a band centred 0.012 below the boat's line. Its half-width grows from 0.003
        // at the boat to 0.033 at a distance of 0.35, and only points to the right of at.x get
        // any. The light is added, so the water's colour still shows through.
        const float wake = std::fabs(p.y - at.y - 0.012f) - 0.003f - 0.03f * smooth(0.0f, 0.35f, p.x - at.x);
        if (p.x > at.x)
          c += Rgb(0.6f, 0.55f, 0.6f) * coverage(wake, s.px * 3.0f) * smooth(0.35f, 0.05f, p.x - at.x) *
               (0.5f + 0.5f * n.fbm(p * 90.0f, 2));
        const glm::vec2 v[] = {at + glm::vec2(-0.1f, -0.01f), at + glm::vec2(0.11f, -0.012f),
                               at + glm::vec2(0.09f, 0.015f), at + glm::vec2(-0.085f, 0.015f)};
        blend(c, hex(0xd88a2a) * (p.y < at.y ? 1.0f : 0.6f), coverage(polygon(p, v), s.px));
        const float cabin = box(p, at + glm::vec2(0.0f, -0.028f), glm::vec2(0.07f, 0.018f), 0.004f);
        const bool window = fract((p.x - at.x) * 90.0f) < 0.55f && std::fabs(p.y - at.y + 0.03f) < 0.006f;
        blend(c, window ? hex(0xffe0a0) : hex(0xf0ece0) * 0.8f, coverage(cabin, s.px));
      });
}

void paris(Scene& s) {
  sky(s,
      Gradient{{0.0f, hex(0x4a5a9a)}, {0.5f, hex(0xd8a0b0)}, {0.85f, hex(0xffc890)}, {1.0f, hex(0xffe0b0)}},
      0.75f, 0.08f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.55f},
             .lit = hex(0xffd8c0),
             .shade = hex(0x8a7aa8),
             .cover = 0.6f,
             .scale = 3.5f,
             .squash = 3.0f,
             .to_sun = {0.5f, 1.0f},
             .salt = 1});
  clouds(s, {.band = {0.0f, 0.45f, 1.0f, 0.72f},
             .lit = hex(0xffe8c0),
             .shade = hex(0xb07a8a),
             .cover = 0.6f,
             .scale = 6.0f,
             .squash = 4.0f,
             .to_sun = {0.5f, 1.0f},
             .opacity = 0.8f,
             .salt = 21});
  sun(s, {0.8f, 0.8f}, 0.03f, hex(0xfff4d0), hex(0xffb070), 0.2f);
  // The tower: four legs curving into one shaft, filled with iron lattice.
  const Noise n = s.noise.fork(10);
  const float cx = 0.46f, top = 0.06f, foot = 0.86f;
  auto half_width = [&](float y) {
    // With t = 1 at the feet the half-width is 0.216; half-way up it is only about 0.044, and at
    // the tip 0.006. The maximum with 0 is needed because the shader also asks about points above
    // the tip, where a negative t raised to 2.6 would give NaN.
    const float t = std::max(0.0f, (y - top) / (foot - top));  // 0 tip … 1 feet
    return 0.006f + 0.2f * std::pow(t, 2.6f) + 0.01f * t;
  };
  s.canvas.shade(Region{cx - 0.25f, top - 0.03f, cx + 0.25f, foot}, [&](glm::vec2 p, Rgb& c) {
    const float hw = half_width(p.y);
    const float dx = std::fabs(p.x - cx);
    const float t = (p.y - top) / (foot - top);
    float a = coverage(dx - hw, s.px * 1.2f) * (p.y > top ? 1.0f : 0.0f);
    // The mast: a thin line continuing for 0.03 above the tip, where the first coverage has been
    // switched off.
    if (p.y < top && p.y > top - 0.03f) a = std::max(a, coverage(dx - s.px * 1.5f, s.px));
    // The great arch between the legs, and the open gap under the first platform.
    const float arch_top = 0.68f;
    if (p.y > arch_top) {
      // The gap between the legs widens as a square root, from nothing at y = 0.68 to 0.78 of the
      // half-width at the feet, about 0.168, which leaves each leg 0.048 thick. Multiplying by the
      // coverage outside the gap carves it out of the shape already found.
      const float span = hw * 0.78f * std::sqrt(glm::clamp((p.y - arch_top) / (foot - arch_top), 0.0f, 1.0f));
      a *= coverage(span - dx, s.px * 1.2f);
    }
    if (a <= 0.0f) return;
    // Lattice: two families of diagonals, finer higher up.
    const float scale = 0.012f + 0.02f * t;
    const float lx = (p.x - cx) / scale, ly = (p.y - top) / scale;
    // Each term is the distance to the middle of the nearest bar in one family of diagonals, so
    // web is 0 on a bar and larger in the openings. The smaller of the two joins both families
    // into one lattice.
    const float web = std::min(std::fabs(fract(lx + ly) - 0.5f), std::fabs(fract(lx - ly) - 0.5f));
    const float edge = smooth(0.0f, 0.25f, hw - dx) * 0.7f + 0.3f;
    const float iron = std::max(smooth(0.18f, 0.08f, web), 1.0f - edge);
    const bool platform =
        std::fabs(p.y - 0.68f) < 0.012f || std::fabs(p.y - 0.45f) < 0.008f || std::fabs(p.y - 0.22f) < 0.005f;
    const float side = p.x < cx ? 1.0f : 0.65f;
    const Rgb metal = glm::mix(hex(0x3a2a30), hex(0xb8704a), side * (0.6f + 0.4f * n.fbm(p * 120.0f, 2)));
    blend(c, platform ? metal * 1.1f : metal, a * (platform ? 1.0f : iron));
  });
  for (int i = 0; i < 10; ++i)
    crown(s, {s.uniform(0.0f, 1.0f), s.uniform(0.8f, 0.88f)}, s.uniform(0.04f, 0.07f), hex(0x2a3a22),
          hex(0x8a9a50));
  rooftops(s, 1.0f, 0.08f, 0.16f, 0.15f, 0.2f);
}

void goldengate(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x5a8ac8)}, {0.6f, hex(0xd8c8d8)}, {1.0f, hex(0xffd8a8)}}, 0.62f, 0.08f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.4f},
             .lit = hex(0xfff4ec),
             .shade = hex(0x98a0c0),
             .cover = 0.6f,
             .scale = 3.2f,
             .squash = 3.0f,
             .salt = 2});
  // The fog bank rolling in over the hills behind the bridge.
  clouds(s, {.band = {0.0f, 0.28f, 1.0f, 0.62f},
             .lit = hex(0xfff8f4),
             .shade = hex(0xb0a8c0),
             .cover = 0.55f,
             .scale = 4.5f,
             .squash = 2.5f,
             .to_sun = {-0.5f, -0.5f},
             .opacity = 0.9f,
             .salt = 22});
  ridge(s, {.base = 0.58f,
            .amplitude = 0.14f,
            .frequency = 1.8f,
            .lit = hex(0x9a9a78),
            .shade = hex(0x5a5a58),
            .haze = hex(0xc8c0c8),
            .haze_amount = 0.4f,
            .sharp = false,
            .salt = 1});
  fog(s, 0.6f, 0.04f, hex(0xf0ecec), 0.7f);
  water(s, {.horizon = 0.64f,
            .deep = hex(0x1a3a58),
            .reflect = 0.55f,
            .ripple = 1.2f,
            .sun_x = 0.7f,
            .glint = hex(0xfff0d0)});
  const Rgb red = hex(0xc8442a);
  const float deck = 0.62f;
  const float towers[] = {0.22f, 0.8f};
  // Main cables: hanging curves from tower top to tower top and down to the shores.
  auto cable = [&](float x) {
    // The cable's height at x. At each tower it is 0.12. Between them t runs from -1 to 1 and a
    // parabola sags to 0.12 + 0.46 = 0.58 in the middle, 0.04 above the deck. Outside, straight
    // lines fall to 0.60 at the picture's edges. The pieces agree at the towers, so the cable has
    // no break.
    if (x < towers[0]) return 0.12f + (towers[0] - x) / towers[0] * (deck - 0.14f);
    if (x > towers[1]) return 0.12f + (x - towers[1]) / (1.0f - towers[1]) * (deck - 0.14f);
    const float t = (x - towers[0]) / (towers[1] - towers[0]) * 2.0f - 1.0f;
    return 0.12f + (deck - 0.16f) * (1.0f - t * t);
  };
  const Noise n = s.noise.fork(11);
  s.canvas.shade(Region{0.0f, 0.08f, 1.0f, deck + 0.05f}, [&](glm::vec2 p, Rgb& c) {
    const float cy = cable(p.x);
    const float cable_a = coverage(std::fabs(p.y - cy) - s.px * 2.5f, s.px);
    // Suspenders, hanging every so often from cable to deck.
    const float hanger = fract(p.x * 90.0f);
    // fract measures in steps of the pattern, so the distance is divided by 90 to bring it back to
    // picture units before coverage sees it. Hangers exist only between the cable and the deck.
    const float hang_a = (p.y > cy && p.y < deck)
                             ? coverage(std::fabs(hanger - 0.5f) * (1.0f / 90.0f) - s.px * 0.6f, s.px) * 0.8f
                             : 0.0f;
    float tower_a = 0.0f;
    float shade = 1.0f;
    for (float tx : towers) {
      const float rel = p.x - tx;
      // Towers narrow upwards, from a half-width of 0.03 at the deck to about 0.023 at the top.
      // The openings repeat every 0.11 of height and the first quarter of each step stays closed,
      // which leaves the cross-beams between the two legs.
      const float hw = 0.03f - 0.008f * (deck - p.y) / deck;
      const bool opening = std::fabs(rel) < hw * 0.55f && fract((p.y - 0.08f) / 0.11f) > 0.25f;
      const float legs =
          coverage(std::fabs(rel) - hw, s.px) * (p.y > 0.09f ? 1.0f : 0.0f) * (opening ? 0.0f : 1.0f);
      // Keeps the stronger of the two towers and takes the shade from that one: left half lit,
      // right half dark. Away from the towers shade stays at 1.
      if (legs > tower_a) {
        tower_a = legs;
        shade = rel < 0.0f ? 1.05f : 0.7f;
      }
    }
    const float deck_a = coverage(std::fabs(p.y - deck - 0.008f) - 0.01f, s.px);
    // Taking the maximum merges cable, hangers, towers and deck into one shape that is blended
    // once. Blending them one after another would make the soft edges heavier where they cross.
    const float a = std::max({cable_a, hang_a, tower_a, deck_a});
    if (a <= 0.0f) return;
    const Rgb colour = red * shade * (0.85f + 0.15f * n.fbm(p * 150.0f, 2)) * (deck_a > 0.5f ? 0.7f : 1.0f);
    blend(c, colour, a);
  });
  fog(s, 0.66f, 0.025f, hex(0xfaf4f0), 0.5f);
  // Sailing boats on the bay and the headland we look from.
  for (const glm::vec2 boat : {glm::vec2(0.42f, 0.8f), glm::vec2(0.62f, 0.9f), glm::vec2(0.85f, 0.76f)}) {
    // Size follows height in the picture: z is 0.48 for the boat at y = 0.76, 0.6 at 0.8 and 0.9
    // at 0.9, so lower boats look nearer.
    const float z = (boat.y - 0.6f) * 3.0f;
    s.canvas.shade(Region::around(boat, glm::vec2(0.18f * z)), [&](glm::vec2 p, Rgb& c) {
      const glm::vec2 main[] = {boat + glm::vec2(0.0f, -0.01f) * z, boat + glm::vec2(0.0f, -0.16f) * z,
                                boat + glm::vec2(0.07f, -0.01f) * z};
      const glm::vec2 jib[] = {boat + glm::vec2(-0.005f, -0.01f) * z, boat + glm::vec2(-0.005f, -0.14f) * z,
                               boat + glm::vec2(-0.05f, -0.01f) * z};
      blend(c, hex(0xfaf8f0) * 0.92f, coverage(polygon(p, jib), s.px));
      blend(c, hex(0xfaf8f0) * (0.8f + 0.2f * (p.x - boat.x) / (0.07f * z)),
            coverage(polygon(p, main), s.px));
      blend(c, hex(0x1a2a4a), coverage(box(p, boat, glm::vec2(0.06f, 0.01f) * z, 0.008f * z), s.px));
    });
  }
  s.canvas.shade(Region{0.0f, 0.7f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    // The headland falls away into the bay towards the right.
    const float top =
        0.84f + 0.25f * smooth(0.05f, 0.42f, p.x) + 0.02f * n.fbm(glm::vec2(p.x * 12.0f, 0.0f), 3);
    // Land lies below top, whose value goes from 0.84 at the left to about 1.09 beyond x = 0.42.
    // That is past the bottom edge, so the right of the picture gets no land and the bay stays as
    // it was.
    const float a = coverage(top - p.y, s.px * 1.5f);
    if (a <= 0.0f) return;
    const Rgb scrub = glm::mix(hex(0x3a4a22), hex(0x9aa050), n.fbm(p * 60.0f, 4) * 0.5f + 0.5f);
    blend(c, scrub * (0.8f + 0.3f * n.fbm(p * 300.0f, 2)), a);
  });
  grass(s, Region{0.0f, 0.88f, 0.3f, 1.0f}, 250, hex(0x3a4a1a), hex(0xc0c070), 0.06f);
}

void lagoon(Scene& s) {
  // From the air: a sandy island with palms, a reef and water shading from
  // turquoise shallows to deep blue.
  const Noise n = s.noise.fork(12);
  // A height above the sea: positive on land, 0 at the shoreline, negative under water. The
  // water's depth, the reef, foam, beach and the palms' footing all read it, so they agree on one
  // coast. The main island is an ellipse of about 0.28 by 0.19 before noise, and the greater of
  // the two heights adds the smaller one at the upper right.
  auto land = [&](glm::vec2 p) {
    const glm::vec2 q = n.warp(p * 2.2f, 0.5f, 4);
    const float main =
        0.28f - glm::length((p - glm::vec2(0.42f, 0.55f)) * glm::vec2(1.0f, 1.5f)) + n.fbm(q, 5) * 0.12f;
    const float bar = 0.07f - glm::length((p - glm::vec2(0.86f, 0.14f)) * glm::vec2(0.7f, 1.6f)) +
                      n.fbm(q + 4.0f, 4) * 0.05f;
    return std::max(main, bar);
  };
  water_from_above(s, Region{}, hex(0x7af0e0), hex(0x0a3a8a), [&](glm::vec2 p) {
    // Before noise, depth is 0 at the shoreline and reaches 1 at a height of about -0.45, since
    // 0.45 * 2.2 is close to 1. The clamp holds it there for the open sea.
    const float h = land(p);
    return glm::clamp(-h * 2.2f + 0.15f * n.fbm(p * 5.0f, 3), 0.0f, 1.0f);
  });
  s.canvas.shade([&](glm::vec2 p, Rgb& c) {
    const float h = land(p);
    // A bell curve over the height rather than over distance: it peaks where the sea bed is at
    // -0.18 and fades within a few times 0.03, so the reef forms a ring that follows the coast.
    // The foam works the same way at height 0 with a width of 0.006.
    const float reef = std::exp(-std::pow((h + 0.18f) / 0.03f, 2.0f)) * (0.5f + 0.5f * n.fbm(p * 40.0f, 3));
    blend(c, hex(0x4a9a98), reef * 0.5f);
    const float foam = std::exp(-std::pow(h / 0.006f, 2.0f)) * (0.6f + 0.4f * n.fbm(p * 80.0f, 2));
    const float sand = coverage(-h, s.px * 2.0f);
    const Rgb beach = glm::mix(hex(0xf4e2b8), hex(0xd8b880), n.fbm(p * 60.0f, 3) * 0.5f + 0.5f);
    const Rgb jungle = glm::mix(hex(0x1a5a2a), hex(0x6aa03a), n.fbm(p * 30.0f, 4) * 0.5f + 0.5f);
    blend(c, glm::mix(beach, jungle, smooth(0.03f, 0.08f, h)), sand);
    blend(c, Rgb(1.0f), foam * 0.8f);
  });
  // Over-water bungalows on a boardwalk.
  const glm::vec2 start(0.68f, 0.62f);
  // Places the huts on a curve: the y step shrinks with i, giving offsets 0, 0.056, 0.104, 0.144,
  // 0.176 and 0.2. The boardwalk joins huts 0 to 5 through the same function, so it passes under
  // each roof.
  auto hut_at = [&](int i) { return start + glm::vec2(0.05f * i, 0.06f * i - 0.004f * i * i); };
  s.canvas.shade(Region{0.6f, 0.55f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    float d = segment(p, start - glm::vec2(0.06f, 0.0f), hut_at(0), 0.004f);
    for (int i = 0; i < 5; ++i) d = std::min(d, segment(p, hut_at(i), hut_at(i + 1), 0.004f));
    blend(c, Rgb(0.0f), coverage(d - 0.002f, s.px * 4.0f) * 0.25f);
    blend(c, hex(0xb08a5a), coverage(d, s.px));
  });
  for (int i = 0; i < 6; ++i) {
    const glm::vec2 hut = hut_at(i);
    s.canvas.shade(Region::around(hut, glm::vec2(0.04f)), [&](glm::vec2 p, Rgb& c) {
      blend(c, Rgb(0.0f),
            coverage(box(p - glm::vec2(0.008f, 0.01f), hut, glm::vec2(0.018f, 0.018f), 0.003f), s.px * 4.0f) *
                0.3f);
      // A thatched hip roof from above: four faces meeting at the peak, each lit its own way.
      const glm::vec2 q = p - hut;
      const float d = box(p, hut, glm::vec2(0.018f, 0.018f), 0.002f);
      // The larger of the two offsets decides which of the four triangular faces a point is on, so
      // the faces meet along the diagonals. The left and upper ones are brighter, in keeping with
      // the shadow thrown to the lower right.
      const float face =
          std::fabs(q.x) > std::fabs(q.y) ? (q.x < 0.0f ? 1.1f : 0.75f) : (q.y < 0.0f ? 1.0f : 0.65f);
      const float thatch = 0.85f + 0.15f * std::sin((std::fabs(q.x) + std::fabs(q.y)) * 900.0f);
      blend(c, hex(0xc8a060) * face * thatch, coverage(d, s.px));
    });
  }
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 boat(s.uniform(0.1f, 0.9f), s.uniform(0.05f, 0.25f));
    s.canvas.shade(Region::around(boat, glm::vec2(0.08f)), [&](glm::vec2 p, Rgb& c) {
      // Zero along the two lines that spread behind the boat at a slope of 0.25; taking the
      // absolute value once more turns them into thin strokes. The boat heads left, so the wake is
      // limited to the right side and fades out 0.08 away.
      const float wake = std::fabs(p.y - boat.y) - (p.x - boat.x) * 0.25f;
      if (p.x > boat.x)
        blend(
            c, Rgb(1.0f),
            coverage(std::fabs(wake) - s.px * 2.0f, s.px * 3.0f) * 0.5f * smooth(0.08f, 0.0f, p.x - boat.x));
      blend(c, hex(0xffffff), coverage(ellipse(p, boat, glm::vec2(0.018f, 0.006f)), s.px));
      blend(c, hex(0x3a5a8a),
            coverage(ellipse(p, boat + glm::vec2(-0.003f, 0.0f), glm::vec2(0.008f, 0.003f)), s.px));
    });
  }
  for (int i = 0; i < 14; ++i) {
    glm::vec2 at(s.uniform(0.25f, 0.6f), s.uniform(0.4f, 0.7f));
    // Spots in the sea or close to the waterline are skipped, not moved, so fewer than fourteen
    // palms may stand. A height of 0.04 lies where the sand begins to turn green.
    if (land(at) < 0.04f) continue;
    // A palm from above: a star of fronds with its shadow beside it.
    const float r = s.uniform(0.03f, 0.05f);
    const float turn = s.uniform(0.0f, 6.28f);
    s.canvas.shade(Region::around(at, glm::vec2(r * 1.6f)), [&](glm::vec2 p, Rgb& c) {
      for (int pass = 0; pass < 2; ++pass) {
        const glm::vec2 q = p - at - (pass == 0 ? glm::vec2(r * 0.4f, r * 0.3f) : glm::vec2(0.0f));
        const float th = std::atan2(q.y, q.x) + turn;
        // The absolute cosine of 3.5 times the angle peaks seven times in a full turn, one frond
        // each. The half leaves no seam because the absolute value hides the change of sign where
        // atan2 jumps from pi to -pi. Cubing narrows the fronds, and the radius then runs from
        // 0.25 r between them to r at their tips.
        const float fronds = std::pow(std::fabs(std::cos(th * 3.5f)), 3.0f);
        const float d = glm::length(q) - r * (0.25f + 0.75f * fronds);
        const float a = coverage(d, s.px * 1.5f);
        if (pass == 0)
          blend(c, Rgb(0.05f, 0.15f, 0.05f), a * 0.45f);
        else
          blend(
              c,
              glm::mix(hex(0x2a6a1a), hex(0xa8d860), glm::length(q) / r * 0.8f + 0.2f * std::cos(th * 14.0f)),
              a);
      }
    });
  }
}

void cinque(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x3a7ac8)}, {0.7f, hex(0xa8d0ea)}, {1.0f, hex(0xf0ead8)}}, 0.3f, 0.08f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.25f},
             .lit = hex(0xffffff),
             .shade = hex(0xa0b0d0),
             .cover = 0.5f,
             .scale = 3.0f,
             .squash = 2.5f,
             .salt = 3});
  // Kept as a named style because ridge_top needs the same values to find the slope's outline; the
  // terraces are drawn only below it. Were the two to differ, the stripes would run into the sky
  // or stop short.
  const RidgeStyle hill{.base = 0.32f,
                        .amplitude = 0.15f,
                        .frequency = 1.5f,
                        .lit = hex(0x7a9a4a),
                        .shade = hex(0x3a5a2a),
                        .haze = hex(0xa8c0b8),
                        .haze_amount = 0.15f,
                        .sharp = false,
                        .salt = 1};
  ridge(s, hill);
  // Terraced vineyards up the hill.
  const Noise n = s.noise.fork(13);
  s.canvas.shade(Region{0.0f, 0.18f, 1.0f, 0.5f}, [&](glm::vec2 p, Rgb& c) {
    if (p.y < ridge_top(s, hill, p.x)) return;
    const float rows = fract(p.y * 70.0f + n.fbm(glm::vec2(p.x * 3.0f, 1.0f), 2) * 2.0f);
    c *= 0.85f + 0.2f * smooth(0.2f, 0.5f, rows);
  });
  // Houses climb the cliff above the harbour in staggered rows.
  for (int row = 0; row < 6; ++row) {
    // Rows run from the top of the cliff down, each covering the lower walls of the one behind. A
    // wall goes 0.08 below its foot line while the rows are 0.065 apart, so they overlap and no
    // strip of hillside opens between them.
    const float foot = 0.42f + row * 0.065f;
    // Row 2 is the widest, with no indent; row 0 is drawn in by 0.1 and row 5 by 0.15 at the left,
    // and by half as much at the right. Together with the random start this gives the town an
    // uneven, rounded outline.
    const float indent = std::fabs(static_cast<float>(row) - 2.0f) * 0.05f;
    float x = 0.08f + indent + s.uniform(-0.03f, 0.03f);
    const float right = 0.95f - indent * 0.5f;
    while (x < right) {
      const float w = s.uniform(0.06f, 0.1f), h = s.uniform(0.1f, 0.16f);
      facade(s, {.wall = {x, foot - h, x + w, foot + 0.08f},
                 .plaster = pastel(s),
                 .frame = hex(0xf4f0e4),
                 .glass = hex(0x2a2a30),
                 .columns = 2,
                 .rows = 3,
                 .window = 0.45f,
                 .shutters = true,
                 .shutter = glm::mix(hex(0x2a6a4a), hex(0x4a7a3a), s.uniform(0.0f, 1.0f)),
                 .roof = Roof::hip,
                 .tiles = hex(0x9a5a40),
                 .roof_height = 0.02f,
                 .shade = s.uniform(0.0f, 0.4f),
                 .salt = s.rng.next()});
      x += w;
    }
  }
  // The rocks at the cliff foot and the harbour water.
  ridge(s, {.base = 0.8f,
            .amplitude = 0.05f,
            .frequency = 5.0f,
            .lit = hex(0x8a7a6a),
            .shade = hex(0x3a3030),
            .haze = hex(0x8a8a8a),
            .haze_amount = 0.0f,
            .sharp = true,
            .salt = 2});
  // The lowest walls end at 0.745 + 0.08 = 0.825, just above this waterline. The rocks painted
  // before it, with a base of 0.8, hide where the houses stop.
  water(s, {.horizon = 0.84f, .deep = hex(0x0a4a6a), .reflect = 0.5f, .ripple = 1.2f});
  for (int i = 0; i < 5; ++i) {
    const glm::vec2 at(s.uniform(0.1f, 0.9f), s.uniform(0.88f, 0.97f));
    const Rgb hull = pastel(s);
    s.canvas.shade(Region::around(at, glm::vec2(0.06f, 0.03f)), [&](glm::vec2 p, Rgb& c) {
      const glm::vec2 v[] = {at + glm::vec2(-0.045f, -0.012f), at + glm::vec2(0.045f, -0.012f),
                             at + glm::vec2(0.03f, 0.01f), at + glm::vec2(-0.03f, 0.01f)};
      blend(c, hull * (p.y < at.y - 0.006f ? 1.2f : 0.8f), coverage(polygon(p, v), s.px));
    });
  }
}

void nyc(Scene& s) {
  sky(s,
      Gradient{{0.0f, hex(0x1a2050)}, {0.5f, hex(0x6a4a8a)}, {0.85f, hex(0xe8806a)}, {1.0f, hex(0xffb880)}},
      0.72f, 0.08f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.45f},
             .lit = hex(0xf0a0a0),
             .shade = hex(0x3a305a),
             .cover = 0.6f,
             .scale = 3.5f,
             .squash = 3.5f,
             .to_sun = {0.0f, 1.0f},
             .salt = 4});
  stars(s, Region{0.0f, 0.0f, 1.0f, 0.3f}, 150, 0.002f, hex(0xffffff));
  // Shared by the towers and the water. The walls are carried 0.005 below this line and the water
  // then covers the excess, so no gap opens at the shore.
  const float water_y = 0.74f;
  // Far, middle and near rows of towers, the far ones hazier.
  for (int layer = 0; layer < 3; ++layer) {
    float x = -0.03f;
    const float fade = 1.0f - layer * 0.3f;
    while (x < 1.02f) {
      const float w = s.uniform(0.03f, 0.08f) * (1.0f + layer * 0.3f);
      const float h = s.uniform(0.15f, 0.4f) * (1.0f - layer * 0.2f);
      // A tower of the middle row whose left edge falls between 0.4 and 0.5 becomes a landmark. It
      // is 0.48 tall where its neighbours reach at most 0.4 * 0.8 = 0.32, and it is stepped with a
      // long spire. The two chance calls are skipped for it, so it also uses fewer random draws.
      const bool landmark = layer == 1 && x > 0.4f && x < 0.5f;
      tower(s, {.body = {x, water_y - (landmark ? 0.48f : h), x + w, water_y + 0.005f},
                .wall = glm::mix(hex(0x9a6a8a), hex(0x22243a), fade),
                .sky_tint = hex(0xd88a8a) * (0.5f + 0.5f * fade),
                .lit = 0.1f + layer * 0.2f,
                .floor_height = 0.008f + layer * 0.003f,
                .spire = landmark ? 0.1f : (s.chance(0.15f) ? 0.04f : 0.0f),
                .stepped = landmark || s.chance(0.3f),
                .salt = s.rng.next()});
      x += w + s.uniform(0.0f, 0.02f);
    }
  }
  water(s, {.horizon = water_y,
            .deep = hex(0x0a1028),
            .reflect = 0.75f,
            .ripple = 1.6f,
            .sun_x = 0.45f,
            .glint = hex(0xffb070)});
  ferry(s, {0.3f, 0.88f});
  ferry(s, {0.75f, 0.95f});
}

void beach(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x2a78d0)}, {0.8f, hex(0x8ac8f0)}, {1.0f, hex(0xd8f0f8)}}, 0.45f, 0.1f);
  clouds(s, {.band = {0.0f, 0.02f, 1.0f, 0.42f},
             .lit = hex(0xffffff),
             .shade = hex(0x9ab0d0),
             .cover = 0.55f,
             .scale = 3.5f,
             .squash = 2.0f,
             .salt = 5});
  clouds(s, {.band = {0.0f, 0.25f, 1.0f, 0.47f},
             .lit = hex(0xffffff),
             .shade = hex(0xb0c0d8),
             .cover = 0.5f,
             .scale = 6.0f,
             .squash = 3.0f,
             .opacity = 0.8f,
             .salt = 15});
  sun(s, {0.82f, 0.12f}, 0.04f, hex(0xffffff), hex(0xfff0b0), 0.12f);
  water(s, {.horizon = 0.45f,
            .deep = hex(0x0a5a9a),
            .reflect = 0.35f,
            .ripple = 1.5f,
            .sun_x = 0.82f,
            .glint = hex(0xffffff)});
  const Noise n = s.noise.fork(14);
  // The waterline's y at a given x. The surf, the wet strip and the edge of the sand are all
  // measured from it, so they bend together.
  auto shore = [&](float x) {
    return 0.64f + 0.04f * std::sin(x * 5.0f) + 0.02f * n.fbm(glm::vec2(x * 6.0f, 0.0f), 3);
  };
  s.canvas.shade(Region{0.0f, 0.45f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    const float t = (p.y - 0.45f) / 0.55f;
    // Turquoise shallows and lines of surf before the sand.
    blend(c, hex(0x40d0c8), smooth(0.1f, 0.35f, t) * 0.6f);
    const float sy = shore(p.x);
    // Three lines of surf, 0.03, 0.075 and 0.12 above the shoreline before noise. Farther out they
    // grow thicker, from 0.004 to 0.010, and fainter, from 0.9 to 0.5 of full white.
    for (int k = 0; k < 3; ++k) {
      const float line = sy - 0.03f - k * 0.045f + 0.01f * n.fbm(glm::vec2(p.x * 10.0f, k * 3.0f), 3);
      const float foam = std::exp(-std::pow((p.y - line) / (0.004f + 0.003f * k), 2.0f)) *
                         (0.5f + 0.5f * n.fbm(glm::vec2(p.x * 60.0f, p.y * 30.0f), 3));
      blend(c, Rgb(1.0f), foam * (0.9f - k * 0.2f));
    }
    const float a = coverage(sy - p.y, s.px * 2.0f);
    // 1 at the waterline and 0 from 0.03 below it, so only a narrow strip of sand is darkened. The
    // sand is blended after the surf, with its edge at the same line.
    const float wet = smooth(0.03f, 0.0f, p.y - sy);
    Rgb sand = glm::mix(hex(0xf4dca8), hex(0xd0a060), n.fbm(p * glm::vec2(6.0f, 12.0f), 4) * 0.6f + 0.5f);
    // Wind ripples, and the soft hollows of footprints leading down to the sea.
    const glm::vec2 w = n.warp(glm::vec2(p.x * 8.0f, p.y * 30.0f), 0.5f, 2);
    sand *= 0.9f + 0.1f * std::sin(w.y * 6.0f + w.x) + 0.1f * n.fbm(p * 300.0f, 2);
    for (int k = 0; k < 9; ++k) {
      // Nine prints climb from (0.78, 0.97) to (0.54, 0.69). Odd ones are moved 0.015 sideways for
      // the other foot, and each is a little smaller with distance, the last at 1 - 0.48 = 0.52 of
      // full size.
      const glm::vec2 step(0.78f - k * 0.03f + (k % 2) * 0.015f, 0.97f - k * 0.035f);
      sand *=
          1.0f - 0.25f * coverage(ellipse(p, step, glm::vec2(0.008f, 0.012f) * (1.0f - k * 0.06f)), 0.006f);
    }
    sand = glm::mix(sand, hex(0xb89a6a), wet * 0.6f);
    blend(c, sand, a);
  });
  stones(s, Region{0.0f, 0.72f, 1.0f, 1.0f}, 25, 0.004f, 0.014f, hex(0xf0b8a0), hex(0xfff8f0));
  // A striped parasol with its shadow, and a towel.
  // A ship far out on the horizon.
  s.canvas.shade(Region{0.5f, 0.42f, 0.7f, 0.46f}, [&](glm::vec2 p, Rgb& c) {
    const float hull = box(p, {0.6f, 0.447f}, {0.04f, 0.004f});
    const float deck = box(p, {0.61f, 0.44f}, {0.018f, 0.005f});
    blend(c, hex(0x3a4a6a), coverage(std::min(hull, deck), s.px));
  });
  const glm::vec2 top(0.3f, 0.66f);
  s.canvas.shade(Region{0.1f, 0.6f, 0.55f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    blend(c, hex(0x9a7a50),
          coverage(ellipse(p, top + glm::vec2(0.05f, 0.21f), glm::vec2(0.15f, 0.03f)), s.px * 6.0f) * 0.5f);
    blend(c, hex(0x6a5040), coverage(segment(p, top, top + glm::vec2(0.01f, 0.22f), 0.004f), s.px));
    // The canopy is an ellipse whose lower part is cut by a cosine line, which makes the scalloped
    // hem: one scallop every 2 pi / 60, about 0.105, around y = 0.68.
    const float d = std::max(ellipse(p, top + glm::vec2(0.0f, 0.02f), glm::vec2(0.14f, 0.07f)),
                             p.y - (top.y + 0.02f) - 0.012f * std::cos((p.x - top.x) * 60.0f));
    // The angle is taken around the canopy's highest point, at y = 0.61, with 0 pointing straight
    // down, so the stripes fan out from there. A factor of 3 gives three red and white pairs for
    // each radian.
    const float stripe = fract((std::atan2(p.x - top.x, p.y - top.y + 0.05f)) * 3.0f);
    const Rgb cloth = stripe < 0.5f ? hex(0xe8402a) : hex(0xfff4e0);
    blend(c, cloth * (0.75f + 0.35f * smooth(0.06f, -0.06f, p.x - top.x)), coverage(d, s.px));
  });
  const glm::vec2 towel(0.64f, 0.87f);
  s.canvas.shade(Region::around(towel, glm::vec2(0.14f)), [&](glm::vec2 p, Rgb& c) {
    // Turning the point instead of the box lets the towel, its shadow, stripes and folds all be
    // worked out upright. The shadow blends the sand with 0.6 of its own colour, so the sand's
    // texture stays visible.
    const glm::vec2 q = unrotate(p, towel, 0.2f);
    blend(c, c * 0.6f,
          coverage(box(q - glm::vec2(0.006f, 0.008f), towel, glm::vec2(0.1f, 0.05f), 0.006f), 0.01f) * 0.6f);
    const float td = box(q, towel, glm::vec2(0.1f, 0.05f), 0.004f);
    const float folds = 0.9f + 0.1f * s.noise.fbm(q * 40.0f, 2);
    blend(c, (fract((q.x - towel.x) * 25.0f) < 0.5f ? hex(0x2a8ad0) : hex(0xf8e040)) * folds,
          coverage(td, s.px));
  });
}

void mumbai(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x2a6ab8)}, {0.6f, hex(0x9ac0e0)}, {1.0f, hex(0xf0d8b0)}}, 0.7f, 0.08f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.45f},
             .lit = hex(0xfff0e0),
             .shade = hex(0xa08aa0),
             .cover = 0.5f,
             .scale = 3.0f,
             .squash = 3.0f,
             .salt = 6});
  // The gateway: a grand arch with side halls and four corner turrets.
  const Noise n = s.noise.fork(15);
  const float base = 0.72f, cx = 0.5f;
  // The mass before its openings are carved: halls, attic, turrets and dome.
  auto outline = [&](glm::vec2 p) {
    float d = box(p, {cx, base - 0.2f}, {0.3f, 0.2f});
    d = std::min(d, box(p, {cx, base - 0.43f}, {0.15f, 0.05f}));
    for (float side : {-1.0f, 1.0f}) {
      for (float x : {0.13f, 0.29f}) {
        d = std::min(d, box(p, {cx + side * x, base - 0.47f}, {0.02f, 0.05f}));
        d = std::min(d, circle(p, {cx + side * x, base - 0.52f}, 0.022f));
      }
    }
    d = std::min(d, ellipse(p, {cx, base - 0.48f}, {0.1f, 0.06f}));
    for (float side : {-1.0f, 1.0f}) {
      for (float x : {0.13f, 0.29f})
        d = std::min(d, segment(p, {cx + side * x, base - 0.54f}, {cx + side * x, base - 0.57f}, 0.004f));
    }
    return d;
  };
  auto inside = [&](glm::vec2 p) {
    // Taking the greater of d and a negated arch removes that arch from the mass. This is kept
    // apart from outline because the shader compares the two: inside the outline but not in the
    // remaining stone means an opening.
    float d = outline(p);
    // Carve the central arch, the side arches and rows of windows.
    d = std::max(d, -arch(p, {cx, base}, 0.085f, 0.3f));
    for (float side : {-1.0f, 1.0f}) {
      d = std::max(d, -arch(p, {cx + side * 0.21f, base}, 0.04f, 0.16f));
      d = std::max(d, -arch(p, {cx + side * 0.21f, base - 0.25f}, 0.025f, 0.07f));
    }
    return d;
  };
  s.canvas.shade(Region{cx - 0.35f, base - 0.6f, cx + 0.35f, base + 0.01f}, [&](glm::vec2 p, Rgb& c) {
    const float d = inside(p);
    const float a = coverage(d, s.px * 1.2f);
    // No stone here: either sky, which is left as it is, or an opening, which is filled with
    // shade. Without the fill the sky would show through the arches.
    if (a <= 0.0f) {
      // The openings lead into shade under the vaults, lighter towards the
      // floor where daylight comes in from the far side.
      if (outline(p) < 0.0f)
        c = glm::mix(hex(0x2a1810), hex(0x8a6040), smooth(base - 0.3f, base, p.y) * 0.7f) *
            (0.9f + 0.1f * n.fbm(p * 80.0f, 2));
      return;
    }
    const float courses = smooth(0.0f, 0.15f, fract(p.y * 130.0f)) * 0.1f +
                          smooth(0.0f, 0.1f, fract(p.x * 60.0f + std::floor(p.y * 130.0f) * 0.5f)) * 0.05f;
    // Carved edges sit in shadow; cornices and pilasters stand out in light.
    const float edge = smooth(0.0f, 0.012f, -d);
    const float carving = n.fbm(p * glm::vec2(300.0f, 120.0f), 3);
    const float cornice = std::max(smooth(0.008f, 0.0f, std::fabs(p.y - (base - 0.31f))),
                                   smooth(0.006f, 0.0f, std::fabs(p.y - (base - 0.4f))));
    const float pilaster = smooth(0.3f, 0.5f, std::fabs(fract((p.x - cx) * 14.0f) - 0.5f));
    Rgb stone = glm::mix(hex(0x6a3a1a), hex(0xf0b870),
                         0.45f + 0.35f * (1.0f - (p.x - cx + 0.3f) / 0.6f) + 0.15f * carving);
    stone *= (0.55f + 0.45f * edge) * (0.85f + courses + 0.12f * pilaster) + 0.3f * cornice;
    // Latticed windows between the arches.
    const glm::vec2 lattice(fract(p.x * 160.0f), fract(p.y * 160.0f));
    const bool jali =
        std::fabs(std::fabs(p.x - cx) - 0.13f) < 0.03f && p.y > base - 0.36f && p.y < base - 0.3f;
    if (jali && (lattice.x < 0.3f || lattice.y < 0.3f)) stone *= 0.45f;
    blend(c, stone, a);
  });
  // Palms stand at either end of the waterfront, one tall and leaning, one short.
  palm(s, {0.05f, base}, {0.1f, base - 0.42f}, 0.11f, hex(0x6a5038), hex(0x1e4a1e), hex(0x7aa84a));
  palm(s, {0.96f, base}, {0.9f, base - 0.3f}, 0.09f, hex(0x6a5038), hex(0x1e4a1e), hex(0x7aa84a));
  // Lamp posts along the promenade at uneven spacing, and the crowd
  // strolling before the gateway in bright clothes, thick in some places and
  // thin in others, their legs hidden by the balustrade.
  for (float x : {0.16f, 0.37f, 0.66f, 0.85f}) {
    const glm::vec2 foot(x, base - 0.005f), top(x, base - 0.1f);
    s.canvas.shade(Region::around((foot + top) * 0.5f, glm::vec2(0.015f, 0.06f)), [&](glm::vec2 p, Rgb& c) {
      blend(c, hex(0x2a2a2e), coverage(segment(p, foot, top, 0.0025f), s.px));
      const float globe = circle(p, top - glm::vec2(0.0f, 0.008f), 0.008f);
      const float lit = diffuse(dome_normal(p, top - glm::vec2(0.0f, 0.008f), glm::vec2(0.008f)));
      blend(c, glm::mix(hex(0xb8b0a0), hex(0xfffcf0), lit), coverage(globe, s.px));
    });
  }
  const Rgb clothes[] = {hex(0xd8283a), hex(0xf0a020), hex(0x2a8ac8), hex(0xf4f0e8),
                         hex(0xc83a9a), hex(0x3aa86a), hex(0x8a2a6a), hex(0xe8d040)};
  const float groups[] = {0.1f, 0.3f, 0.52f, 0.62f, 0.8f};
  for (int i = 0; i < 44; ++i) {
    // People gather around five spots, and i % 3 spreads them by 0.07, 0.14 or 0.21, so each spot
    // has a dense core and stragglers. The clamp keeps those from the outer spots inside the
    // picture.
    const float x = glm::clamp(groups[i % 5] + s.uniform(-0.07f, 0.07f) * (1.0f + static_cast<float>(i % 3)),
                               0.01f, 0.99f);
    const float h = s.uniform(0.028f, 0.04f);
    const float lean = s.uniform(-0.08f, 0.08f);
    // The upper limit of 7.99 keeps the truncated index at 7 or below, the last of the eight
    // colours.
    const Rgb cloth = clothes[static_cast<int>(s.uniform(0.0f, 7.99f))];
    const Rgb skin = glm::mix(hex(0x4a2a1a), hex(0x9a6a4a), s.uniform(0.0f, 1.0f));
    const glm::vec2 foot(x, base - 0.006f);
    const glm::vec2 neck = foot - glm::vec2(lean * h, h * 0.78f);
    s.canvas.shade(Region::around(foot - glm::vec2(0.0f, h * 0.5f), glm::vec2(h * 0.4f, h * 0.6f)),
                   [&](glm::vec2 p, Rgb& c) {
                     const float shade = 0.65f + 0.45f * smooth(0.2f, -0.2f, (p.x - neck.x) / (h * 0.2f));
                     blend(c, cloth * shade, coverage(tapered(p, foot, neck, h * 0.17f, h * 0.12f), s.px));
                     const glm::vec2 head = neck - glm::vec2(0.0f, h * 0.12f);
                     blend(c, skin * (0.8f + 0.3f * shade), coverage(circle(p, head, h * 0.1f), s.px));
                     blend(c, hex(0x140c08),
                           coverage(std::max(circle(p, head, h * 0.105f), p.y - head.y + h * 0.03f), s.px));
                   });
  }
  // The harbour wall with its balustrade, then the water.
  s.canvas.shade(Region{0.0f, base - 0.03f, 1.0f, base + 0.02f}, [&](glm::vec2 p, Rgb& c) {
    // Solid in the top rail, the bottom ledge and 35 percent of each post step; the early return
    // leaves the gaps untouched, so the crowd painted before shows through them.
    const bool post = fract(p.x * 70.0f) < 0.35f || p.y > base - 0.008f || p.y < base - 0.026f;
    if (p.y < base - 0.03f || !post) return;
    c = hex(0xc89a68) * (0.7f + 0.3f * n.fbm(p * 200.0f, 2)) * (p.y > base - 0.008f ? 0.8f : 1.0f);
  });
  // The horizon is the foot of the harbour wall. Gateway, palms and crowd are painted by now and
  // can be mirrored; the launches come afterwards because they float on top.
  water(s, {.horizon = base + 0.02f, .deep = hex(0x2a4a5a), .reflect = 0.7f, .ripple = 2.4f, .sun_x = 0.3f});
  // Ferry launches, each painted its own colours, with a cabin and a wake.
  for (int i = 0; i < 12; ++i) {
    const glm::vec2 at(s.uniform(0.05f, 0.95f), s.uniform(0.78f, 0.97f));
    const float z = 0.8f + (at.y - 0.78f) * 4.0f;
    const Rgb hull = s.chance(0.5f) ? hex(0xf0f0e8) : hex(0x3a8ac8);
    const Rgb cabin = s.chance(0.5f) ? hex(0xc83a2a) : hex(0x2a6a4a);
    s.canvas.shade(Region::around(at, glm::vec2(0.1f, 0.06f) * z), [&](glm::vec2 p, Rgb& c) {
      // Undoes the scaling by z, so that the hull, cabin, windows and wake can be written at one
      // size while the region grows with the boat. z goes from 0.8 at y = 0.78 to 1.56 at y =
      // 0.97.
      const glm::vec2 q = at + (p - at) / z;
      blend(c, Rgb(1.0f),
            coverage(std::fabs(q.y - at.y - 0.012f) - 0.002f - 0.01f * smooth(0.0f, 0.09f, q.x - at.x),
                     s.px * 2.0f) *
                0.5f * (q.x > at.x ? smooth(0.1f, 0.0f, q.x - at.x) : 0.0f));
      const glm::vec2 v[] = {at + glm::vec2(-0.06f, -0.015f), at + glm::vec2(0.06f, -0.02f),
                             at + glm::vec2(0.04f, 0.012f), at + glm::vec2(-0.045f, 0.01f)};
      blend(c, hull * (q.y < at.y - 0.008f ? 1.1f : 0.7f), coverage(polygon(q, v), s.px));
      blend(c, cabin * (q.x < at.x ? 1.1f : 0.8f),
            coverage(box(q, at - glm::vec2(0.005f, 0.03f), glm::vec2(0.03f, 0.013f), 0.003f), s.px));
      // fract folds x into repeating cells, so one box draws the whole row of windows. The last
      // factor keeps them within 0.025 of the cabin's centre line, inside its half-width of 0.03.
      blend(c, hex(0x1a2a3a),
            coverage(box(glm::vec2(fract((q.x - at.x) * 60.0f) - 0.5f, q.y), glm::vec2(0.0f, at.y - 0.032f),
                         glm::vec2(0.25f, 0.005f)),
                     s.px * 30.0f) *
                (std::fabs(q.x - at.x + 0.005f) < 0.025f ? 1.0f : 0.0f));
    });
  }
  // Birds over the harbour.
  for (int i = 0; i < 12; ++i) {
    const glm::vec2 at(s.uniform(0.05f, 0.95f), s.uniform(0.05f, 0.3f));
    const float w = s.uniform(0.008f, 0.018f);
    s.canvas.shade(Region::around(at, glm::vec2(w * 1.2f)), [&](glm::vec2 p, Rgb& c) {
      const float dx = (p.x - at.x) / w;
      // Two arcs side by side: the lift is 0 at the body and at the wing tips, dx = 0 and 1, and
      // greatest at dx = 0.5, where it is 0.4 w. The absolute value mirrors the wing.
      const float wing = at.y - w * 0.4f * (1.0f - std::pow(std::fabs(std::fabs(dx) - 0.5f) * 2.0f, 2.0f));
      blend(c, hex(0x2a2a3a),
            coverage(std::fabs(p.y - wing) - s.px * 1.2f, s.px) * (std::fabs(dx) < 1.0f ? 1.0f : 0.0f));
    });
  }
}

void milan(Scene& s) {
  // Inside the arcade, traced as a simple corridor: a mosaic floor, facades
  // of shops and arched windows on both sides, and a glass barrel vault on
  // iron ribs, all running to the bright crossing at the far end. Units: the
  // arcade is 2 wide, the walls 2.2 high, the vault's radius 1.
  const Noise n = s.noise.fork(16);
  const float eye = 0.25f, focal = 0.62f, wall_top = 2.2f;
  const Rgb haze = hex(0xfff0d8);
  s.canvas.shade([&](glm::vec2 p, Rgb& c) {
    // The ray through a point, with y growing upwards here and z = 1, so a distance along the ray
    // is also the depth down the arcade. The added 0.42 tilts the view up: rays are level at p.y =
    // 0.5 + 0.42 * 0.62, about 0.76, and the floor lies below that.
    const glm::vec3 d((p.x - 0.5f) / focal, (0.5f - p.y) / focal + 0.42f, 1.0f);
    // Where the ray meets the wall at x = 1 or -1. The least divisor of 1e-4 keeps the middle
    // column finite: there the wall is 10000 units away, far into the haze.
    const float t_wall = 1.0f / std::max(std::fabs(d.x), 1e-4f);
    const float y_wall = eye + d.y * t_wall;
    Rgb colour;
    float depth;
    if (d.y < 0.0f && eye / -d.y < t_wall) {
      // The floor: cream and red marble squares, medallions, grey borders.
      depth = eye / -d.y;
      const glm::vec2 f(d.x * depth, depth);
      const glm::vec2 cell(f.x * 2.5f, f.y * 2.5f);
      const bool checker =
          ((static_cast<int>(std::floor(cell.x)) + static_cast<int>(std::floor(cell.y))) & 1) != 0;
      const float medallion = std::fabs(glm::length(glm::vec2(f.x, fract(f.y / 6.0f) * 6.0f - 3.0f)) - 0.55f);
      colour = checker ? hex(0xe8dcc4) : hex(0xa8483a);
      if (std::fabs(f.x) > 0.82f) colour = hex(0x8a8a90);
      if (medallion < 0.06f) colour = hex(0x3a4a6a);
      colour *= 0.85f + 0.15f * n.fbm(f * 6.0f, 3);
      // A polished floor shows a blur of the bright vault far ahead.
      colour = glm::mix(colour, haze, 0.25f * smooth(2.0f, 12.0f, depth));
    } else if (y_wall <= wall_top) {
      // The facades: shops below, then storeys of arched windows between pilasters.
      depth = t_wall;
      const float z = depth, y = y_wall;
      // One bay is 1 / 0.9, about 1.11 units long. The pilaster takes its first 12 percent, and
      // across runs from -1 to 1 between 0.22 and 0.90 of it, so the openings sit beside the
      // pilaster and not behind it.
      const float bay = fract(z * 0.9f);
      const float across = (bay - 0.56f) / 0.34f;
      Rgb wall =
          glm::mix(hex(0xc89a68), hex(0xf0d8b0), 0.5f + 0.5f * n.fbm(glm::vec2(z * 2.0f, y * 3.0f), 3));
      // Tells whether the point is in an opening from y0 up to about y1: a straight part up to
      // top, and a rounded cap above it. The half argument is a share of the bay's clear width, so
      // 0.8 is a broad shop front and 0.3 a small window near the cornice.
      auto opening = [&](float y0, float y1, float half) {
        const float top = y1 - half * 0.35f;
        const bool in_arch =
            y > top && (glm::length(glm::vec2(across * 0.34f, (y - top) * 0.9f)) < half * 0.34f);
        return std::fabs(across) < half && y > y0 && (y < top || in_arch);
      };
      if (opening(0.0f, 0.68f, 0.8f)) {
        const float shelf = fract(y * 12.0f);
        // The shop's tone hashes the bay number, the whole part of the same z * 0.9 whose fraction
        // is bay, so a front keeps one tone from end to end.
        wall = glm::mix(hex(0xffe0a0), hex(0x6a3a20), n.hash01(static_cast<int>(z * 0.9f), 7)) *
               (0.7f + 0.3f * smooth(0.1f, 0.3f, shelf));
      } else if (opening(0.78f, 1.0f, 0.6f)) {
        wall = hex(0x3a3440);
      } else if (opening(1.12f, 1.7f, 0.55f)) {
        wall = glm::mix(hex(0x2a2a38), hex(0x8aa0c0), smooth(1.12f, 1.7f, y) * 0.5f);
      } else if (opening(1.82f, 2.08f, 0.3f)) {
        wall = hex(0x2a2a38);
      }
      if (bay < 0.12f) wall *= 1.12f;  // pilasters stand forward into the light
      // Cornices come after the openings and pilasters and run across both. The upper half of a
      // band is lit and the lower half dark, which makes it stand out.
      for (const float band : {0.72f, 1.06f, 1.76f, 2.15f}) {
        if (std::fabs(y - band) < 0.025f) wall = hex(0xf4e4c4) * (y > band ? 1.05f : 0.75f);
      }
      colour = wall * (0.55f + 0.45f * smooth(0.0f, wall_top, y)) * (d.x < 0.0f ? 1.0f : 0.88f);
    } else {
      // The vault: glass panes framed by arched ribs and long purlins.
      const float a = d.x * d.x + d.y * d.y;
      // In cross-section the vault is a unit circle around y = wall_top. Putting the ray in gives
      // a * depth^2 + b * depth + cc = 0. The eye is outside that circle, as 1.95^2 - 1 is about
      // 2.8, so both roots lie ahead and the larger one is the roof overhead. a cannot be 0,
      // because this branch needs a ray that climbs past the wall top.
      const float b = 2.0f * d.y * (eye - wall_top);
      const float cc = (eye - wall_top) * (eye - wall_top) - 1.0f;
      depth = (-b + std::sqrt(std::max(0.0f, b * b - 4.0f * a * cc))) / (2.0f * a);
      const glm::vec3 hit = d * depth + glm::vec3(0.0f, eye, 0.0f);
      const float angle = std::atan2(hit.x, hit.y - wall_top);
      const float ribs = std::fabs(fract(hit.z * 1.8f) - 0.5f);
      const float purlins = std::fabs(fract(angle * 2.6f) - 0.5f);
      const Rgb glass = glm::mix(hex(0xa8c4e0), hex(0xf4f8ff),
                                 0.5f + 0.5f * n.fbm(glm::vec2(hit.z * 0.5f, angle * 3.0f), 3));
      const float iron =
          std::max(smooth(0.07f * std::min(1.0f, 4.0f / depth), 0.0f, ribs), smooth(0.05f, 0.0f, purlins));
      colour = glm::mix(glass, hex(0x2a2a30), iron * 0.9f);
    }
    // Haze thickens with depth and hides the point where the lines meet: at depth 10 it is 1 -
    // e^-0.6, about 45 percent.
    c = glm::mix(colour, haze, 1.0f - std::exp(-depth * 0.06f));
  });
  // Strollers on the mosaic, nearer ones larger.
  for (int i = 0; i < 36; ++i) {
    // Depths run from 1.2 to 19.2, and the exponent of 1.6 gathers more people in the nearer part:
    // a middle draw of 0.5 gives about 7.1.
    const float z = 1.2f + 18.0f * std::pow(s.uniform(0.0f, 1.0f), 1.6f);
    const float x = s.uniform(-0.8f, 0.8f);
    // The reverse of the ray above: a point on the floor, eye below the viewer and z away, is
    // brought back to the picture. At z = 1.2 the feet come to y = 0.89. The 0.42 is written out
    // in both places, so a new tilt has to be set in both.
    const glm::vec2 feet(0.5f + x / z * focal, 0.5f - (-eye / z - 0.42f) * focal);
    const float h = 0.2f / z * focal;
    const Rgb coat = glm::mix(hex(0x2a2a3a), glm::mix(hex(0x8a3a3a), hex(0x3a5a7a), s.uniform(0.0f, 1.0f)),
                              s.uniform(0.0f, 1.0f));
    s.canvas.shade(Region::around(feet - glm::vec2(0.0f, h * 0.5f), glm::vec2(h * 0.3f, h * 0.6f)),
                   [&](glm::vec2 p, Rgb& c) {
                     const float body = tapered(p, feet - glm::vec2(0.0f, h * 0.08f),
                                                feet - glm::vec2(0.0f, h * 0.72f), h * 0.1f, h * 0.16f);
                     const float head = circle(p, feet - glm::vec2(0.0f, h * 0.86f), h * 0.08f);
                     blend(c, coat * (0.8f + 0.3f * smooth(feet.y, feet.y - h, p.y)), coverage(body, s.px));
                     blend(c, hex(0xc89a7a), coverage(head, s.px));
                   });
  }
}

void palms(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x1a6ac8)}, {0.7f, hex(0x6ac0e8)}, {1.0f, hex(0xc8f0f0)}}, 0.7f, 0.1f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.6f},
             .lit = hex(0xffffff),
             .shade = hex(0x98b0d8),
             .cover = 0.45f,
             .scale = 3.0f,
             .squash = 1.8f,
             .salt = 7});
  water(s, {.horizon = 0.72f, .deep = hex(0x0a6aa8), .reflect = 0.3f, .ripple = 1.5f});
  ground(s, Region{0.0f, 0.84f, 1.0f, 1.0f}, {hex(0xe8c890), hex(0xf8e8c0), hex(0xc8a070), 0.2f, 16.0f, 1});
  const Noise n = s.noise.fork(26);
  s.canvas.shade(Region{0.0f, 0.84f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    // Wave-washed sand: the wet line, ripples, and the shadows the fronds throw.
    const glm::vec2 w = n.warp(glm::vec2(p.x * 10.0f, p.y * 40.0f), 0.6f, 2);
    c *= 0.88f + 0.12f * std::sin(w.y * 5.0f + w.x * 2.0f);
    c = glm::mix(c, hex(0xa08860), smooth(0.87f, 0.85f, p.y) * 0.5f);
    // The frond shadows are noise, not cast by the palms drawn later. The second factor keeps them
    // to the right, and as its limit in x moves by up to 0.3 down the sand, they spread farther
    // left near the bottom.
    const float shadow = smooth(0.2f, 0.5f, n.fbm(glm::vec2(p.x * 14.0f, p.y * 30.0f), 3)) *
                         smooth(0.6f, 0.9f, p.x + 0.3f * (p.y - 0.84f) / 0.16f);
    c *= 1.0f - 0.35f * shadow;
  });
  stones(s, Region{0.0f, 0.86f, 1.0f, 1.0f}, 30, 0.004f, 0.014f, hex(0xe0a080), hex(0xfff0e8));
  palm(s, {0.2f, 1.0f}, {0.32f, 0.28f}, 0.32f, hex(0x8a6a4a), hex(0x1a4a1a), hex(0x8ac848));
  palm(s, {0.75f, 1.02f}, {0.62f, 0.4f}, 0.28f, hex(0x7a5a3a), hex(0x1a5a22), hex(0x9ad050));
  palm(s, {0.95f, 1.0f}, {0.9f, 0.18f}, 0.3f, hex(0x8a6a4a), hex(0x0e3a14), hex(0x7ab840));
}

// A waterside town: a row of gabled houses standing on a quay above the river.
void town_row(Scene& s, float quay, bool timbered) {
  float x = -0.02f;
  while (x < 1.0f) {
    const float w = s.uniform(0.1f, 0.16f), h = s.uniform(0.22f, 0.34f);
    // The width decides more than the wall: above 0.13 a house gets a third column of windows, and
    // the roof's height is 0.7 to 1 times the width, so wide houses keep steep gables. For
    // timbered houses the colour is only 40 percent pastel over cream, and the chance of shutters
    // is not drawn at all.
    facade(s, {.wall = {x, quay - h, x + w, quay},
               .plaster = timbered ? glm::mix(hex(0xf4ecd8), pastel(s), 0.4f) : pastel(s),
               .frame = hex(0xf4f0e8),
               .glass = hex(0x2a3038),
               .columns = w > 0.13f ? 3 : 2,
               .rows = 4,
               .window = 0.5f,
               .shutters = !timbered && s.chance(0.5f),
               .timber = timbered,
               .roof = Roof::gable,
               .tiles = glm::mix(hex(0x7a2a20), hex(0xb85a3a), s.uniform(0.0f, 1.0f)),
               .roof_height = w * s.uniform(0.7f, 1.0f),
               .shade = s.uniform(0.0f, 0.3f),
               .salt = s.rng.next()});
    x += w + 0.002f;
  }
}

void tubingen(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x4a80c0)}, {0.7f, hex(0xb0d0e8)}, {1.0f, hex(0xf0e8d8)}}, 0.35f, 0.1f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.3f},
             .lit = hex(0xffffff),
             .shade = hex(0xa0b0c8),
             .cover = 0.55f,
             .scale = 3.0f,
             .squash = 2.5f,
             .salt = 8});
  ridge(s, {.base = 0.3f,
            .amplitude = 0.08f,
            .frequency = 2.0f,
            .lit = hex(0x6a8a4a),
            .shade = hex(0x3a5a30),
            .haze = hex(0xb0c8c8),
            .haze_amount = 0.3f,
            .sharp = false,
            .salt = 1});
  for (int i = 0; i < 12; ++i)
    crown(s, {s.uniform(0.0f, 1.0f), s.uniform(0.22f, 0.3f)}, s.uniform(0.04f, 0.07f), hex(0x2a4a22),
          hex(0x8aa858));
  town_row(s, 0.6f, false);
  // The quay wall, then the river mirroring the houses.
  const Noise n = s.noise.fork(17);
  s.canvas.shade(Region{0.0f, 0.6f, 1.0f, 0.64f}, [&](glm::vec2 p, Rgb& c) {
    const float blocks = smooth(0.0f, 0.1f, fract(p.x * 40.0f + std::floor(p.y * 100.0f) * 0.5f)) *
                         smooth(0.0f, 0.15f, fract(p.y * 100.0f));
    c = hex(0x8a8070) * (0.7f + 0.25f * blocks + 0.1f * n.fbm(p * 200.0f, 2));
  });
  for (int i = 0; i < 4; ++i)
    crown(s, {0.08f + i * 0.3f + s.uniform(0.0f, 0.1f), 0.58f}, 0.05f, hex(0x2a4a1a), hex(0x9ab848));
  // Houses, wall and quay trees must be there before this call, since the river mirrors what lies
  // above its horizon; the punt is added afterwards and floats on top.
  water(s, {.horizon = 0.64f, .deep = hex(0x2a4a48), .reflect = 0.8f, .ripple = 1.0f});
  // A punt on the river.
  const glm::vec2 punt(0.42f, 0.82f);
  s.canvas.shade(Region::around(punt, glm::vec2(0.2f, 0.12f)), [&](glm::vec2 p, Rgb& c) {
    const glm::vec2 v[] = {punt + glm::vec2(-0.17f, -0.01f), punt + glm::vec2(0.17f, -0.02f),
                           punt + glm::vec2(0.15f, 0.02f), punt + glm::vec2(-0.15f, 0.025f)};
    const float wood = n.fbm(glm::vec2(p.x * 30.0f, p.y * 200.0f), 3);
    blend(c, hex(0x6a4028) * (0.8f + 0.3f * wood + (p.y < punt.y ? 0.2f : 0.0f)),
          coverage(polygon(p, v), s.px));
    blend(
        c, hex(0x3a2a20),
        coverage(segment(p, punt + glm::vec2(0.12f, -0.02f), punt + glm::vec2(0.17f, -0.11f), 0.002f), s.px));
  });
}

void timber(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x5a90d0)}, {1.0f, hex(0xd8e8f0)}}, 0.25f, 0.1f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.22f},
             .lit = hex(0xffffff),
             .shade = hex(0xa8b8d0),
             .cover = 0.5f,
             .scale = 3.0f,
             .squash = 2.0f,
             .salt = 9});
  // Two rows of timber-framed houses leaning over a cobbled lane.
  float x = -0.02f;
  while (x < 1.0f) {
    const float w = s.uniform(0.16f, 0.24f), h = s.uniform(0.5f, 0.62f);
    facade(s, {.wall = {x, 0.86f - h, x + w, 0.86f},
               .plaster = glm::mix(hex(0xf4ecd8), pastel(s), 0.35f),
               .frame = hex(0xf0ece0),
               .glass = hex(0x2a3038),
               .columns = 3,
               .rows = 4,
               .window = 0.5f,
               .shutters = s.chance(0.3f),
               .shutter = hex(0x2a5a3a),
               .timber = true,
               .flower_boxes = s.chance(0.6f),
               .roof = Roof::gable,
               .tiles = glm::mix(hex(0x6a2a1a), hex(0xa84a2a), s.uniform(0.0f, 1.0f)),
               .roof_height = w * 0.9f,
               .shade = s.uniform(0.0f, 0.35f),
               .salt = s.rng.next()});
    x += w + 0.002f;
  }
  const Noise n = s.noise.fork(18);
  s.canvas.shade(Region{0.0f, 0.86f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    // Cobbles in perspective, each its own size, tone and wear.
    const float t = (p.y - 0.86f) / 0.14f;
    // Perspective for the cobbles: across, 30 / 0.4 = 75 stones per picture width at the far end
    // and 30 / 1.4, about 21, at the near one. Of the nine rows nearly seven fall in the far half,
    // since 4.5 / 0.65 is 6.9.
    const glm::vec2 cell =
        n.warp(glm::vec2((p.x - 0.5f) * 30.0f / (0.4f + t), t * 9.0f / (0.3f + t * 0.7f)), 0.25f, 2);
    // Column and local offset are both computed with the half-stone shift of the row. If one were
    // changed alone, the tone would switch in the middle of a stone.
    const int ci = static_cast<int>(std::floor(cell.x + std::floor(cell.y) * 0.5f)),
              cj = static_cast<int>(std::floor(cell.y));
    const glm::vec2 f(fract(cell.x + std::floor(cell.y) * 0.5f) - 0.5f, fract(cell.y) - 0.5f);
    const float stone =
        smooth(0.5f, 0.25f, glm::length(f * glm::vec2(1.0f, 1.2f)) + 0.1f * n.fbm(cell * 3.0f, 2));
    const Rgb tone = glm::mix(hex(0x5a5048), hex(0xb0a090), n.hash01(ci, cj));
    const float lit = 0.75f + 0.35f * (0.3f - f.y - f.x * 0.5f);
    c = glm::mix(hex(0x2a2420), tone * lit, stone) * (0.6f + 0.5f * t);
    // Puddles left by the last shower mirror the sky.
    const float puddle = smooth(0.18f, 0.24f, n.fbm(glm::vec2(p.x * 5.0f, t * 3.0f) + 20.0f, 3));
    c = glm::mix(
        c,
        glm::mix(hex(0x8ab0d8), hex(0xd8e8f4), n.fbm(glm::vec2(p.x * 20.0f, p.y * 60.0f), 2) * 0.5f + 0.5f),
        puddle * 0.8f);
  });
  // A street lamp on the left, and a cat sitting on the warm cobbles.
  trunk(s, {0.1f, 1.0f}, {0.1f, 0.62f}, 0.007f, 0.005f, hex(0x1a1a1e));
  s.canvas.shade(Region::around({0.1f, 0.6f}, glm::vec2(0.04f)), [&](glm::vec2 p, Rgb& c) {
    const glm::vec2 lantern[] = {{0.085f, 0.585f}, {0.115f, 0.585f}, {0.108f, 0.62f}, {0.092f, 0.62f}};
    const glm::vec2 cap[] = {{0.08f, 0.587f}, {0.1f, 0.57f}, {0.12f, 0.587f}};
    blend(c, hex(0xf8e0a0), coverage(polygon(p, lantern), s.px));
    // The cap and a thin upright bar through the lantern make one shape. Adding 1 outside the
    // heights 0.585 to 0.62 pushes the bar's distance far above zero, which confines it to the
    // glass.
    blend(c, hex(0x1a1a1e),
          coverage(std::min(polygon(p, cap),
                            std::fabs(p.x - 0.1f) - 0.0015f + (p.y < 0.585f || p.y > 0.62f ? 1.0f : 0.0f)),
                   s.px));
  });
  const glm::vec2 cat(0.86f, 0.95f);
  // The tail is drawn before the body so that its root is hidden; the head comes after the body
  // and the ears last.
  trunk(s, cat + glm::vec2(0.03f, 0.0f), cat + glm::vec2(0.06f, -0.03f), 0.006f, 0.004f, hex(0x3a2a20));
  body(s, cat - glm::vec2(0.0f, 0.035f), glm::vec2(0.032f, 0.04f), 0.0f, hex(0x2a1a12), hex(0xc87a3a), 0.8f);
  body(s, cat - glm::vec2(0.0f, 0.09f), glm::vec2(0.022f, 0.02f), 0.0f, hex(0x2a1a12), hex(0xd88a4a), 0.6f);
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec2 root = cat + glm::vec2(side * 0.013f, -0.103f);
    s.canvas.shade(Region::around(root, glm::vec2(0.015f)), [&](glm::vec2 p, Rgb& c) {
      const glm::vec2 ear[] = {root + glm::vec2(-0.008f, 0.004f), root + glm::vec2(side * 0.004f, -0.014f),
                               root + glm::vec2(0.008f, 0.004f)};
      blend(c, hex(0x8a4a22), coverage(polygon(p, ear), s.px));
    });
  }
}

void villas(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x3a80d0)}, {0.7f, hex(0xa8d0f0)}, {1.0f, hex(0xf8e8d0)}}, 0.35f, 0.1f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.33f},
             .lit = hex(0xffffff),
             .shade = hex(0xa0b0c8),
             .cover = 0.6f,
             .scale = 3.5f,
             .squash = 2.5f,
             .salt = 10});
  ridge(s, {.base = 0.3f,
            .amplitude = 0.05f,
            .frequency = 3.0f,
            .lit = hex(0x8aa0b8),
            .shade = hex(0x6a80a0),
            .haze = hex(0xb8d0e8),
            .haze_amount = 0.5f,
            .sharp = false,
            .salt = 7});
  // The bay and its boats go in before the hill, which is painted over the lower part of the water
  // and so stands in front of it.
  water(s, {.horizon = 0.3f, .deep = hex(0x1a5a9a), .reflect = 0.3f, .ripple = 1.2f, .sun_x = 0.2f});
  // Sailing boats out on the bay.
  for (const glm::vec2 boat : {glm::vec2(0.38f, 0.33f), glm::vec2(0.55f, 0.35f), glm::vec2(0.7f, 0.32f)}) {
    s.canvas.shade(Region::around(boat, glm::vec2(0.03f)), [&](glm::vec2 p, Rgb& c) {
      const glm::vec2 sail[] = {boat + glm::vec2(0.0f, -0.004f), boat + glm::vec2(0.0f, -0.04f),
                                boat + glm::vec2(0.016f, -0.004f)};
      blend(c, hex(0xfaf8f0) * (p.x > boat.x + 0.008f ? 0.85f : 1.0f), coverage(polygon(p, sail), s.px));
      blend(c, hex(0x2a3a5a), coverage(box(p, boat, glm::vec2(0.014f, 0.003f)), s.px));
    });
  }
  // Olive groves on the slope, villas among them, cypresses standing tall.
  const RidgeStyle hill{.base = 0.45f,
                        .amplitude = 0.15f,
                        .frequency = 1.5f,
                        .lit = hex(0x7a9040),
                        .shade = hex(0x4a5a28),
                        .haze = hex(0xb8c8b0),
                        .haze_amount = 0.1f,
                        .sharp = false,
                        .salt = 1};
  ridge(s, hill);
  const Noise terr = s.noise.fork(25);
  s.canvas.shade(Region{0.0f, 0.3f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    // Terraces follow the slope; dry stone walls hold each one up.
    if (p.y < ridge_top(s, hill, p.x)) return;
    const float rows = fract(p.y * 22.0f + terr.fbm(glm::vec2(p.x * 2.0f, 0.0f), 3) * 1.5f);
    c *= 0.82f + 0.25f * smooth(0.0f, 0.15f, rows) + 0.12f * terr.fbm(p * 50.0f, 3);
  });
  for (int i = 0; i < 110; ++i)
    crown(s, {s.uniform(0.0f, 1.0f), s.uniform(0.42f, 1.0f)}, s.uniform(0.02f, 0.04f), hex(0x3a4a22),
          hex(0xb0b878));
  // Foot lines of four rows, from far to near; the last is below the frame, so its villas are cut
  // off by the bottom edge. Cypresses are drawn after the villas of their own row and before the
  // next, which puts them between the two.
  const float feet[] = {0.55f, 0.7f, 0.88f, 1.02f};
  for (float foot : feet) {
    float x = s.uniform(-0.1f, 0.2f);
    while (x < 1.0f) {
      const float w = s.uniform(0.12f, 0.2f), h = s.uniform(0.08f, 0.14f);
      facade(s, {.wall = {x, foot - h, x + w, foot},
                 .plaster = glm::mix(hex(0xf0d8b0), pastel(s), 0.5f),
                 .frame = hex(0xf4f0e8),
                 .glass = hex(0x2a2a2a),
                 .columns = 4,
                 .rows = 2,
                 .window = 0.45f,
                 .arched = s.chance(0.5f),
                 .shutters = true,
                 .shutter = hex(0x3a6a4a),
                 .roof = Roof::hip,
                 .tiles = hex(0xb85a3a),
                 .roof_height = 0.03f,
                 .shade = s.uniform(0.0f, 0.3f),
                 .salt = s.rng.next()});
      x += w + s.uniform(0.05f, 0.25f);
    }
    for (int k = 0; k < 5; ++k) {
      const float cx = s.uniform(0.0f, 1.0f), ch = s.uniform(0.12f, 0.25f);
      pine(s, {cx, foot + 0.01f}, ch, ch * 0.18f, hex(0x1a3018), hex(0x4a6a30));
    }
  }
}

void belltower(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x2a60b0)}, {0.6f, hex(0x90c0e8)}, {1.0f, hex(0xf8e0c0)}}, 0.8f, 0.1f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.7f},
             .lit = hex(0xffffff),
             .shade = hex(0x9aa8c8),
             .cover = 0.6f,
             .scale = 3.0f,
             .squash = 2.0f,
             .salt = 11});
  const Noise n = s.noise.fork(19);
  const float cx = 0.5f, hw = 0.1f, top = 0.1f;
  s.canvas.shade(Region{cx - 0.2f, 0.0f, cx + 0.2f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    float d = box(p, {cx, 0.6f}, {hw, 0.4f});
    d = std::min(d, box(p, {cx, 0.22f}, {hw * 0.85f, 0.05f}));
    // The spire: a pyramid above the bell chamber, topped by a cross.
    const glm::vec2 v[] = {{cx - hw * 0.9f, 0.17f}, {cx, top - 0.08f}, {cx + hw * 0.9f, 0.17f}};
    d = std::min(d, polygon(p, v));
    d = std::min(
        d, std::min(box(p, {cx, top - 0.1f}, {0.003f, 0.025f}), box(p, {cx, top - 0.11f}, {0.012f, 0.003f})));
    // Openings of the bell chamber and the slit windows lower down.
    for (float ox : {-0.05f, 0.0f, 0.05f}) d = std::max(d, -arch(p, {cx + ox, 0.33f}, 0.018f, 0.08f));
    // Each storey has its own openings: paired lights, a single slit, a door.
    for (float ox : {-0.025f, 0.025f}) d = std::max(d, -arch(p, {cx + ox, 0.5f}, 0.013f, 0.06f));
    // The openings are cut after all parts are joined; a part added later would close them again.
    // They are real holes, so the sky painted before shows through them.
    d = std::max(d, -arch(p, {cx, 0.8f}, 0.008f, 0.06f));
    d = std::max(d, -arch(p, {cx, 1.0f}, 0.03f, 0.09f));
    const float a = coverage(d, s.px);
    if (a <= 0.0f) return;
    const float rel = (p.x - cx) / hw;
    const float bricks = smooth(0.0f, 0.12f, fract(p.y * 180.0f)) * 0.08f +
                         smooth(0.0f, 0.1f, fract(p.x * 90.0f + std::floor(p.y * 180.0f) * 0.5f)) * 0.06f;
    // rel goes from -1 at the left edge to 1 at the right, so the mix falls from 1 to 0.35 and the
    // tower looks lit from the left.
    Rgb brick = glm::mix(hex(0x8a4a30), hex(0xd8906a), glm::clamp(0.7f - rel * 0.35f, 0.0f, 1.0f)) *
                (0.86f + bricks + 0.1f * n.fbm(p * 60.0f, 3));
    // The spire gets its own colour by height alone, from 0.02 to 0.17, since the joined distance
    // no longer tells which part a point belongs to.
    if (p.y < 0.17f && p.y > top - 0.08f)
      brick = glm::mix(hex(0x3a5a5a), hex(0x7aa0a0), glm::clamp(0.6f - rel * 0.4f, 0.0f, 1.0f));
    const bool band = std::fabs(p.y - 0.42f) < 0.008f || std::fabs(p.y - 0.27f) < 0.006f ||
                      std::fabs(p.y - 0.57f) < 0.005f || std::fabs(p.y - 0.9f) < 0.006f;
    if (band) brick = hex(0xe8dcc0) * (0.8f - rel * 0.15f);
    // A clock face between the storeys.
    const glm::vec2 clock(cx, 0.66f);
    const float cd = circle(p, clock, 0.045f);
    // The dial replaces the brick colour only inside the circle. Angles are measured clockwise
    // from straight up. Ticks, hands and rim are joined by the maximum into one strength of ink,
    // so they do not get darker where they cross.
    if (cd < 0.0f) {
      const glm::vec2 q = p - clock;
      const float ticks =
          std::fabs(fract(std::atan2(q.x, -q.y) / 6.2832f * 12.0f) - 0.5f) < 0.08f && glm::length(q) > 0.034f
              ? 1.0f
              : 0.0f;
      const float hands = std::min(segment(p, clock, clock + glm::vec2(0.0f, -0.03f), s.px * 1.5f),
                                   segment(p, clock, clock + glm::vec2(0.02f, 0.01f), s.px * 2.0f));
      brick = glm::mix(hex(0xf4ecd8), hex(0x2a2020),
                       std::max({ticks, coverage(hands, s.px), smooth(-0.006f, 0.0f, cd)}));
    }
    blend(c, brick, a);
  });
  // A bell hangs in the middle opening.
  s.canvas.shade(Region::around({cx, 0.3f}, glm::vec2(0.03f)), [&](glm::vec2 p, Rgb& c) {
    // The bell is an ellipse cut flat at y = 0.315, which gives it an open mouth. It sits in the
    // middle opening that the tower's shader left as a hole, and its x follows cx.
    const float d = std::max(ellipse(p, {cx, 0.31f}, {0.014f, 0.022f}), p.y - 0.315f);
    blend(c, glm::mix(hex(0x6a4a1a), hex(0xe8c060), diffuse(dome_normal(p, {cx, 0.3f}, {0.015f, 0.02f}))),
          coverage(d, s.px));
  });
  rooftops(s, 1.02f, 0.12f, 0.22f, 0.0f, 0.1f);
}

void skyline(Scene& s) {
  // City heights at dusk: towers rising out of the evening haze, the far ones
  // pale, the near ones dark and lit, a television tower standing over all.
  sky(s,
      Gradient{{0.0f, hex(0x2a2a6a)}, {0.45f, hex(0xa05a8a)}, {0.8f, hex(0xffa060)}, {1.0f, hex(0xffd890)}},
      0.55f, 0.08f);
  sun(s, {0.3f, 0.5f}, 0.03f, hex(0xfff0c0), hex(0xff9050), 0.25f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.4f},
             .lit = hex(0xffa080),
             .shade = hex(0x4a3a6a),
             .cover = 0.58f,
             .scale = 3.5f,
             .squash = 4.0f,
             .to_sun = {0.0f, 1.0f},
             .salt = 12});
  const Rgb walls[] = {hex(0x3a5a7a), hex(0x8a7a80), hex(0x6a4a3a), hex(0x4a4a5a)};
  for (int layer = 0; layer < 4; ++layer) {
    const float foot = 0.62f + layer * 0.14f;
    // near is 0 for the far row and 1 for the last. The wall's colour takes 0.6 of the pale haze
    // at the back and none in front, and none of the near-black at the back and 0.5 of it in
    // front.
    const float near = layer / 3.0f;
    float x = -0.05f;
    while (x < 1.05f) {
      const float w = s.uniform(0.03f, 0.07f) * (1.0f + layer * 0.5f);
      const float h = s.uniform(0.08f, 0.32f) * (1.0f + layer * 0.3f);
      const Rgb wall = glm::mix(glm::mix(walls[s.rng.below(4)], hex(0xd8a0a0), 0.6f * (1.0f - near)),
                                hex(0x141420), 0.5f * near);
      tower(s, {.body = {x, foot - h, x + w, foot + 0.2f},
                .wall = wall,
                .sky_tint = hex(0xf0a080),
                .lit = 0.1f + layer * 0.15f,
                .floor_height = 0.006f + layer * 0.0025f,
                .spire = s.chance(0.12f) ? 0.05f : 0.0f,
                .stepped = s.chance(0.3f),
                .salt = s.rng.next()});
      // Only tall towers carry a warning light. It is added to the picture and falls to about a
      // third within 0.0025, while the region ends at 0.02, where nothing of it is left to see.
      if (h > 0.25f) {
        const glm::vec2 beacon(x + w * 0.5f, foot - h - 0.003f);
        s.canvas.shade(Region::around(beacon, glm::vec2(0.02f)), [&](glm::vec2 p, Rgb& c) {
          c += hex(0xff3020) * std::exp(-glm::length(p - beacon) * 400.0f) * 1.5f;
        });
      }
      x += w + s.uniform(0.01f, 0.06f);
    }
    // Drawn within the loop, straight after the far row, so that the three nearer rows are painted
    // over its foot.
    if (layer == 0) {
      // The television tower: a slender shaft, its round pod and a mast.
      const float tx = 0.68f;
      s.canvas.shade(Region{tx - 0.05f, 0.02f, tx + 0.05f, foot}, [&](glm::vec2 p, Rgb& c) {
        const float shaft = std::fabs(p.x - tx) - (0.004f + 0.012f * smooth(0.35f, foot, p.y));
        const float pod = circle(p, {tx, 0.3f}, 0.028f);
        const float mast = std::max(std::fabs(p.x - tx) - 0.0015f, 0.06f - p.y);
        // Shaft below y = 0.3, mast above it up to 0.06, and the pod at the joint. The greater
        // distance trims each piece and the smaller one joins them.
        const float d = std::min({std::max(shaft, 0.3f - p.y), pod, std::max(mast, p.y - 0.3f)});
        const Rgb metal =
            glm::mix(hex(0x8a6a7a), hex(0xf0d0c0), glm::clamp(0.6f - (p.x - tx) * 30.0f, 0.0f, 1.0f));
        blend(c, metal, coverage(d, s.px));
        if (std::fabs(p.y - 0.3f) < 0.004f && pod < 0.0f) c = hex(0xffe0a0);
      });
    }
    // Mist is laid after each row except the last, so the farther back a row stands, the more
    // layers of it lie in front.
    if (layer < 3) fog(s, foot + 0.05f, 0.035f, hex(0xe89a8a), 0.45f);
  }
}

void london(Scene& s) {
  sky(s,
      Gradient{{0.0f, hex(0x1a2050)}, {0.5f, hex(0x5a4a8a)}, {0.85f, hex(0xd87a6a)}, {1.0f, hex(0xf0b080)}},
      0.68f, 0.08f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.5f},
             .lit = hex(0xe0a0a0),
             .shade = hex(0x2a2a4a),
             .cover = 0.6f,
             .scale = 3.2f,
             .squash = 3.5f,
             .to_sun = {0.0f, 1.0f},
             .salt = 13});
  const Noise n = s.noise.fork(20);
  // The parliament's long front, then the clock tower standing above it.
  s.canvas.shade(Region{0.0f, 0.45f, 1.0f, 0.7f}, [&](glm::vec2 p, Rgb& c) {
    // The roof line as a y value, where raising means subtracting. Small points repeat 30 times
    // across and raise it by up to 0.02, and five narrow turrets at x = 0.1, 0.3, 0.5, 0.7 and 0.9
    // raise it by another 0.05.
    const float pinnacles = 0.52f - 0.02f * smooth(0.3f, 0.5f, std::fabs(fract(p.x * 30.0f) - 0.5f)) -
                            (std::fabs(fract(p.x * 5.0f) - 0.5f) < 0.04f ? 0.05f : 0.0f);
    const float a = coverage(pinnacles - p.y, s.px);
    if (a <= 0.0f) return;
    const float windows =
        (std::fabs(fract(p.x * 60.0f) - 0.5f) < 0.2f && std::fabs(fract(p.y * 40.0f) - 0.5f) < 0.25f) ? 1.0f
                                                                                                      : 0.0f;
    const Rgb stone = hex(0x5a4a40) * (0.8f + 0.2f * n.fbm(p * 80.0f, 3));
    // The hash uses the same 60 by 40 grid as the window test, so a window is lit as a whole.
    // Below 0.6 it gets full light, otherwise a fifth, so that the unlit ones still glow faintly.
    blend(c,
          glm::mix(stone, hex(0xffc870),
                   windows * (n.hash01(static_cast<int>(p.x * 60.0f), static_cast<int>(p.y * 40.0f)) < 0.6f
                                  ? 1.0f
                                  : 0.2f)),
          a);
  });
  const float cx = 0.72f, hw = 0.045f;
  s.canvas.shade(Region{cx - 0.08f, 0.0f, cx + 0.08f, 0.7f}, [&](glm::vec2 p, Rgb& c) {
    float d = box(p, {cx, 0.45f}, {hw, 0.25f});
    d = std::min(d, box(p, {cx, 0.2f}, {hw * 1.15f, 0.065f}));
    const glm::vec2 v[] = {{cx - hw * 1.05f, 0.135f}, {cx, 0.0f}, {cx + hw * 1.05f, 0.135f}};
    d = std::min(d, polygon(p, v));
    const float a = coverage(d, s.px);
    if (a <= 0.0f) return;
    const float rel = (p.x - cx) / hw;
    const float ribs = smooth(0.3f, 0.5f, std::fabs(fract(p.x * 120.0f) - 0.5f)) * 0.2f;
    Rgb stone =
        glm::mix(hex(0x6a5040), hex(0xd8b070), glm::clamp(0.6f - rel * 0.4f, 0.0f, 1.0f)) * (0.85f + ribs);
    if (std::fabs(fract(p.y * 30.0f) - 0.5f) < 0.08f) stone *= 0.75f;
    // The lit clock face.
    const glm::vec2 face(cx, 0.2f);
    const float fd = circle(p, face, hw * 0.8f);
    if (fd < 0.0f) {
      const glm::vec2 q = p - face;
      const float th = std::atan2(q.x, -q.y);
      const float ticks =
          std::fabs(fract(th / 6.2832f * 12.0f) - 0.5f) < 0.06f && glm::length(q) > hw * 0.6f ? 1.0f : 0.0f;
      const float hands = std::min(segment(p, face, face + glm::vec2(0.0f, -hw * 0.6f), s.px * 1.5f),
                                   segment(p, face, face + glm::vec2(hw * 0.4f, 0.0f), s.px * 1.8f));
      stone = glm::mix(hex(0xfff0c0), hex(0x2a2020), std::max(ticks, coverage(hands, s.px)));
      stone = glm::mix(stone, hex(0x2a2020), coverage(-fd - hw * 0.06f, s.px));
    }
    blend(c, stone, a);
  });
  // A glow over the whole canvas, brightest at the dial. It is added before the water is drawn, so
  // that the river can reflect it as well.
  s.canvas.shade([&](glm::vec2 p, Rgb& c) {
    c += hex(0xffd080) * std::exp(-glm::length(p - glm::vec2(cx, 0.2f)) * 14.0f) * 0.4f;
  });
  water(s, {.horizon = 0.7f,
            .deep = hex(0x0e1430),
            .reflect = 0.8f,
            .ripple = 1.2f,
            .sun_x = 0.72f,
            .glint = hex(0xffc070)});
  // A bridge of stone arches with lamps along it, across the foreground.
  // Piers stand at uneven spacing, the middle spans the widest.
  const float piers[] = {-0.1f, 0.14f, 0.36f, 0.64f, 0.86f, 1.1f};
  s.canvas.shade(Region{0.0f, 0.74f, 1.0f, 0.9f}, [&](glm::vec2 p, Rgb& c) {
    // Finds the span that holds p.x. Six piers make five spans, and the limit of 4 keeps piers[k +
    // 1] in the array.
    int k = 0;
    while (k < 4 && p.x > piers[k + 1]) ++k;
    // span is -0.5 at the left pier and 0.5 at the right one, so the root draws half an ellipse
    // for a span of any width. The rise grows with the width: the middle span of 0.28 gives 0.03 +
    // 0.056 = 0.086, and its arch tops out at y = 0.814. The maximum with 0 guards the root
    // against rounding at the piers.
    const float span = (p.x - piers[k]) / (piers[k + 1] - piers[k]) - 0.5f;
    const float rise = 0.03f + 0.2f * (piers[k + 1] - piers[k]);
    const float arch_top = 0.9f - rise * std::sqrt(std::max(0.0f, 1.0f - 4.0f * span * span));
    const bool solid = p.y > 0.76f && (p.y < arch_top || std::fabs(span) > 0.47f) && p.y < 0.9f;
    if (!solid) return;
    Rgb stone = glm::mix(hex(0x3a3040), hex(0x6a5a60), n.fbm(p * 80.0f, 3) * 0.5f + 0.5f);
    stone = glm::mix(stone, hex(0x2a6a4a), p.y < 0.775f ? 0.6f : 0.0f);
    c = stone;
  });
  // Lamps along the parapet, some brighter than others.
  for (int i = 0; i < 12; ++i) {
    // A lamp moves at most 0.3 of a step from the middle of its own twelfth, so lamps are uneven
    // but never change places.
    const glm::vec2 lamp((i + 0.5f + s.uniform(-0.3f, 0.3f)) / 12.0f, 0.75f);
    const float bright = s.uniform(0.5f, 1.0f);
    s.canvas.shade(Region::around(lamp, glm::vec2(0.05f)), [&](glm::vec2 p, Rgb& c) {
      blend(c, hex(0x1a1a20),
            coverage(box(p, lamp + glm::vec2(0.0f, 0.008f), glm::vec2(0.0015f, 0.01f)), s.px));
      c += hex(0xffc060) * std::exp(-glm::length(p - lamp) * 90.0f) * bright;
    });
  }
  // A black cab behind the bus.
  const glm::vec2 cab(0.47f, 0.748f);
  s.canvas.shade(Region::around(cab, glm::vec2(0.04f, 0.03f)), [&](glm::vec2 p, Rgb& c) {
    const float d = std::min(box(p, cab, glm::vec2(0.03f, 0.008f), 0.004f),
                             box(p, cab + glm::vec2(0.002f, -0.01f), glm::vec2(0.018f, 0.007f), 0.004f));
    blend(c,
          std::fabs(p.y - cab.y + 0.01f) < 0.004f && std::fabs(p.x - cab.x) < 0.015f ? hex(0xffd890)
                                                                                     : hex(0x141418),
          coverage(d, s.px));
    for (float wx : {-0.018f, 0.018f})
      blend(c, hex(0x050505), coverage(circle(p, cab + glm::vec2(wx, 0.009f), 0.005f), s.px));
  });
  // A red double-decker crossing the bridge, its two rows of windows lit.
  const glm::vec2 bus(0.12f, 0.738f);
  s.canvas.shade(Region::around(bus, glm::vec2(0.08f, 0.04f)), [&](glm::vec2 p, Rgb& c) {
    // The bus body ends at 0.738 + 0.022 = 0.76, the top of the bridge, and its wheels are centred
    // on that line. If the bridge is moved, the bus, cab and lamps need the same shift.
    const float d = box(p, bus, glm::vec2(0.06f, 0.022f), 0.004f);
    const glm::vec2 q = p - bus;
    // Two rows of windows, 0.01 above and 0.004 below the middle, with 70 percent glass in each
    // step along x. The limit of 0.055 leaves a red panel at both ends.
    const bool window = fract(q.x * 80.0f) < 0.7f &&
                        (std::fabs(q.y + 0.01f) < 0.004f || std::fabs(q.y - 0.004f) < 0.004f) &&
                        std::fabs(q.x) < 0.055f;
    blend(c, window ? hex(0xffe6a8) : hex(0xc8201a) * (q.y < -0.015f ? 1.2f : 0.9f), coverage(d, s.px));
    for (float wx : {-0.04f, 0.04f})
      blend(c, hex(0x101010), coverage(circle(p, bus + glm::vec2(wx, 0.022f), 0.007f), s.px));
  });
  ferry(s, {0.22f, 0.95f});
}

// The functions are local to this file, so a new scene has to be entered here before travel_scenes
// can hand it out.
const SceneEntry SCENES[] = {
    {"paris", paris},
    {"goldengate", goldengate},
    {"lagoon", lagoon},
    {"cinque", cinque},
    {"nyc", nyc},
    {"beach", beach},
    {"mumbai", mumbai},
    {"milan", milan},
    {"palms", palms},
    {"tubingen", tubingen},
    {"timber", timber},
    {"villas", villas},
    {"belltower", belltower},
    {"skyline", skyline},
    {"london", london},
};

}  // namespace

// Returns a view of the static table, not a copy; it stays valid for the whole run, and nothing
// needs freeing.
std::span<const SceneEntry> travel_scenes() {
  return SCENES;
}

}  // namespace pictures
