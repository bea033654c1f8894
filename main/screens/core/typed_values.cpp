/*
 * Decides whether a text typed into a box or grid cell may stay, and words the refusal when it may
 * not. A box's array and index lead to a field name; a row for that name in the domain table sets
 * the range, and otherwise the display pattern and the box's sign rule do. The checks then pass
 * text, range and previous text to one common acceptance step, differing mainly in how they treat
 * an empty text. The file-column check works on a result already accepted, so it has to follow
 * them. No state changes between calls.
 */
#include "main/screens/core/typed_values.h"

#include "common/field_domains.h"
#include "common/field_names.h"
#include "main/model/inputcheck.h"
#include "main/screens/core/controls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

using Outcome = TypedCheck::Outcome;

/// The box gets back `entered` and the message says what it takes.
TypedCheck Refuse(std::string_view entered, const ValueRange& range)
{
    return {Outcome::Refused, std::string(entered), RefusalText(range)};
}

/// "0" or "0.000": a range's ends at its decimals.
std::string RangeEndsPattern(int decimals)
{
    // Zero decimals need their own case, or the pattern would end in a bare point; 3 decimals give
    // "0.000".
    return decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

/// The value of `text` in the box's pattern; a text with more decimals than
/// the pattern shows, or a value outside `range` other than the one the box
/// held, is refused (the box gets back `entered`), never rounded.
TypedCheck Accept(double value, std::string_view pattern, const ValueRange& range, std::string_view text,
                  std::string_view entered)
{
    // A value counts as held when the text is the same or reads as the same number, so "5.0" over
    // "5.00" is no change.
    const bool held = text == entered || (IsNumeric(entered) && ValOf(entered) == value);
    // The decimals the field carries, which the box shows (a box shows no
    // fewer decimals than its value has).
    const std::string carried =
        range.decimals == PatternDecimals(pattern) ? std::string(pattern) : RangeEndsPattern(range.decimals);
    // Being held excuses a value from the range but not from the decimals test. Without that
    // excuse, leaving a box whose stored value lies outside the range would be refused although
    // nothing was changed.
    if (RoundedByPattern(text, carried, entered) || (!held && !range.Holds(value))) return Refuse(entered, range);
    // The accepted text is written in the box's own pattern, while the decimals test above used
    // the range's decimals.
    return {Outcome::Accepted, Shown(value, pattern), ""};
}

// Both ends are included, so callers pass the last valid index and not the count.
bool InRange(int index, int last) { return index >= 0 && index <= last; }

constexpr double kUnsigned = 0;
constexpr double kSigned = kAnySign;

/// The lowest value of box `index` of `array` (kSigned: any the column holds).
double BoxLow(BoxArray array, int index)
{
    switch (array) {
    case BoxArray::Txt_gm01: return Txt_gm01Signed(index) ? kSigned : kUnsigned;
    case BoxArray::Txt_gm11: return Txt_gm11Signed(index) ? kSigned : kUnsigned;
    case BoxArray::Txt_gm2:
        switch (index) {
        case 0: return 0.001;      // pile length: a pile has one (the box's pattern rounds it up)
        case 1:                    // embedded length
        case 6:                    // section change position
        case 8: return kUnsigned;  // yield stress (0: the grade's)
        default: return kSigned;   // batter, and the hidden boxes no calculation takes
        }
    case BoxArray::Txt_gm5: return index == 0 || index == 1 || index == 3 ? kSigned : kUnsigned;  // forces: signed
    case BoxArray::Txt_gm03:
    case BoxArray::Txt_gm3:
    case BoxArray::Txt_gm4: return kUnsigned;
    }
    return kSigned;
}

/// A box's range where its field has a row in the domain table: the row's
/// edges at the box's decimals, an open edge one step of the box inside.
ValueRange DomainRange(const field_domains::Domain& domain, std::string_view)
{
    const int decimals = domain.decimals;  // what the file carries, whatever the box's pattern
    // Whole steps divided by the power of ten: the edge is the double its
    // decimal spelling reads as (6 / 10, not 6 × 0.1).
    const double steps = std::pow(10.0, decimals);
    constexpr double kSlack = 1e-9;  // a decimal edge a whole number of steps
    // An open edge moves one step inward: above 0 at one decimal gives floor(0) + 1 = 1 step, so
    // 0.1. A closed edge between steps goes up to the next: 0.05 is half a step and also becomes
    // 0.1.
    const double low =
        domain.lowOpen ? std::floor(domain.low * steps + kSlack) + 1 : std::ceil(domain.low * steps - kSlack);
    // The slack absorbs binary error. A closed edge of 0.29 at two decimals multiplies out to
    // 28.999999999999996, which floor alone would cut to 28 steps; an open edge of 90 at one
    // decimal gives 899 steps, so 89.9.
    const double high =
        domain.highOpen ? std::ceil(domain.high * steps - kSlack) - 1 : std::floor(domain.high * steps + kSlack);
    // A closed low edge of 0 comes out of ceil(-1e-9) as negative zero; adding 0.0 makes it plain
    // zero, so no minus sign can reach the message.
    return {low / steps + 0.0, high / steps, decimals, run_rules::Words(domain.field)};
}

/// Txt_gm11's fields ("" for the two boxes hidden below their frame's edge).
std::string JobukoBoxField(int index)
{
    namespace fn = field_name;
    switch (index) {
    case 0: return fn::kJobukoApron;
    case 15: return fn::kJobukoUnitWeights0;
    case 16: return fn::kJobukoHoroPerGirder;
    case 17: return fn::kJobukoUnitWeights1;
    case 18: return fn::kJobukoUnitWeights2;
    case 19: return fn::kJobukoUnitWeights3;
    case 20:
    // Boxes 20 and 21 are elements 0 and 1 of the curb width.
    case 21: return fn::Named(fn::kJobukoCurbWidth, {index - 20});
    case 22: return fn::kJobukoCurbPaveThick;
    case 23: return fn::kJobukoHoroE;
    case 24: return fn::kJobukoPaveThick;
    case 25: return fn::kJobukoFillConcE;
    case 56: return fn::kJobukoUnitWeights4;
    default: break;
    }
    static constexpr const char* kApSlab[]{
        fn::kJobukoApSlab0, fn::kJobukoApSlab1, fn::kJobukoApSlab2, fn::kJobukoApSlab3, fn::kJobukoApSlab4};
    if (index >= 1 && index <= 5) return kApSlab[index - 1];
    // Boxes 6 to 12 map to elements 0 to 6 of the beam dimensions.
    if (index >= 6 && index <= 12) return fn::Named(fn::kJobukoBeamDim, {index - 6});
    return "";
}

}  // namespace

