#include "main/model/inputcheck.h"

#include "common/field_domains.h"
#include "common/field_names.h"
#include "common/field_relations.h"

#include "main/model/domaincheck.h"

#include "main/model/exampositions.h"
#include "main/model/writer.h"

#include "platform/userio.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kInputError = "入力値エラー";
constexpr const char* kSettingError = "設定エラー";
constexpr int kDecimals = 6;  // model values shown as text

const InputScreenTexts* registeredScreen = nullptr;

double Value(const std::string& text) { return LeadingNumber(text); }

bool Filled(const std::string& text) { return run_rules::Given(Value(text)); }

/// The group flag of the frame examined along the face line, as the
/// calculation file carries it (0 when no frame is chosen).
int ExaminedGroupFlag(const Project& prj)
{
    const std::size_t entry = static_cast<std::size_t>(prj.ExamPosParaNo + 1);
    return prj.ExamPosParaNo >= 0 && entry < prj.ExamPosPara.size() ? prj.ExamPosPara[entry].GroupFlag : 0;
}

/// A PC deck on fewer pile rows than it needs, in the basic-conditions
/// screen's words; empty when both counts carry the deck.
std::string PileRowsRefusal(PierKind kind, const InputScreenTexts& screen)
{
    static const char* const kCountNames[2] = {"法線平行方向の杭の本数", "法線直角方向の杭の本数"};
    for (int d = 0; d < 2; ++d) {
        const double count = Value(screen.Txt_gm02(d));
        if (run_rules::PileRowsCarryDeck(kind, static_cast<int>(count))) continue;
        return std::string("基本条件画面: ") + kPcPileRowsMessage + "。\n「" + kCountNames[d] + "」が " +
               FormatDouble(count, 0) + " 本です。\n杭列を " + std::to_string(kLeastPcPileRows) +
               " 本以上にして下さい。";
    }
    return {};
}

int16_t Fail(const std::string& message, const char* title)
{
    Ui().MessageBox(message, title, MsgButtons::Ok, MsgIcon::Critical);
    return 1;
}

bool AllFilled(const InputScreenTexts& screen, std::initializer_list<int> gm03)
{
    for (int index : gm03)
        if (!Filled(screen.Txt_gm03(index))) return false;
    return true;
}

const char* const kBelowDatumHint = "標高は基準面 (DL±0) からの高さで、基準面より下は負の値で入力して下さい。";

std::string Level(double v) { return FormatDouble(v, 3) + " m"; }

/// Check 4: the first corrosion range of each pile column, when given by
/// value, lies no higher than the deck bottom. The refusal names the screen,
/// the pile column, the field and both levels; empty when all lie below.
std::string CorrosionAboveDeck(const Project& prj, double deckBottom)
{
    if (prj.KuiTable.empty()) return {};
    const std::vector<KuiRecord>& columns = prj.KuiTable[0];
    for (int j = 1; j <= prj.KuiCountPerp() && j < static_cast<int>(columns.size()); ++j) {
        const KuiFskRecord& fsk = columns[j].KuiFsk;
        if (fsk.FskCount >= 1 && !run_rules::CorrosionUpperBelowDeck(fsk.FskLimitMode[1], fsk.FskUpper[1], deckBottom))
            return CorrosionAboveDeckText(j, fsk.FskUpper[1], deckBottom);
    }
    return {};
}

/// Check 4, for the ground: the design depths (levels of the sea bed) and
/// every soil layer's top lie no higher than the deck bottom. The message
/// names the screen, the item and the value; empty when all lie below.
std::string GroundAboveDeck(const Project& prj, double deckBottom)
{
    for (int side = 0; side < 2; ++side)
        if (!run_rules::DesignDepthBelowDeck(prj.DesignDepth[side], deckBottom))
            return DesignDepthAboveDeckText(side, prj.DesignDepth[side], deckBottom);
    for (int para = 1; para <= prj.KuiCountPara() && para < static_cast<int>(prj.KuiTable.size()); ++para) {
        const std::vector<KuiRecord>& row = prj.KuiTable[para];
        for (int perp = 1; perp <= prj.KuiCountPerp() && perp < static_cast<int>(row.size()); ++perp) {
            const KuiDosoRecord& doso = row[perp].KuiDoso;
            const int layers = std::min<int>(doso.DosoCount, kMaxDosoCount);
            for (int k = 1; k <= layers; ++k)
                if (!run_rules::LevelBelowDeck(doso.DosoTop[k], deckBottom))
                    return LayerTopAboveDeckText(para, perp, k, doso.DosoTop[k], deckBottom);
        }
    }
    return {};
}

}  // namespace

std::string ModelScreenTexts::Txt_gm01(int index) const
{
    switch (index) {
    case 0: return FormatDouble(prj_.DeckLength, kDecimals);
    case 1: return FormatDouble(prj_.DeckWidth, kDecimals);
    case 2: return FormatDouble(prj_.DeckTopLevel, kDecimals);
    case 3: return FormatDouble(prj_.DeckBottomLevel, kDecimals);
    default: return "";
    }
}

std::string ModelScreenTexts::Txt_gm02(int index) const
{
    return index == 0 || index == 1 ? std::to_string(prj_.KuiCount[index]) : "";
}

