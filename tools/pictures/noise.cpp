#include "noise.h"

#include <cmath>

namespace pictures {

namespace {
float fade(float t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}
}  // namespace

std::uint32_t Noise::hash(int x, int y) const {
  // A multiply-xorshift mix of both coordinates and the seed; unsigned
  // arithmetic so negative coordinates wrap instead of overflowing.
  std::uint32_t h =
      _seed ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^ (static_cast<std::uint32_t>(y) * 0xd8163841u);
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

float Noise::hash01(int x, int y, int channel) const {
  return static_cast<float>(hash(x + channel * 7919, y - channel * 104729) >> 8) / 16777216.0f;
}

float Noise::gradient(glm::vec2 p) const {
  const float fx = std::floor(p.x), fy = std::floor(p.y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float dx = p.x - fx, dy = p.y - fy;
  auto corner = [&](int cx, int cy) {
    // Sixteen evenly spread directions avoid the axis bias of random vectors.
    const float angle = static_cast<float>(hash(ix + cx, iy + cy) & 15u) * 0.39269908f;
    return std::cos(angle) * (dx - cx) + std::sin(angle) * (dy - cy);
  };
  const float u = fade(dx), v = fade(dy);
  const float a = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * u;
  const float b = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * u;
  return (a + (b - a) * v) * 1.41421356f;
}

float Noise::fbm(glm::vec2 p, int octaves, float gain) const {
  float sum = 0.0f, amplitude = 1.0f, norm = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * gradient(p);
    norm += amplitude;
    amplitude *= gain;
    // Turn and shift each octave so the lattices of successive octaves never
    // line up into visible grid lines.
    p = glm::vec2(p.x * 1.6f - p.y * 1.2f, p.x * 1.2f + p.y * 1.6f) + glm::vec2(17.3f, -9.1f);
  }
  return sum / norm;
}

float Noise::ridged(glm::vec2 p, int octaves) const {
  float sum = 0.0f, amplitude = 1.0f, norm = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    const float r = 1.0f - std::fabs(gradient(p));
    sum += amplitude * r * r;
    norm += amplitude;
    amplitude *= 0.5f;
    p = glm::vec2(p.x * 1.6f - p.y * 1.2f, p.x * 1.2f + p.y * 1.6f) + glm::vec2(-5.7f, 13.9f);
  }
  return sum / norm;
}

glm::vec2 Noise::warp(glm::vec2 p, float strength, int octaves) const {
  const glm::vec2 q(fbm(p + glm::vec2(1.7f, 9.2f), octaves), fbm(p + glm::vec2(8.3f, 2.8f), octaves));
  return p + strength * q;
}

}  // namespace pictures
