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
  for (int i = 0; i < 16; ++i) crown(s, {s.uniform(0.0f, 1.0f), s.uniform(0.0f, 0.35f)}, s.uniform(0.1f, 0.2f), hex(0x1f4a22), hex(0x8fbf55));
  ground(s, Region{0.0f, 0.5f, 1.0f, 1.0f}, {hex(0x3c5a1e), hex(0x7c9a48), hex(0xa7b85c), 0.35f, 10.0f, 1});
  const Noise n = s.noise.fork(1);
  s.canvas.shade(Region{0.0f, 0.5f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    // The path narrows to the vanishing point and winds a little.
    const float t = (p.y - 0.5f) / 0.5f;
    const float centre = 0.5f + 0.12f * std::sin(t * 3.2f) * t + 0.02f * n.fbm(glm::vec2(p.y * 8.0f, 1.0f), 2);
    const float half = 0.02f + 0.34f * t;
    const float edge = n.fbm(p * 40.0f, 3) * 0.03f * (0.3f + t);
    const float a = coverage(std::fabs(p.x - centre) - half + edge, s.px * 2.0f);
    const float stones = n.fbm(glm::vec2(p.x * 60.0f, p.y * 90.0f) / (0.3f + t), 3);
    const Rgb dirt = glm::mix(hex(0xc7a16a), hex(0x8a6338), 0.5f + 0.5f * stones) * (0.8f + 0.35f * (1.0f - t));
    blend(c, dirt, a);
  });
  grass(s, Region{0.0f, 0.55f, 1.0f, 1.0f}, 900, hex(0x2d4a16), hex(0x9cc25a), 0.05f);
  for (int i = 0; i < 12; ++i) {
    const bool left = i % 2 == 0;
    const float depth = s.uniform(0.0f, 1.0f);
    const float x = left ? s.uniform(0.0f, 0.36f - depth * 0.12f) : s.uniform(0.64f + depth * 0.12f, 1.0f);
    const float foot = 0.56f + 0.42f * (1.0f - depth);
    const float w = 0.012f + 0.035f * (1.0f - depth);
    trunk(s, {x, foot}, {x + s.uniform(-0.02f, 0.02f), -0.05f}, w, w * 0.7f, glm::mix(hex(0x5a4030), hex(0x8a7a60), depth));
  }
  for (int i = 0; i < 8; ++i) crown(s, {s.uniform(0.0f, 1.0f), s.uniform(-0.05f, 0.15f)}, 0.16f, hex(0x173a1a), hex(0x6fa040));
  light_shafts(s, {0.55f, 0.05f}, hex(0xfff1c0), 0.22f, 11);
}

void clouds_sea(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x27396e)}, {0.45f, hex(0xc77f8f)}, {0.8f, hex(0xf6b26b)}, {1.0f, hex(0xffe0a0)}}, 0.62f, 0.07f);
  clouds(s, {.band = {0.0f, 0.02f, 1.0f, 0.35f}, .lit = hex(0xffc7a8), .shade = hex(0x6e5a86), .cover = 0.45f, .scale = 3.0f, .squash = 3.0f, .to_sun = {0.2f, 1.0f}, .opacity = 0.8f, .salt = 1});
  sun(s, {0.62f, 0.6f}, 0.035f, hex(0xfff6d8), hex(0xffb060), 0.22f);
  ridge(s, {.base = 0.55f, .amplitude = 0.28f, .frequency = 2.2f, .lit = hex(0x8a6f8c), .shade = hex(0x3c3256), .haze = hex(0xd9a3a0), .haze_amount = 0.35f, .snow = 0.04f, .sharp = true, .salt = 1});
  ridge(s, {.base = 0.66f, .amplitude = 0.2f, .frequency = 3.0f, .lit = hex(0x6a4c6a), .shade = hex(0x241c38), .haze = hex(0xc08a96), .haze_amount = 0.2f, .snow = 0.03f, .sharp = true, .salt = 2});
  // The sea of clouds itself: billows lit from the low sun behind.
  clouds(s, {.band = {0.0f, 0.58f, 1.0f, 1.15f}, .lit = hex(0xfff0e0), .shade = hex(0x8a7aa8), .cover = 0.85f, .scale = 3.5f, .squash = 2.2f, .to_sun = {0.3f, -1.0f}, .opacity = 1.0f, .salt = 2});
  clouds(s, {.band = {0.0f, 0.72f, 1.0f, 1.2f}, .lit = hex(0xffe6d0), .shade = hex(0x7a6a9a), .cover = 0.8f, .scale = 5.0f, .squash = 2.0f, .to_sun = {0.3f, -1.0f}, .opacity = 1.0f, .salt = 3});
}

