#pragma once

#include <windows.h>

namespace stripe {

// A function of a DLL, looked up by name rather than imported: a program that imports a
// function its Windows lacks does not start at all, and a DLL loaded only when it is needed
// costs nothing to those who never need it. Null when the DLL has no such function.
template <typename Function>
Function DllFunction(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

}  // namespace stripe
