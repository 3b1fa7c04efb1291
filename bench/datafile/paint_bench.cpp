// How long painting the whole data file takes (the build runs it every time the tool changes).
#include <benchmark/benchmark.h>

#include "data_file.h"

namespace {

void paint_data_file(benchmark::State &state) {
  const font_files fonts = installed_fonts();
  for (auto _ : state) benchmark::DoNotOptimize(join_chunks(paint_chunks(fonts)));
}
BENCHMARK(paint_data_file)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