void milkyway(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x050818)}, {0.6f, hex(0x111c44)}, {1.0f, hex(0x3a3a66)}}, 0.8f, 0.12f);
  milky_way(s, {0.05f, 0.95f}, {0.95f, 0.0f}, 0.2f);
  stars(s, Region{0.0f, 0.0f, 1.0f, 0.85f}, 2600, 0.004f, hex(0xf4f0ff));
  ridge(s, {.base = 0.84f, .amplitude = 0.1f, .frequency = 2.5f, .lit = hex(0x1b1f36), .shade = hex(0x0a0c18), .haze = hex(0x2a2f55), .haze_amount = 0.3f, .sharp = false, .salt = 1});
  pine_row(s, 0.98f, 0.08f, 0.2f, 14, hex(0x03040a), hex(0x141a2e));
  // A lit tent glows at the edge of the trees.
  const glm::vec2 tent(0.7f, 0.95f);
  s.canvas.shade(Region::around(tent, glm::vec2(0.12f)), [&](glm::vec2 p, Rgb& c) {
    const glm::vec2 v[] = {{tent.x - 0.05f, tent.y}, {tent.x, tent.y - 0.055f}, {tent.x + 0.05f, tent.y}};
    const float d = glm::length(p - tent);
    c += hex(0xffa040) * std::exp(-d * d / 0.004f) * 0.4f;
    blend(c, glm::mix(hex(0xffc060), hex(0xff8a20), (p.x - tent.x + 0.05f) * 10.0f), coverage(polygon(p, v), s.px));
  });
}

void aurora_sky(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x060a20)}, {0.6f, hex(0x0d2a3e)}, {1.0f, hex(0x1e4a58)}}, 0.62f, 0.12f);
  stars(s, Region{0.0f, 0.0f, 1.0f, 0.62f}, 1400, 0.0035f, hex(0xeef6ff));
  aurora(s, 0.1f, 0.3f, hex(0x3cff9a), hex(0xa050ff));
  aurora(s, 0.28f, 0.22f, hex(0x40ffb0), hex(0x2aa0ff));
  ridge(s, {.base = 0.6f, .amplitude = 0.2f, .frequency = 2.6f, .lit = hex(0x6a8aa8), .shade = hex(0x1a2a44), .haze = hex(0x2a5a6a), .haze_amount = 0.2f, .snow = 0.1f, .sharp = true, .salt = 1});
  pine_row(s, 0.66f, 0.03f, 0.08f, 30, hex(0x040a10), hex(0x12303a));
  water(s, {.horizon = 0.66f, .deep = hex(0x06141e), .reflect = 0.8f, .ripple = 0.7f});
}

void lake(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x7f9cc0)}, {0.6f, hex(0xe8d2c8)}, {1.0f, hex(0xfbe6c8)}}, 0.52f, 0.08f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.3f}, .lit = hex(0xfff3ea), .shade = hex(0x9a9ab8), .cover = 0.5f, .scale = 3.0f, .squash = 3.5f, .salt = 1});
  sun(s, {0.3f, 0.42f}, 0.03f, hex(0xfff8e0), hex(0xffd2a0), 0.2f);
  ridge(s, {.base = 0.46f, .amplitude = 0.14f, .frequency = 2.0f, .lit = hex(0x8d9ab8), .shade = hex(0x5e6a90), .haze = hex(0xd8d0d8), .haze_amount = 0.5f, .sharp = false, .salt = 1});
  pine_row(s, 0.54f, 0.05f, 0.12f, 34, hex(0x1c2e32), hex(0x4a6a60));
  fog(s, 0.52f, 0.035f, hex(0xf2e8e4), 0.65f);
  water(s, {.horizon = 0.55f, .deep = hex(0x2c3e50), .reflect = 0.8f, .ripple = 0.6f, .sun_x = 0.3f, .glint = hex(0xffe8c0)});
  fog(s, 0.6f, 0.05f, hex(0xf0e8e8), 0.45f);
  // A wooden jetty runs out into the water from the near shore.
  const Noise n = s.noise.fork(3);
  s.canvas.shade(Region{0.35f, 0.62f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    const float t = (p.y - 0.66f) / 0.34f;
    if (t < 0.0f) return;
    const float centre = 0.62f + 0.1f * t, half = 0.015f + 0.16f * t;
    const float a = coverage(std::fabs(p.x - centre) - half, s.px * 1.5f);
    const float plank = std::fabs(std::sin((p.y - 0.66f) / (0.02f + t * 0.02f) * 3.1416f * (0.3f + 0.7f * t)));
    const float wood = n.fbm(glm::vec2(p.x * 200.0f, p.y * 20.0f), 3);
    blend(c, hex(0x6a4a32) * (0.7f + 0.3f * smooth(0.0f, 0.2f, plank) + 0.15f * wood), a);
  });
}

