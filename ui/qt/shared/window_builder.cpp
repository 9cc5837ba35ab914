#include "ui/qt/shared/window_builder.h"

#include "app/accessible_names.h"

#include <QCompleter>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStringListModel>

#include "core/key_names.h"
#include "ui/qt/shared/application.h"
#include "ui/qt/shared/screen_picture.h"

namespace stripe::qt {
namespace {

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// Captions sized to their text. The same few texts stand many times ("Código:" twelve
// times in each frame), and each is measured once: measuring a text is the dearest part of
// making a label.
class CaptionSizes {
 public:
  void Fit(QLabel* label) {
    const auto measured = sizes_.constFind(label->text());
    if (measured == sizes_.constEnd()) {
      label->adjustSize();
      sizes_.insert(label->text(), label->size());
    } else {
      label->resize(*measured);
    }
  }

 private:
  QHash<QString, QSize> sizes_;
};

// The key boxes' shared parts: one list of the 111 names behind all of them (each box keeps
// its own current text, and a window starts without 24 copies to build), and a completer
// that completes nothing.
struct KeyBoxParts {
  QStringListModel* Names = nullptr;
  QCompleter* NoCompletion = nullptr;
};

QComboBox* MakeKeyBox(QWidget* parent, KeyBoxParts& parts, QWidget* owner) {
  if (!parts.Names) {
    QStringList names;
    for (const std::string& name : KeyNames()) names << Text(name);
    parts.Names = new QStringListModel(names, owner);
    parts.NoCompletion = new QCompleter(owner);
  }
  auto* key = new QComboBox(parent);
  key->setModel(parts.Names);
  // What counts is the text exactly as typed: no completion, no case folding. A line edit
  // that already has a completer spares the combo box building its own, only to be dropped.
  auto* edit = new QLineEdit(key);
  edit->setCompleter(parts.NoCompletion);
  key->setLineEdit(edit);
  key->setCompleter(nullptr);
  key->setInsertPolicy(QComboBox::NoInsert);
  key->setCurrentIndex(-1);
  key->setEditText(QString());
  // A name longer than the box shows its start, as the form's boxes do ("BACKSP", not "SPACE",
  // which is a key name itself): once chosen from the list or typed and left (and as the
  // window shows a file's, ShowStartOfKey). While the user types, the cursor stays where the
  // typing is. The whole name is the box's tool tip; a screen reader reads the line edit's
  // whole text.
  const auto showStart = [edit] { edit->setCursorPosition(0); };
  QObject::connect(key, &QComboBox::activated, edit, showStart);
  QObject::connect(edit, &QLineEdit::editingFinished, edit, showStart);
  QObject::connect(edit, &QLineEdit::textChanged, key, &QWidget::setToolTip);
  return key;
}

// The settings' boxes tell of the user's edits; the program fills them with their signals
// blocked.
void ConnectEdits(const ControlRow& row, QWidget* widget, QWidget* client,
                  const EditHandler& onEdit) {
  if (!onEdit || !IsSettingsEdit(row)) return;
  const ControlRow* edited = &row;
  if (auto* key = qobject_cast<QComboBox*>(widget)) {
    QObject::connect(key, &QComboBox::editTextChanged, client,
                     [onEdit, edited](const QString& text) {
                       onEdit({*edited, text.toStdString()});
                     });
  } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
    QObject::connect(box, &QCheckBox::toggled, client, [onEdit, edited](bool ticked) {
      onEdit({*edited, {}, ticked});
    });
  }
}

// The names a screen reader says, from the table. The focus in an editable box is in its line
// edit, which is read rather than the box; a list is read by the caption before it (on Linux
// Qt reports a list's value as its name and leaves its naming to that label).
void NameForScreenReaders(const WindowTable& table, const ControlRow& row, QWidget* widget,
                          const std::vector<QWidget*>& made) {
  const AccessibleText spoken = AccessibleTextOf(table, row);
  std::vector<QWidget*> named{widget};
  if (auto* box = qobject_cast<QComboBox*>(widget); box && box->lineEdit()) {
    named.push_back(box->lineEdit());
  }
  for (QWidget* each : named) {
    if (!spoken.Name.empty()) each->setAccessibleName(Text(spoken.Name));
    if (!spoken.Description.empty()) each->setAccessibleDescription(Text(spoken.Description));
  }
  if (const ControlRow* caption = NamingCaption(table, row)) {
    const auto at = static_cast<std::size_t>(caption - table.Controls.data());
    if (auto* label = qobject_cast<QLabel*>(made.at(at))) label->setBuddy(widget);
  }
}

// A row's picture in the screen's pixels: itself at 100 %, its "@2x" at 200 %, and between
// them the larger one brought down smoothly, so that it stays sharp (a plain pixmap would be
// the small one stretched).
QPixmap PictureAtScale(const ControlRow& row, qreal scale) {
  const QString name = Text(row.Image) + (scale > 1 ? QStringLiteral("@2x") : QString());
  QPixmap picture(QStringLiteral(":/images/%1.png").arg(name));
  const QSize pixels(qRound(row.Place.Width * scale), qRound(row.Place.Height * scale));
  if (!picture.isNull() && picture.size() != pixels) {
    picture = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  picture.setDevicePixelRatio(scale);
  return picture;
}

QWidget* MakeControl(const ControlRow& row, QWidget* parent, KeyBoxParts& parts, QWidget* owner) {
  switch (row.Kind) {
    case ControlKind::Group:
      return new QGroupBox(Text(row.Caption), parent);
    case ControlKind::Label: {
      auto* label = new QLabel(Text(row.Caption), parent);
      label->setWordWrap(row.Wraps);
      if (row.Wraps) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return label;
    }
    case ControlKind::Button: {
      // As the forms' buttons behave on Windows: the focused one is the default, so that
      // Enter clicks it as Space does. Outside a dialog Qt leaves Enter on a button unused.
      auto* button = new QPushButton(Text(row.Caption), parent);
      button->setAutoDefault(true);
      return button;
    }
    case ControlKind::CheckBox:
      return new QCheckBox(Text(row.Caption), parent);
    case ControlKind::KeyBox:
      return MakeKeyBox(parent, parts, owner);
    case ControlKind::Memo: {
      auto* memo = new ReaderMemo(parent);
      memo->setPlainText(Text(row.Caption));
      return memo;
    }
    case ControlKind::CodeBox:
      return new CodeBox(Text(row.Caption), row.TypingLimit, parent);
    case ControlKind::ChoiceBox: {
      auto* box = new QComboBox(parent);
      for (const std::string& choice : row.Choices) box->addItem(Text(choice));
      return box;
    }
    case ControlKind::TextView: {
      auto* view = new QPlainTextEdit(parent);
      view->setReadOnly(true);
      view->setLineWrapMode(QPlainTextEdit::NoWrap);
      // Reached with Tab and left with Tab, as a read-only field of a dialog is.
      view->setTabChangesFocus(true);
      return view;
    }
    case ControlKind::Image: {
      auto* picture =
          new ScreenPicture([row](qreal scale) { return PictureAtScale(row, scale); }, parent);
      picture->setAlignment(Qt::AlignCenter);
      return picture;
    }
  }
  return nullptr;
}

// At its table place; a caption of no size as large as its text.
void PlaceControl(const ControlRow& row, QWidget* widget, CaptionSizes& captions) {
  auto* label = qobject_cast<QLabel*>(widget);
  if (label && row.Place.Width == 0 && row.Place.Height == 0) {
    captions.Fit(label);
    widget->move(row.Place.Left, row.Place.Top);
  } else {
    widget->setGeometry(row.Place.Left, row.Place.Top, row.Place.Width, row.Place.Height);
  }
}

// The Tab order of the rows that are Tab stops, the others reached with the mouse only, and
// the covering controls above whatever they overlap.
class KeyboardReach {
 public:
  void Add(const ControlRow& row, QWidget* widget) {
    if (row.TabStop) {
      tabOrder_.push_back(widget);
    } else if (widget->focusPolicy() & Qt::TabFocus) {
      widget->setFocusPolicy(Qt::ClickFocus);
    }
    if (row.Covers) {
      widget->setAutoFillBackground(true);
      covering_.push_back(widget);
    }
  }
  void Apply() const {
    for (std::size_t i = 1; i < tabOrder_.size(); ++i) {
      QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
    }
    for (QWidget* widget : covering_) widget->raise();
  }

 private:
  std::vector<QWidget*> tabOrder_;
  std::vector<QWidget*> covering_;
};

// A button's click or a choice made raises the row's command; the window's Enter command's
// button is its default.
void ConnectCommand(const WindowTable& table, const ControlRow& row, QWidget* widget,
                    QWidget* client, const CommandHandler& onCommand) {
  if (row.Command == WindowCommand::None) return;
  const WindowCommand command = row.Command;
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    if (command == table.EnterCommand) button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, client,
                     [onCommand, command] { onCommand(command); });
  } else if (auto* choice = qobject_cast<QComboBox*>(widget)) {
    QObject::connect(choice, &QComboBox::currentIndexChanged, client,
                     [onCommand, command] { onCommand(command); });
  }
}

}  // namespace

