// The machine facts' names, one table per enum in the enum's order.
#include "check/core/machine_names.h"

#include <cstddef>
#include <iterator>

namespace {

const char* const kIconNames[] = {"loads", "missing", "unloadable", "present"};
const char* const kSourceNames[] = {"startup-folder", "all-users-startup-folder", "run-user", "run-machine-64",
                                    "run-machine-32"};
// NotTried has no name, so uploadName returns nullptr for an upload that was not tried.
const char* const kUploadNames[] = {"as-is", "padded", "refused", nullptr};
const char* const kColorKeyNames[] = {"applied", "not-applied", "unknown"};

// Each table's length is tied to its enum's last enumerator, so a table out of step with the enum
// up to that enumerator fails to build.
static_assert(std::size(kIconNames) == static_cast<std::size_t>(IconState::Present) + 1);
static_assert(std::size(kSourceNames) == static_cast<std::size_t>(StartSource::RunMachine32) + 1);
static_assert(std::size(kUploadNames) == static_cast<std::size_t>(AtlasUpload::NotTried) + 1);
static_assert(std::size(kColorKeyNames) == static_cast<std::size_t>(ColorKeyState::Unknown) + 1);

} // namespace

const char* iconName(IconState state)
{
    // The enum's value indexes the table directly, with no range check, so the state must be one
    // of its enumerators.
    return kIconNames[static_cast<int>(state)];
}

const char* sourceName(StartSource source)
{
    return kSourceNames[static_cast<int>(source)];
}

const char* colorKeyName(ColorKeyState state)
{
    return kColorKeyNames[static_cast<int>(state)];
}

const char* uploadName(AtlasUpload upload)
{
    return kUploadNames[static_cast<int>(upload)];
}