std::string CarriedPattern(std::string_view pattern, const ValueRange& range)
{
    // This is the same choice that Accept makes before its decimals test, and the two must stay
    // alike. A "#0.0" box whose range carries three decimals gives "0.000"; with equal decimals
    // the pattern comes back unchanged.
    return range.decimals == PatternDecimals(pattern) ? std::string(pattern) : RangeEndsPattern(range.decimals);
}

// BoxRange and Check_NumberValue both take the pattern from here, so the range of a box without a
// domain row has the same decimals as the text shown in it.
const char* BoxPattern(BoxArray array, int index)
{
    switch (array) {
    case BoxArray::Txt_gm01: return Txt_gm01Pattern(index);
    case BoxArray::Txt_gm03: return Txt_gm03Pattern(index);
    case BoxArray::Txt_gm11: return Txt_gm11Pattern(index);
    case BoxArray::Txt_gm2: return Txt_gm2Pattern(index);
    case BoxArray::Txt_gm3: return Txt_gm3Pattern(index);
    case BoxArray::Txt_gm4: return Txt_gm4Pattern(index);
    case BoxArray::Txt_gm5: return Txt_gm5Pattern(index);
    }
    return "#0.000";
}

ValueRange PatternRange(std::string_view pattern, double low)
{
    constexpr int kFileColumnChars = 10;
    const int decimals = PatternDecimals(pattern);
    // The decimal point uses up a character as well. For "#0.000" this leaves 10 - 4 = 6 integer
    // digits and a highest value of 999999.999; without decimals all ten characters are digits.
    const int integerDigits = kFileColumnChars - (decimals > 0 ? decimals + 1 : 0);
    const double step = std::pow(10.0, -decimals);
    const double high = std::pow(10.0, integerDigits) - step;
    // The minus sign costs one more digit: the lowest value for "#0.000" is -99999.999, again ten
    // characters.
    const double lowest = -(std::pow(10.0, integerDigits - 1) - step);
    // A lowest value between the box's steps is the next step up (a wall
    // of "more than 0" takes 0.1 mm in a one-decimal box).
    const double rounded = std::isfinite(low) ? std::ceil(low / step - 1e-9) * step : lowest;
    // The larger of the two lows wins, so a limit below what the column can hold never widens the
    // range. The field name stays empty, and RefusalText then leaves it out.
    return {std::max(rounded, lowest), high, decimals, ""};
}

