#include "board/meshes.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <map>
#include <tuple>

namespace {

// Keeps the sprite's pixels instead of sending them to a GPU.
class CpuTexture : public eng::Texture {
 public:
  explicit CpuTexture(eng::Image pixels) : image(std::move(pixels)) {}
  int width() const override { return image.width(); }
  int height() const override { return image.height(); }
  void update(const eng::Image& pixels) override { image = pixels; }
  eng::Image image;
};

const eng::Image& pixels(const eng::TextureRef& tex) {
  return dynamic_cast<const CpuTexture&>(*tex).image;
}

float alpha(const eng::Image& image, int x, int y) {
  return image.pixel(x, y)[3] / 255.0f;
}

class MeshesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Meshes::set_texture_factory(
        [](const eng::Image& image, bool) { return std::make_shared<CpuTexture>(image); });
  }
};

struct BoxCase {
  const char* name;
  glm::vec3 size;
  float r;
};
// The tile, a tray whose radius is clamped by its thin height, and a cube.
const BoxCase BOXES[] = {{"tile", {0.94f, 0.26f, 0.94f}, 0.07f},
                         {"tray4", {4.4f, 0.22f, 4.4f}, 0.16f},
                         {"cube", {1.0f, 1.0f, 1.0f}, 0.5f}};

}  // namespace

TEST_F(MeshesTest, BoxesAreClosedClockwiseFromOutsideAndWellFormed) {
  for (const auto& box : BOXES) {
    SCOPED_TRACE(box.name);
    const auto mesh = Meshes::rounded_box(box.size, box.r);
    ASSERT_EQ(mesh->triangle_count(), 972u);
    const auto& v = mesh->vertices();
    const glm::vec3 h = box.size * 0.5f;
    for (std::size_t t = 0; t < v.size(); t += 3) {
      const glm::vec3 a = v[t].position, b = v[t + 1].position, c = v[t + 2].position;
      const glm::vec3 cross = glm::cross(b - a, c - a);
      ASSERT_GT(glm::length(cross), 1e-9f) << "degenerate triangle " << t / 3;
      // Into the box: against the outward normals of the corners.
      const glm::vec3 outward = v[t].normal + v[t + 1].normal + v[t + 2].normal;
      ASSERT_LT(glm::dot(cross, outward), 0.0f) << "triangle " << t / 3 << " winds the wrong way";
      for (int i = 0; i < 3; ++i) {
        const auto& p = v[t + i];
        ASSERT_NEAR(glm::length(p.normal), 1.0f, 1e-4f);
        ASSERT_TRUE(glm::all(glm::lessThanEqual(glm::abs(p.position), h + 1e-5f)));
        ASSERT_GE(p.uv.x, 0.0f);
        ASSERT_LE(p.uv.x, 1.0f);
        ASSERT_GE(p.uv.y, 0.0f);
        ASSERT_LE(p.uv.y, 1.0f);
        ASSERT_NEAR(p.uv.x, p.position.x / box.size.x + 0.5f, 1e-5f);
        ASSERT_NEAR(p.uv.y, p.position.z / box.size.z + 0.5f, 1e-5f);
      }
    }
    EXPECT_NEAR(mesh->max().y, h.y, 1e-5f);
    EXPECT_NEAR(mesh->min().x, -h.x, 1e-5f);
  }
}

TEST_F(MeshesTest, SeamsCloseIntoOneWatertightSurface) {
  // Every edge of a closed, consistently wound surface is used once in each
  // direction: the neighbouring faces meet on the same points.
  for (const auto& box : BOXES) {
    SCOPED_TRACE(box.name);
    const auto& v = Meshes::rounded_box(box.size, box.r)->vertices();
    const auto key = [](glm::vec3 p) {
      const glm::ivec3 q = glm::ivec3(glm::round(p * 1e4f));
      return std::tuple{q.x, q.y, q.z};
    };
    std::map<std::pair<std::tuple<int, int, int>, std::tuple<int, int, int>>, int> edges;
    for (std::size_t t = 0; t < v.size(); t += 3)
      for (int e = 0; e < 3; ++e) ++edges[{key(v[t + e].position), key(v[t + (e + 1) % 3].position)}];
    int open = 0;
    for (const auto& [edge, count] : edges) {
      const auto back = edges.find({edge.second, edge.first});
      if (count != 1 || back == edges.end() || back->second != 1) ++open;
    }
    EXPECT_EQ(open, 0);
  }
}

