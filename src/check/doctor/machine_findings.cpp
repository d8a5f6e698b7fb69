// What the folder's and the machine's facts mean for the strip, in findings and notes.
#include "check/doctor/machine_findings.h"

#include "check/core/finding_builders.h"
#include "check/core/paths.h"
#include "check/core/text_helpers.h"
#include "check/core/utc_offset.h"
#include "check/doctor/machine_platform.h"
#include "program_files.h"
#include "render/strip_geometry.h"

namespace {

// Shared openings: kEndsAtOnce starts both icon findings, kFindsNothing both login findings, and
// kBetterDriver ends the graphics findings that only another driver can mend.
const char kEndsAtOnce[] = "Halvesta would end at once: without icon.ico it has no menu to be closed with.";
const char kFindsNothing[] = "Halvesta looks for icon.ico, config.ini and its font in the folder it is started in, "
                             "finds no icon there and ends at once, without a word.";
const char kBetterDriver[] = "Install the graphics driver from the maker of the graphics card or computer.";

// Works only from the folder's own facts, so these findings are made even when there are no
// Windows facts.
void folderFindings(const MachineFacts& facts, std::vector<Finding>& findings)
{
    // Quoted once for both findings; quotedPath escapes odd bytes but leaves a path's backslashes
    // as they are.
    const std::string folder = quotedPath(facts.folder);
    // Made whatever the icon's state is, so a folder can get this finding and an icon finding
    // together.
    if (!facts.program)
        findings.push_back(wholeFinding(FindingKind::ProgramMissing,
                                        std::string("There is no ") + kProgramFile + " in " + folder
                                            + ": the settings here are read only by a " + kProgramFile
                                            + " started in this folder. Unpack the whole release here, or "
                                              "check the folder that holds "
                                            + kProgramFile + "."));
    // Missing and Unloadable give separate kinds with the same opening. Present adds nothing, and
    // at most one of the two is added because the state holds one value.
    if (facts.icon == IconState::Missing)
        findings.push_back(wholeFinding(FindingKind::IconMissing,
                                        std::string(kEndsAtOnce) + " It is missing from " + folder
                                            + "; put the icon.ico of the release back beside " + kProgramFile + "."));
    else if (facts.icon == IconState::Unloadable)
        findings.push_back(wholeFinding(FindingKind::IconUnloadable,
                                        std::string(kEndsAtOnce) + " The icon.ico in " + folder
                                            + " is not an icon Windows can load; put the icon.ico of the release "
                                              "back beside "
                                            + kProgramFile + "."));
}

std::string entryName(const StartEntry& entry)
{
    // A set startIn marks a shortcut; a Run value has none, and every message in this file tells
    // the two apart this way.
    return (entry.startIn ? "the shortcut " : "the Run value ") + quotedPath(entry.location);
}

// Only when nothing else starts this copy: another entry still would.
void switchedOffFinding(const WindowsFacts& windows, std::vector<Finding>& findings)
{
    // names gathers this copy's switched-off entries joined by "and", for example: the shortcut
    // "A" and the Run value "B".
    std::string names;
    int count = 0;
    for (const StartEntry& entry : windows.startEntries) {
        if (!entry.thisCopy)
            continue;
        // One entry of this copy that is still switched on starts it at login, so there is no
        // finding at all.
        if (!entry.switchedOff)
            return;
        names += (count++ == 0 ? "" : " and ") + entryName(entry);
    }
    // No entry starts this copy, so there is nothing switched off to report.
    if (count == 0)
        return;
    // count chooses the grammar: one entry gives "is" and "it", more give "are" and "them".
    findings.push_back(wholeFinding(
        FindingKind::LoginSwitchedOff,
        "Halvesta will not start at login: " + names + (count == 1 ? " is" : " are")
            + " switched off in Task Manager's Startup tab (or Settings, Apps, Startup). Switch "
            + (count == 1 ? "it" : "them") + " on there again (Ctrl+Shift+Esc, Startup, right-click, Enable)."));
}

void loginFindings(const WindowsFacts& windows, std::vector<Finding>& findings)
{
    // Switched-off entries are reported only here, because the loop below skips them. That loop
    // looks at every entry, including those of other copies.
    switchedOffFinding(windows, findings);
    for (const StartEntry& entry : windows.startEntries) {
        // home is the program's own folder, which is the Start in the advice asks for.
        const std::string home = quotedPath(folderOf(entry.program));
        if (entry.switchedOff)
            continue;
        // A Run value has no Start in, so every Run value that is switched on gets a finding.
        if (!entry.startIn) {
            findings.push_back(wholeFinding(FindingKind::LoginRunValue,
                                            "At login, the Run value " + quotedPath(entry.location) + " starts "
                                                + quotedPath(entry.program) + " in the system folder: " + kFindsNothing
                                                + " Delete the value (in regedit), and put a shortcut to "
                                                + kProgramFile + " whose \"Start in\" is " + home
                                                + " in the Startup folder (Win+R, shell:startup)."));
        } else if (entry.startIn->empty() || !sameFolder(*entry.startIn, folderOf(entry.program))) {
            // An empty Start in and a different folder get different wording. A Start in that
            // sameFolder matches with the program's folder gets no finding.
            const std::string where = entry.startIn->empty()
                ? " with an empty \"Start in\", so Windows starts it in a folder of its own choosing (usually the "
                  "system folder): "
                : " in " + quotedPath(*entry.startIn) + ": ";
            findings.push_back(wholeFinding(FindingKind::LoginStartIn,
                                            "At login, the shortcut " + quotedPath(entry.location) + " starts "
                                                + quotedPath(entry.program) + where + kFindsNothing
                                                + " In the shortcut's Properties, set \"Start in\" to " + home + "."));
        }
    }
}

// Adds at most one finding, and only while a copy is running.
void runningFinding(const MachineFacts& facts, const WindowsFacts& windows, std::vector<Finding>& findings)
{
    if (!windows.running)
        return;
    std::string message = "Halvesta is running now";
    // When a copy is running but runningFolder is empty, Windows gave no folder, and the message
    // says why that may be.
    if (windows.runningFolder)
        message += ", from " + quotedPath(*windows.runningFolder);
    else
        message += " (Windows does not say from which folder: it may run elevated or as another user)";
    message += ": a change to config.ini takes effect only when it is restarted (Close from its icon's menu, "
               "then start halvesta.exe again).";
    // The extra sentence needs a known folder that differs from the checked one; an unknown folder
    // adds nothing.
    if (windows.runningFolder && !sameFolder(*windows.runningFolder, facts.folder))
        message += " That copy reads the config.ini of its own folder, not this one.";
    findings.push_back(wholeFinding(FindingKind::RunningCopy, message));
}

void graphicsFindings(const GraphicsFacts& graphics, std::vector<Finding>& findings)
{
    // Driver details are added only when the renderer is known. Vendor and version go with it even
    // if they are empty.
    const std::string driver = graphics.renderer.empty()
        ? std::string()
        : " (" + graphics.vendor + ", " + graphics.renderer + ", OpenGL " + graphics.version + ")";
    // The checks start from the earliest failure: without a pixel format there is no context, and
    // without a context there is no upload, so at most one graphics finding is added. AsItIs and
    // NotTried add none.
    if (!graphics.pixelFormat)
        findings.push_back(wholeFinding(FindingKind::NoPixelFormat,
                                        std::string("The strip would show nothing: the graphics driver offers no "
                                                    "OpenGL pixel format for its window. ")
                                            + kBetterDriver));
    else if (!graphics.context)
        findings.push_back(wholeFinding(FindingKind::NoGlContext,
                                        std::string("The strip would show nothing: the graphics driver gives its "
                                                    "window no OpenGL context. ")
                                            + kBetterDriver));
    else if (graphics.upload == AtlasUpload::Padded)
        findings.push_back(wholeFinding(FindingKind::AtlasPadded,
                                        "The graphics driver" + driver
                                            + " follows OpenGL 1.1's texture rules, as Windows' own software "
                                              "OpenGL does in virtual machines and remote sessions: Halvesta "
                                              "pads its glyph atlas to a power-of-two size and the strip looks "
                                              "as usual. Nothing needs doing; a driver from the maker of the "
                                              "graphics card, where there is one, takes the atlas as it is."));
    else if (graphics.upload == AtlasUpload::Refused)
        findings.push_back(wholeFinding(FindingKind::AtlasRefused,
                                        "The strip would show no text: the graphics driver" + driver
                                            + " takes the glyph atlas in no form, not even padded to a "
                                              "power-of-two size. "
                                            + kBetterDriver));
}

// What helped other OpenGL programs whose see-through windows went black.
std::string colorKeyHelp(const ColorKeyFacts& key, const GraphicsFacts& graphics)
{
    // Composition being off is tested first, ahead of anything the driver could change.
    if (!key.composed)
        return "Desktop composition is off: on Windows 7, choose an Aero theme (right-click the desktop, "
               "Personalize).";
    // Vendor and renderer are searched as one text with case kept, so only the upper-case "NVIDIA"
    // matches.
    if ((graphics.vendor + graphics.renderer).find("NVIDIA") != std::string::npos)
        return std::string("What made see-through windows of other OpenGL programs work on NVIDIA drivers, though "
                           "it is no promise: in NVIDIA Control Panel, Manage 3D settings, Program settings, add ")
            + kProgramFile
            + " and set \"OpenGL GDI compatibility\" to \"Prefer compatible\" and \"Vulkan/OpenGL present method\" "
              "to \"Prefer native\".";
    // Any other driver gets the general advice.
    return std::string("It rests on the graphics driver: one from the maker of the graphics card or computer may "
                       "present as Windows needs.");
}

void colorKeyFinding(const WindowsFacts& windows, std::vector<Finding>& findings)
{
    // Only a clear NotApplied gives a finding; Applied and every Unknown doubt stay silent.
    if (windows.colorKey.state != ColorKeyState::NotApplied)
        return;
    const GraphicsFacts& graphics = windows.graphics;
    // The renderer goes through quoted(), because a driver string may hold any byte.
    const std::string renderer =
        graphics.renderer.empty() ? std::string() : " (renderer " + quoted(graphics.renderer) + ")";
    findings.push_back(wholeFinding(FindingKind::ColorKeyNotApplied,
                                    "The strip would be an opaque black box over the corner of the screen: "
                                    "Windows does not make its black see-through over what the graphics driver "
                                    "presents here"
                                        + renderer + ". " + colorKeyHelp(windows.colorKey, graphics)));
}

void displayFinding(const DisplayFacts& display, std::vector<Finding>& findings)
{
    // 96 dpi is 100 %, so at or below it the strip is not enlarged and there is no finding.
    if (display.dpi <= 96)
        return;
    const int percent = scalingPercent(display.dpi);
    // The enlarged size uses integer division by 96: at 144 dpi a width of 400 would become 600.
    findings.push_back(wholeFinding(
        FindingKind::DisplayScaled,
        "The primary display is scaled to " + std::to_string(percent) + " % (" + std::to_string(display.dpi)
            + " dpi): Halvesta does not scale itself, so Windows draws its strip enlarged to about "
            + std::to_string(kStripWidth * display.dpi / 96) + " x " + std::to_string(kStripHeight * display.dpi / 96)
            + " pixels and the text looks blurred. For a sharp strip at its own size: in " + kProgramFile
            + "'s Properties, Compatibility, \"Change high DPI settings\", tick \"Override high DPI scaling "
              "behavior\" and choose \"Application\"; or set the display's scale to 100 %."));
}

void clockFinding(const ClockFacts& clock, std::vector<Finding>& findings)
{
    // Only a set TZ gives a finding.
    if (!clock.tz)
        return;
    const std::string zone = "the Windows zone " + quoted(clock.zone);
    // Two wordings: when TZ and the Windows zone give the same offset now, the text warns only
    // about later changes; when they differ, it gives both offsets.
    const std::string follows = clock.offsetMinutes == clock.windowsOffsetMinutes
        ? "follow it (" + utcText(clock.offsetMinutes) + " now, as " + zone + " gives too), not changes to " + zone
        : "follow it (" + utcText(clock.offsetMinutes) + " now), not " + zone + " ("
            + utcText(clock.windowsOffsetMinutes) + " now) nor its changes";
    findings.push_back(wholeFinding(FindingKind::TzSet,
                                    "TZ is set to " + quoted(*clock.tz)
                                        + " in the environment. The C runtime reads it before the Windows zone, "
                                          "so the strip's date and time "
                                        + follows
                                        + ". Unless that is meant, delete the TZ variable (Start, \"Edit "
                                          "environment variables for your account\", or the system's in System "
                                          "Properties) and restart Halvesta."));
}

} // namespace

