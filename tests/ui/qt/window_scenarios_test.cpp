// The keyboard table against the Qt windows, on the offscreen platform: keys go to whatever
// has the focus (or to an open menu or list), as the window system sends them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "tests/ui/window_rig.h"
#include "tests/ui/window_scenarios.h"
#include "ui/qt/configurator/configurator_window.h"
#include "ui/qt/tester/tester_window.h"

namespace stripe::testing {
namespace {

struct QtKey {
  Qt::Key Code;
  char Plain = 0;    // the character it types, when it types one
  char Shifted = 0;  // the same with Shift
};

QtKey QtKeyOf(Key key) {
  switch (key) {
    case Key::kEnter:
      return {Qt::Key_Return};
    case Key::kEscape:
      return {Qt::Key_Escape};
    case Key::kSpace:
      return {Qt::Key_Space, ' ', ' '};
    case Key::kTab:
      return {Qt::Key_Tab};
    case Key::kUp:
      return {Qt::Key_Up};
    case Key::kDown:
      return {Qt::Key_Down};
    case Key::kF4:
      return {Qt::Key_F4};
    case Key::kA:
      return {Qt::Key_A, 'a', 'A'};
    case Key::kB:
      return {Qt::Key_B, 'b', 'B'};
    case Key::kE:
      return {Qt::Key_E, 'e', 'E'};
    case Key::kP:
      return {Qt::Key_P, 'p', 'P'};
    case Key::kR:
      return {Qt::Key_R, 'r', 'R'};
    case Key::kS:
      return {Qt::Key_S, 's', 'S'};
    case Key::kX:
      return {Qt::Key_X, 'x', 'X'};
    case Key::k1:
      return {Qt::Key_1, '1', '!'};
    case Key::k2:
      return {Qt::Key_2, '2', '@'};
    case Key::k5:
      return {Qt::Key_5, '5', '%'};
    case Key::kSemicolon:
      return {Qt::Key_Semicolon, ';', ':'};
    case Key::kSlash:
      return {Qt::Key_Slash, '/', '?'};
  }
  return {Qt::Key_unknown};
}

template <typename Window>
class QtDriver final : public KitDriver {
 public:
  explicit QtDriver(std::vector<FakeDevice> devices) : rig_(std::move(devices)) {
    rig_.window.show();
    QApplication::setActiveWindow(&rig_.window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&rig_.window));
  }

  FakeHidHost& Host() override { return rig_.host; }
  RecordingNotifier& Notifier() override { return rig_.notifier; }
  std::filesystem::path Folder() override { return rig_.dir.path(); }