std::string ModelScreenTexts::Txt_gm03(int index) const
{
    switch (index) {
    case 4:
    case 5:
    case 6: return FormatDouble(prj_.KhParam[index - 4], kDecimals);
    case 7:
    case 8:
    case 9: return FormatDouble(prj_.ConvTol[index - 7], kDecimals);
    case 10: return std::to_string(prj_.IterLimit);
    case 11: return FormatDouble(prj_.DivPitch, kDecimals);
    case 12: return FormatDouble(prj_.KhParam[3], kDecimals);
    case 13: return FormatDouble(prj_.MpFactor, kDecimals);
    case 14: return FormatDouble(prj_.AllowDuctility, kDecimals);
    default: return "";
    }
}

std::string DesignDepthAboveDeckText(int side, double depth, double deckBottom)
{
    return std::string("基本条件画面: 「") + (side == 0 ? "設計水深 前面" : "設計水深 背面") + "」" + Level(depth) +
           " が上部工下端高 " + Level(deckBottom) + " よりも高い位置で入力されています。\n" + kBelowDatumHint;
}

std::string CorrosionAboveDeckText(int column, double upper, double deckBottom)
{
    return "基本条件画面（腐食）: 杭 " + std::to_string(column) + " 列目の第 1 行の「範囲上限 (m)」" + Level(upper) +
           " が上部工下端高 " + Level(deckBottom) + " よりも高い位置で入力されています。\n" +
           "腐食の範囲上限を上部工下端高以下の標高で入力して下さい。" + kBelowDatumHint;
}

std::string LayerTopAboveDeckText(int para, int perp, int layer, double top, double deckBottom)
{
    return "土質条件画面: " + PileWords(para, perp) + "の第 " + std::to_string(layer) + " 層の「層上限の標高」" +
           Level(top) + " が上部工下端高 " + Level(deckBottom) + " よりも高い位置で入力されています。\n" +
           kBelowDatumHint;
}

std::string BatterBeyondTableText(const std::string& shown, const std::string& pile)
{
    const std::string limit = FormatDouble(kSteepestBatterDeg, 0);
    return "杭寸法画面: " + pile + (pile.empty() ? "" : "の") + "「傾斜角」" + shown +
           "は扱えません。\n斜角によるKh値の補正は傾斜角 -" + limit + "～" + limit +
           " 度について定められています。\n「傾斜角」を -" + limit + "～" + limit + " 度の範囲で入力して下さい。";
}

namespace {

/// The deck concrete's strength, the deck's and the PC girders' Young's
/// moduli, the girder count and the clay's X of qu = N / X are given: a box
/// left empty (0) leaves the deck without a concrete, the frame without
/// stiffness, the girder spacing without girders, or a clay layer without N.
/// Empty when they are.
std::string OperandGivenRefusal(const Project& prj)
{
    std::vector<std::pair<const char*, double>> given{{field_name::kConcreteFck, prj.ConcreteFck},
                                                      {field_name::kConcreteE, prj.ConcreteE},
                                                      {field_name::kCtoNDenom, prj.CtoNDenom}};
    if (prj.PierType == PierKind::Pc) {
        given.emplace_back(field_name::kJobukoHoroE, prj.Jobuko.HoroE);
        given.emplace_back(field_name::kJobukoHoroPerGirder, prj.Jobuko.HoroPerGirder);
    }
    for (const auto& [name, value] : given)
        if (!run_rules::Given(value)) {
            const field_domains::Domain& domain = field_domains::DomainOf(name);
            return run_rules::Words(domain.field) + "が入力されていません（0 です）。\n" +
                   field_domains::Allowed(domain) + "の値を入力して下さい。";
        }
    return {};
}

}  // namespace

void SetInputScreenTexts(const InputScreenTexts* screen) { registeredScreen = screen; }

int16_t Chk_InputData(const InputScreenTexts& screen, const Project& prj)
{
    if (!Filled(screen.Txt_gm01(0)) || !Filled(screen.Txt_gm01(1)))
        return Fail("横桟橋の上部工の寸法が入力されていません", kInputError);
    if (!run_rules::DeckLevelsInOrder(Value(screen.Txt_gm01(2)), Value(screen.Txt_gm01(3))))
        return Fail("横桟橋の上部工下端高・上部工下端高の入力が正しくありません", kInputError);
    if (!Filled(screen.Txt_gm02(0)) || !Filled(screen.Txt_gm02(1)))
        return Fail("杭の本数が入力されていません", kInputError);
    if (const std::string rows = PileRowsRefusal(prj.PierType, screen); !rows.empty()) return Fail(rows, kInputError);
    if (const std::string corrosion = CorrosionAboveDeck(prj, prj.DeckBottomLevel); !corrosion.empty())
        return Fail(corrosion, kInputError);
    if (const std::string ground = GroundAboveDeck(prj, Value(screen.Txt_gm01(3))); !ground.empty())
        return Fail(ground, kInputError);
    if (!run_rules::FrameStudiable(prj.CalDirection, prj.ExamPosParaRows, ExaminedGroupFlag(prj)))
        return Fail("本システムでは組杭の法線検討方向の検討はできません", kSettingError);
    if (!AllFilled(screen, {4, 5, 6, 12})) return Fail("設計震度が入力されていません", kInputError);
    if (!AllFilled(screen, {14})) return Fail("許容塑性率が入力されていません", kInputError);
    if (!AllFilled(screen, {7, 8, 9, 10, 11})) return Fail("収束計算条件が入力されていません", kInputError);
    if (!AllFilled(screen, {13})) return Fail("全塑性モーメントの補正係数が入力されていません", kInputError);
    if (const std::string refusal = OperandGivenRefusal(prj); !refusal.empty()) return Fail(refusal, kInputError);
    return 0;
}

