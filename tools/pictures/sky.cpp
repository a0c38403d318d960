#include "sky.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "light.h"
#include "shapes.h"

namespace pictures {

void sky(Scene& s, const Gradient& colours, float horizon, float mottle) {
  const Noise n = s.noise.fork(11);
  s.canvas.shade([&](glm::vec2 p, Rgb& c) {
    // The mottling shifts brightness and the gradient position, and thin
    // high streaks of haze cross it, so two patches at the same height
    // never come out the same colour.
    const float m = n.fbm(p * 3.0f, 4);
    const float t = glm::clamp(p.y / horizon + m * mottle, 0.0f, 1.0f);
    const glm::vec2 w = n.warp(glm::vec2(p.x * 1.6f, p.y * 8.0f), 0.6f, 2);
    const float streaks = smooth(0.25f, 0.8f, n.fbm(w, 3) * 0.5f + 0.5f);
    const Rgb base = colours.at(t);
    c = base * (1.0f + mottle * 1.2f * n.fbm(p * 7.0f + 3.0f, 3));
    c = glm::mix(c, glm::mix(base, Rgb(1.0f), 0.45f), streaks * mottle * 2.2f);
  });
}

void sun(Scene& s, glm::vec2 centre, float radius, Rgb core, Rgb glow, float glow_radius) {
  const float aa = s.px * 1.5f;
  s.canvas.shade([&](glm::vec2 p, Rgb& c) {
    const float d = glm::length(p - centre);
    const float g = std::exp(-d * d / (glow_radius * glow_radius));
    c += glow * g * 0.8f;
    // The disc is brighter than white, so vignette and grading leave it blazing.
    blend(c, core * 1.6f, coverage(d - radius, aa));
  });
}

void clouds(Scene& s, const CloudStyle& st) {
  const Noise n = s.noise.fork(100 + st.salt);
  const glm::vec2 stretch(st.scale, st.scale * st.squash);
  auto density = [&](glm::vec2 p) {
    const glm::vec2 q = n.warp(p * stretch, 0.6f, 3);
    return n.fbm(q, 6, 0.55f) * 0.5f + 0.5f;
  };
  const float threshold = 1.0f - st.cover;
  const Region& b = st.band;
  s.canvas.shade(b, [&](glm::vec2 p, Rgb& c) {
    const float edge =
        smooth(b.y0, b.y0 + (b.y1 - b.y0) * 0.25f, p.y) * smooth(b.y1, b.y1 - (b.y1 - b.y0) * 0.25f, p.y);
    const float d = density(p);
    const float alpha = smooth(threshold * 0.85f, threshold * 0.85f + 0.22f, d) * edge;
    if (alpha <= 0.0f) return;
    // Light reaches a point through the cloud between it and the sun: the
    // thinner that cloud, the brighter the point.
    const float toward = density(p + glm::normalize(st.to_sun) * 0.02f);
    const float light = glm::clamp(0.55f + (d - toward) * 4.0f, 0.0f, 1.0f);
    const Rgb colour = glm::mix(st.shade, st.lit, light) * (0.92f + 0.16f * d);
    blend(c, colour, alpha * st.opacity);
  });
}

void cumulus(Scene& s, const CumulusStyle& st) {
  const Noise n = s.noise.fork(120 + st.salt);
  const glm::vec2 sun_dir = glm::normalize(st.to_sun);
  struct Dome {
    glm::vec2 at;
    float r;
  };
  struct Cloud {
    float base, half;
    std::vector<Dome> domes;
  };
  std::vector<Cloud> sky_clouds;
  for (int i = 0; i < st.count; ++i) {
    Cloud cl;
    const float x = s.uniform(st.band.x0, st.band.x1);
    cl.base = s.uniform(st.band.y0, st.band.y1);
    // Clouds lower in the band are nearer, so larger.
    const float near = (cl.base - st.band.y0) / std::max(0.001f, st.band.y1 - st.band.y0);
    cl.half = st.size * s.uniform(0.7f, 1.2f) * (0.7f + 0.6f * near);
    const int domes = 5 + static_cast<int>(s.uniform(0.0f, 4.0f));
    for (int k = 0; k < domes; ++k) {
      const float t = s.uniform(-1.0f, 1.0f);
      // Tallest over the middle, smaller towards the ends.
      const float r = cl.half * (0.55f - 0.3f * t * t) * s.uniform(0.75f, 1.15f);
      cl.domes.push_back({{x + t * cl.half * 0.75f, cl.base - r * s.uniform(0.3f, 0.9f)}, r});
    }
    sky_clouds.push_back(std::move(cl));
  }
  std::sort(sky_clouds.begin(), sky_clouds.end(),
            [](const Cloud& a, const Cloud& b) { return a.base < b.base; });
  for (const Cloud& cl : sky_clouds) {
    float top = cl.base, x0 = 1.0f, x1 = 0.0f;
    for (const Dome& d : cl.domes) {
      top = std::min(top, d.at.y - d.r);
      x0 = std::min(x0, d.at.x - d.r);
      x1 = std::max(x1, d.at.x + d.r);
    }
    const float h = cl.base - top;
    auto distance = [&](glm::vec2 p) {
      float d = 1e9f;
      for (const Dome& dm : cl.domes) {
        const float k = cl.half * 0.12f;
        const float e = glm::length(p - dm.at) - dm.r;
        const float hmix = glm::clamp(0.5f + 0.5f * (e - d) / k, 0.0f, 1.0f);
        d = glm::mix(e, d, hmix) - k * hmix * (1.0f - hmix);
      }
      // Billows within billows on the crowns, a flat soft base below.
      const glm::vec2 q = p / cl.half;
      d += cl.half * (0.08f * n.fbm(q * 4.0f, 3) + 0.012f * n.fbm(q * 16.0f, 2));
      return std::max(d, (p.y - cl.base) * 1.5f + cl.half * 0.04f * n.fbm(q * glm::vec2(6.0f, 2.0f), 2));
    };
    const float depth = cl.half * 0.35f;
    auto height = [&](glm::vec2 p) {
      const float t = glm::clamp(-distance(p) / depth, 0.0f, 1.0f);
      return std::sqrt(t * (2.0f - t)) * depth;
    };
    const glm::vec3 light = glm::normalize(glm::vec3(sun_dir.x, sun_dir.y, 0.7f));
    s.canvas.shade(Region{x0 - 0.02f, top - 0.02f, x1 + 0.02f, cl.base + 0.03f}, [&](glm::vec2 p, Rgb& c) {
      const float d = distance(p);
      const float a = smooth(cl.half * 0.03f, -cl.half * 0.05f, d);
      if (a <= 0.0f) return;
      const glm::vec3 normal = field_normal(height, p, 1.0f, s.px * 2.0f);
      const float lit = glm::clamp((glm::dot(normal, light) + 0.3f) / 1.3f, 0.0f, 1.0f);
      const float below = smooth(top + h * 0.35f, cl.base, p.y);
      Rgb colour = glm::mix(st.shade, st.lit, lit);
      colour = glm::mix(colour, st.base, below * 0.8f);
      // The thin edge facing the sun glows.
      const float rim =
          smooth(-cl.half * 0.08f, 0.0f, d) * std::max(0.0f, glm::dot(glm::vec2(normal), sun_dir) * 1.5f);
      colour += (st.lit - colour) * glm::clamp(rim, 0.0f, 1.0f) * 0.7f;
      blend(c, colour, a * st.opacity);
    });
  }
}

void stratus(Scene& s, const StratusStyle& st) {
  const Noise n = s.noise.fork(140 + st.salt);
  const Region& b = st.band;
  // Banks crowd together and thin out towards the horizon, as sheets at one
  // height do in perspective; each sits a little off its even place.
  for (int k = 0; k < st.layers; ++k) {
    const float kf = static_cast<float>(k);
    const float t0 = kf / static_cast<float>(st.layers), t1 = (kf + 1.0f) / static_cast<float>(st.layers);
    const float y0 = b.y0 + (b.y1 - b.y0) * std::sqrt(t0), y1 = b.y0 + (b.y1 - b.y0) * std::sqrt(t1);
    const float mid = glm::mix(y0, y1, 0.3f + 0.4f * n.hash01(k, 2, 7));
    const float thick = (y1 - y0) * (0.22f + 0.3f * n.hash01(k, 1, 7));
    const float shift = n.hash01(k, 3, 7) * 10.0f;
    s.canvas.shade(Region{b.x0, mid - thick * 2.5f, b.x1, mid + thick * 2.5f}, [&](glm::vec2 p, Rgb& c) {
      // The bank's centre line rolls, its thickness swells and thins, and
      // gaps break it into long pieces.
      const float centre =
          mid + thick * 1.2f * n.fbm(glm::vec2(p.x * (1.2f + 0.1f * shift) + shift, kf * 3.1f), 3);
      const float swell = n.fbm(glm::vec2(p.x * (2.0f + 0.15f * shift) + shift, kf * 1.7f), 3) * 0.5f + 0.5f;
      const float half = thick * (0.3f + 1.2f * swell);
      const float across = (p.y - centre) / half;  // −1 top … 1 bottom
      const glm::vec2 w = n.warp(glm::vec2(p.x * 9.0f + shift, p.y * 45.0f), 0.4f, 2);
      const float texture = n.fbm(w, 4);
      const float body = 1.0f - across * across + texture * 0.45f - smooth(0.45f, 0.2f, swell) * 0.9f;
      const float a = smooth(0.0f, 0.4f, body);
      if (a <= 0.0f) return;
      const float facing = st.lit_below ? across : -across;
      const float lit = glm::clamp(0.4f + 0.75f * facing + texture * 0.35f, 0.0f, 1.0f);
      const Rgb colour = glm::mix(st.shade, st.lit, lit * lit);
      blend(c, colour, a * st.opacity);
    });
  }
}

void cloud_sea(Scene& s, float top, Rgb lit, Rgb shade, Rgb haze) {
  const Noise n = s.noise.fork(150);
  // Rows of heaped clouds from the far edge to our feet, each row a line of
  // rounded crowns (folded noise gives round humps with clefts between),
  // lit on top and sinking into shade below, where the next row covers it.
  const int rows = 11;
  for (int k = 0; k < rows; ++k) {
    const float t = static_cast<float>(k) / (rows - 1);  // 0 far … 1 near
    const float base = top + (1.05f - top) * t * t * 0.9f + 0.02f * t;
    const float height = 0.02f + 0.12f * t * t + 0.01f;
    const float frequency = 18.0f - 13.0f * t;
    const float far = 1.0f - t;
    s.canvas.shade(Region{0.0f, base - height * 1.2f, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
      const float hump =
          1.0f - std::fabs(n.gradient(glm::vec2(p.x * frequency, static_cast<float>(k) * 7.3f)));
      const float small =
          1.0f - std::fabs(n.gradient(glm::vec2(p.x * frequency * 3.1f, static_cast<float>(k) * 3.1f)));
      // Heaps tower in some places and sink low in others along each row.
      const float k_f = static_cast<float>(k);
      const float swell =
          0.3f + 1.3f * smooth(-0.4f, 0.6f, n.fbm(glm::vec2(p.x * 2.2f + k_f * 1.7f, k_f), 3));
      const float wave = 0.04f * t * n.fbm(glm::vec2(p.x * 3.0f, k_f * 2.3f), 2);
      const float crown = base + wave - height * swell * (0.35f + 0.5f * std::sqrt(hump) + 0.15f * small);
      const float a = coverage(crown - p.y, s.px * 1.5f);
      if (a <= 0.0f) return;
      const float below = (p.y - crown) / (height * swell + 0.005f);
      const float puff = n.fbm(p * glm::vec2(40.0f, 60.0f) / (0.3f + t), 3);
      const float tone = glm::clamp(1.0f - below * 0.9f + puff * 0.25f, 0.0f, 1.0f);
      Rgb colour = glm::mix(shade, lit, tone);
      colour += hex(0xffc890) * smooth(0.25f, 0.0f, below) * 0.25f;
      colour = glm::mix(colour, haze, far * far * 0.7f);
      blend(c, colour, a);
    });
  }
}

void stars(Scene& s, Region r, int count, float max_radius, Rgb tint) {
  for (int i = 0; i < count; ++i) {
    const glm::vec2 at(s.uniform(r.x0, r.x1), s.uniform(r.y0, r.y1));
    // Mostly faint stars, a few bright ones: brightness falls off as a power.
    const float k = std::pow(s.uniform(0.0f, 1.0f), 6.0f);
    const float radius = s.px * (0.6f + k * (max_radius / s.px));
    const float warmth = s.uniform(-0.15f, 0.15f);
    const Rgb colour = tint * Rgb(1.0f + warmth, 1.0f, 1.0f - warmth);
    const float bright = 0.35f + 0.65f * std::min(1.0f, k * 4.0f + s.uniform(0.0f, 0.5f));
    s.canvas.shade(Region::around(at, glm::vec2(radius * 4.0f)), [&](glm::vec2 p, Rgb& c) {
      const float d = glm::length(p - at);
      const float core = std::exp(-d * d / (radius * radius));
      const float halo = std::exp(-d / (radius * 2.5f)) * 0.25f * k;
      c += colour * (core + halo) * bright;
    });
  }
}

void milky_way(Scene& s, glm::vec2 a, glm::vec2 b, float width) {
  const Noise n = s.noise.fork(300);
  const glm::vec2 dir = glm::normalize(b - a);
  const glm::vec2 side(-dir.y, dir.x);
  s.canvas.shade([&](glm::vec2 p, Rgb& c) {
    const glm::vec2 d = p - a;
    const float along = glm::dot(d, dir), across = glm::dot(d, side);
    const float wobble = n.fbm(glm::vec2(along * 2.0f, 0.5f), 3) * width * 0.6f;
    const float off = (across - wobble) / width;
    const float band = std::exp(-off * off * 2.2f);
    if (band < 0.01f) return;
    const glm::vec2 q(along * 6.0f, across * 6.0f);
    const float dust = n.fbm(n.warp(q, 0.5f, 3) * 1.5f, 6) * 0.5f + 0.5f;
    const float lanes = smooth(0.45f, 0.75f, n.ridged(q * 0.9f + 5.0f, 4)) * std::exp(-off * off * 6.0f);
    const float glow = band * (0.35f + 0.9f * dust) * (1.0f - 0.8f * lanes);
    const float core = std::exp(-off * off * 8.0f) * (0.6f + 0.4f * dust);
    const Rgb tint = glm::mix(hex(0x6d7fd6), hex(0xf2d6b8), glm::clamp(core * 1.2f, 0.0f, 1.0f));
    c += tint * glow * 0.55f + hex(0xb89ae0) * band * 0.06f;
    // The fine stars of the band itself.
    const float grainy = n.hash01(static_cast<int>(p.x * 1024.0f), static_cast<int>(p.y * 1024.0f), 3);
    if (grainy > 0.985f - band * 0.05f) c += Rgb(0.5f) * band * (grainy - 0.93f) * 8.0f;
  });
}

void aurora(Scene& s, float top, float height, Rgb low, Rgb high) {
  const Noise n = s.noise.fork(400);
  s.canvas.shade(Region{0.0f, 0.0f, 1.0f, top + height * 1.6f}, [&](glm::vec2 p, Rgb& c) {
    // The curtain's foot winds across the sky; rays hang above it.
    const float foot = top + height * (0.5f + 0.7f * n.fbm(glm::vec2(p.x * 1.6f, 2.0f), 3));
    const float rise = (foot - p.y) / height;  // 0 at the foot, 1 at the top
    if (rise < -0.15f || rise > 1.3f) return;
    const float warped_x = p.x + 0.08f * n.fbm(glm::vec2(p.x * 3.0f, p.y * 1.5f), 3);
    // Rays: narrow bright streaks hanging straight down from the fold.
    const float rays =
        0.25f + 1.3f * std::pow(n.fbm(glm::vec2(warped_x * 45.0f, p.y * 0.8f), 3) * 0.5f + 0.5f, 2.5f);
    const float fold = 0.5f + 0.5f * n.fbm(glm::vec2(warped_x * 6.0f, 7.0f), 2);
    const float profile = smooth(-0.15f, 0.05f, rise) * std::exp(-std::max(0.0f, rise) * 2.2f);
    const float strength = profile * rays * (0.4f + 0.9f * fold);
    const Rgb colour = glm::mix(low, high, glm::clamp(rise * 1.1f, 0.0f, 1.0f));
    c += colour * strength * 0.9f;
  });
}

}  // namespace pictures
