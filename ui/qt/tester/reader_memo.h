#pragma once

#include <QPlainTextEdit>
#include <functional>

#include "core/swipe_check.h"

namespace stripe::tester {

// The multi-line box the reader types into. Each typed character is read as the US layout
// gives it (from the physical key, whatever the desktop's layout, dead keys included), shown
// to the key-press handler first, and then inserted as usual; Enter breaks the line.
class ReaderMemo final : public QPlainTextEdit, public SwipeMemo {
  Q_OBJECT

 public:
  explicit ReaderMemo(QWidget* parent = nullptr);

  void SetKeyPressHandler(std::function<void(char)> handler) { keyPress_ = std::move(handler); }

  std::string LastLine() const override;
  void AppendLine(const std::string& line) override;
  void Disable() override { setEnabled(false); }
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void MoveCaretToEnd();

  std::function<void(char)> keyPress_;
};

}  // namespace stripe::tester
