/*
 * Moves the superstructure screen's tables between text grids and the project model: fills format
 * model values into cells, reads parse them back, and the Differs functions tell whether the cells
 * hold an edit. Data rows and model entries both start at index 1 below a heading row, except in
 * the hollow-girder property grid, which starts at row 0. Some fills also update the model, such
 * as the cap-beam fill that sets BeamCount and the girder fill that derives the spans, so they
 * must run before the matching read or comparison.
 */
#include "main/screens/core/jobuko_tables.h"

#include "common/run_rules.h"

#include <algorithm>

namespace {

std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// Counts the unbroken run of rows with an upper bound, for both the read-back and the change test,
// so the two agree on what is stored. Bounds in rows 1, 2 and 4 give 2. The limit of
// kJijyuEditRows leaves room for the closing entry.
int FilledJijyuRows(const GridText& grid)
{
    int n = 0;
    for (int r = 1; r < grid.Rows() && n < kJijyuEditRows; ++r) {
        if (grid.TextMatrix(r, 1).empty()) break;
        n = r;
    }
    return n;
}

// Members in grid column order: column c uses entry c - 1. Fill, read and change test all go
// through this table, so its order must stay that of the grid's columns.
constexpr std::array<double HoroLenRow::*, 8> kHoroLenColumns = {&HoroLenRow::SL,
                                                                 &HoroLenRow::GL,
                                                                 &HoroLenRow::KS,
                                                                 &HoroLenRow::L1,
                                                                 &HoroLenRow::L2,
                                                                 &HoroLenRow::P1,
                                                                 &HoroLenRow::P2,
                                                                 &HoroLenRow::P3};

}  // namespace

// ----- Self-weight grid

void Fill_GridofJijyu(GridText& grid, JijyuTable& table)
{
    const int count = std::clamp<int>(table.Count, 0, kJijyuEditRows);
    // A count of 20 gives 21 rows, heading included; a count of 3 gives 16, of which 12 stay
    // blank.
    grid.SetRows(count > kJijyuShownRows ? count + 1 : kJijyuShownRows + 1);
    for (int r = 1; r <= count; ++r) {
        grid.SetTextMatrix(r, 1, Shown(table.Upper[r], "#0.00"));
        grid.SetTextMatrix(r, 2, Shown(table.Weight[r], "#0.00"));
    }
    // Clears what a longer table shown earlier may have left; with 15 or more ranges the loop does
    // not run.
    for (int r = count + 1; r <= kJijyuShownRows; ++r) {
        grid.SetTextMatrix(r, 1, "");
        grid.SetTextMatrix(r, 2, "");
    }
    if (table.Count == 0) table.Weight[1] = 0;
}

void Read_GridofJijyu(const GridText& grid, JijyuTable& table, double closingUpper)
{
    const int n = FilledJijyuRows(grid);
    table.Count = static_cast<int16_t>(n);
    for (int r = 1; r <= n; ++r) {
        table.Upper[r] = ValOf(grid.TextMatrix(r, 1));
        table.Weight[r] = ValOf(grid.TextMatrix(r, 2));
    }
    // The closing entry lies one past Count and is not counted. Bounds 2 and 5 with a closingUpper
    // of 8 give Count 2 and an entry 3 of 8 with the weight of row 2.
    table.Upper[n + 1] = closingUpper;
    table.Weight[n + 1] = table.Weight[n];
}

bool JijyuDiffers(const GridText& grid, const JijyuTable& table)
{
    const int n = FilledJijyuRows(grid);
    // Equal counts come first, so the loop compares live entries on both sides. The closing entry
    // is left out: a changed extent alone is no edit of the grid.
    if (n != table.Count) return true;
    for (int r = 1; r <= n; ++r)
        if (NumberDiffers(grid.TextMatrix(r, 1), table.Upper[r]) ||
            NumberDiffers(grid.TextMatrix(r, 2), table.Weight[r]))
            return true;
    return false;
}

