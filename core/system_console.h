#pragma once

#include <filesystem>
#include <memory>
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

// The command line's arguments after the program's name, as UTF-8 text: on Windows the
// wide command line, which holds any folder name, not the ANSI code page's copy in argv.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace stripe
