// The Windows host on the system's own SetupAPI and hid.dll: with no reader attached (as
// under Wine), stripectl says so, as the windows would.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_context.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"
#include "windows/windows_hid_host.h"

namespace stripe {
namespace {

TEST(WindowsHostTest, NoReaderMeansNotFound) {
  testing::TempDir dir;
  const auto file = dir.path() / "tarjex.ini";
  testing::WriteFile(file, testing::WorkedExampleFile());
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"list"}, {"program", file.string()}, {"program", file.string(), "--all"}}) {
    std::ostringstream out, err;
    std::istringstream in;
    cli::CliContext context{out, err, in};
    EXPECT_EQ(cli::RunStripectl(args, context), 1) << args.back();
    EXPECT_EQ(err.str(), "Dispositivo Não Encontrado\n") << args.back();
    EXPECT_EQ(out.str(), "") << args.back();
  }
}

TEST(WindowsHostTest, EnumerationThroughSetupApiFindsNoReader) {
  WindowsHidHost host;
  for (const std::string& interface : host.EnumerateInterfaces()) {
    EXPECT_NE(host.ReadIds(interface), (HidIds{READER_VENDOR_ID, 0x0501})) << interface;
  }
}

}  // namespace
}  // namespace stripe
