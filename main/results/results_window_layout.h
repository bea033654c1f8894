// Where the results window's controls stand, in twips (15 per pixel) unless
// a name says pixels, and the colours of its panels: shared by the code that
// builds the controls (results_window_controls.cpp) and the handlers
// (results_window.cpp).
#pragma once

#include "platform/ui/controls.h"

namespace results_layout {

inline constexpr int kWindowWidthPx = 800, kWindowHeightPx = 600;
inline constexpr int kTabLeft = 60, kTabWidth = 11715, kTabHeight = 7485;
inline constexpr int kPicLeft = 240, kPicTop = 360, kPicWidth = 7905, kPicHeight = 6375;
inline constexpr int kSideLeft = 8400, kSideTop = 60, kSideWidth = 3180, kSideHeight = 6960;
inline constexpr int kComboWidth = 2295, kComboHeight = 300;
inline constexpr int kStepButtonWidth = 585, kStepButtonHeight = 315;
inline constexpr int kGridWidth = 2595, kGridHeight = 2335, kGridStateWidening = 690;
inline constexpr int kGridRows = 22;  // pile rows the state grid holds from the start; it grows for more piles
inline constexpr int kAnimationMs = 300;
inline constexpr int kSqrtWidthPx = 134, kSqrtHeightPx = 23;
inline constexpr int kSqrtHookPx = 19;  // the sign's hook, left of its bar (270 twips)
inline constexpr int kPanelTop = 2880, kPanelWidth = 3000, kPanelHeight = 3420;
inline constexpr int kPanelMarginPx = 3;  // between the check panel's texts and its border

inline constexpr ui::Color kPanelColor = 0xF0FFFF;    // RGB(255, 255, 240): the check panel's shape
inline constexpr ui::Color kButtonFace = 0xC8D0D4;    // RGB(212, 208, 200)
inline constexpr ui::Color kReadoutColor = 0xC0FFFF;  // &H00C0FFFF&

// The read-out of a moment picture: the smallest type its texts may take to
// stay on one line each (the check panel's radicand too), and its margins.
inline constexpr int kReadoutSmallestPoints = 6;
inline constexpr int kReadoutMarginPx = 4;

}  // namespace results_layout
