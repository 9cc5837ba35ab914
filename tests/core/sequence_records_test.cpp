// Adapted settings remember what each adapted sequence must type: the records in the settings
// file, what the application waits for decided from them, and adapting again from that.
#include <gtest/gtest.h>

#include "core/layout_adaptation.h"
#include "core/presets.h"
#include "core/sequence_meaning.h"
#include "core/settings_file.h"
#include "tests/fakes/fake_layout.h"

namespace stripe::testing {
namespace {

constexpr Keystroke kSlash{0, 0x38};      // types ';' on ABNT2
constexpr Keystroke kSemicolon{0, 0x33};  // types 'ç' on ABNT2

// The track-2 test preset as the configurator saves it.
std::string Track2File() {
  return UpdatedSettingsFile("", Track2Preset);
}

LayoutOpener FakeOpener() {
  return FakeKeyboardLayouts().Open;
}

TEST(SequenceRecordsTest, AnAdaptedSequenceIsSavedWithWhatItTypesAndItsLayout) {
  FakeLayout br = AbntLayout();
  const LayoutAdaptation adapted = AdaptToLayout(Track2Preset, br, FakeOpener());
  const std::string saved = UpdatedSettingsFile(Track2File(), adapted.Settings);
  EXPECT_NE(saved.find("[4]\r\n0=00\r\n1=/\r\n2=00\r\n3=\r\n4=00\r\n5=\r\nwanted=;\r\nlayout=br\r\n"
                       "[5]\r\n"),
            std::string::npos)
      << saved;
  EXPECT_EQ(saved.find("wanted", saved.find("[5]")), std::string::npos) << saved;
  EXPECT_EQ(ToReaderSettings(ParseSettingsFile(saved)), adapted.Settings);

  // Saved with no records, the lines go and the file is as before.
  EXPECT_EQ(UpdatedSettingsFile(saved, Track2Preset), Track2File());
}

TEST(SequenceRecordsTest, AWantedTextIsWrittenInPlainAsciiAndReadBack) {
  const struct {
    std::string Wanted;
    std::string Entry;
  } cases[] = {
      {"?\r", "wanted=?\\x0D"},
      {"; '\"", "wanted=;\\x20\\x27\\x22"},
      {"\\\t", "wanted=\\x5C\\x09"},
  };
  for (const auto& c : cases) {
    ReaderSettings settings = Track2Preset;
    settings.Records[5] = SequenceRecord{c.Wanted, "us(intl)"};
    const std::string saved = UpdatedSettingsFile("", settings);
    EXPECT_NE(saved.find(c.Entry + "\r\nlayout=us(intl)\r\n"), std::string::npos) << saved;
    EXPECT_EQ(ParseSettingsFile(saved).Records[5], settings.Records[5]) << c.Entry;
  }
}

TEST(SequenceRecordsTest, ADamagedRecordIsNoneAndTheRestOfTheFileReadsAsBefore) {
  const std::string entries[] = {
      "wanted=\\x4\r\nlayout=br\r\n",
      "wanted=\\q20\r\nlayout=br\r\n",
      "wanted=;\r\n",
      "wanted=;\r\nlayout=\r\n",
      "wanted=\r\nlayout=br\r\n",
      // A layout that is a path: the keys count, and no host is asked to open it.
      "wanted=;\r\nlayout=../../../../tmp/x\r\n",
      "wanted=;\r\nlayout=/dev/stdin\r\n",
  };
  for (const std::string& entry : entries) {
    std::string file = Track2File();
    file.insert(file.find("[5]"), entry);
    const StoredSettings stored = ParseSettingsFile(file);
    EXPECT_FALSE(stored.Records[3]) << entry;
    EXPECT_EQ(ToReaderSettings(stored), Track2Preset) << entry;
  }
}

// The start adapted to ABNT2, as a save of the adaptation keeps it.
ReaderSettings AdaptedTrack2() {
  ReaderSettings settings = Track2Preset;
  settings.At(4, 1) = kSlash;
  settings.Records[3] = SequenceRecord{";", "br"};
  return settings;
}

TEST(SequenceMeaningsTest, ARecordCountsOnlyWhileTheKeysAreWhatAdaptingItGives) {
  const struct {
    const char* Case;
    void (*Change)(ReaderSettings&);
    bool Holds;
  } cases[] = {
      {"as adapted", [](ReaderSettings&) {}, true},
      {"its switch off now", [](ReaderSettings& s) { s.EnableFlags = 0; }, true},
      {"its key edited",
       [](ReaderSettings& s) {
         s.At(4, 1) = {kShift, 0x38};
       },
       false},
      {"a key added", [](ReaderSettings& s) { s.At(4, 2) = kSlash; }, false},
      {"a layout that does not exist", [](ReaderSettings& s) { s.Records[3]->Layout = "xx"; },
       false},
      {"a text the layout cannot type", [](ReaderSettings& s) { s.Records[3]->Wanted = "?"; },
       false},
      {"a text no keys of the reader's type", [](ReaderSettings& s) { s.Records[3]->Wanted = "é"; },
       false},
      {"a text of four characters", [](ReaderSettings& s) { s.Records[3]->Wanted = ";;;;"; },
       false},
  };
  for (const auto& c : cases) {
    ReaderSettings settings = AdaptedTrack2();
    c.Change(settings);
    const SequenceMeanings meanings = MeaningsOf(settings, FakeOpener());
    const SequenceMeaning& start = meanings[3];
    EXPECT_EQ(start.Adapted(), c.Holds) << c.Case;
    if (c.Holds) {
      EXPECT_EQ(start.Wanted, ";") << c.Case;
      EXPECT_EQ(start.AdaptedTo, "br") << c.Case;
      EXPECT_EQ(MeantSettings(settings, meanings).Slot(4), Track2Preset.Slot(4)) << c.Case;
    } else {
      EXPECT_EQ(start.UsKeys, settings.Slot(4)) << c.Case;  // the keys count
      EXPECT_EQ(MeantSettings(settings, meanings).Slot(4), settings.Slot(4)) << c.Case;
    }
    EXPECT_EQ(meanings[5].Wanted, "?\r") << c.Case;  // the end, its keys' own text
  }
}

TEST(SequenceMeaningsTest, ASaveKeepsTheRecordsThatHoldAndThoseThatCannotBeCheckedHere) {
  ReaderSettings settings = AdaptedTrack2();
  settings.Records[5] = SequenceRecord{"?\r", "de"};  // no layout "de" among the fakes
  settings.Records[0] = SequenceRecord{"%", "br"};    // the keys do not follow it
  const ReaderSettings kept = WithRecordsThatHold(settings, MeaningsOf(settings, FakeOpener()));
  EXPECT_EQ(kept.Records[3], settings.Records[3]);
  EXPECT_EQ(kept.Records[5], settings.Records[5]);
  EXPECT_FALSE(kept.Records[0]);
}

// Adapting starts from the meaning: again to the same layout nothing changes, to US the
// original keys come back.
TEST(SequenceMeaningsTest, AdaptingAnAdaptedSequenceAdaptsWhatItMeans) {
  FakeLayout br = AbntLayout();
  FakeLayout us = UsLayout();
  const LayoutAdaptation once = AdaptToLayout(Track2Preset, br, FakeOpener());
  const LayoutAdaptation twice = AdaptToLayout(once.Settings, br, FakeOpener());
  EXPECT_EQ(twice.Settings, once.Settings);
  EXPECT_EQ(AdaptationAdvice(twice), AdaptationAdvice(once));
  EXPECT_EQ(twice.Parts[0].Before, (KeySequence{kSemicolon, {}, {}}));
  const LayoutAdaptation back = AdaptToLayout(once.Settings, us, FakeOpener());
  EXPECT_EQ(back.Settings, Track2Preset);

  // Without the layouts to check them, the keys are what the settings mean.
  const LayoutAdaptation unchecked = AdaptToLayout(once.Settings, us);
  EXPECT_EQ(unchecked.Settings.Slot(4), (KeySequence{kSlash, {}, {}}));
}

TEST(SequenceMeaningsTest, TheUsKeysOfATextAreEachCharactersOwnKey) {
  EXPECT_EQ(UsKeysOf("?\r"), (KeySequence{Keystroke{kShift, 0x38}, Keystroke{0, 0x28}, {}}));
  EXPECT_EQ(UsKeysOf("\x05"), (KeySequence{Keystroke{kCtrl, 0x08}, {}, {}}));  // Ctrl+e
  EXPECT_EQ(UsKeysOf("é"), std::nullopt);
  EXPECT_EQ(UsKeysOf(""), std::nullopt);
  EXPECT_EQ(UsKeysOf("abcd"), std::nullopt);
}

}  // namespace
}  // namespace stripe::testing
