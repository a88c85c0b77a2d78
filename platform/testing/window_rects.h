// Test helper: a window's rectangles as values, so a check compares them in one line.
#pragma once

#include "platform/base/geometry.h"
#include "platform/window/winapi.h"

namespace platform::testing {

// On the screen.
inline CRect WindowRectOf(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return CRect(r);
}

// In the window's own client coordinates: its origin is 0,0.
inline CRect ClientRectOf(HWND window) {
  RECT r{};
  ::GetClientRect(window, &r);
  return CRect(r);
}

}  // namespace platform::testing
