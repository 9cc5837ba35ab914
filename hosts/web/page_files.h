#pragma once

#include <filesystem>
#include <string>

// The files of a page: the ones the user picks, copied into the page's own folder to be read
// there as the windows read theirs, and given back where the user says. A page has no other
// way to a file on the user's disk.
namespace stripe {

// Asks the user for a file (the browser's picker) and puts its bytes at `target`, byte for
// byte; false when the user chose none, and `target` is left as it was.
bool PickFileInto(const std::filesystem::path& target);

// Gives the file at `source` back to the user, byte for byte: over the file last picked,
// where the browser lets the page write it (the File System Access API), else where the user
// says in the browser's save picker, else as a download named `name`. False when the user
// chose nowhere, or it could not be written there.
bool DeliverFile(const std::filesystem::path& source, const std::string& name);

}  // namespace stripe
