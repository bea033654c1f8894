// Line 2 to the setting lines of "$杭寸法": settings, load cases, deck and
// pile rows, examined positions, durability, corrosion, seismic values, the
// superstructure of either pier type, the connecting slab and the pile
// settings. The same layout in every file version.
#include "main/reader/sections.h"

#include "common/cal_codes.h"
#include "common/field_domains.h"
#include "common/run_rules.h"
#include "main/model/catalog.h"
#include "main/model/exampositions.h"
#include "platform/line_ends.h"

#include <algorithm>
#include <vector>

#include <cstdint>
#include <string>

static_assert(cal_codes::HoroSectNo.high == kHoroCatalogSlots - 1, "one range of girder sections");

namespace {

constexpr int kHoroDimsWritten = 10;                   // the girder section's dimensions the writer copies, one line
constexpr int kHoroPropsWritten = 8;                   // its properties, a line each of gross and net section
constexpr const char* kGirderLengthPattern = "#0.00";  // HoroLen, m

constexpr double kOldVirtualGroundMark = 99909.0;  // older files' upper limit "virtual ground"

/// Pile-row spacings: count + 1 lines. A count of 0 reads its single line
/// unless the next line is already a title (older defaults files omit it).
void ReadSpacings(LineReader& in, int count, std::vector<double>& span, std::vector<double>& saved)
{
    if (count == 0 && in.NextStartsWith("$")) return;
    span[0] = 0;
    for (int i = 1; i <= count + 1; ++i) {
        in.NextReal(saved[i]);
        span[i] = saved[i];
    }
}

void ReadHeader(LineReader& in, Project& prj)
{
    in.Next();
    if (const std::string why = ControlCharacterReason(in.Current(), "業務名"); !why.empty())
        throw ReadStopped(std::to_string(in.LineNumber()) + "行目: " + why + "。");
    prj.JobName = in.Current();
    in.NextCode(prj.PierType);
    for (int16_t* field : {&prj.BatterPileFlag, &prj.CalMethod, &prj.DesignMethod}) in.NextInt(*field);
    in.NextCode(prj.CalDirection);
    in.Next();
    in.Real(1, prj.ConcreteFck);
    in.Real(2, prj.MpFactor);
    in.Real(3, prj.AllowDuctility);
    in.Int(4, prj.ThetaMethod);
    in.Next();
    in.Real(1, prj.ConcreteE);
    for (int k = 0; k < 3; ++k) in.Real(2 + k, prj.ConvTol[k]);
    in.Next();
    in.Real(1, prj.MaterialFactor);
    in.Int(2, prj.IterLimit);
    in.Real(3, prj.DivPitch);
    for (int i = 0; i < 8; ++i) {
        in.Next();
        in.Real(1, prj.CoefRowA[i]);
        in.Real(2, prj.CoefRowB[i]);
    }
    in.Next();
    for (int k = 0; k < 4; ++k) in.Real(1 + k, prj.StructFactor[k]);
    for (int r = 0; r < 4; ++r) {
        in.Next();
        in.Int(1, prj.KhRowFlag[r]);
        in.Real(2, prj.KhRowValue[r]);
        in.Real(3, prj.KhParam[r]);
    }
}

void ReadCasesAndDeck(LineReader& in, Project& prj)
{
    in.Heading();  // "$検討条件"
    for (int i = 0; i < 6; ++i) {
        in.NextInt(prj.CaseFlag[i]);
    }
    Derive_CaseIndex(prj);

    in.Heading();  // "$桟橋諸元"
    in.NextReal(prj.DeckLength);
    in.NextReal(prj.DeckWidth);
    in.NextReal(prj.DeckTopLevel);
    in.NextReal(prj.DeckBottomLevel);
    in.NextReal(prj.SlabWidth);
    in.NextInt(prj.SlabMode);
    in.NextInt(prj.SlabJoint[0]);
    in.NextInt(prj.SlabJoint[1]);
    in.NextReal(prj.DesignDepth[0]);
    in.NextReal(prj.DesignDepth[1]);
    in.NextReal(prj.SlopePos[0]);
    in.NextReal(prj.SlopePos[1]);
    in.NextReal(prj.SeaLevel);
    // The pile-row counts size the tables: checked before anything is sized.
    in.NextInt(prj.KuiCountPara());
    in.CheckRange(prj.KuiCountPara(), 0, kMaxKuiRows, "法線平行方向の杭の列数");
    in.NextInt(prj.KuiCountPerp());
    in.CheckRange(prj.KuiCountPerp(), 0, kMaxKuiRows, "法線直角方向の杭の列数");

    // A new, empty pile table and spacing arrays of the counts just read.
    const int para = prj.KuiCountPara();
    const int perp = prj.KuiCountPerp();
    prj.KuiSpanParaSaved.assign(para + 2, 0.0);
    prj.KuiSpanPara.assign(para + 2, 0.0);
    prj.KuiSpanPerpSaved.assign(perp + 2, 0.0);
    prj.KuiSpanPerp.assign(perp + 2, 0.0);
    prj.KuiTable.assign(para + 1, std::vector<KuiRecord>(perp + 1));

    in.Heading();  // "$法線平行方向の杭間隔"
    ReadSpacings(in, para, prj.KuiSpanPara, prj.KuiSpanParaSaved);
    in.Heading();  // "$法線直角方向の杭間隔"
    ReadSpacings(in, perp, prj.KuiSpanPerp, prj.KuiSpanPerpSaved);

    in.NextInt(prj.BeamDir);
    in.Next();
    in.Int(1, prj.RoundMethod);
    in.Int(2, prj.LoadWidthMode);
    in.Real(3, prj.LoadWidth);

    // Examined positions: only the chosen index; the screens rebuild the
    // rest (its first row, group flag and the count of frames).
    // The row list is the caption of the chosen frame, which the screens
    // derive again: a caption holding a control character or naming another
    // row (in full-width digits too) is refused, as the calculation file's
    // readers refuse it. Files of the old TVK format spell it otherwise
    // ("1"); an index past the pier has no frame to name yet.
    for (int d = 0; d < 2; ++d) {
        int16_t& chosen = d == 0 ? prj.ExamPosParaNo : prj.ExamPosPerpNo;
        in.NextInt(chosen);
        for (int k = 2; k <= 4; ++k) in.UnusedInt(k);
        in.Skip();  // row list
        if (const std::string why = ExamCaptionFault(prj, d, chosen, in.Current()); !why.empty())
            throw ReadStopped(std::to_string(in.LineNumber()) + "行目: " + why + "。");
    }

    in.NextReal(prj.CathodicRate);
    in.NextReal(prj.ServiceLife);
    in.NextReal(prj.CathodicYears);
}

/// Corrosion of pile column j, kept in the representative record (0)(j).
void ReadCorrosion(LineReader& in, Project& prj)
{
    in.Heading();  // "$腐食"
    const int perp = prj.KuiCountPerp();
    for (int j = 1; j <= perp; ++j) {
        KuiFskRecord& fsk = prj.KuiTable[0][j].KuiFsk;
        in.Heading();  // "$杭  j"
        in.NextInt(fsk.FskCount);
        in.CheckRange(fsk.FskCount, 0, kMaxFskCount, "杭の腐食設定数");
        const int count = fsk.FskCount;
        for (int k = 1; k <= count; ++k) {
            in.Next();
            in.Real(1, fsk.FskUpper[k]);
            in.Real(2, fsk.FskRate[k]);
            in.Int(3, fsk.FskProtect[k]);
            in.Int(4, fsk.FskLimitMode[k]);
            if (fsk.FskUpper[k] == kOldVirtualGroundMark) {
                fsk.FskLimitMode[k] = 1;  // up to the virtual ground surface
                fsk.FskUpper[k] = 0;
            }
        }
    }
}

void ReadSeismic(LineReader& in, Project& prj)
{
    in.NextReal(prj.CtoNDenom);
    in.NextInt(prj.SeisMethod);
    if (prj.SeisMethod != FileCode(cal_codes::SeisRule::GivenKh)) {
        prj.DesignKh = 0;
        for (double* field : {&prj.RegionKh, &prj.GroundFactor, &prj.ImportanceFactor}) {
            in.NextReal(*field);
        }
    } else {
        in.NextReal(prj.DesignKh);
        prj.RegionKh = 0;
        prj.GroundFactor = 0;
        prj.ImportanceFactor = 0;
    }
}

void ReadRcSlab(LineReader& in, Project& prj)
{
    JobukoBlock& jb = prj.Jobuko;
    for (int d = 1; d <= 2; ++d) {
        JijyuTable& table = jb.Jijyu[d];
        in.Heading();  // "$ＲＣ床版自重（…）"
        in.NextInt(table.Count);
        in.CheckRange(table.Count, 0, kMaxJijyuCount, "等分布荷重変化点の数");
        const int count = table.Count;
        for (int k = 1; k <= count; ++k) {
            in.Next();
            in.Real(1, table.Upper[k]);
            in.Real(2, table.Weight[k]);
        }
    }
    // The file's order: apron, slab thickness, pavement thickness.
    for (double* field : {&jb.Apron, &jb.SlabThick, &jb.PaveThick}) {
        in.NextReal(*field, field_pattern::kSlabThick);  // all three "#0.000"
    }
}

/// The catalogue's values of the girder section: the catalogue files hold
/// them, the child programs read them from the calculation file. Without
/// `checked`, three lines not looked at.
void ReadGirderValues(LineReader& in, bool checked)
{
    if (!checked) {
        in.Skip(3);
        return;
    }
    in.Next();
    for (int k = 1; k <= kHoroDimsWritten; ++k) in.UnusedReal(k, "#0");
    for (int line = 0; line < 2; ++line) {
        in.Next();
        for (int k = 1; k <= kHoroPropsWritten; ++k) in.UnusedReal(k, k <= kHoroPropsWritten / 2 ? "##0.00" : "##0.0");
    }
}

void ReadPcDeck(LineReader& in, Project& prj, bool girderValues)
{
    JobukoBlock& jb = prj.Jobuko;

    in.Heading();  // "$受梁"
    for (int k = 0; k <= 6; ++k) in.NextReal(jb.BeamDim[k]);
    in.Next();
    in.Int(1, jb.BeamCount);
    in.Int(2, jb.BeamSectMode);
    in.Int(3, jb.HoroJoint);
    in.CheckRange(jb.BeamCount, 0, INT16_MAX, "受梁の数");
    jb.BeamRows.resize(static_cast<std::size_t>(jb.BeamCount) + 1);
    const int beams = jb.BeamCount;
    for (int i = 1; i <= beams; ++i) {
        in.Next();
        in.Real(1, jb.BeamRows[i].H);
        in.Real(2, jb.BeamRows[i].Width);
    }
    in.NextReal(jb.UnitWeights[0]);

    in.Heading();  // "$ホロー桁"
    in.NextInt(prj.HoroSectNo);
    // Not checked against the catalogue in use: another edition may hold it,
    // and the screen can choose another section.
    in.CheckRange(prj.HoroSectNo, cal_codes::HoroSectNo.low, cal_codes::HoroSectNo.high, cal_codes::HoroSectNo.what);
    ReadGirderValues(in, girderValues);
    in.NextReal(jb.UnitWeights[1]);
    in.NextReal(jb.HoroE);
    in.NextInt(jb.HoroPerGirder);
    in.NextInt(prj.HoroSpanCount);
    in.CheckRange(prj.HoroSpanCount, 0, INT16_MAX, "ホロー桁の桁数");
    prj.HoroLen.resize(static_cast<std::size_t>(prj.HoroSpanCount) + 1);
    const int spans = prj.HoroSpanCount;
    for (int i = 1; i <= spans; ++i) {
        HoroLenRow& len = prj.HoroLen[i];
        in.Heading();  // "$桁  i"
        // The first line carries GL (under "$桟橋支間長"), the second SL.
        for (double* field : {&len.GL, &len.SL, &len.KS, &len.L1, &len.L2, &len.P1, &len.P2, &len.P3})
            in.NextReal(*field, kGirderLengthPattern);
    }
    in.NextReal(jb.UnitWeights[2]);
    in.NextReal(jb.FillConcE);

    in.Heading();  // "$地覆"
    in.NextInt(jb.CurbMode);
    for (CurbRecord& curb : jb.Curb) {
        in.Heading();  // "$海側地覆" / "$岸側地覆"
        in.NextReal(curb.Width);
        in.NextInt(curb.Pattern);
        curb.Used = 1;
    }
    in.NextReal(jb.CurbPaveThick);
    in.NextReal(jb.UnitWeights[3]);
    in.NextReal(jb.UnitWeights[4]);
}

void ReadSlabAndPileSettings(LineReader& in, Project& prj)
{
    for (double& value : prj.Jobuko.ApSlab) in.NextReal(value);
    in.Heading();  // "$杭寸法"
    in.Next();
    in.Int(1, prj.KuiTipCond);
    in.Int(2, prj.KuiLengthMode);
    in.NextInt(prj.KuiHeadCut);
    in.Next();
    in.Int(1, prj.BucklingMethod);
    in.Int(2, prj.StressCheckMethod);
    in.NextInt(prj.KuiTiltDir);
    in.Next();
    in.Int(1, prj.KuiSelfWeight);
    in.Int(2, prj.RigidZone);
}

}  // namespace

