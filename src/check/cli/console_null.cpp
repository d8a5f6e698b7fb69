// The console elsewhere: no power status to read, nothing to wait for or switch.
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

Utf8Output::Utf8Output() = default;
Utf8Output::~Utf8Output() = default;
