#include "application.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

namespace stripe::gui {

QFont DialogFont() {
  // The layout was drawn for MS Sans Serif; the metric-compatible Liberation Sans keeps the
  // captions inside their boxes where that font is missing.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"),
                              QStringLiteral("DejaVu Sans Condensed")});
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

void ShowErrorBox(const QString& text) {
  QMessageBox box(QMessageBox::Critical, kApplicationTitle, text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

int RunApplication(int& argc, char** argv,
                   const std::function<std::unique_ptr<QWidget>()>& makeMainWindow) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(kApplicationTitle);
  try {
    const auto window = makeMainWindow();
    window->show();
    QApplication::exec();
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromStdString(error.what()));
  }
  return 0;
}

}  // namespace stripe::gui
