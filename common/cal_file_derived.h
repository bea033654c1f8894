// The values of the calculation file that the main program derives from
// other fields (common/derived_values.h) or copies from its catalogues, as
// the child programs check them: a catalogue's section value, which the
// children cannot look up, must at least be one a section has (greater
// than 0).
#pragma once

#include "common/cal_record.h"

#include <vector>

class CalLines;

namespace cal_file_derived {

/// The lines of the values checked, kept as the file is read (0: not read).
struct DerivedLines {
    int girderProps = 0;         // the girder's first section-value line
    std::vector<int> catalogue;  // per pile, its first catalogue line
};

/// Refuses the file, naming the line and the screen's field, where a
/// catalogue's section value is not greater than 0.
void CheckDerivedValues(const CalLines& in, const CalFile& f, const DerivedLines& lines);

}  // namespace cal_file_derived