std::string BoxField(BoxArray array, int index)
{
    // The position in each of these tables is the box index, so an entry added in the middle would
    // shift every later box to a wrong field. The string tables hold names built by Named and are
    // filled once, on the first call.
    static const std::string kShape[] = {field_name::kDeckLength,
                                         field_name::kDeckWidth,
                                         field_name::kDeckTopLevel,
                                         field_name::kDeckBottomLevel,
                                         field_name::kSlabWidth,
                                         field_name::Named(field_name::kDesignDepth, {0}),
                                         field_name::Named(field_name::kDesignDepth, {1}),
                                         field_name::kSlopePos0,
                                         field_name::kSlopePos1,
                                         field_name::kConcreteFck,
                                         field_name::kConcreteE};
    static const std::string kSettings[] = {field_name::kCathodicYears,
                                            field_name::kServiceLife,
                                            field_name::kCathodicRate,
                                            field_name::kCtoNDenom,
                                            field_name::kKhParam0,
                                            field_name::kKhParam1,
                                            field_name::kKhParam2,
                                            field_name::Named(field_name::kConvTol, {0}),
                                            field_name::Named(field_name::kConvTol, {1}),
                                            field_name::Named(field_name::kConvTol, {2}),
                                            field_name::kIterLimit,
                                            field_name::kDivPitch,
                                            field_name::kKhParam3,
                                            field_name::kMpFactor,
                                            field_name::kAllowDuctility};
    static constexpr const char* kPile[] = {field_name::kPileLength,
                                            field_name::kPileEmbedLength,
                                            field_name::kPileTiltAngle,
                                            field_name::kPileDiameter,
                                            field_name::kPileThick0,
                                            field_name::kPileThick1,
                                            field_name::kPileSectChangePos,
                                            field_name::kPileJointReduction,
                                            field_name::kPileYieldStress,
                                            field_name::kPileMpCorr};
    static constexpr const char* kDriving[] = {field_name::kPileTipN,
                                               field_name::kPileMeanN4D,
                                               field_name::kPilePlugRatio,
                                               field_name::kPilePlugEffect,
                                               field_name::kPileTipNEmbed,
                                               field_name::kPileEmbedRatio,
                                               field_name::kPileTipNBlow,
                                               field_name::kPileTipNMilkSand,
                                               field_name::kPileTipNMilkGravel,
                                               field_name::kPileTipQu};
    // The empty entry at position 6 keeps the place of a box without a field, so that the moment
    // height stays at index 7.
    static const std::string kForces[] = {field_name::kGaibuBerthForce,
                                          field_name::kGaibuTraction,
                                          field_name::Named(field_name::kGaibuSurcharge, {0}),
                                          field_name::Named(field_name::kGaibuCraneH, {0}),
                                          field_name::kGaibuSeaUnitWeight,
                                          field_name::kGaibuWaveHeight,
                                          "",
                                          field_name::Named(field_name::kGaibuMomentHeight, {0})};
    // An index outside the table gives an empty name instead of a read past its end.
    const auto at = [index](const auto& names) -> std::string {
        return InRange(index, static_cast<int>(std::size(names)) - 1) ? names[index] : "";
    };
    switch (array) {
    case BoxArray::Txt_gm01: return at(kShape);
    case BoxArray::Txt_gm03: return at(kSettings);
    case BoxArray::Txt_gm11: return JobukoBoxField(index);
    // Only the array and index are known here, not the pile, so element {1, 1} stands for the
    // field of every pile. Boxes from 10 up have no name in the table and get an empty one.
    case BoxArray::Txt_gm2: return InRange(index, 9) ? field_name::Named(kPile[index], {1, 1}) : "";
    case BoxArray::Txt_gm3: return InRange(index, 9) ? field_name::Named(kDriving[index], {1, 1}) : "";
    case BoxArray::Txt_gm4: return "";  // the Kh factors' frame is hidden: never typed into
    case BoxArray::Txt_gm5: return at(kForces);
    }
    return "";
}

