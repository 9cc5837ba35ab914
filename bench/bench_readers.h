#pragma once

#include <filesystem>
#include <sstream>
#include <string>

#include "cli/cli_context.h"
#include "core/reader_link.h"
#include "hosts/linux/hidraw_host.h"
#include "tests/fakes/hidraw_tree.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"

namespace stripe {

// N readers in a fake hidraw tree and the worked example's settings file: what the
// benchmarks of programming many readers at once start from.
struct BenchReaders {
  explicit BenchReaders(int readers) {
    for (int i = 0; i < readers; ++i) {
      Tree.Add({"hidraw" + std::to_string(i), testing::kReaderUevent,
                testing::DescriptorWithOutputLength(8)});
    }
    testing::WriteFile(File, testing::WorkedExampleFile());
  }
  testing::HidrawTree Tree;
  testing::TempDir Folder;
  std::filesystem::path File = Folder.path() / "tarjex.ini";
};

// One run of stripectl over the bench's tree, its output kept in memory.
struct BenchRun {
  explicit BenchRun(const BenchReaders& readers) {
    const testing::HidrawTree& tree = readers.Tree;
    Context.MakeHost = [&tree] { return std::make_unique<HidrawHost>(tree.Sys(), tree.Dev()); };
  }
  std::ostringstream Out, Err;
  std::istringstream In;
  cli::CliContext Context{Out, Err, In};
};

}  // namespace stripe