std::optional<std::string> ReadPileRowsRefusal(const Project& prj)
{
    static const char* const kCountNames[2] = {"法線平行方向の杭の本数", "法線直角方向の杭の本数"};
    for (int d = 0; d < 2; ++d) {
        const int count = prj.KuiCount[static_cast<std::size_t>(d)];
        // No rows yet: the box stays empty.
        if (count <= 0 || run_rules::PileRowsCarryDeck(prj.PierType, count)) continue;
        const std::string least = std::to_string(kLeastPcPileRows);
        return std::string("基本条件画面: ") + kPcPileRowsMessage + "。\n「" + kCountNames[d] + "」が " +
               std::to_string(count) + " 本です。\n杭列を " + least + " 本以上にするか、「桟橋種類」をＲＣ桟橋にした" +
               "データを読み込んで下さい。";
    }
    return std::nullopt;
}

int16_t Chk_InputData()
{
    if (registeredScreen) return Chk_InputData(*registeredScreen, Prj);
    return Chk_InputData(ModelScreenTexts(Prj), Prj);
}

std::string GivenBeforeSaveRefusal(const Project& prj) { return OperandGivenRefusal(prj); }

std::string PileWords(int i, int j) { return run_rules::PileWords(i, j); }

std::vector<std::string> FramePileWords(const Project& prj)
{
    std::vector<std::string> words;
    for (const auto& [i, j] : FramePileCells(prj)) words.push_back(PileWords(i, j));
    return words;
}

pile_geometry::Deck DeckOf(const Project& prj)
{
    pile_geometry::Deck deck;
    deck.kind = prj.PierType;
    deck.topLevel = AsWritten(prj.DeckTopLevel, field_pattern::kLevel);
    deck.bottomLevel = AsWritten(prj.DeckBottomLevel, field_pattern::kLevel);
    deck.apronPercent = AsWritten(prj.Jobuko.Apron, field_pattern::kApron);
    deck.pavement = AsWritten(prj.Jobuko.CurbPaveThick, field_pattern::kPavement);
    for (std::size_t k = 0; k < deck.beamDim.size(); ++k)
        deck.beamDim[k] = AsWritten(prj.Jobuko.BeamDim[k], field_pattern::kBeamDim);
    deck.lengthFromUnderside = prj.KuiLengthMode != FileCode(cal_codes::PileHead::MidDeck);
    return deck;
}

PileAxis AxisOf(const Project& prj, int i, int j)
{
    const KuiDimRecord& dim = prj.KuiTable[i][j].KuiDim;
    const double x = j < static_cast<int>(prj.KuiSpanPerp.size()) ? prj.KuiSpanPerp[j] : 0.0;
    return pile_geometry::AxisOf(DeckOf(prj),
                                 AsWritten(x, field_pattern::kSpacing),
                                 AsWritten(dim.TiltAngle, field_pattern::kTiltAngle),
                                 AsWritten(dim.Length, field_pattern::kPileLength));
}

