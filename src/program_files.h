#pragma once

#include <string>

// The files the program opens, relative to its working directory.
constexpr char kSettingsFile[] = "config.ini";
constexpr char kTrayIconFile[] = "icon.ico";
constexpr char kAtlasFile[] = "res/fira-code.png";

// The atlas made for a preset scale: kAtlasFile at 100 %, and
// "res/fira-code-150.png" beside it for 150 %.
inline std::string scaledAtlasFile(int percent)
{
    if (percent == 100)
        return kAtlasFile;
    const std::string file = kAtlasFile;
    return file.substr(0, file.size() - 4) + "-" + std::to_string(percent) + ".png";
}

// The program's own file, as the build names it, and the guard a running
// copy holds.
constexpr char kProgramFile[] = "halvesta.exe";
constexpr char kSingleInstanceMutex[] = "HalvestaSingleInstance";
