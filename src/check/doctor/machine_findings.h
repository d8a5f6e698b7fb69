// Findings and notes about the folder and the machine.
#pragma once

#include "check/core/findings.h"
#include "check/core/machine_facts.h"

#include <string>
#include <vector>

// What the facts mean for the strip: a finding for each thing a user would
// see go wrong (or blurred, or not follow the Windows zone), in plain words
// with what to do.
std::vector<Finding> machineFindings(const MachineFacts& facts);

// What is worth knowing but wrong with nothing: a login entry that starts
// another copy of Halvesta.
std::vector<std::string> machineNotes(const MachineFacts& facts);

// Scaling in percent of 96 dots per inch, rounded.
int scalingPercent(int dpi);

// Whether a compatibility value's space-separated words tell Windows to
// stretch the program's window after all (DPIUNAWARE or GDIDPISCALING,
// whole words in any case).
bool overridesDpi(const std::string& layers);
