#pragma once

#include <string>

#include "core/translation.h"
#include "core/typed_card.h"

// The product's own advice on what a layout does to a card, in Portuguese as the windows say
// it.
namespace stripe {

// One line for the user about the start and end keys that will not arrive as the US layout
// gives them ("Neste layout, ';' chega como 'ç'"); empty when they all do.
std::string StartEndAdvice(const TypedCard& card);
// The same for the card's own characters, which the reader types as they are and no setting
// changes ("O leitor digita os dados do cartão, que não se ajustam: '2' chega como 'é'").
std::string DataAdvice(const TypedCard& card);

// What happens to one key on the layout, in the language `translate` gives: "';' arrives as
// 'ç'", "'`' is an accent ('`') that joins the next key", "'\t' does not arrive"; empty for
// a key that arrives as on the US layout. The advice says it so, and so does stripectl.
std::string KeyFateText(const TypedKey& key, Translate translate);

}  // namespace stripe
