#include "ui/qt/configurator/configurator_window.h"

#include <QMenuBar>

#include "app/window_tables.h"
#include "core/key_names.h"

// Resources of a static library must be registered by name, from the global namespace.
static void RegisterConfiguratorResources() {
  Q_INIT_RESOURCE(configurator);
}

namespace stripe::configurator {

ConfiguratorWindow::ConfiguratorWindow(ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
                                       SettingsPlaces settingsPlaces, KeyboardLayouts layouts,
                                       QWidget* parent)
    : QMainWindow(parent),
      controller_(*this, link, sleeper, notifier, std::move(settingsPlaces)),
      layouts_(std::move(layouts)) {
  RegisterConfiguratorResources();
  const WindowTable& table = ConfiguratorWindowTable();
  gui::NameWindow(table, this);
  const auto run = [this](WindowCommand command) { controller_.Run(command); };
  gui::BuildMenus(table, menuBar(), run);
  auto* client = new QWidget(this);
  setCentralWidget(client);
  controls_ = gui::BuildControls(table, client, run);
  gui::PlaceWindow(table, this, menuBar());
}

std::string ConfiguratorWindow::KeyText(int slot, int position) const {
  return controls_.Keys.At(slot, position)->currentText().toStdString();
}

bool ConfiguratorWindow::CtrlTicked(int slot, int position) const {
  return controls_.Ctrls.At(slot, position)->isChecked();
}

void ConfiguratorWindow::ShowKey(int slot, int position, const std::string& text, bool ctrl) {
  controls_.Ctrls.At(slot, position)->setChecked(ctrl);
  QComboBox* key = controls_.Keys.At(slot, position);
  const QString name = QString::fromStdString(text);
  key->setCurrentIndex(KeyNameIndex(text));
  key->setEditText(name);
}

bool ConfiguratorWindow::SwitchTicked(int bit) const {
  return controls_.Switches.at(static_cast<std::size_t>(bit))->isChecked();
}

ConfiguratorWindow::~ConfiguratorWindow() {
  controller_.FollowWithPreview(nullptr);
  delete preview_;
}

PreviewController& ConfiguratorWindow::ShowPreview() {
  if (!preview_) {
    preview_ = new PreviewWindow(
        layouts_, [this] { return controller_.ReadSettings(); }, this);
  }
  preview_->show();
  preview_->raise();
  preview_->activateWindow();
  return preview_->Controller();
}

void ConfiguratorWindow::ShowSwitch(int bit, bool ticked) {
  controls_.Switches.at(static_cast<std::size_t>(bit))->setChecked(ticked);
}

}  // namespace stripe::configurator
