// The report for people: the settings table, the machine's facts and the findings.
#include "check/report/people_report.h"

#include "check/core/machine_names.h"
#include "check/core/text_helpers.h"
#include "check/core/utc_offset.h"
#include "check/doctor/machine_findings.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

// Pads with spaces up to width; text that is already as long or longer is returned whole, never
// cut.
std::string padded(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

// The eight settings as the strip will use them, and how the file is saved.
std::string settingsSection(const CheckResult& result)
{
    std::string out;
    out += "\nSettings the strip will use:\n";
    std::size_t nameWidth = 0;
    std::size_t valueWidth = 0;
    for (const SettingUse& use : result.uses) {
        // The name column is "[" + section + "] " + key, hence the 3 extra characters: section
        // "font", key "size" gives "[font] size", 11 wide. Both widths are maxima over all rows so
        // the columns line up.
        nameWidth = std::max(nameWidth, std::string(use.section).size() + std::string(use.key).size() + 3);
        valueWidth = std::max(valueWidth, use.effective.size());
    }
    for (const SettingUse& use : result.uses) {
        out += "  " + padded("[" + std::string(use.section) + "] " + use.key, nameWidth) + " "
            + padded(use.effective, valueWidth) + "  ";
        if (use.line == 0)
            out += "default\n";
        else
            out += "line " + std::to_string(use.line) + ", written " + quoted(*use.written) + "\n";
    }
    // A UTF-16 mark wins; the UTF-8 mark note appears only when the file is not UTF-16.
    if (result.utf16Mark != Utf16Order::None)
        out += std::string("\nThe file is saved as UTF-16 (")
            + (result.utf16Mark == Utf16Order::LittleEndian ? "little-endian" : "big-endian")
            + ") with its byte-order mark; the program reads it as that text, which is fine.\n";
    else if (result.byteOrderMark)
        out += "\nThe file starts with a UTF-8 byte-order mark, which is fine.\n";
    return out;
}

std::string entryText(const StartEntry& entry)
{
    // A present startIn marks a shortcut, an absent one a Run value. Continuation lines are
    // indented 20 spaces, two deeper than later entries in windowsSection.
    std::string text = std::string(entry.startIn ? "shortcut " : "Run value ") + quotedPath(entry.location)
        + "\n                    starts " + quotedPath(entry.program) + " in ";
    // Three cases: no "Start in" at all (Run value), an empty one, or a folder.
    if (!entry.startIn)
        text += "the system folder";
    else if (entry.startIn->empty())
        text += "a folder of Windows' choosing (\"Start in\" is empty)";
    else
        text += quotedPath(*entry.startIn);
    return text + (entry.thisCopy ? "" : " (another copy)")
        + (entry.switchedOff ? "\n                    switched off in Task Manager's Startup tab" : "") + "\n";
}

std::string graphicsText(const GraphicsFacts& gl)
{
    // The pixel format is checked before the context. Vendor, renderer and version are only shown
    // when both exist.
    if (!gl.pixelFormat)
        return "no pixel format for the strip's window\n";
    if (!gl.context)
        return "no OpenGL context for the strip's window\n";
    std::string text = gl.vendor + ", " + gl.renderer + ", OpenGL " + gl.version + "\n  glyph atlas     ";
    // NotTried and any unlisted value fall through to the "not tried" text after the switch.
    switch (gl.upload) {
    case AtlasUpload::AsItIs:
        return text + "taken as it is\n";
    case AtlasUpload::Padded:
        return text + "taken padded to a power-of-two size\n";
    case AtlasUpload::Refused:
        return text + "refused: the strip would show no text\n";
    case AtlasUpload::NotTried:
        break;
    }
    return text + "not tried: the atlas cannot be read\n";
}

// Why the colour key could not be told, in ColorKeyDoubt's order.
const char* const kDoubtTexts[] = {
    "",
    "not checked (--no-flash)",
    "could not tell: the strip's window could not be made here",
    "could not tell: the screen could not be read",
    "could not tell: the test window did not reach the screen (another window over the corner?)",
    "could not tell: the screen behind the strip's place is black; check again with something light there",
    "could not tell: the screen there changed while it was measured",
};
// The array must hold exactly one text per value up to Mixed, the last. Adding a ColorKeyDoubt
// value without a text, or the reverse, stops the build; the order is not checked.
static_assert(std::size(kDoubtTexts) == static_cast<std::size_t>(ColorKeyDoubt::Mixed) + 1);

std::string colorKeyText(const ColorKeyFacts& key)
{
    switch (key.state) {
    case ColorKeyState::Applied:
        return "applied: the strip's black is see-through\n";
    case ColorKeyState::NotApplied:
        return "NOT applied: the strip shows as a black box\n";
    case ColorKeyState::Unknown:
        break;
    }
    // Only an Unknown state, or an unlisted one, reaches here; its text is looked up by key.doubt.
    return std::string(kDoubtTexts[static_cast<int>(key.doubt)]) + "\n";
}

std::string windowsSection(const WindowsFacts& windows)
{
    std::string out = "  start at login  ";
    // The first entry follows the label on the same line; later ones are indented 18 spaces to sit
    // under it.
    if (windows.startEntries.empty())
        out += "nothing starts a halvesta.exe\n";
    for (std::size_t i = 0; i < windows.startEntries.size(); ++i)
        out += (i == 0 ? "" : "                  ") + entryText(windows.startEntries[i]);
    out += "  running copy    ";
    // Three cases: not running, running from a known folder, or running from a folder Windows does
    // not give.
    if (!windows.running)
        out += "none\n";
    else
        out += windows.runningFolder ? "from " + quotedPath(*windows.runningFolder) + "\n"
                                     : "yes, from a folder Windows does not say\n";
    out += "  OpenGL          " + graphicsText(windows.graphics);
    out += "  colour key      " + colorKeyText(windows.colorKey);
    const DisplayFacts& display = windows.display;
    out += "  display         " + std::to_string(display.width) + " x " + std::to_string(display.height)
        + ", scaled to " + std::to_string(scalingPercent(display.dpi)) + " % (" + std::to_string(display.dpi)
        + " dpi)\n";
    const ClockFacts& clock = windows.clock;
    // Shows the offset Windows' zone has now beside the one the strip uses. A TZ override is named
    // only when it is set.
    out += "  clock           Windows zone " + quoted(clock.zone) + " (" + utcText(clock.windowsOffsetMinutes)
        + " now); the strip uses " + utcText(clock.offsetMinutes) + " now"
        + (clock.tz ? ", from TZ=" + quoted(*clock.tz) : std::string()) + "\n";
    out += "  battery line    " + quoted(windows.battery) + "\n";
    return out;
}

// One line per fact, then the notes.
std::string machineSection(const MachineFacts& facts, const std::vector<std::string>& notes)
{
    std::string out = "\nThis machine:\n";
    out += "  folder          " + quotedPath(facts.folder) + "\n";
    out += std::string("  halvesta.exe    ") + (facts.program ? "present" : "missing") + "\n";
    out += std::string("  icon.ico        ") + iconName(facts.icon) + "\n";
    // Without Windows facts, one line stands in for all of windowsSection's rows and points to
    // --doctor.
    if (facts.windows)
        out += windowsSection(*facts.windows);
    else
        out += "  The rest (start at login, a running copy, graphics, display, clock and battery) needs Windows: run "
               "halvesta-check.exe --doctor there.\n";
    // Each note is set off by a blank line before it.
    for (const std::string& note : notes)
        out += "\n" + note + "\n";
    return out;
}

} // namespace

