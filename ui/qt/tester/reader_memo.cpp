#include "ui/qt/tester/reader_memo.h"

#include <QKeyEvent>
#include <QTextCursor>

#include "core/memo_lines.h"
#include "core/us_keyboard.h"

namespace stripe::tester {
namespace {

// The characters a key press types: the US layout's when the physical key is known, else
// the event's own text; Enter becomes a carriage return. Empty for keys that type nothing.
QString TypedCharacters(const QKeyEvent& event) {
  const auto modifiers = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (modifiers != Qt::NoModifier) return {};  // shortcuts keep their usual meaning
  if (event.nativeScanCode() != 0) {
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    // Caps Lock is no modifier Qt reports; the desktop's own letter shows it: a letter whose
    // case is not the one Shift alone gives.
    const QString text = event.text();
    const bool capsLock = text.size() == 1 && text[0].isLetter() && text[0].isUpper() != shift;
    if (const auto us = UsCharacter(event.nativeScanCode(), shift, capsLock)) {
      return QString(QChar(*us));
    }
  }
  if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
    return QString(QChar(kEnterKey));
  }
  QString text = event.text();
  text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
  return text;
}

}  // namespace

ReaderMemo::ReaderMemo(QWidget* parent) : QPlainTextEdit(parent) {
  // No input method between the keys and the memo: its compose step would take a dead key of
  // the desktop's layout ("^" on ABNT2, "=" on a German keyboard) and merge it with the next
  // key before the key handler sees either. Every key comes here whole and is read by its
  // position.
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

QVariant ReaderMemo::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Asked again whenever the memo takes the focus: the answer stays no.
  if (query == Qt::ImEnabled) return false;
  return QPlainTextEdit::inputMethodQuery(query);
}

std::string ReaderMemo::LastLine() const {
  return stripe::LastLine(toPlainText().toStdString());
}

void ReaderMemo::AppendLine(const std::string& line) {
  MoveCaretToEnd();
  insertPlainText(QString::fromStdString(LineInsertion(toPlainText().toStdString(), line)));
  MoveCaretToEnd();
  // Text the program inserts does not scroll the memo by itself; the last verdicts and
  // "Fim do Teste" must stay in sight.
  ensureCursorVisible();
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
    // The check knows only what a reader types, plain ASCII; anything else still goes into
    // the line, which then cannot match and fails as it should.
    if (keyPress_ && character.unicode() < 0x80) keyPress_(static_cast<char>(character.unicode()));
    // The handler may have ended the test; a disabled memo takes nothing more.
    if (!isEnabled()) break;
    insertPlainText(character == QChar(kEnterKey) ? QString("\n") : QString(character));
  }
  event->accept();
}

}  // namespace stripe::tester