TEST_F(MeshesTest, EveryFaceWindsIntoTheBox) {
  // Each of the six faces holds 162 triangles in a row; the flat middle
  // triangle of each must turn clockwise around that face's own axis.
  const auto mesh = Meshes::rounded_box({0.94f, 0.26f, 0.94f}, 0.07f);
  const glm::vec3 outward[6] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  const auto& v = mesh->vertices();
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(f);
    const std::size_t middle = (f * 162 + 80) * 3;  // quad 40 of 81, the centre of the face
    const glm::vec3 cross =
        glm::cross(v[middle + 1].position - v[middle].position, v[middle + 2].position - v[middle].position);
    EXPECT_LT(glm::dot(glm::normalize(cross), outward[f]), -0.99f);
    EXPECT_EQ(v[middle].normal, outward[f]);  // the flat middle keeps the face normal
  }
}

TEST_F(MeshesTest, RadiusIsClampedToTheThinnestHalfExtent) {
  // The tray is 0.22 high: 0.16 becomes 0.1099, leaving a 0.0002 flat band
  // on its sides. The tile keeps its radius, so its flat top spans ±0.4.
  const auto tray = Meshes::rounded_box({4.4f, 0.22f, 4.4f}, 0.16f);
  float tray_flat_side = 0;
  for (const auto& p : tray->vertices())
    if (p.normal == glm::vec3(1, 0, 0)) tray_flat_side = std::max(tray_flat_side, std::abs(p.position.y));
  EXPECT_NEAR(tray_flat_side, 0.0001f, 1e-5f);

  const auto tile = Meshes::rounded_box({0.94f, 0.26f, 0.94f}, 0.07f);
  float top_flat = 0;
  for (const auto& p : tile->vertices())
    if (p.normal == glm::vec3(0, 1, 0)) top_flat = std::max(top_flat, std::abs(p.position.x));
  EXPECT_NEAR(top_flat, 0.47f - 0.07f, 1e-5f);
}

TEST_F(MeshesTest, EqualRequestsShareOneObject) {
  const glm::vec3 tile{0.94f, 0.26f, 0.94f};
  const auto a = Meshes::rounded_box(tile, 0.07f, 4);
  EXPECT_EQ(a, Meshes::rounded_box(tile, 0.07f));
  EXPECT_NE(a, Meshes::rounded_box(tile, 0.07f, 3));
  EXPECT_NE(a, Meshes::rounded_box({0.94f, 0.26f, 0.95f}, 0.07f));
  // The key holds the radius as asked, before the clamp.
  EXPECT_NE(Meshes::rounded_box({4.4f, 0.22f, 4.4f}, 0.16f), Meshes::rounded_box({4.4f, 0.22f, 4.4f}, 0.2f));
  EXPECT_EQ(Meshes::rounded_box(tile, 0.07f, 3)->triangle_count(), 6u * 2 * 7 * 7);

  const auto dot = Meshes::soft_dot(128, 1.4f);
  EXPECT_EQ(dot, Meshes::soft_dot(128, 1.4f));
  EXPECT_NE(dot, Meshes::soft_dot(128, 2.0f));
  EXPECT_NE(dot, Meshes::soft_dot(48, 1.4f));
  // One key for every sparkle: a later size gets the first one made.
  const auto spark = Meshes::sparkle();
  EXPECT_EQ(spark, Meshes::sparkle(32));
  EXPECT_EQ(spark->width(), 64);
}

TEST_F(MeshesTest, SoftDotFadesFromNearlyOpaqueCentreToClearCorners) {
  const auto& dot = pixels(Meshes::soft_dot(64, 2.2f));
  ASSERT_EQ(dot.width(), 64);
  ASSERT_EQ(dot.channels(), 4);
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) EXPECT_EQ(alpha(dot, x, y), 0.0f);
  for (auto [x, y] : {std::pair{31, 31}, {32, 31}, {31, 32}, {32, 32}})
    EXPECT_NEAR(alpha(dot, x, y), 0.952f, 0.003f);
  EXPECT_EQ(alpha(dot, 0, 32), 0.0f);  // on the inscribed circle's rim
  const auto p = dot.pixel(40, 20);
  EXPECT_EQ(p[0] & p[1] & p[2], 255);  // white throughout
  // A harder fall-off is fainter away from the centre.
  EXPECT_LT(alpha(pixels(Meshes::soft_dot(64, 4.0f)), 20, 32), alpha(dot, 20, 32));
}

TEST_F(MeshesTest, SparkleIsAFourPointedStar) {
  const auto& star = pixels(Meshes::sparkle());
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) EXPECT_EQ(alpha(star, x, y), 0.0f);
  for (auto [x, y] : {std::pair{31, 31}, {32, 31}, {31, 32}, {32, 32}})
    EXPECT_NEAR(alpha(star, x, y), 0.905f, 0.003f);
  EXPECT_NEAR(alpha(star, 0, 31), 0.0128f, 0.003f);  // far end of the horizontal streak
  EXPECT_NEAR(alpha(star, 31, 0), 0.0128f, 0.003f);  // and of the vertical one
  EXPECT_EQ(alpha(star, 8, 20), 0.0f);               // between the points
}
