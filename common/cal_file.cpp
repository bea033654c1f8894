// One function per block of the calculation file, in file order, each
// reading exactly the lines the project-file writer writes for it.
#include "common/cal_file.h"

#include "common/cal_file_derived.h"
#include "common/cal_file_rules.h"
#include "common/cal_lines.h"
#include "common/field_domains.h"
#include "common/field_names.h"
#include "common/field_relations.h"
#include "common/run_rules.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>

namespace {

using namespace cal_codes;
using namespace cal_file_rules;
namespace fn = field_name;

constexpr int kMaxIterLimit = 32767;  // the main program keeps it in 16 bits

/// The driving field of line `k` of a pile's block under `method`.
const char* DrivingField(int method, std::size_t k)
{
    static constexpr const char* kDriven[]{fn::kPileTipN, fn::kPileMeanN4D, fn::kPilePlugRatio};
    static constexpr const char* kInner[]{
        fn::kPileEmbedRatio, fn::kPileTipNBlow, fn::kPileTipNMilkSand, fn::kPileTipNMilkGravel, fn::kPileTipQu};
    static constexpr const char* kEmbedded[]{fn::kPilePlugEffect, fn::kPileTipNEmbed};
    if (method == 0) return kDriven[k];
    return method == 1 ? kInner[k] : kEmbedded[k];
}

/// A line of one value, which the writer prints through `pattern`.
double NextReal(CalLines& in, const char* pattern)
{
    in.Values({pattern});
    return in.Real(1);
}

int NextCode(CalLines& in, const CodeRange& range)
{
    in.Values(1);
    return in.Code(1, range);
}

// Lines 1 to the four kh rows.
void ReadHeader(CalLines& in, CalFile& f)
{
    // Lines 1 (version) and 2 (job name) by position: a job name that
    // begins with "$" is no heading.
    in.Version();
    f.JobName = in.TextField("業務名");
    f.PierType = ToPierKind(NextCode(in, PierType)).value();  // in range: NextCode refuses any other
    f.BatterPileFlag = NextCode(in, BatterPileFlag);
    f.CalMethod = NextCode(in, CalMethod);
    f.DesignMethod = NextCode(in, DesignMethod);
    f.CalDirection = ToStudyDirection(NextCode(in, CalDirection)).value();
    in.Values({"#0.0", "#0.00", "#0.00", "0"});
    f.ConcreteFck = in.Real(1);
    f.MpFactor = in.Real(2);
    f.AllowDuctility = in.Real(3);
    f.ThetaMethod = in.Code(4, ThetaMethod);
    RequireDomain(in, f.ConcreteFck, fn::kConcreteFck);
    RequireGiven(in, f.AllowDuctility, run_rules::kAllowDuctility);
    RequireGiven(in, f.MpFactor, run_rules::kMpFactor);
    RequireDomain(in, f.MpFactor, fn::kMpFactor);
    RequireDomain(in, f.AllowDuctility, fn::kAllowDuctility);
    in.Values({"#0.000", "#0.00", "#0.00", "#0.00"});
    f.ConcreteE = in.Real(1);
    RequireDomain(in, f.ConcreteE, fn::kConcreteE);
    for (int k = 0; k < 3; ++k) f.ConvTol[k] = in.Real(2 + k);
    for (double tolerance : f.ConvTol) RequireGiven(in, tolerance, run_rules::kConvergence);
    for (double tolerance : f.ConvTol) RequireDomain(in, tolerance, fn::kConvTol);
    in.Values({"0.00", "#0", "#0.0"});
    RequireRows(in, {fn::kMaterialFactor});
    f.MaterialFactor = in.Real(1);
    RequireDomain(in, in.Real(2), fn::kIterLimit);  // before Count: refused in the screen's words
    f.IterLimit = in.Count(2, kMaxIterLimit, "収束打切り回数");
    f.DivPitch = in.Real(3);
    RequireGiven(in, f.IterLimit, run_rules::kConvergence);
    RequireGiven(in, f.DivPitch, run_rules::kConvergence);
    RequireDomain(in, f.IterLimit, fn::kIterLimit);
    RequireDomain(in, f.DivPitch, fn::kDivPitch);
    for (auto& row : f.CoefRows) {
        in.Values({"0.00", "0.00"});
        RequireRows(in, {fn::kCoefRowA, fn::kCoefRowB});
        row = {in.Real(1), in.Real(2)};
    }
    in.Values({"0.00", "0.00", "0.00", "0.00"});
    RequireRows(in, {fn::kStructFactor, fn::kStructFactor, fn::kStructFactor, fn::kStructFactor});
    for (int k = 0; k < 4; ++k) f.StructFactor[k] = in.Real(1 + k);
    for (int r = 0; r < 4; ++r) {
        in.Values({"0", "0.00", "#0.000"});
        RequireRows(in, {fn::kKhRowFlag, fn::kKhRowValue});
        f.KhRowFlag[r] = in.Int(1);
        f.KhRowValue[r] = in.Real(2);
        f.KhParam[r] = in.Real(3);
        RequireGiven(in, f.KhParam[r], run_rules::kSeismicSettings[r]);
        RequireDomain(in, f.KhParam[r], std::array{fn::kKhParam0, fn::kKhParam1, fn::kKhParam2, fn::kKhParam3}[r]);
        if (r == 1 && !field_domains::KhFinalReachable(f.KhParam[0], f.KhParam[1]))
            RefuseField(in,
                        in.LineNo(),
                        "",
                        field_domains::kKhFinal,
                        field_domains::KhFinalBelowInitial(f.KhParam[0], f.KhParam[1]));
    }
}


/// `positions`: the rows across the frames, which decide the frames.
void ReadExamined(CalLines& in, cal::ExaminedPosition& e, const std::vector<double>& positions, int count,
                  bool everyRowAtOnePlace, const char* what)
{
    in.Values(4);
    e = {in.Int(1), in.Int(2), in.Int(3), in.Int(4), {}};
    CheckExamined(in, e, count, what);
    e.Rows = in.TextField(what);
    RequireFrameOfPier(in, e, positions, count, everyRowAtOnePlace);
}


// "$検討条件" to the seismic lines after "$腐食".
void ReadConditions(CalLines& in, CalFile& f, AxisLines& lines)
{
    in.Heading();  // "$検討条件"
    for (int& flag : f.CaseFlag) {
        in.Values(1);
        flag = in.Int(1);
    }
    in.Heading();  // "$桟橋諸元"
    f.DeckLength = NextReal(in, "##0.000");
    RequireGiven(in, f.DeckLength, run_rules::kDeckLength);
    RequireDomain(in, f.DeckLength, fn::kDeckLength);
    f.DeckWidth = NextReal(in, "##0.000");
    RequireGiven(in, f.DeckWidth, run_rules::kDeckWidth);
    RequireDomain(in, f.DeckWidth, fn::kDeckWidth);
    f.DeckTopLevel = NextField(in, "##0.000", fn::kDeckTopLevel);
    f.DeckBottomLevel = NextField(in, "##0.000", fn::kDeckBottomLevel);
    if (!run_rules::DeckLevelsInOrder(f.DeckTopLevel, f.DeckBottomLevel))
        RefuseField(in,
                    in.LineNo(),
                    "",
                    run_rules::kDeckBottomLevel,
                    " " + Shown(f.DeckBottomLevel) + " m が" + run_rules::Words(run_rules::kDeckTopLevel) + " " +
                        Shown(f.DeckTopLevel) + " m より下にありません");
    f.SlabWidth = NextReal(in, "##0.000");
    RequireDomain(in, f.SlabWidth, fn::kSlabWidth);
    f.SlabMode = NextCode(in, SlabMode);
    for (int& joint : f.SlabJoint) joint = NextCode(in, SlabJoint);
    for (int side = 0; side < 2; ++side) {
        f.DesignDepth[side] = NextField(in, "##0.000", fn::kDesignDepth);
        if (!run_rules::DesignDepthBelowDeck(f.DesignDepth[side], f.DeckBottomLevel))
            RefuseField(in, in.LineNo(), "", run_rules::kDesignDepth[side], AboveDeck(f.DesignDepth[side], f));
    }
    f.SlopePos[0] = NextField(in, "##0.000", fn::kSlopePos0);
    f.SlopePos[1] = NextField(in, "##0.000", fn::kSlopePos1);
    f.SeaLevel = NextField(in, "##0.000", fn::kSeaLevel);
    in.Values(1);
    f.KuiCountPara = in.Count(1, kMaxPileLines, "法線平行方向の杭の列数");
    RequireGiven(in, f.KuiCountPara, run_rules::kPileRowCount);
    RequireRowsCarryDeck(in, f, f.KuiCountPara, "法線平行方向");
    in.Values(1);
    f.KuiCountPerp = in.Count(1, kMaxPileLines, "法線直角方向の杭の列数");
    RequireGiven(in, f.KuiCountPerp, run_rules::kPileRowCount);
    RequireRowsCarryDeck(in, f, f.KuiCountPerp, "法線直角方向");
    for (auto* table : {&f.KuiPosPara, &f.KuiPosPerp}) {
        in.Heading();  // the pile-row spacings of the direction
        const int count = table == &f.KuiPosPara ? f.KuiCountPara : f.KuiCountPerp;
        const char* name = table == &f.KuiPosPara ? fn::kKuiSpanPara : fn::kKuiSpanPerp;
        for (int i = 0; i <= count; ++i) {
            table->push_back(NextField(in, "##0.000", name));
            field_relations::RequireRowInPlace(in, f, *table, count, table == &f.KuiPosPara);
        }
    }
    in.Values(1);
    RequireDomain(in, in.Real(1), fn::kBeamDir);  // before Int: refused in the screen's words
    f.BeamDir = in.Int(1);
    in.Values({"#0", "0", "#0.000"});
    f.RoundMethod = in.Code(1, RoundMethod);
    RequireRows(in, {nullptr, fn::kLoadWidthMode, fn::kLoadWidth});
    in.Int(2);  // the load-width mode, kept by the main program alone
    ReadExamined(in, f.ExamPara, f.KuiPosPerp, f.KuiCountPerp, true, "法線平行方向の検討位置の杭列");
    RequireFrameStudiable(in, f);
    ReadExamined(in, f.ExamPerp, f.KuiPosPara, f.KuiCountPara, false, "法線直角方向の検討位置の杭列");
    f.CathodicRate = NextField(in, "0.00", fn::kCathodicRate);
    f.ServiceLife = NextReal(in, "###0");
    RequireDomain(in, f.ServiceLife, fn::kServiceLife);
    f.CathodicYears = NextReal(in, "###0");
    RequireDomain(in, f.CathodicYears, fn::kCathodicYears);
    field_relations::RequireProtectedWithinLife(in, f);

    in.Heading();  // "$腐食"
    f.Corrosion.resize(static_cast<std::size_t>(f.KuiCountPerp));
    lines.corrosion.resize(f.Corrosion.size());
    for (std::size_t column = 0; column < f.Corrosion.size(); ++column) {
        auto& rows = f.Corrosion[column];
        in.Heading();  // "$杭 j"
        in.Values(1);
        rows.resize(static_cast<std::size_t>(in.Count(1, kCalMaxCorrosionRows, "杭の腐食設定数")));
        for (cal::CorrosionRow& row : rows) {
            in.Values({"#0.000", "#0.000", "0", "0"});
            row = {in.Real(1), in.Real(2), in.Code(3, FskProtect), in.Code(4, FskLimitMode)};
            lines.corrosion[column].push_back(in.LineNo());
            RequireRows(in,
                        {fn::kPileFskUpper, fn::kPileFskRate},
                        "杭 " + std::to_string(column + 1) + " 列目の第 " + std::to_string(&row - &rows.front() + 1) +
                            " 行の");
            const auto read = static_cast<std::size_t>(&row - &rows.front()) + 1;
            field_relations::RequireCorrosionInOrder(in, static_cast<int>(column) + 1, rows, read);
            if (&row == &rows.front() &&
                !run_rules::CorrosionUpperBelowDeck(row.LimitMode, row.Upper, f.DeckBottomLevel))
                RefuseField(in,
                            in.LineNo(),
                            "杭 " + std::to_string(column + 1) + " 列目の第 1 行の",
                            run_rules::kCorrosionUpper,
                            AboveDeck(row.Upper, f));
        }
    }
    f.CtoNDenom = NextReal(in, "#0.00");
    RequireDomain(in, f.CtoNDenom, fn::kCtoNDenom);
    in.Values(1);
    RequireRows(in, {fn::kSeisMethod});
    f.SeisMethod = in.Int(1);
    if (f.SeisMethod == FileCode(SeisRule::GivenKh)) {
        f.DesignKh = NextField(in, "0.000", fn::kDesignKh);
    } else {
        f.RegionKh = NextField(in, "0.000", fn::kRegionKh);
        f.GroundFactor = NextField(in, "0.000", fn::kGroundFactor);
        f.ImportanceFactor = NextField(in, "0.000", fn::kImportanceFactor);
    }
}


// "$受梁", "$ホロー桁" with its "$桁 n" blocks, "$地覆" and the pavement lines.
void ReadPcDeck(CalLines& in, cal::PcDeck& pc, AxisLines& lines, cal_file_derived::DerivedLines& derived)
{
    in.Heading();  // "$受梁"
    for (double& dim : pc.BeamDim) {
        dim = NextField(in, "#0.000", fn::kJobukoBeamDim);
        if (&dim == &pc.BeamDim[1]) lines.capBeam = in.LineNo();
    }
    in.Values(3);
    pc.BeamRows.resize(static_cast<std::size_t>(in.Count(1, kCalMaxBeamRows, "受梁の段数")));
    pc.BeamSectMode = in.Code(2, BeamSectMode);
    pc.HoroJoint = in.Code(3, HoroJoint);
    for (auto& row : pc.BeamRows) {
        in.Values({"#0.000", "#0.000"});
        const std::string beam = "受梁 " + std::to_string(&row - &pc.BeamRows.front() + 1) + " の";
        RequireRows(in, {fn::kJobukoBeamRowsH, fn::kJobukoBeamRowsWidth}, beam);
        row = {in.Real(1), in.Real(2)};
    }
    pc.BeamUnitWeight = NextReal(in, "#0.000");
    RequireDomain(in, pc.BeamUnitWeight, fn::kJobukoUnitWeights0);

    in.Heading();  // "$ホロー桁"
    pc.HoroSectNo = NextCode(in, HoroSectNo);
    in.Values(static_cast<int>(pc.HoroDim.size()));  // "#0": whole millimetres
    for (std::size_t k = 0; k < pc.HoroDim.size(); ++k) pc.HoroDim[k] = in.Real(static_cast<int>(k) + 1);
    for (auto& line : pc.HoroProp) {
        in.Values({"##0.00", "##0.00", "##0.00", "##0.00", "##0.0", "##0.0", "##0.0", "##0.0"});
        for (std::size_t k = 0; k < line.size(); ++k) line[k] = in.Real(static_cast<int>(k) + 1);
        if (&line == &pc.HoroProp.front()) derived.girderProps = in.LineNo();
    }
    pc.HoroUnitWeight = NextReal(in, "#0.000");
    RequireDomain(in, pc.HoroUnitWeight, fn::kJobukoUnitWeights1);
    pc.HoroE = NextReal(in, "#0.000");
    RequireDomain(in, pc.HoroE, fn::kJobukoHoroE);
    in.Values(1);
    RequireDomain(in, in.Real(1), fn::kJobukoHoroPerGirder);  // before Int: refused in the screen's words
    pc.HoroPerGirder = in.Int(1);
    lines.girders = in.LineNo();
    in.Values(1);
    pc.Spans.resize(static_cast<std::size_t>(in.Count(1, kCalMaxGirderSpans, "ホロー桁の桁数")));
    for (auto& span : pc.Spans) {
        in.Heading();  // "$桁 n"
        // GL, SL and KS are derived from the cap beams: the derivation checks them.
        static constexpr const char* kSpan[]{
            nullptr, nullptr, nullptr, fn::kHoroLenL1, fn::kHoroLenL2, fn::kHoroLenP1, fn::kHoroLenP2, fn::kHoroLenP3};
        const std::string girder = "桁 " + std::to_string(&span - &pc.Spans.front() + 1) + " の";
        for (std::size_t k = 0; k < span.size(); ++k)
            span[k] = kSpan[k] != nullptr ? NextField(in, "#0.00", kSpan[k], girder) : NextReal(in, "#0.00");
    }
    pc.FillUnitWeight = NextReal(in, "#0.000");
    RequireDomain(in, pc.FillUnitWeight, fn::kJobukoUnitWeights2);
    pc.FillConcE = NextReal(in, "#0.000");
    RequireDomain(in, pc.FillConcE, fn::kJobukoFillConcE);

    in.Heading();  // "$地覆"
    in.Values(1);
    RequireRows(in, {fn::kJobukoCurbMode});
    pc.CurbMode = in.Int(1);
    for (int side = 0; side < 2; ++side) {
        in.Heading();  // "$海側地覆", "$岸側地覆"
        pc.CurbWidth[side] = NextField(in, "#0.000", fn::kJobukoCurbWidth);
        pc.CurbPattern[side] = NextCode(in, CurbPattern);
    }
    pc.Pavement = NextField(in, "#0.000", fn::kJobukoCurbPaveThick);
    pc.CurbUnitWeight = NextReal(in, "#0.000");
    RequireDomain(in, pc.CurbUnitWeight, fn::kJobukoUnitWeights3);
    pc.PaveUnitWeight = NextReal(in, "#0.000");
    RequireDomain(in, pc.PaveUnitWeight, fn::kJobukoUnitWeights4);
}

// The self-weight change points of both directions, apron grade, slab and pavement.
void ReadRcDeck(CalLines& in, cal::RcDeck& rc, const CalFile& f)
{
    for (auto& table : rc.SelfWeight) {
        const int direction = &table == &rc.SelfWeight[0] ? 0 : 1;
        in.Heading();
        in.Values(1);
        table.resize(static_cast<std::size_t>(in.Count(1, kCalMaxSelfWeightPoints, "等分布荷重変化点の数")));
        for (cal::SelfWeightPoint& point : table) {
            in.Values({"##0.000", "##0.000"});
            const std::string row = "第 " + std::to_string(&point - &table.front() + 1) + " 行の";
            RequireRows(in, {fn::kJobukoJijyuUpper, fn::kJobukoJijyuWeight}, row);
            point = {in.Real(1), in.Real(2)};
            const auto read = static_cast<std::size_t>(&point - &table.front()) + 1;
            field_relations::RequireSelfWeightInPlace(in, f, direction, table, read);
        }
    }
    rc.Apron = NextField(in, "#0.000", fn::kJobukoApron);
    rc.SlabThick = NextReal(in, "#0.000");
    const int slabLine = in.LineNo();
    rc.PaveThick = NextField(in, "#0.000", fn::kJobukoPaveThick);
    if (!run_rules::SlabLeft(rc.SlabThick))
        RefuseField(in,
                    slabLine,
                    "",
                    run_rules::kPavement,
                    " " + Shown(rc.PaveThick) + " m が上部工天端高と上部工下端高の差以上で、床版の厚さ " +
                        Shown(rc.SlabThick) + " m が残りません");
}


/// One pile's block of "$杭寸法"; `pile` names it as the screens do.
void ReadPileSpec(CalLines& in, cal::PileSpec& s, const std::string& pile, int& lengthLine, int& embedLine,
                  int& catalogueLine)
{
    const std::string item = pile + "の";
    const auto requireSize = [&](double value, const run_rules::ScreenField& field, int lineNo) {
        if (!run_rules::SizeGiven(value))
            RefuseField(in, lineNo, item, field, " " + Shown(value) + " では計算できません（入力されていません）");
    };
    in.Heading();  // "$杭 i"
    for (int& type : s.KuiType) type = NextCode(in, KuiType);
    in.Values({"##0.000", "0"});
    s.Length = in.Real(1);
    s.NLModel = in.Code(2, NLModel);
    requireSize(s.Length, run_rules::kPileLength, in.LineNo());
    lengthLine = in.LineNo();
    in.Values({"##0.000", "#0.00"});
    RequireRows(in, {fn::kPileEmbedLength, fn::kPileMpCorr}, item);
    s.EmbedLength = in.Real(1);
    embedLine = in.LineNo();
    s.MpCorr = in.Real(2);
    in.Values({"#0.0", "#0.00"});
    RequirePrecise(in, 1, fn::kPileTiltAngle, item);  // its range: the batter rule below
    s.TiltAngle = in.Real(1);
    s.YieldStress = in.Real(2);
    RequireDomain(in, s.YieldStress, fn::kPileYieldStress, item);
    if (!run_rules::BatterWithinTable(s.TiltAngle))
        RefuseField(in,
                    in.LineNo(),
                    item,
                    run_rules::kPileBatter,
                    " " + Shown(s.TiltAngle) + " 度は扱えません（斜角による Kh の補正は -" +
                        Shown(run_rules::kSteepestBatterDeg) + "～" + Shown(run_rules::kSteepestBatterDeg) +
                        " 度について定められています）");
    s.Diameter = NextReal(in, "###0.000");
    requireSize(s.Diameter, run_rules::kPileDiameter, in.LineNo());
    RequireDomain(in, s.Diameter, fn::kPileDiameter, item);
    std::array<int, 2> thickLines{};
    for (int part = 0; part < 2; ++part) {
        in.Values({"##0.000", "#0.00", "#0.00", "#0.00"});
        s.Thick[part] = in.Real(1);
        thickLines[part] = in.LineNo();
        RequireDomain(in, s.Thick[part], part == 0 ? fn::kPileThick0 : fn::kPileThick1, item);
        const char* point = part == 0 ? fn::kPileMoment : fn::kPileCurvature;
        RequireRows(in, {nullptr, point, point, point}, item);
        auto& points = part == 0 ? s.Points.M : s.Points.Phi;
        for (int m = 0; m < 3; ++m) points[m] = in.Real(2 + m);
    }
    field_relations::RequireMphiInOrder(in, s, thickLines[0], pile);
    for (double& thick : s.EffThick) thick = NextField(in, "##0.000", fn::kPileEffThick, item);
    s.SectChangePos = NextField(in, "##0.000", fn::kPileSectChangePos, item);
    field_relations::RequireJointOnPile(in, s, pile);
    // The wall below the joint is only used with a joint.
    for (int part = 0; part < (s.SectChangePos > 0 ? 2 : 1); ++part) {
        requireSize(s.Thick[part], run_rules::kPileThick[part], thickLines[part]);
        if (!field_domains::WallLeavesBore(s.Thick[part], s.Diameter))
            RefuseField(in,
                        thickLines[part],
                        item,
                        run_rules::kPileThick[part],
                        " " + Shown(s.Thick[part]) + " mm が" + run_rules::Words(run_rules::kPileDiameter) + " " +
                            Shown(s.Diameter) + " mm の半分以上で、杭の内側が残りません");
    }
    s.JointReduction = NextField(in, "##0.000", fn::kPileJointReduction, item);
    for (double& ratio : s.RebarRatio) ratio = NextField(in, "#0.0000000", fn::kPileRebarRatio, item);
    for (int pair = 0; pair < 2; ++pair) {
        in.Values({"#0.000", "#0.000"});
        RequireRows(in, {fn::kPileEdgeDist, fn::kPileEdgeDist}, item);
        s.EdgeDist[2 * pair] = in.Real(1);
        s.EdgeDist[2 * pair + 1] = in.Real(2);
    }
    in.Values(1);
    RequireRows(in, {fn::kPileCatalogFlag}, item);
    s.CatalogFlag = in.Int(1);
    if (s.CatalogFlag >= FileCode(PileSpec::Catalogue)) {
        in.Heading();  // "$杭諸元 - カタログ値"
        catalogueLine = in.LineNo() + 1;
        for (auto& part : s.Catalog) {
            in.Values({"#0.0", "#0.0", "#0.0", "#0.0"});
            for (int k = 0; k < 4; ++k) part[k] = in.Real(1 + k);
        }
    }
}

// "$杭寸法": the setting lines, then one block per pile.
void ReadPileDimensions(CalLines& in, CalFile& f, AxisLines& lines, cal_file_derived::DerivedLines& derived)
{
    in.Heading();  // "$杭寸法"
    in.Values(2);
    f.KuiTipCond = in.Code(1, KuiTipCond);
    f.KuiLengthMode = in.Code(2, KuiLengthMode);
    f.KuiHeadCut = NextCode(in, KuiHeadCut);
    in.Values(2);
    f.BucklingMethod = in.Code(1, BucklingMethod);
    in.Int(2);  // the stress-check method, kept by the main program alone
    f.KuiTiltDir = NextCode(in, KuiTiltDir);
    in.Values(2);
    f.KuiSelfWeight = in.Code(1, KuiSelfWeight);
    f.RigidZone = in.Code(2, RigidZone);
    lines.length.resize(f.Piles.size());
    lines.embed.resize(f.Piles.size());
    derived.catalogue.resize(f.Piles.size());
    for (std::size_t p = 0; p < f.Piles.size(); ++p)
        ReadPileSpec(in, f.Piles[p].Spec, PileWordsAt(f, p), lines.length[p], lines.embed[p], derived.catalogue[p]);
}

// "$杭打設": the setting lines, then the driving values of each pile.
void ReadDriving(CalLines& in, CalFile& f)
{
    in.Heading();  // "$杭打設"
    for (int& mode : f.KuiWeightMode) mode = NextCode(in, KuiWeightMode);
    f.DrivingMethod = NextCode(in, DrivingMethod);
    f.NakaboriCode = NextCode(in, NakaboriCode);
    f.NakaboriMethod = NextCode(in, NakaboriMethod);
    constexpr int kDrivingLines[] = {3, 5, 2};  // driven, inner excavation, embedded
    for (std::size_t p = 0; p < f.Piles.size(); ++p) {
        cal::Pile& pile = f.Piles[p];
        in.Heading();  // "$杭 i"
        pile.Driving.resize(kDrivingLines[f.DrivingMethod]);
        for (std::size_t k = 0; k < pile.Driving.size(); ++k)
            pile.Driving[k] = NextField(in, "##0.000", DrivingField(f.DrivingMethod, k), PileWordsAt(f, p) + "の");
        if (!run_rules::TipGiven(pile.Driving, f.DrivingMethod, f.NakaboriMethod)) {
            std::string captions;
            for (const auto& field : run_rules::TipFields(f.DrivingMethod, f.NakaboriMethod))
                captions += std::string("「") + field.first + "」";
            in.Refuse(PileWordsAt(f, p) + "の" + run_rules::kDrivingScreen + "の" + captions +
                      "が入力されていません（すべて 0 です）");
        }
    }
}

// "$土質条件": the soil factors, then the soil layers of each pile.
void ReadSoil(CalLines& in, CalFile& f, AxisLines& lines)
{
    in.Heading();  // "$土質条件"
    in.Values({"0", "#0.00", "0", "0"});
    f.NegFriction = in.Code(1, NegFriction);
    f.KhCorr = in.Real(2);
    RequireRows(in, {nullptr, fn::kDosoFactorsKhCorr});
    f.PassiveFormula = in.Code(3, PassiveFormula);
    f.WallFrictionRule = in.Code(4, WallFrictionRule);
    in.Values({"0", "#0.00"});
    RequireRows(in, {fn::kKhAlpha, fn::kDosoFactorsLimitCorrSand});
    f.KhAlpha[0] = in.Real(1);
    f.LimitCorrSand = in.Real(2);
    in.Values({"0", "#0.00"});
    RequireRows(in, {fn::kKhAlpha, fn::kDosoFactorsLimitCorrClay});
    f.KhAlpha[1] = in.Real(1);
    f.LimitCorrClay = in.Real(2);
    const std::vector<bool> framed = FramedPiles(f);
    for (std::size_t p = 0; p < f.Piles.size(); ++p) {
        cal::Pile& pile = f.Piles[p];
        in.Heading();  // "$杭j"
        in.Values(1);
        pile.Layers.resize(static_cast<std::size_t>(in.Count(1, kMaxSoilLayers, "土層数")));
        lines.soil.push_back(in.LineNo());
        pile.SkinFriction = NextCode(in, SkinFriction);
        for (std::size_t k = 0; k < pile.Layers.size(); ++k) {
            cal::SoilLayer& s = pile.Layers[k];
            const std::string item = PileWordsAt(f, p) + "の第 " + std::to_string(k + 1) + " 層の";
            s.Top = NextField(in, "##0.000", fn::kPileDosoTop, item);
            if (k == 0) lines.soil.back() = in.LineNo();
            field_relations::RequireLayerInOrder(in, pile.Layers, k + 1, PileWordsAt(f, p));
            if (!run_rules::LevelBelowDeck(s.Top, f.DeckBottomLevel))
                RefuseField(in, in.LineNo(), item, run_rules::kLayerTop, AboveDeck(s.Top, f));
            in.Values({"##0.000", "#0.00"});
            RequireRows(in, {fn::kPileCohesion, fn::kPileUnitWeight}, item);
            s.Cohesion = in.Real(1);
            s.UnitWeight = in.Real(2);
            const int cohesionLine = in.LineNo();
            in.Values({"##0.000", "#0.0"});
            RequireRows(in, {fn::kPileCohesionGrad}, item);
            s.CohesionGrad = in.Real(1);
            s.Phi = in.Real(2);
            RequireDomain(in, s.Phi, fn::kPilePhi, item);
            const int phiLine = in.LineNo();
            in.Values({"##0.000", "#0.0"});
            RequireRows(in, {fn::kPileCohesionBase, fn::kPileWallFriction}, item);
            s.CohesionBase = in.Real(1);
            s.WallFriction = in.Real(2);
            if (const std::string why =
                    field_domains::NoPassiveCoefficient(s.Phi, s.WallFriction, f.WallFrictionRule, pile.Spec.TiltAngle);
                !why.empty())
                RefuseField(in,
                            f.WallFrictionRule != 0 ? phiLine : in.LineNo(),
                            item,
                            f.WallFrictionRule != 0 ? field_domains::kFrictionAngle : field_domains::kWallFriction,
                            why);
            s.Bearing = NextCode(in, BearingLayer);  // written as 1.000: the integer stops at the point
            in.Values(1);
            const int method = in.Int(1);
            if (!run_rules::KhMethodKnown(method))
                RefuseField(in,
                            in.LineNo(),
                            item,
                            run_rules::kLayerKhMethod,
                            " " + std::to_string(method) + " は扱えません(1～6)");
            s.KhMethod = KhMethodOfFileCode(method);
            s.NValue = NextReal(in, "##0.00");
            RequireDomain(in, s.NValue, fn::kPileNValue, item);
            const int nLine = in.LineNo();
            in.Values({"##0.000"}, kCalWideFieldWidth);
            RequireRows(in, {fn::kPileKh}, item);
            s.Kh = in.Real(1);
            const int khLine = in.LineNo();
            in.Values({"####0.00"}, kCalWideFieldWidth);
            RequireRows(in, {fn::kPileE0}, item);
            s.E0 = in.Real(1);
            if (framed[p]) CheckLayer(in, s, item, {cohesionLine, nLine, khLine, in.LineNo()});
        }
    }
}


void ReadCraneLines(CalLines& in, cal::CraneLines& c)
{
    c.State = NextCode(in, CraneState);
    in.Values({"0", "##0.000"});
    RequireRows(in, {fn::kGaibuCranePosMode, fn::kGaibuCranePos});
    c.PosMode = in.Int(1);
    c.Pos = in.Real(2);
    c.H = NextField(in, "##0.000", fn::kGaibuCraneH);
    c.EqState = NextCode(in, CraneState);
    in.Values({"0", "##0.000"});
    RequireRows(in, {fn::kGaibuCraneEqPosMode, fn::kGaibuCraneEqPos});
    c.EqPosMode = in.Int(1);
    c.EqPos = in.Real(2);
    c.EqH = NextField(in, "##0.000", fn::kGaibuCraneEqH);
}

/// One load case: surcharge, uplift and its concentrated loads.
void ReadLoadCase(CalLines& in, cal::LoadCase& lc, const CalFile& f, int c)
{
    in.Heading();  // the case's name
    in.Values({"##0.000", "0", "##0.000"});
    RequireRows(in, {fn::kGaibuSurcharge, nullptr, fn::kGaibuMomentHeight});
    lc.Surcharge = in.Real(1);
    lc.MomentFlag = in.Code(2, MomentFlag);
    lc.MomentHeight = in.Real(3);
    lc.UpliftFlag = NextCode(in, UpliftFlag);
    in.Heading();  // "$集中荷重"
    in.Values(1);
    lc.Loads.resize(static_cast<std::size_t>(in.Count(1, kMaxLoads, "集中荷重の数")));
    for (cal::ConcLoad& load : lc.Loads) {
        in.Values({"##0.000", "##0.000", "##0.000", "##0.000", "0", "0"});
        const std::string row = "集中荷重の第 " + std::to_string(&load - &lc.Loads.front() + 1) + " 行の";
        RequireRows(in, {fn::kGaibuLoadsX, fn::kGaibuLoadsV, fn::kGaibuLoadsH, fn::kGaibuLoadsM}, row);
        load = {in.Real(1), in.Real(2), in.Real(3), in.Real(4), in.Code(5, CraneFlag), in.Code(6, CraneState)};
        field_relations::RequireLoadOnDeck(in, f, c, static_cast<int>(&load - &lc.Loads.front()) + 1, load.X);
    }
}

// "$他外力": sea and wave lines, then "$法線直角方向" and "$法線平行方向" with their load cases.
void ReadExternalForces(CalLines& in, CalFile& f)
{
    in.Heading();  // "$他外力"
    in.Values(1);
    f.LoadCase = in.ExaminedCase(1, f.CalDirection);
    // The case examined must be one the screen offers and "$検討条件"
    // examines: the frame model loads the case read here, the summaries the
    // flagged cases.
    const int flagged = f.LoadCase % kParallelCaseOffset;
    const int flag = f.CaseFlag[static_cast<std::size_t>(flagged)];
    if (!run_rules::CaseOffered(flagged, flag))
        RefuseField(in,
                    in.LineNo(),
                    "",
                    run_rules::kExaminedCase,
                    " " + std::to_string(f.LoadCase) +
                        (run_rules::CaseOffered(flagged, 1)
                             ? " は $検討条件 の " + std::to_string(flagged + 1) + " 番目のフラグが " +
                                   std::to_string(flag) + " で、検討するケースではありません（1 であるべきところです）"
                             : std::string(" は選べる検討ケースではありません（地震時・クレーン設置時＋地震時のみ）")));
    f.SeaUnitWeight = NextField(in, "#0.00", fn::kGaibuSeaUnitWeight);
    in.Values({"#0.00", "0"});
    RequireRows(in, {fn::kGaibuWaveHeight});
    f.WaveHeight = in.Real(1);
    RequireDomain(in, in.Real(2), fn::kGaibuWaveFormula);
    in.Heading();  // "$法線直角方向"
    f.Traction = NextField(in, "##0.000", fn::kGaibuTraction);
    in.Values({"##0.000", "0"});
    RequireRows(in, {fn::kGaibuBerthForce});
    f.BerthForce = in.Real(1);
    f.BerthMode = in.Code(2, BerthMode);
    ReadCraneLines(in, f.Cranes[0]);
    for (int c = 0; c <= 5; ++c) ReadLoadCase(in, f.Cases[c], f, c);
    in.Heading();  // "$法線平行方向"
    ReadCraneLines(in, f.Cranes[1]);
    for (int c = 6; c <= 9; ++c) ReadLoadCase(in, f.Cases[c], f, c);
}

void ReadSegments(CalLines& in, std::vector<cal::DeckSegment>& segments)
{
    in.Values(1);
    segments.resize(static_cast<std::size_t>(in.Count(1, kCalMaxDeckSpans, "部材数")));
    for (cal::DeckSegment& g : segments) {
        in.Values({"#0.00", "#0.00"});
        RequireRows(in, {fn::kBlockRigidLen, fn::kBlockRigidLen});
        g.RigidI = in.Real(1);
        g.RigidJ = in.Real(2);
        in.Values({"#0.00", "#0.00"});
        RequireRows(in, {fn::kBlockMemberLen, fn::kBlockMemberLen});
        g.Len1 = in.Real(1);
        g.Len2 = in.Real(2);
        in.Values(3);
        for (int k = 0; k < 3; ++k) g.Attr[k] = in.Code(1 + k, MemberAttr);
    }
}

cal::Mphi ReadMphi(CalLines& in)
{
    cal::Mphi curve;
    for (int k = 0; k < 3; ++k) {
        in.Values({"#0.000", "#0.000"});
        RequireRows(in, {fn::kBlockMphiM, fn::kBlockMphiPhi});
        curve.M[k] = in.Real(1);
        curve.Phi[k] = in.Real(2);
    }
    return curve;
}

// "$上部工　塑性", the last block.
void ReadDeckModel(CalLines& in, CalFile& f)
{
    in.Heading();  // "$上部工　塑性"
    cal::DeckModel& m = f.Deck;
    if (f.PierType == PierKind::Rc) {
        ReadSegments(in, m.Groups.emplace_back());
        m.Curves.push_back(ReadMphi(in));
        return;
    }
    for (int group = 0; group < 2; ++group) {
        ReadSegments(in, m.Groups.emplace_back());
        m.Curves.push_back(ReadMphi(in));
        m.Curves.push_back(ReadMphi(in));
    }
    m.Curves.push_back(ReadMphi(in));
    in.Values(3);
    m.Widths.resize(static_cast<std::size_t>(in.Count(1, kCalMaxBeamItems, "受梁鉛直部の幅の数")));
    m.HorizontalAttr = in.Code(2, MemberAttr);
    m.VerticalAttr = in.Code(3, MemberAttr);
    const int listLine = in.LineNo();
    for (cal::BeamWidth& w : m.Widths) {
        w.Width = NextField(in, "#0.000", fn::kBlockVertWidth);
        w.Curve = ReadMphi(in);
    }
    std::vector<double> beamWidths, listed;
    for (const auto& row : f.Pc.BeamRows) beamWidths.push_back(row[1]);
    for (const cal::BeamWidth& w : m.Widths) listed.push_back(w.Width);
    const int beam =
        run_rules::BeamWithoutMphi(f.PierType, f.BeamDir, f.CalDirection, m.VerticalAttr, beamWidths, listed);
    if (beam >= 0)
        RefuseField(in,
                    listLine,
                    "",
                    run_rules::kBeamWidthList,
                    "に受梁 " + std::to_string(beam + 1) + " 列目の幅 " + Shown(beamWidths[beam]) +
                        " m がなく、非線形の鉛直部に M-φ がありません");
}

}  // namespace

