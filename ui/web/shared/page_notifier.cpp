#include "ui/web/shared/page_notifier.h"

#include <emscripten/val.h>

namespace stripe::web {

void PageNotifier::ShowMessage(const std::string& text) {
  emscripten::val::module_property("stripeShowBox")(text, false);
}

void PageNotifier::ShowError(const std::string& text) {
  emscripten::val::module_property("stripeShowBox")(text, true);
}

}  // namespace stripe::web
