#pragma once
#include <string>

namespace orvella::testing {

// GTK for the window and page tests: on the display DISPLAY names, or, when
// there is none, on an Xvfb server of our own started for this test program
// and stopped when it ends. Fails the test when neither can be had.
bool InitGtkOnSomeDisplay();

// Handles what GTK and WebKit have waiting, without blocking.
void PumpGtk();

}  // namespace orvella::testing
