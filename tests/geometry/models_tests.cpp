// models_tests.cpp: every stored model's counts, ranges, colour bands, duplicate points and index
// rules, 16-bit safety of its normals, and its winding: seen from any side, the faces whose facing
// value is positive cover its whole silhouette.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <set>
#include <tuple>
#include <vector>

#include "geometry/normals.h"
#include "geometry/object_store.h"
#include "geometry/rotation.h"
#include "geometry/trig.h"
#include "model_tables.h"

namespace zelto {

namespace {

class model_test : public ::testing::TestWithParam<model_table> {
 protected:
  const model_table& m = GetParam();
  const int16_t* face(int f) const { return &m.faces[f * m.words]; }
};

std::string name_of(const ::testing::TestParamInfo<model_table>& info) { return info.param.name; }

}  // namespace

void PrintTo(const model_table& model, std::ostream* out) { *out << "model " << model.name; }

namespace {

// Exact (64-bit) cross product (P1 - P0) x (P2 - P0) of face f of world_vertices.
std::array<int64_t, 3> world_cross(const int16_t* face) {
  const vector3 &p0 = store.world_vertices[face[0]], &p1 = store.world_vertices[face[1]],
                &p2 = store.world_vertices[face[2]];
  const int64_t ax = p1.x - p0.x, ay = p1.y - p0.y, az = p1.z - p0.z;
  const int64_t bx = p2.x - p0.x, by = p2.y - p0.y, bz = p2.z - p0.z;
  return {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
}

TEST_P(model_test, counts_ranges_and_colours) {
  std::set<std::tuple<int, int, int>> points;
  std::array<int, 3> lo{}, hi{};
  for (int i = 0; i < m.vertex_count; ++i) {
    const vector3 v = m.vertices[i];
    points.insert({v.x, v.y, v.z});
    const int c[3] = {v.x, v.y, v.z};
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
  }
  EXPECT_EQ(static_cast<int>(points.size()), m.distinct);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(lo[k], -m.extent[k]) << "axis " << k;
    EXPECT_EQ(hi[k], m.extent[k]) << "axis " << k;
  }
  std::map<int, int> bases;
  for (int f = 0; f < m.face_count && m.words == 4; ++f) ++bases[face(f)[3]];
  EXPECT_EQ(bases, m.colour_bases);
}

TEST_P(model_test, faces_name_three_distinct_vertices_and_use_every_one) {
  std::vector<int> uses(static_cast<size_t>(m.vertex_count));
  for (int f = 0; f < m.face_count; ++f) {
    const int16_t* w = face(f);
    for (int k = 0; k < 3; ++k) {
      ASSERT_GE(w[k], 0) << f;
      ASSERT_LT(w[k], m.vertex_count) << f;
      ++uses[static_cast<size_t>(w[k])];
    }
    EXPECT_TRUE(w[0] != w[1] && w[1] != w[2] && w[0] != w[2]) << f;
  }
  for (int u : uses) {
    EXPECT_GE(u, 1);
    EXPECT_LE(u, 27);  // the vertex-normal gathering holds 100
  }
}

// The show forms face normals with 16-bit products and sums them per vertex in 16 bits: both
// must match exact arithmetic, that is, never wrap.
TEST_P(model_test, normals_fit_sixteen_bits) {
  put_in_store(m);
  view.object_position = {0, 0, -400};
  transform_vertices(0, 0);
  m.words == 4 ? compute_face_normals_4() : compute_face_normals();
  m.words == 4 ? average_vertex_normals_4() : average_vertex_normals();
  std::vector<std::array<int64_t, 3>> sums(static_cast<size_t>(m.vertex_count));
  std::vector<int64_t> counts(static_cast<size_t>(m.vertex_count));
  for (int f = 0; f < m.face_count; ++f) {
    const auto c = world_cross(face(f));
    const std::array<int64_t, 3> n = {-c[0], -c[1], c[2]};
    ASSERT_EQ(store.face_normals.x[f], n[0]) << f;
    ASSERT_EQ(store.face_normals.y[f], n[1]) << f;
    ASSERT_EQ(store.face_normals.z[f], n[2]) << f;
    for (int k = 0; k < 3; ++k) {
      const auto v = static_cast<size_t>(face(f)[k]);
      ++counts[v];
      for (int j = 0; j < 3; ++j) sums[v][static_cast<size_t>(j)] += n[static_cast<size_t>(j)];
    }
  }
  for (int v = 0; v < m.vertex_count; ++v) {
    const auto& s = sums[static_cast<size_t>(v)];
    const int64_t n = counts[static_cast<size_t>(v)];
    ASSERT_EQ(store.vertex_normals.x[v], s[0] / n) << v;
    ASSERT_EQ(store.vertex_normals.y[v], s[1] / n) << v;
    ASSERT_EQ(store.vertex_normals.z[v], s[2] / n) << v;
  }
}

// Angle pairs from which the models are looked at.
const int16_t views[][2] = {{0, 0},   {90, 0},    {180, 0},   {270, 0},  {0, 90},   {0, 270},
                            {33, 47}, {123, 200}, {250, 310}, {301, 13}, {77, 160}, {200, 95}};

// Seen along z without perspective, every pixel inside the silhouette (covered by some face) is
// covered by a face whose (P1 - P0) x (P2 - P0) has a positive z: the side facing the viewer.
TEST_P(model_test, facing_faces_cover_the_silhouette) {
  put_in_store(m);
  view.object_position = {0, 0, 0};
  constexpr int size = 256, half = size / 2;
  for (const auto& view : views) {
    transform_vertices(view[0], view[1]);
    std::vector<uint8_t> any(size * size), facing(size * size);
    for (int f = 0; f < m.face_count; ++f) {
      const int16_t* w = face(f);
      const auto c = world_cross(w);
      if (c[2] == 0) continue;  // edge-on or degenerate: covers no area
      const vector3 &p0 = store.world_vertices[w[0]], &p1 = store.world_vertices[w[1]],
                    &p2 = store.world_vertices[w[2]];
      const double sign = c[2] > 0 ? 1 : -1;
      const auto edge = [sign](const vector3& a, const vector3& b, double x, double y) {
        return sign * ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x));
      };
      const int x0 = std::max(0, std::min({p0.x, p1.x, p2.x}) + half);
      const int x1 = std::min(size - 1, std::max({p0.x, p1.x, p2.x}) + half);
      const int y0 = std::max(0, std::min({p0.y, p1.y, p2.y}) + half);
      const int y1 = std::min(size - 1, std::max({p0.y, p1.y, p2.y}) + half);
      for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
          const double x = px - half + 0.5, y = py - half + 0.5;
          const double e[3] = {edge(p0, p1, x, y), edge(p1, p2, x, y), edge(p2, p0, x, y)};
          const size_t at = static_cast<size_t>(py * size + px);
          // A face covers a sample strictly inside it; a facing one also on its edges.
          if (e[0] > 1e-9 && e[1] > 1e-9 && e[2] > 1e-9) any[at] = 1;
          if (c[2] > 0 && e[0] >= -1e-9 && e[1] >= -1e-9 && e[2] >= -1e-9) facing[at] = 1;
        }
      }
    }
    int holes = 0;
    for (size_t i = 0; i < any.size(); ++i) holes += any[i] && !facing[i];
    EXPECT_EQ(holes, 0) << "view (" << view[0] << ", " << view[1] << ")";
  }
}

