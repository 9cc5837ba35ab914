#pragma once

#include <string>

// The programs speak UTF-8; Windows' own functions take UTF-16. Shared by the host and the
// Win32 windows.
namespace stripe {

std::wstring Wide(const std::string& text);
std::string Narrow(const std::wstring& text);

}  // namespace stripe
