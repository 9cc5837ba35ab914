#include "ui/qt/shared/reader_memo.h"

#include <QKeyEvent>
#include <QTextCursor>

#include "core/memo_lines.h"
#include "core/us_keyboard.h"

namespace stripe::qt {
namespace {

MemoKey ReadKey(const QKeyEvent& event) {
  MemoKey key;
  key.CtrlOrAlt = (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier;
  key.Enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
  key.Text = event.text().toStdU32String();
  if (event.nativeScanCode() != 0) {
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    // Caps Lock is no modifier Qt reports; the desktop's own letter shows it: a letter whose
    // case is not the one Shift alone gives.
    const QString text = event.text();
    const bool capsLock = text.size() == 1 && text[0].isLetter() && text[0].isUpper() != shift;
    key.UsCharacter = UsCharacterOfXkbKeycode(event.nativeScanCode(), shift, capsLock);
  }
  return key;
}

}  // namespace

ReaderMemo::ReaderMemo(QWidget* parent) : QPlainTextEdit(parent) {
  // No input method between the keys and the memo: its compose step would take a dead key of
  // the desktop's layout ("^" on ABNT2, "=" on a German keyboard) and merge it with the next
  // key before the key handler sees either. Every key comes here whole and is read by its
  // position.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  // As a Windows memo: Tab moves on to the next control instead of typing into the card's
  // line.
  setTabChangesFocus(true);
}

QVariant ReaderMemo::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Asked again whenever the memo takes the focus: the answer stays no.
  if (query == Qt::ImEnabled) return false;
  return QPlainTextEdit::inputMethodQuery(query);
}

void ReaderMemo::InsertTyped(char32_t character) {
  insertPlainText(character == U'\r' ? QString("\n") : QString::fromUcs4(&character, 1));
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
  if (handler_ && handler_(ReadKey(*event))) {
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

}  // namespace stripe::qt
