/*
 * Carries the concentrated loads of one load case between the project data and the load grid, and
 * guards what is typed there. Fill_GPowRows writes a case out, Sort_GridofGPow closes gaps and
 * renumbers, and Read_GPowRows takes back the rows down to the first without a position. Because
 * of that stop, emptying a position can cost later loads, which Check_LoadCell and the
 * GPowStoredRows rule take into account. Codes 0 to 5 name the cases; the first four have a second
 * set, 6 to 9, for the parallel direction. GaibuDiffers compares two blocks of external forces.
 */
#include "main/screens/core/gaibu_tables.h"

#include "common/field_relations.h"

#include "main/screens/core/typed_values.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kParallelOffset = 6;

void EmptyRow(GridText& grid, int row, int firstCol)
{
    for (int c = firstCol; c < grid.Cols(); ++c) grid.SetTextMatrix(row, c, "");
}

}  // namespace

int LoadCaseCode(const std::string& name, bool parallel)
{
    for (int c = 0; c < 6; ++c)
        if (name == LoadCaseName(c)) return c <= 3 && parallel ? c + kParallelOffset : c;
    return -1;
}

void Complete_GaibuCase(Project& prj)
{
    const bool parallel = prj.CalDirection != StudyDirection::Perp;
    // Called for its effect on the flags and indexes; the list is dropped. It comes before
    // OfferedGaibuCase, which is then given the project with those flags settled.
    LoadCaseItems(prj, !parallel, parallel);  // the flags as showing the list sets them
    prj.GaibuCaseNo = OfferedGaibuCase(prj);
}

std::vector<std::string> LoadCaseItems(Project& prj, bool perpendicular, bool parallel)
{
    if (prj.CaseFlag[1] + prj.CaseFlag[3] == 0)
        prj.CaseFlag[1] = prj.CaseFlag[3] = FileCode(cal_codes::CaseUse::Examined);
    std::vector<std::string> items;
    if (!perpendicular && !parallel) return items;
    for (int c : {1, 3}) {
        const bool examined = prj.CaseFlag[c] == FileCode(cal_codes::CaseUse::Examined);
        if (examined) items.push_back(LoadCaseName(c));
        // Perpendicular wins if both arguments are true. Only that direction's entries change: for
        // an examined case 3 the index becomes 3 here or 9 in the parallel array, and -1 marks a
        // case not offered.
        if (perpendicular)
            prj.CaseIndexPerp[c] = examined ? static_cast<int16_t>(c) : int16_t{-1};
        else
            prj.CaseIndexPara[c] = examined ? static_cast<int16_t>(c + kParallelOffset) : int16_t{-1};
    }
    return items;
}

void Fill_GPowRows(GridText& grid, const GaibuBlock& gaibu, int c)
{
    if (c < 0 || c >= kLoadCaseCount) return;
    const int n = std::clamp<int>(gaibu.LoadCount[c], 0, kMaxLoadCount);
    // One row more than the loads, for the heading: 3 loads give 9 rows, 12 loads give 13.
    grid.SetRows(std::max(n, kGPowShownRows) + 1);
    const ConcLoad& loads = gaibu.Loads[c];
    for (int i = 1; i <= n; ++i) {
        grid.SetTextMatrix(i, 0, std::to_string(i));
        grid.SetTextMatrix(i, 1, Shown(loads.X[i], "#0.000"));
        grid.SetTextMatrix(i, 2, Shown(loads.V[i], "#0.000"));
        if (!IsCraneCase(c)) {
            EmptyRow(grid, i, 3);
        } else if (loads.CraneFlag[i] != FileCode(cal_codes::LoadSource::Other)) {
            grid.SetTextMatrix(i, 3, "クレーン");
            grid.SetTextMatrix(i, 4, loads.CraneState[i] != 0 ? "作業時" : "休止時");
            grid.SetTextMatrix(i, 5, Shown(loads.H[i], "#0.000"));
            grid.SetTextMatrix(i, 6, Shown(loads.M[i], "#0.000"));
        } else {
            for (int col = 3; col <= 6; ++col) grid.SetTextMatrix(i, col, kNotCrane);
        }
    }
    for (int i = n + 1; i < grid.Rows(); ++i) EmptyRow(grid, i, 0);
}

