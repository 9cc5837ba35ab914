/*
 * Defines the two reader tests and the steps they share. A plan ties a card mode to the preset
 * programmed for it, and the lines a swipe is judged against are worked out from that same preset,
 * so the two cannot drift apart. The check is armed before programming, and the swipe prompt
 * follows once the reader has taken the preset.
 */
#include "app/test_plan.h"

#include "core/presets.h"
#include "core/system_texts.h"
#include "core/test_lines.h"

namespace stripe {

const TestPlan kTrack2Plan{"track2", TestMode::Track2, kProgrammingTrack2, Track2Preset};
const TestPlan kTracks12Plan{"tracks12", TestMode::Tracks12, kProgrammingTracks12, Tracks12Preset};

const std::vector<const TestPlan*>& TestPlans() {
  static const std::vector<const TestPlan*> plans{&kTrack2Plan, &kTracks12Plan};
  return plans;
}

std::vector<std::string> TestPlanNames() {
  std::vector<std::string> names;
  for (const TestPlan* plan : TestPlans()) names.emplace_back(plan->Name);
  return names;
}

const TestPlan* FindTestPlan(std::string_view name) {
  for (const TestPlan* plan : TestPlans()) {
    if (name == plan->Name) return plan;
  }
  return nullptr;
}

// The result is dereferenced unchecked and the reason dropped, so a new plan needs a preset that
// yields lines for its mode.
TestLines PlanLines(const TestPlan& plan) {
  std::string why;
  // A test's preset types each track of its card as one line ended by Enter.
  return *TestLinesFor(plan.Preset, plan.Mode, why);
}

void BeginTest(const TestPlan& plan, SwipeCheck& check, SwipeMemo& memo) {
  check.StartTest(plan.Mode, PlanLines(plan));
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
