// The job of Wessary, the input check list: the calculation file
// "TVK_WIN.CAL" as its one reader gives it (common/cal_file.h: every value as
// written, in the file's units: m, mm, cm2, cm4, kN/m3, N/mm2, kN/mm2,
// degrees, %; curvatures in 1e-4 /m), and the hollow-girder catalogue
// edition. Texts taken from files (job name, examined-position texts,
// girder name) are CP932 bytes as read.
#pragma once

#include <array>
#include <filesystem>

#include "common/cal_file.h"

struct CCheckListData : CalFile {
    std::filesystem::path Folder = ".";  // the program folder

    int HoroEdition = 0;  // 0, 1, 2 select HoroData.hro, .hro2, .hro3

    cal::Pile& Pile(int row, int column);
    const cal::Pile& Pile(int row, int column) const;
    /// The corrosion zones of the piles of pile column `column`: entered per
    /// column, every row of the column shares them.
    const std::vector<cal::CorrosionRow>& Zones(int column) const;
    /// The tip values of a pile's driving lines that the list prints
    /// (cal::DrivingValues by the driving and work methods).
    std::array<double, 3> Drive(const cal::Pile& pile) const;
    /// The load case of kind `kind` (0 ordinary, 1 seismic, 2 crane, 3 crane
    /// and seismic) in the study direction: its number 0..9, or -1 when that
    /// case is not examined.
    int CaseIndex(int kind) const;

    /// Reads "TVK_WIN.CAL" of the folder.
    void ReadCalFile();
};
