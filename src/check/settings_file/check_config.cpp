// checkConfig: each check of a settings file in turn, their findings in file order.
#include "check/settings_file/check_config.h"

#include "check/core/paths.h"
#include "check/settings_file/file_findings.h"
#include "check/settings_file/name_findings.h"
#include "check/settings_file/picture_findings.h"
#include "check/settings_file/value_findings.h"
#include "config/ini_reader.h"
#include "program_files.h"

#include <algorithm>
#include <limits>

CheckResult checkConfig(const std::string& path, const RgbaPixels& atlas)
{
    CheckResult result;
    result.path = path;
    IniLineReport report;
    IniData store = IniReader().read(path, &report, &result.utf16Mark);
    // A failed read is reported inside the store itself, under section "return" and key "failed".
    // The result then holds just the one whole-file finding, with default settings and no rows in
    // the settings table.
    if (store["return"]["failed"] == "true") {
        result.file = fileState(path);
        result.findings.push_back(fileFinding(result.file));
        return result;
    }
    // The mark is counted if the reader found a UTF-16 order mark, or if it flagged one on the
    // first reported line.
    result.byteOrderMark = result.utf16Mark != Utf16Order::None || (!report.empty() && report.front().byteOrderMark);
    result.utf16 = looksLikeUtf16(report);
    result.settings = interpretSettings(store);
    // For UTF-16 text without a mark, one whole-file finding takes the place of the per-line name
    // checks.
    if (result.utf16)
        result.findings.push_back(utf16Finding());
    else
        checkNames(report, result.findings);
    checkValues(report, result);
    checkPicture(result, atlas, atlasPathFor(path));
    // In file order; what concerns no single line comes last.
    std::stable_sort(result.findings.begin(), result.findings.end(), [](const Finding& a, const Finding& b) {
        const auto order = [](int line) { return line == 0 ? std::numeric_limits<int>::max() : line; };
        return order(a.line) < order(b.line);
    });
    return result;
}

std::string atlasPathFor(const std::string& path)
{
    // Keeps `path` up to the position fileNameAt returns, then appends kAtlasFile, so the atlas
    // name takes the place of the settings file's name.
    return path.substr(0, fileNameAt(path)) + kAtlasFile;
}
