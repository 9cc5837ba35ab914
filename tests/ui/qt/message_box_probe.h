#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace stripe::testing {

struct ShownBox {
  std::string Title;
  std::string Text;
  bool Icon = false;
  Qt::CursorShape Cursor = Qt::ArrowCursor;  // the cursor the user saw over the box
  friend bool operator==(const ShownBox&, const ShownBox&) = default;
  friend void PrintTo(const ShownBox& box, std::ostream* out) {
    *out << "{" << box.Title << " | " << box.Text << " | " << (box.Icon ? "icon" : "no icon")
         << " | cursor " << box.Cursor << "}";
  }
};

// Runs the action, answering each modal message box it opens with OK, and tells what each
// box said and which cursor was shown over it.
inline std::vector<ShownBox> AnswerMessageBoxes(const std::function<void()>& action) {
  std::vector<ShownBox> shown;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    const QCursor* cursor = QApplication::overrideCursor();
    shown.push_back({box->windowTitle().toStdString(), box->text().toStdString(),
                     box->icon() != QMessageBox::NoIcon,
                     cursor ? cursor->shape() : Qt::ArrowCursor});
    box->accept();
  });
  poll.start();
  action();
  return shown;
}

}  // namespace stripe::testing
