// The horizontal capacity check of a push direction: the seismic demand kh*W
// against the horizontal capacity Ra. The results window decides it when it
// shows the check, the report repeats the decision: both take it from here.
#pragma once

/// Seismic demand kh * W [kN]; W the weight of the check [kN].
inline double CapacityDemand(double weightW, double khCheck) { return weightW * khCheck; }

/// The capacity covers the demand: the check passes unless the demand exceeds
/// Ra, compared as the values are held (equality passes). An Ra of 0 or less
/// (no real capacity factor, mu below one half, gives 0) covers nothing.
inline bool CapacityCovers(double ra, double demand) { return ra > 0.0 && !(demand > ra); }