namespace {

std::string Metres(double v) { return FormatDouble(v, 3) + " m"; }
std::string MmText(double v) { return FormatDouble(v, 2) + " mm"; }

/// With the rigid zone, the embedded length from the head is rigid: it must
/// end above the tip and above the top of soil layer 1 (run_rules). The
/// refusal names the pile and the lengths; empty when it ends above both.
std::string RigidZoneRefusal(const Project& prj, int i, int j)
{
    const KuiRecord& pile = prj.KuiTable[i][j];
    const double embed = pile.KuiDim.EmbedLength;
    const PileAxis axis = AxisOf(prj, i, j);
    const KuiDosoRecord& soil = pile.KuiDoso;
    const std::optional<double> ground =
        soil.DosoCount >= 1 ? std::optional(AsWritten(soil.DosoTop[1], field_pattern::kLevel)) : std::nullopt;
    const double length = AsWritten(pile.KuiDim.Length, field_pattern::kPileLength);
    const run_rules::RigidZoneFault fault =
        run_rules::CheckRigidZone(axis, length, AsWritten(embed, field_pattern::kPileLength), ground);
    const std::string least = Metres(run_rules::kLeastFlexible_m);
    const std::string where = "杭寸法画面: " + PileWords(i, j) + "の「埋込み長」" + Metres(embed) + "（杭頭の剛域）が";
    switch (fault) {
    case run_rules::RigidZoneFault::None: return {};
    case run_rules::RigidZoneFault::ReachesTip:
        return where + "杭先端まで達しています（杭頭から杭先端まで " + Metres(length + axis.deckEmbed) +
               "）。\n剛域の下に " + least + " 以上の杭が残るよう、「埋込み長」を短くするか「杭長」を長くして下さい。";
    case run_rules::RigidZoneFault::ReachesGround:
        return where + "地盤に達しています（杭頭 標高 " + Metres(axis.head) + " から土質条件画面の第 1 層の上限 標高 " +
               Metres(*ground) + " まで " + Metres(axis.HeadToLevel(*ground)) + "）。\n剛域が地盤より " + least +
               " 以上上で終わるよう、「埋込み長」を短くするか、「剛域の考慮」を「考慮しない」にして下さい。";
    }
    return {};
}

/// With the length typed from the deck's underside, an underside typed above
/// the head node (in a PC cap beam) shortens the frame's pile: the typed
/// length must reach below the head (run_rules). The refusal names the pile
/// and the lengths; empty when it does.
std::string UndersideRefusal(const Project& prj, int i, int j)
{
    const PileAxis axis = AxisOf(prj, i, j);
    const double length = prj.KuiTable[i][j].KuiDim.Length;
    if (run_rules::LengthReachesBelowHead(axis, AsWritten(length, field_pattern::kPileLength))) return {};
    return "杭寸法画面: " + PileWords(i, j) + "の「杭全長」" + Metres(length) +
           " が、「杭頭位置」を「上部工下端」とした基本条件画面の「上部工下端高」" + Metres(prj.DeckBottomLevel) +
           " から受梁の中の杭頭（標高 " + Metres(axis.head) + "）までの " + Metres(-axis.deckEmbed) +
           " に達しません。\n杭頭より " + Metres(run_rules::kLeastFlexible_m) +
           " 以上下に杭先端が来るよう、「杭全長」か「上部工下端高」を見直して下さい。";
}

/// The pile row whose soil resolves the corrosion ranges of column j that end
/// at the virtual ground surface: the first row of the examined frame across
/// the face line (the frame model divides it first).
int CorrosionGroundRow(const Project& prj, int i)
{
    const int entry = prj.ExamPosPerpNo + 1;
    if (entry >= 1 && entry < static_cast<int>(prj.ExamPosPerp.size())) {
        const int row = prj.ExamPosPerp[static_cast<std::size_t>(entry)].FirstRow;
        if (row >= 1 && row <= prj.KuiCountPara() && row < static_cast<int>(prj.KuiTable.size())) return row;
    }
    return i;
}

/// The corrosion ranges of column j over pile row i, levels and allowances
/// as the calculation file carries them.
std::vector<run_rules::CorrosionRange> CorrosionRanges(const Project& prj, int i, int j)
{
    const KuiFskRecord& fsk = prj.KuiTable[0][j].KuiFsk;
    const int row = CorrosionGroundRow(prj, i);
    const KuiDosoRecord& groundSoil = prj.KuiTable[row][j].KuiDoso;
    const double ground =
        groundSoil.DosoCount >= 1 ? AsWritten(groundSoil.DosoTop[1], field_pattern::kLevel) : AxisOf(prj, row, j).tip;
    const double soffit = AxisOf(prj, i, j).soffit;
    std::vector<run_rules::CorrosionRange> ranges;
    const int count = std::clamp<int>(fsk.FskCount, 0, kMaxFskCount);
    for (int k = 1; k <= count; ++k)
        ranges.push_back(
            {run_rules::CorrosionUpperLevel(
                 fsk.FskLimitMode[k], AsWritten(fsk.FskUpper[k], field_pattern::kFskUpper), ground, soffit),
             run_rules::CorrosionAllowance(AsWritten(fsk.FskRate[k], field_pattern::kFskRate),
                                           fsk.FskProtect[k],
                                           AsWritten(prj.ServiceLife, field_pattern::kYears),
                                           AsWritten(prj.CathodicYears, field_pattern::kYears),
                                           AsWritten(prj.CathodicRate, field_pattern::kCathodicRate))});
    return ranges;
}

/// Every corrosion range that reaches a part of pile KuiTable(i)(j) leaves
/// steel of that part (run_rules). The refusal names the range, the pile and
/// the part; empty when every part keeps steel.
std::string CorrosionRefusal(const Project& prj, int i, int j)
{
    const KuiDimRecord& dim = prj.KuiTable[i][j].KuiDim;
    const run_rules::PileSection section{
        AsWritten(dim.SectChangePos, field_pattern::kPileLength),
        {AsWritten(dim.Thick[0], field_pattern::kThick), AsWritten(dim.Thick[1], field_pattern::kThick)},
        AsWritten(dim.Diameter, field_pattern::kDiameter)};
    const std::vector<run_rules::CorrosionRange> ranges = CorrosionRanges(prj, i, j);
    const std::optional<run_rules::CorrosionFault> fault =
        run_rules::CheckCorrosion(AxisOf(prj, i, j), section, ranges);
    if (!fault) return {};
    const bool joint = section.sectChangePos > 0;
    const int part = fault->part;
    const char* wallField = !joint ? "「肉厚」" : part == 0 ? "「肉厚」（接合より上）" : "「接合より下の肉厚」";
    const std::string limit =
        fault->throughWall ? wallField + MmText(dim.Thick[part]) : "「杭径」の半分 " + MmText(dim.Diameter / 2.0);
    static constexpr const char* kWhatToChange =
        "腐食後も鋼材が残るよう、この行の「腐食速度(mm/年)」か「防食方法」、耐用年数を見直すか、"
        "杭寸法画面で肉厚を厚くして下さい。";
    constexpr double kMmPerM = 1.0e3;
    return "基本条件画面（腐食）: 杭 " + std::to_string(j) + " 列目の第 " + std::to_string(fault->range + 1) +
           " 行の腐食代（耐用年数 " + FormatDouble(prj.ServiceLife, 0) + " 年）" +
           MmText(ranges[static_cast<std::size_t>(fault->range)].allowance * kMmPerM) + " が、杭寸法画面の" +
           PileWords(i, j) + "の" + limit + " 以上です。\n" + kWhatToChange;
}

/// Open's words of CorrosionRefusal, those of the calculation file's reader:
/// the range, the screen's field, the allowance and the wall it eats.
std::string CorrosionNotice(const Project& prj, int i, int j)
{
    const KuiDimRecord& dim = prj.KuiTable[i][j].KuiDim;
    const bool joint = dim.SectChangePos > 0;
    for (int part = 0; part < (joint ? 2 : 1); ++part)
        if (!run_rules::SizeGiven(dim.Thick[part])) return {};  // a pile not yet filled: the run check names it
    if (!run_rules::SizeGiven(dim.Length) || !run_rules::SizeGiven(dim.Diameter)) return {};
    const std::vector<run_rules::CorrosionRange> ranges = CorrosionRanges(prj, i, j);
    const std::optional<run_rules::CorrosionFault> fault = run_rules::CheckCorrosion(
        AxisOf(prj, i, j),
        {AsWritten(dim.SectChangePos, field_pattern::kPileLength),
         {AsWritten(dim.Thick[0], field_pattern::kThick), AsWritten(dim.Thick[1], field_pattern::kThick)},
         AsWritten(dim.Diameter, field_pattern::kDiameter)},
        ranges);
    if (!fault) return {};
    constexpr double kMmPerM = 1.0e3;
    const std::string eaten =
        fault->throughWall ? run_rules::Words(run_rules::kPileThick[fault->part]) + " " + MmText(dim.Thick[fault->part])
                           : run_rules::Words(run_rules::kPileDiameter) + " の半分 " + MmText(dim.Diameter / 2.0);
    return "杭 " + std::to_string(j) + " 列目の第 " + std::to_string(fault->range + 1) + " 行の" +
           run_rules::Words(run_rules::kCorrosionRate) + "による腐食代（耐用年数 " + FormatDouble(prj.ServiceLife, 0) +
           " 年）" + MmText(ranges[static_cast<std::size_t>(fault->range)].allowance * kMmPerM) + " が" +
           PileWords(i, j) + "の" + eaten + " 以上で、鋼材が残りません";
}

/// "2b + 2(2c + d) + e": the cap beam's length from its parts, with n
/// general stretches (a haunch c on each side of a general part d) and
/// inner pile-head parts e.
std::string CapBeamLengthWords(const run_rules::CapBeamParts& parts)
{
    const auto times = [](int n, const std::string& part) { return n == 1 ? part : std::to_string(n) + part; };
    std::string words = "2b + " + times(parts.stretches, "(2c + d)");
    if (parts.innerParts > 0) words += " + " + times(parts.innerParts, "e");
    return words;
}

/// With the frame along the cap beams (a PC pier), the beam built from its
/// parts b to e runs through the frame's pile heads from one deck edge to
/// the other: its length is the deck's along the frame (run_rules). The
/// refusal names both lengths; empty when they agree.
std::string CapBeamRefusal(const Project& prj)
{
    if (!run_rules::FrameAlongCapBeam(prj.PierType, prj.BeamDir, prj.CalDirection)) return {};
    std::array<double, 7> dim{};
    for (std::size_t k = 0; k < dim.size(); ++k) dim[k] = AsWritten(prj.Jobuko.BeamDim[k], field_pattern::kBeamDim);
    // The pile lines under the beam.
    const int lines = prj.ExamPosCount[prj.CalDirection == StudyDirection::Perp ? 1 : 0];
    const double beam = run_rules::CapBeamLength(dim, lines);
    const bool width = prj.CalDirection == StudyDirection::Perp;
    const double deck = AsWritten(width ? prj.DeckWidth : prj.DeckLength, field_pattern::kDeckExtent);
    if (run_rules::CapBeamSpansDeck(beam, deck)) return {};
    const std::string field = width ? "「幅」" : "「延長」";
    return "上部工画面: 「受梁－桁長諸元」による受梁の長さ " + CapBeamLengthWords(run_rules::CapBeamPartsOf(lines)) +
           " = " + Metres(beam) + "（受梁の下の杭 " + std::to_string(lines) + " 列）が、基本条件画面の上部工の" +
           field + Metres(deck) + " と異なります。\n受梁が上部工の端から端まで杭頭を通るよう、b～e か" + field +
           "を見直して下さい。";
}

/// An RC deck's slab is its depth less its pavement (RcSlabThick): a
/// pavement as thick as the deck leaves no slab to analyse. Empty when the
/// slab, to the millimetre the file keeps, is thicker than nothing.
std::string SlabThickRefusal(const Project& prj)
{
    if (prj.PierType != PierKind::Rc || run_rules::SlabLeft(AsWritten(RcSlabThick(prj), field_pattern::kSlabThick)))
        return {};
    return "上部工画面: 「ブロック諸元」の「舗装厚」" + Metres(prj.Jobuko.PaveThick) +
           " が、基本条件画面の上部工天端高と上部工下端高の差 " + Metres(prj.DeckTopLevel - prj.DeckBottomLevel) +
           " 以上で、床版の厚さが残りません。\n舗装厚か上部工天端高・上部工下端高を見直して下さい。";
}

/// Each soil layer of a pile of the examined frame is ground the analysis
/// uses, with what its Kh method needs: an N value or a cohesion (a layer
/// with neither is no ground to the analysis, and a Kh or E0 typed for it
/// reaches no spring), a unit weight, the Kh of method 1 and the E0 of
/// method 5 (the frame model's soil check, in the screens' words). The
/// refusal names the pile, the layer, the fields and what to change; empty
/// when every layer has them.
std::string SoilLayerRefusal(const Project& prj)
{
    using run_rules::LayerFault;
    for (const auto& [i, j] : FramePileCells(prj)) {
        if (i >= static_cast<int>(prj.KuiTable.size()) || j >= static_cast<int>(prj.KuiTable[i].size())) continue;
        const KuiDosoRecord& soil = prj.KuiTable[i][j].KuiDoso;
        const int layers = std::clamp<int>(soil.DosoCount, 0, kMaxDosoCount);
        for (int k = 1; k <= layers; ++k) {
            const std::string where = "土質条件画面: " + PileWords(i, j) + "の第 " + std::to_string(k) + " 層";
            const run_rules::LayerValues layer{AsWritten(soil.NValue[k], field_pattern::kNValue),
                                               AsWritten(soil.Cohesion[k], field_pattern::kCohesion),
                                               AsWritten(soil.UnitWeight[k], field_pattern::kSoilUnitWeight),
                                               cal_codes::KhMethodOfFileCode(soil.KhMethod[k]),
                                               AsWritten(soil.Kh[k], field_pattern::kKh),
                                               AsWritten(soil.E0[k], field_pattern::kE0)};
            switch (run_rules::CheckLayer(layer)) {
            case LayerFault::None: break;
            case LayerFault::NoGround: {
                std::string lost = "この層の地盤反力は解析に入りません";
                if (layer.Method == cal_codes::KhMethod::Given && layer.Kh > 0)
                    lost = "入力した「地盤反力係数 Kh」" + FormatDouble(soil.Kh[k], 1) + " が解析に使われません";
                else if (layer.Method == cal_codes::KhMethod::RoadBridgeE0 && layer.E0 > 0)
                    lost = "入力した「変形係数 E0」" + FormatDouble(soil.E0[k], 1) + " が解析に使われません";
                return where + "は「N値(回)」も「粘着力Co」も 0 で、解析では地盤として扱われないため、" + lost +
                       "。\nこの層の「N値(回)」か「粘着力Co」を入力して下さい。";
            }
            case LayerFault::NoUnitWeight:
                return where + "の「単位体積重量(kN/m3)」が入力されていません。\n単位体積重量を入力して下さい。";
            case LayerFault::NoKh:
                return where + "は「Kh値の計算方法」が 1（直接入力）ですが、「地盤反力係数 Kh」が入力されていません。" +
                       "\nKh を入力するか、Kh値の計算方法を選び直して下さい。";
            case LayerFault::NoE0:
                return where + "は「Kh値の計算方法」が 5（E0値→Kh値）ですが、「変形係数 E0」が入力されていません。" +
                       "\nE0 を入力するか、Kh値の計算方法を選び直して下さい。";
            }
        }
    }
    return {};
}

/// A pile of the examined frame stands in the ground (a soil layer's top
/// above its tip): the pushover needs one. Empty when one does.
std::string FrameInGroundRefusal(const Project& prj)
{
    Project framed = prj;  // the examined frames as the screens rebuild them from the pile rows
    Build_ExamPositions(framed, {framed.KuiCountPara(), framed.KuiCountPerp()});
    std::vector<field_domains::FramePileGround> piles;
    for (const auto& [i, j] : FramePileCells(framed)) {
        if (i >= static_cast<int>(prj.KuiTable.size()) || j >= static_cast<int>(prj.KuiTable[i].size())) return {};
        const KuiDosoRecord& soil = prj.KuiTable[i][j].KuiDoso;
        field_domains::FramePileGround& pile = piles.emplace_back();
        pile.name = PileWords(i, j);
        for (int k = 1; k <= std::clamp<int>(soil.DosoCount, 0, kMaxDosoCount); ++k)
            pile.layerTops.push_back(AsWritten(soil.DosoTop[k], field_pattern::kLevel));
        pile.tip = AxisOf(prj, i, j).tip;
    }
    const std::string why = field_domains::FrameOutOfGround(piles);
    return why.empty() ? why : std::string(run_rules::kLayerTop.screen) + ": " + why;
}

/// The seismic case examined is one the external-force screen offers (one
/// the project's case flags examine): otherwise the writer's case and the
/// flags' cases part, and the programs would load one case and print the
/// other. The refusal names the case read and the one the screen offers;
/// empty when it is offered.
std::string ExaminedCaseRefusal(const Project& prj)
{
    constexpr int kParallelOffset = 6;
    const int stored = prj.GaibuCaseNo >= kParallelOffset ? prj.GaibuCaseNo - kParallelOffset : prj.GaibuCaseNo;
    const int flag = stored >= 0 && stored < static_cast<int>(prj.CaseFlag.size())
                         ? prj.CaseFlag[static_cast<std::size_t>(stored)]
                         : FileCode(cal_codes::CaseUse::Skipped);
    if (run_rules::CaseOffered(stored, flag)) return {};
    const int16_t offered = OfferedGaibuCase(prj);
    const auto named = [](int code) { return "「" + LoadCaseName(code) + "」"; };
    const std::string choose = offered != prj.GaibuCaseNo ? "（" + named(offered) + "など）" : std::string();
    return "他外力画面: 検討ケース" + named(prj.GaibuCaseNo) + "は、このデータで検討するケースにありません。\n" +
           "他外力画面で検討ケースを一覧から" + choose + "選び直して下さい。";
}

/// Across the cap beams, each cap beam's width has its item in the deck
/// screen's width list, where a nonlinear vertical part takes its M-φ
/// points; empty when each has one or the points are not used.
std::string BeamMphiRefusal(const Project& prj)
{
    const BlockModelRecord& model = prj.Jobuko.BlockModel;
    std::vector<double> beams, listed;
    for (int k = 1; k <= prj.Jobuko.BeamCount && k < static_cast<int>(prj.Jobuko.BeamRows.size()); ++k)
        beams.push_back(AsWritten(prj.Jobuko.BeamRows[static_cast<std::size_t>(k)].Width, field_pattern::kBeamDim));
    for (int v = 0; v < std::min<int>(model.VertWidthCount, kMaxVertWidths); ++v)
        listed.push_back(AsWritten(model.VertWidth[static_cast<std::size_t>(v)], field_pattern::kBeamDim));
    const int beam =
        run_rules::BeamWithoutMphi(prj.PierType, prj.BeamDir, prj.CalDirection, model.BeamAttr[1], beams, listed);
    if (beam < 0) return {};
    return "上部工画面: 受梁 " + std::to_string(beam + 1) + " 列目の幅 " +
           Metres(beams[static_cast<std::size_t>(beam)]) + "（その列の最も大きい杭径）が" +
           run_rules::kBeamWidthList.caption + "の一覧になく、受梁(鉛直部)の M-φ が与えられていません。\n" +
           "杭寸法画面で列ごとの杭径を見直すか、受梁(鉛直部)の「属性」を線形にして下さい。";
}

/// The tip values the driving screen shows for the work method (and, for
/// inner excavation, the tip treatment), with their captions; none where
/// the method's tip resistance takes no typed value.
std::vector<std::pair<const char*, double KuiDrivingRecord::*>> TipFields(const Project& prj)
{
    using D = KuiDrivingRecord;
    using Lines = std::vector<double D::*>;
    // Each driving method's lines in the order the writer writes them.
    static const Lines kDriven{&D::TipN, &D::MeanN4D, &D::PlugRatio};
    static const Lines kInnerExcavation{&D::EmbedRatio, &D::TipNBlow, &D::TipNMilkSand, &D::TipNMilkGravel, &D::TipQu};
    static const Lines kEmbedded{&D::PlugEffect, &D::TipNEmbed};
    using cal_codes::PileInstall;
    const Lines& lines = prj.DrivingMethod == FileCode(PileInstall::Driven)            ? kDriven
                         : prj.DrivingMethod == FileCode(PileInstall::InnerExcavation) ? kInnerExcavation
                                                                                       : kEmbedded;
    std::vector<std::pair<const char*, double D::*>> fields;
    for (const auto& [caption, line] : run_rules::TipFields(prj.DrivingMethod, prj.NakaboriMethod))
        fields.emplace_back(caption, lines[static_cast<std::size_t>(line)]);
    return fields;
}

/// The piles whose tip values are all 0, as a pile added by raising a
/// pile-row count starts: none typed. The refusal names them (the first
/// few) and the fields; empty when every pile has one.
std::string MissingTipRefusal(const Project& prj, int rows, const std::function<int(int)>& columnsOf)
{
    const auto fields = TipFields(prj);
    if (fields.empty()) return {};
    constexpr int kNamedPiles = 5;
    std::string named;
    int missing = 0;
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= columnsOf(i); ++j) {
            const KuiDrivingRecord& tip = prj.KuiTable[i][j].KuiDriving;
            if (std::any_of(fields.begin(), fields.end(), [&](const auto& f) { return tip.*f.second != 0; })) continue;
            if (++missing <= kNamedPiles) named += "\n  " + PileWords(i, j);
        }
    if (missing == 0) return {};
    if (missing > kNamedPiles) named += "\n  ほか " + std::to_string(missing - kNamedPiles) + " 本";
    std::string captions;
    for (const auto& f : fields) captions += std::string("「") + f.first + "」";
    return "杭打設画面: 次の杭の" + captions + "が入力されていません（すべて 0 です）。" + named +
           "\n杭先端の値を入力して下さい（杭の列数を増やして加わった杭は 0 から始まります）。";
}

}  // namespace

