#pragma once

#include <QLineEdit>

namespace stripe::qt {

// A key code box: the user types at most `limit` characters, but a loaded name shows whole.
class CodeBox final : public QLineEdit {
  Q_OBJECT

 public:
  CodeBox(const QString& text, int limit, QWidget* parent = nullptr);
  // Shows a text from outside whole, whatever its length.
  void Show(const QString& text);

 private:
  QString accepted_;
};

}  // namespace stripe::qt