void Read_GPowRows(const GridText& grid, GaibuBlock& gaibu, int c)
{
    if (c < 0 || c >= kLoadCaseCount) return;
    int n = 0;
    const int last = std::min(grid.Rows() - 1, kMaxLoadCount);
    while (n < last && !grid.TextMatrix(n + 1, 1).empty()) ++n;
    // Loads beyond the new count are not cleared; the count alone says which entries are valid.
    gaibu.LoadCount[c] = static_cast<int16_t>(n);
    ConcLoad& loads = gaibu.Loads[c];
    for (int i = 1; i <= n; ++i) {
        loads.X[i] = ValOf(grid.TextMatrix(i, 1));
        loads.V[i] = ValOf(grid.TextMatrix(i, 2));
        const std::string crane = grid.TextMatrix(i, 3);
        const bool isCrane = !crane.empty() && crane != kNotCrane;
        loads.CraneFlag[i] = FileCode(isCrane ? cal_codes::LoadSource::Crane : cal_codes::LoadSource::Other);
        // For a crane, any state text but the resting one, an empty cell included, is stored as 1.
        loads.CraneState[i] = isCrane && grid.TextMatrix(i, 4) != "休止時" ? 1 : 0;
        loads.H[i] = isCrane ? ValOf(grid.TextMatrix(i, 5)) : 0.0;
        loads.M[i] = isCrane ? ValOf(grid.TextMatrix(i, 6)) : 0.0;
    }
}

void Sort_GridofGPow(GridText& grid)
{
    const int lastRow = grid.Rows() - 1;
    auto filled = [&](int r, int c) { return !grid.TextMatrix(r, c).empty(); };
    int used = 0;
    for (int r = 1; r <= lastRow; ++r)
        if (filled(r, 1) || filled(r, 2)) used = r;
    std::vector<int> removed;
    // A row without a position goes only if its V is empty or 0; a V other than 0 keeps its row.
    for (int r = 1; r <= used; ++r)
        if (!filled(r, 1) && (!filled(r, 2) || ValOf(grid.TextMatrix(r, 2)) == 0)) removed.push_back(r);
    // Bottom up, so that shifting does not invalidate the row numbers still to be handled. With
    // loads in rows 1 and 4 only, removing 3 and then 2 brings the second load to row 2; removing
    // 2 first would put it in row 3, which would then be deleted.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        for (int r = *it; r <= used; ++r)
            for (int c = 1; c <= 6; ++c) grid.SetTextMatrix(r, c, r + 1 <= lastRow ? grid.TextMatrix(r + 1, c) : "");
    // Numbers were not shifted with the rows and are rebuilt here. A load still lacking its V gets
    // none, which ends the list of CranePosItems there.
    for (int r = 1; r <= lastRow; ++r) grid.SetTextMatrix(r, 0, filled(r, 1) && filled(r, 2) ? std::to_string(r) : "");
}

const StoredRowsRule& GPowStoredRows()
{
    static const StoredRowsRule rule{"集中荷重", {{1, "x"}}, kMaxLoadCount, [](const GridText& grid, int r) {
                                         return !grid.TextMatrix(r, 1).empty() || ValOf(grid.TextMatrix(r, 2)) != 0 ||
                                                grid.TextMatrix(r, 3) == "クレーン";
                                     }};
    return rule;
}

std::vector<std::string> CranePosItems(const GridText& grid)
{
    std::vector<std::string> items;
    for (int r = 1; r < grid.Rows() && !grid.TextMatrix(r, 0).empty(); ++r) items.push_back(grid.TextMatrix(r, 0));
    return items;
}

int FocusedLoadCase(const std::string& selectorText, bool perpendicularChosen)
{
    return std::max(LoadCaseCode(selectorText, !perpendicularChosen), 0);
}

