// halvesta-check --doctor from the release folder under Wine: the folder
// and the machine as the program started from that folder would find them.
#include "halvesta_session.h"
#include "scratch_prefix.h"

#include "check/report/json_report.h"

#include "json_validator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// One checker run as the tests see it: exit status, raw output, and the output flattened by
// JsonValidator::values into dotted paths such as "machine.display.dpi" or "findings.0.kind".
// runDoctor treats an empty map as output that was not one JSON document.
struct Doctor {
    // Stays -1 only until runCheck stores what waitForExit returns.
    int status = -1;
    std::string output;
    std::map<std::string, std::string> values;

    // A value as the document writes it; strings keep their quotes.
    std::string at(const std::string& path) const
    {
        // A missing path yields "(absent)" rather than an empty string, so a lookup that finds
        // nothing fails EXPECT_EQ with a readable value and never matches an expected "".
        const auto found = values.find(path);
        return found == values.end() ? "(absent)" : found->second;
    }
    std::vector<std::string> kinds() const
    {
        std::vector<std::string> found;
        // Walks findings.0, findings.1, … and stops at the first index with no entry of its own.
        // It relies on the flattened map holding a path for each array element and not only for
        // its fields. The result keeps the quotes, e.g. {"\"login-start-in\"",
        // "\"login-start-in\""} for two findings, and is compared against kinds({...}).
        for (int i = 0; values.count("findings." + std::to_string(i)); ++i)
            found.push_back(at("findings." + std::to_string(i) + ".kind"));
        return found;
    }
    // The start_at_login entry whose `field` is `value`.
    std::string entry(const std::string& field, const std::string& value) const
    {
        // Entries are matched by a field rather than by index, so tests need not depend on the
        // order in which the checker lists them. `value` must be written as JSON, e.g.
        // jsonString(exe) or "\"run-user\"".
        for (int i = 0; values.count("machine.start_at_login." + std::to_string(i)); ++i) {
            const std::string path = "machine.start_at_login." + std::to_string(i);
            if (at(path + "." + field) == value)
                return path;
        }
        // The not-found text is not a path, so every lookup built on it gives "(absent)" and the
        // failure message shows which entry was missing.
        return "(no entry with " + field + " " + value + ")";
    }
};

// Quotes each name the way the flattened map stores string values; an empty list gives an empty
// vector, matching a run with no findings.
std::vector<std::string> kinds(std::initializer_list<const char*> names)
{
    std::vector<std::string> quoted;
    for (const char* name : names)
        quoted.push_back(jsonString(name));
    return quoted;
}

