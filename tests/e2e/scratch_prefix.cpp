/*
 * Gives a test its own copy of the prefix named by WINEPREFIX, placed in a new temporary folder,
 * and runs wine and wineserver against that copy. Only those children get the copy's WINEPREFIX.
 * ready() stays false when the copy failed. The destructor stops the copy's server before deleting
 * the folder.
 */
#include "scratch_prefix.h"

#include "e2e_support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

// wineserver itself, not a program under wine.
void runWineserver(const std::string& prefix, const char* option)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // setenv runs only in the child, so the test process keeps its own WINEPREFIX.
        setenv("WINEPREFIX", prefix.c_str(), 1);
        execlp("wineserver", "wineserver", option, static_cast<char*>(nullptr));
        _exit(127);
    }
    ChildProcess child{pid};
    waitForExit(child, std::chrono::seconds(20));
}

} // namespace

// A copy costs about a second where a new prefix takes half a minute.
ScratchPrefix::ScratchPrefix()
{
    const std::string warm = requiredEnv("WINEPREFIX");
    folder = makeTempDir("halvesta-prefix");
    // With no source prefix or no folder, prefix stays empty and ready() is false; the destructor
    // still removes any folder that was made.
    if (warm.empty() || folder.empty())
        return;
    std::error_code error;
    // copy_symlinks copies symbolic links as links rather than copying what they point to.
    std::filesystem::copy(warm, folder + "/prefix",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks,
                          error);
    if (error)
        ADD_FAILURE() << "cannot copy the prefix " << warm << ": " << error.message();
    else
        prefix = folder + "/prefix";
}

ScratchPrefix::~ScratchPrefix()
{
    if (!prefix.empty()) {
        // -k ends the copy's server and its programs, and -w waits until it is gone, so nothing in
        // the prefix is still running when removeTree deletes it.
        runWineserver(prefix, "-k");
        runWineserver(prefix, "-w");
    }
    if (!folder.empty())
        removeTree(folder);
}

int ScratchPrefix::wine(const std::vector<std::string>& arguments) const
{
    ChildProcess child = startWine(arguments, folder, folder + "/wine.log", {variable()});
    return waitForExit(child, std::chrono::seconds(30));
}

bool ScratchPrefix::setDpi(int dpi) const
{
    // The result is true only when reg exits with 0; /f overwrites an existing value without a
    // prompt.
    return wine({"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                 std::to_string(dpi), "/f"})
        == 0;
}
