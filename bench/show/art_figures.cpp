// art_figures: the figures behind how the painted data and the models look. From the data file: each
// sphere map's largest step in mean brightness between neighbouring rows, the gold floor's dark-to-bright
// check ratio, the second picture's lake brightness against its title. From the model tables: model C's
// sharpest crease. From a headless run of the show: the glowing band's share (flame and windows) of the
// rocket in the finale's frames.
// Usage: art_figures [DATA_FILE]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "geometry/models.h"
#include "platform/headless/headless.h"
#include "show/demo_main.h"
#include "show/scene_progress.h"

using zelto::demo_main;
using zelto::script;
using zelto::show_files;

namespace {

// Offsets of the chunks measured here.
constexpr size_t second_palette = 64768, second_picture = 65536;
constexpr size_t chrome_palette = 130304, chrome_map = 131072;
constexpr size_t gold_palette = 210176, gold_map = 210944;

// Brightness 0..255 of a palette entry (Rec. 601 weights, 6-bit DAC values stretched to 8 bits).
double brightness(const std::vector<uint8_t>& data, size_t palette, uint8_t index) {
  const uint8_t* c = &data[palette + 3 * index];
  return (0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]) * 255.0 / 63.0;
}

// Mean brightness per row of the map's middle quarter of columns (96..159), where the ball shows each
// row squeezed the most; the largest step between neighbouring rows.
void sphere_map_figures(const char* name, const std::vector<uint8_t>& data, size_t palette, size_t map) {
  std::vector<double> mean(256);
  for (int v = 0; v < 256; ++v) {
    double sum = 0;
    for (int u = 96; u < 160; ++u)
      sum += brightness(data, palette, data[map + static_cast<size_t>(v * 256 + u)]);
    mean[static_cast<size_t>(v)] = sum / 64;
  }
  double step = 0;
  int at = 0;
  for (int v = 16; v < 240; ++v) {  // inside the ball's rim
    const double d = std::fabs(mean[static_cast<size_t>(v + 1)] - mean[static_cast<size_t>(v)]);
    if (d > step) step = d, at = v;
  }
  std::printf("%s map: largest row-to-row step of mean brightness %.1f of 255 (rows %d-%d)\n", name, step, at,
              at + 1);
}

// The floor's checks in the gold map's rows [first, last), in the middle half of the columns (64..191; the
// horizon's glow reaches further up the rows toward the ball's sides): in each row the 10th percentile of
// brightness over the 90th, the dark checks against the bright ones; the mean over the rows and the lowest.
void floor_figures(const std::vector<uint8_t>& data, int first, int last) {
  double sum = 0, lowest = 1;
  for (int v = first; v < last; ++v) {
    std::vector<double> row;
    for (int u = 64; u < 192; ++u)
      row.push_back(brightness(data, gold_palette, data[gold_map + static_cast<size_t>(v * 256 + u)]));
    std::sort(row.begin(), row.end());
    const double ratio = row[row.size() / 10] / row[row.size() * 9 / 10];
    sum += ratio;
    lowest = std::min(lowest, ratio);
  }
  std::printf("gold floor, rows %d-%d: dark/bright check ratio %.2f (lowest row %.2f)\n", first, last - 1,
              sum / (last - first), lowest);
}

// The second picture: mean brightness of rows 120..199 (the lake), and the brightest 200 pixels of the
// title's rows (0..60) against those of the rest.
void lake_figures(const std::vector<uint8_t>& data) {
  double lake = 0;
  std::vector<double> title, rest;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const double b =
          brightness(data, second_palette, data[second_picture + static_cast<size_t>(y * 320 + x)]);
      if (y >= 120) lake += b;
      (y < 60 ? title : rest).push_back(b);
    }
  const auto top = [](std::vector<double> values) {
    std::partial_sort(values.begin(), values.begin() + 200, values.end(), std::greater<>());
    double sum = 0;
    for (int i = 0; i < 200; ++i) sum += values[static_cast<size_t>(i)];
    return sum / 200;
  };
  std::printf(
      "second picture: rows 120-199 mean brightness %.1f of 255; brightest 200 pixels: title rows %.1f, "
      "below them %.1f\n",
      lake / (80 * 320), top(title), top(rest));
}