void pines(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x4f86c0)}, {0.7f, hex(0xbfd8e8)}, {1.0f, hex(0xf0ead8)}}, 0.45f, 0.08f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.35f}, .lit = hex(0xffffff), .shade = hex(0x98a8c8), .cover = 0.5f, .scale = 3.0f, .squash = 2.0f, .salt = 4});
  ridge(s, {.base = 0.36f, .amplitude = 0.2f, .frequency = 2.0f, .lit = hex(0xb8c4d8), .shade = hex(0x6a7898), .haze = hex(0xc8d8e8), .haze_amount = 0.35f, .snow = 0.07f, .sharp = true, .salt = 1});
  const Rgb greens[4][2] = {{hex(0x40606a), hex(0x7a9a98)}, {hex(0x2a4a40), hex(0x5c8060)}, {hex(0x1a3a26), hex(0x4a7a3e)}, {hex(0x0e2612), hex(0x3f6a28)}};
  for (int layer = 0; layer < 4; ++layer) {
    const float base = 0.5f + 0.14f * static_cast<float>(layer);
    ridge(s, {.base = base, .amplitude = 0.05f, .frequency = 3.0f, .lit = greens[layer][1], .shade = greens[layer][0], .haze = hex(0xb8d0d0), .haze_amount = 0.3f - 0.07f * layer, .sharp = false, .salt = 10u + layer});
    pine_row(s, base + 0.03f, 0.05f + 0.05f * layer, 0.1f + 0.09f * layer, 22 - layer * 4, greens[layer][0], greens[layer][1]);
    if (layer < 3) fog(s, base + 0.04f, 0.02f, hex(0xe0ecee), 0.35f);
  }
}

void ridge_scene(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x2a4a80)}, {0.55f, hex(0x9ab8d8)}, {1.0f, hex(0xf2d8b8)}}, 0.4f, 0.08f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.3f}, .lit = hex(0xfff4ea), .shade = hex(0x8898b8), .cover = 0.55f, .scale = 2.6f, .squash = 3.0f, .salt = 5});
  const Rgb haze = hex(0xd8c8c0);
  ridge(s, {.base = 0.34f, .amplitude = 0.26f, .frequency = 1.6f, .lit = hex(0xd0d0dc), .shade = hex(0x6a6a8a), .haze = haze, .haze_amount = 0.25f, .snow = 0.12f, .sharp = true, .salt = 1});
  ridge(s, {.base = 0.5f, .amplitude = 0.18f, .frequency = 2.4f, .lit = hex(0xa08a88), .shade = hex(0x4a4058), .haze = haze, .haze_amount = 0.3f, .snow = 0.05f, .sharp = true, .salt = 2});
  fog(s, 0.55f, 0.03f, hex(0xeadcd0), 0.5f);
  ridge(s, {.base = 0.66f, .amplitude = 0.14f, .frequency = 3.0f, .lit = hex(0x8a7060), .shade = hex(0x33283a), .haze = haze, .haze_amount = 0.2f, .sharp = true, .salt = 3});
  ridge(s, {.base = 0.82f, .amplitude = 0.12f, .frequency = 2.2f, .lit = hex(0x6a6a3a), .shade = hex(0x1e2218), .haze = haze, .haze_amount = 0.1f, .sharp = true, .salt = 4});
  pine_row(s, 1.0f, 0.06f, 0.16f, 12, hex(0x0e1a10), hex(0x3a5a2a));
}

