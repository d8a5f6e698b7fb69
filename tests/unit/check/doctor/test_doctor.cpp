/*
 * Tests the doctor's machine checks: program paths in command lines and folder comparison as
 * Windows treats them, UTC offsets across day and year ends, and machineFindings and machineNotes
 * over MachineFacts. sound() builds facts in which nothing is wrong; each case copies it and
 * changes one part, so any finding comes from that change. kinds() turns findings into their kind
 * names so whole lists compare in order.
 */
#include "check/core/paths.h"
#include "check/core/utc_offset.h"
#include "check/doctor/doctor.h"
#include "check/doctor/machine_findings.h"
#include "check/doctor/machine_platform.h"
#include "check/report/json_report.h"
#include "check/report/people_report.h"

#include "json_validator.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

std::vector<std::string> kinds(const std::vector<Finding>& findings)
{
    std::vector<std::string> names;
    for (const Finding& finding : findings)
        names.push_back(kindName(finding.kind));
    return names;
}

// A login entry at one fixed shortcut location; only the program, its "Start in" folder and
// whether it starts this copy change between cases.
StartEntry shortcut(const std::string& program, const std::string& startIn, bool thisCopy)
{
    StartEntry entry;
    entry.location = "C:\\Users\\me\\Startup\\Halvesta.lnk";
    entry.program = program;
    entry.startIn = startIn;
    entry.thisCopy = thisCopy;
    return entry;
}

// A machine where nothing is wrong.
MachineFacts sound()
{
    MachineFacts facts;
    facts.folder = "C:\\Tools\\Halvesta";
    facts.program = true;
    facts.icon = IconState::Loads;
    WindowsFacts windows;
    // Pixel format and context present, atlas uploaded as it is; the graphics cases below weaken
    // these.
    windows.graphics = GraphicsFacts{true, true, "V", "R", "1.1", AtlasUpload::AsItIs};
    windows.display = DisplayFacts{1920, 1080, 96};
    windows.clock.zone = "W. Europe Standard Time";
    windows.battery = "Battery 50% (On Battery)";
    facts.windows = windows;
    return facts;
}

} // namespace

TEST(Doctor, CommandLinesAndFoldersAsWindowsReadsThem)
{
    EXPECT_EQ(commandProgram("\"C:\\Program Files\\Halvesta\\halvesta.exe\" --x"),
              "C:\\Program Files\\Halvesta\\halvesta.exe");
    EXPECT_EQ(commandProgram("  C:\\Program Files\\Halvesta\\Halvesta.EXE /min"),
              "C:\\Program Files\\Halvesta\\Halvesta.EXE");
    // Without quotes the program runs to the first space, so a folder whose name contains .exe
    // does not end it early.
    EXPECT_EQ(commandProgram("C:\\a.exe.old\\halvesta.exe"), "C:\\a.exe.old\\halvesta.exe");
    EXPECT_EQ(commandProgram("rundll32 shell32.dll,Control_RunDLL"), "rundll32");
    EXPECT_TRUE(namesProgram("D:/x/HALVESTA.exe"));
    EXPECT_FALSE(namesProgram("C:\\x\\halvesta.exe.lnk"));
    EXPECT_FALSE(namesProgram("C:\\x\\myhalvesta.exe"));
    EXPECT_EQ(folderOf("C:\\x\\halvesta.exe"), "C:\\x");
    EXPECT_EQ(folderOf("C:\\halvesta.exe"), "C:\\");
    EXPECT_TRUE(sameFolder("C:\\Tools\\Halvesta\\", "c:/tools/halvesta"));
    // Case, slash direction and a trailing separator are ignored, but C: alone names the drive's
    // current folder, not its root, so it differs from C:\.
    EXPECT_TRUE(sameFolder("C:\\", "c:\\"));
    EXPECT_FALSE(sameFolder("C:\\", "C:"));
    EXPECT_FALSE(sameFolder("C:\\Tools\\Halvesta", "C:\\Tools"));
#ifdef _WIN32
    // Windows folds the case of every script, not ASCII alone.
    EXPECT_TRUE(sameFolder("C:\\\u0141\u00f3d\u017a", "c:\\\u0142\u00d3D\u0179"));
#endif
}

