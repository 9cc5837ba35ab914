/*
 * Times loading and saving of settings files, first with the small worked example and then with
 * large generated files, and ends with the key name lookups. The large-file benchmarks take their
 * shape from the benchmark argument and share the files that BigFile builds. Reading, updating and
 * replacing the bytes are also timed apart, so that the cost of a full load or save can be set
 * against its parts.
 */
#include <benchmark/benchmark.h>

#include "core/file_io.h"
#include "core/key_names.h"
#include "core/settings_file.h"
#include "tests/fakes/system_files.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"

namespace stripe {
namespace {

void BM_SaveWorkedExample(benchmark::State& state) {
  testing::TempDir dir;
  const auto path = dir.path() / "tarjex.ini";
  const ReaderSettings settings = testing::WorkedExampleSettings();
  // The first pass finds no file at this path; the later ones save over what the pass before left
  // there.
  for (auto _ : state) SaveSettingsFile(testing::SystemFiles(), path, settings);
}
BENCHMARK(BM_SaveWorkedExample);

void BM_LoadWorkedExample(benchmark::State& state) {
  testing::TempDir dir;
  const auto path = dir.path() / "tarjex.ini";
  testing::WriteFile(path, testing::WorkedExampleFile());
  for (auto _ : state) benchmark::DoNotOptimize(LoadSettingsFile(testing::SystemFiles(), path));
}
BENCHMARK(BM_LoadWorkedExample);

// A 10 MB settings file: the worked example, then 10,000 further sections (or, in the second
// shape, lines of 100,000 blanks). A load or a save should cost about one reading of it.
enum class BigShape { kSections, kBlankLines };

const std::filesystem::path& BigFile(BigShape shape) {
  static testing::TempDir dir;  // removed, with the files, when the benchmark ends
  // Indexed by the enum's value, so the order here must match BigShape: 0 is the sections file, 1
  // the blank lines.
  static const std::filesystem::path paths[2] = {dir.path() / "sections.ini",
                                                 dir.path() / "blanks.ini"};
  const auto& path = paths[static_cast<int>(shape)];
  // A file is built when first asked for and then shared by the benchmarks below, so a caller must
  // not change it.
  if (!std::filesystem::exists(path)) {
    std::string text = testing::WorkedExampleFile();
    constexpr std::size_t kSize = 10 << 20;
    if (shape == BigShape::kSections) {
      // The size ends this loop, not a number of sections; the closing 8-byte line can carry the
      // text a little past kSize.
      for (int i = 0; text.size() < kSize; ++i) {
        text += "[extra" + std::to_string(i) + "]\r\n";
        // Each filler line is 64 bytes, and filling stops once the size modulo 1000 is 40 or less.
        // From 100 bytes, 15 lines give 1060, whose remainder of 60 is still too large, and 30
        // lines give 2020, which stops. Section lengths therefore vary.
        while (text.size() < kSize && text.size() % 1000 > 40)
          text += "k=" + std::string(60, 'v') + "\r\n";
        text += "last=1\r\n";
      }
    } else {
      while (text.size() < kSize) text += std::string(100000, ' ') + "\r\n";
    }
    testing::WriteFile(path, text);
  }
  return path;
}

void BM_ReadBigFileBytes(benchmark::State& state) {
  const auto& path = BigFile(static_cast<BigShape>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReadWholeFile(path));
}
BENCHMARK(BM_ReadBigFileBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadBigFile(benchmark::State& state) {
  const auto& path = BigFile(static_cast<BigShape>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(LoadSettingsFile(testing::SystemFiles(), path));
}
BENCHMARK(BM_LoadBigFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SaveBigFile(benchmark::State& state) {
  const auto& source = BigFile(static_cast<BigShape>(state.range(0)));
  testing::TempDir dir;
  const auto path = dir.path() / "tarjex.ini";
  // The saves go to a private copy, because the source file is shared with the other benchmarks.
  std::filesystem::copy_file(source, path);
  const ReaderSettings settings = testing::WorkedExampleSettings();
  for (auto _ : state) SaveSettingsFile(testing::SystemFiles(), path, settings);
}
BENCHMARK(BM_SaveBigFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A save up to the disk: the old bytes read, the entries written, the new bytes built.
void BM_UpdateBigFileBytes(benchmark::State& state) {
  const auto& path = BigFile(static_cast<BigShape>(state.range(0)));
  const ReaderSettings settings = testing::WorkedExampleSettings();
  for (auto _ : state) {
    benchmark::DoNotOptimize(UpdatedSettingsFile(ReadWholeFile(path).value(), settings));
  }
}
BENCHMARK(BM_UpdateBigFileBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What a save cannot avoid: writing the same bytes beside the file, fsync, rename.
void BM_ReplaceBigFileBytes(benchmark::State& state) {
  // The bytes are read before the loop, so only the replacement is timed.
  const auto bytes = ReadWholeFile(BigFile(static_cast<BigShape>(state.range(0)))).value();
  testing::TempDir dir;
  for (auto _ : state) ReplaceFileAtomically(dir.path() / "tarjex.ini", bytes);
}
BENCHMARK(BM_ReplaceBigFileBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_KeyNamesBothWays(benchmark::State& state) {
  for (auto _ : state) {
    // One pass covers the whole name list, so the reported time is for all names and not for one
    // lookup.
    for (const std::string& name : KeyNames()) {
      benchmark::DoNotOptimize(NameFromKeystroke(KeystrokeFromName(name)));
    }
  }
}
BENCHMARK(BM_KeyNamesBothWays);

}  // namespace
}  // namespace stripe