void fjord(Scene& s) {
  sky(s, Gradient{{0.0f, hex(0x2c2a5e)}, {0.45f, hex(0xd0607a)}, {0.8f, hex(0xffa050)}, {1.0f, hex(0xffd890)}}, 0.55f, 0.07f);
  clouds(s, {.band = {0.0f, 0.05f, 1.0f, 0.4f}, .lit = hex(0xffb080), .shade = hex(0x6a3a6a), .cover = 0.5f, .scale = 3.0f, .squash = 4.0f, .to_sun = {0.0f, 1.0f}, .salt = 6});
  sun(s, {0.5f, 0.52f}, 0.04f, hex(0xfff2c0), hex(0xff9040), 0.25f);
  ridge(s, {.base = 0.5f, .amplitude = 0.08f, .frequency = 4.0f, .lit = hex(0x8a4a6a), .shade = hex(0x4a2a50), .haze = hex(0xe08070), .haze_amount = 0.5f, .sharp = true, .salt = 1});
  // The fjord's walls: steep cliffs closing in from both sides.
  const Noise n = s.noise.fork(4);
  auto cliff = [&](glm::vec2 p) {
    const float x = std::fabs(p.x - 0.5f);
    return 0.56f - (x - 0.12f) * 2.6f + n.fbm(glm::vec2(p.x * 5.0f, 1.0f), 4) * 0.08f;
  };
  s.canvas.shade(Region{0.0f, 0.0f, 1.0f, 0.57f}, [&](glm::vec2 p, Rgb& c) {
    const float top = cliff(p);
    const float a = coverage(top - p.y, s.px * 1.5f);
    if (a <= 0.0f) return;
    const float strata = n.ridged(glm::vec2(p.x * 14.0f, p.y * 30.0f), 4);
    const bool facing = p.x > 0.5f; // the right wall faces the sun
    const float light = (facing ? 0.55f : 0.3f) + 0.4f * strata + 0.2f * smooth(0.1f, 0.0f, p.y - top);
    Rgb colour = glm::mix(hex(0x2a1a30), facing ? hex(0xd88060) : hex(0x8a5a6a), glm::clamp(light, 0.0f, 1.0f));
    colour = glm::mix(colour, hex(0x1e2a20), smooth(0.45f, 0.56f, p.y) * 0.5f);
    blend(c, colour, a);
  });
  pine_row(s, 0.57f, 0.015f, 0.04f, 40, hex(0x10141a), hex(0x2a3a32));
  water(s, {.horizon = 0.57f, .deep = hex(0x1a1a3a), .reflect = 0.85f, .ripple = 0.9f, .sun_x = 0.5f, .glint = hex(0xffc880)});
}

