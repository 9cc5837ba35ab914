#pragma once

#include <CLI/CLI.hpp>

// What stripectl's options take, checked as CLI11 reads them and said in the user's language
// (CLI11's own checks would say it in English alone).
namespace stripe::cli {

// A folder where a file goes is a slip of the command line, not a file that is missing.
const CLI::Validator& NotAFolder();
// A report length a report fits in.
const CLI::Validator& ReportLength();
// A node that names nothing is a script's look-up that found nothing, never "any reader".
const CLI::Validator& NamesANode();
// A virtual reader's serial.
const CLI::Validator& VirtualSerial();
// One of the tests' names.
const CLI::Validator& TestName();
// An empty card is no card.
const CLI::Validator& NotEmptyCard();

}  // namespace stripe::cli
