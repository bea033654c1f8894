/*
 * Moves a pile's soil layers between the record and the text grid, and checks a typed coefficient.
 * Going out, each layer becomes one TAB-joined line that SetRowText cuts into cells; coming back,
 * DosoLayerCount decides how many rows count as layers and Read_GridofDoso parses them. That
 * count, which ends at the first empty top level, also drives DosoEmptyingDropsLayers. The column
 * order is written out separately in DosoRowText and in Read_GridofDoso, so a change to one needs
 * the same change in the other.
 */
#include "main/screens/core/doso_tables.h"

#include <algorithm>
#include <array>
#include <cctype>

std::string DosoRowText(const KuiDosoRecord& d, int k, int16_t wallFrictionMode)
{
    const std::array<std::string, 12> cells = {
        std::to_string(k),
        Shown(d.DosoTop[k], "#0.000"),
        Shown(d.Cohesion[k], "#0.000"),
        Shown(d.CohesionGrad[k], "#0.000"),
        Shown(d.CohesionBase[k], "#0.000"),
        Shown(d.UnitWeight[k], "#0.00"),
        Shown(d.KhMethod[k], "0"),
        Shown(d.NValue[k], "#0.0"),
        Shown(d.Kh[k], "#0.0"),
        Shown(d.E0[k], "#0.0"),
        Shown(d.Phi[k], "#0.0"),
        wallFrictionMode != 0 ? kWallFrictionByPhi : Shown(d.WallFriction[k], "#0.0"),
    };
    std::string text = cells[0];
    for (std::size_t c = 1; c < cells.size(); ++c) text += '\t' + cells[c];
    return text;
}

std::string EmptyDosoRowText(int16_t wallFrictionMode)
{
    return std::string(11, '\t') + (wallFrictionMode != 0 ? kWallFrictionByPhi : "");
}

void SetRowText(GridText& grid, int row, const std::string& text)
{
    std::size_t start = 0;
    for (int c = 0; c < grid.Cols(); ++c) {
        if (start == std::string::npos) {
            grid.SetTextMatrix(row, c, "");
            continue;
        }
        const std::size_t tab = text.find('\t', start);
        grid.SetTextMatrix(row, c, text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        // Adding 1 to npos would wrap to 0 and start the text over, so npos is carried on as the
        // mark that blanks the remaining columns: two parts in a grid of three columns leave the
        // third cell empty.
        start = tab == std::string::npos ? tab : tab + 1;
    }
}

void Fill_DosoRows(GridText& grid, const KuiDosoRecord& doso, int16_t wallFrictionMode)
{
    const int count = std::clamp<int>(doso.DosoCount, 0, kDosoGridRows);
    // Rows past the count are rewritten too, so a pile with fewer layers leaves no text of the
    // previous one.
    for (int k = 1; k <= kDosoGridRows; ++k)
        SetRowText(grid, k, k <= count ? DosoRowText(doso, k, wallFrictionMode) : EmptyDosoRowText(wallFrictionMode));
}

namespace {

/// The layers read back: the rows up to the first without a top level.
int DosoLayerCount(const GridText& grid)
{
    int count = 0;
    const int last = std::min(grid.Rows() - 1, kDosoGridRows);
    while (count < last && !grid.TextMatrix(count + 1, 1).empty()) ++count;
    return count;
}

}  // namespace

bool DosoEmptyingDropsLayers(const GridText& grid, int row, int col, bool rowHoldsValues)
{
    if (col != 1) return false;
    // The grid must still hold the top level about to be emptied. With five layers, row 3 would
    // take layers 4 and 5 with it, row 5 matters only if its other cells hold values, and row 6
    // lies past the layers.
    const int count = DosoLayerCount(grid);
    return count > row || (count == row && rowHoldsValues);
}

const StoredRowsRule& DosoStoredRows()
{
    // A value cell is not emptied once typed: 0 is its empty.
    static const StoredRowsRule rule{"土層", {{1, "層上限の標高"}}, kDosoGridRows, [](const GridText& grid, int r) {
                                         for (int c = 1; c < grid.Cols(); ++c) {
                                             const std::string text = grid.TextMatrix(r, c);
                                             if (text.empty() || text == kWallFrictionByPhi) continue;
                                             // Text that is no number counts as a value, whereas
                                             // "0.000" does not.
                                             if (!IsNumeric(text) || ValOf(text) != 0) return true;
                                         }
                                         return false;
                                     }};
    return rule;
}

void Read_GridofDoso(const GridText& grid, KuiDosoRecord& d, int16_t wallFrictionMode)
{
    const int count = DosoLayerCount(grid);
    d.DosoCount = static_cast<int16_t>(count);
    for (int k = 1; k <= count; ++k) {
        auto cell = [&](int c) { return ValOf(grid.TextMatrix(k, c)); };
        d.DosoTop[k] = cell(1);
        d.Cohesion[k] = cell(2);
        d.CohesionGrad[k] = cell(3);
        d.CohesionBase[k] = cell(4);
        d.UnitWeight[k] = cell(5);
        d.KhMethod[k] = ValInt16(grid.TextMatrix(k, 6));
        d.NValue[k] = cell(7);
        d.Kh[k] = cell(8);
        d.E0[k] = cell(9);
        d.Phi[k] = cell(10);
        // With the rule active the cell shows text instead of an angle, so 0 is stored.
        d.WallFriction[k] = wallFrictionMode != 0 ? 0.0 : cell(11);
    }
}

namespace {

/// A sign, digits with at most one decimal point, blanks around: what Val
/// reads whole.
bool IsPlainDecimal(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    const std::size_t last = text.find_last_not_of(' ');
    std::size_t i = first;
    if (text[i] == '+' || text[i] == '-') ++i;
    bool digits = false, point = false;
    for (; i <= last; ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    // Needed for a lone sign or point, which gets through the loop: "-.5" is accepted, "-" and "."
    // are not.
    return digits;
}

}  // namespace

FactorCheck CheckFactorText(const std::string& typed, std::string_view held)
{
    constexpr const char* kFactorPattern = "#0.00";
    if (!IsPlainDecimal(typed)) return {false, ""};
    const double value = ValOf(typed);
    // "1.5" passes and comes back as "1.50"; "-1" is a plain decimal but is refused here.
    if (value < 0 || RoundedByPattern(typed, kFactorPattern, held)) return {false, ""};
    return {true, Shown(value, kFactorPattern)};
}
