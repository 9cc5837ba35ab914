#pragma once

#include <string>
#include <vector>

#include "core/card_tracks.h"
#include "core/keyboard_layout.h"
#include "core/layout_advice.h"
#include "core/reader_settings.h"
#include "core/sequence_meaning.h"
#include "core/typed_card.h"

namespace stripe {

// A card to preview, as the reader types it with some settings.
struct PreviewedCard {
  std::string Name;  // "track2", "tracks12", or the card as the user wrote it
  CardTracks Tracks;
  ReaderSettings Settings;
};

struct TrackReport {
  TypedTrack Typed;      // each key, what the US layout gives and what arrives
  std::string Wanted;    // what the application waits for
  bool Differs = false;  // what arrives is not what it waits for
};

struct CardReport {
  std::string Name;
  std::vector<TrackReport> Tracks;  // none when the settings turn its tracks off
  bool Differs = false;
  // About the sequences: what adapting them to this layout does or did, or which start and
  // end keys arrive otherwise; empty when nothing is to be said.
  std::string Advice;
  // About the card's own characters, which no setting changes (DataAdvice).
  std::string DataAdvice;

  // The two, as one line.
  std::string Line() const;
};

// What a preview says, decided once for the configurator's preview and for stripectl: on this
// layout, what each card's tracks receive against what the application waits for (for
// settings adapted to a layout, what they mean; else what the US layout gives), and why.
struct PreviewReport {
  std::string Layout;   // as the user knows it
  LayoutSource Source;  // where this computer's layout was read from; kNamed for one by name
  // The layouts the settings were adapted to, whose records hold.
  std::vector<std::string> AdaptedFor;
  std::vector<CardReport> Cards;

  bool Adapted() const { return !AdaptedFor.empty(); }
  bool Differs() const;
};

// The preview of cards typed on a layout; `open` checks the settings' records (see
// MeaningsOf).
PreviewReport MakePreviewReport(const std::vector<PreviewedCard>& cards, KeyboardLayout& layout,
                                const LayoutOpener& open);

}  // namespace stripe
