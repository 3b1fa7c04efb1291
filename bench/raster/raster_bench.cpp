// raster_bench.cpp: one frame's worth of triangles through each filler, against memset of as many bytes, both
// as one run per page and as one run per span of the same triangles. Prints pixels per second and, at the
// end, each filler's time per pixel as a multiple of memset's time per byte.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "raster/flat_triangle.h"
#include "raster/gouraud_triangle.h"
#include "raster/page_layout.h"
#include "raster/row_offsets.h"
#include "raster/textured_triangle.h"

namespace zelto {

namespace {

constexpr int triangles_per_frame = 500;

// A triangle as the show passes it: on the page, colours of one face close together, texture coordinates
// 0..256.
struct bench_triangle {
  int16_t x[3];
  int16_t y[3];
  uint8_t c[3];
  int16_t u[3];
  int16_t v[3];
};

// One frame of triangles, each with its vertices at most `reach` pixels from a random centre, and what they
// cover.
struct triangle_frame {
  std::vector<bench_triangle> triangles;
  std::vector<std::pair<int, int>> spans;  // page offset and length of every row the flat filler fills
  int64_t pixels[3] = {};                  // pixels written by the flat, Gouraud and textured fillers
};

// The page every benchmark draws into.
std::vector<uint8_t> page(page_size);
// The texture of the textured filler, with no texel 0.
std::vector<uint8_t> texture(256 * 256);

// Pixels that a draw changes on a page cleared to 0 (no colour or texel of the frame is 0).
template <typename Draw>
int64_t count_pixels(Draw draw) {
  std::fill(page.begin(), page.end(), 0);
  draw();
  return page_size - std::count(page.begin(), page.end(), 0);
}

triangle_frame make_frame(int reach) {
  std::mt19937 random(reach);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  triangle_frame frame;
  for (int n = 0; n < triangles_per_frame; ++n) {
    bench_triangle t;
    const int cx = uniform(reach, page_width - 1 - reach), cy = uniform(reach, page_height - 1 - reach);
    const int base = uniform(16, 200);
    for (int i = 0; i < 3; ++i) {
      t.x[i] = static_cast<int16_t>(cx + uniform(-reach, reach));
      t.y[i] = static_cast<int16_t>(cy + uniform(-reach, reach));
      t.c[i] = static_cast<uint8_t>(base + uniform(0, 32));
      t.u[i] = static_cast<int16_t>(uniform(0, 256));
      t.v[i] = static_cast<int16_t>(uniform(0, 256));
    }
    frame.triangles.push_back(t);
  }
  for (const bench_triangle& t : frame.triangles) {
    frame.pixels[0] += count_pixels([&] {
      draw_flat_triangle(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2], 1, page.data());
      for (int y = *std::min_element(t.y, t.y + 3); y <= *std::max_element(t.y, t.y + 3); ++y) {
        if (spans.flat_right_x[y] >= spans.flat_left_x[y]) {
          frame.spans.emplace_back(row_offset[y] + spans.flat_left_x[y],
                                   spans.flat_right_x[y] - spans.flat_left_x[y] + 1);
        }
      }
    });
    frame.pixels[1] += count_pixels([&] {
      draw_gouraud_triangle(t.x[0], t.y[0], t.c[0], t.x[1], t.y[1], t.c[1], t.x[2], t.y[2], t.c[2],
                            page.data());
    });
    frame.pixels[2] += count_pixels([&] {
      draw_textured_triangle(t.x[0], t.y[0], t.u[0], t.v[0], t.x[1], t.y[1], t.u[1], t.v[1], t.x[2], t.y[2],
                             t.u[2], t.v[2], page.data());
    });
  }
  return frame;
}

const triangle_frame& frame_of(int reach) {
  static std::map<int, triangle_frame> frames;
  if (!frames.contains(reach)) frames[reach] = make_frame(reach);
  return frames[reach];
}

void report(benchmark::State& state, int64_t pixels, int64_t triangles) {
  state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
  state.counters["px/tri"] = static_cast<double>(pixels) / static_cast<double>(triangles);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * pixels);
}

void flat(benchmark::State& state) {
  const triangle_frame& frame = frame_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const bench_triangle& t : frame.triangles) {
      draw_flat_triangle(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2], t.c[0], page.data());
    }
    benchmark::ClobberMemory();
  }
  report(state, frame.pixels[0], triangles_per_frame);
}