// The checker in `folder` with these arguments; its status and output. The
// tier's own TZ would be a finding in every run, so it is removed first;
// `environment` may set it again.
Doctor runCheck(const std::string& folder, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment = {})
{
    // TZ comes before the caller's entries, so a "TZ=…" passed in `environment` comes later in the
    // list than the removal.
    std::vector<std::string> variables = {"TZ"};
    variables.insert(variables.end(), environment.begin(), environment.end());
    // The log sits in the checked folder. It is removed first because several tests run the
    // checker more than once in one folder, and readBytes must see only this run's output.
    const std::string log = folder + "/check.out";
    std::remove(log.c_str());
    // The checker is named by its Windows path and always gets --no-wait ahead of the caller's
    // arguments.
    std::vector<std::string> command = {windowsPath(folder + "/halvesta-check.exe"), "--no-wait"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildProcess child = startWine(command, folder, log, variables);
    Doctor doctor;
    // Status is whatever waitForExit reports after at most 60 seconds.
    doctor.status = waitForExit(child, std::chrono::seconds(60));
    doctor.output = readBytes(log);
    // Parsed from the whole output; callers that run without --json look only at `output`.
    doctor.values = JsonValidator::values(doctor.output);
    return doctor;
}

Doctor runDoctor(const HalvestaRun& run, const std::vector<std::string>& environment = {})
{
    // Always the JSON doctor report, run in the session's own folder.
    Doctor doctor = runCheck(run.dir(), {"--json", "--doctor"}, environment);
    // EXPECT rather than ASSERT: the test goes on, and each later lookup shows "(absent)" next to
    // the full output printed here.
    EXPECT_FALSE(doctor.values.empty()) << "not one JSON document:\n" << doctor.output;
    return doctor;
}

void expectValues(const Doctor& doctor, const std::vector<std::pair<std::string, std::string>>& expected)
{
    // Each pair is checked on its own and streams its path, so one failure names the exact key and
    // does not hide the rest.
    for (const auto& [path, value] : expected)
        EXPECT_EQ(doctor.at(path), value) << path;
}

TEST(DoctorMachine, CleanFolderOnACleanMachine)
{
    // A fresh session folder with no extra environment: the checker should exit 0 with no findings
    // at all.
    HalvestaRun run;
    const Doctor doctor = runDoctor(run);
    EXPECT_EQ(doctor.status, 0);
    EXPECT_EQ(doctor.kinds(), kinds({})) << doctor.output;
    // String values are written with their quotes because `at` keeps them, while true, null,
    // numbers and [] are bare JSON. These figures describe the test display: 1024 x 768 at 96 dpi,
    // 100 %.
    expectValues(doctor,
                 {{"machine.folder", jsonString(windowsPath(run.dir()))},
                  {"machine.windows", "true"},
                  {"machine.program", "true"},
                  {"machine.icon", "\"loads\""},
                  {"machine.start_at_login", "[]"},
                  {"machine.running_copy.running", "false"},
                  {"machine.running_copy.folder", "null"},
                  {"machine.opengl.pixel_format", "true"},
                  {"machine.opengl.context", "true"},
                  {"machine.opengl.atlas_upload", "\"as-is\""},
                  {"machine.display.width", "1024"},
                  {"machine.display.height", "768"},
                  {"machine.display.dpi", "96"},
                  {"machine.display.scaling_percent", "100"},
                  {"machine.colour_key", "\"unknown\""},
                  {"machine.clock.tz", "null"}});
    // Vendor, renderer, version and battery differ from machine to machine, so only a non-empty
    // JSON string is required. size() > 2 together with a leading quote rules out "", null and
    // "(absent)".
    for (const char* text :
         {"machine.opengl.vendor", "machine.opengl.renderer", "machine.opengl.version", "machine.battery"}) {
        const std::string value = doctor.at(text);
        EXPECT_TRUE(value.size() > 2 && value.front() == '"') << text << " is " << value;
    }
}

// The release unpacked into a folder named in any script, run from there.
class DoctorFolderName : public ::testing::TestWithParam<const char*> {};

TEST_P(DoctorFolderName, FilesFoundAndNamedAsTheyAre)
{
    HalvestaRun run;
    // The release from HALVESTA_DIST is copied into a subfolder named by the parameter, and the
    // checker runs from that copy rather than from run.dir().
    const std::string folder = run.path(GetParam());
    copyTree(requiredEnv("HALVESTA_DIST"), folder);
    // The report must name the settings file by its backslashed Windows path inside the copied
    // folder.
    const std::string settings = windowsPath(folder) + "\\config.ini";
    const Doctor json = runCheck(folder, {"--json", "--doctor"});
    EXPECT_EQ(json.status, 0) << json.output;
    expectValues(json,
                 {{"file", jsonString(settings)},
                  {"readable", "true"},
                  {"machine.folder", jsonString(windowsPath(folder))},
                  {"machine.program", "true"},
                  {"machine.icon", "\"loads\""}});
    // Without --json the same report is for people; rfind(…, 0) == 0 is a starts-with test, so the
    // text must open with the quoted settings path followed by ": ".
    const Doctor people = runCheck(folder, {"--doctor"});
    EXPECT_EQ(people.output.rfind("\"" + settings + "\": ", 0), 0u) << people.output;

    // --preview writes strip.png into the folder, given by its Windows path. The settings are
    // named relative to the folder the checker was started in, and the file must not be empty.
    const Doctor preview = runCheck(folder, {"--preview", windowsPath(folder) + "\\strip.png", "config.ini"});
    EXPECT_EQ(preview.status, 0) << preview.output;
    EXPECT_FALSE(readBytes(folder + "/strip.png").empty());
}

// Three folder names made of non-ASCII characters; each runs the whole test above.
INSTANTIATE_TEST_SUITE_P(Scripts, DoctorFolderName,
                         ::testing::Values("caf\u20ac", "\u0141\u00f3d\u017a",
                                           "\u0414\u043c\u0438\u0442\u0440\u0438\u0439"));

TEST(DoctorFolder, IconMissingOrUnloadable)
{
    HalvestaRun run;
    // Without the icon, the expected result is status 1 and exactly one finding, icon-missing,
    // whose message says the program would end at once.
    std::remove(run.path("icon.ico").c_str());
    const Doctor missing = runDoctor(run);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.kinds(), kinds({"icon-missing"})) << missing.output;
    EXPECT_EQ(missing.at("machine.icon"), "\"missing\"");
    EXPECT_NE(missing.at("findings.0.message").find("Halvesta would end at once"), std::string::npos);

    // The length 17 is given because the literal holds NUL bytes: 6 header bytes plus the 11 of
    // "not an icon". Without it, the string would stop at the first NUL.
    writeBytes(run.path("icon.ico"), std::string("\0\0\1\0\1\0not an icon", 17));
    const Doctor corrupt = runDoctor(run);
    EXPECT_EQ(corrupt.status, 1);
    EXPECT_EQ(corrupt.kinds(), kinds({"icon-unloadable"})) << corrupt.output;
    EXPECT_EQ(corrupt.at("machine.icon"), "\"unloadable\"");
}

