#include "ui/web/configurator/configurator_page.h"

#include "app/window_tables.h"
#include "core/key_names.h"

using emscripten::val;

namespace stripe::web {

PreviewPage::PreviewPage(CommandHandler run) : window_(PreviewWindowTable(), std::move(run)) {}

void PreviewPage::ShowLayouts(const std::vector<std::string>& names, int chosen) {
  val box = window_.Of(ControlRole::PreviewLayout);
  box.set("textContent", std::string());
  for (const std::string& name : names) {
    val option = val::global("document").call<val>("createElement", std::string("option"));
    option.set("textContent", name);
    box.call<void>("append", option);
  }
  box.set("selectedIndex", chosen);
}

int PreviewPage::ChosenLayout() const {
  return window_.Of(ControlRole::PreviewLayout)["selectedIndex"].as<int>();
}

int PreviewPage::ChosenCard() const {
  return window_.Of(ControlRole::PreviewCard)["selectedIndex"].as<int>();
}

void PreviewPage::ShowReceived(const std::string& text) {
  window_.Of(ControlRole::PreviewText).set("value", text);
}

void PreviewPage::ShowAdvice(const std::string& line) {
  window_.Of(ControlRole::PreviewAdvice).set("textContent", line);
}

ConfiguratorPage::ConfiguratorPage(ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
                                   SettingsPlaces settingsPlaces, KeyboardLayouts layouts,
                                   CommandHandler commands)
    : controller_(*this, link, sleeper, notifier, std::move(settingsPlaces), std::move(layouts)),
      window_(ConfiguratorWindowTable(), std::move(commands),
              [this](const ControlEdit& edit) { controller_.Edited(edit); }) {}

void ConfiguratorPage::ShowKey(int slot, int position, const std::string& name, bool ctrl) {
  // What the program shows is no edit of the user's: a value set here fires no listener.
  window_.Of(ControlRole::Ctrl, slot, position).set("checked", ctrl);
  window_.Of(ControlRole::Key, slot, position).set("value", name);
}

void ConfiguratorPage::ShowSwitch(int bit, bool ticked) {
  window_.Of(ControlRole::Switch, 0, bit).set("checked", ticked);
}

PreviewView& ConfiguratorPage::ShowPreview() {
  if (!preview_) {
    preview_ = std::make_unique<PreviewPage>(
        [this](WindowCommand command) { controller_.RunPreview(command); });
  }
  preview_->Show();
  return *preview_;
}

}  // namespace stripe::web
