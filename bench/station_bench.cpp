#include <benchmark/benchmark.h>

#include "bench/bench_readers.h"
#include "cli/commands.h"
#include "core/system_files.h"
#include "hosts/linux/hidraw_host.h"
#include "tests/fakes/fake_watcher.h"

namespace stripe {
namespace {

// `stripectl station`: N readers plugged in at once, each programmed with the real 100 ms
// pauses. They are handled side by side, so 16 should take about as long as one.
void BM_StationReadersAddedAtOnce(benchmark::State& state) {
  const int readers = static_cast<int>(state.range(0));
  const BenchReaders bench(readers);
  const auto files = MakeSystemFileSystem();
  for (auto _ : state) {
    BenchRun run(bench);
    HidrawHost host(bench.Tree.Sys(), bench.Tree.Dev());
    cli::Console console(run.Out, run.Err, false);
    cli::Session session{run.Context, host, console, *files};
    cli::StationOptions options;
    options.File = bench.File;
    options.NewOnly = true;
    auto script = std::make_shared<testing::FakeWatcher::Script>();
    std::atomic<bool> stop{false};
    script->StopWhenDrained = &stop;
    for (int i = 0; i < readers; ++i) {
      script->Push({DeviceEvent::Kind::kAdded, "hidraw" + std::to_string(i)});
    }
    testing::FakeWatcher watcher(script);
    if (cli::RunStation(session, options, watcher, stop).Code() != 0) state.SkipWithError("failed");
  }
}
BENCHMARK(BM_StationReadersAddedAtOnce)
    ->Arg(1)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace stripe