void river(Scene& s) {
  // Seen from a hilltop: the river winds through fields and woods to far hills.
  sky(s, Gradient{{0.0f, hex(0x5a90c8)}, {0.7f, hex(0xc8dcea)}, {1.0f, hex(0xf4ecd8)}}, 0.28f, 0.08f);
  clouds(s, {.band = {0.0f, 0.0f, 1.0f, 0.26f}, .lit = hex(0xffffff), .shade = hex(0xa0b0c8), .cover = 0.55f, .scale = 3.5f, .squash = 2.5f, .salt = 7});
  ridge(s, {.base = 0.27f, .amplitude = 0.08f, .frequency = 2.5f, .lit = hex(0x8aa0b8), .shade = hex(0x6a80a0), .haze = hex(0xc8d8e4), .haze_amount = 0.5f, .sharp = false, .salt = 1});
  const Noise n = s.noise.fork(5);
  const Noise fields = s.noise.fork(6);
  auto course = [&](float y) {
    const float t = (y - 0.28f) / 0.72f;
    return 0.5f + 0.3f * std::sin(t * 7.0f + 0.6f) * (0.3f + t) + 0.03f * n.fbm(glm::vec2(y * 6.0f, 2.0f), 2);
  };
  s.canvas.shade(Region{0.0f, 0.28f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    const float t = (p.y - 0.28f) / 0.72f;
    const float persp = 0.15f + t;
    // Patchwork fields, smaller towards the horizon.
    const glm::vec2 cell(p.x * 6.0f / persp, p.y * 14.0f / persp);
    const glm::vec2 warped = fields.warp(cell * 0.5f, 0.4f, 2);
    const float tone = fields.hash01(static_cast<int>(std::floor(warped.x)), static_cast<int>(std::floor(warped.y)));
    Rgb land = glm::mix(hex(0x6a8a3a), hex(0xc8b860), tone);
    if (tone > 0.78f) land = hex(0x2e5a2a); // woods
    land *= 0.85f + 0.25f * fields.fbm(p * 80.0f / persp, 3);
    land = glm::mix(land, hex(0xb8c8d0), (1.0f - t) * 0.45f);
    const float half = 0.008f + 0.07f * t;
    const float d = std::fabs(p.x - course(p.y)) - half;
    const float bank = smooth(0.02f * persp, 0.0f, d);
    land = glm::mix(land, hex(0x4a6a2a), bank * 0.6f);
    const float shimmer = n.fbm(glm::vec2(p.x * 30.0f, p.y * 90.0f) / persp, 3);
    const Rgb river = glm::mix(hex(0x5a8ab8), hex(0xd8e8f0), 0.4f + 0.3f * shimmer - t * 0.2f);
    c = glm::mix(land, river, coverage(d, s.px * 1.5f));
  });
  for (int i = 0; i < 60; ++i) {
    const float y = s.uniform(0.35f, 1.0f), t = (y - 0.28f) / 0.72f;
    float x = s.uniform(0.0f, 1.0f);
    if (std::fabs(x - course(y)) < 0.1f * t + 0.03f) x += 0.2f;
    crown(s, {x, y}, 0.01f + 0.04f * t, hex(0x1a3a18), hex(0x6a9a3a));
  }
  grass(s, Region{0.0f, 0.9f, 1.0f, 1.0f}, 400, hex(0x3a5a1a), hex(0xa0c060), 0.06f);
}

void autumn(Scene& s) {
  // Fallen maple leaves, heaped over damp earth.
  ground(s, Region{}, {hex(0x3a2618), hex(0x5a3a22), hex(0x7a5a3a), 0.4f, 8.0f, 1});
  const Rgb tones[][2] = {{hex(0xc8280a), hex(0xf08a20)}, {hex(0xe06a10), hex(0xffc030)}, {hex(0xa81e16), hex(0xe05a20)},
                          {hex(0xd8a020), hex(0xf8e060)}, {hex(0x8a2a10), hex(0xc85a20)}};
  for (int i = 0; i < 70; ++i) {
    const auto& t = tones[s.rng.below(5)];
    maple_leaf(s, {s.uniform(-0.05f, 1.05f), s.uniform(-0.05f, 1.05f)}, s.uniform(0.06f, 0.13f), s.uniform(-3.1f, 3.1f), t[0], t[1]);
  }
  light_shafts(s, {0.1f, -0.2f}, hex(0xffd8a0), 0.12f);
}

