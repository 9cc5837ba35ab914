/*
 * Builds the configurator's main window from its table and passes button, menu and edit events to
 * the controller, which calls back through the Show methods to fill the controls. Those methods
 * block the controls' signals while they write, so a shown value does not return to the controller
 * as an edit.
 */
#include "ui/qt/configurator/configurator_window.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QSignalBlocker>

#include "app/window_tables.h"
#include "core/key_names.h"

// Resources of a static library must be registered by name, from the global namespace.
static void RegisterConfiguratorResources() {
  Q_INIT_RESOURCE(configurator);
}

namespace stripe::configurator {

// The controller receives this window before controls_ is constructed, so its constructor must not
// call the Show methods.
ConfiguratorWindow::ConfiguratorWindow(ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
                                       SettingsPlaces settingsPlaces, KeyboardLayouts layouts,
                                       QWidget* parent)
    : QMainWindow(parent),
      controller_(*this, link, sleeper, notifier, std::move(settingsPlaces), std::move(layouts)) {
  RegisterConfiguratorResources();
  const WindowTable& table = ConfiguratorWindowTable();
  qt::NameWindow(table, this);
  const auto run = [this](WindowCommand command) { controller_.Run(command); };
  qt::BuildMenus(table, menuBar(), run);
  auto* client = new QWidget(this);
  setCentralWidget(client);
  controls_ = qt::BuildControls(table, client, run,
                                [this](const ControlEdit& edit) { controller_.Edited(edit); });
  qt::PlaceWindow(table, this, menuBar());
}

void ConfiguratorWindow::ShowKey(int slot, int position, const std::string& text, bool ctrl) {
  // What the program shows is no edit of the user's.
  auto* tick = controls_.Of<QCheckBox>(ControlRole::Ctrl, slot, position);
  const QSignalBlocker quietTick(tick);
  tick->setChecked(ctrl);
  auto* key = controls_.Of<QComboBox>(ControlRole::Key, slot, position);
  const QSignalBlocker quietKey(key);
  // Selecting an entry replaces the box's edit text, so the text is set second and stays as given
  // whatever index was found.
  key->setCurrentIndex(KeyNameIndex(text));
  key->setEditText(QString::fromStdString(text));
  key->lineEdit()->setCursorPosition(0);
}

// The first call creates the window and later calls reuse it; raise and activateWindow bring
// forward one that is already open.
PreviewView& ConfiguratorWindow::ShowPreview() {
  if (!preview_) {
    preview_ =
        new PreviewWindow([this](WindowCommand command) { controller_.RunPreview(command); }, this);
  }
  preview_->show();
  preview_->raise();
  preview_->activateWindow();
  return *preview_;
}

void ConfiguratorWindow::ShowSwitch(int bit, bool ticked) {
  auto* box = controls_.Of<QCheckBox>(ControlRole::Switch, 0, bit);
  const QSignalBlocker quiet(box);
  box->setChecked(ticked);
}

}  // namespace stripe::configurator