BuiltControls BuildControls(const WindowTable& table, QWidget* client,
                            const CommandHandler& onCommand, const EditHandler& onEdit) {
  if (table.FixedSize) {
    client->setFixedSize(table.ClientWidth, table.ClientHeight);
  } else {
    client->resize(table.ClientWidth, table.ClientHeight);
  }
  BuiltControls built{&table, {}};
  KeyBoxParts keyParts;
  CaptionSizes captions;
  KeyboardReach reach;
  for (const ControlRow& row : table.Controls) {
    QWidget* parent =
        row.Parent == kClientArea ? client : built.Rows.at(static_cast<std::size_t>(row.Parent));
    QWidget* widget = MakeControl(row, parent, keyParts, client);
    widget->setObjectName(Text(row.Name));
    NameForScreenReaders(table, row, widget, built.Rows);
    if (row.Font != ControlFont::Dialog) widget->setFont(FontOf(row.Font));
    PlaceControl(row, widget, captions);
    reach.Add(row, widget);
    if (row.Hidden) widget->setVisible(false);
    if (row.Disabled) widget->setEnabled(false);
    ConnectCommand(table, row, widget, client, onCommand);
    ConnectEdits(row, widget, client, onEdit);
    built.Rows.push_back(widget);
  }
  reach.Apply();
  if (!table.FirstFocus.empty()) {
    client->findChild<QWidget*>(Text(table.FirstFocus))->setFocus(Qt::OtherFocusReason);
  }
  return built;
}

