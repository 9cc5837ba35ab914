#include "ui/qt/configurator/configurator_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStringListModel>

#include "app/configurator_layout.h"
#include "app/window_texts.h"
#include "core/key_names.h"
#include "ui/qt/shared/application.h"
#include "ui/qt/shared/enable_boxes.h"
#include "ui/qt/shared/form_button.h"
#include "ui/qt/shared/placement.h"

// Resources of a static library must be registered by name, from the global namespace.
static void RegisterConfiguratorResources() {
  Q_INIT_RESOURCE(configurator);
}

namespace stripe::configurator {

using gui::Place;
using gui::PositionName;

// The frames' captions, each sized to its text. The same few texts stand many times
// ("Código:" twelve times in each frame), and each is measured once: measuring a text is
// the dearest part of making a label.
class CaptionLabels {
 public:
  QLabel* Make(QWidget* parent, const QString& text, QPoint place) {
    auto* label = new QLabel(text, parent);
    const auto measured = sizes_.constFind(text);
    if (measured == sizes_.constEnd()) {
      label->adjustSize();
      sizes_.insert(text, label->size());
    } else {
      label->resize(*measured);
    }
    label->move(place);
    return label;
  }

 private:
  QHash<QString, QSize> sizes_;
};

TForm1::TForm1(ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
               SettingsPlaces settingsPlaces, QWidget* parent)
    : QMainWindow(parent), controller_(*this, link, sleeper, notifier, std::move(settingsPlaces)) {
  RegisterConfiguratorResources();
  setObjectName("Form1");
  setWindowTitle(QString::fromUtf8(kConfiguratorTitle));
  setFont(gui::DialogFont());
  auto* client = new QWidget(this);
  client->setFixedSize(layout::kClientWidth, layout::kClientHeight);
  setCentralWidget(client);

  // One list of the 111 names behind all 24 key boxes: each box keeps its own current text,
  // and a window starts without 24 copies to build.
  QStringList names;
  for (const std::string& name : KeyNames()) names << QString::fromStdString(name);
  keyNames_ = new QStringListModel(names, this);
  noCompletion_ = new QCompleter(this);

  createMenu();
  createLogo(client);
  createEnableBoxes(client);
  createProgramButton(client);
  CaptionLabels captions;
  for (std::size_t frame = 0; frame < layout::kTrackFrames.size(); ++frame) {
    createTrackFrame(client, frame, captions);
  }
  setKeyboardOrder();

  // A fixed border: the client area keeps its size below the menu bar.
  setFixedSize(layout::kClientWidth, layout::kClientHeight + menuBar()->sizeHint().height());
  move(layout::kWindowLeft, layout::kWindowTop);
}

void TForm1::createMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  QMenu* file = bar->addMenu("&Arquivo");
  file->setObjectName("Arquivo1");
  file->menuAction()->setObjectName("Arquivo1");
  const auto addItem = [&](const char* name, const char* caption, void (TForm1::*handler)()) {
    QAction* action = file->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
  };
  addItem("Abrir1", "A&brir", &TForm1::Abrir1Click);
  addItem("Salvar1", "&Salvar", &TForm1::Salvar1Click);
  file->addSeparator()->setObjectName("N1");
  addItem("Sair1", "Sai&r", &TForm1::sair1Click);
}

void TForm1::createLogo(QWidget* client) {
  auto* logo = new QLabel(client);
  logo->setObjectName("Image1");
  logo->setPixmap(QPixmap(":/configurator/logo.png"));
  logo->setAlignment(Qt::AlignCenter);
  logo->setScaledContents(false);
  Place(logo, layout::kLogo);
}

void TForm1::createEnableBoxes(QWidget* client) {
  for (std::size_t i = 0; i < layout::kEnableBoxes.size(); ++i) {
    const auto& entry = layout::kEnableBoxes[i];
    auto* box = new QCheckBox(entry.Caption, client);
    box->setObjectName(entry.Name);
    Place(box, entry.Place);
    enableBoxes_[i] = box;
  }
}