std::string peopleReport(const CheckResult& result)
{
    std::string out = quotedPath(result.path) + ": ";
    const std::size_t count = result.findings.size();
    // An unreadable file has one finding, said at once.
    const bool readable = result.file == FileState::Read;
    // An unreadable file skips the settings table. Its first finding is printed in the header, so
    // findings must not be empty here.
    if (!readable) {
        out += "cannot be read\n  " + result.findings.front().message + "\n";
    } else {
        out += count == 0 ? "no findings: the strip will look as the file says\n"
            : count == 1  ? "1 finding\n"
                          : std::to_string(count) + " findings\n";
        out += settingsSection(result);
    }
    if (result.machine)
        out += machineSection(*result.machine, result.notes);
    // The list skips the first finding when it already went into the header. An unreadable file
    // with 3 findings lists only the last 2; with 1 finding there is no "Findings" section.
    if (count > (readable ? 0u : 1u)) {
        out += "\nFindings:\n";
        for (std::size_t i = readable ? 0 : 1; i < count; ++i) {
            const Finding& finding = result.findings[i];
            out += "  ";
            if (finding.line > 0)
                out += "line " + std::to_string(finding.line) + ": ";
            // The name prefix needs both section and key. An empty section gives the key alone,
            // and the joined name is passed through printable.
            if (finding.section && finding.key)
                out += printable((finding.section->empty() ? "" : "[" + *finding.section + "] ") + *finding.key) + ": ";
            out += finding.message + "\n";
        }
    }
    return out;
}
