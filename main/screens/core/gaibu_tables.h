// The loads of the external-forces screen, GUI-free: the load-case names
// and codes, the case list, the fill, read-back and packing of the load
// grid, the crane-position list, and the comparison with the saved copy.
#pragma once

#include "main/model/model.h"
#include "main/screens/core/controls.h"
#include "main/screens/core/stored_rows.h"

#include <string>
#include <vector>

inline constexpr const char* kNotCrane = "────";  // a cell that does not apply to the load
constexpr int kGPowShownRows = 8;                 // data rows the grid shows without scrolling

/// The code of a case name: 0..3 (+ 6 with `parallel`), 4, 5; -1 for a
/// text that names no case.
int LoadCaseCode(const std::string& name, bool parallel);
inline bool IsCraneCase(int c) { return c == 2 || c == 3 || c == 8 || c == 9; }
inline bool IsSeismicCase(int c) { return c == 1 || c == 3 || c == 7 || c == 9; }
inline bool IsNormalCase(int c) { return c == 0 || c == 6; }

/// The seismic cases offered for the load direction ("地震時",
/// "クレーン設置時＋地震時" as CaseFlag examines them; none when neither
/// direction is chosen). Both flags are raised when both are 0; the
/// CaseIndex entries of the direction are set.
std::vector<std::string> LoadCaseItems(Project& prj, bool perpendicular, bool parallel);

/// The stored load case as showing screen 6 leaves it: one of the cases its
/// list offers for the study direction (the first when the stored one is
/// not offered), the list's flags set as showing sets them.
void Complete_GaibuCase(Project& prj);

/// The loads of case c in rows 1..count (x, V "#0.000"; crane cases the
/// crane cells or "────"), column 0 numbered; Rows := count + 1, at least 9;
/// the rows after the last load empty.
void Fill_GPowRows(GridText& grid, const GaibuBlock& gaibu, int c);
/// The rows from row 1 before the first without x (at most 20) into case c.
void Read_GPowRows(const GridText& grid, GaibuBlock& gaibu, int c);
/// Removes the rows without x (an x always stays), moving the rows below
/// up; numbers the rows with both x and V.
void Sort_GridofGPow(GridText& grid);
/// The load grid's read-back (Read_GPowRows) as a rule: rows with an x; a row
/// holds a value when it has an x, a V other than 0 or a crane (the sort
/// removes a row without x whose V is 0 and which is no crane).
const StoredRowsRule& GPowStoredRows();
/// The load numbers of column 0 from row 1 to the first empty one.
std::vector<std::string> CranePosItems(const GridText& grid);

// ----- The load editor Txt_gm600 over the x, V, H and M cells

constexpr int kGPowMaxRows = kMaxLoadCount + 1;  // heading row and 20 loads

/// The case whose load count the editor's focus zeroes besides the shown
/// one: the case the selector's text names, 0..3 when 法線直角方向 is
/// chosen and 6..9 otherwise, 牽引時 4, 接岸時 5; 0 for any other text.
int FocusedLoadCase(const std::string& selectorText, bool perpendicularChosen);

/// The load direction chosen: it sets the block limit of a position.
enum class LoadDirection { None, Perpendicular, Parallel };

/// Display pattern of a load cell's number.
inline constexpr const char* kLoadCellPattern = "#0.000";

struct LoadCellCheck {
    enum class Verdict { Accepted, NotNumber, BeyondBlock, Repeated } verdict = Verdict::Accepted;
    std::string message;   // the refusal's message
    std::string cellText;  // accepted: the cell's text ("#0.000", or "" for an empty text)
};

/// The check of a text typed into load cell (row, col): a number or
/// nothing (a position only on a row without a V other than 0 or a crane); a
/// position (col 1) not beyond the block (its width across the
/// face line, its length along it; none with no direction chosen) and, for
/// an Enter commit, not equal in value to the position of another row.
LoadCellCheck Check_LoadCell(const std::string& text, int row, int col, LoadDirection direction, double blockLength,
                             double blockWidth, const GridText& grid, bool enter);

/// Where an Enter commit moves the current cell: the next entered column
/// (x, V, and in the crane cases crane, state, H, M), past the last one
/// column 1 of the next row. Reaching the row count of a grid below 21 rows
/// adds a row; with 21 rows the cell goes back to row 1.
struct NextLoadCell {
    int row = 1, col = 1;
    bool addRow = false;
};
NextLoadCell Next_LoadCell(int row, int col, int rows, bool craneCase);

/// Every value a project file keeps of the external forces against the
/// saved copy: per case the count and loads 1..count, the surcharge, the
/// uplift, the moment option and height; the berthing, traction, wave and
/// crane settings.
bool GaibuDiffers(const GaibuBlock& gaibu, const GaibuBlock& saved);
