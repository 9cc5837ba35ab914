#include "ui/qt/shared/application.h"

#include <QFontDatabase>

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <string>

#include "app/window_fonts.h"

// Resources of a static library must be registered by name, from the global namespace.
static void RegisterProgramIcon() {
  Q_INIT_RESOURCE(program_icon);
}

namespace stripe::qt {

QFont FontOfFirstFamily(const QStringList& families) {
  // Asked by name, a font the system lacks sends Qt through fontconfig's list of fallbacks
  // (about a tenth of the configurator's start); the database knows at once which it has.
  // Looked up in its list rather than with hasFamily(), which first runs each name through
  // fontconfig's substitutions to find an alias no window here asks for.
  const QStringList present = QFontDatabase::families();
  for (const QString& family : families) {
    if (present.contains(family, Qt::CaseInsensitive)) return QFont(family);
  }
  return QFont(families.value(0));
}

QFont FontOf(ControlFont which) {
  const FontLook& look = LookOf(which);
  QStringList families;
  for (const std::string& family : look.Families) families << QString::fromStdString(family);
  QFont font = FontOfFirstFamily(families);
  font.setStyleHint(look.Monospace ? QFont::Monospace : QFont::SansSerif);
  font.setPixelSize(look.PixelHeight);
  if (font.family().compare(families.value(0), Qt::CaseInsensitive) != 0) {
    font.setStretch(look.StandInStretch);
  }
  return font;
}

QFont DialogFont() {
  return FontOf(ControlFont::Dialog);
}

int ExecMessageBox(QMessageBox& box) {
  // A command may still hold the wait cursor when it has to say why it failed; the box
  // waits for the user, so it shows the normal one.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int result = box.exec();
  QApplication::restoreOverrideCursor();
  return result;
}

void ShowErrorBox(const QString& text) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  ExecMessageBox(box);
}

bool CanShowWindows(const DesktopSession& session) {
  return session.Compositor || session.XServer || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void SayNoDisplay(const char* program) {
  const std::string path = program;
  const std::string name = path.substr(path.find_last_of('/') + 1);
  std::fprintf(stderr, "%s: no graphical display here (DISPLAY and WAYLAND_DISPLAY are unset)\n",
               name.c_str());
}

void NameAfterMenuEntry(const char* desktopFile) {
  RegisterProgramIcon();
  QGuiApplication::setDesktopFileName(QString::fromUtf8(desktopFile));
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/cartavox-stripe-%1.png").arg(size), QSize(size, size));
  }
  QApplication::setWindowIcon(icon);
}

Application::Application(int& argc, char** argv, const char* desktopFile)
    : application_(argc, argv) {
  fontConfig_.Finish();
  QApplication::setApplicationName(ApplicationTitle());
  NameAfterMenuEntry(desktopFile);
  // Every text of the programs, their drop-down lists and message boxes too, in the font the
  // windows were drawn for. Qt lays out each new line edit's text once in the application's
  // font before its own: with another font there, each window would load a second face only
  // for that.
  QApplication::setFont(DialogFont());
}

int RunApplication(int& argc, char** argv, const char* desktopFile,
                   const std::function<std::unique_ptr<QWidget>()>& makeMainWindow) {
  Application application(argc, argv, desktopFile);
  try {
    const auto window = makeMainWindow();
    window->show();
    QApplication::exec();
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromStdString(error.what()));
  }
  return 0;
}

}  // namespace stripe::qt
