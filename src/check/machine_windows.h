#pragma once

// The machine checks that ask Windows, one concern each.
#include "check/machine_facts.h"

#include <string>
#include <vector>

// The shortcuts in both Startup folders and the Run values that start a
// halvesta.exe; `folder` decides which is this copy. Needs COM.
std::vector<StartEntry> startEntries(const std::string& folder);

// Whether Task Manager's Startup tab or Settings has switched off the entry
// of that source named `name` (a Run value's name, a shortcut's file name).
bool switchedOff(StartSource source, const std::wstring& name);

// The OpenGL the strip would get, through its own window set-up and font
// loading, on a window of this tool's that is never shown.
GraphicsFacts graphicsFacts(const std::string& atlasPath);

// Whether the strip's key black is see-through here: shows a window made as
// the strip is made at its place for a moment, then destroys it.
ColorKeyFacts measureColorKey();
