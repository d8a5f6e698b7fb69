// Drives the program under test from outside. "probe serve" reads one
// command per line on stdin and answers one line each; "probe CMD ARGS"
// runs a single command.
#include "probe.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace {

// Returns the rest of the line after the words already read, with leading spaces dropped, so an
// argument that may hold spaces (a class name, a path, a caption) arrives whole; it is empty when
// nothing is left.
std::string restOf(std::istringstream& in)
{
    std::string rest;
    std::getline(in, rest);
    const size_t start = rest.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : rest.substr(start);
}

using Args = std::istringstream;

// Reads one whitespace-separated word with the stream's current formatting. A missing or
// unparsable word leaves the value-initialised 0 or empty string, so a command gets that value
// rather than an error.
template <typename T>
T read(Args& in)
{
    T value{};
    in >> value;
    return value;
}

struct Command {
    const char* name;
    std::string (*run)(Args& in);
};

// run searches this table in order. Each captureless lambda converts to the plain function pointer
// and pulls its own arguments from the rest of the line.
const Command commands[] = {
    {"find", [](Args& in) { return windowInfo(restOf(in)); }},
    {"session", [](Args& in) { return sendSessionChange(read<unsigned>(in)); }},
    {"move",
     [](Args& in) {
         const auto className = read<std::string>(in);
         const int x = read<int>(in);
         // x is read into a local first because the order in which call arguments are evaluated is
         // unspecified, so two reads inside one call could swap x and y.
         return moveWindow(className, x, read<int>(in));
     }},
    {"close", [](Args& in) { return postClose(restOf(in)); }},
    {"count",
     [](Args& in) {
         const auto className = read<std::string>(in);
         // The class name is a single word and the title is the rest of the line, which may be
         // empty.
         return countWindows(className, restOf(in));
     }},
    {"notify",
     [](Args& in) {
         in >> std::hex;
         // The mouse message is read in hexadecimal, so "notify 201" gives 0x201.
         return notifyTray(read<unsigned>(in));
     }},
    {"turns", [](Args& in) { return waitTurns(read<int>(in)); }},
    {"turnrate",
     [](Args& in) -> std::string {
         const auto milliseconds = read<unsigned long>(in);
         // A zero duration is refused here before it reaches turnRate, and so is an unparsable
         // one, since it reads as 0.
         return milliseconds ? turnRate(milliseconds) : "error no duration";
     }},
    {"mutex", [](Args& in) { return mutexExists(restOf(in)); }},
    {"mutexdenied", [](Args& in) { return mutexDeniedHold(restOf(in)); }},
    {"mutexdeniedfree", [](Args&) { return mutexDeniedRelease(); }},
    {"focustake", [](Args&) { return focusTake(); }},
    {"focusremove", [](Args&) { return focusRemove(); }},
    {"startfromfocus", [](Args& in) { return startFromForeground(restOf(in)); }},
    {"keyboard", [](Args&) { return keyboardOwners(); }},
    {"altf4", [](Args&) { return typeAltF4(); }},
    {"sysclose", [](Args& in) { return postSystemClose(restOf(in)); }},
    {"refusingtray", [](Args&) { return refusingTrayOpen(); }},
    {"refusingtraystate", [](Args&) { return refusingTrayState(); }},
    {"refusingtrayremove", [](Args&) { return refusingTrayClose(); }},
    {"menuwait", [](Args& in) { return menuWait(read<unsigned long>(in)); }},
    {"menu", [](Args&) { return menuItems(); }},
    {"menuchoose", [](Args& in) { return menuChoose(read<unsigned>(in)); }},
    {"menuesc", [](Args&) { return menuDismiss(); }},
    {"msgbox", [](Args& in) { return messageBoxText(restOf(in)); }},
    {"msgboxok", [](Args& in) { return messageBoxOk(restOf(in)); }},
    {"iconexists", [](Args&) { return trayIconExists(); }},
    {"iconexistsfor", [](Args& in) { return trayIconExistsFor(restOf(in)); }},
    {"icondelete", [](Args&) { return trayIconDelete(); }},
    {"taskbarcreated", [](Args&) { return sendTaskbarCreated(); }},
    {"resources", [](Args& in) { return exeResources(restOf(in)); }},
    {"shortcut",
     [](Args& in) {
         const auto name = read<std::string>(in);
         const auto target = read<std::string>(in);
         // All three arguments are single words, so none may contain spaces. They are read into
         // locals in order for the same reason as in move.
         return makeStartupShortcut(name, target, read<std::string>(in));
     }},
    {"memory", [](Args& in) { return processMemory(restOf(in)); }},
    {"decoy", [](Args& in) { return decoyCreate(restOf(in)); }},
    {"decoyraise", [](Args&) { return decoyRaise(); }},
    {"decoyunderstrip", [](Args&) { return stripOverDecoy(); }},
    {"decoystate", [](Args&) { return decoyState(); }},
    {"decoyremove", [](Args&) { return decoyRemove(); }},
    {"ping", [](Args&) -> std::string { return "pong"; }},
};

// The first word selects the command through a linear scan. An empty or unknown word answers
// "error unknown command".
std::string run(const std::string& line)
{
    Args in(line);
    std::string command;
    in >> command;
    for (const Command& entry : commands) {
        if (command == entry.name)
            return entry.run(in);
    }
    return "error unknown command";
}

} // namespace

int main(int argc, char** argv)
{
    // In serve mode std::endl flushes each answer, so a client waiting on the pipe sees it at
    // once.
    if (argc >= 2 && std::string(argv[1]) == "serve") {
        std::string line;
        while (std::getline(std::cin, line)) {
            // A trailing '\r' is dropped so lines sent with CRLF still match command names.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // "quit" ends the loop without an answer; ProbeClient::stop sends it.
            if (line == "quit")
                break;
            std::cout << run(line) << std::endl;
        }
        return 0;
    }
    std::string line;
    // The arguments are joined with spaces, so "probe move CLASS 10 20" runs "move CLASS 10 20"
    // through the same parser as serve mode.
    for (int i = 1; i < argc; ++i)
        line += (i > 1 ? " " : "") + std::string(argv[i]);
    const std::string answer = run(line);
    std::cout << answer << std::endl;
    // rfind at position 0 is a prefix test: exit status 1 only when the answer starts with
    // "error", so "none" or "timeout" exit 0.
    return answer.rfind("error", 0) == 0 ? 1 : 0;
}
