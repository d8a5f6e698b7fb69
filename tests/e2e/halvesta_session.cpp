/*
 * Runs the program under test for end-to-end tests. HalvestaRun copies the distribution into a
 * temporary folder and launches it there. It then waits until the strip is visible, the tray icon
 * exists and frames are being presented. On destruction it closes the program and removes the
 * folder unless a test failed. All window facts come from a probe answering text commands, and
 * findWindow turns its "key=value" answer into a map.
 */
#include "halvesta_session.h"

#include "probe_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

const char kStripClass[] = "MAINWINDOW_CLASSNAME";
const char kTrayClass[] = "TRAY_ICON_CLASSNAME";

unsigned long WindowFacts::number(const std::string& key) const
{
    const auto found = fields.find(key);
    // A missing key gives an all-ones value, so a check such as number("visible") == 1 fails.
    if (found == fields.end())
        return 0xFFFFFFFFul;
    // Base 0 reads both "0x1A" (26) and plain decimal.
    return std::stoul(found->second, nullptr, 0);
}

WindowFacts findWindow(const std::string& className, ProbeClient& asked)
{
    WindowFacts facts;
    const std::string answer = asked.ask("find " + className);
    // rfind at position 0 is a starts-with test; any other answer leaves exists false.
    if (answer.rfind("hwnd=", 0) != 0)
        return facts;
    facts.exists = true;
    // The title is last and may hold blanks.
    const size_t titleAt = answer.find(" title=");
    std::istringstream in(answer.substr(0, titleAt));
    std::string pair;
    while (in >> pair) {
        const size_t equals = pair.find('=');
        // A pair with no '=' is skipped; a repeated key keeps its last value.
        if (equals != std::string::npos)
            facts.fields[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    if (titleAt != std::string::npos)
        facts.fields["title"] = answer.substr(titleAt + 7);
    return facts;
}

int countWindows(const std::string& className, const std::string& title)
{
    const std::string answer = probe().ask("count " + className + (title.empty() ? "" : " " + title));
    // -1 marks an answer that does not start with "count=".
    if (answer.rfind("count=", 0) != 0)
        return -1;
    return std::stoi(answer.substr(6));
}

bool waitUntil(const std::function<bool()>& condition, int limitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    // Polls every 50 ms. The condition is checked once more after the deadline, so a limit of 0
    // still checks twice.
    do {
        if (condition())
            return true;
        sleepMs(50);
    } while (std::chrono::steady_clock::now() < deadline);
    return condition();
}

HalvestaRun::HalvestaRun()
{
    folder = makeTempDir("halvesta-e2e");
    const std::string dist = requiredEnv("HALVESTA_DIST");
    // With no folder or no distribution, nothing is copied.
    if (!folder.empty() && !dist.empty())
        copyTree(dist, folder);
}

HalvestaRun::~HalvestaRun()
{
    if (process.pid > 0) {
        // A still-open About box and menu are dismissed before the strip is sent its close.
        prober->ask("msgboxok About Halvesta");
        prober->ask("menuesc");
        prober->ask(std::string("close ") + kStripClass);
        // -1 from waitExit is taken to mean the process had to be killed.
        if (waitExit(10000) == -1)
            ADD_FAILURE() << "the program had to be killed at the end of the test";
    }
    // The folder is kept when the test failed or HALVESTA_E2E_KEEP is set.
    if (::testing::Test::HasFailure() || std::getenv("HALVESTA_E2E_KEEP"))
        std::printf("kept for inspection: %s\n", folder.c_str());
    else
        removeTree(folder);
}

void HalvestaRun::writeConfig(const std::string& text) const
{
    writeBytes(path("config.ini"), text);
}

void HalvestaRun::launchOnly()
{
    process = startWine({"halvesta.exe"}, folder, path("wine.log"), environment);
}

bool HalvestaRun::running()
{
    int status = 0;
    return !hasExited(process, status);
}

bool HalvestaRun::start()
{
    launchOnly();
    // Gives up to 30 s. Each poll needs the process alive, the strip visible (1) and the icon
    // registered.
    const bool up = waitUntil(
        [&] {
            if (!running())
                return false;
            const WindowFacts strip = findWindow(kStripClass, *prober);
            return strip.exists && strip.number("visible") == 1 && prober->ask("iconexists") == "exists=1";
        },
        30000);
    // Up also requires three presented turns, so a window that never draws counts as a failure.
    return up && presented(*prober);
}

bool presented(ProbeClient& asked)
{
    return asked.ask("turns 3") == "ok";
}

int HalvestaRun::waitExit(int limitMs)
{
    return waitForExit(process, std::chrono::milliseconds(limitMs));
}

int HalvestaRun::closeAndWait()
{
    prober->ask(std::string("close ") + kStripClass);
    return waitExit(15000);
}

Screenshot HalvestaRun::screenshot(const std::string& name)
{
    // EXPECT rather than ASSERT, so the capture is still taken and saved.
    EXPECT_TRUE(presented(*prober)) << "no frame presented before the screenshot";
    Screenshot shot = captureScreen();
    // Saved in the run folder, so it is kept along with the folder when the test fails.
    savePng(shot, path(name + ".png"));
    return shot;
}

std::string HalvestaRun::screenshotUntil(const std::string& name,
                                         const std::function<std::string(const Screenshot&)>& problems)
{
    // Captures again for up to 10 s while problems reports anything. Each capture overwrites the
    // same file, and the last report is returned, empty when the screen passed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string found;
    do
        found = problems(screenshot(name));
    while (!found.empty() && std::chrono::steady_clock::now() < deadline);
    return found;
}
