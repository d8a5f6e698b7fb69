// The report for scripts: one JSON document, or one line of it for --watch.
#include "check/report/json_report.h"

#include "check/core/machine_names.h"
#include "check/core/utc_offset.h"
#include "check/core/utf8.h"
#include "check/doctor/machine_findings.h"

#include <cstdio>

namespace {

// An absent value becomes null, but a present empty string stays "" (jsonText below treats empty
// as null instead).
std::string jsonOptional(const std::optional<std::string>& text)
{
    return text ? jsonString(*text) : "null";
}

// Line numbers count from 1, so 0 or less means the value has no line in the file and is written
// as null.
std::string jsonLine(int line)
{
    return line > 0 ? std::to_string(line) : "null";
}

// As scripts name an encoding.
const char* encodingName(Utf16Order order)
{
    // None and any value outside the enum fall through to the return after the switch, so a read
    // file always gets an encoding.
    switch (order) {
    case Utf16Order::LittleEndian:
        return "utf-16le";
    case Utf16Order::BigEndian:
        return "utf-16be";
    case Utf16Order::None:
        break;
    }
    return "utf-8";
}

// Empty text becomes null, so an empty vendor, renderer or version reads the same as one never
// obtained.
std::string jsonText(const std::string& text)
{
    return text.empty() ? "null" : jsonString(text);
}

std::string jsonBool(bool value)
{
    return value ? "true" : "false";
}

// Each entry goes on its own line at six spaces, inside the "machine" object. The separator starts
// as a bare line break and becomes ",\n" after the first entry. An empty list stays "[]" on one
// line.
std::string entriesJson(const std::vector<StartEntry>& entries)
{
    std::string out = "[";
    const char* separator = "\n";
    for (const StartEntry& entry : entries) {
        out += separator;
        // start_in is null only when absent; a present but empty "Start in" is written as "".
        out += "      {\"source\": \"" + std::string(sourceName(entry.source))
            + "\", \"location\": " + jsonString(entry.location) + ", \"program\": " + jsonString(entry.program)
            + ", \"start_in\": " + (entry.startIn ? jsonString(*entry.startIn) : "null") + ", \"this_copy\": "
            + jsonBool(entry.thisCopy) + ", \"switched_off\": " + jsonBool(entry.switchedOff) + "}";
        separator = ",\n";
    }
    return out + (entries.empty() ? "]" : "\n    ]");
}

// Every line is at four spaces and ends in ",\n" except battery, which is the last member of the
// machine object.
std::string windowsJson(const WindowsFacts& windows)
{
    const GraphicsFacts& gl = windows.graphics;
    // A null name becomes JSON null. Otherwise the name is quoted directly, without going through
    // jsonString.
    const char* upload = uploadName(gl.upload);
    std::string out;
    out += "    \"start_at_login\": " + entriesJson(windows.startEntries) + ",\n";
    out += "    \"running_copy\": {\"running\": " + jsonBool(windows.running)
        + ", \"folder\": " + (windows.runningFolder ? jsonString(*windows.runningFolder) : "null") + "},\n";
    out += "    \"opengl\": {\"pixel_format\": " + jsonBool(gl.pixelFormat) + ", \"context\": " + jsonBool(gl.context)
        + ", \"vendor\": " + jsonText(gl.vendor) + ", \"renderer\": " + jsonText(gl.renderer)
        + ", \"version\": " + jsonText(gl.version)
        + ", \"atlas_upload\": " + (upload ? "\"" + std::string(upload) + "\"" : "null") + "},\n";
    out += "    \"colour_key\": \"" + std::string(colorKeyName(windows.colorKey.state)) + "\",\n";
    out += "    \"display\": {\"width\": " + std::to_string(windows.display.width) + ", \"height\": "
        + std::to_string(windows.display.height) + ", \"dpi\": " + std::to_string(windows.display.dpi)
        + ", \"scaling_percent\": " + std::to_string(scalingPercent(windows.display.dpi)) + "},\n";
    out += "    \"clock\": {\"zone\": " + jsonString(windows.clock.zone) + ", \"windows_offset\": \""
        + offsetText(windows.clock.windowsOffsetMinutes) + "\", \"offset\": \""
        + offsetText(windows.clock.offsetMinutes)
        + "\", \"tz\": " + (windows.clock.tz ? jsonString(*windows.clock.tz) : "null") + "},\n";
    // No comma here; machineJson closes the object on the next line.
    out += "    \"battery\": " + jsonString(windows.battery) + "\n";
    return out;
}

// The "machine" object, indented to sit in the report.
std::string machineJson(const MachineFacts& facts)
{
    // "windows" says whether the Windows facts exist. Without them, start_at_login, running_copy,
    // opengl, display, clock and battery are written as null.
    std::string out = "{\n";
    out += "    \"folder\": " + jsonString(facts.folder) + ",\n";
    out += "    \"windows\": " + jsonBool(facts.windows.has_value()) + ",\n";
    out += "    \"program\": " + jsonBool(facts.program) + ",\n";
    out += "    \"icon\": \"" + std::string(iconName(facts.icon)) + "\",\n";
    if (facts.windows)
        out += windowsJson(*facts.windows);
    else
        out += "    \"start_at_login\": null,\n    \"running_copy\": null,\n    \"opengl\": null,\n"
               "    \"display\": null,\n    \"clock\": null,\n    \"battery\": null\n";
    // Closes at two spaces with no line break; jsonReport adds the ",\n".
    return out + "  }";
}

} // namespace

