// Watching a file: snapshots compared until Ctrl-C or a termination request.
#include "check/cli/watch.h"

#include "config/utf8_files.h"

#include <chrono>
#include <cstdio>
#include <csignal>
#include <thread>

namespace {

// Set only by the signal handler and read by pause; sig_atomic_t keeps the write whole under a
// signal.
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void requestStop(int)
{
    stopRequested = 1;
}

// Sleeps up to `duration` in short steps; false once a stop is requested.
bool pause(std::chrono::milliseconds duration)
{
    const auto step = std::chrono::milliseconds(20);
    // The 20 ms steps mean a stop is seen within one step; a 500 ms pause is 25 steps.
    for (auto slept = std::chrono::milliseconds(0); slept < duration && !stopRequested; slept += step)
        std::this_thread::sleep_for(step);
    return !stopRequested;
}

} // namespace

FileSnapshot snapshotOf(const std::string& path)
{
    std::FILE* file = openUtf8File(path, "rb");
    if (!file)
        return {};
    // present is true even for an empty file, so an empty file differs from a missing one, which
    // gives {}.
    FileSnapshot snapshot{true, std::string()};
    char block[4096];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0)
        snapshot.bytes.append(block, count);
    std::fclose(file);
    return snapshot;
}

void watchFile(const std::string& path, const std::function<void()>& report)
{
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    FileSnapshot reported = snapshotOf(path);
    report();
    while (pause(std::chrono::milliseconds(500))) {
        FileSnapshot seen = snapshotOf(path);
        // A change is reported only once a read 200 ms later matches it. While the file keeps
        // changing, each new read becomes the one to confirm, and a stop during the wait leaves it
        // unreported.
        while (seen != reported && pause(std::chrono::milliseconds(200))) {
            const FileSnapshot again = snapshotOf(path);
            if (again == seen) {
                reported = again;
                report();
                break;
            }
            seen = again;
        }
    }
}
