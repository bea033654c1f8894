// GUI-free rules the screens use to move values between their controls and
// the model: number reading and showing, option groups, drop-list codes, and
// a text-grid interface that the grid widgets implement, so that the fills
// and read-backs of the tables run and are tested without a display.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// VB Val of a control's text; never fails (a number beyond the range of a
/// double reads as the largest one of its sign).
double ValOf(std::string_view text);

/// Val rounded to a 16-bit integer, halves to even; clamped to -32768..32767.
int16_t ValInt16(std::string_view text);

/// Numeric: the whole text, surrounding blanks apart, reads as one decimal
/// number (sign, digits with at most one point, exponent); "" is not.
bool IsNumeric(std::string_view text);

/// The most decimals the project file writes of a value a screen shows.
inline constexpr int kMostWrittenDecimals = 3;

/// Digits after the point of a display pattern ("#0.00": 2).
int PatternDecimals(std::string_view pattern);

/// The text a control shows for `value` with the display pattern. A box
/// never rounds what it holds: where the pattern would drop decimals that
/// the value has at kMostWrittenDecimals, decimals are added up to there
/// (a slope of 1.5 in a "#0" box shows "1.5", 2 shows "2").
std::string Shown(double value, std::string_view pattern);

/// A typed number that the box would show rounded: it has more decimals
/// than `pattern` shows and is not the value `held` (the text the box or
/// cell held before the typing). Such a text is refused, never rounded.
bool RoundedByPattern(std::string_view typed, std::string_view pattern, std::string_view held);

/// Val(text) <> value, compared exactly as doubles.
bool NumberDiffers(std::string_view text, double value);

/// Index of the first item equal to `text`; the item count when none is.
int16_t ItemIndex(const std::vector<std::string>& items, const std::string& text);

// Option groups: opt0/opt1 are the options standing for codes 0 and 1.
/// Two-way, kept: 0, 1, or the old code when neither option is selected.
int16_t TwoWayKept(bool opt0, bool opt1, int16_t code);
/// Two-way, else: 0 when the option for 0 is selected, otherwise 1.
inline int16_t TwoWayElse(bool opt0) { return opt0 ? 0 : 1; }
/// Three-way: 0, 1, otherwise 2.
inline int16_t ThreeWay(bool opt0, bool opt1) { return opt0 ? 0 : opt1 ? 1 : 2; }
/// The check of a two-way code: against 0 when the option for 0 is
/// selected, else against 1.
inline bool TwoWayDiffers(bool opt0, int16_t code) { return code != (opt0 ? 0 : 1); }

/// The item the navigation buttons "<<", "<", ">", ">>" (button 0..3) go to
/// from item `shown` of `count` items: first, previous, next, last, never
/// past either end.
int StepIndex(int button, int shown, int count);

/// Cell texts of a grid, row 0 and column 0 being the heading cells.
class GridText {
public:
    virtual ~GridText() = default;
    virtual int Rows() const = 0;
    /// New rows are empty; rows that stay keep their texts.
    virtual void SetRows(int rows) = 0;
    virtual int Cols() const = 0;
    /// Empty outside the grid.
    virtual std::string TextMatrix(int row, int col) const = 0;
    /// Ignored outside the grid.
    virtual void SetTextMatrix(int row, int col, const std::string& text) = 0;
};

/// A grid held in memory.
class MemoryGrid : public GridText {
public:
    MemoryGrid(int rows, int cols)
        : cols_(cols)
    {
        SetRows(rows);
    }
    int Rows() const override { return static_cast<int>(cells_.size()); }
    void SetRows(int rows) override;
    int Cols() const override { return cols_; }
    std::string TextMatrix(int row, int col) const override;
    void SetTextMatrix(int row, int col, const std::string& text) override;

private:
    int cols_;
    std::vector<std::vector<std::string>> cells_;
};