void TForm1::createProgramButton(QWidget* client) {
  programButton_ = gui::FormButton("&Programar", client);
  programButton_->setObjectName("Button1");
  // The one control in another font: the layout draws "&Programar" large, in Arial with a
  // character height of 20 pixels, so that it reads as the window's main action.
  // Where Arial is missing, Liberation Sans has its metrics.
  QFont font = gui::FontOfFirstFamily({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setPixelSize(20);
  programButton_->setFont(font);
  Place(programButton_, layout::kProgramButton);
  connect(programButton_, &QPushButton::clicked, this, &TForm1::Button1Click);
}

void TForm1::createTrackFrame(QWidget* client, std::size_t frameIndex, CaptionLabels& captions) {
  const layout::TrackFrame& frame = layout::kTrackFrames[frameIndex];
  auto* group = new QGroupBox(frame.Caption, client);
  group->setObjectName(frame.Name);
  Place(group, frame.Place);
  // The layout gives client coordinates; a frame's children are placed in the frame's.
  const QPoint toFrame(-frame.Place.Left, -frame.Place.Top);

  for (std::size_t row = 0; row < frame.Slots.size(); ++row) {
    const int slot = frame.Slots[row];
    captions.Make(group, layout::kRowCaptions[row],
                  QPoint(frame.RowLabelLeft, layout::kRowLabelTop[row]) + toFrame);
    for (int position = 1; position <= kPositionsPerSlot; ++position) {
      const std::size_t column = OneBasedIndex(position);
      captions.Make(group, "Código:",
                    QPoint(frame.CodeLabelLeft[column], layout::kCodeLabelTop[row]) + toFrame);

      auto* ctrl = new QCheckBox("CTRL", group);
      ctrl->setObjectName(PositionName("ctrl", slot, position));
      ctrl->setFocusPolicy(Qt::ClickFocus);  // reached with the mouse, not with Tab
      Place(ctrl,
            {frame.CtrlLeft[column], layout::kBoxTop[row], layout::kCtrlWidth, layout::kCtrlHeight},
            toFrame);
      ctrlBoxes_.At(slot, position) = ctrl;

      auto* key = new QComboBox(group);
      key->setObjectName(PositionName("Ccode", slot, position));
      key->setModel(keyNames_);
      // What counts is the text exactly as typed: no completion, no case folding. A line
      // edit that already has a completer spares the combo box building its own, only to
      // be dropped.
      auto* edit = new QLineEdit(key);
      edit->setCompleter(noCompletion_);
      key->setLineEdit(edit);
      key->setCompleter(nullptr);
      key->setInsertPolicy(QComboBox::NoInsert);
      key->setCurrentIndex(-1);
      key->setEditText(QString());
      Place(key,
            {frame.KeyLeft[column], layout::kBoxTop[row], layout::kKeyWidth, layout::kKeyHeight},
            toFrame);
      keyBoxes_.At(slot, position) = key;
    }
  }
}

void TForm1::setKeyboardOrder() {
  std::vector<QWidget*> order;
  for (const auto& frame : layout::kTrackFrames) {
    for (const int slot : frame.Slots) {
      for (int position = 1; position <= kPositionsPerSlot; ++position) {
        order.push_back(KeyBox(slot, position));
      }
    }
  }
  order.insert(order.end(), enableBoxes_.begin(), enableBoxes_.end());
  order.push_back(programButton_);
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

QComboBox* TForm1::KeyBox(int slot, int position) const {
  return keyBoxes_.At(slot, position);
}
QCheckBox* TForm1::CtrlBox(int slot, int position) const {
  return ctrlBoxes_.At(slot, position);
}

Keystroke TForm1::ReadKeystroke(int slot, int position) const {
  return controller_.ReadKeystroke(slot, position);
}

std::string TForm1::KeyText(int slot, int position) const {
  return KeyBox(slot, position)->currentText().toStdString();
}

bool TForm1::CtrlTicked(int slot, int position) const {
  return CtrlBox(slot, position)->isChecked();
}

std::uint8_t TForm1::EnableFlags() const {
  return gui::ReadEnableBoxes(enableBoxes_);
}

void TForm1::ShowKey(int slot, int position, const std::string& text, bool ctrl) {
  CtrlBox(slot, position)->setChecked(ctrl);
  QComboBox* key = KeyBox(slot, position);
  const QString name = QString::fromStdString(text);
  key->setCurrentIndex(key->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
  key->setEditText(name);
}

void TForm1::ShowEnableFlags(unsigned flags) {
  gui::ShowEnableBoxes(enableBoxes_, flags);
}

void TForm1::Button1Click() {
  controller_.Program();
}

void TForm1::Salvar1Click() {
  controller_.Save();
}

void TForm1::Abrir1Click() {
  controller_.Open();
}

void TForm1::sair1Click() {
  controller_.Exit();
}

}  // namespace stripe::configurator