void gouraud(benchmark::State& state) {
  const triangle_frame& frame = frame_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const bench_triangle& t : frame.triangles) {
      draw_gouraud_triangle(t.x[0], t.y[0], t.c[0], t.x[1], t.y[1], t.c[1], t.x[2], t.y[2], t.c[2],
                            page.data());
    }
    benchmark::ClobberMemory();
  }
  report(state, frame.pixels[1], triangles_per_frame);
}

void textured(benchmark::State& state) {
  const triangle_frame& frame = frame_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const bench_triangle& t : frame.triangles) {
      draw_textured_triangle(t.x[0], t.y[0], t.u[0], t.v[0], t.x[1], t.y[1], t.u[1], t.v[1], t.x[2], t.y[2],
                             t.u[2], t.v[2], page.data());
    }
    benchmark::ClobberMemory();
  }
  report(state, frame.pixels[2], triangles_per_frame);
}

// As many bytes as the flat filler writes, in runs of at most a page.
void memset_bulk(benchmark::State& state) {
  const triangle_frame& frame = frame_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (int64_t left = frame.pixels[0]; left > 0; left -= page_size) {
      std::memset(page.data(), static_cast<int>(left),
                  static_cast<size_t>(std::min<int64_t>(left, page_size)));
    }
    benchmark::ClobberMemory();
  }
  report(state, frame.pixels[0], triangles_per_frame);
}

// The very spans the flat filler fills, one memset each.
void memset_spans(benchmark::State& state) {
  const triangle_frame& frame = frame_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const auto& [offset, length] : frame.spans) {
      std::memset(page.data() + offset, length, static_cast<size_t>(length));
    }
    benchmark::ClobberMemory();
  }
  report(state, frame.pixels[0], triangles_per_frame);
}

// Typical faces of the show's objects (about 150 pixels), and large ones (about 1,300).
constexpr int typical_reach = 20;
constexpr int large_reach = 60;

BENCHMARK(memset_bulk)->Arg(typical_reach)->Arg(large_reach);
BENCHMARK(memset_spans)->Arg(typical_reach)->Arg(large_reach);
BENCHMARK(flat)->Arg(typical_reach)->Arg(large_reach);
BENCHMARK(gouraud)->Arg(typical_reach)->Arg(large_reach);
BENCHMARK(textured)->Arg(typical_reach)->Arg(large_reach);

// Keeps each benchmark's processor time per frame, in nanoseconds, to set the fillers against memset
// afterwards: the least over repetitions, as other work on the machine only ever adds time.
class frame_time_reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const double ns = run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations);
      const std::string name = run.run_name.function_name + "/" + run.run_name.args;
      frame_ns[name] = frame_ns.contains(name) ? std::min(frame_ns[name], ns) : ns;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> frame_ns;
};

// Time per pixel of each filler, and its multiple of memset's time per byte, one table per triangle size.
void print_ratios(const std::map<std::string, double>& frame_ns) {
  for (int reach : {typical_reach, large_reach}) {
    const triangle_frame& frame = frame_of(reach);
    const std::string suffix = "/" + std::to_string(reach);
    if (!frame_ns.contains("memset_bulk" + suffix) || !frame_ns.contains("memset_spans" + suffix)) continue;
    const auto flat_pixels = static_cast<double>(frame.pixels[0]);
    const double bulk = frame_ns.at("memset_bulk" + suffix) / flat_pixels;
    const double spans = frame_ns.at("memset_spans" + suffix) / flat_pixels;
    std::printf("\n%d triangles, vertices within %d px: %.0f pixels each (flat)\n", triangles_per_frame,
                reach, flat_pixels / triangles_per_frame);
    std::printf("  %-9s %9s %12s %14s %14s\n", "filler", "ns/pixel", "Mpixels/s", "x memset bulk",
                "x memset spans");
    const char* names[] = {"flat", "gouraud", "textured"};
    for (int i = 0; i < 3; ++i) {
      if (!frame_ns.contains(names[i] + suffix)) continue;
      const double ns = frame_ns.at(names[i] + suffix) / static_cast<double>(frame.pixels[i]);
      std::printf("  %-9s %9.3f %12.1f %14.1f %14.1f\n", names[i], ns, 1e3 / ns, ns / bulk, ns / spans);
    }
    std::printf("  memset: %.3f ns/byte in one run per page, %.3f ns/byte in one run per span\n", bulk,
                spans);
  }
}

}  // namespace

}  // namespace zelto

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (size_t i = 0; i < zelto::texture.size(); ++i) zelto::texture[i] = static_cast<uint8_t>(1 + i % 251);
  zelto::pictures.texture_map = zelto::texture.data();
  zelto::frame_time_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  zelto::print_ratios(reporter.frame_ns);
  benchmark::Shutdown();
  return 0;
}
