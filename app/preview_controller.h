#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/keyboard_layouts.h"
#include "app/preview_view.h"
#include "app/window_table.h"
#include "core/reader_settings.h"
#include "core/typed_text.h"

namespace stripe {

// The preview of what an application receives when the reader types a test card with the
// settings now in the configurator's key boxes, on the layout chosen.
class PreviewController {
 public:
  PreviewController(PreviewView& view, KeyboardLayouts layouts,
                    std::function<ReaderSettings()> settings);

  // Offers the layouts (the current one chosen) and shows the preview.
  void Start();
  // Shows the preview again: the settings, the layout or the card changed.
  void Refresh();
  // A choice made or a button of the preview's window.
  void Run(WindowCommand command);

 private:
  KeyboardLayout* ChosenLayout(std::string& error);

  PreviewView& view_;
  KeyboardLayouts layouts_;
  std::function<ReaderSettings()> settings_;
  std::vector<std::string> names_;
  std::string openName_;
  std::unique_ptr<KeyboardLayout> open_;
};

// What the preview shows of a typed card: per track, what the US layout gives and what the
// application receives, control characters made visible.
std::string PreviewText(const TypedCard& card);

}  // namespace stripe
