// The finding kinds' names and a result's exit status.
#include "check/core/findings.h"

#include <cstddef>
#include <iterator>

namespace {

// The words scripts match on, in FindingKind's order.
const char* const kKindNames[] = {
    // The file as a whole.
    "file-missing", "file-is-folder", "file-unreadable", "utf-16",
    // Written values.
    "no-leading-hash", "not-seven-characters", "not-hex-digits", "not-a-number", "out-of-range", "beyond-limit",
    "not-finite", "near-zero", "ignored-tail", "not-true", "comment-in-value",
    // Names and lines.
    "duplicate-key", "unknown-section", "unknown-key", "wrong-section", "outside-section", "stray-line",
    // What a person would see.
    "invisible-colour", "glyph-size-zero", "glyph-size-negative", "line-cut-off", "line-off-strip", "lines-overlap",
    "no-line-shown", "atlas-unreadable",
    // The folder and the machine.
    "program-missing", "icon-missing", "icon-unloadable", "login-start-in", "login-run-value", "login-switched-off",
    "running-copy", "no-pixel-format", "no-gl-context", "atlas-padded", "atlas-refused", "colour-key-not-applied",
    "display-scaled", "tz-set"};

static_assert(std::size(kKindNames) == static_cast<std::size_t>(FindingKind::TzSet) + 1);

} // namespace

const char* kindName(FindingKind kind)
{
    return kKindNames[static_cast<int>(kind)];
}

int CheckResult::exitStatus() const
{
    if (file != FileState::Read)
        return 2;
    return findings.empty() ? 0 : 1;
}
