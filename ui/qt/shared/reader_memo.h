#pragma once

#include <QPlainTextEdit>
#include <functional>

#include "app/memo_key.h"
#include "core/swipe_check.h"

namespace stripe::qt {

// The multi-line box the reader types into. Each key press goes to the key handler as the
// kit reads it (the physical key, whatever the desktop's layout, dead keys included); the
// handler inserts what it types, or leaves the key to the box.
class ReaderMemo final : public QPlainTextEdit, public SwipeMemo {
  Q_OBJECT

 public:
  explicit ReaderMemo(QWidget* parent = nullptr);

  // `handler` answers whether it took the key.
  void SetKeyHandler(std::function<bool(const MemoKey&)> handler) { handler_ = std::move(handler); }
  // A character at the caret; '\r' breaks the line.
  void InsertTyped(char32_t character);

  std::string LastLine() const override;
  void AppendLine(const std::string& line) override;
  void Disable() override { setEnabled(false); }
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void MoveCaretToEnd();

  std::function<bool(const MemoKey&)> handler_;
};

}  // namespace stripe::qt