// A Startup shortcut starts the exe in its "Start in" folder, where the
// program must find its files; an empty one means the system folder.
TEST(DoctorLogin, StartupShortcutsAndTheirStartIn)
{
    HalvestaRun run;
    // A ScratchPrefix of its own. Passing prefix.variable() to the checker makes it run against
    // the same prefix the shortcuts and registry values were made in.
    const ScratchPrefix prefix;
    ASSERT_TRUE(prefix.ready());
    const std::string probeExe = requiredEnv("HALVESTA_PROBE");
    const std::string exe = windowsPath(run.path("halvesta.exe"));
    const std::string otherExe = "C:\\Other\\halvesta.exe";
    // The probe's shortcut command takes a link name, a target and an optional Start-in folder.
    // Here ours starts in res rather than the program's folder.
    ASSERT_EQ(prefix.wine({probeExe, "shortcut", "Halvesta.lnk", exe, windowsPath(run.path("res"))}), 0);
    // No Start-in argument, so this entry is expected to report start_in "" and count as a wrong
    // Start-in too, which gives two login-start-in findings.
    ASSERT_EQ(prefix.wine({probeExe, "shortcut", "Other.lnk", otherExe}), 0);
    {
        const Doctor wrong = runDoctor(run, {prefix.variable()});
        EXPECT_EQ(wrong.status, 1);
        EXPECT_EQ(wrong.kinds(), kinds({"login-start-in", "login-start-in"})) << wrong.output;
        // Each entry is located by its program path, since the test does not fix the order of the
        // list.
        const std::string ours = wrong.entry("program", jsonString(exe));
        const std::string other = wrong.entry("program", jsonString(otherExe));
        expectValues(wrong,
                     {{ours + ".source", "\"startup-folder\""},
                      {ours + ".start_in", jsonString(windowsPath(run.path("res")))},
                      {ours + ".this_copy", "true"},
                      {other + ".start_in", "\"\""},
                      {other + ".this_copy", "false"}});
    }

    // The same link names are written again with the right folders. The second run expects no
    // findings, so these calls must replace the first shortcuts rather than add to them.
    ASSERT_EQ(prefix.wine({probeExe, "shortcut", "Halvesta.lnk", exe, windowsPath(run.dir())}), 0);
    ASSERT_EQ(prefix.wine({probeExe, "shortcut", "Other.lnk", otherExe, "C:\\Other"}), 0);
    const Doctor right = runDoctor(run, {prefix.variable()});
    EXPECT_EQ(right.status, 0);
    // A shortcut to another copy that starts in its own exe's folder raises nothing, even though
    // this_copy is false.
    EXPECT_EQ(right.kinds(), kinds({})) << right.output;
    const std::string ours = right.entry("program", jsonString(exe));
    const std::string other = right.entry("program", jsonString(otherExe));
    expectValues(right,
                 {{ours + ".start_in", jsonString(windowsPath(run.dir()))},
                  {ours + ".this_copy", "true"},
                  {other + ".start_in", jsonString("C:\\Other")},
                  {other + ".this_copy", "false"}});
}