std::string jsonString(const std::string& bytes)
{
    return "\""
        + escapedText(bytes,
                      [](unsigned char byte) -> std::string {
                          if (byte == '"' || byte == '\\')
                              return std::string(1, '\\') + static_cast<char>(byte);
                          if (byte == '\n')
                              return "\\n";
                          if (byte == '\r')
                              return "\\r";
                          if (byte == '\t')
                              return "\\t";
                          char escape[7];
                          std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                          return escape;
                      })
        + "\"";
}

// Keys come in a fixed order at two-space indent: file, readable, byte_order_mark, encoding,
// settings, machine (when present), findings, exit_status.
std::string jsonReport(const CheckResult& result)
{
    std::string out = "{\n";
    out += "  \"file\": " + jsonString(result.path) + ",\n";
    out += std::string("  \"readable\": ") + (result.file == FileState::Read ? "true" : "false") + ",\n";
    out += std::string("  \"byte_order_mark\": ") + (result.byteOrderMark ? "true" : "false") + ",\n";
    // The encoding is only reported for a file that was read; otherwise it is null.
    out += std::string("  \"encoding\": ")
        + (result.file != FileState::Read ? "null" : "\"" + std::string(encodingName(result.utf16Mark)) + "\"") + ",\n";
    out += "  \"settings\": [";
    const char* separator = "\n";
    for (const SettingUse& use : result.uses) {
        out += separator;
        out += "    {\"section\": " + jsonString(use.section) + ", \"key\": " + jsonString(use.key)
            + ", \"line\": " + jsonLine(use.line) + ", \"written\": " + jsonOptional(use.written)
            + ", \"effective\": " + jsonString(use.effective) + "}";
        separator = ",\n";
    }
    // An empty list stays "[]" on one line; otherwise the bracket closes on its own line.
    out += result.uses.empty() ? "],\n" : "\n  ],\n";
    // With no machine facts the key is left out entirely, not written as null.
    if (result.machine)
        out += "  \"machine\": " + machineJson(*result.machine) + ",\n";
    out += "  \"findings\": [";
    separator = "\n";
    for (const Finding& finding : result.findings) {
        out += separator;
        out += "    {\"line\": " + jsonLine(finding.line) + ", \"section\": " + jsonOptional(finding.section)
            + ", \"key\": " + jsonOptional(finding.key) + ", \"written\": " + jsonOptional(finding.written)
            + ", \"effective\": " + jsonOptional(finding.effective) + ", \"kind\": "
            + jsonString(kindName(finding.kind)) + ", \"message\": " + jsonString(finding.message) + "}";
        separator = ",\n";
    }
    out += result.findings.empty() ? "],\n" : "\n  ],\n";
    // The document ends with a line break after its closing brace.
    out += "  \"exit_status\": " + std::to_string(result.exitStatus()) + "\n}\n";
    return out;
}

// Each line break is dropped together with the spaces right after it. A space elsewhere, e.g.
// after a colon, ends the indentation and is kept. So "{\n  \"file\": 1" becomes "{\"file\": 1".
std::string oneLineJson(const std::string& json, const std::string& checkedAt)
{
    // Strings hold no raw line break, so one ends only indentation.
    std::string out;
    bool indenting = false;
    for (const char c : json) {
        if (c == '\n')
            indenting = true;
        else if (!(indenting && c == ' ')) {
            indenting = false;
            out += c;
        }
    }
    // checkedAt is put in as given, between quotes, without escaping.
    const std::string field = "\"checked_at\": \"" + checkedAt + "\", ";
    // Output that is empty or does not start with '{' is returned without the field. Otherwise the
    // field goes right after the opening brace, ahead of "file".
    return out.empty() || out[0] != '{' ? out : "{" + field + out.substr(1);
}
