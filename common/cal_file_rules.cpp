// The run's rules on the calculation file's values, as ReadCalFile reads them.
#include "common/cal_file_rules.h"
#include "common/run_rules.h"

#include "common/cal_axes.h"
#include "common/cal_lines.h"
#include "common/field_domains.h"
#include "platform/textfile.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

using namespace cal_codes;
using namespace cal_file_rules;

// The rules on the pile axis (run_rules), once the piles' soil is read.

std::string Metres3(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

/// The length typed from the underside reaches below the head; the rigid
/// zone ends above the tip and the ground.
void CheckPileLengths(const CalLines& in, const CalFile& f, std::size_t p, const AxisLines& lines)
{
    const cal::Pile& pile = f.Piles[p];
    const pile_geometry::Axis axis = AxisOf(f, p);
    const std::string item = PileWordsAt(f, p) + "の";
    const double length = pile.Spec.Length, embed = pile.Spec.EmbedLength;
    if (!run_rules::LengthReachesBelowHead(axis, length))
        RefuseField(in,
                    lines.length[p],
                    item,
                    run_rules::kPileLength,
                    " " + Shown(length) + " m が" + run_rules::Words(run_rules::kDeckBottomLevel) + " " +
                        Shown(f.DeckBottomLevel) + " m から受梁の中の杭頭（標高 " + Metres3(axis.head) + " m）までの " +
                        Metres3(-axis.deckEmbed) + " m に達しません（杭頭より " + Metres3(run_rules::kLeastFlexible_m) +
                        " m 以上下に杭先端が要ります）");
    if (f.RigidZone == 0) return;
    const std::optional<double> ground = pile.Layers.empty() ? std::nullopt : std::optional(pile.Layers.front().Top);
    const std::string rigid = " " + Shown(embed) + " m（杭頭の剛域）が";
    switch (run_rules::CheckRigidZone(axis, length, embed, ground)) {
    case run_rules::RigidZoneFault::None: return;
    case run_rules::RigidZoneFault::ReachesTip:
        RefuseField(in,
                    lines.embed[p],
                    item,
                    run_rules::kEmbedLength,
                    rigid + "杭先端まで達しています（杭頭から杭先端まで " + Metres3(length + axis.deckEmbed) + " m）");
    case run_rules::RigidZoneFault::ReachesGround:
        RefuseField(in,
                    lines.embed[p],
                    item,
                    run_rules::kEmbedLength,
                    rigid + "地盤に達しています（杭頭 標高 " + Metres3(axis.head) + " m から第 1 層の上限 標高 " +
                        Shown(*ground) + " m まで " + Metres3(axis.HeadToLevel(*ground)) + " m、剛域の下に " +
                        Metres3(run_rules::kLeastFlexible_m) + " m 以上要ります）");
    }
}

/// Every corrosion range that reaches a part of pile p leaves steel of it.
/// A range up to the ground ends at the soil (or the tip) of the column's
/// pile in the examined frame's first row, which the frame model divides first.
void CheckPileCorrosion(const CalLines& in, const CalFile& f, std::size_t p, const AxisLines& lines)
{
    const std::size_t perp = static_cast<std::size_t>(std::max(f.KuiCountPerp, 1));
    const std::size_t column = p % perp;
    const std::size_t groundPile = static_cast<std::size_t>(f.ExamPerp.First) * perp + column;
    const double ground =
        f.Piles.at(groundPile).Layers.empty() ? AxisOf(f, groundPile).tip : f.Piles[groundPile].Layers.front().Top;
    const pile_geometry::Axis axis = AxisOf(f, p);
    std::vector<run_rules::CorrosionRange> ranges;
    for (const cal::CorrosionRow& row : f.Corrosion.at(column))
        ranges.push_back(
            {run_rules::CorrosionUpperLevel(row.LimitMode, row.Upper, ground, axis.soffit),
             run_rules::CorrosionAllowance(row.Rate, row.Protect, f.ServiceLife, f.CathodicYears, f.CathodicRate)});
    const cal::PileSpec& s = f.Piles[p].Spec;
    const std::optional<run_rules::CorrosionFault> fault =
        run_rules::CheckCorrosion(axis, {s.SectChangePos, s.Thick, s.Diameter}, ranges);
    if (!fault) return;
    constexpr double kMmPerM = 1.0e3;
    const double allowance_mm = ranges[static_cast<std::size_t>(fault->range)].allowance * kMmPerM;
    const std::string eaten =
        fault->throughWall
            ? run_rules::Words(run_rules::kPileThick[fault->part]) + " " + Shown(s.Thick[fault->part]) + " mm"
            : run_rules::Words(run_rules::kPileDiameter) + " " + Shown(s.Diameter) + " mm の半分";
    RefuseField(in,
                lines.corrosion[column][static_cast<std::size_t>(fault->range)],
                "杭 " + std::to_string(column + 1) + " 列目の第 " + std::to_string(fault->range + 1) + " 行の",
                run_rules::kCorrosionRate,
                "による腐食代（耐用年数 " + Shown(f.ServiceLife) + " 年）" + Metres3(allowance_mm) + " mm が " +
                    PileWordsAt(f, p) + "の" + eaten + " 以上で、鋼材が残りません");
}

/// A pile of the examined frame stands in the ground. The refusal names the
/// soil of the frame's first pile: its first layer's top, or its layer count.
void CheckFrameInGround(const CalLines& in, const CalFile& f, const AxisLines& lines)
{
    const std::vector<bool> framed = FramedPiles(f);
    std::vector<field_domains::FramePileGround> piles;
    int line = 0;
    for (std::size_t p = 0; p < f.Piles.size(); ++p) {
        if (!framed[p]) continue;
        if (piles.empty()) line = lines.soil.at(p);
        field_domains::FramePileGround& pile = piles.emplace_back();
        pile.name = PileWordsAt(f, p);
        for (const cal::SoilLayer& layer : f.Piles[p].Layers) pile.layerTops.push_back(layer.Top);
        pile.tip = AxisOf(f, p).tip;
    }
    const std::string why = field_domains::FrameOutOfGround(piles);
    if (!why.empty()) RefuseField(in, line, "", run_rules::kLayerTop, ": " + why);
}

/// A cap beam along the frame runs from one deck edge to the other.
void CheckCapBeam(const CalLines& in, const CalFile& f, const AxisLines& lines)
{
    if (!run_rules::FrameAlongCapBeam(f.PierType, f.BeamDir, f.CalDirection)) return;
    const bool across = f.CalDirection == StudyDirection::Perp;
    const int pileLines = across ? f.ExamPara.Count : f.ExamPerp.Count;
    const double beam = run_rules::CapBeamLength(f.Pc.BeamDim, pileLines);
    const double deck = across ? f.DeckWidth : f.DeckLength;
    if (run_rules::CapBeamSpansDeck(beam, deck)) return;
    RefuseField(in,
                lines.capBeam,
                "",
                run_rules::kCapBeamParts,
                " b～e による受梁の長さ " + Metres3(beam) + " m（受梁の下の杭 " + std::to_string(pileLines) +
                    " 列）が" + run_rules::Words(across ? run_rules::kDeckWidth : run_rules::kDeckLength) + " " +
                    Shown(deck) + " m と異なります");
}

}  // namespace