// A Run value starts the exe in the system folder, away from its files.
TEST(DoctorLogin, RunValues)
{
    HalvestaRun run;
    const ScratchPrefix prefix;
    ASSERT_TRUE(prefix.ready());
    const std::string exe = windowsPath(run.path("halvesta.exe"));
    // The machine-wide Run key is written through /reg:32, into the 32-bit view, and is expected
    // back as source "run-machine-32".
    const std::string run32 = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    // The user value holds the path in quotes and the machine value holds it bare; both entries
    // must report program equal to the unquoted exe.
    ASSERT_EQ(prefix.wine({"reg", "add", "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", "/v", "Halvesta",
                           "/d", "\"" + exe + "\"", "/f"}),
              0);
    ASSERT_EQ(prefix.wine({"reg", "add", run32, "/reg:32", "/v", "Halvesta", "/d", exe, "/f"}), 0);
    const Doctor doctor = runDoctor(run, {prefix.variable()});
    EXPECT_EQ(doctor.status, 1);
    // Each Run value gives its own login-run-value finding, and Run entries report start_in as
    // null rather than a folder.
    EXPECT_EQ(doctor.kinds(), kinds({"login-run-value", "login-run-value"})) << doctor.output;
    for (const char* source : {"run-user", "run-machine-32"}) {
        const std::string listed = doctor.entry("source", jsonString(source));
        expectValues(
            doctor,
            {{listed + ".program", jsonString(exe)}, {listed + ".start_in", "null"}, {listed + ".this_copy", "true"}});
    }
}

// Task Manager's Startup tab switches an entry off by a value of its own.
TEST(DoctorLogin, SwitchedOffInTaskManager)
{
    HalvestaRun run;
    const ScratchPrefix prefix;
    ASSERT_TRUE(prefix.ready());
    const std::string exe = windowsPath(run.path("halvesta.exe"));
    const std::string approved = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\";
    // Writes a REG_BINARY value under the StartupApproved list named by `list`: the given first
    // byte followed by 22 zero hex digits, i.e. 11 zero bytes.
    const auto approve = [&](const char* list, const char* name, const char* firstByte) {
        return prefix.wine({"reg", "add", approved + list, "/v", name, "/t", "REG_BINARY", "/d",
                            firstByte + std::string("0000000000000000000000"), "/f"});
    };
    ASSERT_EQ(prefix.wine({requiredEnv("HALVESTA_PROBE"), "shortcut", "Halvesta.lnk", exe, windowsPath(run.dir())}), 0);
    ASSERT_EQ(prefix.wine({"reg", "add", "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", "/v", "Halvesta",
                           "/d", exe, "/f"}),
              0);
    // With first byte 03 for the shortcut and 07 for the Run value, both entries are expected to
    // read switched_off true, and the run yields one login-switched-off finding.
    ASSERT_EQ(approve("StartupFolder", "Halvesta.lnk", "03"), 0);
    ASSERT_EQ(approve("Run", "Halvesta", "07"), 0);
    const Doctor off = runDoctor(run, {prefix.variable()});
    EXPECT_EQ(off.status, 1);
    EXPECT_EQ(off.kinds(), kinds({"login-switched-off"})) << off.output;
    const std::string shortcut = off.entry("source", "\"startup-folder\"");
    expectValues(
        off, {{shortcut + ".switched_off", "true"}, {off.entry("source", "\"run-user\"") + ".switched_off", "true"}});

    // Only the shortcut's first byte changes, to 02. The run then expects status 0, no findings
    // and switched_off false for the shortcut.
    ASSERT_EQ(approve("StartupFolder", "Halvesta.lnk", "02"), 0);
    const Doctor on = runDoctor(run, {prefix.variable()});
    EXPECT_EQ(on.status, 0);
    EXPECT_EQ(on.kinds(), kinds({})) << on.output;
    EXPECT_EQ(on.at(on.entry("source", "\"startup-folder\"") + ".switched_off"), "false");
}

