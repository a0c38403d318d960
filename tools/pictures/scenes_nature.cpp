// The nature album: forests, skies, mountains, water and the close-ups of
// leaves and cones.

#include <cmath>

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

void forest(Scene& s) {
  // A sunlit path runs between tall trunks towards a bright clearing.
  sky(s, Gradient{{0.0f, hex(0x9cc7a0)}, {0.5f, hex(0xf6ecc0)}, {1.0f, hex(0xd9e6b0)}}, 0.55f, 0.1f);
  crown(s, {0.5f, 0.32f}, 0.2f, hex(0x5f8a3a), hex(0xc6dc80));
  for (int i = 0; i < 16; ++i)
    crown(s, {s.uniform(0.0f, 1.0f), s.uniform(0.0f, 0.35f)}, s.uniform(0.1f, 0.2f), hex(0x1f4a22),
          hex(0x8fbf55));
  // Hazy trees far down the path, in the bright clearing.
  for (int i = 0; i < 18; ++i)
    crown(s, {s.uniform(0.0f, 1.0f), s.uniform(0.44f, 0.5f)}, s.uniform(0.03f, 0.06f), hex(0x7a9a6a),
          hex(0xd8e8b0));
  ground(s, Region{0.0f, 0.5f, 1.0f, 1.0f}, {hex(0x3c5a1e), hex(0x7c9a48), hex(0xa7b85c), 0.35f, 10.0f, 1});
  const Noise n = s.noise.fork(1);
  s.canvas.shade(Region{0.0f, 0.5f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    // The path narrows to the vanishing point and winds a little.
    const float t = (p.y - 0.5f) / 0.5f;
    // The swing is multiplied by t, so it dies out at the vanishing point. Before noise the centre
    // is 0.5 at t = 0, 0.56 at t = 0.5 where the sine is close to 1, and nearly back at 0.5 for t
    // = 1. The noise depends on y alone, so it shifts whole rows and keeps the two sides of the
    // path together.
    const float centre =
        0.5f + 0.12f * std::sin(t * 3.2f) * t + 0.02f * n.fbm(glm::vec2(p.y * 8.0f, 1.0f), 2);
    // Half the width goes from 0.02 at the vanishing point to 0.36 at the bottom edge, where the
    // path fills roughly the span from 0.13 to 0.85.
    const float half = 0.02f + 0.34f * t;
    const float edge = n.fbm(p * 40.0f, 3) * 0.03f * (0.3f + t);
    const float a = coverage(std::fabs(p.x - centre) - half + edge, s.px * 2.0f);
    const float stones = n.fbm(glm::vec2(p.x * 60.0f, p.y * 90.0f) / (0.3f + t), 3);
    const Rgb dirt =
        glm::mix(hex(0xc7a16a), hex(0x8a6338), 0.5f + 0.5f * stones) * (0.8f + 0.35f * (1.0f - t));
    blend(c, dirt, a);
  });
  stones(s, Region{0.3f, 0.6f, 0.7f, 1.0f}, 40, 0.003f, 0.015f, hex(0x6a5a48), hex(0xb8a890));
  grass(s, Region{0.0f, 0.55f, 1.0f, 1.0f}, 900, hex(0x2d4a16), hex(0x9cc25a), 0.05f);
  for (int i = 0; i < 40; ++i) {
    const glm::vec2 at(s.uniform(0.0f, 1.0f), s.uniform(0.6f, 1.0f));
    maple_leaf(s, at, 0.008f + 0.02f * (at.y - 0.6f) / 0.4f, s.uniform(-3.0f, 3.0f), hex(0xb86a1a),
               hex(0xe8b040));
  }
  dapple(s, Region{0.0f, 0.5f, 1.0f, 1.0f}, hex(0xfff0c0), 0.5f, 7.0f);
  for (int i = 0; i < 12; ++i) {
    const bool left = i % 2 == 0;
    // Depth runs from 0, nearest, to 1, farthest, and sets a trunk's place, size and colour
    // together. At depth 0 the foot is at y = 0.98, the width 0.047 and the reach from the side at
    // most 0.12, while the path there begins near 0.16. At depth 1 the foot rises to 0.56, the
    // width drops to 0.012 and the reach may go to 0.38.
    const float depth = s.uniform(0.0f, 1.0f);
    // Trunks keep off the path, which is wide near us and narrow far away.
    const float reach = s.uniform(0.0f, 0.12f + 0.26f * depth);
    const float x = left ? reach : 1.0f - reach;
    const float foot = 0.56f + 0.42f * (1.0f - depth);
    const float w = 0.012f + 0.035f * (1.0f - depth);
    trunk(s, {x, foot}, {x + s.uniform(-0.02f, 0.02f), -0.05f}, w, w * 0.7f,
          glm::mix(hex(0x5a4030), hex(0x8a7a60), depth));
  }
  // The nearest boughs overhead, some in shade, some lit through to yellow.
  for (int i = 0; i < 8; ++i) {
    // One draw steers both colours, so a bough that gets the yellower light also gets the warmer
    // shade. Two separate draws would pair them at random.
    const float sunlit = s.uniform(0.0f, 1.0f);
    crown(s, {s.uniform(0.0f, 1.0f), s.uniform(-0.05f, 0.15f)}, s.uniform(0.12f, 0.18f),
          glm::mix(hex(0x0e2a14), hex(0x2a4a12), sunlit), glm::mix(hex(0x4a8040), hex(0xc8d860), sunlit));
  }
  light_shafts(s, {0.5f, -0.3f}, hex(0xfff1c0), 0.14f, 7);
}

