#pragma once

#include <QApplication>
#include <optional>

namespace stripe::qt {

// A wait cursor while a command holds the window; released early before a message box.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { Release(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
  void Release() {
    if (active_) QApplication::restoreOverrideCursor();
    active_ = false;
  }

 private:
  bool active_ = true;
};

// The wait cursor as a controller switches it on and off.
class BusyCursorSwitch {
 public:
  void Set(bool busy) {
    if (busy) {
      cursor_.emplace();
    } else {
      cursor_.reset();
    }
  }

 private:
  std::optional<BusyCursor> cursor_;
};

}  // namespace stripe::qt
