// The doctor's check: the settings file, then the folder's and the machine's facts and findings.
#include "check/doctor/doctor.h"

#include "check/core/paths.h"
#include "check/doctor/machine_findings.h"
#include "check/doctor/machine_platform.h"
#include "check/preview/image_files.h"
#include "check/settings_file/check_config.h"
#include "program_files.h"

#include <filesystem>
#include <system_error>

namespace {

bool isFile(const std::string& path)
{
    // By its wide name on Windows: a narrow one is read as Latin-1 there.
    std::error_code error;
    try {
        return std::filesystem::is_regular_file(std::filesystem::u8path(path), error);
    } catch (const std::exception&) {
        return false; // not UTF-8
    }
}

} // namespace

std::string inFolder(const std::string& folder, const char* file)
{
    if (folder.empty())
        return file;
    return fileNameAt(folder) == folder.size() ? folder + file : folder + folderSeparator() + file;
}

MachineFacts folderFacts(const std::string& folder)
{
    MachineFacts facts;
    facts.folder = folder;
    facts.program = isFile(inFolder(folder, kProgramFile));
    facts.icon = isFile(inFolder(folder, kTrayIconFile)) ? IconState::Present : IconState::Missing;
    return facts;
}

CheckResult doctorCheck(const std::string& folder, bool flash)
{
    const std::string settingsPath = inFolder(folder, kSettingsFile);
    CheckResult result = checkConfig(settingsPath, loadImage(atlasPathFor(settingsPath)));
    result.machine = gatherMachineFacts(folder, flash);
    for (Finding& finding : machineFindings(*result.machine))
        result.findings.push_back(std::move(finding));
    result.notes = machineNotes(*result.machine);
    return result;
}
