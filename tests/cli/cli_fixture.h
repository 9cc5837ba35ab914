#pragma once
// What the stripectl tests share: a fake device tree, stripectl run in-process against it,
// and the bytes and key events the tests expect or feed.
#include <linux/input.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/cli_context.h"
#include "core/reader_link.h"
#include "hosts/linux/hidraw_host.h"
#include "tests/fakes/hidraw_tree.h"
#include "tests/fakes/key_events.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"

namespace stripe {

using testing::HidrawEntry;
using testing::HidrawTree;
using testing::NodeKind;

using testing::kOtherUevent;
using testing::kReaderUevent;

class NoPause final : public Sleeper {
 public:
  void Sleep(std::chrono::milliseconds) override {}
};

struct Ran {
  int Code;
  std::string Out;
  std::string Err;
};

// A real reader: its keyboard (interface 0, with an event node) and the interface that
// takes the reports (interface 1), both on one USB device.
inline void AddReader(HidrawTree& tree, const std::string& keyboardNode,
                      const std::string& reportNode, const std::string& usb, std::uint16_t length,
                      const std::string& event, NodeKind node = NodeKind::kRegularFile) {
  tree.Add({keyboardNode, kReaderUevent, testing::BootKeyboardDescriptor(), NodeKind::kRegularFile,
            usb, 0, event});
  tree.Add({reportNode, kReaderUevent, testing::DescriptorWithOutputLength(length), node, usb, 1});
}

class StripectlTest : public ::testing::Test {
 protected:
  Ran Stripectl(const std::vector<std::string>& args, const std::string& input = "") {
    std::ostringstream out, err;
    std::istringstream in(input);
    cli::CliContext context{out, err, in};
    context.MakeHost = [this] { return std::make_unique<HidrawHost>(tree.Sys(), tree.Dev()); };
    context.MakeSleeper = makeSleeper;
    context.MakeWatcher = makeWatcher;
    context.Stop = &stop;
    context.RunAsService = runAsService;
    // The site file and the records in the test's folder: the records' folder is there only
    // for the tests that make it.
    context.Fleet = {folder.path() / "site.ini", folder.path() / "state" / "readers.json"};
    const int code = cli::RunStripectl(args, context);
    return {code, out.str(), err.str()};
  }

  std::string SettingsFile(const std::string& content) {
    const auto path = folder.path() / "tarjex.ini";
    testing::WriteFile(path, content);
    return path.string();
  }

  std::string Node(const std::string& name) const { return tree.Node(name).string(); }

  std::function<std::unique_ptr<Sleeper>()> makeSleeper = [] {
    return std::make_unique<NoPause>();
  };
  std::function<std::unique_ptr<DeviceWatcher>()> makeWatcher;
  std::function<std::optional<int>(const ServiceBody&, std::string&)> runAsService;
  std::atomic<bool> stop{false};

  HidrawTree tree;
  testing::TempDir folder;
};

inline const std::string kTrack1 = "%" + std::string(66, '1') + "?";
inline const std::string kTrack2 = ";" + std::string(27, '2') + "?";

// Key events as a US keyboard sends them for the text ('\r' is Enter): Shift pressed around
// shifted characters, each key pressed and released, a SYN after each.
using testing::KeyEvents;

inline std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

}  // namespace stripe