void BuildMenus(const WindowTable& table, QMenuBar* bar, const CommandHandler& onCommand) {
  bar->setObjectName(Text(table.MenuBarName));
  for (const MenuRow& menuRow : table.Menus) {
    QMenu* menu = bar->addMenu(Text(menuRow.Caption));
    menu->setObjectName(Text(menuRow.Name));
    menu->menuAction()->setObjectName(Text(menuRow.Name));
    for (const MenuItemRow& item : menuRow.Items) {
      QAction* action =
          item.Caption.empty() ? menu->addSeparator() : menu->addAction(Text(item.Caption));
      action->setObjectName(Text(item.Name));
      if (item.Command == WindowCommand::None) continue;
      const WindowCommand command = item.Command;
      QObject::connect(action, &QAction::triggered, bar,
                       [onCommand, command] { onCommand(command); });
    }
  }
}

void NameWindow(const WindowTable& table, QWidget* window) {
  window->setObjectName(Text(table.ObjectName));
  window->setWindowTitle(Text(table.Title));
  window->setFont(DialogFont());
}

void PlaceWindow(const WindowTable& table, QWidget* window, QMenuBar* bar) {
  const int menuHeight = bar ? bar->sizeHint().height() : 0;
  const QSize size(table.ClientWidth, table.ClientHeight + menuHeight);
  if (table.FixedSize) {
    window->setFixedSize(size);
  } else {
    window->resize(size);
  }
  if (table.Place) {
    window->move(table.Place->Left, table.Place->Top);
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(), window->size());
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
  }
}

}  // namespace stripe::qt
