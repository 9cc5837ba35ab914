#include "reader_memo.h"

#include <QKeyEvent>
#include <QTextCursor>

#include "memo_lines.h"
#include "us_keyboard.h"

namespace stripe::tester {
namespace {

// The characters a key press types: the US layout's when the physical key is known, else
// the event's own text; Enter becomes a carriage return. Empty for keys that type nothing.
QString TypedCharacters(const QKeyEvent& event) {
  const auto modifiers = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (modifiers != Qt::NoModifier) return {};  // shortcuts keep their usual meaning
  if (event.nativeScanCode() != 0) {
    const auto us = UsCharacter(event.nativeScanCode(), event.modifiers() & Qt::ShiftModifier);
    if (us) return QString(QChar(*us));
  }
  if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
    return QString(QChar(kEnterKey));
  }
  QString text = event.text();
  text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
  return text;
}

}  // namespace

ReaderMemo::ReaderMemo(QWidget* parent) : QPlainTextEdit(parent) {}

std::string ReaderMemo::LastLine() const {
  return tester::LastLine(toPlainText().toStdString());
}

void ReaderMemo::AppendLine(const std::string& line) {
  MoveCaretToEnd();
  insertPlainText(QString::fromStdString(LineInsertion(toPlainText().toStdString(), line)));
  MoveCaretToEnd();
}

void ReaderMemo::MoveCaretToEnd() {
  QTextCursor cursor = textCursor();
  cursor.movePosition(QTextCursor::End);
  setTextCursor(cursor);
}

void ReaderMemo::keyPressEvent(QKeyEvent* event) {
  const QString typed = TypedCharacters(*event);
  if (typed.isEmpty()) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  for (const QChar character : typed) {
    if (keyPress_ && character.unicode() < 0x80) keyPress_(static_cast<char>(character.unicode()));
    // The handler may have ended the test; a disabled memo takes nothing more.
    if (!isEnabled()) break;
    insertPlainText(character == QChar(kEnterKey) ? QString("\n") : QString(character));
  }
  event->accept();
}

}  // namespace stripe::tester
