// The console on Windows: power status, who owns the console, the wide
// command line and UTF-16 output.
#include "check/cli/console.h"

#include "config/wide_text.h"
#include "render/system_power.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <conio.h>
#include <io.h>

bool readSystemPower(PowerReading& power)
{
    power = currentPowerReading();
    return true;
}

bool ownsItsConsole()
{
    // GetConsoleProcessList counts the processes attached to the console, and exactly 1 means no
    // shell shares it. The input handle must also be a real console, since GetConsoleMode fails on
    // a pipe or file; otherwise no key could be read.
    DWORD processes[2];
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    return GetConsoleProcessList(processes, 2) == 1 && input != INVALID_HANDLE_VALUE && input != nullptr
        && GetConsoleMode(input, &mode) != 0;
}

void waitForKey()
{
    _getch();
}

namespace {

BOOL WINAPI onConsoleEvent(DWORD event)
{
    if (event == CTRL_CLOSE_EVENT)
        ExitProcess(0);
    return FALSE; // Ctrl-C goes on to the C runtime's SIGINT
}

} // namespace

void endWithZeroWhenConsoleCloses()
{
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

std::vector<std::string> commandLineArguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // If the wide command line cannot be split, the C runtime's argv is used as it stands, in the
    // ANSI code page.
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

void writeText(std::FILE* stream, const std::string& text)
{
    std::fflush(stream);
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    const std::wstring wide = wideFromUtf8(text);
    // Files, pipes and text that converts to an empty wide string get the raw UTF-8 bytes; only a
    // console handle gets WriteConsoleW.
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode) || wide.empty()) {
        std::fwrite(text.data(), 1, text.size(), stream);
        std::fflush(stream);
        return;
    }
    // In pieces, never splitting a surrogate pair: older consoles refuse a
    // long write.
    for (std::size_t at = 0; at < wide.size();) {
        std::size_t count = std::min<std::size_t>(wide.size() - at, 8192);
        // A piece that would end on a high surrogate is shortened by one unit, so the whole pair
        // goes into the next piece.
        if (at + count < wide.size() && wide[at + count - 1] >= 0xD800 && wide[at + count - 1] <= 0xDBFF)
            --count;
        DWORD written = 0;
        // A failed console write drops the rest of the text.
        if (!WriteConsoleW(handle, wide.data() + at, static_cast<DWORD>(count), &written, nullptr))
            return;
        at += count;
    }
}
