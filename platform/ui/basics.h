// Values every control shares: colours as the classic controls keep them,
// twips, and the mouse button and shift codes the mouse events pass.
#pragma once

#include <cstdint>

namespace ui {

/// A colour as &H00BBGGRR.
using Color = std::int32_t;

constexpr Color Rgb(int red, int green, int blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}
constexpr int RedOf(Color c) { return c & 0xFF; }
constexpr int GreenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(Color c) { return (c >> 16) & 0xFF; }

/// Geometry of the controls is given in twips, 15 to a pixel.
constexpr int kTwipsPerPixel = 15;

/// Mouse button and shift codes as the mouse events pass them.
constexpr int kLeftButton = 1, kRightButton = 2, kMiddleButton = 4;
constexpr int kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;

}  // namespace ui