void clouds_sea(Scene& s) {
  sky(s,
      Gradient{{0.0f, hex(0x27396e)}, {0.45f, hex(0xc77f8f)}, {0.8f, hex(0xf6b26b)}, {1.0f, hex(0xffe0a0)}},
      0.62f, 0.07f);
  // The sun direction has a positive y, which points down the picture: the sun sits at y = 0.6,
  // below this band, so the clouds catch their light from underneath.
  clouds(s, {.band = {0.0f, 0.02f, 1.0f, 0.35f},
             .lit = hex(0xffc7a8),
             .shade = hex(0x6e5a86),
             .cover = 0.62f,
             .scale = 4.0f,
             .squash = 3.0f,
             .to_sun = {0.2f, 1.0f},
             .opacity = 0.85f,
             .salt = 1});
  stars(s, Region{0.0f, 0.0f, 1.0f, 0.25f}, 120, 0.002f, hex(0xfff0f0));
  sun(s, {0.62f, 0.6f}, 0.035f, hex(0xfff6d8), hex(0xffb060), 0.22f);
  ridge(s, {.base = 0.55f,
            .amplitude = 0.28f,
            .frequency = 2.2f,
            .lit = hex(0x8a6f8c),
            .shade = hex(0x3c3256),
            .haze = hex(0xd9a3a0),
            .haze_amount = 0.35f,
            .snow = 0.04f,
            .sharp = true,
            .salt = 1});
  // The nearer ridge is painted over the first one. It sits lower, with a base of 0.66 against
  // 0.55, and takes less haze, 0.2 against 0.35, which makes it read as closer.
  ridge(s, {.base = 0.66f,
            .amplitude = 0.2f,
            .frequency = 3.0f,
            .lit = hex(0x6a4c6a),
            .shade = hex(0x241c38),
            .haze = hex(0xc08a96),
            .haze_amount = 0.2f,
            .snow = 0.03f,
            .sharp = true,
            .salt = 2});
  // The sea of clouds itself: billows lit from the low sun behind.
  cloud_sea(s, 0.6f, hex(0xfff0e4), hex(0x7a6a9a), hex(0xe8b0a8));
}

void milkyway(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x050818)}, {0.6f, hex(0x111c44)}, {0.9f, hex(0x3a3a66)}, {1.0f, hex(0x6a4a5a)}},
      0.78f, 0.12f);
  milky_way(s, {0.05f, 0.95f}, {0.95f, 0.0f}, 0.22f);
  // Faint airglow over the horizon, green and red, the way long exposures show it.
  aurora(s, 0.3f, 0.35f, hex(0x206a4a), hex(0x6a2a5a));
  stars(s, Region{0.0f, 0.0f, 1.0f, 0.72f}, 2200, 0.0026f, hex(0xf4f0ff));
  // A thin crescent moon low in the west.
  const glm::vec2 moon(0.2f, 0.16f);
  sun(s, moon, 0.0f, Rgb(1.0f), hex(0x5a6aa8), 0.16f);
  s.canvas.shade(Region::around(moon, glm::vec2(0.05f)), [&](glm::vec2 p, Rgb& c) {
    // Taking the greater of one distance and the negative of another cuts the second circle out of
    // the first. The cutter is slightly smaller, 0.032 against 0.035, and moved right and up by
    // about 0.014, so the crescent is about 0.017 thick at its lower left and nothing remains at
    // the upper right.
    const float d = std::max(circle(p, moon, 0.035f), -circle(p, moon + glm::vec2(0.012f, -0.008f), 0.032f));
    blend(c, hex(0xfff4dc), coverage(d, s.px * 1.2f));
  });
  ridge(s, {.base = 0.65f,
            .amplitude = 0.12f,
            .frequency = 2.2f,
            .lit = hex(0x5a6090),
            .shade = hex(0x0a0c18),
            .haze = hex(0x2a2f55),
            .haze_amount = 0.3f,
            .sharp = true,
            .salt = 1});
  pine_row(s, 0.7f, 0.04f, 0.11f, 18, hex(0x03040a), hex(0x1a2240));
  // A tent glows on the shore of a still lake that mirrors the sky.
  const glm::vec2 tent(0.68f, 0.705f);
  s.canvas.shade(Region::around(tent, glm::vec2(0.1f)), [&](glm::vec2 p, Rgb& c) {
    const glm::vec2 v[] = {{tent.x - 0.035f, tent.y}, {tent.x, tent.y - 0.04f}, {tent.x + 0.035f, tent.y}};
    const float d = glm::length(p - tent);
    // The glow is added before the tent is blended, so the tent's own colour covers it. It falls
    // off quickly: 0.045 away it is down to about a third, and 0.1 away, at the region's border,
    // to e^-5, too little to show as a seam.
    c += hex(0xffa040) * std::exp(-d * d / 0.002f) * 0.35f;
    blend(c, glm::mix(hex(0xffc060), hex(0xff8a20), (p.x - tent.x + 0.035f) * 14.0f),
          coverage(polygon(p, v), s.px));
  });
  // Drawn once the sky, trees and tent are there to be mirrored. The tent's foot at y = 0.705 sits
  // just above this horizon.
  water(s, {.horizon = 0.71f, .deep = hex(0x05081a), .reflect = 0.85f, .ripple = 0.8f});
  // A canoe drawn up in the shallows, its rim catching the tent's glow.
  const glm::vec2 canoe(0.2f, 0.93f);
  s.canvas.shade(Region::around(canoe, glm::vec2(0.2f, 0.05f)), [&](glm::vec2 p, Rgb& c) {
    // The hull is an ellipse cut flat: the second term is positive above canoe.y - 0.008 and
    // removes that part. The rim is a thin line near the same height, held to 0.16 on each side of
    // the centre, just short of the hull's 0.17.
    const float hull = std::max(ellipse(p, canoe, glm::vec2(0.17f, 0.035f)), canoe.y - 0.008f - p.y);
    const float rim = std::fabs(p.y - canoe.y + 0.006f) - s.px * 1.5f;
    blend(c, hex(0x1a0e08) * (1.0f + 0.5f * smooth(canoe.y + 0.03f, canoe.y, p.y)), coverage(hull, s.px));
    blend(c, hex(0xd08040), coverage(std::max(rim, std::fabs(p.x - canoe.x) - 0.16f), s.px) * 0.9f);
  });
}

