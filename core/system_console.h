#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The console and command line the system gives a program. Declared here once, defined by each host
// (hosts/linux, hosts/win32) in a file of this name; the build links the one for its system.
namespace stripe {

// Whether a standard stream (0, 1, 2) is a terminal.
bool StreamIsTerminal(int stream);

// Makes the console show the programs' UTF-8 text as text: std::cout and std::cerr take
// UTF-8 whatever the system's code pages.
void PrepareConsole();

// Some bytes of standard input, waiting no longer than `patience` for them: an empty string
// when none came in that time, nothing at the input's end (or when it cannot be read). Never
// blocks past `patience`, so that a program reading a terminal nobody types into still stops
// at once when asked to.
std::optional<std::string> ReadSomeInput(std::chrono::milliseconds patience);

// The command line's arguments after the program's name, as UTF-8 text: on Windows the
// wide command line, which holds any folder name, not the ANSI code page's copy in argv.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace stripe
