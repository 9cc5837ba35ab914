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
#include "core/preview_report.h"
#include "core/reader_settings.h"
#include "core/sequence_meaning.h"

namespace stripe {

// The preview of what an application receives when the reader types a test card with the
// settings now in the configurator's key boxes, on the layout chosen; and the adaptation of
// those settings to that layout.
class PreviewController {
 public:
  PreviewController(PreviewView& view, KeyboardLayouts layouts, PreviewedSettings& settings);

  // Offers the layouts (the current one chosen) and shows the preview; has the window follow
  // the user's switches, where the system tells them.
  void Start();
  // Shows the preview again: the settings, the layout or the card changed.
  void Refresh();
  // The user switched the layout they type on (the system told the window): the list's first
  // entry, this computer's layout, is read again, and the preview follows where it is chosen.
  void LayoutSwitched();
  // The switches' descriptor became readable (see PreviewView::FollowSwitches).
  void ReadSwitches();
  // A choice made or a button of the preview's window.
  void Run(WindowCommand command);
  // "&Ajustar ao layout": the start, separator, end and error strings of the enabled tracks
  // put in the key boxes so that they arrive on the chosen layout as the application waits
  // for them (what the settings mean, wherever they were adapted to before).
  void AdaptToLayout();

 private:
  KeyboardLayout* ChosenLayout(std::string& error);
  // The layouts offered, the first as the watch was last told it where it tells it.
  void ReadCatalogue();
  // As the list shows them.
  std::vector<std::string> ListedNames() const;
  // What the preview says of the card chosen, worked out again only when the settings, the
  // layout or the card change.
  const PreviewReport& Report(const ReaderSettings& settings, KeyboardLayout& layout, int card);
  // Whether the settings are what "&Ajustar ao layout" made of them for the layout.
  bool JustAdapted(const ReaderSettings& settings, const KeyboardLayout& layout) const;
  // The advice line, with the boxes whose text names no key after what the layout does.
  void ShowAdvice(std::string advice);

  PreviewView& view_;
  KeyboardLayouts layouts_;
  PreviewedSettings& settings_;
  std::unique_ptr<LayoutSwitchWatch> switches_;
  // What was worked out for which settings and card on the layout open, kept until they or the
  // layout change.
  struct KeptReport {
    ReaderSettings Settings;
    int Card;
    PreviewReport Report;
  };
  struct KeptAdvice {
    ReaderSettings Settings;
    std::string Layout;
    std::string Advice;
  };
  std::optional<KeptReport> report_;
  // What "&Ajustar ao layout" did last, said for as long as the settings and the layout are
  // the ones it made: taken back to the US keys, they hold no record that would say it.
  std::optional<KeptAdvice> lastAdaptation_;
  LayoutCatalogue entries_;
  // The layout open, and the entry it was opened for.
  std::optional<LayoutEntry> openEntry_;
  std::unique_ptr<KeyboardLayout> open_;
};

// A layout as the preview's list shows it: its name, and for the one the user types on, that
// it is this computer's.
std::string ListedName(const LayoutEntry& entry);

// What the preview shows of a card: per track, what the application waits for (what the US
// layout gives, or for adapted settings what they mean) and what it receives, control
// characters made visible.
std::string PreviewText(const CardReport& card, bool adapted);

}  // namespace stripe