std::vector<std::string> CorrosionNotices(const Project& prj)
{
    std::vector<std::string> notices;
    const int rows = std::min<int>(prj.KuiCount[0], static_cast<int>(prj.KuiTable.size()) - 1);
    for (int i = 1; i <= rows; ++i) {
        const int columns = std::min<int>(prj.KuiCount[1], static_cast<int>(prj.KuiTable[i].size()) - 1);
        for (int j = 1; j <= columns && j < static_cast<int>(prj.KuiTable[0].size()); ++j)
            if (std::string notice = CorrosionNotice(prj, i, j); !notice.empty()) notices.push_back(std::move(notice));
    }
    return notices;
}

namespace {

/// A pile whose nonlinear model takes typed points ("直接入力") has them:
/// the first pile whose M-φ points are all 0 is named.
std::string MphiGivenRefusal(const Project& prj, int rows, const std::function<int(int)>& columnsOf)
{
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= columnsOf(i); ++j) {
            const KuiDimRecord& dim = prj.KuiTable[i][j].KuiDim;
            const bool empty = dim.Moment == std::array<double, 3>{} && dim.Curvature == std::array<double, 3>{};
            if (dim.NLModel == field_relations::kTypedMphiModel && empty)
                return "杭寸法画面: " + PileWords(i, j) + "の" + field_relations::kPileMphi[0].caption +
                       field_relations::kPileMphi[1].caption +
                       "が入力されていません。\n鋼管杭の非線形モデル「直接入力」の点1～点3を入力して下さい。";
        }
    return {};
}

}  // namespace

