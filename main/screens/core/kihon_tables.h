// The corrosion rows and pile-row tables of the basic-conditions screen,
// GUI-free: the corrosion grid's fill, read-back and change test, the
// corrosion selector's items, and the spacing and corrosion comparisons
// against the saved copies.
#pragma once

#include "main/model/model.h"
#include "main/screens/core/controls.h"
#include "main/screens/core/stored_rows.h"

#include <string>
#include <vector>

constexpr int kFskGridRows = 5;  // data rows the corrosion grid shows (more for a longer record, up to kMaxFskCount)
inline constexpr const char* kFskVirtualGround = "仮想地表面";
inline constexpr const char* kFskTyped = "直接入力";
inline constexpr const char* kFskDeckBottom = "上部工下端";
inline constexpr const char* kFskNoProtection = "防食なし";
inline constexpr const char* kFskCathodic = "電気防食";

/// " 杭" & n right-aligned in 4 characters & " 列目", n = 1..count.
std::vector<std::string> FskSelectorItems(int count);

/// The pile-row number in characters `first` to `first + 3` (1-based) of a
/// selector item, trimmed; 0 when it is not a number.
int16_t SelectorRowNumber(const std::string& item, int first);

/// The corrosion grid from a pile's corrosion: row k the texts k, limit way
/// (仮想地表面, 上部工下端 or 直接入力 by the limit mode),
/// upper limit "#0.000", rate "#0.000", protection; rows past the pile's
/// count empty. The grid has 5 data rows, or as many as a longer record has
/// (at most 8), so that no row of the record is lost.
void Fill_GridofFsk(GridText& grid, const KuiFskRecord& fsk);

/// The leading complete rows of the grid's data rows (limit way, rate and
/// protection non-empty, and the upper limit where it is typed: not for
/// 仮想地表面 or 上部工下端) into the record: FskCount, and per row the limit
/// text and mode, the typed upper limit (mode 0 only; the other modes keep
/// the stored one, which the file carries and the programs ignore), the
/// rate, the protection (unknown texts keep the old code). Rows past the
/// count keep their values.
void Read_GridofFsk(const GridText& grid, KuiFskRecord& fsk);

/// Corrosion of the representative records (0)(1..count) against the saved
/// table: FskCount, then per row protection, upper limit, rate, limit mode.
/// Emptying a cell of corrosion row `row` would drop rows that hold data:
/// the read-back stops at the first row that is not complete, so the
/// complete rows after it go, and the row itself when its other values
/// (`rowHoldsValues`) are not all empty or 0.
bool FskEmptyingDropsRows(const GridText& grid, int row, bool rowHoldsValues = false);
/// Whether a corrosion row's lists hold a choice other than the plain one
/// (an upper limit at the virtual ground or the deck bottom, cathodic
/// protection): such a row holds values an emptied rate would lose.
bool FskRowHoldsChoices(const GridText& grid, int row);

/// The corrosion grid's read-back (Read_GridofFsk) as a rule: rows with the
/// four cells filled, the upper limit only where it is typed; a row holds a
/// value when a number is typed or a list holds a choice other than its
/// plain item.
const StoredRowsRule& FskStoredRows();

bool FskDiffers(const KuiTableType& table, const KuiTableType& saved, int count);

/// Spacings 1..count against their saved copy (resized with zeros to
/// count + 2 entries, as the check does).
bool SpacingsDiffer(const std::vector<double>& spans, std::vector<double>& saved, int count);

/// The position an examined-frame list of `count` entries shows for the
/// stored choice `stored`: that entry, or none (-1) when it lies outside
/// the pier (an opened file's, or one the pile rows have since dropped). The
/// stored choice stays until the user chooses; the run check refuses it.
int ExamChoiceShown(int stored, int count);

/// The choice the screen stores from an examined-frame list showing `text`:
/// the first of `items` equal to it (their count when none is), `stored`
/// kept while the list shows no choice.
int16_t ExamChoiceStored(const std::vector<std::string>& items, const std::string& text, int16_t stored);
