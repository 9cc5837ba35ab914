// stripectl.exe over the system's own SetupAPI and hid.dll: with no reader attached (as under
// Wine), it says so, as the windows would.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "core/path_text.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"

namespace stripe {
namespace {

TEST(StripectlWindowsTest, NoReaderMeansNotFound) {
  testing::TempDir dir;
  const auto file = dir.path() / "tarjex.ini";
  testing::WriteFile(file, testing::WorkedExampleFile());
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"list"}, {"program", PathText(file)}, {"program", PathText(file), "--all"}}) {
    std::ostringstream out, err;
    std::istringstream in;
    cli::CliContext context{out, err, in};
    EXPECT_EQ(cli::RunStripectl(args, context), 1) << args.back();
    EXPECT_EQ(err.str(), "Dispositivo Não Encontrado\n") << args.back();
    EXPECT_EQ(out.str(), "") << args.back();
  }
}

}  // namespace
}  // namespace stripe
