// Any bytes as config.ini through halvesta-check: no crash, and both
// reports stay well-formed (the JSON valid, people's text valid UTF-8).
#include "check/core/findings.h"
#include "check/preview/image_files.h"
#include "check/report/json_report.h"
#include "check/report/people_report.h"
#include "check/settings_file/check_config.h"
#include "fuzz_require.h"
#include "json_validator.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The process id in the name gives each fuzzing process its own file, and the static builds the
// name only once.
const std::string& configPath()
{
    static const std::string path = "/tmp/halvesta-fuzz-check-" + std::to_string(getpid()) + ".ini";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so the atlas is loaded on the first input and reused for every later one.
    static const RgbaPixels atlas = loadImage(std::string(HALVESTA_SOURCE_DIR) + "/res/fira-code.png");
    std::FILE* file = std::fopen(configPath().c_str(), "wb");
    require(file != nullptr);
    // An empty input writes zero bytes and still passes, leaving an empty config file.
    require(std::fwrite(data, 1, size, file) == size);
    std::fclose(file);

    const CheckResult result = checkConfig(configPath(), atlas);
    // The status must be exactly 0 with no findings and 1 with any.
    require(result.exitStatus() == (result.findings.empty() ? 0 : 1));
    require(result.uses.size() == 8);
    require(JsonValidator::valid(jsonReport(result)));
    // The people's report is wrapped by jsonString so the JSON validator can judge its text.
    require(JsonValidator::valid(jsonString(peopleReport(result))));
    std::remove(configPath().c_str());
    return 0;
}
