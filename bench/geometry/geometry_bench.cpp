// geometry_bench.cpp: one frame's geometry for model C as the backdrop scene runs it (turn, normal
// rotations, depth keys, sort, environment coordinates, projection) against one plain copy of a
// 64000-byte page. Prints both and the frame's time as a number of page copies.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "geometry/lighting.h"
#include "geometry/loaders.h"
#include "geometry/normals.h"
#include "geometry/object_store.h"
#include "geometry/projection.h"
#include "geometry/rotation.h"
#include "raster/page_layout.h"

namespace zelto {

namespace {

// Model C set up as the backdrop scene does, at its nearest.
void set_up_model_c() {
  load_model_c();
  view.object_position = {0, 0, 0};
  transform_vertices(0, 0);
  compute_face_normals();
  rotate_face_normals_z(0, 0);
  average_vertex_normals();
  measure_vertex_normals();
  rotate_vertex_normals(0, 0);
  scale_vertex_normals(128);
  view.object_position = {0, 0, -200};
}

void geometry_frame_model_c(benchmark::State& state) {
  set_up_model_c();
  int16_t a = 0, b = 0;
  for (auto _ : state) {
    a = static_cast<int16_t>((a + 2) % 360);
    b = static_cast<int16_t>((b + 3) % 360);
    transform_vertices(a, b);
    rotate_vertex_normals(a, b);
    rotate_face_normals_z(a, b);
    compute_face_depth();
    sort_faces(0, static_cast<int16_t>(store.face_count - 1));
    make_env_coords();
    project_vertices();
    benchmark::DoNotOptimize(store.screen_points);
    benchmark::DoNotOptimize(store.texture_coords);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(geometry_frame_model_c);

// The frame's steps one by one, to see where its time goes.
template <void (*step)()>
void frame_step(benchmark::State& state) {
  set_up_model_c();
  transform_vertices(40, 70);
  rotate_face_normals_z(40, 70);
  for (auto _ : state) {
    step();
    benchmark::ClobberMemory();
  }
}
void turn() { transform_vertices(40, 70); }
void turn_vertex_normals() { rotate_vertex_normals(40, 70); }
void turn_face_normals_z() { rotate_face_normals_z(40, 70); }
BENCHMARK(frame_step<turn>);
BENCHMARK(frame_step<turn_vertex_normals>);
BENCHMARK(frame_step<turn_face_normals_z>);
BENCHMARK(frame_step<compute_face_depth>);
BENCHMARK(frame_step<make_env_coords>);
BENCHMARK(frame_step<project_vertices>);

// The sort learns nothing from repeating one frame: each run sorts the keys of a new turn.
void sort_of_a_new_frame(benchmark::State& state) {
  set_up_model_c();
  int16_t a = 0, b = 0;
  for (auto _ : state) {
    state.PauseTiming();
    a = static_cast<int16_t>((a + 2) % 360);
    b = static_cast<int16_t>((b + 3) % 360);
    transform_vertices(a, b);
    compute_face_depth();
    state.ResumeTiming();
    sort_faces(0, static_cast<int16_t>(store.face_count - 1));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(sort_of_a_new_frame);

void page_copy(benchmark::State& state) {
  std::vector<uint8_t> from(page_size, 7), to(page_size);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), page_size);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(page_copy);

// Keeps each benchmark's processor time per iteration for the closing line (on a shared machine
// the wall-clock time also counts other programs' turns).
class seconds_reporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        seconds[run.benchmark_name()] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

}  // namespace zelto

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zelto::seconds_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double frame = reporter.seconds["geometry_frame_model_c"], copy = reporter.seconds["page_copy"];
  if (frame > 0 && copy > 0) {
    std::printf(
        "geometry of one model C frame: %.1f us of processor time = %.1f page copies (%.2f us each)\n",
        frame * 1e6, frame / copy, copy * 1e6);
  }
  benchmark::Shutdown();
  return 0;
}
