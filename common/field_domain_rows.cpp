// The rows of the domain table (common/field_domains.h): one for every field
// the project-file writer writes, hidden fields too, in the file's order.
#include "common/field_domain_rows.h"

#include "common/cal_codes.h"
#include "common/field_names.h"

namespace field_domains {

namespace {

namespace fn = field_name;
using run_rules::ScreenField;

// A row names its field by a screen and a label. These constants supply the screen part; rows that
// pass a run_rules field, such as run_rules::kDeckLength, take both parts from there, so a wording
// change has to be made in both places.
constexpr const char* kBasic = "基本条件画面";
// Repeats the text of kBasic with a suffix, so the two are changed together. The upper levels and
// rates of the corrosion rows do not use it: they take run_rules::kCorrosionUpper and
// run_rules::kCorrosionRate.
constexpr const char* kCorrosion = "基本条件画面（腐食）";
// Serves the PC deck and the RC deck alike, and also kBeamDir, which stands among the deck and
// ground rows because the table follows the file and not the screens.
constexpr const char* kDeck = "上部工画面";
// Pile rows whose field also exists in run_rules, such as length, batter, diameter and thickness,
// take that one instead.
constexpr const char* kPile = "杭寸法画面";
constexpr const char* kDriving = "杭打設画面";
constexpr const char* kSoil = "土質条件画面";
// Also names kCaseFlag, which the file carries in its header, far from the other rows of this
// screen.
constexpr const char* kForces = "他外力画面";
// Begins with the text of kDeck; a renamed deck screen changes both.
constexpr const char* kPlastic = "上部工画面（塑性）";
// Stands in for the screen name where the user has no place to enter the value. Hidden does not
// mean unused: kKhAlpha and kLoadWidth are hidden and still have a lower limit of 0, while the
// rows with kUnusedWhy take whatever fits their column.
constexpr const char* kHidden = "（画面のない項目）";
// Used by four rows, each wrapped in Derived, since their values are copied from a catalogue and
// not typed in.
constexpr const char* kCatalogue = "（カタログの値）";

// Ten to the power n by repeated multiplication, so that Any can stay constexpr; std::pow cannot
// be relied on in a constant expression.
constexpr double Power10(int n)
{
    double p = 1.0;
    // Power10(3) runs three times and gives 1000. For n = 0 the loop does not run and the result
    // is 1, which Any relies on for the step of a field without decimals. A negative n gives 1 as
    // well, not a fraction.
    for (int k = 0; k < n; ++k) p *= 10.0;
    return p;
}

/// From `low` to `high`, both taken, at `decimals`.
constexpr Domain Closed(const char* name, ScreenField field, double low, double high, int decimals,
                        const char* why = "")
{
    // The values are given by position: low, high, whether low is excluded, whether high is
    // excluded, decimals, reason. Both flags are false here, so kPilePlugRatio takes exactly 0 and
    // exactly 1. The column width and the derived and anyValue marks are left alone; Wide, Derived
    // and Any set them afterwards.
    return {name, field, low, high, false, false, decimals, why};
}

/// Above `low` (not taken) to `high`.
constexpr Domain Above(const char* name, ScreenField field, double low, double high, int decimals, const char* why = "")
{
    // Only the first flag is true: the low edge is refused, the high edge is still taken. It fits
    // values that are divided by or must exist. For kAllowDuctility the edge is 0.5, where √(2μ -
    // 1) is 0; the next value with two decimals, 0.51, gives √0.02, about 0.14.
    return {name, field, low, high, true, false, decimals, why};
}

/// Any value its pattern writes in a column of `width` (a blank before it).
constexpr Domain Any(const char* name, ScreenField field, int decimals, const char* why, int width = 11)
{
    // Whole digits left in the column after the leading blank, the decimals and the point. With
    // width 11 and 3 decimals this is 11 - 1 - 4 = 6; with no decimals there is no point to count
    // either, so 11 - 1 = 10.
    const int digits = width - 1 - (decimals > 0 ? decimals + 1 : 0);
    // Smallest amount the pattern can write: 0.001 for 3 decimals, 1 for none. Taken from a power
    // of ten it leaves the largest number made of nines only.
    const double step = 1.0 / Power10(decimals);
    // A negative value gives up one whole digit to its minus sign, so the range is not symmetric.
    // With 3 decimals it runs from -(100000 - 0.001) = -99999.999 to 1000000 - 0.001 = 999999.999;
    // with 7 decimals, as for kPileRebarRatio, from -9.9999999 to 99.9999999.
    Domain d{name, field, -(Power10(digits - 1) - step), Power10(digits) - step, false, false, decimals, why};
    // Tells that the edges come from the column alone. A Closed row can have the same upper
    // number, yet its limits are a rule about the value, so the mark is what keeps the two kinds
    // apart.
    d.anyValue = true;
    // The width argument shapes only the edges and is not stored in d.width. The rows below all
    // use the default of 11; a signed field in the wide column would need Any with width 15 and
    // Wide around it.
    return d;
}

/// A code of its set.
constexpr Domain Code(const char* name, ScreenField field, const CodeRange& range, const char* why = "")
{
    // Both end codes are taken, and 0 decimals makes the value a whole number. The edges are read
    // from cal_codes, so a code set is widened there and not in the table. The range has no way to
    // leave out a code in its middle.
    return {name, field, static_cast<double>(range.low), static_cast<double>(range.high), false, false, 0, why};
}

/// A field of the wide column (15 characters).
constexpr Domain Wide(Domain d)
{
    // Changes the width and not the edges, so the caller has to give limits that fit. Less the
    // blank, 14 characters remain: 9999999999.999 of kPileKh is 10 + 1 + 3, and 99999999999.99 of
    // kPileE0 is 11 + 1 + 2.
    d.width = 15;
    // Works on its own copy and returns it, so it can be wrapped around any of the builders above.
    return d;
}

/// A value Halvane derives or copies from a catalogue: its edges hold for the
/// file; the model's value is the derivation's.
constexpr Domain Derived(Domain d)
{
    // Only marks the row; the limits stay as the inner builder set them. They still have to cover
    // what the derivation can give: kHoroSpanCount ends at 19 because 20 pile rows, all at
    // different places, make 20 - 1 spans.
    d.derived = true;
    // The mark is independent of anyValue, so a catalogue property can carry both, as
    // kKuiCatalogProp does.
    return d;
}

// Goes with Any at 3 decimals, since a level has no natural sign. A row sees one value alone: that
// the deck's top lies above its bottom cannot be expressed here.
constexpr const char* kLevelWhy = "標高 (m): 基準面の上下どちらもあり得る";
// For the loads whose sign is their direction; a lower limit of 0 would refuse uplift or a pull
// the other way. The surcharge, kGaibuSurcharge, does not use it: it acts downward only and starts
// at 0.
constexpr const char* kSignedLoadWhy = "荷重は向きを符号で表す（上向きの鉛直力、負の水平力・モーメント）";
// The rows with this reason are all hidden and all built with Any, so an odd value in them does
// not stop a file. They stay in the table because the writer still writes these fields.
constexpr const char* kUnusedWhy = "どの計算も使わない値（ファイルの形を保つために書かれる）";
// Goes with a lower limit of 0, which is itself taken, so a weightless part passes. Soil has a
// reason of its own, as its unit weight is also capped at 30.
constexpr const char* kWeightWhy = "重量・単位体積重量は負にならない";
// Sets the lower side only. The upper limit differs from row to row: 99.999 for pavements and
// slabs, 999999.999 for cap beams, where it is simply the most that the column holds with 3
// decimals.
constexpr const char* kThicknessWhy = "厚さ・寸法は負にならない";
// The upper limit of such a row is the largest number of entries accepted, for instance 8
// corrosion rows, 20 soil layers or 21 concentrated loads. Zero is taken and means that no entries
// are counted.
constexpr const char* kCountWhy = "個数: 書かれた行の数";
// Numbers count from 0, so they end at 399 where the matching counts end at 400. With at most 20
// rows each way, KuiIndex gives the same last place: 19 * 20 + 19 = 399. The value -1 is accepted
// as well.
constexpr const char* kIndexWhy = "番号: 杭の列の中";
// For the plug ratio and the plug effect of a driven pile. kCathodicRate has the same limits but
// its own reason, because a rate above 1 would make the corrosion allowance negative.
constexpr const char* kRateWhy = "割合は 0～1";
// The limits are those of a signed 16-bit number, -32768 to 32767, so whatever an older file holds
// in the two crane row fields passes and can be kept as it is.
constexpr const char* kOldCraneRowWhy = "古い版のファイルのクレーン荷重の行番号（16 ビット、そのまま保つ）";

// Each row judges a single value. Rules between fields, such as the order of the pile rows or a
// rising M-φ curve, are left to the relation checks, as the reasons of those rows say. A new field
// needs its row at the place where the writer writes it, with decimals that match the written
// pattern. An upper limit must also fit the column: 999999.999 takes 10 characters and, with the
// blank, fills the usual 11. Where zero would break a later division or a stiffness, the row is
// Above and not Closed.
const std::vector<Domain> kRows{
    // ---- Header.
    Code(fn::kPierType, {kBasic, "「桟橋の種類」"}, cal_codes::PierType),
    Derived(Code(fn::kBatterPileFlag, {kHidden, "「桟橋の形状」"}, cal_codes::BatterPileFlag, "斜杭の有無から決まる")),
    Code(fn::kCalMethod, {kHidden, "「計算方法」"}, cal_codes::CalMethod),
    Code(fn::kDesignMethod, {kHidden, "「設計方法」"}, cal_codes::DesignMethod),
    Code(fn::kCalDirection, {kBasic, "「計算方向」"}, cal_codes::CalDirection),
    Above(fn::kConcreteFck, {kBasic, "「上部工コンクリートの設計基準強度」"}, 0.0, 9999999.9, 1,
          "コンクリートには強度がある"),
    Above(fn::kMpFactor, run_rules::kMpFactor, 0.0, 99.99, 2),
    Above(fn::kAllowDuctility, run_rules::kAllowDuctility, 0.5, 99.99, 2,
          "Ra は √(2μ - 1) をとる: 0.5 以下の塑性率に耐力はない"),
    Code(fn::kThetaMethod, {kHidden, "「θの算定方法」"}, cal_codes::ThetaMethod),
    Above(fn::kConcreteE, {kBasic, "「上部工コンクリートのヤング係数」"}, 0.0, 99999.999, 3,
          "剛性がなければ骨組が解けない"),
    Above(fn::kConvTol, run_rules::kConvergence, 0.0, 99.99, 2),
    Any(fn::kMaterialFactor, {kHidden, "「材料係数」"}, 2, kUnusedWhy),
    Closed(fn::kIterLimit, run_rules::kConvergence, 1.0, 32767.0, 0),
    Above(fn::kDivPitch, run_rules::kConvergence, 0.0, 99.9, 1, "部材はこのピッチで分割する: 0 ではピッチがない"),
    Any(fn::kCoefRowA, {kHidden, "「係数表 A」"}, 2, kUnusedWhy),
    Any(fn::kCoefRowB, {kHidden, "「係数表 B」"}, 2, kUnusedWhy),
    Any(fn::kStructFactor, {kHidden, "「構造物係数」"}, 2, kUnusedWhy),
    Any(fn::kKhRowFlag, {kHidden, "「設計震度の行の指定」"}, 0, kUnusedWhy),
    Any(fn::kKhRowValue, {kHidden, "「設計震度の行の値」"}, 2, kUnusedWhy),
    Above(fn::kKhParam0, run_rules::kSeismicSettings[0], 0.0, 9.999, 3),
    Above(fn::kKhParam1, run_rules::kSeismicSettings[1], 0.0, 9.999, 3),
    Above(fn::kKhParam2, run_rules::kSeismicSettings[2], 0.0, 9.999, 3),
    Above(fn::kKhParam3, run_rules::kSeismicSettings[3], 0.0, 9.999, 3),
    Closed(fn::kCaseFlag, {kForces, "「検討ケース」"}, 0.0, 1.0, 0),

    // ---- Deck and ground.
    Above(fn::kDeckLength, run_rules::kDeckLength, 0.0, 999.999, 3),
    Above(fn::kDeckWidth, run_rules::kDeckWidth, 0.0, 999.999, 3),
    Any(fn::kDeckTopLevel, run_rules::kDeckTopLevel, 3, kLevelWhy),
    Any(fn::kDeckBottomLevel, run_rules::kDeckBottomLevel, 3, kLevelWhy),
    Closed(fn::kSlabWidth, {kBasic, "「連接版 幅」"}, 0.0, 999.999, 3),
    Code(fn::kSlabMode, {kBasic, "「連接版の考え方」"}, cal_codes::SlabMode),
    Code(fn::kSlabJoint, {kBasic, "「連接版の結合条件」"}, cal_codes::SlabJoint),
    Any(fn::kDesignDepth, run_rules::kDesignDepth[0], 3, kLevelWhy),
    Any(fn::kSlopePos0, {kBasic, "「法勾配始点位置」"}, 3, "上部工の端より外にも置ける位置 (m)"),
    Closed(fn::kSlopePos1, {kBasic, "「法勾配終点位置」"}, 0.0, 999999.999, 3, "上部工の端からの位置 (m)"),
    Any(fn::kSeaLevel, {kBasic, "「海面高度」"}, 3, kLevelWhy),
    Closed(fn::kKuiCountPara, run_rules::kPileRowCount, 0.0, 20.0, 0),
    Closed(fn::kKuiCountPerp, run_rules::kPileRowCount, 0.0, 20.0, 0),
    Any(fn::kKuiSpanPara, {kBasic, "「杭間隔」"}, 3, "杭の列の位置 (m): 上部工の中で順に並ぶことは位置の関係が見る"),
    Any(fn::kKuiSpanPerp, {kBasic, "「杭間隔」"}, 3, "杭の列の位置 (m): 上部工の中で順に並ぶことは位置の関係が見る"),
    Closed(fn::kBeamDir, {kDeck, "「受梁の設置位置」"}, 0.0, 1.0, 0),
    Code(fn::kRoundMethod, {kHidden, "「桁丸めの方法」"}, cal_codes::RoundMethod),
    Closed(fn::kLoadWidthMode, {kHidden, "「計算載荷幅の設定」"}, 0.0, 1.0, 0),
    Closed(fn::kLoadWidth, {kHidden, "「計算載荷幅」"}, 0.0, 999999.999, 3, "幅は負にならない"),
    Derived(Closed(fn::kExamPosParaNo, run_rules::kExaminedFrame, -1.0, 399.0, 0, kIndexWhy)),
    Derived(Closed(fn::kExamPosParaFirstRow, run_rules::kExaminedFrame, -1.0, 399.0, 0, kIndexWhy)),
    Derived(Closed(fn::kExamPosParaGroupFlag, run_rules::kExaminedFrame, 0.0, 1.0, 0)),
    Derived(Closed(fn::kExamPosCount1, run_rules::kExaminedFrame, 0.0, 400.0, 0, kCountWhy)),
    Derived(Closed(fn::kExamPosPerpNo, run_rules::kExaminedFrame, -1.0, 399.0, 0, kIndexWhy)),
    Derived(Closed(fn::kExamPosPerpFirstRow, run_rules::kExaminedFrame, -1.0, 399.0, 0, kIndexWhy)),
    Derived(Closed(fn::kExamPosPerpGroupFlag, run_rules::kExaminedFrame, 0.0, 1.0, 0)),
    Derived(Closed(fn::kExamPosCount0, run_rules::kExaminedFrame, 0.0, 400.0, 0, kCountWhy)),
    Closed(fn::kCathodicRate, {kCorrosion, "「電気防食率」"}, 0.0, 1.0, 2,
           "防食で減る腐食の割合: 1 を超えると腐食代が負になり鋼材が増える"),
    Closed(fn::kServiceLife, {kCorrosion, "「耐用年数」"}, 0.0, 9999.0, 0),
    Closed(fn::kCathodicYears, {kCorrosion, "「電気防食有効年数」"}, 0.0, 9999.0, 0),
    Closed(fn::kPileFskCount, {kCorrosion, "「腐食の行数」"}, 0.0, 8.0, 0, kCountWhy),
    Any(fn::kPileFskUpper, run_rules::kCorrosionUpper, 3, kLevelWhy),
    Closed(fn::kPileFskRate, run_rules::kCorrosionRate, 0.0, 99.999, 3, "腐食は鋼材を減らすだけ (mm/年)"),
    Code(fn::kPileFskProtect, {kCorrosion, "「防食」"}, cal_codes::FskProtect),
    Code(fn::kPileFskLimitMode, {kCorrosion, "「範囲上限の与え方」"}, cal_codes::FskLimitMode),
    Above(fn::kCtoNDenom, {kBasic, "「粘性土のN値換算 qu = N / X の X」"}, 0.0, 999999.99, 2,
          "X で割る: 0 では粘性土の N 値が決まらない"),
    Closed(fn::kSeisMethod, {kBasic, "「地震における係数の算定方法」"}, 0.0, 1.0, 0),
    Closed(fn::kDesignKh, {kBasic, "「設計震度」"}, 0.0, 9.999, 3),
    Closed(fn::kRegionKh, {kBasic, "「地域別震度」"}, 0.0, 9.999, 3),
    Closed(fn::kGroundFactor, {kBasic, "「地盤種別係数」"}, 0.0, 9.999, 3),
    Closed(fn::kImportanceFactor, {kBasic, "「重要度係数」"}, 0.0, 9.999, 3),

    // ---- PC deck.
    Closed(fn::kJobukoBeamDim, {kDeck, "「受梁－桁長諸元」"}, 0.0, 999999.999, 3, kThicknessWhy),
    Closed(fn::kJobukoBeamCount, {kDeck, "「受梁の数」"}, 0.0, 20.0, 0, kCountWhy),
    Code(fn::kJobukoBeamSectMode, {kDeck, "「受梁水平部の断面」"}, cal_codes::BeamSectMode),
    Code(fn::kJobukoHoroJoint, {kDeck, "「ホロー桁と受梁の結合」"}, cal_codes::HoroJoint),
    Closed(fn::kJobukoBeamRowsH, {kDeck, "「受梁の高さ」"}, 0.0, 999999.999, 3, kThicknessWhy),
    Closed(fn::kJobukoBeamRowsWidth, {kDeck, "「受梁の幅」"}, 0.0, 999999.999, 3, kThicknessWhy),
    Closed(fn::kJobukoUnitWeights0, {kDeck, "「受梁の単位体積重量」"}, 0.0, 99.999, 3, kWeightWhy),
    Code(fn::kHoroSectNo, {kDeck, "「ホロー桁の断面」"}, cal_codes::HoroSectNo),
    Derived(Closed(fn::kHoroCatalogHoroDim, {kCatalogue, "「ホロー桁の寸法」"}, 0.0, 9999999999.0, 0, kThicknessWhy)),
    Derived(Any(fn::kHoroCatalogHoroPropHead, {kCatalogue, "「ホロー桁の断面性能」"}, 2, "カタログの断面性能")),
    Derived(Any(fn::kHoroCatalogHoroPropTail, {kCatalogue, "「ホロー桁の断面性能」"}, 1, "カタログの断面性能")),
    Closed(fn::kJobukoUnitWeights1, {kDeck, "「ホロー桁の単位体積重量」"}, 0.0, 99.999, 3, kWeightWhy),
    Above(fn::kJobukoHoroE, {kDeck, "「ホロー桁のヤング係数」"}, 0.0, 99999.999, 3, "剛性がなければ骨組が解けない"),
    Closed(fn::kJobukoHoroPerGirder, {kDeck, "「桁本数」"}, 2.0, 99.0, 0, "桁の間隔は n - 1 で割る"),
    Derived(Closed(fn::kHoroSpanCount, {kDeck, "「桁の数」"}, 0.0, 19.0, 0, kCountWhy)),
    Derived(Closed(fn::kHoroLenGL, {kDeck, "「桟橋支間長」"}, 0.0, 9999999.99, 2, "受梁の間の長さ")),
    Derived(Closed(fn::kHoroLenSL, {kDeck, "「桁長」"}, 0.0, 9999999.99, 2, "受梁の間の長さ")),
    Derived(Closed(fn::kHoroLenKS, {kDeck, "「計算支間長」"}, 0.0, 9999999.99, 2, "受梁の間の長さ")),
    Closed(fn::kHoroLenL1, {kDeck, "「横行間隔長L1」"}, 0.0, 9999999.99, 2, kThicknessWhy),
    Closed(fn::kHoroLenL2, {kDeck, "「横行間隔長L2」"}, 0.0, 9999999.99, 2, kThicknessWhy),
    Any(fn::kHoroLenP1, {kHidden, "「桁の荷重 P1」"}, 2, kUnusedWhy),
    Any(fn::kHoroLenP2, {kHidden, "「桁の荷重 P2」"}, 2, kUnusedWhy),
    Any(fn::kHoroLenP3, {kHidden, "「桁の荷重 P3」"}, 2, kUnusedWhy),
    Closed(fn::kJobukoUnitWeights2, {kDeck, "「桁間コンクリートの単位体積重量」"}, 0.0, 99.999, 3, kWeightWhy),
    Closed(fn::kJobukoFillConcE, {kDeck, "「桁間コンクリートのヤング係数」"}, 0.0, 99999.999, 3,
           "剛性比 n = Ef / Eg は 0 でもよい"),
    Closed(fn::kJobukoCurbMode, {kDeck, "「地覆」"}, 0.0, 1.0, 0),
    Closed(fn::kJobukoCurbWidth, {kDeck, "「地覆の幅」"}, 0.0, 999999.999, 3, kThicknessWhy),
    Code(fn::kJobukoCurbPattern, {kDeck, "「地覆の形状」"}, cal_codes::CurbPattern),
    Closed(fn::kJobukoCurbPaveThick, run_rules::kPavement, 0.0, 99.999, 3, kThicknessWhy),
    Closed(fn::kJobukoUnitWeights3, {kDeck, "「地覆コンクリートの単位体積重量」"}, 0.0, 99.999, 3, kWeightWhy),
    Closed(fn::kJobukoUnitWeights4, {kDeck, "「舗装の単位体積重量」"}, 0.0, 99.999, 3, kWeightWhy),

    // ---- RC deck.
    Closed(fn::kJobukoJijyuCount, {kDeck, "「ＲＣ床版自重」の行数"}, 0.0, 49.0, 0, kCountWhy),
    Closed(fn::kJobukoJijyuUpper, {kDeck, "「ＲＣ床版自重」の「位置」"}, 0.0, 999999.999, 3,
           "上部工の端からの位置 (m)"),
    Closed(fn::kJobukoJijyuWeight, {kDeck, "「ＲＣ床版自重」の「自重」"}, 0.0, 999.999, 3,
           "重量は負にならない、1000 kN/m² 未満"),
    Closed(fn::kJobukoApron, {kDeck, "「上部工勾配 (％)」"}, -100.0, 100.0, 3,
           "勾配 (%): 上下どちらも 45°（100 %）まで"),
    Derived(Closed(fn::kJobukoSlabThick, {kDeck, "「床板厚」"}, 0.0, 99.999, 3, "天端・下端・舗装厚から決まる")),
    Closed(fn::kJobukoPaveThick, {kDeck, "「舗装厚」"}, 0.0, 99.999, 3, kThicknessWhy),
    Closed(fn::kJobukoApSlab0, {kDeck, "「連接版 厚さ」"}, 0.0, 99.999, 3, kThicknessWhy),
    Closed(fn::kJobukoApSlab1, {kDeck, "「連接版 自重」"}, 0.0, 99.999, 3, kWeightWhy),
    Closed(fn::kJobukoApSlab2, {kDeck, "「連接版舗装厚」"}, 0.0, 99.999, 3, kThicknessWhy),
    Closed(fn::kJobukoApSlab3, {kDeck, "「連接版舗装 自重」"}, 0.0, 99.999, 3, kWeightWhy),
    Closed(fn::kJobukoApSlab4, {kDeck, "「連接版 エプロン」"}, -100.0, 100.0, 1, "勾配 (%)"),

    // ---- Piles.
    Code(fn::kKuiTipCond, {kPile, "「杭先端条件」"}, cal_codes::KuiTipCond),
    Code(fn::kKuiLengthMode, {kPile, "「杭長の設定」"}, cal_codes::KuiLengthMode),
    Code(fn::kKuiHeadCut, {kPile, "「杭頭部水平カット」"}, cal_codes::KuiHeadCut),
    Code(fn::kBucklingMethod, {kPile, "「座屈長計算方法」"}, cal_codes::BucklingMethod),
    Any(fn::kStressCheckMethod, {kHidden, "「応力照査方法」"}, 0, kUnusedWhy),
    Code(fn::kKuiTiltDir, {kPile, "「傾斜方向」"}, cal_codes::KuiTiltDir),
    Code(fn::kKuiSelfWeight, {kPile, "「杭自重の考慮」"}, cal_codes::KuiSelfWeight),
    Code(fn::kRigidZone, {kPile, "「剛域の考慮」"}, cal_codes::RigidZone),
    Code(fn::kPileKuiType, {kPile, "「杭種類」"}, cal_codes::KuiType),
    Above(fn::kPileLength, run_rules::kPileLength, 0.0, 999999.999, 3, "杭には長さがある"),
    Code(fn::kPileNLModel, {kPile, "「鋼管杭の非線形モデル」"}, cal_codes::NLModel, "どの 16 ビットの番号も通す"),
    Closed(fn::kPileEmbedLength, run_rules::kEmbedLength, 0.0, 999999.999, 3, kThicknessWhy),
    Closed(fn::kPileMpCorr, {kPile, "「全塑性モーメントの補正値」"}, 0.0, 9999999.99, 2),
    Closed(fn::kPileTiltAngle, run_rules::kPileBatter, -run_rules::kSteepestBatterDeg, run_rules::kSteepestBatterDeg, 1,
           "Kh の斜角補正が定められた範囲"),
    Closed(fn::kPileYieldStress, {kPile, "「降伏応力度 (kN/m2)」"}, 0.0, 999999.99, 2,
           "降伏曲率は根号の中にある: 0 は鋼種の値"),
    Above(fn::kPileDiameter, run_rules::kPileDiameter, 0.0, 9999.999, 3),
    Closed(fn::kPileThick0, run_rules::kPileThick[0], 0.0, 999.999, 3, "0 は未入力（実行の検査が求める）"),
    Closed(fn::kPileThick1, run_rules::kPileThick[1], 0.0, 999.999, 3, "0 は接合のない杭"),
    Closed(fn::kPileMoment, {kPile, "「各モーメント」"}, 0.0, 9999999.99, 2),
    Closed(fn::kPileCurvature, {kPile, "「各曲率」"}, 0.0, 9999999.99, 2),
    Closed(fn::kPileEffThick, {kPile, "「有効厚」"}, 0.0, 999999.999, 3, kThicknessWhy),
    Closed(fn::kPileSectChangePos, {kPile, "「断面変化位置」"}, 0.0, 999999.999, 3, "杭頭からの長さ"),
    Closed(fn::kPileJointReduction, {kPile, "「継手位置許容応力度低減率」"}, 0.0, 999999.999, 3),
    Any(fn::kPileRebarRatio, {kHidden, "「鉄筋比」"}, 7, kUnusedWhy),
    Any(fn::kPileEdgeDist, {kHidden, "「有効縁端距離」"}, 3, kUnusedWhy),
    Closed(fn::kPileCatalogFlag, {kPile, "「カタログ」"}, -32768.0, 32767.0, 0,
           "1 以上でカタログの断面（16 ビットの番号）"),
    Derived(Any(fn::kKuiCatalogProp, {kCatalogue, "「杭の断面性能」"}, 1, "カタログの断面性能")),

    // ---- Driving.
    Code(fn::kKuiWeightMode, {kDriving, "「支持力計算で使用する杭重量」"}, cal_codes::KuiWeightMode),
    Code(fn::kDrivingMethod, {kDriving, "「杭打設方法」"}, cal_codes::DrivingMethod),
    Code(fn::kNakaboriCode, {kDriving, "「中堀鋼管での計算方法」"}, cal_codes::NakaboriCode),
    Code(fn::kNakaboriMethod, {kDriving, "「中堀鋼管における施工方法」"}, cal_codes::NakaboriMethod),
    Closed(fn::kPileTipN, {kDriving, "「N1：杭先端位置でのN値」"}, 0.0, 999999.999, 3, "N 値は負にならない"),
    Closed(fn::kPileMeanN4D, {kDriving, "「N2：平均N値」"}, 0.0, 999999.999, 3, "N 値は負にならない"),
    Closed(fn::kPilePlugRatio, {kDriving, "「α：杭の閉塞率」"}, 0.0, 1.0, 3, kRateWhy),
    Closed(fn::kPileEmbedRatio, {kDriving, "「a：支持層への換算根入れ／杭径」"}, 0.0, 999999.999, 3),
    Closed(fn::kPileTipNBlow, {kDriving, "「N：先端地盤平均N値」"}, 0.0, 999999.999, 3, "N 値は負にならない"),
    Closed(fn::kPileTipNMilkSand, {kDriving, "「N：先端地盤平均N値」"}, 0.0, 999999.999, 3, "N 値は負にならない"),
    Closed(fn::kPileTipNMilkGravel, {kDriving, "「N：先端地盤平均N値」"}, 0.0, 999999.999, 3, "N 値は負にならない"),
    Closed(fn::kPileTipQu, {kDriving, "「qu：一軸圧縮強度」"}, 0.0, 999999.999, 3, "強度は負にならない"),
    Closed(fn::kPilePlugEffect, {kDriving, "「η：開端杭の閉塞効力」"}, 0.0, 1.0, 3, kRateWhy),
    Closed(fn::kPileTipNEmbed, {kDriving, "「N：先端抵抗N値」"}, 0.0, 999999.999, 3, "N 値は負にならない"),

    // ---- Soil.
    Code(fn::kNegFriction, {kSoil, "「負の周面摩擦の検討」"}, cal_codes::NegFriction),
    Closed(fn::kDosoFactorsKhCorr, {kHidden, "「水平地盤反力係数の補正係数」"}, 0.0, 9999999.99, 2),
    Code(fn::kDosoFactorsPassiveFormula, {kSoil, "「受働土圧の式」"}, cal_codes::PassiveFormula),
    Code(fn::kDosoFactorsWallFrictionRule, {kSoil, "「壁面摩擦角の与え方」"}, cal_codes::WallFrictionRule),
    Closed(fn::kKhAlpha, {kHidden, "「地盤反力係数の推定に用いる係数α」"}, 0.0, 9999999999.0, 0, "係数は負にならない"),
    Closed(fn::kDosoFactorsLimitCorrSand, {kHidden, "「地盤反力度の上限値の補正係数（砂質土）」"}, 0.0, 9999999.99, 2),
    Closed(fn::kDosoFactorsLimitCorrClay, {kHidden, "「地盤反力度の上限値の補正係数（粘性土）」"}, 0.0, 9999999.99, 2),
    Closed(fn::kPileDosoCount, {kSoil, "「土層数」"}, 0.0, 20.0, 0, kCountWhy),
    Code(fn::kPileSkinFriction, {kSoil, "「周面摩擦の検討」"}, cal_codes::SkinFriction),
    Any(fn::kPileDosoTop, run_rules::kLayerTop, 3, kLevelWhy),
    Closed(fn::kPileCohesion, {kSoil, "「粘着力Co」"}, 0.0, 999999.999, 3, "粘着力は負にならない"),
    Closed(fn::kPileUnitWeight, run_rules::kLayerUnitWeight, 0.0, 30.0, 2, "土の単位体積重量は 30 kN/m3 まで"),
    Any(fn::kPileCohesionGrad, {kSoil, "「粘着力勾配」"}, 3, "深さとともに減る粘着力もある"),
    Closed(fn::kPilePhi, {kSoil, "「内部摩擦角φ」"}, 0.0, 45.0, 1,
           "受働土圧係数の根号 sin φ sin(φ - δ): 45° を超えると最も急な斜杭で 1 に近づく"),
    Any(fn::kPileCohesionBase, {kSoil, "「粘着力基準高」"}, 3, kLevelWhy),
    Closed(fn::kPileWallFriction, {kSoil, "「壁面摩擦角δ」"}, -45.0, 45.0, 1, "杭に対して上下どちら向きもある"),
    Closed(fn::kPileBearingLayer, {kSoil, "「支持地盤の有無」"}, 0.0, 2.0, 3,
           "0: 支持地盤でない、1: 支持地盤、2: 負の周面摩擦で使わない（番号を 1.000 と書く）"),
    Closed(fn::kPileKhMethod, run_rules::kLayerKhMethod, 1.0, 6.0, 0),
    Closed(fn::kPileNValue, {kSoil, "「N値(回)」"}, 0.0, 999.99, 2, "N 値は負にならない"),
    Wide(Closed(fn::kPileKh, run_rules::kLayerKh, 0.0, 9999999999.999, 3, "地盤反力係数は負にならない")),
    Wide(Closed(fn::kPileE0, run_rules::kLayerE0, 0.0, 99999999999.99, 2, "変形係数は負にならない")),

    // ---- External forces.
    Closed(fn::kGaibuCaseNo, run_rules::kExaminedCase, 0.0, 9.0, 0, "検討ケースの番号"),
    Closed(fn::kGaibuSeaUnitWeight, {kForces, "「γw (kN/m³)」"}, 0.0, 99.99, 2, kWeightWhy),
    Closed(fn::kGaibuWaveHeight, {kForces, "「入射波高 (m)」"}, 0.0, 99.99, 2, "波高は負にならない"),
    Closed(fn::kGaibuWaveFormula, {kForces, "「揚圧力の計算式」"}, 0.0, 1.0, 0, "0: P = 2･γw･H、1: P = 4･γw･H"),
    Any(fn::kGaibuTraction, {kForces, "「牽引力 (kN/列)」"}, 3, kSignedLoadWhy),
    Any(fn::kGaibuBerthForce, {kForces, "「接岸力 (kN/列)」"}, 3, kSignedLoadWhy),
    Code(fn::kGaibuBerthMode, {kForces, "「接岸時の考え方」"}, cal_codes::BerthMode),
    Code(fn::kGaibuCraneState, {kForces, "「クレーンの状態」"}, cal_codes::CraneState),
    Closed(fn::kGaibuCranePosMode, {kHidden, "「クレーン荷重の行」"}, -32768.0, 32767.0, 0, kOldCraneRowWhy),
    Any(fn::kGaibuCranePos, {kForces, "「クレーン水平荷重作用位置」"}, 3, "作用高さ (m): 上下どちらもあり得る"),
    Any(fn::kGaibuCraneH, {kForces, "「クレーン水平荷重」"}, 3, kSignedLoadWhy),
    Code(fn::kGaibuCraneEqState, {kForces, "「クレーン＋地震時の状態」"}, cal_codes::CraneState),
    Closed(fn::kGaibuCraneEqPosMode, {kHidden, "「クレーン荷重の行」"}, -32768.0, 32767.0, 0, kOldCraneRowWhy),
    Any(fn::kGaibuCraneEqPos, {kForces, "「クレーン水平荷重作用位置」"}, 3, "作用高さ (m): 上下どちらもあり得る"),
    Any(fn::kGaibuCraneEqH, {kForces, "「クレーン水平荷重」"}, 3, kSignedLoadWhy),
    Closed(fn::kGaibuSurcharge, {kForces, "「上載荷重 (kN/m²)」"}, 0.0, 999.999, 3,
           "上載荷重は下向きだけ、1000 kN/m² 未満"),
    Code(fn::kGaibuMomentFlag, {kForces, "「地震時のモーメント」"}, cal_codes::MomentFlag),
    Closed(fn::kGaibuMomentHeight, {kForces, "「作用高さ(m)」"}, 0.0, 999999.999, 3, "上部工からの高さ (m)"),
    Code(fn::kGaibuUpliftFlag, {kForces, "「揚圧力の考慮」"}, cal_codes::UpliftFlag),
    Closed(fn::kGaibuLoadCount, {kForces, "「集中荷重」の行数"}, 0.0, 21.0, 0, kCountWhy),
    Closed(fn::kGaibuLoadsX, {kForces, "「集中荷重」の「位置 X」"}, 0.0, 999999.999, 3, "上部工の端からの位置 (m)"),
    Any(fn::kGaibuLoadsV, {kForces, "「集中荷重」の「V」"}, 3, kSignedLoadWhy),
    Any(fn::kGaibuLoadsH, {kForces, "「集中荷重」の「H」"}, 3, kSignedLoadWhy),
    Any(fn::kGaibuLoadsM, {kForces, "「集中荷重」の「M」"}, 3, kSignedLoadWhy),
    Code(fn::kGaibuLoadsCraneFlag, {kForces, "「集中荷重」の「クレーン」"}, cal_codes::CraneFlag),
    Code(fn::kGaibuLoadsCraneState, {kForces, "「集中荷重」の「クレーンの状態」"}, cal_codes::CraneState),

    // ---- Plasticity of the deck.
    Closed(fn::kBlockCount, {kPlastic, "「部材の数」"}, 0.0, 49.0, 0, kCountWhy),
    Closed(fn::kBlockRigidLen, {kPlastic, "「剛域長」"}, 0.0, 9999999.99, 2, kThicknessWhy),
    Closed(fn::kBlockMemberLen, {kPlastic, "「塑性域長」"}, 0.0, 9999999.99, 2, kThicknessWhy),
    Closed(fn::kBlockMemberAttr, {kPlastic, "「部材の属性」"}, 0.0, 9.0, 0),
    Any(fn::kBlockMphiM, {kPlastic, "「M－φ の M」"}, 3, "正で増えること（M－φ の関係）は関係の表が見る"),
    Any(fn::kBlockMphiPhi, {kPlastic, "「M－φ の φ」"}, 3, "正で増えること（M－φ の関係）は関係の表が見る"),
    Closed(fn::kBlockVertWidthCount, {kPlastic, "「幅の数」"}, 0.0, 10.0, 0, kCountWhy),
    Closed(fn::kBlockBeamAttr, {kPlastic, "「受梁の属性」"}, 0.0, 9.0, 0),
    Closed(fn::kBlockVertWidth, run_rules::kBeamWidthList, 0.0, 999999.999, 3, kThicknessWhy),
};

}  // namespace

// Hands out the one table by reference, so nothing is copied and the rows stay valid while the
// program runs. The vector is filled during start-up, before main; a static initialiser in another
// source file must not call this, as the order between source files is not fixed and the table may
// still be empty.
const std::vector<Domain>& Domains() { return kRows; }

}  // namespace field_domains
