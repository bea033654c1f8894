// The values of the calculation file that the main program derives from
// other fields (common/derived_values.h) or copies from its catalogues, as
// the child programs check them: a derived value is derived again and must
// be the one written; a catalogue's section value, which the children cannot
// look up, must at least be one a section has (greater than 0).
#pragma once

#include "common/cal_record.h"

#include <vector>

class CalLines;

namespace cal_file_derived {

/// The lines of the values checked, kept as the file is read (0: not read).
struct DerivedLines {
    int batterFlag = 0;          // "$桟橋の形状"
    int slabThick = 0;           // RC "$床板厚"
    int girderProps = 0;         // the girder's first section-value line
    int spanCount = 0;           // the girder span count
    std::vector<int> spans;      // per girder span, its first line (GL)
    std::vector<int> catalogue;  // per pile, its first catalogue line
};

/// Refuses the file, naming the line and the screen's field, where a
/// derived value differs from its derivation in the written decimals or a
/// catalogue's section value is not greater than 0.
void CheckDerivedValues(const CalLines& in, const CalFile& f, const DerivedLines& lines);

}  // namespace cal_file_derived