// Wine keys no GL content: over a desktop that is not black the test
// window's key black stays black.
TEST(DoctorMachine, ColourKeyNotAppliedOverADesktop)
{
    HalvestaRun run;
    // Paints the X root window a non-black colour for the two runs below.
    ASSERT_EQ(std::system("xsetroot -solid '#3060A0'"), 0);
    const Doctor doctor = runDoctor(run);
    // With --no-flash the colour key goes untested: no finding, and "unknown" as on a clean
    // machine.
    const Doctor unflashed = runCheck(run.dir(), {"--json", "--doctor", "--no-flash"});
    // Set back to black right after the runs and before any check, so the tests after this one see
    // a black desktop again.
    std::system("xsetroot -solid black");
    EXPECT_EQ(doctor.status, 1);
    EXPECT_EQ(doctor.kinds(), kinds({"colour-key-not-applied"})) << doctor.output;
    EXPECT_EQ(doctor.at("machine.colour_key"), "\"not-applied\"");
    EXPECT_EQ(unflashed.kinds(), kinds({})) << unflashed.output;
    EXPECT_EQ(unflashed.at("machine.colour_key"), "\"unknown\"");
}

// A report longer than a one-page pipe holds the doctor in its writing,
// which comes after every check: its flash window must be gone by then.
TEST(DoctorMachine, FlashWindowGoneBeforeTheReport)
{
    HalvestaRun run;
    std::string lines;
    // A hundred lines the checker does not use, written into the settings to make its report long.
    for (int i = 0; i < 100; ++i)
        lines += "stray line " + std::to_string(i) + "\n";
    run.writeConfig(lines);
    const std::string fifo = run.path("report.fifo");
    // The report goes into a fifo rather than a file, so the checker's writes stall once the pipe
    // is full and nothing reads it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Launched straight through startWine, not runCheck, so that output goes to the fifo. TZ is
    // removed as in runCheck.
    ChildProcess child = startWine({"halvesta-check.exe", "--no-wait", "--doctor"}, run.dir(), fifo, {"TZ"});
    // O_NONBLOCK lets the open return at once, before the writer has opened its end.
    const int report = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(report, 0);
    // Shrinks the pipe to one page, 4096 bytes, so the report fills it; the result is not checked.
    fcntl(report, F_SETPIPE_SZ, 4096);
    int held = -1;
    // Half a page: past anything Wine itself might print, well into the report.
    EXPECT_TRUE(waitUntil([&] { return ioctl(report, FIONREAD, &held) == 0 && held >= 2048; }, 30000));
    // While the checker is held in its writing, no window of the flash class may remain.
    EXPECT_EQ(countWindows("HalvestaCheckColorKey"), 0);
    // Clearing O_NONBLOCK makes read block; the loop drains the pipe until read returns 0 when the
    // writer closes, which lets the checker finish.
    fcntl(report, F_SETFL, 0);
    char block[4096];
    while (read(report, block, sizeof block) > 0) {
    }
    close(report);
    // Expected exit status 1 within 30 seconds once the report has been read in full.
    EXPECT_EQ(waitForExit(child, std::chrono::seconds(30)), 1);
}

