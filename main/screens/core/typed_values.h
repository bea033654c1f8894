// Checks of the values typed into the plain number boxes of the input
// screens, GUI-free: each check takes the text left in a box and says what
// the box shows afterwards, whether a message is due, and whether the
// handler's later steps (copies, redraws, unlocking) run.
//
// The boxes by array: Txt_gm01 (screen 1, deck shape, ground, concrete),
// Txt_gm03 (screen 1, corrosion, seismic coefficients, convergence),
// Txt_gm11 (screen 2), Txt_gm2 (pile dimensions), Txt_gm3 (pile driving),
// Txt_gm4 (soil), Txt_gm5 (external forces).
#pragma once

#include "common/field_domains.h"
#include "main/screens/core/controls.h"

#include <limits>
#include <string>
#include <string_view>

/// The message of a refused number.
inline constexpr const char* kBadValueMessage = "適切な値を入力して下さい";
/// The message of an emptied key cell whose row still holds values.
inline constexpr const char* kRowHoldsValuesMessage =
    "この行にはまだ値が入力されているため、空欄にできません。\n"
    "行を削除するときは、先にこの行の他の値を空欄または 0 にして下さい。";
/// The message of an emptied key cell with rows below it that would be lost.
inline constexpr const char* kRowsBelowMessage =
    "この下の行に値が入力されているため、空欄にできません。\n行を削除するときは、下の行から順に削除して下さい。";

/// What a number box or cell takes: a value from `low` to `high` with at
/// most `decimals` decimals.
struct ValueRange {
    double low = 0;
    double high = 0;
    int decimals = 0;
    std::string field;  // the screen and field it belongs to ("基本条件画面の「…」"), "" none

    bool Holds(double value) const { return value >= low && value <= high; }
};

/// The lowest value of a box or cell that takes either sign: PatternRange
/// then goes down to the column's widest negative value.
inline constexpr double kAnySign = -std::numeric_limits<double>::infinity();

/// The range of a box or cell shown with `pattern` whose lowest value is
/// `low`: up to the widest value of that pattern a value column of the file
/// holds (10 characters), with the pattern's decimals.
ValueRange PatternRange(std::string_view pattern, double low);

/// The pattern a box or cell shown with `pattern` checks a typed text
/// against: one of the decimals `range` takes (the field's, as the file
/// carries it), so that a box takes every value the file keeps.
std::string CarriedPattern(std::string_view pattern, const ValueRange& range);

/// The number-box arrays of screens 1 to 6.
enum class BoxArray { Txt_gm01, Txt_gm03, Txt_gm11, Txt_gm2, Txt_gm3, Txt_gm4, Txt_gm5 };

/// The display pattern of box `index` of `array`.
const char* BoxPattern(BoxArray array, int index);

/// The writer's name of the field box `index` of `array` edits, a pile's as
/// the first pile's ("KuiTable(1)(1).Diameter"); "" for a box no user reaches.
std::string BoxField(BoxArray array, int index);

/// What box `index` of `array` takes: the one place the boxes' checks and
/// their refusals read their range from. A box whose field has a row in the
/// domain table (common/field_domains.h) takes that row, at the box's
/// decimals; the others the range of their pattern and sign.
ValueRange BoxRange(BoxArray array, int index);

/// The writer's name of the field that column `col` of the typed-into grid
/// tagged `gridTag` edits, where it has a row in the domain table; "" otherwise.
std::string CellField(std::string_view gridTag, int col);

/// What column `col` (shown with `pattern`) of the typed-into grid tagged
/// `gridTag` ("Fsk" corrosion, "Doso" soil layers) takes: its field's domain
/// row where it has one, as BoxRange.
ValueRange CellRange(std::string_view gridTag, int col, std::string_view pattern);

/// What a range says in the screens' words: "0.000 ～ 999999.999 の範囲、小数3桁まで"
/// ("… の範囲、整数" without decimals).
std::string RangeText(const ValueRange& range);

/// A refusal that says what the box takes: kBadValueMessage, then the range
/// on a line of its own.
std::string RefusalText(const ValueRange& range);

/// What a check leaves behind.
struct TypedCheck {
    enum class Outcome {
        Unchanged,  // nothing happens (no rewrite, no later step)
        Refused,    // the message is shown; no later step
        Accepted,   // the text is rewritten; the later steps run
    };
    Outcome outcome = Outcome::Unchanged;
    std::string text;     // what the box shows afterwards
    std::string message;  // shown in an OK box with the program's title; "" none

