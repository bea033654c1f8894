/*
 * Converts the corrosion bands of a pile row between grid text and record, and tests pile tables
 * and spacings for changes; small helpers serve the row selector and the exam choices.
 * FskStoredRows alone decides how many rows count as complete, and both the read-back and the
 * emptying check rely on it, so a warning about dropped rows matches what is stored. The way of
 * giving a band's limit is a list text in the grid and a number in the record, translated by the
 * fill and the read.
 */
#include "main/screens/core/kihon_tables.h"

#include "main/model/helpers.h"
#include "platform/textfile.h"

#include <algorithm>

std::vector<std::string> FskSelectorItems(int count)
{
    std::vector<std::string> items;
    for (int n = 1; n <= count; ++n) items.push_back(" 杭" + Format_Right(n, "#0", 4) + " 列目");
    return items;
}

int16_t SelectorRowNumber(const std::string& item, int first)
{
    // The position `first` counts from 1, hence the - 1; the length 4 matches the width
    // FskSelectorItems passes for the number.
    return ValInt16(CharMid(item, static_cast<std::size_t>(first - 1), 4));
}

void Fill_GridofFsk(GridText& grid, const KuiFskRecord& fsk)
{
    const int shown = std::clamp<int>(fsk.FskCount, 0, kMaxFskCount);
    // Short tables are padded to kFskGridRows data rows; a longer one makes the grid grow.
    const int dataRows = std::max(shown, kFskGridRows);
    grid.SetRows(dataRows + 1);
    for (int k = 1; k <= shown; ++k) {
        grid.SetTextMatrix(k, 0, std::to_string(k));
        const int16_t mode = fsk.FskLimitMode[k];
        grid.SetTextMatrix(k, 1, mode == 1 ? kFskVirtualGround : mode == 2 ? kFskDeckBottom : kFskTyped);
        grid.SetTextMatrix(k, 2, Shown(fsk.FskUpper[k], "#0.000"));
        grid.SetTextMatrix(k, 3, Shown(fsk.FskRate[k], "#0.000"));
        grid.SetTextMatrix(k, 4, fsk.FskProtect[k] != 0 ? kFskCathodic : kFskNoProtection);
    }
    // Clears the row number too, so nothing of a pile row shown before remains.
    for (int k = shown + 1; k <= dataRows; ++k)
        for (int c = 0; c <= 4; ++c) grid.SetTextMatrix(k, c, "");
}

namespace {

int CompleteFskRows(const GridText& grid) { return StoredRowCount(grid, FskStoredRows()); }

/// Whether a corrosion row's upper limit is the level typed in column 2
/// (直接入力); the virtual ground and the deck bottom take none.
bool FskUpperTyped(const GridText& grid, int row)
{
    // Decided by exclusion: an empty or unknown text counts as a typed level, just as
    // Read_GridofFsk gives it mode 0.
    const std::string way = grid.TextMatrix(row, 1);
    return way != kFskVirtualGround && way != kFskDeckBottom;
}

}  // namespace

void Read_GridofFsk(const GridText& grid, KuiFskRecord& fsk)
{
    const int n = CompleteFskRows(grid);
    fsk.FskCount = static_cast<int16_t>(n);
    for (int k = 1; k <= n; ++k) {
        const std::string way = grid.TextMatrix(k, 1);
        fsk.FskLimitText[k] = way;
        if (way == kFskDeckBottom) {
            fsk.FskLimitMode[k] = 2;
        } else if (way == kFskVirtualGround) {
            fsk.FskLimitMode[k] = 1;
        } else {
            fsk.FskLimitMode[k] = 0;
            // Only a typed level is stored; in the other two modes the record keeps its earlier
            // FskUpper.
            fsk.FskUpper[k] = ValOf(grid.TextMatrix(k, 2));
        }
        fsk.FskRate[k] = ValOf(grid.TextMatrix(k, 3));
        // A text that is neither item leaves FskProtect as it was.
        const std::string protection = grid.TextMatrix(k, 4);
        if (protection == kFskNoProtection)
            fsk.FskProtect[k] = 0;
        else if (protection == kFskCathodic)
            fsk.FskProtect[k] = 1;
    }
}

bool FskEmptyingDropsRows(const GridText& grid, int row, bool rowHoldsValues)
{
    const int complete = CompleteFskRows(grid);
    // With 5 complete rows, emptying row 3 also loses rows 4 and 5. With 3 it matters only if row
    // 3 itself holds values, and with 2 nothing stored is lost.
    return complete > row || (complete == row && rowHoldsValues);
}

bool FskRowHoldsChoices(const GridText& grid, int row)
{
    const std::string way = grid.TextMatrix(row, 1);
    return way == kFskVirtualGround || way == kFskDeckBottom || grid.TextMatrix(row, 4) == kFskCathodic;
}

const StoredRowsRule& FskStoredRows()
{
    // The lists' plain items alone (直接入力, 防食なし) hold no band.
    static const StoredRowsRule rule{
        "腐食",
        {{1, "指定方法", true}, {2, "範囲上限", false, FskUpperTyped}, {3, "腐食速度"}, {4, "防食方法", true}},
        kMaxFskCount,
        [](const GridText& grid, int r) {
            return !grid.TextMatrix(r, 2).empty() || !grid.TextMatrix(r, 3).empty() || FskRowHoldsChoices(grid, r);
        }};
    return rule;
}

bool FskDiffers(const KuiTableType& table, const KuiTableType& saved, int count)
{
    if (table.empty() || saved.empty()) return false;
    const KuiRecord empty{};
    auto at = [&](const KuiTableType& t, int j) -> const KuiFskRecord& {
        // A pile row beyond the table compares as a default record, so tables of different widths
        // can be compared.
        return j < static_cast<int>(t[0].size()) ? t[0][j].KuiFsk : empty.KuiFsk;
    };
    for (int j = 1; j <= count; ++j) {
        const KuiFskRecord& a = at(table, j);
        const KuiFskRecord& b = at(saved, j);
        if (a.FskCount != b.FskCount) return true;
        // The counts are equal here, so one clamped bound serves both records.
        const int rows = std::clamp<int>(a.FskCount, 0, kMaxFskCount);
        for (int k = 1; k <= rows; ++k) {
            if (a.FskProtect[k] != b.FskProtect[k] || a.FskUpper[k] != b.FskUpper[k] || a.FskRate[k] != b.FskRate[k] ||
                a.FskLimitMode[k] != b.FskLimitMode[k])
                return true;
        }
    }
    return false;
}

bool SpacingsDiffer(const std::vector<double>& spans, std::vector<double>& saved, int count)
{
    if (count < 0) return false;
    // The comparison also enlarges `saved`, to 5 entries for a count of 3. The new entries are 0,
    // the value a missing span gets below, so an absent spacing equals a stored 0.
    if (static_cast<int>(saved.size()) < count + 2) saved.resize(static_cast<std::size_t>(count) + 2, 0.0);
    for (int i = 1; i <= count; ++i) {
        const double value = i < static_cast<int>(spans.size()) ? spans[i] : 0.0;
        if (value != saved[i]) return true;
    }
    return false;
}

// A stored choice of 3 in a list of 3 items gives -1, no selection.
int ExamChoiceShown(int stored, int count) { return stored >= 0 && stored < count ? stored : -1; }

int16_t ExamChoiceStored(const std::vector<std::string>& items, const std::string& text, int16_t stored)
{
    // An empty text means nothing is selected, so a stored choice that ExamChoiceShown could not
    // show survives.
    return text.empty() ? stored : ItemIndex(items, text);
}