ValueRange BoxRange(BoxArray array, int index)
{
    const char* pattern = BoxPattern(array, index);
    // The domain table comes first; the pattern, the sign rule and the batter limits below count
    // only for a field without a row in it.
    if (const field_domains::Domain* domain = field_domains::FindDomain(BoxField(array, index)))
        return DomainRange(*domain, pattern);
    ValueRange range = PatternRange(pattern, BoxLow(array, index));
    // Only the two edges are replaced: the decimals still come from the pattern.
    if (array == BoxArray::Txt_gm2 && index == 2) {
        range.low = -kSteepestBatterDeg;  // the batter correction of Kh covers no steeper batter
        range.high = kSteepestBatterDeg;
    }
    return range;
}

std::string CellField(std::string_view gridTag, int col)
{
    namespace fn = field_name;
    if (gridTag == "Fsk" && col == 2) return fn::kPileFskUpper;
    if (gridTag == "Fsk" && col == 3) return fn::kPileFskRate;
    // The soil grid's columns after "No"; column 6 is the Kh method's list.
    static constexpr const char* kSoil[]{"",
                                         fn::kPileDosoTop,
                                         fn::kPileCohesion,
                                         fn::kPileCohesionGrad,
                                         fn::kPileCohesionBase,
                                         fn::kPileUnitWeight,
                                         "",
                                         fn::kPileNValue,
                                         fn::kPileKh,
                                         fn::kPileE0,
                                         fn::kPilePhi,
                                         fn::kPileWallFriction};
    // The column number is the position in the table, so the entries must keep the order of the
    // grid's columns.
    if (gridTag == "Doso" && InRange(col, static_cast<int>(std::size(kSoil)) - 1)) return kSoil[col];
    return "";
}

// Works like BoxRange, but the caller supplies the pattern, and the field is found from the grid's
// tag and column.
ValueRange CellRange(std::string_view gridTag, int col, std::string_view pattern)
{
    if (const field_domains::Domain* domain = field_domains::FindDomain(CellField(gridTag, col)))
        return DomainRange(*domain, pattern);
    // Soil: cohesion, unit weight, Kh, E0 and the friction angle φ cannot
    // be negative; levels, the cohesion gradient and the wall friction
    // angle δ can.
    const bool unsignedCell = gridTag == "Doso" && (col == 2 || col == 5 || (col >= 8 && col <= 10));
    return PatternRange(pattern, unsignedCell ? kUnsigned : kSigned);
}

// A range from 0 to 99.9 at one decimal reads "0.0 ～ 99.9 の範囲、小数1桁まで". Both ends are shown with
// the range's decimals, not with the box's pattern.
std::string RangeText(const ValueRange& range)
{
    const std::string ends = RangeEndsPattern(range.decimals);
    return Shown(range.low, ends) + " ～ " + Shown(range.high, ends) + " の範囲、" +
           (range.decimals == 0 ? std::string("整数") : "小数" + std::to_string(range.decimals) + "桁まで");
}

std::string RefusalText(const ValueRange& range)
{
    return std::string(kBadValueMessage) + "\n" + (range.field.empty() ? "" : range.field + ": ") + RangeText(range);
}

// Takes the result of an earlier check and turns it into a refusal only when the accepted text is
// longer than ten characters; a refused or unchanged result passes through as it is.
TypedCheck FittingFileColumn(TypedCheck check, std::string_view entered, const ValueRange& range)
{
    constexpr std::size_t kFileColumnChars = 10;
    if (!check.Accepted() || check.text.size() <= kFileColumnChars) return check;
    // What the box takes, within what the column holds at its decimals.
    const ValueRange column = PatternRange(RangeEndsPattern(range.decimals), kAnySign);
    // The range in the message is the overlap of both limits, so it offers no value the column
    // would then reject. For -123456.789, eleven characters, a range without a tighter low edge is
    // reported from -99999.999.
    const ValueRange fits{
        std::max(range.low, column.low), std::min(range.high, column.high), range.decimals, range.field};
    return Refuse(entered, fits);
}

