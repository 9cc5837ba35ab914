#pragma once

#include "app/busy_view.h"
#include "core/settings_file.h"
#include "core/swipe_check.h"

namespace stripe {

// What the tester's controller needs of its window, whatever kit draws it: the memo the
// reader types into, and the covered settings panel.
class TesterView : public BusyView {
 public:
  virtual SwipeMemo& Memo() = 0;
  // Empties the memo and lets it take keys, drawn at once: programming then holds the
  // window for about a second.
  virtual void ClearMemo() = 0;
  virtual void FocusMemo() = 0;
  // Inserts a typed character at the caret; '\r' breaks the line.
  virtual void InsertTyped(char32_t character) = 0;
  virtual void ShowPanelEntry(int slot, int position, const StoredKeystroke& entry) = 0;
  // Panel switch `bit` (0 to 3).
  virtual void ShowPanelSwitch(int bit, bool ticked) = 0;
};

}  // namespace stripe
