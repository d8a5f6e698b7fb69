// Text for people: escaped bytes, quoted paths, numbers and colours.
#include "check/core/text_helpers.h"

#include "check/core/utf8.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string quoted(const std::string& bytes)
{
    return "\"" + printable(bytes) + "\"";
}

namespace {

// printable doubles a backslash so it cannot be taken for an escape; quotedPath keeps it bare.
// escapedText calls this only for control bytes, quotes, backslashes and bytes outside well-formed
// UTF-8.
std::string printableKeeping(const std::string& bytes, bool keepBackslash)
{
    return escapedText(bytes, [keepBackslash](unsigned char byte) -> std::string {
        if (byte == '\r')
            return "\\r";
        if (byte == '\t')
            return "\\t";
        if (byte == '\\' && keepBackslash)
            return "\\";
        if (byte == '"' || byte == '\\')
            return std::string(1, '\\') + static_cast<char>(byte);
        // Five bytes hold the backslash, the x, two hex digits and the terminator.
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", byte);
        return hex;
    });
}

} // namespace

std::string printable(const std::string& bytes)
{
    return printableKeeping(bytes, false);
}

std::string quotedPath(const std::string& path)
{
    return "\"" + printableKeeping(path, true) + "\"";
}

std::string numberText(float value)
{
    char text[32];
    // Whole numbers in full: "%.1g" would make 40 into "4e+01".
    if (std::fabs(value) < 1e9f && value == std::trunc(value)) {
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        return text;
    }
    // Tries 1 to 9 significant digits and stops at the first text that strtof reads back as
    // exactly the same float; 9 digits are enough for any finite float. For example, 0.1f stops at
    // "0.1".
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    return text;
}

std::string colourText(const Color& color)
{
    const ColorBytes bytes = colorBytes(color);
    char text[8];
    // Eight bytes hold the #, six hex digits and the terminator.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", bytes.red, bytes.green, bytes.blue);
    return text;
}
