/*
 * Records the fakes' ABNT2 and US layouts and holds the recordings to what they came from.
 * RecordLayout turns a layout into plain data; PlayRecordedLayout makes that data a layout again,
 * which must answer each pair of recorded keystrokes as the fake does. The same data goes out as
 * JSON and back, and is matched against the key map a browser reports. A layout remembers a dead
 * key between presses, so each comparison starts from Reset.
 */
#include "core/recorded_layout.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_layout.h"

namespace stripe {
namespace {

using testing::AbntLayout;
using testing::UsLayout;

// Modifiers first, then the key's HID usage, which names a place on the keyboard, not a character.
// The names follow the US legends: kSemicolon types ';' there and 'ç' on ABNT2.
constexpr Keystroke kSemicolon{0, 0x33};
constexpr Keystroke kSlash{0, 0x38};
constexpr Keystroke kShiftSlash{kShift, 0x38};
constexpr Keystroke kShiftSix{kShift, 0x23};  // the dead diaeresis on ABNT2
constexpr Keystroke kQuote{0, 0x34};          // the dead tilde
constexpr Keystroke kE{0, 0x08};
constexpr Keystroke kSpace{0, 0x2C};
constexpr Keystroke kCtrlA{kCtrl, 0x04};

// What a layout types for keys pressed one after another from a fresh start.
std::string Typed(KeyboardLayout& layout, std::initializer_list<Keystroke> keys) {
  // Without this a dead key left pending by an earlier call would join the first key here.
  layout.Reset();
  std::string text;
  for (Keystroke key : keys) text += layout.Press(key).Text;
  return text;
}

TEST(RecordedLayoutTest, PlayedBackItTypesAsTheLayoutItWasRecordedFrom) {
  testing::FakeLayout abnt = AbntLayout();
  auto played = PlayRecordedLayout(RecordLayout(abnt));
  EXPECT_EQ(played->Name(), "br");
  // ABNT2's keys where the US layout has others, its dead keys and what they make.
  EXPECT_EQ(Typed(*played, {kSemicolon}), "ç");
  EXPECT_EQ(Typed(*played, {kSlash, kShiftSlash}), ";:");
  EXPECT_EQ(Typed(*played, {kShiftSix, kE}), "ë");
  EXPECT_EQ(Typed(*played, {kQuote, kSpace}), "~");
  // The fake makes nothing of tilde and 'e', so the accent is dropped and the letter comes alone.
  EXPECT_EQ(Typed(*played, {kQuote, kE}), "e");
  played->Reset();
  // Pressed directly, since Typed keeps only Text and would lose the dead key's own fields.
  const LayoutOutput dead = played->Press(kQuote);
  EXPECT_TRUE(dead.Dead);
  EXPECT_EQ(dead.DeadText, "~");
  // Every key alone and after every dead key, as the fake itself types them.
  for (Keystroke first : RecordedKeystrokes()) {
    for (Keystroke second : RecordedKeystrokes()) {
      abnt.Reset();
      played->Reset();
      // A braced list is evaluated left to right, so the fake gets first before second and a dead
      // key carries into the second press.
      const LayoutOutput expected[] = {abnt.Press(first), abnt.Press(second)};
      ASSERT_EQ(played->Press(first), expected[0]);
      ASSERT_EQ(played->Press(second), expected[1])
          << int(first.Modifiers) << ":" << int(first.Usage) << " then " << int(second.Modifiers)
          << ":" << int(second.Usage);
    }
  }
}

TEST(RecordedLayoutTest, ItsJsonReadsBackAsTheSameRecording) {
  testing::FakeLayout abnt = AbntLayout();
  testing::FakeLayout us = UsLayout();
  const std::vector<RecordedLayout> recorded{RecordLayout(abnt), RecordLayout(us)};
  std::string error;
  const auto read = ReadRecordedLayouts(RecordedLayoutsJson(recorded), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, recorded);
}

TEST(RecordedLayoutTest, TextThatIsNoRecordingIsRefusedWithItsReason) {
  const std::string longName(65, 'a');
  const std::string longText(17, 'x');
  // Sixty-five layouts, each well formed on its own, so it is their number that gets the text
  // refused.
  std::string many = "[";
  for (int i = 0; i < 65; ++i) {
    many += std::string(i ? "," : "") +
            R"({"name":"us","ctrl_keeps_dead_key":false,"alone":[],"after_dead_key":[]})";
  }
  many += "]";
  const struct {
    std::string Json;
    std::string Says;
  } cases[] = {
      {"", "not a JSON array of layouts"},
      {"{}", "not a JSON array of layouts"},
      {"[1]", "layout 1 is no recorded layout"},
      {R"([{"name":"us"}])", "layout 1 is no recorded layout"},
      {R"([{"name":")" + longName +
           R"(","ctrl_keeps_dead_key":false,"alone":[],)"
           R"("after_dead_key":[]}])",
       "layout 1 is no recorded layout"},
      // A usage the reader has no key for, a modifier it never sends.
      {R"([{"name":"us","ctrl_keeps_dead_key":false,"alone":[[0,224,"x"]],"after_dead_key":[]}])",
       "layout 1 is no recorded layout"},
      {R"([{"name":"us","ctrl_keeps_dead_key":false,"alone":[[8,4,"a"]],"after_dead_key":[]}])",
       "layout 1 is no recorded layout"},
      {R"([{"name":"us","ctrl_keeps_dead_key":false,"alone":[[0,4,")" + longText +
           R"("]],"after_dead_key":[]}])",
       "layout 1 is no recorded layout"},
      {R"([{"name":"us","ctrl_keeps_dead_key":false,"alone":[[0,4,"",7]],"after_dead_key":[]}])",
       "layout 1 is no recorded layout"},
      {R"([{"name":"us","ctrl_keeps_dead_key":false,"alone":[],"after_dead_key":[[0,4,"a"]]}])",
       "layout 1 is no recorded layout"},
      {"[\"\xff\"]", "not a JSON array of layouts"},
      {many, "more layouts than a page offers"},
  };
  // Layouts in the reason count from 1. The text with the byte FF is not valid UTF-8, so the whole
  // of it is refused as JSON, not its first element.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadRecordedLayouts(c.Json, error)) << c.Json;
    EXPECT_EQ(error, c.Says) << c.Json;
  }
}

