#include <benchmark/benchmark.h>

#include "bench/bench_readers.h"
#include "cli/cli_context.h"

namespace stripe {
namespace {

// `stripectl program --all` over 1 and over 16 readers, with the real 100 ms pauses. The
// readers are programmed at once, so 16 should take about as long as one (a loop: 16 times).
void BM_ProgramAll(benchmark::State& state) {
  const BenchReaders bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    BenchRun run(bench);
    if (cli::RunStripectl({"program", bench.File.string(), "--all"}, run.Context) != 0) {
      state.SkipWithError(run.Err.str().c_str());
    }
  }
}
BENCHMARK(BM_ProgramAll)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace stripe