  void Click(const std::string& control) override {
    QTest::mouseClick(Find<QPushButton>(control), Qt::LeftButton);
  }
  void Pick(const std::string& keyBox, const std::string& name) override {
    auto* box = Find<QComboBox>(keyBox);
    box->setCurrentIndex(
        box->findText(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchCaseSensitive));
  }
  void Focus(const std::string& control) override {
    Find<QWidget>(control)->setFocus(Qt::OtherFocusReason);
  }
  std::vector<std::string> Press(const std::vector<Stroke>& keys) override {
    std::vector<std::string> trail;
    for (const Stroke& stroke : keys) {
      Press(stroke);
      trail.push_back(Focused());
    }
    return trail;
  }
  void Press(const Stroke& stroke) {
    // As the window system routes a key: to an open menu or list (its focused part), else
    // to the focused control.
    QWidget* target = QApplication::activePopupWidget();
    if (target && target->focusWidget()) target = target->focusWidget();
    if (!target) target = QApplication::focusWidget();
    if (!target) target = &rig_.window;
    const QtKey key = QtKeyOf(stroke.Pressed);
    Qt::KeyboardModifiers modifiers;
    if (stroke.Shift) modifiers |= Qt::ShiftModifier;
    if (stroke.Alt) modifiers |= Qt::AltModifier;
    if (key.Plain && !stroke.Alt) {
      // A character key types its character as the US layout has it.
      QTest::keyClick(target, stroke.Shift ? key.Shifted : key.Plain, modifiers);
    } else {
      QTest::keyClick(target, key.Code, modifiers);
    }
    // A window the key opened becomes the active one as the window system says so.
    QCoreApplication::processEvents();
    // An access key shows its button pressed a moment before it clicks: wait for that click.
    for (auto* button : rig_.window.template findChildren<QAbstractButton*>()) {
      if (button->isDown()) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !button->isDown(); }));
      }
    }
  }

  std::string Focused() override {
    // A key box's line edit has no name of its own: the box it belongs to does.
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
      if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_")) {
        return widget->objectName().toStdString();
      }
    }
    return {};
  }
  // What a screen reader reads when the control has the focus: an editable box's line edit;
  // a list by the label it is labelled by, without the label's colon (Qt names a list by its
  // value on Linux).
  std::string AccessibleName(const std::string& control) override {
    QWidget* widget = Find<QWidget>(control);
    auto* box = qobject_cast<QComboBox*>(widget);
    if (box && box->lineEdit()) widget = box->lineEdit();
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
    if (!spoken) return {};
    if (box && !box->lineEdit()) {
      const auto labels = spoken->relations(QAccessible::Label);
      if (labels.isEmpty()) return {};
      QString name = labels.front().first->text(QAccessible::Name);
      if (name.endsWith(':')) name.chop(1);
      return name.toStdString();
    }
    return spoken->text(QAccessible::Name).toStdString();
  }
  std::string Text(const std::string& control) override {
    QWidget* widget = Find<QWidget>(control);
    if (auto* box = qobject_cast<QComboBox*>(widget)) return box->currentText().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text().toStdString();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
      return memo->toPlainText().toStdString();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
    ADD_FAILURE() << control << " holds no text";
    return {};
  }
  bool Ticked(const std::string& control) override { return Find<QCheckBox>(control)->isChecked(); }
  bool ListOpen(const std::string& keyBox) override {
    return Find<QComboBox>(keyBox)->view()->isVisible();
  }
  bool Closed() override { return !rig_.window.isVisible(); }
  bool Shown(const std::string& window) override {
    auto* found = rig_.window.template findChild<QWidget*>(QString::fromStdString(window));
    return found && found->isVisible();
  }

 private:
  template <typename Widget>
  Widget* Find(const std::string& name) {
    auto* widget = rig_.window.template findChild<Widget*>(QString::fromStdString(name));
    if (!widget) {
      ADD_FAILURE() << "no control " << name;
      throw std::runtime_error("no control " + name);
    }
    return widget;
  }

  WindowRig<Window> rig_;
};

class QtConfiguratorKeys : public ::testing::TestWithParam<WindowScenario> {};
class QtTesterKeys : public ::testing::TestWithParam<WindowScenario> {};

TEST_P(QtConfiguratorKeys, AsTheFormHandlesThem) {
  QtDriver<configurator::ConfiguratorWindow> kit(ScenarioReaders(GetParam()));
  RunWindowScenario(GetParam(), kit);
}

TEST_P(QtTesterKeys, AsTheFormHandlesThem) {
  QtDriver<tester::TesterWindow> kit(ScenarioReaders(GetParam()));
  RunWindowScenario(GetParam(), kit);
}

std::string ScenarioName(const ::testing::TestParamInfo<WindowScenario>& info) {
  return info.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Table, QtConfiguratorKeys,
                         ::testing::ValuesIn(WindowScenariosOf(Program::kConfigurator)),
                         ScenarioName);
INSTANTIATE_TEST_SUITE_P(Table, QtTesterKeys,
                         ::testing::ValuesIn(WindowScenariosOf(Program::kTester)), ScenarioName);

}  // namespace
}  // namespace stripe::testing
