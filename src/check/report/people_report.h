// The report for people: what the strip will use, the machine, the findings.
#pragma once

#include "check/core/findings.h"

#include <string>

// The eight settings as the strip will use them, then the machine's facts
// when it was checked, then every finding, in file order.
std::string peopleReport(const CheckResult& result);
