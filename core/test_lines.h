#pragma once

#include <optional>
#include <string>

#include "core/reader_settings.h"
#include "core/swipe_check.h"
#include "core/translation.h"

namespace stripe {

// The lines a test's card gives with the reader programmed with these settings, as a test
// reads them (on the US layout, one per Enter): what a good reader's card must show. Nothing
// when the settings do not type the card as that test's lines (a track off, a track that
// ends in no Enter), and `why` says so.
std::optional<TestLines> TestLinesFor(const ReaderSettings& settings, TestMode mode,
                                      std::string& why, Translate translate = AsWritten);

}  // namespace stripe
