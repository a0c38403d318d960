#include "board/meshes.h"

#include "render/gl_texture.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

std::map<std::string, Meshes::Entry> Meshes::_cache;
eng::TextureFactory Meshes::_factory = eng::gl_texture_factory();

namespace {

// Text that reads back as the same float (nine significant digits always
// do), so distinct arguments never share a key.
std::string num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

// 2k + 2 values from −h to h: the flat part ±(h − r) and, on each side, k
// steps whose tangent spacing puts the rounded points 45°/k apart.
std::vector<float> coords(float h, float r, int k) {
  std::vector<float> out;
  const auto offset = [&](int j) {
    return r * std::tan(static_cast<float>(j) / k * std::numbers::pi_v<float> / 4);
  };
  for (int j = k; j >= 0; --j) out.push_back(-(h - r) - offset(j));
  for (int j = 0; j <= k; ++j) out.push_back((h - r) + offset(j));
  return out;
}

struct Face {
  int axis;
  float sign;
  int u;
  int v;
};

// top, bottom, right, left, front, back
constexpr std::array<Face, 6> FACES{
    {{1, 1, 0, 2}, {1, -1, 0, 2}, {0, 1, 1, 2}, {0, -1, 1, 2}, {2, 1, 0, 1}, {2, -1, 0, 1}}};

eng::Image white_sprite(int size, auto alpha_at) {
  eng::Image image(size, size, 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      auto p = image.pixel(x, y);
      p[0] = p[1] = p[2] = 255;
      const float a = std::clamp(alpha_at(x, y), 0.0f, 1.0f);
      p[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    }
  return image;
}

}  // namespace

// A sprite made in a GL context that is gone holds a name that means nothing
// (or another texture) in the current one: it counts as not made.
eng::TextureRef Meshes::cached_sprite(const std::string& key) {
  const auto found = _cache.find(key);
  if (found == _cache.end()) return nullptr;
  const auto& tex = std::get<eng::TextureRef>(found->second);
  return tex && tex->usable() ? tex : nullptr;
}

// Without a factory (or when it makes nothing) there is nothing to cache: a
// later request makes the texture then.
eng::TextureRef Meshes::store(const std::string& key, const eng::Image& image) {
  if (!_factory) return nullptr;
  auto tex = _factory(image, false);
  if (tex) _cache[key] = tex;
  return tex;
}

void Meshes::set_texture_factory(eng::TextureFactory factory) {
  _factory = std::move(factory);
}

std::shared_ptr<eng::Mesh> Meshes::rounded_box(glm::vec3 size, float r, int k) {
  const std::string key = "rb_(" + num(size.x) + ", " + num(size.y) + ", " + num(size.z) + ")_" + num(r) +
                          "_" + std::to_string(k);
  if (const auto found = _cache.find(key); found != _cache.end())
    return std::get<std::shared_ptr<eng::Mesh>>(found->second);

  assert(r > 0.0f && k >= 1 && glm::all(glm::greaterThan(size, glm::vec3(0.0002f))) &&
         "Meshes::rounded_box: needs a positive size and radius and at least one segment");
  const glm::vec3 h = size * 0.5f;
  r = std::min(r, std::min({h.x, h.y, h.z}) - 0.0001f);
  const glm::vec3 inner = h - glm::vec3(r);

  std::vector<eng::Vertex3D> vertices;
  vertices.reserve(6 * 6 * (2 * k + 1) * (2 * k + 1));
  for (const Face& face : FACES) {
    const auto cols = coords(h[face.u], r, k);
    const auto rows = coords(h[face.v], r, k);
    std::vector<eng::Vertex3D> grid;
    for (const float row : rows)
      for (const float col : cols) {
        glm::vec3 p;
        p[face.axis] = face.sign * h[face.axis];
        p[face.u] = col;
        p[face.v] = row;
        const glm::vec3 c = glm::clamp(p, -inner, inner);
        const glm::vec3 n = glm::normalize(p - c);
        const glm::vec3 pos = c + r * n;
        grid.push_back({pos, n, {pos.x / size.x + 0.5f, pos.z / size.z + 0.5f}});
      }
    const std::size_t w = cols.size();
    const auto at = [&](std::size_t j, std::size_t i) -> const eng::Vertex3D& { return grid[j * w + i]; };

    glm::vec3 want(0.0f);
    want[face.axis] = face.sign;
    const glm::vec3 a0 = at(0, 0).position, a1 = at(0, 1).position, a2 = at(1, 0).position;
    const bool flipped = glm::dot(glm::cross(a1 - a0, a2 - a0), want) < 0.0f;

    for (std::size_t j = 0; j + 1 < rows.size(); ++j)
      for (std::size_t i = 0; i + 1 < w; ++i) {
        const auto &q0 = at(j, i), &q1 = at(j, i + 1), &q2 = at(j + 1, i + 1), &q3 = at(j + 1, i);
        // Emitted so that every triangle runs clockwise seen from outside.
        if (flipped)
          vertices.insert(vertices.end(), {q0, q1, q2, q0, q2, q3});
        else
          vertices.insert(vertices.end(), {q0, q2, q1, q0, q3, q2});
      }
  }
  auto mesh = std::make_shared<eng::Mesh>(std::move(vertices));
  _cache[key] = mesh;
  return mesh;
}

eng::TextureRef Meshes::soft_dot(int size, float hardness) {
  const std::string key = "dot_" + std::to_string(size) + "_" + num(hardness);
  if (auto tex = cached_sprite(key)) return tex;
  const float c = size / 2.0f;
  const auto image = white_sprite(size, [&](int x, int y) {
    const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
    return std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), hardness);
  });
  return store(key, image);
}

eng::TextureRef Meshes::sparkle(int size) {
  if (auto tex = cached_sprite("sparkle")) return tex;
  // Made again for a new context at the first size ever asked for.
  if (const auto found = _cache.find("sparkle"); found != _cache.end())
    size = std::get<eng::TextureRef>(found->second)->width();
  const float c = size / 2.0f;
  const auto streak = [](float across, float along) {
    const float t = std::clamp(1.0f - 6.0f * std::abs(across), 0.0f, 1.0f);
    return t * t * (1.0f - std::abs(along));
  };
  const auto image = white_sprite(size, [&](int x, int y) {
    const float px = (x + 0.5f - c) / c, py = (y + 0.5f - c) / c;
    const float core = std::pow(std::clamp(1.0f - 2.2f * std::hypot(px, py), 0.0f, 1.0f), 2.0f);
    return std::max({streak(px, py), streak(py, px), core});
  });
  return store("sparkle", image);
}