void aurora_sky(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x060a20)}, {0.6f, hex(0x0d2a3e)}, {1.0f, hex(0x1e4a58)}}, 0.62f, 0.12f);
  stars(s, Region{0.0f, 0.0f, 1.0f, 0.62f}, 1400, 0.0035f, hex(0xeef6ff));
  aurora(s, 0.1f, 0.3f, hex(0x3cff9a), hex(0xa050ff));
  aurora(s, 0.28f, 0.22f, hex(0x40ffb0), hex(0x2aa0ff));
  ridge(s, {.base = 0.6f,
            .amplitude = 0.2f,
            .frequency = 2.6f,
            .lit = hex(0x6a8aa8),
            .shade = hex(0x1a2a44),
            .haze = hex(0x2a5a6a),
            .haze_amount = 0.2f,
            .snow = 0.1f,
            .sharp = true,
            .salt = 1});
  pine_row(s, 0.66f, 0.03f, 0.08f, 30, hex(0x040a10), hex(0x12303a));
  // The horizon repeats the 0.66 given to the pine row, so that the trees meet their reflections
  // at the waterline. Move one and the other has to follow.
  water(s, {.horizon = 0.66f, .deep = hex(0x06141e), .reflect = 0.8f, .ripple = 0.7f});
}

void lake(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x7f9cc0)}, {0.6f, hex(0xe8d2c8)}, {1.0f, hex(0xfbe6c8)}}, 0.52f, 0.08f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.3f},
             .lit = hex(0xfff3ea),
             .shade = hex(0x9a9ab8),
             .cover = 0.62f,
             .scale = 3.5f,
             .squash = 3.0f,
             .salt = 1});
  clouds(s, {.band = {0.0f, 0.2f, 1.0f, 0.45f},
             .lit = hex(0xfff0e0),
             .shade = hex(0xb09aa8),
             .cover = 0.45f,
             .scale = 5.0f,
             .squash = 4.0f,
             .opacity = 0.7f,
             .salt = 9});
  sun(s, {0.3f, 0.42f}, 0.03f, hex(0xfff8e0), hex(0xffd2a0), 0.2f);
  ridge(s, {.base = 0.46f,
            .amplitude = 0.14f,
            .frequency = 2.0f,
            .lit = hex(0x8d9ab8),
            .shade = hex(0x5e6a90),
            .haze = hex(0xd8d0d8),
            .haze_amount = 0.5f,
            .sharp = false,
            .salt = 1});
  pine_row(s, 0.54f, 0.05f, 0.12f, 34, hex(0x1c2e32), hex(0x4a6a60));
  // This bank of mist goes in before water, so it hangs in front of the pines and can be mirrored
  // with them; the second bank, at y = 0.6, comes after and lies over the lake itself.
  fog(s, 0.52f, 0.045f, hex(0xf2e8e4), 0.8f);
  water(s, {.horizon = 0.55f,
            .deep = hex(0x2c3e50),
            .reflect = 0.8f,
            .ripple = 0.6f,
            .sun_x = 0.3f,
            .glint = hex(0xffe8c0)});
  fog(s, 0.6f, 0.05f, hex(0xf0e8e8), 0.45f);
  // A wooden jetty runs out into the water from the near shore.
  const Noise n = s.noise.fork(3);
  // These two functions define the jetty for both the deck and the piles, so the piles keep to its
  // edges if the shape is changed. At the far end, t = 0, the deck spans 0.605 to 0.635; at the
  // bottom edge, t = 1, it spans 0.545 to 0.895.
  auto centre = [](float t) { return 0.62f + 0.1f * t; };
  auto half = [](float t) { return 0.015f + 0.16f * t; };
  s.canvas.shade(Region{0.35f, 0.62f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    const float t = (p.y - 0.66f) / 0.34f;
    if (t < 0.0f) return;
    const float a = coverage(std::fabs(p.x - centre(t)) - half(t), s.px * 1.5f);
    // A seam shows where the sine is zero, which is where the expression that pi multiplies passes
    // a whole number. The board index further down truncates that same expression, so the tone
    // changes exactly at a seam, and the two must be edited together. At the bottom edge the
    // expression gives 0.34 / 0.04 = 8.5.
    const float plank =
        std::fabs(std::sin((p.y - 0.66f) / (0.02f + t * 0.02f) * 3.1416f * (0.3f + 0.7f * t)));
    const float wood = n.fbm(glm::vec2(p.x * 200.0f, p.y * 20.0f), 3);
    // Boards weather unevenly; the far end lies in the mist.
    const float board =
        n.hash01(static_cast<int>((p.y - 0.66f) / (0.02f + t * 0.02f) * (0.3f + 0.7f * t)), 11);
    Rgb deck =
        hex(0x6a4a32) * (0.7f + 0.3f * smooth(0.0f, 0.2f, plank) + 0.15f * wood) * (0.85f + 0.3f * board);
    deck = glm::mix(deck, hex(0xe8e0e0), (1.0f - t) * 0.5f);
    blend(c, deck, a);
  });
  // Piles stand up along both sides of the deck, each with its wavering reflection.
  for (int i = 0; i < 9; ++i) {
    // The exponent crowds the piles towards the far end: the middle one, i = 4, gets t = 0.5^1.4,
    // about 0.38, rather than 0.5.
    const float t = std::pow(static_cast<float>(i) / 8.0f, 1.4f);
    const float y = 0.66f + 0.34f * t;
    for (float side : {-1.0f, 1.0f}) {
      const float x = centre(t) + side * (half(t) + 0.002f + 0.008f * t);
      const float w = 0.002f + 0.01f * t, h = 0.01f + 0.06f * t;
      // The pile stands from the top of the region, half of h above the line y, to h below it;
      // from there down to 2.2 h the same column is drawn again as the reflection, wavering and
      // fading out. The region is three times as wide as the pile to leave room for the wobble.
      s.canvas.shade(Region{x - w * 3.0f, y - h * 0.5f, x + w * 3.0f, y + h * 2.2f},
                     [&](glm::vec2 p, Rgb& c) {
                       const float wobble = 0.3f * w * std::sin(p.y * 400.0f);
                       blend(c, hex(0x3a2818) * (p.x < x ? 1.3f : 0.8f),
                             coverage(std::fabs(p.x - x) - w, s.px) * (p.y < y + h ? 1.0f : 0.0f));
                       blend(c, hex(0x2a1a10),
                             coverage(std::fabs(p.x - x - wobble) - w, s.px) *
                                 (p.y >= y + h ? 0.45f * smooth(y + h * 2.2f, y + h, p.y) : 0.0f));
                     });
    }
  }
}

