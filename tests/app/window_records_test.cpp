// The windows record what they wrote to each reader as the command line does: the site's
// file where the reader was left holding its settings, else what the window programmed; and
// nothing for a reader they did not touch.
#include <gtest/gtest.h>

#include <fstream>

#include "app/configurator_controller.h"
#include "app/reader_records.h"
#include "app/tester_controller.h"
#include "core/sha256.h"
#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/fake_views.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/recording_sleeper.h"
#include "tests/fakes/settings_edits.h"
#include "tests/fakes/system_files.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"

namespace stripe {
namespace {

// The shop's site file: the worked example, with the tag IT gave it.
std::string SiteFile() {
  return "[site]\r\ntag=2027-01\r\n" + testing::WorkedExampleFile();
}

testing::FakeDevice ReaderWithSerial() {
  testing::FakeDevice reader = testing::SaneReader();
  reader.Serial = "CVX0001";
  return reader;
}

// Both windows over one reader, recording beside the shop's site file.
struct WindowsRig {
  explicit WindowsRig(testing::FakeDevice reader = ReaderWithSerial()) : host({std::move(reader)}) {
    std::filesystem::create_directory(dir.path() / "records");
    std::ofstream(dir.path() / "site.ini", std::ios::binary) << SiteFile();
    configurator.KeepRecords(keeping);
    tester.KeepRecords(keeping);
  }

  ReaderRecords Records() const {
    return ReadRecords(testing::SystemFiles(), keeping.Places.RecordsFile);
  }
  // The worked example typed into the configurator's boxes.
  void ShowWorkedExample() { configurator.ChangeSettings(testing::WorkedExampleSettings()); }