LoadCellCheck Check_LoadCell(const std::string& text, int row, int col, LoadDirection direction, double blockLength,
                             double blockWidth, const GridText& grid, bool enter)
{
    using Verdict = LoadCellCheck::Verdict;
    // Positions and forces take either sign.
    const std::string takes = RefusalText(PatternRange(kLoadCellPattern, kAnySign));
    if (!text.empty() && !IsNumeric(text)) return {Verdict::NotNumber, takes, {}};
    if (RoundedByPattern(text, kLoadCellPattern, grid.TextMatrix(row, col)))
        return {Verdict::NotNumber, takes, {}};  // more decimals than the cell keeps
    // A load is read back up to the first row without a position: emptying
    // the position of a load with a V or a crane would drop it and every load
    // after it. A load of V 0 without a crane is removed that way on purpose.
    if (col == 1 && text.empty() && (ValOf(grid.TextMatrix(row, 2)) != 0 || grid.TextMatrix(row, 3) == "クレーン"))
        return {Verdict::NotNumber, kRowHoldsValuesMessage, {}};
    const double value = ValOf(text);
    if (col == 1) {
        // A load stands on the deck (field_relations::LoadOffDeck): no place before its edge.
        const bool along = direction == LoadDirection::Parallel;
        if (const auto fault = field_relations::LoadOffDeck(value, along ? blockLength : blockWidth, along);
            fault && !text.empty() && direction != LoadDirection::None && value < 0)
            return {Verdict::BeyondBlock, field_relations::Refusal("", field_relations::kLoadPlace, fault->why), {}};
        // The edge itself is allowed: with a width of 10, a position of 10 passes and 10.001 does
        // not.
        if (direction == LoadDirection::Perpendicular && blockWidth < value)
            return {Verdict::BeyondBlock, "ブロック幅よりも大きい値は入力しないで下さい", {}};
        if (direction == LoadDirection::Parallel && blockLength < value)
            return {Verdict::BeyondBlock, "ブロック長よりも大きい値は入力しないで下さい", {}};
        if (enter && !text.empty())
            for (int k = 1; k < grid.Rows(); ++k) {
                const std::string x = grid.TextMatrix(k, 1);
                if (x.empty() || ValOf(x) != value) continue;
                if (k != row) return {Verdict::Repeated, "荷重作用位置は重複させないで下さい", {}};
                break;
            }
    }
    // An empty text stays empty instead of turning into a zero, because the read-back tells loads
    // from free rows by the empty position.
    return {Verdict::Accepted, {}, text.empty() ? std::string() : Shown(value, kLoadCellPattern)};
}

NextLoadCell Next_LoadCell(int row, int col, int rows, bool craneCase)
{
    NextLoadCell next{row, col + 1, false};
    if (next.col > (craneCase ? 6 : 2)) {
        next.col = 1;
        ++next.row;
    }
    // The row count includes the heading. From the last cell of row 8 in a 9-row grid the target
    // is row 9, which exists only once the caller has added it; the addition that brings the grid
    // to 21 rows sends the cell to row 1 instead.
    if (rows < kGPowMaxRows && next.row >= rows) {
        next.addRow = true;
        if (rows + 1 == kGPowMaxRows) next.row = 1;
    } else if (rows >= kGPowMaxRows && next.row >= rows) {
        next.row = 1;
    }
    return next;
}

bool GaibuDiffers(const GaibuBlock& g, const GaibuBlock& s)
{
    for (int b = 0; b < kLoadCaseCount; ++b) {
        if (g.LoadCount[b] != s.LoadCount[b]) return true;
        const ConcLoad& x = g.Loads[b];
        const ConcLoad& y = s.Loads[b];
        // The counts are equal at this point, so one bound serves both copies. Entries past it are
        // leftovers and are ignored.
        for (int i = 1; i <= std::min<int>(g.LoadCount[b], kMaxLoadCount); ++i)
            if (x.X[i] != y.X[i] || x.V[i] != y.V[i] || x.CraneFlag[i] != y.CraneFlag[i] ||
                x.CraneState[i] != y.CraneState[i] || x.H[i] != y.H[i] || x.M[i] != y.M[i])
                return true;
        if (g.Surcharge[b] != s.Surcharge[b] || g.UpliftFlag[b] != s.UpliftFlag[b] ||
            g.MomentFlag[b] != s.MomentFlag[b] || g.MomentHeight[b] != s.MomentHeight[b])
            return true;
    }
    // The fields are listed by hand, so one added to GaibuBlock has to be added here or a change
    // in it goes unnoticed.
    return g.Traction != s.Traction || g.BerthForce != s.BerthForce || g.BerthMode != s.BerthMode ||
           g.WaveFormula != s.WaveFormula || g.SeaUnitWeight != s.SeaUnitWeight || g.WaveHeight != s.WaveHeight ||
           g.CraneState != s.CraneState || g.CraneEqState != s.CraneEqState || g.CraneH != s.CraneH ||
           g.CraneEqH != s.CraneEqH || g.CranePosMode != s.CranePosMode || g.CranePos != s.CranePos ||
           g.CraneEqPosMode != s.CraneEqPosMode || g.CraneEqPos != s.CraneEqPos;
}
