#include "ui/qt/tester/code_box.h"

namespace stripe::tester {
namespace {
constexpr int kTypedLimit = 2;
}

CodeBox::CodeBox(const QString& text, QWidget* parent) : QLineEdit(parent) {
  Show(text);
  // Typing may shorten a loaded name but never grow a text past the limit.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& edited) {
    if (edited.size() > kTypedLimit && edited.size() > accepted_.size()) {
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

}  // namespace stripe::tester
