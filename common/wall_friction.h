// The wall friction angle of a soil layer: typed, or taken from the layer's
// internal friction angle. The generator, the analysis and the check list
// all take it from here.
#pragma once

/// The wall friction angle the analysis takes [deg]: -phi / 6 when the rule
/// is set (any code but 0), else the typed value.
inline double WallFrictionUsed(int rule, double typed, double phi) { return rule != 0 ? -phi / 6.0 : typed; }
