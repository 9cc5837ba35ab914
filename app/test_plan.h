#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/reader_settings.h"
#include "core/swipe_check.h"

namespace stripe {

// One of the two tests of a reader: the settings that make it type each track as its own
// line, how those lines are judged, and what the memo says while it is programmed. The
// tester's buttons, `stripectl test` and the bench station all run these.
struct TestPlan {
  const char* Name;  // stripectl's word for it
  TestMode Mode;
  const char* ProgressLine;
  const ReaderSettings& Preset;
};

extern const TestPlan kTrack2Plan;
extern const TestPlan kTracks12Plan;

// Both, in the tester's order: the one table of the tests' names, cards and presets.
const std::vector<const TestPlan*>& TestPlans();
// Their names, stripectl's words for them: "track2", "tracks12".
std::vector<std::string> TestPlanNames();

// The plan stripectl names so; nothing for any other word.
const TestPlan* FindTestPlan(std::string_view name);

// What the plan's test card gives with the plan's preset: the lines its test waits for.
TestLines PlanLines(const TestPlan& plan);

// Arms the check for the plan's cards and writes the progress line, before programming.
void BeginTest(const TestPlan& plan, SwipeCheck& check, SwipeMemo& memo);

// What the memo says once the reader took the preset: the first card may come.
void AnnounceProgrammed(SwipeMemo& memo);

// Arms the check for cards of a reader programmed elsewhere (the station programs its own
// settings file), judged against the lines those settings give the card: the prompt alone.
void AwaitCards(const TestPlan& plan, const TestLines& lines, SwipeCheck& check, SwipeMemo& memo);

}  // namespace stripe