  testing::FakeHidHost host;
  testing::RecordingNotifier notifier;
  testing::RecordingSleeper sleeper;
  ReaderLink link{host, notifier};
  testing::TempDir dir;
  RecordKeeping keeping{&host,
                        &testing::SystemFiles(),
                        {dir.path() / "site.ini", dir.path() / "records" / "readers.json"}};
  testing::FakeConfiguratorView configuratorView;
  ConfiguratorController configurator{configuratorView, link, sleeper, notifier,
                                      testing::PlacesIn(dir.path())};
  testing::FakeTesterView testerView;
  TesterController tester{testerView, link, sleeper, notifier, testing::PlacesIn(dir.path())};
};

TEST(WindowRecordsTest, ProgramarRecordsTheSiteFileWhereTheReaderHoldsItsSettings) {
  WindowsRig rig;
  rig.ShowWorkedExample();
  rig.configurator.Program();
  const ReaderRecords records = rig.Records();
  ASSERT_EQ(records.Readers.size(), 1u);
  const ReaderRecord& record = records.Readers.front();
  EXPECT_EQ(record.Key, "serial:CVX0001");
  EXPECT_EQ(record.Serial, "CVX0001");
  EXPECT_EQ(record.Node, "/dev/reader");
  EXPECT_EQ(record.File, "site.ini");
  EXPECT_EQ(record.Sha256, Sha256Hex(SiteFile()));
  EXPECT_EQ(record.Tag, "2027-01");
  EXPECT_EQ(record.By, "stripeprog");
  EXPECT_EQ(record.Result, "programmed");
  EXPECT_EQ(rig.notifier.Messages(), std::vector<std::string>{"Programação OK"});
}

TEST(WindowRecordsTest, WhatElseAWindowProgramsIsRecordedAsItsOwnAndNeverAsTheSites) {
  WindowsRig rig;
  rig.ShowWorkedExample();
  testing::SettingsEdits(rig.configuratorView, rig.configurator).Key(2, 1, "X");
  rig.configurator.Program();
  const ReaderRecord edited = rig.Records().Readers.at(0);
  EXPECT_EQ(edited.File, "tarjex.ini");
  EXPECT_EQ(edited.Tag, "");
  EXPECT_NE(edited.Sha256, Sha256Hex(SiteFile()));
  EXPECT_EQ(edited.Sha256.size(), 64u);

  // The tester leaves the reader holding its preset, which no shop types with.
  rig.tester.RunTest(kTrack2Plan);
  const ReaderRecord tested = rig.Records().Readers.at(0);
  EXPECT_EQ(tested.Key, "serial:CVX0001");
  EXPECT_EQ(tested.File, "track2");
  EXPECT_EQ(tested.By, "stripetest");
  EXPECT_EQ(tested.Result, "programmed");
  EXPECT_EQ(tested.Tag, "");
  EXPECT_NE(tested.Sha256, edited.Sha256);
  EXPECT_EQ(rig.Records().Readers.size(), 1u);
  EXPECT_EQ(rig.notifier.Messages(), std::vector<std::string>{"Programação OK"});
}

// A reader that a window left half programmed, by either window.
TEST(WindowRecordsFailureTest, AProgrammingCutShortIsRecordedSoAndAReaderNotTouchedIsNot) {
  const struct {
    const char* What;
    int FailWrite;
    int FailErrno;
    bool HeldElsewhere;
    const char* Result;  // nothing: no record
  } cases[] = {
      {"a write refused", 4, EIO, false, "failed"},
      {"pulled out", 4, ENODEV, false, "unplugged"},
      {"held by another program", 0, EIO, true, nullptr},
  };
  for (const auto& c : cases) {
    for (const bool byTester : {false, true}) {
      testing::FakeDevice reader = ReaderWithSerial();
      reader.FailWrite = c.FailWrite;
      reader.FailErrno = c.FailErrno;
      reader.HeldElsewhere = c.HeldElsewhere;
      WindowsRig rig(reader);
      if (byTester) {
        rig.tester.RunTest(kTracks12Plan);
      } else {
        rig.ShowWorkedExample();
        rig.configurator.Program();
      }
      // The link's one box says why; a record says nothing more.
      ASSERT_EQ(rig.notifier.Messages().size(), 1u) << c.What << byTester;
      if (c.HeldElsewhere) {
        EXPECT_EQ(rig.notifier.Messages()[0], kReaderInUseMessage);
      }
      const ReaderRecords records = rig.Records();
      if (!c.Result) {
        EXPECT_TRUE(records.Readers.empty()) << c.What << byTester;
        continue;
      }
      ASSERT_EQ(records.Readers.size(), 1u) << c.What << byTester;
      EXPECT_EQ(records.Readers[0].Result, c.Result) << c.What << byTester;
      EXPECT_EQ(records.Readers[0].By, byTester ? "stripetest" : "stripeprog");
    }
  }
}

TEST(WindowRecordsPlaceTest, NoRecordsAreKeptWhereTheirFolderIsNotOrForAReaderWithNoKey) {
  for (const bool serial : {true, false}) {
    testing::FakeDevice reader = testing::SaneReader();
    if (serial) reader.Serial = "CVX0001";
    testing::FakeHidHost host({reader});
    testing::RecordingNotifier notifier;
    testing::RecordingSleeper sleeper;
    ReaderLink link{host, notifier};
    testing::TempDir dir;
    // With a serial, the folder is missing; without, the folder is there.
    if (!serial) std::filesystem::create_directory(dir.path() / "records");
    testing::FakeConfiguratorView view;
    ConfiguratorController configurator{view, link, sleeper, notifier,
                                        testing::PlacesIn(dir.path())};
    configurator.KeepRecords(
        {&host, &testing::SystemFiles(), {{}, dir.path() / "records" / "readers.json"}});
    configurator.ChangeSettings(testing::WorkedExampleSettings());
    configurator.Program();
    EXPECT_EQ(host.WrittenReports().size(), 9u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "records" / "readers.json")) << serial;
    EXPECT_EQ(notifier.Messages(), std::vector<std::string>{"Programação OK"});
  }
}

}  // namespace
}  // namespace stripe
