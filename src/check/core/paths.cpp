// Windows paths and command lines, read as text.
#include "check/core/paths.h"

#include "program_files.h"

#include <cctype>

namespace {

// Lowers only ASCII letters. The cast to unsigned char keeps bytes from 0x80 up valid arguments
// for tolower.
std::string lowerAscii(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::string commandProgram(const std::string& command)
{
    // Leading blanks are skipped; an empty or all-blank command gives an empty program.
    const std::size_t start = command.find_first_not_of(" \t");
    if (start == std::string::npos)
        return std::string();
    if (command[start] == '"') {
        const std::size_t end = command.find('"', start + 1);
        // An unclosed quote takes the rest of the command, because substr with npos runs to the
        // end.
        return command.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    }
    const std::string lower = lowerAscii(command);
    // Searching a lowered copy also finds ".EXE", and positions carry over because the lowered
    // copy has the same length. In "C:\My Tools\app.exe -x", the first ".exe" that ends a word
    // gives "C:\My Tools\app.exe".
    for (std::size_t at = lower.find(".exe", start); at != std::string::npos; at = lower.find(".exe", at + 1)) {
        const std::size_t end = at + 4;
        if (end == command.size() || command[end] == ' ' || command[end] == '\t')
            return command.substr(start, end - start);
    }
    // When no ".exe" ends a word, the first word is taken. If there is no blank, the length comes
    // out huge and substr takes the rest.
    return command.substr(start, command.find_first_of(" \t", start) - start);
}

std::size_t fileNameAt(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? 0 : separator + 1;
}

std::string folderOf(const std::string& path)
{
    const std::size_t name = fileNameAt(path);
    if (name == 0)
        return std::string();
    // "C:x" keeps the drive colon, and "C:\x" keeps its backslash as "C:\"; any other path drops
    // the separator.
    if (path[name - 1] == ':' || (name == 3 && path[1] == ':'))
        return path.substr(0, name);
    return path.substr(0, name - 1);
}

bool namesProgram(const std::string& path)
{
    // Only the file name is lowered, so the folder part never affects the match.
    return lowerAscii(path.substr(fileNameAt(path))) == kProgramFile;
}

std::string folderForComparing(const std::string& folder)
{
    std::string text = folder;
    // For example, "C:/Games/" becomes "C:\Games", while "C:/" becomes "C:\" and stays.
    for (char& c : text)
        if (c == '/')
            c = '\\';
    // "C:\" keeps its slash: "C:" alone means that drive's current folder.
    while (text.size() > 1 && text.back() == '\\' && !(text.size() == 3 && text[1] == ':'))
        text.pop_back();
    return text;
}
