// halvesta-check: says what the program makes of a config.ini, and draws
// the strip it would show, before anyone restarts it.
#include "check/cli/console.h"
#include "check/cli/options.h"
#include "check/cli/watch.h"
#include "check/core/paths.h"
#include "check/doctor/doctor.h"
#include "check/doctor/machine_platform.h"
#include "check/preview/image_files.h"
#include "check/preview/item_texts.h"
#include "check/preview/preview.h"
#include "check/report/json_report.h"
#include "check/report/people_report.h"
#include "check/settings_file/check_config.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace {

// Makes the --preview image from the moment in --at or the local clock and the power in --power or
// the system. The strip is rendered with the atlas from the settings file's folder and saved as
// PNG. Returns 0 or the usage-error status.
int writePreview(const Options& options, const CheckResult& result)
{
    std::tm local = {};
    if (!options.at.empty()) {
        if (!parseMoment(options.at, local))
            return usageError("--at wants \"YYYY-MM-DD HH:MM:SS\", not \"" + options.at + "\"");
    } else {
        const std::time_t now = std::time(nullptr);
        const std::tm* current = std::localtime(&now);
        if (!current)
            return usageError("the clock cannot be read; give --at");
        local = *current;
    }
    // Stays {false, 0, 0} when nothing can be read; that is an error only when the battery line is
    // enabled.
    PowerReading power{false, 0, 0};
    if (!options.power.empty()) {
        if (!parsePower(options.power, power))
            return usageError("--power wants AC,PERCENT (each 0 to 255) or none, not \"" + options.power + "\"");
    } else if (!readSystemPower(power) && result.settings.showBattery) {
        return usageError("this system has no power status to read; give --power");
    }

    // Without a readable file the program creates no item at all.
    Settings settings = result.settings;
    if (result.file != FileState::Read)
        settings.showDate = settings.showTime = settings.showBattery = false;
    RgbaPixels atlas;
    // The path is cut at its file name, so the atlas is looked for in the settings file's folder;
    // the returned scale is then passed on to renderStrip.
    const PreviewScale at =
        loadScaledAtlas(options.path.substr(0, fileNameAt(options.path)), scaleForPercent(options.scalePercent), atlas);
    if (!savePng(renderStrip(settings, itemTextsAt(local, power), atlas, at), options.previewPath)) {
        writeText(stderr, "halvesta-check: cannot write " + options.previewPath + "\n");
        return kUsageError;
    }
    return 0;
}

std::string momentText(std::time_t when, const char* format)
{
    char text[32];
    const std::tm* local = std::localtime(&when);
    // Both a failed localtime and a strftime that does not fit 32 bytes (it returns 0) give an
    // empty string.
    return local ? std::string(text, std::strftime(text, sizeof text, format, local)) : std::string();
}

// Checks the file, writes the preview if asked, prints the report; the
// exit status for this check.
int checkAndReport(const Options& options, bool watching)
{
    RgbaPixels atlas;
    CheckResult result;
    // --doctor checks the given folder, or the checker's own folder, together with the machine;
    // otherwise only the file is checked, against the atlas found through atlasPathFor.
    if (options.doctor) {
        result = doctorCheck(options.pathGiven ? options.path : ownFolder(), options.flash);
    } else {
        atlas = loadImage(atlasPathFor(options.path));
        result = checkConfig(options.path, atlas);
    }
    int status = 0;
    if (!options.previewPath.empty())
        status = writePreview(options, result);
    const std::time_t now = std::time(nullptr);
    std::string report = options.json ? jsonReport(result) : peopleReport(result);
    // While watching, each report is stamped: JSON goes through oneLineJson with the full date and
    // time, and people get a header line with the time and the path.
    if (watching && options.json)
        report = oneLineJson(report, momentText(now, "%Y-%m-%d %H:%M:%S")) + "\n";
    else if (watching)
        report = "\n== " + momentText(now, "%H:%M:%S") + " " + options.path + "\n" + report;
    writeText(stdout, report);
    // A failed preview's status (3) wins over the check's own 0, 1 or 2.
    return status != 0 ? status : result.exitStatus();
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    const int parsed = parseOptions(commandLineArguments(argc, argv), options);
    // -1 after --help ends with status 0; any other non-zero value is the usage-error status.
    if (parsed != 0)
        return parsed < 0 ? 0 : parsed;

    if (options.watch) {
        endWithZeroWhenConsoleCloses();
        // Watching ends only through Ctrl-C, a termination request or closing the console, each
        // with status 0.
        watchFile(options.path, [&] { checkAndReport(options, true); });
        return 0;
    }
    const int status = checkAndReport(options, false);
    // The wait is only for a console the checker owns, so a double-clicked window stays open long
    // enough to be read.
    if (options.wait && ownsItsConsole()) {
        std::fputs("\nPress any key to close.\n", stdout);
        std::fflush(stdout);
        waitForKey();
    }
    return status;
}
