#include <benchmark/benchmark.h>

#include "key_names.h"
#include "settings_file.h"
#include "temp_dir.h"
#include "worked_example.h"

namespace stripe {
namespace {

void BM_SaveWorkedExample(benchmark::State& state) {
  testing::TempDir dir;
  const auto path = dir.path() / "tarjex.ini";
  const ReaderSettings settings = testing::WorkedExampleSettings();
  for (auto _ : state) SaveSettingsFile(path, settings);
}
BENCHMARK(BM_SaveWorkedExample);

void BM_LoadWorkedExample(benchmark::State& state) {
  testing::TempDir dir;
  const auto path = dir.path() / "tarjex.ini";
  testing::WriteFile(path, testing::WorkedExampleFile());
  for (auto _ : state) benchmark::DoNotOptimize(LoadSettingsFile(path));
}
BENCHMARK(BM_LoadWorkedExample);

void BM_KeyNamesBothWays(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& name : KeyNames()) {
      benchmark::DoNotOptimize(NameFromKeystroke(KeystrokeFromName(name)));
    }
  }
}
BENCHMARK(BM_KeyNamesBothWays);

}  // namespace
}  // namespace stripe