void pines(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x4f86c0)}, {0.7f, hex(0xbfd8e8)}, {1.0f, hex(0xf0ead8)}}, 0.45f, 0.08f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.35f},
             .lit = hex(0xffffff),
             .shade = hex(0x98a8c8),
             .cover = 0.6f,
             .scale = 3.5f,
             .squash = 2.0f,
             .salt = 4});
  ridge(s, {.base = 0.36f,
            .amplitude = 0.22f,
            .frequency = 2.0f,
            .lit = hex(0xa8a0b0),
            .shade = hex(0x4a5070),
            .haze = hex(0xc8d8e8),
            .haze_amount = 0.2f,
            .snow = 0.08f,
            .sharp = true,
            .salt = 1});
  const Rgb greens[4][2] = {{hex(0x40606a), hex(0x7a9a98)},
                            {hex(0x2a4a40), hex(0x5c8060)},
                            {hex(0x1a3a26), hex(0x4a7a3e)},
                            {hex(0x0e2612), hex(0x3f6a28)}};
  for (int layer = 0; layer < 4; ++layer) {
    // Layers run from far to near. Over the four passes the base goes from 0.5 to 0.92, the haze
    // drops from 0.3 to 0.09, and the number of trees falls from 44 to 20 while their heights
    // grow, so nearer rows are fewer, taller and clearer.
    const float base = 0.5f + 0.14f * static_cast<float>(layer);
    ridge(s, {.base = base,
              .amplitude = 0.05f,
              .frequency = 3.0f,
              .lit = greens[layer][1],
              .shade = greens[layer][0],
              .haze = hex(0xb8d0d0),
              .haze_amount = 0.3f - 0.07f * layer,
              .sharp = false,
              .salt = 10u + layer});
    pine_row(s, base + 0.03f, 0.05f + 0.05f * layer, 0.1f + 0.09f * layer, 44 - layer * 8, greens[layer][0],
             greens[layer][1]);
    if (layer < 3) fog(s, base + 0.04f, 0.02f, hex(0xe0ecee), 0.35f);
  }
  // A flowery meadow in front of the nearest trees.
  grass(s, Region{0.0f, 0.9f, 1.0f, 1.02f}, 700, hex(0x1e3a12), hex(0x8ab050), 0.06f);
  for (int i = 0; i < 50; ++i) {
    const glm::vec2 at(s.uniform(0.0f, 1.0f), s.uniform(0.9f, 1.0f));
    flower(s, at,
           {.petals = 7,
            .radius = s.uniform(0.006f, 0.012f),
            .petal_width = 0.5f,
            .centre = 0.3f,
            .petal_base = hex(0xe8d040),
            .petal_tip = hex(0xfff080),
            .heart = hex(0xd08020),
            .tilt = 0.6f});
  }
}

void ridge_scene(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x2a4a80)}, {0.55f, hex(0x9ab8d8)}, {1.0f, hex(0xf2d8b8)}}, 0.4f, 0.08f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.3f},
             .lit = hex(0xfff4ea),
             .shade = hex(0x8898b8),
             .cover = 0.55f,
             .scale = 2.6f,
             .squash = 3.0f,
             .salt = 5});
  const Rgb haze = hex(0xd8c8c0);
  ridge(s, {.base = 0.34f,
            .amplitude = 0.26f,
            .frequency = 1.6f,
            .lit = hex(0xb0a0a8),
            .shade = hex(0x4a4a6a),
            .haze = haze,
            .haze_amount = 0.2f,
            .snow = 0.1f,
            .sharp = true,
            .salt = 1});
  ridge(s, {.base = 0.5f,
            .amplitude = 0.18f,
            .frequency = 2.4f,
            .lit = hex(0xa08a88),
            .shade = hex(0x4a4058),
            .haze = haze,
            .haze_amount = 0.3f,
            .snow = 0.05f,
            .sharp = true,
            .salt = 2});
  fog(s, 0.55f, 0.03f, hex(0xeadcd0), 0.5f);
  ridge(s, {.base = 0.66f,
            .amplitude = 0.14f,
            .frequency = 3.0f,
            .lit = hex(0x8a7060),
            .shade = hex(0x33283a),
            .haze = haze,
            .haze_amount = 0.2f,
            .sharp = true,
            .salt = 3});
  // These pines come before the next ridge, whose slope can then hide their feet; the row at the
  // end, standing on the bottom edge, is the nearest thing in the picture.
  pine_row(s, 0.8f, 0.04f, 0.09f, 30, hex(0x1a2a1e), hex(0x5a6a4a));
  ridge(s, {.base = 0.84f,
            .amplitude = 0.1f,
            .frequency = 2.2f,
            .lit = hex(0x7a8a3a),
            .shade = hex(0x2e3a20),
            .haze = haze,
            .haze_amount = 0.1f,
            .sharp = false,
            .salt = 4});
  grass(s, Region{0.0f, 0.82f, 1.0f, 1.0f}, 700, hex(0x3a4a1a), hex(0xb0c060), 0.05f);
  stones(s, Region{0.0f, 0.86f, 1.0f, 1.0f}, 30, 0.008f, 0.03f, hex(0x6a6058), hex(0xc8c0b0));
  pine_row(s, 1.0f, 0.1f, 0.26f, 9, hex(0x0e1a10), hex(0x3a5a2a));
}

