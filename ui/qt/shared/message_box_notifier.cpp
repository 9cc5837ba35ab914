/*
 * Converts UTF-8 messages to QString and hands them to the shared box functions.
 */
#include "ui/qt/shared/message_box_notifier.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/qt/shared/application.h"

namespace stripe::qt {

void MessageBoxNotifier::ShowMessage(const std::string& text) {
  // With no window active the parent is null, and the box stands alone.
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), QString::fromStdString(text),
                  QMessageBox::Ok, QApplication::activeWindow());
  ExecMessageBox(box);
}

void MessageBoxNotifier::ShowError(const std::string& text) {
  ShowErrorBox(QString::fromStdString(text));
}

}  // namespace stripe::qt
