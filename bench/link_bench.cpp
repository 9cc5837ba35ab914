/*
 * Times the opening of the reader among 256 entries, the building of one set of reports from
 * settings, and a whole programming run. The first and the last go through HidrawHost over a fake
 * tree, so the link code runs without hardware. Setup stands before each benchmark loop and is
 * therefore not timed.
 */
#include <benchmark/benchmark.h>

#include "core/program_reader.h"
#include "core/reader_link.h"
#include "hosts/linux/hidraw_host.h"
#include "tests/fakes/hidraw_tree.h"

namespace stripe {
namespace {

// Drops both kinds of message, so the timed loops spend nothing on showing them.
class SilentNotifier final : public Notifier {
 public:
  void ShowMessage(const std::string&) override {}
  void ShowError(const std::string&) override {}
};

// 256 hidraw entries, the reader last: the worst case of a search.
testing::HidrawTree& CrowdedTree() {
  // A static, not a leaked pointer: its folder goes when the benchmark ends.
  static testing::HidrawTree tree;
  // The initialiser of a static runs once, so the tree is filled a single time although the
  // library may call the benchmark function again while it settles the iteration count.
  static const bool filled = [] {
    for (int i = 0; i < 255; ++i) {
      tree.Add({"hidraw" + std::to_string(i), testing::HidUevent(0x046D, 0xC000),
                testing::DescriptorWithOutputLength(8)});
    }
    tree.Add({"hidraw255", testing::kReaderUevent, testing::DescriptorWithOutputLength(8)});
    return true;
  }();
  (void)filled;
  return tree;
}

void BM_EnumerateAndFind256(benchmark::State& state) {
  HidrawHost host(CrowdedTree().Sys(), CrowdedTree().Dev());
  SilentNotifier notifier;
  for (auto _ : state) {
    // A new link is made and closed in each pass, so no pass begins with one already open.
    ReaderLink link(host, notifier);
    benchmark::DoNotOptimize(link.Open());
    link.Close();
  }
}
BENCHMARK(BM_EnumerateAndFind256);

void BM_BuildNineReports(benchmark::State& state) {
  ReaderSettings settings;
  settings.At(3, 1) = {kShift, 0x38};
  settings.EnableFlags = 15;
  for (auto _ : state) {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      benchmark::DoNotOptimize(BuildSlotReport(settings.Slot(slot), slot, 8));
    }
    benchmark::DoNotOptimize(BuildSwitchesReport(settings.EnableFlags, 8));
  }
}
BENCHMARK(BM_BuildNineReports);

// One whole run with the real 100 ms pauses, onto a regular-file node.
void BM_WholeProgrammingRun(benchmark::State& state) {
  testing::HidrawTree tree;
  tree.Add({"hidraw0", testing::kReaderUevent, testing::DescriptorWithOutputLength(8)});
  HidrawHost host(tree.Sys(), tree.Dev());
  SilentNotifier notifier;
  ThreadSleeper sleeper;
  ReaderLink link(host, notifier);
  for (auto _ : state) benchmark::DoNotOptimize(ProgramReader(link, sleeper, {}, [] {}));
}
BENCHMARK(BM_WholeProgrammingRun)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace stripe
