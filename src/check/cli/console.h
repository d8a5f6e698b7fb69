// What the checker needs of the system beyond the portable code:
// console_windows.cpp on Windows, console_null.cpp elsewhere.
#pragma once

#include "render/text_format.h"

#include <cstdio>
#include <string>
#include <vector>

// The power status as the program reads it; false where there is no such
// query (then --power must say it).
bool readSystemPower(PowerReading& power);

// True when the checker was started on a console of its own, reading from
// it: a double-click from Explorer, whose window would close at once.
bool ownsItsConsole();
void waitForKey();

// Closing the console window ends the checker with status 0, as Ctrl-C
// ends --watch.
void endWithZeroWhenConsoleCloses();

// The arguments, program name first, in UTF-8: on Windows from the wide
// command line, so names outside the ANSI code page arrive whole.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// UTF-8 text to a stream: to a Windows console as UTF-16, which shows every
// script whatever the console's code page; to files and pipes as it is.
void writeText(std::FILE* stream, const std::string& text);
