// The report for scripts: the settings, the machine and the findings as JSON.
#pragma once

#include "check/core/findings.h"

#include <string>

// One JSON document, valid whatever bytes the file holds. A byte that is
// not part of well-formed UTF-8 is written as \u00XX, the character with the
// byte's own number (as Latin-1 reads it), so any JSON reader takes the
// document; such a byte cannot be told apart from the same character
// written in UTF-8.
std::string jsonReport(const CheckResult& result);

// One JSON string literal for any bytes, by the rule above.
std::string jsonString(const std::string& bytes);

// A report as one line of JSON, its time first.
std::string oneLineJson(const std::string& json, const std::string& checkedAt);
