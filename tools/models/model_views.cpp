// model_views.cpp: renders each of the five models from three angles through the show's own
// pipeline and fillers, flat-shaded above and Gouraud-shaded below, into model_<letter>.png.
// Usage: model_views [output folder]   (default: the current folder)
#include <png.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "geometry/lighting.h"
#include "geometry/loaders.h"
#include "geometry/normals.h"
#include "geometry/object_store.h"
#include "geometry/projection.h"
#include "geometry/rotation.h"
#include "geometry/trig.h"
#include "raster/flat_triangle.h"
#include "raster/gouraud_triangle.h"
#include "raster/page_layout.h"

using zelto::average_vertex_normals;
using zelto::average_vertex_normals_4;
using zelto::compute_face_depth;
using zelto::compute_face_depth_4;
using zelto::compute_face_normals;
using zelto::compute_face_normals_4;
using zelto::draw_flat_triangle;
using zelto::draw_gouraud_triangle;
using zelto::load_model_a;
using zelto::load_model_b;
using zelto::load_model_c;
using zelto::load_model_d;
using zelto::load_model_e;
using zelto::measure_vertex_normals;
using zelto::page_height;
using zelto::page_size;
using zelto::page_width;
using zelto::project_vertices;
using zelto::rotate_face_normals;
using zelto::rotate_vertex_normals;
using zelto::screen_point;
using zelto::shade_vertices;
using zelto::sort_faces;
using zelto::store;
using zelto::transform_vertices;
using zelto::view;

namespace {

struct viewpoint {
  int16_t a, b;
};

struct model {
  char letter;
  void (*load)();
  int words;         // words per face
  int16_t distance;  // how far in front of the eye the object stands
  std::array<viewpoint, 3> views;
};

// The order the show loads them in: model A relies on the store's start values.
const model models[] = {
    {'a', load_model_a, 3, 0, {{{0, 10}, {40, 60}, {300, 320}}}},
    {'d', load_model_d, 3, 40, {{{0, 90}, {30, 60}, {20, 20}}}},
    {'b', load_model_b, 4, 20, {{{20, 310}, {150, 20}, {250, 60}}}},
    {'c', load_model_c, 3, 80, {{{0, 0}, {60, 45}, {200, 300}}}},
    {'e', load_model_e, 4, 20, {{{0, 90}, {30, 110}, {90, 10}}}},
};

// Background colour index.
constexpr uint8_t background = 255;
constexpr int scale = 2;  // pixels per page pixel in the sheet

// Colour bands 0, 64, 128: steel, ember and gold ramps; the rest dark blue-grey.
std::array<std::array<uint8_t, 3>, 256> palette() {
  std::array<std::array<uint8_t, 3>, 256> p{};
  const double tint[3][3] = {{0.55, 0.7, 1.0}, {1.0, 0.45, 0.25}, {1.0, 0.85, 0.3}};
  for (int band = 0; band < 3; ++band) {
    for (int i = 0; i < 64; ++i) {
      for (int c = 0; c < 3; ++c) {
        p[64 * band + i][c] =
            static_cast<uint8_t>(std::lround(255.0 * tint[band][c] * std::pow(i / 66.0, 1.4)));
      }
    }
  }
  for (int i = 192; i < 256; ++i) p[i] = {24, 26, 36};
  return p;
}

// A flat colour for face f from its rotated normal, ambient plus a light from the upper left
// front. The rotated normal's x and y point the other way (the show's face normals negate them).
uint8_t flat_colour(int f) {
  const double x = -store.rotated_face_normals.x[f], y = -store.rotated_face_normals.y[f],
               z = store.rotated_face_normals.z[f];
  const double length = std::sqrt(x * x + y * y + z * z);
  if (length == 0) return 8;
  const double lit = std::max(0.0, (-0.4 * x - 0.5 * y + 0.77 * z) / length);
  return static_cast<uint8_t>(12 + std::lround(51 * lit));
}

void draw(int words, bool flat, uint8_t* page) {
  std::memset(page, background, page_size);
  for (int k = 0; k < store.face_count; ++k) {
    const int f = store.face_order[k];
    if (store.rotated_face_normals.z[f] <= 0) continue;
    const int16_t* face = &store.face_list[f * words];
    const int base = words == 4 ? face[3] : 0;
    const screen_point p0 = store.screen_points[face[0]], p1 = store.screen_points[face[1]],
                       p2 = store.screen_points[face[2]];
    if (flat) {
      draw_flat_triangle(p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, static_cast<uint8_t>(base + flat_colour(f)),
                         page);
    } else {
      const auto shade = [base](int v) { return static_cast<uint8_t>(base + store.vertex_shade[v]); };
      draw_gouraud_triangle(p0.x, p0.y, shade(face[0]), p1.x, p1.y, shade(face[1]), p2.x, p2.y,
                            shade(face[2]), page);
    }
  }
}

// The object's normals, as a scene sets them up: from its vertices at angles (0, 0).
void set_up(int words) {
  view.object_position = {0, 0, 0};
  transform_vertices(0, 0);
  if (words == 4) {
    compute_face_normals_4();
    average_vertex_normals_4();
  } else {
    compute_face_normals();
    average_vertex_normals();
  }
  measure_vertex_normals();
}

void render(const model& m, const viewpoint& v, bool flat, uint8_t* page) {
  view.object_position = {0, 0, static_cast<int16_t>(-m.distance)};
  transform_vertices(v.a, v.b);
  rotate_vertex_normals(v.a, v.b);
  rotate_face_normals(v.a, v.b);
  if (m.words == 4) {
    compute_face_depth_4();
  } else {
    compute_face_depth();
  }
  sort_faces(0, static_cast<int16_t>(store.face_count - 1));
  shade_vertices();
  project_vertices();
  draw(m.words, flat, page);
}

bool write_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, &rgb[static_cast<size_t>(y * width * 3)]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  const auto colours = palette();
  std::vector<uint8_t> page(page_size);
  const int width = 3 * page_width * scale, height = 2 * page_height * scale;
  for (const model& m : models) {
    m.load();
    if (m.letter == 'd') {
      // One copy of the frame is enough to look at.
      store.vertex_count = 60;
      store.face_count = 120;
    }
    set_up(m.words);
    std::vector<uint8_t> sheet(static_cast<size_t>(width * height * 3));
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < 3; ++column) {
        render(m, m.views[column], row == 0, page.data());
        for (int y = 0; y < page_height * scale; ++y) {
          for (int x = 0; x < page_width * scale; ++x) {
            const auto& c = colours[page[(y / scale) * page_width + x / scale]];
            const size_t at = static_cast<size_t>(
                ((row * page_height * scale + y) * width + column * page_width * scale + x) * 3);
            std::memcpy(&sheet[at], c.data(), 3);
          }
        }
      }
    }
    const std::string path = folder + "/model_" + m.letter + ".png";
    if (!write_png(path, width, height, sheet)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
