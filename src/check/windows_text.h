#pragma once

// The system's UTF-16 and the tool's UTF-8, and the ANSI code page that
// command-line arguments arrive in.
#include "config/wide_text.h"

#include <string>

std::wstring wideFromAnsi(const std::string& text);
