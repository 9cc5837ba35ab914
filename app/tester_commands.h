#pragma once

#include <array>

#include "app/test_plan.h"
#include "app/window_table.h"

namespace stripe {

// What each of the tester's buttons does: run a test plan, or show a settings file in the
// covered panel.
struct TesterCommandRow {
  WindowCommand Command;
  const TestPlan* Plan;   // null for a panel file
  const char* PanelFile;  // null for a test
};

extern const std::array<TesterCommandRow, 4> kTesterCommands;

}  // namespace stripe