void fjord(Scene& s) {
  sky(s,
      Gradient{{0.0f, hex(0x2c2a5e)}, {0.45f, hex(0xd0607a)}, {0.8f, hex(0xffa050)}, {1.0f, hex(0xffd890)}},
      0.55f, 0.07f);
  clouds(s, {.band = {0.0f, 0.05f, 1.0f, 0.4f},
             .lit = hex(0xffb080),
             .shade = hex(0x6a3a6a),
             .cover = 0.5f,
             .scale = 3.0f,
             .squash = 4.0f,
             .to_sun = {0.0f, 1.0f},
             .salt = 6});
  sun(s, {0.5f, 0.52f}, 0.04f, hex(0xfff2c0), hex(0xff9040), 0.25f);
  ridge(s, {.base = 0.5f,
            .amplitude = 0.08f,
            .frequency = 4.0f,
            .lit = hex(0x8a4a6a),
            .shade = hex(0x4a2a50),
            .haze = hex(0xe08070),
            .haze_amount = 0.5f,
            .sharp = true,
            .salt = 1});
  // The fjord's walls: cliffs closing in from both sides in receding layers,
  // the far ones paler with the evening haze.
  const Noise n = s.noise.fork(4);
  // One cliff. The side is 1 for a wall growing from the right and -1 from the left, and its sign
  // also flips the light and the slant of the rock. The reach is the share of the picture's width
  // covered at the waterline. The salt forks the wall's own noise, and the value 4 also marks the
  // wall that carries the waterfall.
  struct Wall {
    float side;
    float reach;
    float haze;
    std::uint32_t salt;
  };
  // Listed from far to near, since each is painted over those before it. The far pair has a reach
  // of 0.5 and closes the middle; the near pair stops at 0.4 and 0.38, so the far cliffs remain
  // visible between them.
  const Wall walls[] = {
      {1.0f, 0.5f, 0.5f, 1}, {-1.0f, 0.5f, 0.45f, 2}, {1.0f, 0.4f, 0.15f, 3}, {-1.0f, 0.38f, 0.05f, 4}};
  for (const Wall& w : walls) {
    const Noise rock = n.fork(w.salt);
    // The wall's edge: how far from the picture's side it reaches at height y.
    auto edge = [&](float y) {
      // At y = 0 a wall reaches a fifth of its full extent and at y = 0.57, the waterline, all of
      // it. The exponent makes it bulge in between: half-way down it is already at about 73
      // percent. The clamp keeps the base of pow in range.
      return w.reach * (0.2f + 0.8f * std::pow(glm::clamp(y / 0.57f, 0.0f, 1.0f), 0.6f)) +
             rock.fbm(glm::vec2(y * 8.0f, 1.0f), 4) * 0.04f;
    };
    auto height = [&](glm::vec2 p) {
      return rock.ridged(glm::vec2(p.x * 9.0f, p.y * 4.0f + p.x * 3.0f * w.side), 4) +
             rock.fbm(p * 40.0f, 2) * 0.15f;
    };
    s.canvas.shade(Region{0.0f, 0.0f, 1.0f, 0.575f}, [&](glm::vec2 p, Rgb& c) {
      const float from_side = w.side > 0.0f ? 1.0f - p.x : p.x;
      const float reach = edge(p.y);
      const float a = coverage(from_side - reach, s.px * 1.5f);
      if (a <= 0.0f) return;
      const glm::vec3 normal = field_normal(height, p, 0.04f, 0.003f);
      const float lit = diffuse(normal, glm::normalize(glm::vec3(-w.side * 0.3f, -0.4f, 0.8f)));
      const bool sunward = w.side > 0.0f;
      Rgb colour = glm::mix(hex(0x2a1a30), sunward ? hex(0xe89070) : hex(0xb07888), lit);
      // Tilted bands of strata and ledges where moss and birch scrub cling.
      const float strata = rock.ridged(glm::vec2(p.y * 22.0f + p.x * 6.0f * w.side, p.x * 2.0f), 3);
      colour *= 0.8f + 0.35f * strata;
      colour = glm::mix(colour, hex(0x3a5a30),
                        smooth(0.5f, 0.7f, rock.fbm(p * 25.0f, 4)) * 0.65f * smooth(0.1f, 0.5f, p.y));
      colour = glm::mix(colour, hex(0xe08a80), w.haze);
      // Salt 4 is the nearest left wall. The fall comes after the haze is mixed in, so it stays
      // bright; it fades in between y = 0.1 and 0.16 and sways by 0.004 around x = 0.085.
      if (w.salt == 4) {
        // A waterfall spills down the nearest wall.
        const float fall_x = 0.085f + 0.004f * std::sin(p.y * 30.0f);
        const float fall = smooth(0.01f, 0.003f, std::fabs(p.x - fall_x)) * smooth(0.1f, 0.16f, p.y);
        colour =
            glm::mix(colour, hex(0xf4eef4) * (0.75f + 0.25f * n.fbm(glm::vec2(p.x * 300.0f, p.y * 20.0f), 2)),
                     fall * 0.9f);
      }
      blend(c, colour, a);
    });
  }
  // A green shore with red boathouses at the foot of the right wall.
  s.canvas.shade(Region{0.55f, 0.5f, 1.0f, 0.58f}, [&](glm::vec2 p, Rgb& c) {
    const float shore =
        0.56f - 0.02f * smooth(0.6f, 0.9f, p.x) + 0.004f * n.fbm(glm::vec2(p.x * 40.0f, 0.0f), 2);
    blend(c, glm::mix(hex(0x2a4a20), hex(0x6a8a3a), n.fbm(p * 120.0f, 2) * 0.5f + 0.5f),
          coverage(shore - p.y, s.px) * smooth(0.55f, 0.62f, p.x));
  });
  for (int i = 0; i < 4; ++i) {
    // Odd houses are moved 0.01 to the right and 0.003 up, giving x = 0.72, 0.78, 0.82 and 0.88,
    // so the row does not look ruled. The feet stay just above the water's horizon at 0.57.
    const glm::vec2 at(0.72f + i * 0.05f + (i % 2) * 0.01f, 0.566f - (i % 2) * 0.003f);
    s.canvas.shade(Region::around(at, glm::vec2(0.03f)), [&](glm::vec2 p, Rgb& c) {
      const glm::vec2 v[] = {at + glm::vec2(-0.018f, 0.0f), at + glm::vec2(-0.018f, -0.014f),
                             at + glm::vec2(0.0f, -0.026f), at + glm::vec2(0.018f, -0.014f),
                             at + glm::vec2(0.018f, 0.0f)};
      blend(c, p.y < at.y - 0.014f ? hex(0x3a2a2a) : hex(0xb8302a) * (p.x < at.x ? 1.1f : 0.8f),
            coverage(polygon(p, v), s.px));
    });
  }
  water(s, {.horizon = 0.57f,
            .deep = hex(0x1a1a3a),
            .reflect = 0.8f,
            .ripple = 1.5f,
            .sun_x = 0.5f,
            .glint = hex(0xffc880)});
}

