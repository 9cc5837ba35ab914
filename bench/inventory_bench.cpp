#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/bench_readers.h"
#include "cli/cli_context.h"

namespace stripe {
namespace {

// `stripectl inventory --json` with 16 readers attached and 1 000 records, as a chain's
// machine that has seen many readers collects it for configuration management: well under
// the 100 ms a collection may take.
void BM_InventoryOf16ReadersAnd1000Records(benchmark::State& state) {
  const BenchReaders bench(16);
  const auto records = bench.Folder.path() / "readers.json";
  nlohmann::ordered_json readers = nlohmann::ordered_json::array();
  for (int i = 0; i < 1000; ++i) {
    readers.push_back({{"key", "serial:CVX-" + std::to_string(i)},
                       {"serial", "CVX-" + std::to_string(i)},
                       {"usb_path", ""},
                       {"node", "/dev/hidraw" + std::to_string(i % 16)},
                       {"settings_file", "site.ini"},
                       {"settings_sha256", std::string(64, 'a')},
                       {"tag", "2027-01"},
                       {"time", "2027-01-04T09:00:00-03:00"},
                       {"by", "sync"},
                       {"result", "programmed"}});
  }
  testing::WriteFile(records, nlohmann::ordered_json{{"version", 1}, {"readers", readers}}.dump());
  for (auto _ : state) {
    BenchRun run(bench);
    run.Context.Fleet = {bench.File, records};
    if (cli::RunStripectl({"inventory", "--json"}, run.Context) != 0) {
      state.SkipWithError("failed");
    }
  }
}
BENCHMARK(BM_InventoryOf16ReadersAnd1000Records)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stripe