    bool Accepted() const { return outcome == Outcome::Accepted; }
};

/// A value column of the project file holds 10 characters (and a blank):
/// an accepted text longer than that could not be saved, so it is refused,
/// saying what the box takes (`range`, within what the column holds), and
/// the box shows `entered` again. Other outcomes pass unchanged.
TypedCheck FittingFileColumn(TypedCheck check, std::string_view entered, const ValueRange& range);

// Display patterns and sign rules of the boxes, by index.
const char* Txt_gm01Pattern(int index);
/// Boxes 2, 3, 5, 6, 7 (levels and the slope start) take negative values.
bool Txt_gm01Signed(int index);
const char* Txt_gm03Pattern(int index);
const char* Txt_gm11Pattern(int index);
/// Boxes 0 and 5 (the gradients) take negative values.
bool Txt_gm11Signed(int index);
const char* Txt_gm2Pattern(int index);
const char* Txt_gm3Pattern(int index);
const char* Txt_gm4Pattern(int index);
const char* Txt_gm5Pattern(int index);

// Every refusal gives the box back `entered`, the text it held when the focus
// came to it, and says what the box takes (BoxRange). A value outside the
// range is refused unless it is the value the box held (one an opened file
// brought in, which the run check names).

/// Txt_gm01 (deck shape, ground, concrete): a text that is not numeric, or
/// outside the box's range, is refused; an empty text changes nothing where
/// the box takes 0 and is refused where it does not; otherwise the value in
/// the box's pattern.
/// The deck length and width (boxes 0 and 1) lay the pile rows out: there a
/// negative text, or an empty one in a box that held a value, is refused with
/// `entered` given back as well, so that the spacings typed are never rebuilt
/// for a deck of no length.
TypedCheck Check_ShapeValue(int index, std::string_view text, std::string_view entered);

/// Txt_gm03: a text that is not numeric, or outside the box's range, is
/// refused and the box gets back `entered`; otherwise the value in the
/// pattern (0 for an empty text, where the box takes 0; refused where it
/// does not).
TypedCheck Check_SettingValue(int index, std::string_view text, std::string_view entered);

// Screens 2 to 6 refuse a text that is not a number as a whole: the message
// is shown and the box gets back `entered`, the text it held when the focus
// came to it. An empty text there reads as 0, except in Txt_gm2.

/// Txt_gm11: a text that is not empty and not numeric, or outside the box's
/// range, is refused; otherwise the value (0 for an empty text, where the
/// box takes 0; refused where it does not) in the pattern.
TypedCheck Check_JobukoValue(int index, std::string_view text, std::string_view entered);

/// Txt_gm2: a text that is not numeric (an empty one too), or outside the
/// box's range, is refused; otherwise the value in the pattern. A batter (box 2) steeper than the batter correction of Kh covers
/// is refused with BatterBeyondTableText and the box gets back `entered`.
TypedCheck Check_PileValue(int index, std::string_view text, std::string_view entered);


/// Txt_gm3, Txt_gm4, Txt_gm5: a text that is not empty and not numeric, or
/// outside the box's range, is refused; otherwise the value (0 for an empty
/// text, where the box takes 0) in the pattern.
TypedCheck Check_NumberValue(BoxArray array, int index, std::string_view text, std::string_view entered);

/// The refusal of a pile wall `thick_mm` on a pile of `diameter_mm`: a wall
/// of half the diameter or more leaves no bore. "" when the wall is thinner
/// or either value is not given (0).
std::string WallRefusal(double thick_mm, double diameter_mm);

/// The refusal of the girder count (桁本数) of `unit` where the girders do
/// not fit its deck (field_domains::GirdersFitDeck): kBadValueMessage, then
/// the counts that fit, up to the most that do. "" when they fit, and where
/// the deck has no breadth yet (the run check names it).
std::string GirderFitRefusal(const field_domains::GirderUnit& unit);

/// The job name box (業務名称) takes this many half-width characters.
inline constexpr int kJobNameUnits = 60;

/// Width of `utf8` in half-width characters, as the files carry it: 1 for a
/// character of one CP932 byte (ASCII, half-width katakana), 2 for any other.
int HalfWidthUnits(std::string_view utf8);