void spruce(Scene& s) {
  // Cones hang from a spruce bough against a soft, out-of-focus forest.
  const Noise n = s.noise.fork(7);
  s.canvas.shade([&](glm::vec2 p, Rgb& c) {
    const float b = n.fbm(p * 3.0f, 4) * 0.5f + 0.5f;
    c = glm::mix(hex(0x1a3020), hex(0x7a9a68), b) + hex(0xfff0c0) * std::exp(-glm::length(p - glm::vec2(0.8f, 0.15f)) * 5.0f) * 0.5f;
  });
  for (int i = 0; i < 40; ++i) {
    const glm::vec2 at(s.uniform(0.0f, 1.0f), s.uniform(0.0f, 1.0f));
    const float r = s.uniform(0.02f, 0.06f);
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
    const glm::vec2 tip = root + glm::vec2(std::cos(ang), std::sin(ang) * 0.7f + 0.3f) * len;
    const Rgb g = glm::mix(hex(0x1a4a22), hex(0x6aa048), s.uniform(0.0f, 1.0f));
    s.canvas.shade(Region::around((root + tip) * 0.5f, glm::vec2(len * 0.6f)), [&](glm::vec2 p, Rgb& c) {
      blend(c, g, coverage(tapered(p, root, tip, s.px * 1.6f, s.px * 0.5f), s.px));
    });
  }
  // Cones: overlapping scales in rows, each scale lit as a small dome.
  const glm::vec2 cones[] = {{0.2f, 0.55f}, {0.45f, 0.62f}, {0.72f, 0.52f}, {0.92f, 0.66f}};
  for (const glm::vec2 centre : cones) {
    const glm::vec2 radii(0.085f, 0.3f);
    const float tilt = s.uniform(-0.12f, 0.12f);
    trunk(s, centre - glm::vec2(0.0f, radii.y * 1.05f), glm::mix(a, b, centre.x) + glm::vec2(0.0f, 0.01f), 0.008f, 0.006f, hex(0x5a3a22));
    s.canvas.shade(Region::around(centre, glm::vec2(radii.x * 1.4f, radii.y * 1.1f)), [&](glm::vec2 p, Rgb& c) {
      const glm::vec2 q = unrotate(p, centre, tilt);
      const glm::vec2 rel = (q - centre) / radii;
      // A cone is widest a third of the way down and tapers to a blunt point.
      const float taper = rel.y < -0.3f ? 1.0f - std::pow((rel.y + 0.3f) / 0.7f, 2.0f) * 0.5f : 1.0f - std::pow((rel.y + 0.3f) / 1.3f, 2.0f);
      const float d = (std::fabs(rel.x) - taper * 0.95f) * radii.x;
      const float a2 = coverage(std::max(d, (std::fabs(rel.y) - 1.0f) * radii.y), s.px * 1.3f);
      if (a2 <= 0.0f) return;
      const float row = rel.y * 14.0f, col = rel.x / std::max(taper, 0.2f) * 3.0f + (static_cast<int>(std::floor(row)) % 2) * 0.5f;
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
  sky(s, Gradient{{0.0f, hex(0x3a2a6a)}, {0.4f, hex(0xc0507a)}, {0.75f, hex(0xff8a4a)}, {1.0f, hex(0xffd080)}}, 0.42f, 0.07f);
  clouds(s, {.band = {0.0f, 0.02f, 1.0f, 0.32f}, .lit = hex(0xffa070), .shade = hex(0x5a2a5a), .cover = 0.45f, .scale = 3.0f, .squash = 4.0f, .to_sun = {0.4f, 1.0f}, .salt = 8});
  sun(s, {0.7f, 0.4f}, 0.04f, hex(0xfff0c0), hex(0xff8040), 0.22f);
  const Noise n = s.noise.fork(8);
  for (int layer = 0; layer < 4; ++layer) {
    const float base = 0.42f + 0.15f * static_cast<float>(layer);
    const float phase = static_cast<float>(layer) * 1.7f;
    auto crest = [&](float x) { return base + 0.05f * std::sin(x * (3.0f + layer) + phase) + 0.04f * n.fbm(glm::vec2(x * 2.0f, phase), 3); };
    s.canvas.shade(Region{0.0f, base - 0.12f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
      const float top = crest(p.x);
      const float a = coverage(top - p.y, s.px * 1.2f);
      if (a <= 0.0f) return;
      // The sunlit face is the one left of each crest's highest point.
      const float slope = crest(p.x + 0.003f) - crest(p.x - 0.003f);
      const float lit = glm::clamp(0.5f + slope * 60.0f, 0.0f, 1.0f);
      const float below = p.y - top;
      const glm::vec2 w = n.warp(glm::vec2(p.x * 6.0f, p.y * 3.0f), 0.35f, 3);
      const float ripples = std::sin((w.y * 34.0f + w.x * 6.0f) * (1.0f + layer * 0.3f));
      Rgb colour = glm::mix(hex(0x7a3048), hex(0xffa860), lit * (1.0f - smooth(0.0f, 0.25f, below) * 0.4f));
      colour *= 0.9f + 0.1f * ripples + 0.06f * n.fbm(p * 300.0f, 2);
      colour = glm::mix(colour, hex(0xd07080), (3 - layer) * 0.12f);
      blend(c, colour, a);
    });
  }
}

const SceneEntry SCENES[] = {
    {"forest", forest}, {"clouds", clouds_sea}, {"milkyway", milkyway}, {"aurora", aurora_sky},
    {"lake", lake},     {"pines", pines},       {"ridge", ridge_scene}, {"fjord", fjord},
    {"river", river},   {"autumn", autumn},     {"spruce", spruce},     {"dunes", dunes},
};

} // namespace

std::span<const SceneEntry> nature_scenes() { return SCENES; }

} // namespace pictures
