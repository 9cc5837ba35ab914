#pragma once

#include <string>

#include "app/programming_records.h"
#include "core/reader_link.h"
#include "core/reader_settings.h"

namespace stripe {

// Records what a window's programming left the reader with, as every program here records
// it, by `by` (the program's name) with the settings as `name` when they are not the site
// file's. Nothing for a reader the link did not find, or found held by another program: this
// programming did not touch it. A record that cannot be written is not said: the window's
// user is not who reads the records, and the programming itself was done and said.
void RecordWindowProgramming(const RecordKeeping& records, const ReaderLink& link,
                             const ReaderSettings& settings, const std::string& name,
                             const std::string& by, bool programmed);

}  // namespace stripe