namespace {

/// `caption` with full-width digits as ASCII ones: the rows it names.
std::string AsciiDigits(const std::string& caption)
{
    static const std::string kWide[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    std::string text = caption;
    for (char digit = '0'; digit <= '9'; ++digit)
        for (std::size_t at = 0; (at = text.find(kWide[digit - '0'], at)) != std::string::npos;)
            text.replace(at, kWide[digit - '0'].size(), 1, digit);
    return text;
}

}  // namespace

std::string ExamCaptionFault(const Project& prj, int d, int chosen, const std::string& caption)
{
    const std::string what = "検討位置の表示";
    if (std::string why = ControlCharacterReason(caption, what); !why.empty()) return why;
    const bool everyRowAtOnePlace = d == 0;
    const int count = everyRowAtOnePlace ? prj.KuiCountPerp() : prj.KuiCountPara();
    const std::vector<field_domains::ExamFrame> frames = BlockExamFrames(prj, everyRowAtOnePlace);
    if (chosen < 0 || chosen >= static_cast<int>(frames.size())) return {};
    const field_domains::ExamFrame& frame = frames[static_cast<std::size_t>(chosen)];
    bool captionWrong = false;
    const std::string fault = field_domains::ExamFrameFault(
        {chosen, frame.firstRow - 1, frame.groupFlag, static_cast<int>(frames.size()), AsciiDigits(caption)},
        frames,
        count,
        everyRowAtOnePlace,
        captionWrong);
    return captionWrong ? run_rules::Words(run_rules::kExaminedFrame) + fault : std::string();
}

void Read_GeneralSections(LineReader& in, Project& prj, bool girderValues)
{
    ReadHeader(in, prj);
    ReadCasesAndDeck(in, prj);
    ReadCorrosion(in, prj);
    ReadSeismic(in, prj);
    if (prj.PierType != PierKind::Pc)
        ReadRcSlab(in, prj);
    else
        ReadPcDeck(in, prj, girderValues);
    ReadSlabAndPileSettings(in, prj);
}

void Apply_OldDefaults(Project& prj, int16_t version)
{
    if (version >= kVersionWithAnalysisSettings) return;
    prj.CalMethod = 2;  // transfer matrix
    prj.IterLimit = 100;
    prj.DivPitch = 0.5;
    prj.MpFactor = 0.95;
    prj.AllowDuctility = 1.0;
    prj.ConvTol = {0.5, 0.5, 0.5};
    prj.KhParam[0] = 0.01;  // initial seismic coefficient
    prj.KhParam[1] = 1.0;   // final
    prj.KhParam[2] = 0.02;  // increment; KhParam[3] keeps the file's value
}
