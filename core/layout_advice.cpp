#include "core/layout_advice.h"

#include <algorithm>
#include <vector>

#include "core/visible_text.h"

namespace stripe {
namespace {

// What happens to one key, as the advice says it: "';' chega como 'ç'"; empty when it arrives
// as on the US layout.
std::string KeyNote(const TypedKey& key) {
  switch (key.Fate) {
    case KeyFate::Same:
      break;
    case KeyFate::Different:
    case KeyFate::Merged:
      return QuotedText(key.Us) + " chega como " + QuotedText(key.Received);
    case KeyFate::Dead:
      return QuotedText(key.Us) + " é um acento (" + QuotedText(key.DeadText) +
             ") que se junta à tecla seguinte";
    case KeyFate::CannotType:
      return QuotedText(key.Us) + " não chega";
  }
  return {};
}

// The notes of the keys of those roles, each once, after `opening`; empty when there are none.
std::string KeyNotes(const TypedCard& card, const std::string& opening,
                     bool (*wanted)(KeyRole role)) {
  std::vector<std::string> notes;
  for (const TypedTrack& track : card.Tracks) {
    for (const TypedKey& key : track.Keys) {
      if (!wanted(key.Role)) continue;
      const std::string note = KeyNote(key);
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

std::string StartEndAdvice(const TypedCard& card) {
  return KeyNotes(card, "Neste layout, ",
                  [](KeyRole role) { return role == KeyRole::Start || role == KeyRole::End; });
}

std::string DataAdvice(const TypedCard& card) {
  return KeyNotes(card, "O leitor digita os dados do cartão, que não se ajustam: ",
                  [](KeyRole role) { return role == KeyRole::Data; });
}

}  // namespace stripe
