// Findings about the settings file as a whole: unreadable, or UTF-16.
#pragma once

#include "check/core/findings.h"
#include "config/ini_reader.h"

#include <string>

// Why the file at `path` could not be read.
FileState fileState(const std::string& path);
Finding fileFinding(FileState state);

bool looksLikeUtf16(const IniLineReport& report);
Finding utf16Finding();
