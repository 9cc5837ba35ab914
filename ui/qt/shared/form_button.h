#pragma once

#include <QPushButton>
#include <QString>

namespace stripe::qt {

// A push button as the forms' buttons behave on Windows: the focused one is the default, so
// that Enter clicks it as Space does. Outside a dialog Qt leaves Enter on a button unused.
inline QPushButton* FormButton(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setAutoDefault(true);
  return button;
}

}  // namespace stripe::qt