void river(Scene& s) {
  // Seen from a hilltop: the river winds through fields and woods to far hills.
  sky(s, Gradient{{0.0f, hex(0x5a90c8)}, {0.7f, hex(0xc8dcea)}, {1.0f, hex(0xf4ecd8)}}, 0.28f, 0.08f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.26f},
             .lit = hex(0xffffff),
             .shade = hex(0xa0b0c8),
             .cover = 0.55f,
             .scale = 3.5f,
             .squash = 2.5f,
             .salt = 7});
  ridge(s, {.base = 0.27f,
            .amplitude = 0.08f,
            .frequency = 2.5f,
            .lit = hex(0x8aa0b8),
            .shade = hex(0x6a80a0),
            .haze = hex(0xc8d8e4),
            .haze_amount = 0.5f,
            .sharp = false,
            .salt = 1});
  const Noise n = s.noise.fork(5);
  const Noise fields = s.noise.fork(6);
  // The river's centre line at height y, shared by the land shader and the trees so that both
  // agree on where the water is. The swing grows from 0.04 at the hills to 0.34 at the bottom
  // edge: there t = 1, the sine of 11.6 is about -0.82, and the centre lies near x = 0.22.
  auto course = [&](float y) {
    const float t = (y - 0.28f) / 0.72f;
    // Loops swing wide near us and shrink with distance, so the river
    // meanders all the way to the hills.
    return 0.5f + (0.04f + 0.3f * t) * std::sin(t * 11.0f + 0.6f) +
           0.03f * n.fbm(glm::vec2(y * 6.0f, 2.0f), 2);
  };
  s.canvas.shade(Region{0.0f, 0.28f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    const float t = (p.y - 0.28f) / 0.72f;
    const float persp = 0.15f + t;
    // Patchwork fields, smaller towards the horizon.
    const glm::vec2 cell(p.x * 6.0f / persp, p.y * 14.0f / persp);
    const glm::vec2 warped = fields.warp(cell * 0.5f, 0.4f, 2);
    const float tone =
        fields.hash01(static_cast<int>(std::floor(warped.x)), static_cast<int>(std::floor(warped.y)));
    Rgb land = glm::mix(hex(0x6a8a3a), hex(0xc8b860), tone);
    if (tone > 0.78f) land = hex(0x2e5a2a);  // woods
    land *= 0.85f + 0.25f * fields.fbm(p * 80.0f / persp, 3);
    land = glm::mix(land, hex(0xb8c8d0), (1.0f - t) * 0.45f);
    const float half = 0.008f + 0.07f * t;
    // Signed distance from the river's edge along x: negative in the water, positive on land. The
    // green bank, the sand and the river itself are all cut from it, widest first, so that each
    // narrower strip lies on top.
    const float d = std::fabs(p.x - course(p.y)) - half;
    const float bank = smooth(0.02f * persp, 0.0f, d);
    land = glm::mix(land, hex(0x4a6a2a), bank * 0.6f);
    // Pale sand and shingle where the river has dropped it on the banks.
    land = glm::mix(land, hex(0xd8c8a0), smooth(0.006f * persp, 0.0f, d) * 0.8f);
    const float shimmer = n.fbm(glm::vec2(p.x * 30.0f, p.y * 90.0f) / persp, 3);
    const Rgb river = glm::mix(hex(0x5a8ab8), hex(0xd8e8f0), 0.4f + 0.3f * shimmer - t * 0.2f);
    c = glm::mix(land, river, coverage(d, s.px * 1.5f));
  });
  for (int i = 0; i < 60; ++i) {
    const float y = s.uniform(0.35f, 1.0f), t = (y - 0.28f) / 0.72f;
    float x = s.uniform(0.0f, 1.0f);
    // A tree too close to the river is moved 0.2 to the right rather than dropped, so the count
    // stays at 60. The limit widens with nearness: 0.08 at t = 0.5, 0.13 at the bottom edge.
    if (std::fabs(x - course(y)) < 0.1f * t + 0.03f) x += 0.2f;
    crown(s, {x, y}, 0.01f + 0.04f * t, hex(0x1a3a18), hex(0x6a9a3a));
  }
  grass(s, Region{0.0f, 0.9f, 1.0f, 1.0f}, 400, hex(0x3a5a1a), hex(0xa0c060), 0.06f);
}

void autumn(Scene& s) {
  // Fallen maple leaves, heaped over damp earth.
  ground(s, Region{}, {hex(0x3a2618), hex(0x5a3a22), hex(0x7a5a3a), 0.4f, 8.0f, 1});
  const Rgb tones[][2] = {{hex(0xc8280a), hex(0xf08a20)},
                          {hex(0xe06a10), hex(0xffc030)},
                          {hex(0xa81e16), hex(0xe05a20)},
                          {hex(0xd8a020), hex(0xf8e060)},
                          {hex(0x8a2a10), hex(0xc85a20)}};
  for (int i = 0; i < 70; ++i) {
    // The bound has to equal the number of rows in tones; each row pairs two colours that belong
    // to one leaf.
    const auto& t = tones[s.rng.below(5)];
    // Centres run 0.05 beyond the frame on all sides, so leaves are cut by the border and the heap
    // seems to go on past it.
    maple_leaf(s, {s.uniform(-0.05f, 1.05f), s.uniform(-0.05f, 1.05f)}, s.uniform(0.06f, 0.13f),
               s.uniform(-3.1f, 3.1f), t[0], t[1]);
  }
  light_shafts(s, {0.1f, -0.2f}, hex(0xffd8a0), 0.12f);
}