void Pack_GridofJijyu(GridText& grid)
{
    // A weight of 0 without a bound holds nothing, as an emptied bound over
    // a weight of 0 deletes its row: it is cleared, so that the grid never
    // shows a row the store drops.
    for (int r = 1; r < grid.Rows(); ++r) {
        // IsNumeric is asked besides the value so that text which is no number is not wiped as if
        // it were a 0.
        const std::string weight = grid.TextMatrix(r, 2);
        if (grid.TextMatrix(r, 1).empty() && IsNumeric(weight) && ValOf(weight) == 0) grid.SetTextMatrix(r, 2, "");
    }
    auto empty = [&](int r) { return grid.TextMatrix(r, 1).empty() && grid.TextMatrix(r, 2).empty(); };
    int last = 0;
    // Finds the last row holding something; blank rows below it need no shifting, and a blank grid
    // leaves 0, which skips the packing.
    for (int r = grid.Rows() - 1; r >= 1; --r)
        if (!empty(r)) {
            last = r;
            break;
        }
    // Works upwards, so the rows below e are already packed and one shift closes each gap. With
    // rows 1 and 4 filled, e = 3 moves row 4 to row 3, then e = 2 moves it to row 2.
    for (int e = last; e >= 1; --e) {
        if (!empty(e)) continue;
        // Row last takes its text from the blank row below, or an empty string where the grid
        // ends, so no copy of the moved row remains.
        for (int k = e; k <= last; ++k) {
            for (int c : {1, 2})
                grid.SetTextMatrix(k, c, k + 1 < grid.Rows() ? grid.TextMatrix(k + 1, c) : std::string());
        }
    }
}

const StoredRowsRule& JijyuStoredRows()
{
    // The last argument also counts a weight without a bound as a held value, although the
    // read-back stops at such a row.
    static const StoredRowsRule rule{"自重", {{1, "範囲上限"}}, kJijyuEditRows, [](const GridText& grid, int r) {
                                         return !grid.TextMatrix(r, 1).empty() || ValOf(grid.TextMatrix(r, 2)) != 0;
                                     }};
    return rule;
}

// ----- Hollow-girder properties

const std::array<const char*, kHoroPropColumns>& HoroPropNames(int j)
{
    static const std::array<const char*, kHoroPropColumns> gross = {
        "Ac (cm2)", "yuc(cm )", "ylc(cm )", "epc(cm )", "Ic (cm4)", "wuc(cm3)", "wlc(cm3)", "wpc(cm3)"};
    static const std::array<const char*, kHoroPropColumns> steel = {
        "Ae (cm2)", "yue(cm )", "yle(cm )", "epe(cm )", "Ie (cm4)", "wue(cm3)", "wle(cm3)", "wpe(cm3)"};
    return j == 0 ? gross : steel;
}

void Fill_GridofHoro(GridText& grid, int j, const HoroSection& section)
{
    static const std::array<const char*, kHoroPropColumns> formats = {
        "#,##0.0", "#0.00", "#0.00", "#0.00", "#,###,##0", "#,###,##0", "###,##0", "###,##0"};
    // Row k pairs the k-th property with the k-th format and the k-th name of HoroPropNames, so
    // the three orders must change together. A j other than 0 selects the second set.
    for (int k = 0; k < kHoroPropColumns; ++k)
        grid.SetTextMatrix(k, 1, Shown(section.HoroProp[j == 0 ? 0 : 1][k], formats[k]));
}

// ----- Cap beams

void Fill_GridofGLength(GridText& grid, Project& prj)
{
    const std::vector<double> widths = CapBeamWidths(prj);
    // Entry 0 of the widths is unused, hence one beam fewer than the vector's size.
    const int n = static_cast<int>(widths.size()) - 1;
    // Resizing keeps the heights of the beams that remain; a new row starts with the record's
    // default, and a dropped one loses its height.
    prj.Jobuko.BeamRows.resize(static_cast<std::size_t>(n) + 1);
    for (int k = 1; k <= n; ++k) prj.Jobuko.BeamRows[k].Width = widths[k];
    prj.Jobuko.BeamCount = static_cast<int16_t>(n);
    grid.SetRows(n + 1);
    for (int k = 1; k <= n; ++k) {
        grid.SetTextMatrix(k, 0, Numbered("", k) + "列目");
        grid.SetTextMatrix(k, 1, Shown(prj.Jobuko.BeamRows[k].H, "0.000"));
    }
}

void Read_GridofGLength(const GridText& grid, Project& prj)
{
    auto& rows = prj.Jobuko.BeamRows;
    for (int k = 1; k <= prj.Jobuko.BeamCount && k < static_cast<int>(rows.size()); ++k)
        rows[k].H = ValOf(grid.TextMatrix(k, 1));
}

