#pragma once

#include <QLineEdit>

namespace stripe::tester {

// A key code box: the user types at most two characters, but a loaded name shows whole.
class CodeBox final : public QLineEdit {
  Q_OBJECT

 public:
  explicit CodeBox(const QString& text, QWidget* parent = nullptr);
  // Shows a text from outside whole, whatever its length.
  void Show(const QString& text);

 private:
  QString accepted_;
};

}  // namespace stripe::tester