TEST(Doctor, OffsetsAcrossDayAndYearEnds)
{
    std::tm local = {};
    std::tm utc = {};
    local.tm_year = 126; // 2026-01-01 00:30 against 2025-12-31 15:00
    local.tm_mday = 1;
    local.tm_min = 30;
    utc.tm_year = 125;
    utc.tm_mon = 11;
    utc.tm_mday = 31;
    utc.tm_hour = 15;
    // From 15:00 to 00:30 of the next day, across a month and year end, is 9 h 30 min, 570
    // minutes; with the arguments swapped it is -570.
    EXPECT_EQ(utcOffsetMinutes(local, utc), 570);
    EXPECT_EQ(utcOffsetMinutes(utc, local), -570);
    EXPECT_EQ(offsetText(570), "+09:30");
    EXPECT_EQ(offsetText(-210), "-03:30");
    EXPECT_EQ(offsetText(0), "+00:00");
}

TEST(Doctor, EachMachineFactThatHurtsTheStripIsOneFinding)
{
    EXPECT_TRUE(machineFindings(sound()).empty());

    MachineFacts facts = sound();
    WindowsFacts& windows = *facts.windows;
    const std::string here = "C:\\Tools\\Halvesta\\halvesta.exe";
    // The first entry's "Start in" matches the folder despite case and its trailing backslash; the
    // empty one and C:\Windows each give login-start-in; the D:\Old entry starts another copy from
    // its own folder and becomes the one note.
    windows.startEntries = {shortcut(here, "c:\\tools\\halvesta\\", true), shortcut(here, "", true),
                            shortcut(here, "C:\\Windows", true), shortcut("D:\\Old\\halvesta.exe", "D:\\Old", false)};
    StartEntry run = shortcut(here, "", true);
    // With no "Start in" at all, as the reset leaves it, the same program is reported as
    // login-run-value instead.
    run.startIn.reset();
    windows.startEntries.push_back(run);
    // Switched off in Task Manager: starts nothing, so nothing is wrong with it.
    StartEntry off = run;
    off.switchedOff = true;
    windows.startEntries.push_back(off);
    windows.running = true;
    windows.runningFolder = "D:\\Old";
    windows.display.dpi = 144;
    // "Application" is harmless; "System" and "System (Enhanced)" stretch it.
    windows.compatibility = {{"HKCU\\Layers\\" + here, "~ HIGHDPIAWARE"}, {"HKLM\\Layers\\" + here, "~ DPIUNAWARE"}};
    // TZ set to EST5EDT gives -300 minutes while the Windows zone gives +60, so tz-set is expected
    // with both offsets, UTC-05:00 and UTC+01:00.
    windows.clock.tz = "EST5EDT";
    windows.clock.offsetMinutes = -300;
    windows.clock.windowsOffsetMinutes = 60;
    const std::vector<Finding> findings = machineFindings(facts);
    EXPECT_EQ(kinds(findings),
              (std::vector<std::string>{"login-start-in", "login-start-in", "login-run-value", "running-copy",
                                        "dpi-override", "tz-set"}));
    EXPECT_NE(findings[0].message.find("empty \"Start in\""), std::string::npos);
    EXPECT_NE(findings[1].message.find("to \"C:\\Tools\\Halvesta\""), std::string::npos) << "says which folder";
    EXPECT_NE(findings[3].message.find("not this one"), std::string::npos) << "another folder's copy";
    EXPECT_NE(findings[4].message.find("HKLM"), std::string::npos) << "says where";
    // Layer words are matched whole and in any case: DPIUNAWARE stretches even among other words,
    // while NODPIUNAWARE and DPIUNAWARE2 are other words.
    for (const auto& [layers, stretched] :
         std::vector<std::pair<std::string, bool>>{{"~ GDIDPISCALING DPIUNAWARE", true},
                                                   {"DpiUnaware", true},
                                                   {"~ NODPIUNAWARE", false},
                                                   {"~ DPIUNAWARE2 RUNASADMIN", false}})
        EXPECT_EQ(overridesDpi(layers), stretched) << layers;
    EXPECT_NE(findings[5].message.find("UTC-05:00 now), not the Windows zone \"W. Europe Standard Time\" "
                                       "(UTC+01:00 now)"),
              std::string::npos);
    const std::vector<std::string> notes = machineNotes(facts);
    ASSERT_EQ(notes.size(), 1u) << "the other copy, started right";
    EXPECT_NE(notes[0].find("\"D:\\Old\""), std::string::npos);

    // Each weakened graphics state on an otherwise sound machine gives exactly its own kind, one
    // finding and no more.
    for (const auto& [graphics, kind] : std::vector<std::pair<GraphicsFacts, std::string>>{
             {GraphicsFacts{false, false, "", "", "", AtlasUpload::NotTried}, "no-pixel-format"},
             {GraphicsFacts{true, false, "", "", "", AtlasUpload::NotTried}, "no-gl-context"},
             {GraphicsFacts{true, true, "V", "R", "1.1", AtlasUpload::Padded}, "atlas-padded"},
             {GraphicsFacts{true, true, "V", "R", "1.1", AtlasUpload::Refused}, "atlas-refused"}}) {
        MachineFacts weak = sound();
        weak.windows->graphics = graphics;
        EXPECT_EQ(kinds(machineFindings(weak)), std::vector<std::string>{kind});
    }

    // A colour key not applied is one finding whose advice turns on composition and vendor:
    // without composition, the Aero theme; with it, NVIDIA's own advice or, for other vendors, the
    // card's maker.
    for (const auto& [composed, vendor, advice] :
         std::vector<std::tuple<bool, std::string, std::string>>{{false, "NVIDIA Corporation", "Aero theme"},
                                                                 {true, "NVIDIA Corporation", "\"Prefer native\""},
                                                                 {true, "Intel", "maker of the graphics card"}}) {
        MachineFacts boxed = sound();
        boxed.windows->colorKey = ColorKeyFacts{ColorKeyState::NotApplied, ColorKeyDoubt::None, composed};
        boxed.windows->graphics.vendor = vendor;
        const std::vector<Finding> found = machineFindings(boxed);
        ASSERT_EQ(kinds(found), std::vector<std::string>{"colour-key-not-applied"});
        EXPECT_NE(found[0].message.find(advice), std::string::npos) << vendor << composed;
    }
}

