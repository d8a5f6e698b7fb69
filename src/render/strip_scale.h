#pragma once

// The display scale the strip is drawn at, and what follows it: the
// window's size in the primary screen's corner, the viewport and
// projection, and the font's atlas.
#include "render/display_scale.h"

#include <windows.h>

class BitmapFont;

struct StripScale {
    DisplayScale scale;         // 100 % until the primary display is asked
    BitmapFont* font = nullptr; // reloaded at each new scale; may be null
};

// The primary display's DPI: shcore's GetDpiForMonitor where Windows has
// it (8.1 and later), else the screen's LOGPIXELSX; 0 when neither answers.
int primaryDisplayDpi();

// Top-most in the primary screen's corner at the scale's size, without
// taking the keyboard.
void placeStrip(HWND window, DisplayScale scale);

// Takes `scale`: places the window, sets the viewport and projection to its
// client area and, when the scale is new, loads the font's atlas for it.
void rescaleStrip(HWND window, StripScale& strip, DisplayScale scale);

// Lets the window's procedure follow a change of scale on `strip`.
void attachStripScale(HWND window, StripScale* strip);
StripScale* attachedStripScale(HWND window);
