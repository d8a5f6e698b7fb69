// The console elsewhere: no power status to read, nothing to wait for;
// arguments and text pass as they are.
#include "check/cli/console.h"

bool readSystemPower(PowerReading&)
{
    return false;
}

bool ownsItsConsole()
{
    return false;
}

void waitForKey() {}

void endWithZeroWhenConsoleCloses() {}

std::vector<std::string> commandLineArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

void writeText(std::FILE* stream, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}
