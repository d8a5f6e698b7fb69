// Written values the strip does not use as written, and the settings table.
#include "check/settings_file/value_findings.h"

#include "check/core/finding_builders.h"
#include "check/settings_file/known_settings.h"
#include "check/core/text_helpers.h"
#include "config/number_reader.h"

#include <utility>

namespace {

// A ';' anywhere, or a '#' after a blank: what a person writes as a comment
// behind a value. A colour's own leading '#' is none.
bool holdsComment(const std::string& value)
{
    // "12 ; big" and "5 #x" hold comments, while "#00FF00" and "5#x" do not.
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == ';')
            return true;
        if (value[i] == '#' && i > 0 && (value[i - 1] == ' ' || value[i - 1] == '\t'))
            return true;
    }
    return false;
}

bool allHexDigits(const std::string& text)
{
    // An empty string has no non-hex character, so it gives true.
    return text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// The kind of finding a number problem makes, and what it says of the
// value; false when the number is used as written.
bool numberProblem(NumberProblem problem, bool wholeNumber, FindingKind& kind, std::string& says)
{
    // kind and says are written only when a problem is found, and the return value says whether
    // they were.
    switch (problem) {
    case NumberProblem::None:
        return false;
    case NumberProblem::NoNumber:
        kind = FindingKind::NotANumber;
        says = wholeNumber ? "is not a whole number" : "is not a number";
        break;
    case NumberProblem::OutOfRange:
        kind = FindingKind::OutOfRange;
        says = "is too large for the program to hold";
        break;
    case NumberProblem::NotFinite:
        kind = FindingKind::NotFinite;
        says = "is infinite or not a number";
        break;
    case NumberProblem::BeyondLimit:
        kind = FindingKind::BeyondLimit;
        // wholeNumber picks the rule to quote: margin limits for whole numbers, glyph measure
        // limits otherwise.
        says = wholeNumber ? "is out of range: margins must lie within " + std::to_string(-kMarginLimit) + " to "
                + std::to_string(kMarginLimit)
                           : "is out of range: sizes and spacing must lie within " + numberText(-kGlyphMeasureLimit)
                + " to " + numberText(kGlyphMeasureLimit);
        break;
    case NumberProblem::Subnormal:
        kind = FindingKind::NearZero;
        says = "is too close to zero for the program to hold";
        break;
    }
    return true;
}

template <typename Number>
void checkNumber(const NumberReading<Number>& reading, const IniLine& line, const std::string& effective,
                 bool wholeNumber, std::vector<Finding>& findings)
{
    FindingKind kind = FindingKind::NotANumber;
    std::string problem;
    if (numberProblem(reading.problem, wholeNumber, kind, problem)) {
        Finding finding =
            lineFinding(kind, line,
                        (line.value.empty() ? std::string("the value is empty") : quoted(line.value) + " " + problem)
                            + "; the strip uses the default, " + effective);
        finding.effective = effective;
        findings.push_back(std::move(finding));
    } else if (reading.ignoredTail) {
        Finding finding = lineFinding(FindingKind::IgnoredTail, line,
                                      "the text after the number in " + quoted(line.value)
                                          + " is ignored; the strip uses " + effective);
        finding.effective = effective;
        findings.push_back(std::move(finding));
    }
}

void checkColour(const IniLine& line, const Color& color, std::vector<Finding>& findings)
{
    const std::string& value = line.value;
    const std::string effective = colourText(color);
    // A placeholder. Its kind stays NoLeadingHash unless a branch below changes it, and it is
    // replaced or discarded before use.
    Finding finding = wholeFinding(FindingKind::NoLeadingHash, std::string());
    // Values that colorRuleFor does not treat as a hex stream fall back to the default colour.
    // Values that it does are read digit by digit and checked only for non-hex characters.
    if (colorRuleFor(value) != ColorRule::HexStream) {
        const bool noHash = value.empty() || value[0] != '#';
        const bool badLength = value.size() != 7;
        std::string problem;
        if (value.empty()) {
            finding.kind = FindingKind::NotSevenCharacters;
            problem = "the value is empty";
        } else if (noHash) {
            problem = quoted(value) + " has no leading #";
            // "00FF00" is six hex digits, so only the missing '#' is named. "0F0" also gets the
            // length note.
            if (badLength && !(value.size() == 6 && allHexDigits(value)))
                problem += " and is not seven characters long";
        } else {
            // It starts with '#' but is the wrong length, as in "#0F0".
            finding.kind = FindingKind::NotSevenCharacters;
            problem = quoted(value) + " is not seven characters long";
        }
        finding = lineFinding(finding.kind, line, problem + " (#RRGGBB); the strip uses cyan, " + effective);
    } else if (!allHexDigits(value.substr(1))) {
        finding = lineFinding(FindingKind::NotHexDigits, line,
                              quoted(value) + " is not # and six hexadecimal digits; the program reads it as red "
                                  + numberText(color.red) + ", green " + numberText(color.green) + ", blue "
                                  + numberText(color.blue) + ", which draws as " + effective);
    } else {
        // A hex-stream value with six hex digits after '#' is used as written, so it needs no
        // finding.
        return;
    }
    finding.effective = effective;
    findings.push_back(std::move(finding));
}

void checkSwitch(const IniLine& line, const KnownSetting& known, const std::string& effective,
                 std::vector<Finding>& findings)
{
    // The exact word for on and the exact word "false" pass. Anything else, such as "True" or
    // "yes", gets a finding, even though the line stays off either way.
    if (line.value == kSwitchedOn || line.value == "false")
        return;
    Finding finding = lineFinding(FindingKind::NotTrue, line,
                                  "only the exact word true switches a line on; " + quoted(line.value) + " leaves the "
                                      + itemName(*known.item) + " line off");
    finding.effective = effective;
    findings.push_back(std::move(finding));
}

const IniLine* lastEntry(const IniLineReport& report, const SettingName& name)
{
    // Searching from the end finds the entry that wins, the same one that addDuplicates treats as
    // the winner.
    for (auto line = report.rbegin(); line != report.rend(); ++line)
        if (line->kind == IniLineKind::Entry && line->section == name.section && line->key == name.key)
            return &*line;
    return nullptr;
}

} // namespace

