#pragma once

#include <string>

// The programs speak UTF-8; Windows' own functions take UTF-16.
namespace stripe::win32 {

std::wstring Wide(const std::string& text);
std::string Narrow(const std::wstring& text);

}  // namespace stripe::win32