int16_t Chk_RunInput(const Project& prj)
{
    const int rows = std::min<int>(prj.KuiCount[0], static_cast<int>(prj.KuiTable.size()) - 1);
    auto columnsOf = [&](int i) {
        return std::min<int>(prj.KuiCount[1], static_cast<int>(prj.KuiTable[i].size()) - 1);
    };
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= columnsOf(i); ++j) {
            const KuiDimRecord& dim = prj.KuiTable[i][j].KuiDim;
            if (!run_rules::SizeGiven(dim.Length))
                return Fail("杭寸法画面: " + PileWords(i, j) +
                                "の「杭全長」が入力されていません。\n杭全長を入力して下さい。",
                            kInputError);
            if (!run_rules::SizeGiven(dim.Diameter))
                return Fail("杭寸法画面: " + PileWords(i, j) +
                                "の「杭径」が入力されていません。\n杭径を入力して下さい。",
                            kInputError);
            // The file carries the batter to 0.1 degree.
            if (!run_rules::BatterWithinTable(AsWritten(dim.TiltAngle, field_pattern::kTiltAngle)))
                return Fail(BatterBeyondTableText(FormatDouble(dim.TiltAngle, 3) + " 度", PileWords(i, j)),
                            kInputError);
            // The wall below the joint is only used with a joint.
            for (int part = 0; part < (dim.SectChangePos > 0 ? 2 : 1); ++part)
                if (!run_rules::SizeGiven(dim.Thick[part])) {
                    const char* field = part == 0 ? "「肉厚」" : "「接合より下の肉厚」";
                    return Fail("杭寸法画面: " + PileWords(i, j) + "の" + field + "が入力されていません。\n" + field +
                                    "を入力して下さい。",
                                kInputError);
                }
        }
    }
    if (const std::string refusal = MissingTipRefusal(prj, rows, columnsOf); !refusal.empty())
        return Fail(refusal, kInputError);
    if (const std::string refusal = MphiGivenRefusal(prj, rows, columnsOf); !refusal.empty())
        return Fail(refusal, kInputError);
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= columnsOf(i); ++j) {
            const KuiDosoRecord& soil = prj.KuiTable[i][j].KuiDoso;
            const int layers = std::clamp<int>(soil.DosoCount, 0, kMaxDosoCount);
            for (int k = 1; k <= layers; ++k)
                // A file may hold the clay method 6; the screen's list offers 1 to 5.
                if (!run_rules::KhMethodKnown(soil.KhMethod[k]))
                    return Fail(std::string(run_rules::kLayerKhMethod.screen) + ": " + PileWords(i, j) + "の第 " +
                                    std::to_string(k) + " 層の" + run_rules::kLayerKhMethod.caption +
                                    "が入力されていません。\n1～5 のいずれかを選んで下さい。",
                                kInputError);
        }
    }
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= columnsOf(i); ++j) {
            if (const std::string refusal = UndersideRefusal(prj, i, j); !refusal.empty())
                return Fail(refusal, kInputError);
            if (prj.RigidZone != 0)
                if (const std::string refusal = RigidZoneRefusal(prj, i, j); !refusal.empty())
                    return Fail(refusal, kInputError);
            if (j < static_cast<int>(prj.KuiTable[0].size()))
                if (const std::string refusal = CorrosionRefusal(prj, i, j); !refusal.empty())
                    return Fail(refusal, kInputError);
        }
    if (const std::string refusal = CapBeamRefusal(prj); !refusal.empty()) return Fail(refusal, kInputError);
    if (const std::string refusal = SlabThickRefusal(prj); !refusal.empty()) return Fail(refusal, kInputError);
    if (const std::string refusal = FrameInGroundRefusal(prj); !refusal.empty()) return Fail(refusal, kInputError);
    if (const std::string refusal = SoilLayerRefusal(prj); !refusal.empty()) return Fail(refusal, kInputError);
    if (const std::string refusal = ExaminedCaseRefusal(prj); !refusal.empty()) return Fail(refusal, kInputError);
    if (const std::string refusal = BeamMphiRefusal(prj); !refusal.empty()) return Fail(refusal, kInputError);
    // A 0 is an empty box: Chk_InputData and the size rules above refuse those the run needs.
    if (const std::vector<std::string> refusals = DomainRefusals(prj, true); !refusals.empty())
        return Fail(refusals.front(), kInputError);
    return 0;
}
