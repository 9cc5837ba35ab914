#pragma once

#include <string>

namespace stripe {

// Writes all of content to an open file, going on after partial writes and interruptions.
bool WriteAll(int fd, const std::string& content);

}  // namespace stripe