// The facing value the scenes test, the z of the rotated face normal, has the sign of the face's
// own turned cross product wherever the face is neither close to edge-on nor so small that the
// rounding of the rotation decides.
TEST_P(model_test, facing_value_is_positive_toward_the_viewer) {
  put_in_store(m);
  view.object_position = {0, 0, 0};
  transform_vertices(0, 0);
  m.words == 4 ? compute_face_normals_4() : compute_face_normals();
  for (const auto& view : views) {
    transform_vertices(view[0], view[1]);
    rotate_face_normals_z(view[0], view[1]);
    for (int f = 0; f < m.face_count; ++f) {
      const auto c = world_cross(face(f));
      const auto square = [](int64_t x) { return static_cast<double>(x) * static_cast<double>(x); };
      const double length = std::sqrt(square(c[0]) + square(c[1]) + square(c[2]));
      if (length < 64 || std::sqrt(square(c[2])) < 0.2 * length) continue;
      ASSERT_EQ(store.rotated_face_normals.z[f] > 0, c[2] > 0)
          << "face " << f << ", view " << view[0] << ", " << view[1];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(models, model_test, ::testing::ValuesIn(model_tables()), name_of);

// Model D: the frame's two planes, its outlines and the order of its faces.
const model_table& frame() { return model_tables()[3]; }

TEST(model_d, outlines_lie_in_two_planes) {
  const int outer[16][2] = {{82, 67},  {7, 67},    {0, 52},    {-7, 67},  {-82, 67}, {-82, 45},
                            {-60, 0},  {-82, -44}, {-82, -67}, {-7, -67}, {0, -52},  {7, -67},
                            {82, -67}, {82, -44},  {60, 0},    {82, 45}};
  const vector3* v = frame().vertices;
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(v[i].x, outer[i][0]) << i;
    EXPECT_EQ(v[i].z, outer[i][1]) << i;
  }
  std::set<std::pair<int, int>> hole;
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(v[i].y, -17) << i;
    EXPECT_EQ(v[30 + i].y, 17) << i;
    EXPECT_LE(std::abs(v[30 + i].x - v[i].x), 1) << i;
    EXPECT_LE(std::abs(v[30 + i].z - v[i].z), 1) << i;
    if (i >= 16) hole.insert({v[i].x, v[i].z});
  }
  for (int x : {-67, 67}) {
    for (int z : {-52, 52}) EXPECT_TRUE(hole.count({x, z})) << x << ", " << z;
  }
  for (const auto& [x, z] : hole) {
    EXPECT_LE(std::abs(x), 67);
    EXPECT_LE(std::abs(z), 52);
  }
}

TEST(model_d, faces_come_in_their_order) {
  const int16_t* faces = frame().faces;
  const vector3* v = frame().vertices;
  const auto in = [](int i, int lo, int hi) { return i >= lo && i < hi; };
  for (int f = 0; f < 120; ++f) {
    const int16_t* w = &faces[3 * f];
    const vector3 &p0 = v[w[0]], &p1 = v[w[1]], &p2 = v[w[2]];
    const int normal_y = (p1.z - p0.z) * (p2.x - p0.x) - (p1.x - p0.x) * (p2.z - p0.z);
    for (int k = 0; k < 3; ++k) {
      if (f < 30) {
        EXPECT_TRUE(in(w[k], 0, 30)) << f;  // bottom
      } else if (f < 62) {
        EXPECT_TRUE(in(w[k], 0, 16) || in(w[k], 30, 46)) << f;  // outer wall
      } else if (f < 90) {
        EXPECT_TRUE(in(w[k], 16, 30) || in(w[k], 46, 60)) << f;  // inner wall
      } else {
        EXPECT_TRUE(in(w[k], 30, 60)) << f;  // top
      }
    }
    if (f < 30) {
      EXPECT_LT(normal_y, 0) << f;
    } else if (f < 90) {
      EXPECT_EQ(normal_y, 0) << f;
    } else {
      EXPECT_GT(normal_y, 0) << f;
    }
  }
  // Two wall triangles per outline edge, edge after edge.
  for (int e = 0; e < 16; ++e) {
    for (int t = 0; t < 2; ++t) {
      std::set<int> corners;
      for (int k = 0; k < 3; ++k) corners.insert(faces[3 * (30 + 2 * e + t) + k] % 30);
      EXPECT_EQ(corners, (std::set<int>{e, (e + 1) % 16})) << e;
    }
  }
}

}  // namespace

}  // namespace zelto
