// Paths and command lines as Windows reads them, the same on every platform.
#pragma once

#include <cstddef>
#include <string>

// The program a command line starts: the quoted first word, or else
// everything up to the first ".exe" that ends a word (Run values often
// leave paths with spaces unquoted), or else the first word.
std::string commandProgram(const std::string& command);

// Where the file name in a path begins: after the last \, / or drive
// colon; 0 without one.
std::size_t fileNameAt(const std::string& path);

// The path without its file name and the \ or / before it ("C:\" keeps
// it); empty without one.
std::string folderOf(const std::string& path);

// Whether a path names a halvesta.exe, in any folder and any case.
bool namesProgram(const std::string& path);

// A folder written one way for comparing: either slash as \, no trailing
// one ("C:\" keeps it); letters as given.
std::string folderForComparing(const std::string& folder);
