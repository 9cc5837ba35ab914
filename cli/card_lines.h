#pragma once

#include <optional>
#include <string>

#include "core/typed_text.h"

// A card as the command line and the virtual reader's input give it.
namespace stripe::cli {

// A test's name for its test card, or the card written as its tracks (%<track 1>? and/or
// ;<track 2>?); nothing for other text.
std::optional<CardTracks> CardOfLine(const std::string& line);

// Such a card as it may be shown: a test's name as it is, a card masked as a receipt shows it.
std::string CardAsShown(const std::string& line);

// The line that says `line` is no card (shown bounded and masked: NoCardShown), and how one
// is written.
std::string NotACardLine(const std::string& line);

}  // namespace stripe::cli
