#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/keyboard_layouts.h"
#include "app/preview_view.h"
#include "app/previewed_settings.h"
#include "app/window_table.h"
#include "core/layout_adaptation.h"
#include "core/reader_settings.h"
#include "core/typed_text.h"

namespace stripe {

// The preview of what an application receives when the reader types a test card with the
// settings now in the configurator's key boxes, on the layout chosen; and the adjustment of
// those settings to that layout.
class PreviewController {
 public:
  PreviewController(PreviewView& view, KeyboardLayouts layouts, PreviewedSettings& settings);

  // Offers the layouts (the current one chosen) and shows the preview.
  void Start();
  // Shows the preview again: the settings, the layout or the card changed.
  void Refresh();
  // A choice made or a button of the preview's window.
  void Run(WindowCommand command);
  // "&Ajustar ao layout": the start, separator, end and error strings of the enabled tracks
  // put in the key boxes so that they arrive on the chosen layout as on the US layout.
  void AdjustToLayout();

 private:
  KeyboardLayout* ChosenLayout(std::string& error);

  // Settings this preview adjusted, as long as the boxes hold them: what the application
  // waits for is what the settings before adjusting typed on the US layout.
  struct Adjusted {
    ReaderSettings Before;
    LayoutAdaptation Adaptation;
  };

  PreviewView& view_;
  KeyboardLayouts layouts_;
  PreviewedSettings& settings_;
  std::optional<Adjusted> adjusted_;
  std::vector<std::string> names_;
  std::string openName_;
  std::unique_ptr<KeyboardLayout> open_;
};

// What the preview shows of a typed card: per track, what the US layout gives and what the
// application receives, control characters made visible. With `wanted`, the same card typed
// with the settings before they were adjusted: its US text is what the application waits for.
std::string PreviewText(const TypedCard& card, const TypedCard* wanted = nullptr);

}  // namespace stripe