bool GLengthDiffers(const GridText& grid, const Project& prj)
{
    // A differing row count already is a change, and returning here keeps the loop from asking for
    // rows the grid lacks.
    if (grid.Rows() - 1 != prj.Jobuko.BeamCount) return true;
    const auto& rows = prj.Jobuko.BeamRows;
    for (int k = 1; k <= prj.Jobuko.BeamCount && k < static_cast<int>(rows.size()); ++k)
        if (NumberDiffers(grid.TextMatrix(k, 1), rows[k].H)) return true;
    return false;
}

BeamWidthList BeamWidthItems(const Project& prj, const std::array<int16_t, 2>& screenCount, bool beamsPara,
                             bool beamsPerp)
{
    BeamWidthList list;
    if (!beamsPara && !beamsPerp) return list;
    // The parallel option wins when both are set.
    const int rows = beamsPara ? screenCount[1] : screenCount[0];
    for (int r = 1; r <= rows; ++r) {
        // The representative record of the row; a project file leaves it
        // empty, and then the row's first pile stands for the row.
        double diameter = beamsPara ? PileDiameterAt(prj, 0, r) : PileDiameterAt(prj, r, 0);
        if (diameter == 0) diameter = beamsPara ? PileDiameterAt(prj, 1, r) : PileDiameterAt(prj, r, 1);
        // Neither record gives a diameter: the walk ends here, and the widths found so far stay in
        // the list.
        if (diameter == 0) {
            list.stoppedAtZero = true;
            break;
        }
        // Widths are compared as shown, so diameters of 800 and 800.4 both give "0.800" and make
        // one item.
        const std::string item = Shown(diameter / 1000.0, "#0.000");
        // Repeats are skipped before the limit is tested, so a full list ends the walk only at a
        // further new width.
        if (std::find(list.items.begin(), list.items.end(), item) != list.items.end()) continue;
        if (static_cast<int>(list.items.size()) == kMaxVertWidths) break;  // the model holds ten widths
        list.items.push_back(item);
    }
    return list;
}

// ----- Girder lengths

void Fill_GridofHoroLen(GridText& grid, Project& prj, int dir)
{
    // Must precede the loop, which shows the spans this call derives.
    Cal_GirderSpans(prj, dir);
    // n positions bound n - 1 spans, so n is also the row count with the heading; the minimum of 1
    // keeps the heading row.
    const int n = std::max<int>(prj.ExamPosCount[dir != 0 ? 1 : 0], 1);
    grid.SetRows(n);
    for (int i = 1; i <= n - 1 && i < static_cast<int>(prj.HoroLen.size()); ++i) {
        grid.SetTextMatrix(i, 0, Numbered("区間", i));
        for (int c = 1; c <= 8; ++c) grid.SetTextMatrix(i, c, Shown(prj.HoroLen[i].*kHoroLenColumns[c - 1], "##0.00"));
    }
}

void Read_GridofHoroLen(GridText& grid, Project& prj, int m)
{
    // Resizing first makes every row read below exist in the grid; with m at 1 or less no length
    // is read.
    grid.SetRows(std::max(m, 1));
    for (int i = 1; i <= m - 1 && i < static_cast<int>(prj.HoroLen.size()); ++i)
        for (int c = 1; c <= 8; ++c) prj.HoroLen[i].*kHoroLenColumns[c - 1] = ValOf(grid.TextMatrix(i, c));
}

bool HoroLenDiffers(const GridText& grid, const Project& prj, int m)
{
    // GL and KS are derived at every fill and carry the noise of their sums;
    // a cell counts as edited when it reads other than the value as shown.
    for (int i = 1; i <= m - 1 && i < static_cast<int>(prj.HoroLen.size()); ++i)
        for (int c = 1; c <= 8; ++c) {
            const double value = prj.HoroLen[i].*kHoroLenColumns[c - 1];
            // A stored 7.4999999 is shown as 7.50; the cell is compared with that 7.50 and so
            // counts as unedited.
            if (NumberDiffers(grid.TextMatrix(i, c), ValOf(Shown(value, "##0.00")))) return true;
        }
    return false;
}

// ----- Member-model grids

int BlockGridRows(bool rcPier, int g, bool dirPerp, bool beamsPerp, const std::array<int16_t, 2>& examPosCount)
{
    // An RC pier follows the study direction; the two PC grids follow the cap-beam option and take
    // opposite directions, so with beamsPerp grid 1 uses entry 1 and grid 2 entry 0. A position
    // count of 6 gives 6 rows, which is 5 spans below the heading.
    int k;
    if (rcPier)
        k = dirPerp ? 1 : 0;
    else if (g == 1)
        k = beamsPerp ? 1 : 0;
    else
        k = beamsPerp ? 0 : 1;
    return std::clamp<int>(examPosCount[k], 1, kMaxBlockRows + 1);
}