int scalingPercent(int dpi)
{
    // Rounds to the nearest percent by adding 48, half of 96, before dividing: 120 dpi gives 12048
    // / 96 = 125, and 144 dpi gives 150.
    return (dpi * 100 + 48) / 96;
}

// Findings come in a fixed order: folder, login, running copy, graphics, colour key, display and
// clock.
std::vector<Finding> machineFindings(const MachineFacts& facts)
{
    std::vector<Finding> findings;
    folderFindings(facts, findings);
    // Without Windows facts only the folder findings can be made.
    if (!facts.windows)
        return findings;
    loginFindings(*facts.windows, findings);
    runningFinding(facts, *facts.windows, findings);
    graphicsFindings(facts.windows->graphics, findings);
    colorKeyFinding(*facts.windows, findings);
    displayFinding(facts.windows->display, findings);
    clockFinding(facts.windows->clock, findings);
    return findings;
}

// Notes are for entries that start another copy: they are not faults of this folder, but that copy
// reads another config.ini.
std::vector<std::string> machineNotes(const MachineFacts& facts)
{
    std::vector<std::string> notes;
    if (!facts.windows)
        return notes;
    // Each entry of another copy gets one note, whether it is switched off or not.
    for (const StartEntry& entry : facts.windows->startEntries)
        if (!entry.thisCopy)
            notes.push_back((entry.startIn ? "The shortcut " : "The Run value ") + quotedPath(entry.location)
                            + " starts another copy of Halvesta, in " + quotedPath(folderOf(entry.program))
                            + ": at login that copy reads its own folder's config.ini, not this one.");
    return notes;
}
