// The tables of the superstructure screen, GUI-free: the self-weight grid,
// the hollow-girder property grids, the cap-beam length grid and the list
// of vertical-part widths, the girder-length grid, and the member-model
// grids; each with its fill, read-back and change test.
#pragma once

#include "main/model/cap_beams.h"
#include "main/model/catalog.h"
#include "main/model/model.h"
#include "main/screens/core/controls.h"
#include "main/screens/core/stored_rows.h"

#include <array>
#include <string>
#include <vector>

constexpr int kJijyuShownRows = 15;                 // data rows of the self-weight grid
constexpr int kJijyuEditRows = kMaxJijyuCount - 1;  // rows a table keeps beside its closing entry

// ----- Self-weight grid GridofJijyu (columns 1 upper bound, 2 weight)

/// Rows := Count + 1 when the table has more than 15 rows (at most 49), else
/// 16; rows 1..Count "#0.00"; the rest of rows 1..15 empty. A table of
/// Count 0 gets Weight(1) := 0.
void Fill_GridofJijyu(GridText& grid, JijyuTable& table);

/// Rows from row 1 whose column 1 is filled, up to the first empty one (at
/// most 49): Count, Upper, Weight; then the closing entry (closingUpper, the
/// weight of the last row).
void Read_GridofJijyu(const GridText& grid, JijyuTable& table, double closingUpper);

/// The row count or a cell of the filled rows differs from the table.
bool JijyuDiffers(const GridText& grid, const JijyuTable& table);

/// Removes the empty rows among the filled ones (a row without a bound whose
/// weight is 0 is empty: its weight is cleared); the filled rows keep their
/// order from row 1 and the rows below them are empty.
void Pack_GridofJijyu(GridText& grid);
/// The self-weight grid's read-back as a rule: rows with an upper bound; a
/// row holds a value when it has an upper bound or a weight other than 0 (a
/// weight of 0 alone is a row emptied, as an emptied bound deletes it).
const StoredRowsRule& JijyuStoredRows();

// ----- Hollow-girder section properties GridofHoro(0), (1)

/// Row names of grid j (column 0).
const std::array<const char*, kHoroPropColumns>& HoroPropNames(int j);

/// Column 1 of grid j, rows 0..7, from the catalogue section.
void Fill_GridofHoro(GridText& grid, int j, const HoroSection& section);

// ----- Cap beams GridofGLength and the width list Cmb_gm25

/// BeamRows resized to the cap beams of the cap-beam direction (h kept),
/// their widths derived, BeamCount set; the grid gets one row per cap beam:
/// k & "列目", h "0.000".
void Fill_GridofGLength(GridText& grid, Project& prj);

/// h of cap beams 1..BeamCount from column 1.
void Read_GridofGLength(const GridText& grid, Project& prj);

/// Rows - 1 <> BeamCount, or an h differs.
bool GLengthDiffers(const GridText& grid, const Project& prj);

struct BeamWidthList {
    std::vector<std::string> items;  // distinct widths "#0.000", in row order, at most 10
    bool stoppedAtZero = false;      // a pile row of diameter 0 ended the walk
};

/// The widths of the vertical part: the diameters of the pile rows of the
/// cap-beam direction the options give (beamsPara: Op_gm1(3), rows of
/// KuiTable(0)(q); beamsPerp: Op_gm1(2), rows of KuiTable(p)(0); neither:
/// none). A representative record without a diameter (as a project file
/// leaves it) takes the diameter of the row's first pile.
BeamWidthList BeamWidthItems(const Project& prj, const std::array<int16_t, 2>& screenCount, bool beamsPara,
                             bool beamsPerp);

// ----- Girder lengths GridofHoroLen (columns SL GL KS L1 L2 P1 P2 P3)

/// Cal_GirderSpans(prj, dir); Rows := ExamPosCount[dir]; row i "区間" & i
/// and the eight values "##0.00".
void Fill_GridofHoroLen(GridText& grid, Project& prj, int dir);

/// Rows := m (the pile-row count of the cap-beam direction); HoroLen(1..m-1)
/// from the cells (blank rows read as 0).
void Read_GridofHoroLen(GridText& grid, Project& prj, int m);

/// A cell of rows 1..m-1 reads other than its HoroLen value as shown
/// ("##0.00"): an edit, not the rounding of a derived length.
bool HoroLenDiffers(const GridText& grid, const Project& prj, int m);

// ----- Member-model grids GridofBlock(g)

inline const std::vector<std::string>& LinearItems()
{
    static const std::vector<std::string> items{"線形", "非線形"};
    return items;
}

/// Rows of GridofBlock(g): ExamPosCount(k) for the direction the pier type,
/// grid, study direction (dirPerp: 法線直角方向) and cap-beam option
/// (beamsPerp: Op_gm1(2)) give; at most 11 (ten spans, the model's bound).
int BlockGridRows(bool rcPier, int g, bool dirPerp, bool beamsPerp, const std::array<int16_t, 2>& examPosCount);

/// Row r: "区間" & r, rigid zones "#0.00", the three attributes' texts
/// ("線形" for a code without an item), member lengths "#0.00".
void Fill_GridofBlock(GridText& grid, const BlockModelRecord& block, int g, int rows);

/// The member-model groups of the pier as screen 2 shows them (0 for an RC
/// pier, 1 and 2 for a PC pier) that hold no span yet (a new pier, a file
/// without them) given as many spans as their grids show, filled and read
/// back as showing the screen does.
void Complete_BlockModel(Project& prj);
inline constexpr int kBlockGridCols = 8;  // 区間, rigid zones i and j, three attributes, two member lengths

/// Count(g) := Rows - 1; the cells into the model (an attribute text that is
/// not an item keeps its code).
void Read_GridofBlock(const GridText& grid, BlockModelRecord& block, int g);

/// What Read_GridofBlock would change.
bool BlockDiffers(const GridText& grid, const BlockModelRecord& block, int g);

/// Items of the rigidity dialog's section list.
std::vector<std::string> EIPartItems(int count, StudyDirection calDirection, int16_t beamDir);
