// The reader's keyboard read from its event node: laid out here as a file of the events the
// input layer gives.
#include "hosts/linux/event_key_source.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/fakes/key_events.h"
#include "tests/fakes/temp_dir.h"

namespace stripe {
namespace {

const std::string kTrack2 = ";222222222222222222222222222?";

class EventKeySourceTest : public ::testing::Test {
 protected:
  std::unique_ptr<KeySource> Open(const testing::KeyEventStream& events) {
    testing::WriteFile(dir.path() / "event1", events.Bytes());
    KeyboardOpening opened = EventKeySource::Open(dir.path() / "event1");
    EXPECT_EQ(opened.Result, KeyboardOpening::Outcome::kOpened);
    return std::move(opened.Keys);
  }
  // Every character up to the end of input; kKeysLost as "!".
  static std::string ReadAll(KeySource& keys) {
    std::string typed;
    while (const auto key = keys.Next()) typed += *key == kKeysLost ? '!' : *key;
    return typed;
  }

  testing::TempDir dir;
};

TEST_F(EventKeySourceTest, LostEventsDropTheRestOfTheCardUntilTheReaderPauses) {
  testing::KeyEventStream events;
  events.Type(kTrack2 + "\r").Pause(2000).Type(";2222").Dropped().Type("222?\r");
  events.Pause(2000).Type(kTrack2 + "\r");
  const auto keys = Open(events);
  EXPECT_EQ(ReadAll(*keys), kTrack2 + "\r;2222!" + kTrack2 + "\r");
}

TEST_F(EventKeySourceTest, FinishWaitsForEveryKeyToBeUp) {
  testing::KeyEventStream events;
  events.Type(";").Press(28).Pause(50).Release(28).Add(EV_SYN, SYN_REPORT, 0).Type("x");
  const auto keys = Open(events);
  EXPECT_EQ(keys->Next(), ';');
  EXPECT_EQ(keys->Next(), '\r');
  keys->Finish();  // reads Enter's release, and no further
  EXPECT_EQ(keys->Next(), 'x');
  keys->Finish();  // every key up: returns at once
  EXPECT_EQ(keys->Next(), std::nullopt);
}

TEST_F(EventKeySourceTest, FinishEndsWithTheInputWhateverIsHeld) {
  testing::KeyEventStream events;
  events.Press(28);
  const auto keys = Open(events);
  EXPECT_EQ(keys->Next(), '\r');
  keys->Finish();
  EXPECT_EQ(keys->Next(), std::nullopt);
}

}  // namespace
}  // namespace stripe
