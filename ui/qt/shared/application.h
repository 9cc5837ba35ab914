#pragma once

#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/window_table.h"
#include "app/window_texts.h"
#include "core/desktop_session.h"
#include "ui/qt/shared/font_warm_up.h"

namespace stripe::qt {

// The application's title, as Qt takes it.
inline QString ApplicationTitle() {
  return QString::fromUtf8(kApplicationTitle);
}

// A font of the tables as this system can show it.
QFont FontOf(ControlFont which);
// The windows' own font, which every control has unless its row names another.
QFont DialogFont();
// The first of the families that this system has (the first named when it has none).
QFont FontOfFirstFamily(const QStringList& families);

// Shows a modal message box with the normal cursor, whatever cursor a command has set.
int ExecMessageBox(QMessageBox& box);
void ShowErrorBox(const QString& text);

// Whether the session has a display for Qt to draw on: a compositor or an X server, or a
// platform the user chose (QT_QPA_PLATFORM, e.g. offscreen).
bool CanShowWindows(const DesktopSession& session);
// One line on standard error: the program cannot show its windows here.
void SayNoDisplay(const char* program);

// Names the running program after its menu entry (`desktopFile`: Wayland's app_id, and the
// entry a task bar finds) and gives its windows the entry's icon.
void NameAfterMenuEntry(const char* desktopFile);

// The application as both programs start it: the font configuration is read while the
// application connects to the display.
class Application {
 public:
  Application(int& argc, char** argv, const char* desktopFile);

 private:
  FontConfigWarmUp fontConfig_;  // before the application: it starts first
  QApplication application_;
};

// Runs a program: its main window and the message loop. Whatever escapes is shown in an
// error box, and the program still ends with 0.
int RunApplication(int& argc, char** argv, const char* desktopFile,
                   const std::function<std::unique_ptr<QWidget>()>& makeMainWindow);

}  // namespace stripe::qt