TEST(RecordedLayoutTest, ABrowsersKeyMapIsTheFirstLayoutThatAgreesWithEveryKey) {
  testing::FakeLayout abnt = AbntLayout();
  testing::FakeLayout us = UsLayout();
  // RecognizeLayout answers with a position in this list: 0 is ABNT2, 1 is US.
  const std::vector<RecordedLayout> layouts{RecordLayout(abnt), RecordLayout(us)};
  // What Chromium's navigator.keyboard.getLayoutMap() gives on each desktop, some keys of it;
  // a dead key's character is left out, as browsers give it each in their own way.
  const std::map<std::string, std::string> abntMap{
      {"KeyA", "a"}, {"Semicolon", "ç"}, {"Slash", ";"}, {"Quote", "'"}, {"IntlRo", "/"}};
  const std::map<std::string, std::string> usMap{
      {"KeyA", "a"}, {"Semicolon", ";"}, {"Slash", "/"}, {"Quote", "'"}};
  // Neither recording types 'ö' on Semicolon, and a nearest match is not an answer.
  const std::map<std::string, std::string> german{{"KeyY", "z"}, {"Semicolon", "ö"}};
  EXPECT_EQ(RecognizeLayout(abntMap, layouts), 0u);
  EXPECT_EQ(RecognizeLayout(usMap, layouts), 1u);
  EXPECT_EQ(RecognizeLayout(german, layouts), std::nullopt);
  // An empty map disagrees with no layout, yet it must not pick the first one.
  EXPECT_EQ(RecognizeLayout({}, layouts), std::nullopt);
}

}  // namespace
}  // namespace stripe