void Fill_GridofBlock(GridText& grid, const BlockModelRecord& block, int g, int rows)
{
    grid.SetRows(std::clamp(rows, 1, kMaxBlockRows + 1));
    const auto& items = LinearItems();
    for (int r = 1; r < grid.Rows(); ++r) {
        grid.SetTextMatrix(r, 0, Numbered("区間", r));
        grid.SetTextMatrix(r, 1, Shown(block.RigidLen[g][r][0], "#0.00"));
        grid.SetTextMatrix(r, 2, Shown(block.RigidLen[g][r][1], "#0.00"));
        for (int m = 0; m < 3; ++m) {
            const int code = block.MemberAttr[g][r][m];
            grid.SetTextMatrix(r, 3 + m, code >= 0 && code < static_cast<int>(items.size()) ? items[code] : items[0]);
        }
        grid.SetTextMatrix(r, 6, Shown(block.MemberLen[g][r][0], "#0.00"));
        grid.SetTextMatrix(r, 7, Shown(block.MemberLen[g][r][1], "#0.00"));
    }
}

void Read_GridofBlock(const GridText& grid, BlockModelRecord& block, int g)
{
    const int rows = std::clamp(grid.Rows() - 1, 0, kMaxBlockRows);
    block.Count[g] = static_cast<int16_t>(rows);
    const auto& items = LinearItems();
    for (int r = 1; r <= rows; ++r) {
        block.RigidLen[g][r][0] = ValOf(grid.TextMatrix(r, 1));
        block.RigidLen[g][r][1] = ValOf(grid.TextMatrix(r, 2));
        for (int m = 0; m < 3; ++m) {
            const int16_t code = ItemIndex(items, grid.TextMatrix(r, 3 + m));
            // An index at or past the list's size means the text is no item; the code already in
            // the model then stays.
            if (code < static_cast<int>(items.size())) block.MemberAttr[g][r][m] = code;
        }
        block.MemberLen[g][r][0] = ValOf(grid.TextMatrix(r, 6));
        block.MemberLen[g][r][1] = ValOf(grid.TextMatrix(r, 7));
    }
}

void Complete_BlockModel(Project& prj)
{
    const bool rcPier = prj.PierType != PierKind::Pc;
    for (int g : rcPier ? std::vector<int>{0} : std::vector<int>{1, 2}) {
        const int rows = BlockGridRows(rcPier,
                                       g,
                                       prj.CalDirection == StudyDirection::Perp,
                                       run_rules::CapBeamsAcrossFace(prj.BeamDir),
                                       prj.ExamPosCount);
        // Groups that already have spans are left alone, so typed values are not overwritten; a
        // single row is the heading and offers no span to add.
        if (prj.Jobuko.BlockModel.Count[g] != 0 || rows == 1) continue;
        // Passing the values through a grid in memory gives them the two decimals that showing and
        // storing the screen would: 1.234 becomes 1.23.
        MemoryGrid grid(rows, kBlockGridCols);
        Fill_GridofBlock(grid, prj.Jobuko.BlockModel, g, rows);
        Read_GridofBlock(grid, prj.Jobuko.BlockModel, g);
    }
}

bool BlockDiffers(const GridText& grid, const BlockModelRecord& block, int g)
{
    // Reads into a copy, so the test follows the store's own rules, row count and kept codes
    // included, without touching the model.
    BlockModelRecord stored = block;
    Read_GridofBlock(grid, stored, g);
    return !(stored == block);
}

std::vector<std::string> EIPartItems(int count, StudyDirection calDirection, int16_t beamDir)
{
    if (count == 1) return {"上部工"};
    // The same direction for study and cap beams gives the fixed three parts whatever the count.
    // Otherwise the list has count items: 3 gives the horizontal part and vertical parts 1 and 2,
    // while 2 leaves its one vertical part unnumbered.
    if (Code(calDirection) == beamDir) return {"杭頭部", "一般部", "ハンチ部"};
    std::vector<std::string> items{"受梁（水平部）"};
    if (count == 2) {
        items.push_back("受梁（鉛直部）");
    } else {
        for (int i = 1; i <= count - 1; ++i) items.push_back(Numbered("受梁（鉛直部）", i));
    }
    return items;
}
