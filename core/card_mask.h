#pragma once

#include <string>
#include <string_view>

namespace stripe {

// A line the reader typed, as it may be shown anywhere but the application it was typed
// into: as payment software shows a card. The account number (the line's first run of 12 to
// 19 digits) keeps its first six and last four digits; every other digit (expiry date,
// service code, discretionary data) is masked, each by a '*'; letters, blanks and the
// framing's symbols stay, and so do digits that follow a lower-case letter, which no track
// holds ("track2"). The test card's lines, whose digits are one digit repeated, and a
// line without digits, are shown as typed: they hold nobody's card (a line of one digit
// repeated that is longer than a card is masked all the same).
std::string MaskedCardLine(std::string_view line);

}  // namespace stripe