void spruce(Scene& s) {
  // Cones hang from a spruce bough against a soft, out-of-focus forest.
  const Noise n = s.noise.fork(7);
  s.canvas.shade([&](glm::vec2 p, Rgb& c) {
    const float b = n.fbm(p * 3.0f, 4) * 0.5f + 0.5f;
    c = glm::mix(hex(0x1a3020), hex(0x8aaa70), glm::clamp(b * 1.4f - 0.2f, 0.0f, 1.0f)) +
        hex(0xfff0c0) * std::exp(-glm::length(p - glm::vec2(0.8f, 0.15f)) * 4.0f) * 0.6f;
  });
  for (int i = 0; i < 90; ++i) {
    const glm::vec2 at(s.uniform(0.0f, 1.0f), s.uniform(0.0f, 1.0f));
    const float r = s.uniform(0.015f, 0.07f);
    s.canvas.shade(Region::around(at, glm::vec2(r)), [&](glm::vec2 p, Rgb& c) {
      c += hex(0xfff4c8) * 0.12f * coverage(circle(p, at, r), r * 0.3f);
    });
  }
  // The bough: a branch with needles all along it.
  const glm::vec2 a(-0.05f, 0.2f), b(1.05f, 0.12f);
  trunk(s, a, b, 0.018f, 0.012f, hex(0x6a4a30));
  for (int i = 0; i < 900; ++i) {
    const float t = s.uniform(0.0f, 1.0f);
    const glm::vec2 root = glm::mix(a, b, t);
    const float ang = s.uniform(-3.1416f, 3.1416f);
    const float len = s.uniform(0.025f, 0.05f);
    // The y part is squeezed to 0.7 and moved down by 0.3, so needles droop: one pointing straight
    // up rises 0.4 of its length, one pointing down falls the full length.
    const glm::vec2 tip = root + glm::vec2(std::cos(ang), std::sin(ang) * 0.7f + 0.3f) * len;
    const Rgb g = glm::mix(hex(0x1a4a22), hex(0x6aa048), s.uniform(0.0f, 1.0f));
    // The region must hold the whole needle. With the droop its longest possible span is about
    // 1.09 len, half of which, 0.54, stays within the 0.6 allowed around the midpoint.
    s.canvas.shade(Region::around((root + tip) * 0.5f, glm::vec2(len * 0.6f)), [&](glm::vec2 p, Rgb& c) {
      blend(c, g, coverage(tapered(p, root, tip, s.px * 1.6f, s.px * 0.5f), s.px));
    });
  }
  // Ferns and moss at the foot of the tree, below the cones.
  for (int i = 0; i < 14; ++i) {
    const glm::vec2 root(s.uniform(0.0f, 1.0f), 1.05f);
    leaf_shape(s, root, root + glm::vec2(s.uniform(-0.25f, 0.25f), -s.uniform(0.15f, 0.3f)),
               s.uniform(0.05f, 0.09f), hex(0x1a3a14), hex(0x8ab050));
  }
  // Cones: overlapping scales in rows, each scale lit as a small dome.
  const glm::vec2 cones[] = {{0.2f, 0.55f}, {0.45f, 0.62f}, {0.72f, 0.52f}, {0.92f, 0.66f}};
  for (const glm::vec2 centre : cones) {
    const glm::vec2 radii(0.085f, 0.3f);
    const float tilt = s.uniform(-0.12f, 0.12f);
    trunk(s, centre - glm::vec2(0.0f, radii.y * 1.05f), glm::mix(a, b, centre.x) + glm::vec2(0.0f, 0.01f),
          0.008f, 0.006f, hex(0x5a3a22));
    s.canvas.shade(
        Region::around(centre, glm::vec2(radii.x * 1.4f, radii.y * 1.1f)), [&](glm::vec2 p, Rgb& c) {
          const glm::vec2 q = unrotate(p, centre, tilt);
          // Cone coordinates, -1 to 1 both ways within the radii. The taper below is 0.5 at the
          // top, rises to 1 at rel.y = -0.3 and drops to 0 at the tip, rel.y = 1. Both formulas
          // give 1 at -0.3, so the outline has no step there.
          const glm::vec2 rel = (q - centre) / radii;
          // A cone is widest a third of the way down and tapers to a blunt point.
          const float taper = rel.y < -0.3f ? 1.0f - std::pow((rel.y + 0.3f) / 0.7f, 2.0f) * 0.5f
                                            : 1.0f - std::pow((rel.y + 0.3f) / 1.3f, 2.0f);
          const float d = (std::fabs(rel.x) - taper * 0.95f) * radii.x;
          const float a2 = coverage(std::max(d, (std::fabs(rel.y) - 1.0f) * radii.y), s.px * 1.3f);
          if (a2 <= 0.0f) return;
          // Dividing by the taper keeps about six scales across as the cone narrows; 0.2 is the
          // least divisor because the taper reaches 0 at the tip. Odd rows shift by half a scale,
          // like roof tiles. For negative odd rows the remainder is -1 and the shift -0.5, which
          // gives the same pattern once the whole part is removed.
          const float row = rel.y * 14.0f, col = rel.x / std::max(taper, 0.2f) * 3.0f +
                                                 (static_cast<int>(std::floor(row)) % 2) * 0.5f;
          const glm::vec2 cell(col - std::floor(col) - 0.5f, row - std::floor(row) - 0.5f);
          const float scale_edge = glm::length(cell * glm::vec2(1.0f, 1.3f));
          const float lit = diffuse(dome_normal(q, centre, radii * glm::vec2(taper + 0.05f, 1.0f)));
          const float scale_shade = 1.0f - smooth(0.25f, 0.55f, scale_edge) * 0.6f + (0.5f - cell.y) * 0.15f;
          Rgb colour = glm::mix(hex(0x4a2412), hex(0xc0783a), lit) * scale_shade;
          colour += hex(0xffd0a0) * smooth(0.35f, 0.5f, -cell.y) * lit * 0.2f;
          blend(c, colour, a2);
        });
  }
}