const char* Txt_gm01Pattern(int index) { return index == 9 ? "#0.0" : "#0.000"; }

// The indices are those of the shape table in BoxField. The answer reaches a range through BoxLow
// only, hence only for fields without a domain row.
bool Txt_gm01Signed(int index) { return index == 2 || index == 3 || index == 5 || index == 6 || index == 7; }

const char* Txt_gm03Pattern(int index)
{
    // One pattern for each entry of the settings table in BoxField, in the same order; the two
    // lists have to change together.
    static constexpr std::array<const char*, 15> kPatterns = {"#0",
                                                              "#0",
                                                              "#0.00",
                                                              "#0.0",
                                                              "#0.000",
                                                              "#0.000",
                                                              "#0.00",
                                                              "#0.00",
                                                              "#0.00",
                                                              "#0.00",
                                                              "#0",
                                                              "#0.0",
                                                              "#0.000",
                                                              "#0.00",
                                                              "#0.0"};
    return InRange(index, 14) ? kPatterns[index] : "#0.000";
}

const char* Txt_gm11Pattern(int index)
{
    switch (index) {
    case 0:
    case 5:
    case 16: return "#0";
    case 2:
    case 4:
    case 15:
    case 17:
    case 18:
    case 19:
    case 56: return "#0.0";
    default: return "#0.000";
    }
}

// Read by BoxLow in the same way as Txt_gm01Signed: every other box of this array gets 0 as its
// lowest value when no domain row applies.
bool Txt_gm11Signed(int index) { return index == 0 || index == 5; }

const char* Txt_gm2Pattern(int index)
{
    switch (index) {
    case 3:
    case 4:
    case 5: return "#0.0";
    case 2: return "#0.0";  // the batter as the file keeps it
    case 0:
    case 1:
    case 6: return "#0.000";
    default: return "#0.00";  // 7 .. 15, as the pile's fill shows them
    }
}

const char* Txt_gm3Pattern(int index)
{
    return index == 2 || index == 3 || index == 5 || index == 9 ? "#0.00" : "#0.0";
}

const char* Txt_gm4Pattern(int) { return "#0.0"; }

const char* Txt_gm5Pattern(int index)
{
    constexpr int kSeaWeightBox = 4, kWaveHeightBox = 5;
    if (index == kSeaWeightBox) return "#0.0";
    return index == kWaveHeightBox ? "#0.00" : "#0.000";  // the wave height as the file keeps it
}

TypedCheck Check_ShapeValue(int index, std::string_view text, std::string_view entered)
{
    const ValueRange range = BoxRange(BoxArray::Txt_gm01, index);
    // Emptying boxes 0 and 1, the deck's length and width, is refused even where their range would
    // hold 0.
    const bool laysOutRows = index == 0 || index == 1;
    // An emptied box saves 0: refused where 0 is outside what the box takes.
    if (text.empty())
        return (laysOutRows || !range.Holds(0)) && !entered.empty()
                   ? Refuse(entered, range)
                   : TypedCheck{Outcome::Unchanged, std::string(text), ""};
    if (!IsNumeric(text)) return Refuse(entered, range);
    return Accept(ValOf(text), Txt_gm01Pattern(index), range, text, entered);
}

TypedCheck Check_SettingValue(int index, std::string_view text, std::string_view entered)
{
    const ValueRange range = BoxRange(BoxArray::Txt_gm03, index);
    // An empty text skips the numeric test and goes on to Accept, where the value ValOf gives for
    // it must pass the range like a typed one.
    if (!text.empty() && !IsNumeric(text)) return Refuse(entered, range);
    return Accept(ValOf(text), Txt_gm03Pattern(index), range, text, entered);
}

TypedCheck Check_JobukoValue(int index, std::string_view text, std::string_view entered)
{
    return Check_NumberValue(BoxArray::Txt_gm11, index, text, entered);
}

