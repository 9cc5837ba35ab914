#include "core/layout_advice.h"

#include <algorithm>
#include <vector>

#include "core/portuguese.h"
#include "core/visible_text.h"

namespace stripe {
namespace {

// The notes of the keys of those roles, each once, after `opening`; empty when there are none.
std::string KeyNotes(const TypedCard& card, const std::string& opening,
                     bool (*wanted)(KeyRole role)) {
  std::vector<std::string> notes;
  for (const TypedTrack& track : card.Tracks) {
    for (const TypedKey& key : track.Keys) {
      if (!wanted(key.Role)) continue;
      const std::string note = KeyFateText(key, Portuguese);
      if (note.empty()) continue;
      if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
    }
  }
  if (notes.empty()) return {};
  std::string advice = opening + notes.front();
  for (std::size_t i = 1; i < notes.size(); ++i) advice += "; " + notes[i];
  return advice;
}

}  // namespace

std::string KeyFateText(const TypedKey& key, Translate translate) {
  switch (key.Fate) {
    case KeyFate::Same:
      break;
    case KeyFate::Different:
    case KeyFate::Merged:
      return Fill(translate("{1} arrives as {2}"), {QuotedText(key.Us), QuotedText(key.Received)});
    case KeyFate::Dead:
      // TRANSLATORS: {2} is the accent a dead key stands for.
      return Fill(translate("{1} is an accent ({2}) that joins the next key"),
                  {QuotedText(key.Us), QuotedText(key.DeadText)});
    case KeyFate::CannotType:
      return Fill(translate("{1} does not arrive"), {QuotedText(key.Us)});
  }
  return {};
}

std::string StartEndAdvice(const TypedCard& card) {
  return KeyNotes(card, "Neste layout, ",
                  [](KeyRole role) { return role == KeyRole::Start || role == KeyRole::End; });
}

std::string DataAdvice(const TypedCard& card) {
  return KeyNotes(card, "O leitor digita os dados do cartão, que não se ajustam: ",
                  [](KeyRole role) { return role == KeyRole::Data; });
}

}  // namespace stripe