TEST(DoctorMachine, RunningCopyElsewhere)
{
    HalvestaRun running;
    // A first copy is started and must be up before the second session's folder is checked.
    ASSERT_TRUE(running.start()) << "the program did not come up";
    HalvestaRun checked;
    // The checker runs from a different folder and must report the other copy's folder as the
    // running one.
    const Doctor doctor = runDoctor(checked);
    EXPECT_EQ(doctor.status, 1);
    EXPECT_EQ(doctor.kinds(), kinds({"running-copy"})) << doctor.output;
    expectValues(doctor,
                 {{"machine.running_copy.running", "true"},
                  {"machine.running_copy.folder", jsonString(windowsPath(running.dir()))}});
    // The first copy is closed at the end and must exit with 0.
    EXPECT_EQ(running.closeAndWait(), 0);
}

// What the strip draws with and by, taken from the program's environment.
TEST(DoctorMachine, TextureRulesAndTzVariable)
{
    HalvestaRun run;
    // With Mesa's non-power-of-two texture extension removed, the atlas has to be uploaded padded,
    // giving one atlas-padded finding.
    const Doctor padded = runDoctor(run, {"MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_non_power_of_two"});
    EXPECT_EQ(padded.status, 1);
    EXPECT_EQ(padded.kinds(), kinds({"atlas-padded"})) << padded.output;
    EXPECT_EQ(padded.at("machine.opengl.atlas_upload"), "\"padded\"");

    // runCheck removes TZ first, and this entry sets it again. The value must show up both in
    // machine.clock.tz and in the finding's message.
    const Doctor zoned = runDoctor(run, {"TZ=ACS-9:30"});
    EXPECT_EQ(zoned.status, 1);
    EXPECT_EQ(zoned.kinds(), kinds({"tz-set"})) << zoned.output;
    EXPECT_EQ(zoned.at("machine.clock.tz"), "\"ACS-9:30\"");
    EXPECT_NE(zoned.at("findings.0.message").find("ACS-9:30"), std::string::npos) << zoned.output;
}

TEST(DoctorMachine, ScaledDisplay)
{
    HalvestaRun run;
    const ScratchPrefix prefix;
    ASSERT_TRUE(prefix.ready());
    // 144 dpi against the base 96 is a factor of 1.5, hence scaling_percent 150 below.
    ASSERT_TRUE(prefix.setDpi(144));
    // The strip scales itself now: nothing to find.
    const Doctor doctor = runDoctor(run, {prefix.variable()});
    EXPECT_EQ(doctor.status, 0);
    EXPECT_EQ(doctor.kinds(), kinds({})) << doctor.output;
    expectValues(doctor,
                 {{"machine.display.dpi", "144"},
                  {"machine.display.scaling_percent", "150"},
                  {"machine.display.strip_width", "900"},
                  {"machine.display.strip_height", "150"},
                  {"machine.display.glyph_cell", "36"},
                  {"machine.display.glyph_filter", "\"nearest\""}});
    // The people's report must state the same figures in one sentence.
    const Doctor people = runCheck(run.dir(), {"--doctor", "--no-flash"}, {prefix.variable()});
    EXPECT_NE(people.output.find("scaled to 150 % (144 dpi): the strip is 900 x 150 with its 36-pixel glyphs"),
              std::string::npos)
        << people.output;

    // "System" in the Properties dialog's high DPI override stretches it
    // again (which words do so, the unit tier). The name is this copy's exe
    // in any case.
    std::string program = windowsPath(run.path("halvesta.exe"));
    // The value name under Layers is this copy's exe path in upper case. Its data, "~ DPIUNAWARE",
    // is expected to give a single dpi-override finding.
    std::transform(program.begin(), program.end(), program.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    ASSERT_EQ(
        prefix.wine({"reg", "add", "HKCU\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers",
                     "/v", program, "/d", "~ DPIUNAWARE", "/f"}),
        0);
    const Doctor overridden = runCheck(run.dir(), {"--json", "--doctor", "--no-flash"}, {prefix.variable()});
    EXPECT_EQ(overridden.kinds(), kinds({"dpi-override"})) << overridden.output;
}

} // namespace
