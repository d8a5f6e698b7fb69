// Whether the strip's key black is see-through on this screen.
#pragma once

#include "check/core/machine_facts.h"

// Shows a window made as the strip is made at its place for a moment,
// compares the screen there before and while it shows, and destroys it.
ColorKeyFacts measureColorKey();