// The largest angle between the normals of two faces of model C that share an edge.
void crease_figures() {
  using point = std::array<double, 3>;
  const auto vertex = [](int i) {
    const zelto::vector3& v = zelto::model_c_vertices[i];
    return point{static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)};
  };
  std::vector<point> normals;
  std::map<std::pair<int, int>, std::vector<int>> faces_of_edge;
  for (int f = 0; f < zelto::model_c_face_count; ++f) {
    const int16_t* c = &zelto::model_c_faces[3 * f];
    const point a = vertex(c[0]), b = vertex(c[1]), d = vertex(c[2]);
    const point u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w{d[0] - a[0], d[1] - a[1], d[2] - a[2]};
    point n{u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (double& x : n) x /= length;
    normals.push_back(n);
    for (int k = 0; k < 3; ++k) faces_of_edge[std::minmax<int>(c[k], c[(k + 1) % 3])].push_back(f);
  }
  double largest = 0;
  int over_30 = 0;
  for (const auto& [edge, faces] : faces_of_edge) {
    if (faces.size() != 2) continue;
    const point& p = normals[static_cast<size_t>(faces[0])];
    const point& q = normals[static_cast<size_t>(faces[1])];
    const double angle =
        std::acos(std::clamp(p[0] * q[0] + p[1] * q[1] + p[2] * q[2], -1.0, 1.0)) * 180 / M_PI;
    largest = std::max(largest, angle);
    over_30 += angle > 30;
  }
  std::printf("model C: sharpest crease %.1f degrees; %d of %zu edges above 30\n", largest, over_30,
              faces_of_edge.size());
}

double percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

// Plays the show headless and takes, in each finale frame, the share of the rocket's pixels (all that is
// not the cleared colour 0) drawn in the glowing band, colour bases 128..191.
bool flame_figures(const char* data_file) {
  std::vector<double> shares;
  int32_t last_frame = -1;
  headless_reset();
  headless_script_music(headless_regular_song(21, 120'000'000));
  headless_observe([&](const headless_event& event) {
    const auto* shown = std::get_if<frame_shown>(&event);
    if (shown == nullptr || script.current_scene != 8 || script.frames_drawn == last_frame) return;
    last_frame = script.frames_drawn;
    int rocket = 0, glow = 0;
    for (int i = 0; i < 64000; ++i) {
      rocket += shown->screen[i] != 0;
      glow += shown->screen[i] >= 128 && shown->screen[i] < 192;
    }
    if (rocket > 0) shares.push_back(100.0 * glow / rocket);
  });
  if (demo_main(show_files{data_file, "zeltomod.s3m"}) != 0 || shares.empty()) return false;
  std::printf("\n");  // after the show's sign-off
  std::printf(
      "finale, %zu frames: flame and windows a median %.1f %% of the rocket (10th percentile %.1f %%)\n",
      shares.size(), percentile(shares, 0.5), percentile(shares, 0.1));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* data_file = argc > 1 ? argv[1] : ZELTO_DATA_FILE;
  std::ifstream in(data_file, std::ios::binary);
  const std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), {}};
  if (data.size() != 345216) {
    std::fprintf(stderr, "art_figures: %s is not a data file of 345216 bytes\n", data_file);
    return 1;
  }
  sphere_map_figures("chrome", data, chrome_palette, chrome_map);
  sphere_map_figures("gold", data, gold_palette, gold_map);
  floor_figures(data, 100, 128);
  floor_figures(data, 40, 100);
  lake_figures(data);
  crease_figures();
  return flame_figures(data_file) ? 0 : 1;
}