#ifndef _WIN32
TEST(Doctor, OffWindowsOnlyTheFolderIsChecked)
{
    ScratchDir dir;
    // An empty folder lacks settings, program and icon: three findings, and status 2.
    CheckResult bare = doctorCheck(dir.path());
    EXPECT_EQ(kinds(bare.findings), (std::vector<std::string>{"file-missing", "program-missing", "icon-missing"}));
    EXPECT_EQ(bare.exitStatus(), 2);

    dir.write("config.ini", "[Display]\nshow_date=true\n");
    // Two bytes and an empty file are enough for the program and icon to count as present; off
    // Windows the icon reads Present, not Loads.
    dir.write("halvesta.exe", "MZ");
    dir.write("icon.ico", "");
    const CheckResult result = doctorCheck(dir.path());
    ASSERT_TRUE(result.machine);
    EXPECT_FALSE(result.machine->windows);
    EXPECT_EQ(result.machine->icon, IconState::Present);
    // The atlas is not there either: the settings check says so.
    EXPECT_EQ(kinds(result.findings), std::vector<std::string>{"atlas-unreadable"});
    const std::string json = jsonReport(result);
    EXPECT_TRUE(JsonValidator::valid(json)) << json;
    // The JSON says "windows": false rather than leaving the key out, and the people report says
    // the machine checks need Windows.
    EXPECT_NE(json.find("\"windows\": false"), std::string::npos);
    EXPECT_NE(peopleReport(result).find("needs Windows"), std::string::npos);
}
#endif
