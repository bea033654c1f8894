// The calculation file "TVK_WIN.CAL" as the child programs take it: every
// value of every line the project-file writer writes, in the file's units and
// the file's order, read once by one reader (cal_lines.h: each line's fields
// counted, each field's form and width checked, nothing after the end).
// Wessary lists the record as it is; Mirelka builds its pier model from it,
// its soil layers, loads and deck segments the record's own.
#pragma once

#include "common/cal_record.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace cal {

/// The driving values the programs use, from a pile's driving lines: the tip
/// N value, the mean N value over four diameters and the plugging ratio
/// (driven, method 0); the lines the work method uses (inner excavation,
/// method 1: the first two for work method 0, else the one line of work
/// method 1, 2 or 5 first); the plugging effect and the tip N value
/// (embedded, method 2). Values not given are 0.
std::array<double, 3> DrivingValues(const std::vector<double>& lines, int drivingMethod, int nakaboriMethod);

}  // namespace cal

/// Reads the calculation file at `path`. Throws std::runtime_error naming
/// the file, and the line where one is at fault.
CalFile ReadCalFile(const std::filesystem::path& path);

// The connecting slab of a frame along the face line. The slab stands beside
// the last pile line, and only the frame whose first pile line (from 1) is
// the last examined position carries its weight, as a line load along the
// deck; a frame across the face line always carries it at its far end.

/// Whether a frame along the face line with first pile line `firstLine`
/// (from 1), one of `frameCount` examined positions, carries a connecting
/// slab `slabWidth` (m) wide.
bool SlabBesideFrameAlongFace(int firstLine, int frameCount, double slabWidth);

/// The same for the file's examined position along the face line.
inline bool SlabBesideFrameAlongFace(const CalFile& f)
{
    return SlabBesideFrameAlongFace(f.ExamPara.First + 1, f.ExamPara.Count, f.SlabWidth);
}
