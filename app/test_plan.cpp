#include "app/test_plan.h"

#include "core/presets.h"
#include "core/system_texts.h"

namespace stripe {

const TestPlan kTrack2Plan{"track2", TestMode::Track2, kProgrammingTrack2, Track2Preset};
const TestPlan kTracks12Plan{"tracks12", TestMode::Tracks12, kProgrammingTracks12, Tracks12Preset};

const TestPlan* FindTestPlan(std::string_view name) {
  for (const TestPlan* plan : {&kTrack2Plan, &kTracks12Plan}) {
    if (name == plan->Name) return plan;
  }
  return nullptr;
}

void BeginTest(const TestPlan& plan, SwipeCheck& check, SwipeMemo& memo) {
  check.StartTest(plan.Mode);
  memo.AppendLine(plan.ProgressLine);
}

void AnnounceProgrammed(SwipeMemo& memo) {
  memo.AppendLine(kProgrammedText);
  memo.AppendLine(kSwipePrompt);
}

void AwaitCards(const TestPlan& plan, const TestLines& lines, SwipeCheck& check, SwipeMemo& memo) {
  check.StartTest(plan.Mode, lines);
  memo.AppendLine(kSwipePrompt);
}

}  // namespace stripe
