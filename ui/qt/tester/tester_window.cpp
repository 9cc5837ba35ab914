#include "ui/qt/tester/tester_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "app/test_plan.h"
#include "app/tester_layout.h"
#include "app/window_texts.h"
#include "core/system_texts.h"
#include "ui/qt/shared/application.h"
#include "ui/qt/shared/enable_boxes.h"
#include "ui/qt/shared/form_button.h"
#include "ui/qt/shared/placement.h"
#include "ui/qt/tester/code_box.h"
#include "ui/qt/tester/reader_memo.h"

namespace stripe::tester {
namespace {

using gui::Place;
using gui::PositionName;

template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace

TForm1::TForm1(ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
               SettingsPlaces settingsPlaces, QWidget* parent)
    : QWidget(parent), controller_(*this, link, sleeper, notifier, std::move(settingsPlaces)) {
  setObjectName("Form1");
  setWindowTitle(QString::fromUtf8(kTesterTitle));
  setFont(gui::DialogFont());
  resize(layout::kClientWidth, layout::kClientHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }

  // Created first, so that the test group stacks above it and hides it; the Tab key still
  // reaches it first.
  createPanel();
  createTestGroup();
  createPanelButtons();
  testGroup_->raise();
}

void TForm1::createPanel() {
  for (std::size_t group = 0; group < layout::kPanelGroups.size(); ++group) {
    createPanelGroup(group);
  }
  for (std::size_t i = 0; i < layout::kEnableBoxes.size(); ++i) {
    const auto& entry = layout::kEnableBoxes[i];
    enableBoxes_[i] = Named(new QCheckBox(entry.Caption, this), entry.Name);
    Place(enableBoxes_[i], entry.Place);
  }
}

void TForm1::createPanelGroup(std::size_t groupIndex) {
  const layout::PanelGroup& entry = layout::kPanelGroups[groupIndex];
  auto* group = Named(new QGroupBox(entry.Caption, this), entry.Name);
  Place(group, entry.Place);
  for (std::size_t row = 0; row < entry.Slots.size(); ++row) {
    const int slot = entry.Slots[row];
    const QPoint rowOrigin(layout::kColumnLeft,
                           layout::kRowTop + static_cast<int>(row) * layout::kRowHeight);
    auto* caption = new QLabel(layout::kRowCaptions[row], group);
    caption->move(rowOrigin);
    for (int position = 1; position <= kPositionsPerSlot; ++position) {
      const QPoint cell = rowOrigin + QPoint((position - 1) * layout::kColumnWidth, 0);
      auto*& ctrl = ctrlBoxes_.At(slot, position);
      ctrl = Named(new QCheckBox("CTRL", group), PositionName("ctrl", slot, position));
      Place(ctrl, layout::kCtrlInCell, cell);
      auto*& shift = shiftBoxes_.At(slot, position);
      shift = Named(new QCheckBox("SHIFT", group), PositionName("shift", slot, position));
      Place(shift, layout::kShiftInCell, cell);
      Place(new QLabel(QString::fromUtf8("Código:"), group), layout::kCodeLabelInCell, cell);
      auto*& code = codeBoxes_.At(slot, position);
      code = Named(new CodeBox("0", group), PositionName("code", slot, position));
      Place(code, layout::kCodeInCell, cell);
    }
  }
}

void TForm1::createTestGroup() {
  testGroup_ =
      Named(new QGroupBox(QString::fromUtf8("Teste do Leitor Magnético USB "), this), "GroupBox1");
  testGroup_->setAutoFillBackground(true);  // it covers the panel
  Place(testGroup_, layout::kTestGroup);

  memo_ = Named(new ReaderMemo(testGroup_), "Memo1");
  Place(memo_, layout::kMemo);
  // As a Windows memo: Tab moves on to the next control instead of typing into the card's
  // line.
  memo_->setTabChangesFocus(true);
  memo_->setPlainText(QString::fromUtf8(kInitialMemoText));
  memo_->setEnabled(false);
  memo_->SetKeyPressHandler([this](char key) { Memo1KeyPress(key); });

  auto* track2 = Named(gui::FormButton("Trilha 2", testGroup_), "Button1");
  Place(track2, layout::kTrack2Button);
  connect(track2, &QPushButton::clicked, this, &TForm1::Button1Click);
  auto* tracks12 = Named(gui::FormButton("Trilha 1 e 2", testGroup_), "Button5");
  Place(tracks12, layout::kTracks12Button);
  connect(tracks12, &QPushButton::clicked, this, &TForm1::Button5Click);
}

void TForm1::createPanelButtons() {
  auto* file12 = Named(gui::FormButton("Trilha 12", this), "Button2");
  Place(file12, layout::kPanelFileButton12);
  connect(file12, &QPushButton::clicked, this, &TForm1::Button2Click);
  auto* file2 = Named(gui::FormButton("Trilha 2 vurt", this), "Button4");
  Place(file2, layout::kPanelFileButton2);
  connect(file2, &QPushButton::clicked, this, &TForm1::Button4Click);
  auto* programmed = Named(new QLabel(QString::fromUtf8(kProgrammedText), this), "Label33");
  Place(programmed, layout::kHiddenLabel);
  programmed->setVisible(false);
}

void TForm1::Button1Click() {
  controller_.RunTest(kTrack2Plan);
}

void TForm1::Button5Click() {
  controller_.RunTest(kTracks12Plan);
}

void TForm1::Memo1KeyPress(char key) {
  controller_.KeyPress(key);
}

void TForm1::Button2Click() {
  controller_.OpenPanelFile(kTrack12FileName);
}
void TForm1::Button4Click() {
  controller_.OpenPanelFile(kTrack2FileName);
}

SwipeMemo& TForm1::Memo() {
  return *memo_;
}

void TForm1::ClearMemo() {
  memo_->setEnabled(true);
  memo_->clear();
  memo_->repaint();
}

void TForm1::FocusMemo() {
  memo_->setFocus();
}

void TForm1::ShowPanelEntry(int slot, int position, const StoredKeystroke& entry) {
  ctrlBoxes_.At(slot, position)->setChecked(entry.Ctrl);
  shiftBoxes_.At(slot, position)->setChecked(entry.Shift);
  codeBoxes_.At(slot, position)->Show(QString::fromStdString(entry.Name));
}

void TForm1::ShowPanelEnableFlags(unsigned flags) {
  gui::ShowEnableBoxes(enableBoxes_, flags);
}

}  // namespace stripe::tester