std::array<double, 3> cal::DrivingValues(const std::vector<double>& lines, int drivingMethod, int nakaboriMethod)
{
    std::array<double, 3> drive{};
    if (drivingMethod != FileCode(PileInstall::InnerExcavation)) {
        for (std::size_t k = 0; k < lines.size() && k < drive.size(); ++k) drive[k] = lines[k];
    } else if (nakaboriMethod == FileCode(InnerTip::FinalDriving)) {
        drive = {lines.at(0), lines.at(1), 0.0};
    } else if (nakaboriMethod == FileCode(InnerTip::CementMilkSand) ||
               nakaboriMethod == FileCode(InnerTip::CementMilkGravel)) {
        drive[0] = lines.at(static_cast<std::size_t>(nakaboriMethod) + 1);
    } else if (nakaboriMethod == FileCode(InnerTip::ConcreteHardClay)) {
        drive[0] = lines.at(4);
    }
    return drive;
}

CalFile ReadCalFile(const std::filesystem::path& path)
{
    CalLines in(path);
    CalFile f;
    AxisLines lines;
    cal_file_derived::DerivedLines derived;
    ReadHeader(in, f);
    ReadConditions(in, f, lines);
    if (f.PierType == PierKind::Pc)
        ReadPcDeck(in, f.Pc, lines, derived);
    else
        ReadRcDeck(in, f.Rc, f);
    if (f.PierType == PierKind::Pc) RequireGirdersFit(in, f, lines.girders);
    for (std::size_t k = 0; k < f.ApSlab.size(); ++k) {
        f.ApSlab[k] = NextReal(in, k < 4 ? "#0.000" : "#0.0");
        RequireDomain(
            in,
            f.ApSlab[k],
            std::array{
                fn::kJobukoApSlab0, fn::kJobukoApSlab1, fn::kJobukoApSlab2, fn::kJobukoApSlab3, fn::kJobukoApSlab4}[k]);
    }
    f.Piles.resize(static_cast<std::size_t>(f.KuiCountPara) * static_cast<std::size_t>(f.KuiCountPerp));
    ReadPileDimensions(in, f, lines, derived);
    ReadDriving(in, f);
    ReadSoil(in, f, lines);
    CheckPileAxes(in, f, lines);
    ReadExternalForces(in, f);
    ReadDeckModel(in, f);
    in.End();
    cal_file_derived::CheckDerivedValues(in, f, derived);
    return f;
}

bool SlabBesideFrameAlongFace(int firstLine, int frameCount, double slabWidth)
{
    return firstLine == frameCount && slabWidth > 0.0;
}
