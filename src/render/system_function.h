#pragma once

// A function that older Windows lacks, looked up by name at run time, so
// that the program still starts there; null when `module` is null or has
// no such function.
#include <windows.h>

template <typename Function>
Function systemFunction(HMODULE module, const char* name)
{
    // Through void (*)(): the one function type a cast may change freely.
    using AnyFunction = void (*)();
    const FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    return address ? reinterpret_cast<Function>(reinterpret_cast<AnyFunction>(address)) : nullptr;
}