namespace cal_file_rules {

using namespace cal_codes;

std::string Shown(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

[[noreturn]] void RefuseField(const CalLines& in, int lineNo, const std::string& item,
                              const run_rules::ScreenField& field, const std::string& why)
{
    in.RefuseLine(lineNo, item + run_rules::Words(field) + why);
}

std::string AboveDeck(double level, const CalFile& f)
{
    return " " + Shown(level) + " m が上部工下端高 " + Shown(f.DeckBottomLevel) + " m よりも高い位置です";
}

void RequireGiven(const CalLines& in, double value, const run_rules::ScreenField& field)
{
    if (!run_rules::Given(value)) RefuseField(in, in.LineNo(), "", field, "が入力されていません（0 です）");
}

void RequireDomain(const CalLines& in, double value, const std::string& name, const std::string& item)
{
    const field_domains::Domain& domain = field_domains::DomainOf(name);
    if (!field_domains::Holds(domain, value)) in.RefuseLine(in.LineNo(), field_domains::Refusal(domain, value, item));
}

void RequireRows(const CalLines& in, std::initializer_list<const char*> names, const std::string& item)
{
    int k = 0;
    for (const char* name : names) {
        ++k;
        if (name != nullptr) RequireDomain(in, in.Real(k), name, item);
    }
}

double NextField(CalLines& in, const char* pattern, const char* name, const std::string& item)
{
    in.Values({pattern});
    RequireDomain(in, in.Real(1), name, item);
    return in.Real(1);
}

void RequirePrecise(const CalLines& in, int k, const char* name, const std::string& item)
{
    const field_domains::Domain& domain = field_domains::DomainOf(name);
    if (!field_domains::Precise(domain, in.Real(k)))
        in.RefuseLine(in.LineNo(), field_domains::Refusal(domain, in.Real(k), item));
}

void RequireRowsCarryDeck(const CalLines& in, const CalFile& f, int count, const char* direction)
{
    if (!run_rules::PileRowsCarryDeck(f.PierType, count))
        RefuseField(in,
                    in.LineNo(),
                    "",
                    run_rules::kPileRowCount,
                    std::string("（") + direction + "）が " + std::to_string(count) +
                        " 本です: " + run_rules::kPcPileRowsWords);
}

void CheckExamined(const CalLines& in, const cal::ExaminedPosition& e, int count, const char* what)
{
    if (e.First < 0 || e.Extra < 0 || e.Extra > 1 || e.First >= count - e.Extra)
        in.Refuse(std::string(what) + " " + std::to_string(e.First + 1) + " が杭の列 1～" + std::to_string(count) +
                  " にありません");
    if (e.Count < 1 || e.Count > count)
        in.Refuse(std::string(what) + "の数 " + std::to_string(e.Count) + " が 1～" + std::to_string(count) +
                  " の範囲外です");
}

std::string ExamCaptionFault(const std::string& caption, const std::string& written, int chosen,
                             bool everyRowAtOnePlace)
{
    return std::string(everyRowAtOnePlace ? "（法線平行方向）" : "（法線直角方向）") + "の表示「" + caption + "」が " +
           std::to_string(chosen + 1) + " 番目の検討位置の表示「" + written +
           "」と一字ずつ同じではありません（画面の書く表示のほかは読みません）";
}

void RequireFrameOfPier(const CalLines& in, const cal::ExaminedPosition& e, const std::vector<double>& positions,
                        int count, bool everyRowAtOnePlace)
{
    // The file lists the positions from row 1 on.
    std::vector<double> byRow(1, 0.0);
    byRow.insert(byRow.end(), positions.begin(), positions.end());
    // The caption as the screens show it: the refusal quotes it.
    std::string caption;
    try {
        caption = Cp932ToUtf8(e.Rows);
    } catch (const TextFileError&) {
        const std::string quoted = CalLines::Quoted(e.Rows);  // 「…」, bytes no text as \xNN
        caption = quoted.empty() ? quoted : quoted.substr(3, quoted.size() - 6);
    }
    bool captionWrong = false;
    const std::string fault = field_domains::ExamFrameFault({e.No, e.First, e.Extra, e.Count, caption},
                                                            field_domains::ExamFrames(byRow, count, everyRowAtOnePlace),
                                                            count,
                                                            everyRowAtOnePlace,
                                                            captionWrong);
    if (!fault.empty())
        RefuseField(in, captionWrong ? in.LineNo() : in.LineNo() - 1, "", run_rules::kExaminedFrame, fault);
    // The caption is one the writer derives: read back byte for byte.
    // One row of rows standing together examined alone names that row only.
    const field_domains::ExamFrame frame =
        field_domains::ExamFrames(byRow, count, everyRowAtOnePlace)[static_cast<std::size_t>(e.No)];
    const std::vector<int> rows = e.Extra == 0 && frame.groupFlag != 0 ? std::vector<int>{e.First + 1} : frame.rows;
    const std::string written = field_domains::FrameCaption(everyRowAtOnePlace, rows);
    if (e.Rows != Utf8ToCp932(written))
        RefuseField(in,
                    in.LineNo(),
                    "",
                    run_rules::kExaminedFrame,
                    ExamCaptionFault(caption, written, e.No, everyRowAtOnePlace));
}

void RequireGirdersFit(const CalLines& in, const CalFile& f, int lineNo)
{
    constexpr double kMmPerM = 1.0e3;
    const cal::PcDeck& pc = f.Pc;
    // The deck's breadth across the girders: its width under cap beams
    // across the face line, its length under beams along it.
    const field_domains::GirderUnit unit{run_rules::CapBeamsAcrossFace(f.BeamDir) ? f.DeckWidth : f.DeckLength,
                                         pc.CurbWidth[0] + pc.CurbWidth[1],
                                         pc.HoroDim[0] / kMmPerM,
                                         pc.HoroDim[1] / kMmPerM,
                                         pc.HoroPerGirder};
    if (!field_domains::GirdersFitDeck(unit))
        RefuseField(in, lineNo, "", field_domains::kGirderCount, field_domains::GirderFitWhy(unit));
}

void RequireFrameStudiable(const CalLines& in, const CalFile& f)
{
    const cal::ExaminedPosition& e = f.ExamPara;
    if (run_rules::FrameStudiable(f.CalDirection, e.Rows, e.Extra)) return;
    const bool byFlag = e.Extra != 0;
    RefuseField(
        in,
        byFlag ? in.LineNo() - 1 : in.LineNo(),
        "",
        run_rules::kExaminedFrame,
        std::string(byFlag ? "の組杭の指定が " + std::to_string(e.Extra) : "の杭列が複数（「,」で区切られています）") +
            " です: 組杭は法線平行方向には検討できません（法線直角方向で検討します）");
}

std::string PileWordsAt(const CalFile& f, std::size_t p)
{
    const int perp = std::max(f.KuiCountPerp, 1);
    return run_rules::PileWords(static_cast<int>(p) / perp + 1, static_cast<int>(p) % perp + 1);
}

std::vector<bool> FramedPiles(const CalFile& f)
{
    const bool across = f.CalDirection == StudyDirection::Perp;
    const cal::ExaminedPosition& e = across ? f.ExamPerp : f.ExamPara;
    std::vector<bool> framed(f.Piles.size(), false);
    for (const auto& [i, j] :
         run_rules::FramePiles(f.CalDirection, e.First + 1, e.Extra, f.KuiCountPara, f.KuiCountPerp)) {
        const std::size_t p = static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(f.KuiCountPerp) +
                              static_cast<std::size_t>(j - 1);
        if (p < framed.size()) framed[p] = true;
    }
    return framed;
}

void CheckLayer(const CalLines& in, const cal::SoilLayer& s, const std::string& item, const LayerLines& lines)
{
    using run_rules::LayerFault;
    const LayerFault fault = run_rules::CheckLayer({s.NValue, s.Cohesion, s.UnitWeight, s.KhMethod, s.Kh, s.E0});
    const run_rules::ScreenField field = run_rules::LayerFaultField(fault);
    const std::string method = std::to_string(FileCode(s.KhMethod));
    switch (fault) {
    case LayerFault::None: return;
    case LayerFault::NoGround:
        RefuseField(
            in, lines.n, item, field, "がともに 0 で、地盤として扱えません（この層の Kh・E0 が解析に入りません）");
    case LayerFault::NoUnitWeight: RefuseField(in, lines.cohesion, item, field, "が入力されていません（0 です）");
    case LayerFault::NoKh:
        RefuseField(in, lines.kh, item, field, "が入力されていません（Kh値の計算方法 " + method + "）");
    case LayerFault::NoE0:
        RefuseField(in, lines.e0, item, field, "が入力されていません（Kh値の計算方法 " + method + "）");
    }
}

void CheckPileAxes(const CalLines& in, const CalFile& f, const AxisLines& lines)
{
    for (std::size_t p = 0; p < f.Piles.size(); ++p) {
        CheckPileLengths(in, f, p, lines);
        CheckPileCorrosion(in, f, p, lines);
    }
    CheckFrameInGround(in, f, lines);
    CheckCapBeam(in, f, lines);
}

}  // namespace cal_file_rules
