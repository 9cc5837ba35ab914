#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/outcome.h"
#include "core/card_tracks.h"
#include "core/keyboard_reports.h"
#include "core/keyboard_typist.h"
#include "core/reader_settings.h"

// A card typed as a reader types it, by `swipe` and the virtual reader alike.
namespace stripe::cli {

// How typing a card's reports ended.
enum class Typing { kTyped, kGone, kStopped };
// Types the reports, one after another at the typist's pace, until they are all typed, the
// typist fails (its device went away) or `stop` is set (Ctrl+C, SIGTERM): then no key is left
// held down, and the rest of the card is not typed.
Typing TypeReports(const std::vector<KeyboardReport>& reports, KeyboardTypist& typist,
                   const std::atomic<bool>& stop);

// Who typed a card and which, as what is said of it shows them.
struct CardTyper {
  std::string Who;   // "" for swipe's own keyboard, "virtual reader CVX-…" for a virtual reader
  std::string Card;  // the card as it may be shown (CardAsShown)
};

// Types the card as a reader holding `settings` types it, and says so: a line on stderr and,
// with JSON, the "swiped" event ({"card", "keystrokes", "reports", "node", "milliseconds"}).
// The failure when the keyboard went away or a stop came in the middle.
Outcome TypeCard(Console& console, const CardTyper& typer, const ReaderSettings& settings,
                 const CardTracks& tracks, KeyboardTypist& typist, const std::atomic<bool>& stop);

}  // namespace stripe::cli