void dunes(Scene& s) {
  // Sand dunes under a sunset, the wind's ripples running over them like waves.
  sky(s,
      Gradient{{0.0f, hex(0x3a2a6a)}, {0.4f, hex(0xc0507a)}, {0.75f, hex(0xff8a4a)}, {1.0f, hex(0xffd080)}},
      0.4f, 0.07f);
  clouds(s, {.band = {0.0f, 0.02f, 1.0f, 0.34f},
             .lit = hex(0xffa070),
             .shade = hex(0x5a2a5a),
             .cover = 0.55f,
             .scale = 3.5f,
             .squash = 4.0f,
             .to_sun = {0.4f, 1.0f},
             .salt = 8});
  sun(s, {0.72f, 0.37f}, 0.035f, hex(0xfff0c0), hex(0xff8040), 0.22f);
  const Noise n = s.noise.fork(8);
  const float horizon = 0.4f;
  // The ground is a height field of crescent dunes seen in perspective: each
  // dune rises gently on the windward side and drops steeply past its crest.
  auto dune = [&](glm::vec2 w) {
    const float u = w.x * 0.9f + n.fbm(w * 0.25f, 3) * 1.6f + 0.25f * std::sin(w.y * 0.7f);
    // f is the position within one dune. The height climbs over the first three quarters and falls
    // over the last one, reaching 0 at both ends, so that one dune joins the next without a jump.
    const float f = u - std::floor(u);
    const float big = f < 0.75f ? smooth(0.0f, 0.75f, f) : smooth(1.0f, 0.75f, f);
    const float ripples = std::sin((w.x * 9.0f + n.fbm(w * 2.0f, 2) * 3.0f) * 3.1416f) * 0.012f;
    return big * 0.6f + ripples + n.fbm(w * 0.6f, 3) * 0.15f;
  };
  const glm::vec3 to_sun = glm::normalize(glm::vec3(0.8f, -0.25f, 0.35f));
  s.canvas.shade(Region{0.0f, horizon, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    // Turns height in the picture into distance over the ground: 0.12 / 0.012 = 10 at the horizon
    // and about 0.2 at the bottom edge. The added 0.012 keeps the horizon at a finite distance.
    const float depth = 0.12f / std::max(p.y - horizon + 0.012f, 0.001f);
    const glm::vec2 w((p.x - 0.5f) * depth * 2.0f, depth * 1.5f);
    // The step for the slopes stays at 0.02 up to a depth of about 3.3 and then widens, to 0.06 at
    // the horizon. The same stretch of picture spans more ground there, and a fixed small step
    // would pick up relief too fine to show.
    const float e = 0.02f * std::max(1.0f, depth * 0.3f);
    const float hx = dune(w + glm::vec2(e, 0.0f)) - dune(w - glm::vec2(e, 0.0f));
    const float hz = dune(w + glm::vec2(0.0f, e)) - dune(w - glm::vec2(0.0f, e));
    const glm::vec3 normal = glm::normalize(glm::vec3(-hx, -hz * 0.5f, 2.0f * e));
    const float lit = glm::clamp(glm::dot(normal, to_sun) * 0.9f + 0.45f, 0.0f, 1.0f);
    const float ripple = std::sin((w.x * 70.0f + w.y * 12.0f + n.fbm(w * 6.0f, 3) * 5.0f) * 3.1416f);
    Rgb sand =
        glm::mix(hex(0x7a3a58), hex(0xffb060), lit) * (1.0f + 0.16f * ripple * smooth(3.0f, 0.5f, depth));
    sand = glm::mix(sand, hex(0xfff0c0), smooth(0.8f, 1.0f, lit) * 0.4f);
    sand *= 0.92f + 0.1f * n.fbm(p * 400.0f, 2);
    // Far dunes melt into the glowing haze of the horizon.
    c = glm::mix(sand, hex(0xf09a80), smooth(3.0f, 12.0f, depth) * 0.7f);
  });
  // A caravan crossing a far crest, small against the sun.
  for (int i = 0; i < 5; ++i) {
    const glm::vec2 at(0.55f + i * 0.028f, 0.425f + i * 0.002f);
    s.canvas.shade(Region::around(at, glm::vec2(0.03f)), [&](glm::vec2 q, Rgb& c) {
      // Scaling the offset by 1.7 draws the figure at 1 / 1.7, about 59 percent, of the sizes
      // written below.
      const glm::vec2 p = at + (q - at) * 1.7f;
      float d = ellipse(p, at, glm::vec2(0.012f, 0.006f));
      d = std::min(d, circle(p, at + glm::vec2(-0.002f, -0.006f), 0.005f));
      d = std::min(d, segment(p, at + glm::vec2(-0.01f, 0.0f), at + glm::vec2(-0.016f, -0.01f), 0.0025f));
      for (float lx : {-0.008f, -0.003f, 0.004f, 0.009f})
        d = std::min(d, segment(p, at + glm::vec2(lx, 0.002f), at + glm::vec2(lx, 0.016f), 0.0012f));
      blend(c, hex(0x2a1420), coverage(d, s.px));
    });
  }
}

// Each entry pairs a scene's name with its painter. Three functions have longer names than their
// entries, clouds_sea, aurora_sky and ridge_scene, because clouds, aurora and ridge are already
// the helpers they call.
const SceneEntry SCENES[] = {
    {"forest", forest}, {"clouds", clouds_sea}, {"milkyway", milkyway}, {"aurora", aurora_sky},
    {"lake", lake},     {"pines", pines},       {"ridge", ridge_scene}, {"fjord", fjord},
    {"river", river},   {"autumn", autumn},     {"spruce", spruce},     {"dunes", dunes},
};

}  // namespace

// The span only points at SCENES, which lives as long as the program, so the caller may keep it
// and has nothing to free. The painters themselves are local to this file and are reached through
// it.
std::span<const SceneEntry> nature_scenes() {
  return SCENES;
}

}  // namespace pictures