void checkValues(const IniLineReport& report, CheckResult& result)
{
    // Each known setting adds one row to uses, in table order. An unwritten setting adds a row
    // too, with no line and no written value.
    for (const KnownSetting& known : knownSettings()) {
        SettingUse use;
        use.section = known.name.section;
        use.key = known.name.key;
        // The effective value comes from the interpreted settings, so it already reflects defaults
        // and the last entry winning.
        use.effective = known.effective(result.settings);
        const IniLine* line = lastEntry(report, known.name);
        if (line) {
            use.line = line->number;
            use.written = line->value;
        }
        result.uses.push_back(use);
        if (!line)
            continue;

        // The comment check runs regardless of the value's kind, so one line can get both this
        // finding and a kind-specific one.
        if (holdsComment(line->value))
            result.findings.push_back(lineFinding(FindingKind::CommentInValue, *line,
                                                  quoted(line->value)
                                                      + " holds what looks like a comment, which the program "
                                                        "keeps as part of the value; put comments on their own "
                                                        "line"));
        switch (known.kind) {
        case ValueKind::Measure:
            // Only the reading's problem and ignoredTail flags are used here, so the fallback
            // argument does not change the finding. The message quotes use.effective.
            checkNumber(readGlyphMeasure(line->value, 0.0f), *line, use.effective, false, result.findings);
            break;
        case ValueKind::Margin:
            // Margins are checked as whole numbers, which selects the margin wording and limits in
            // numberProblem.
            checkNumber(readMargin(line->value, 0), *line, use.effective, true, result.findings);
            break;
        case ValueKind::Colour:
            // The interpreted colour is passed so the message can say what the strip actually
            // draws.
            checkColour(*line, result.settings.color, result.findings);
            break;
        case ValueKind::Switch:
            // use.effective is on or off here, so the finding records the switch's actual state.
            checkSwitch(*line, known, use.effective, result.findings);
            break;
        }
    }
}
