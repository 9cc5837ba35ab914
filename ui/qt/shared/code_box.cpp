#include "ui/qt/shared/code_box.h"

namespace stripe::qt {

CodeBox::CodeBox(const QString& text, int limit, QWidget* parent) : QLineEdit(parent) {
  Show(text);
  // Typing may shorten a loaded name but never grow a text past the limit.
  connect(this, &QLineEdit::textEdited, this, [this, limit](const QString& edited) {
    if (limit > 0 && edited.size() > limit && edited.size() > accepted_.size()) {
      const int caret = cursorPosition() - static_cast<int>(edited.size() - accepted_.size());
      setText(accepted_);
      setCursorPosition(caret);
      return;
    }
    accepted_ = edited;
  });
}

void CodeBox::Show(const QString& text) {
  accepted_ = text;
  setText(text);
}

}  // namespace stripe::qt
