#pragma once

namespace stripe {

// A window that can show it is busy: the wait cursor while a command holds it.
class BusyView {
 public:
  virtual ~BusyView() = default;
  virtual void SetBusy(bool busy) = 0;
};

// Busy from construction until Release or the end of the scope; released early so that a
// message box shows the normal cursor.
class BusyScope {
 public:
  explicit BusyScope(BusyView& view) : view_(view) { view_.SetBusy(true); }
  ~BusyScope() { Release(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  void Release() {
    if (active_) view_.SetBusy(false);
    active_ = false;
  }

 private:
  BusyView& view_;
  bool active_ = true;
};

}  // namespace stripe