TypedCheck Check_PileValue(int index, std::string_view text, std::string_view entered)
{
    const ValueRange range = BoxRange(BoxArray::Txt_gm2, index);
    // Unlike in Check_SettingValue, an empty text is not excused from the numeric test here.
    if (!IsNumeric(text)) return Refuse(entered, range);
    constexpr int kTiltBox = 2;
    const double value = ValOf(text);
    // The batter is tested before Accept so that its own message appears instead of the general
    // range. A text with too many decimals is left to Accept, because this message would show it
    // rounded: 20.04 would read as 20.0.
    if (index == kTiltBox && !RoundedByPattern(text, Txt_gm2Pattern(index), entered) &&
        !run_rules::BatterWithinTable(value))
        return {
            Outcome::Refused, std::string(entered), BatterBeyondTableText(Shown(value, Txt_gm2Pattern(index)) + " 度")};
    return Accept(value, Txt_gm2Pattern(index), range, text, entered);
}

TypedCheck Check_NumberValue(BoxArray array, int index, std::string_view text, std::string_view entered)
{
    const ValueRange range = BoxRange(array, index);
    if (!text.empty() && !IsNumeric(text)) return Refuse(entered, range);
    return Accept(ValOf(text), BoxPattern(array, index), range, text, entered);
}

std::string GirderFitRefusal(const field_domains::GirderUnit& unit)
{
    // A breadth of 0 or less gives nothing to compare with, so no refusal is made.
    if (unit.breadth <= 0 || field_domains::GirdersFitDeck(unit)) return "";
    const int most = field_domains::MostGirdersFitting(unit);
    // The message shows the sums the fit rests on: a breadth of 10 m less curbs of 0.8 m leaves
    // 9.200 m, and a bottom of 0.64 m with overhangs of 0.03 m makes a flange 0.700 m wide.
    const std::string deck = "上部工の幅 " + Shown(unit.breadth, "#0.000") + " m から地覆 " +
                             Shown(unit.curbs, "#0.000") + " m を除いた " + Shown(unit.breadth - unit.curbs, "#0.000") +
                             " m に、フランジ幅 " + Shown(unit.bottom + 2.0 * unit.overhang, "#0.000") +
                             " m のホロー桁は";
    // The range offered below starts at 2 girders, so with room for fewer its ends would be the
    // wrong way round; this case gets a sentence without a range.
    if (most < 2) return std::string(kBadValueMessage) + "\n" + deck + " 2 本も並びません。";
    const ValueRange fitting{2, static_cast<double>(most), 0, run_rules::Words(field_domains::kGirderCount)};
    return std::string(kBadValueMessage) + "\n" + RangeText(fitting) + "（" + deck + " " + std::to_string(most) +
           " 本まで並びます）";
}

std::string WallRefusal(double thick_mm, double diameter_mm)
{
    // A thickness or diameter not above 0 is not judged. Exactly half is already refused: 400 mm
    // in an 800 mm pile gives 800 < 800, which is false, while 399.9 mm passes.
    if (thick_mm <= 0 || diameter_mm <= 0 || 2 * thick_mm < diameter_mm) return "";
    return "肉厚 " + Shown(thick_mm, "#0.0") + " mm が杭径 " + Shown(diameter_mm, "#0.0") +
           " mm の 1/2 以上です。\n肉厚は杭径の 1/2 未満として下さい。";
}

// Measures a text in half-width units: ASCII and half-width katakana count 1, everything else 2,
// so "杭1" gives 3.
int HalfWidthUnits(std::string_view utf8)
{
    constexpr char32_t kHalfKatakanaFirst = 0xFF61, kHalfKatakanaLast = 0xFF9F;
    int units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes the character has. A stray continuation byte (0x80 to
        // 0xBF) is taken as a character of one byte, so the loop still moves on, and it counts 2
        // units.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three
        // and 0x07 for four.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        // The bound on i + k stops at the end of a text cut off inside a character; the full step
        // below then ends the outer loop.
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        const bool half = code < 0x80 || (code >= kHalfKatakanaFirst && code <= kHalfKatakanaLast);
        units += half ? 1 : 2;
        i += length;
    }
    return units;
}
