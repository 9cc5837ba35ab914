#include <benchmark/benchmark.h>

#include <sstream>

#include "cli_context.h"
#include "hidraw_tree.h"
#include "reader_link.h"
#include "temp_dir.h"
#include "worked_example.h"

namespace stripe {
namespace {

// `stripectl program --all` over 1 and over 16 readers, with the real 100 ms pauses. The
// readers are programmed at once, so 16 should take about as long as one (a loop: 16 times).
void BM_ProgramAll(benchmark::State& state) {
  const int readers = static_cast<int>(state.range(0));
  testing::HidrawTree tree;
  for (int i = 0; i < readers; ++i) {
    tree.Add({"hidraw" + std::to_string(i), testing::HidUevent(ReaderVendorId, ReaderProductId),
              testing::DescriptorWithOutputLength(8)});
  }
  testing::TempDir folder;
  const auto file = folder.path() / "tarjex.ini";
  testing::WriteFile(file, testing::WorkedExampleFile());
  for (auto _ : state) {
    std::ostringstream out, err;
    std::istringstream in;
    cli::CliContext context{out, err, in};
    context.SysClassHidraw = tree.Sys();
    context.DevRoot = tree.Dev();
    if (cli::RunStripectl({"program", file.string(), "--all"}, context) != 0) {
      state.SkipWithError(err.str().c_str());
    }
  }
}
BENCHMARK(BM_ProgramAll)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace stripe
