// Reading the calculation file "TVK_WIN.CAL" into the check list's job:
// strictly by position, line for line as the project-file writer writes
// them, keeping every value as written (the list prints them unconverted).
#include <stdexcept>

#include "checklist/checklist_data.h"
#include "common/caltokens.h"
#include "common/exchange_files.h"

namespace {


void Skip(CalTokens& in, int lines)
{
    for (int k = 0; k < lines; ++k) in.Line();
}

CMphi ReadMphi(CalTokens& in)
{
    CMphi s;
    for (int k = 0; k < 3; ++k) {
        in.Line();
        s.M[k] = in.Real();
        s.Phi[k] = in.Real();
    }
    return s;
}

std::vector<CDeckSegment> ReadSegments(CalTokens& in)
{
    in.Line();
    std::vector<CDeckSegment> segments(in.Count(kCalMaxDeckSpans, "上部工の区間数"));
    for (CDeckSegment& g : segments) {
        in.Line();
        g.RigidI = in.Real();
        g.RigidJ = in.Real();
        in.Line();
        g.Len1 = in.Real();
        g.Len2 = in.Real();
        in.Line();
        for (int& a : g.Attr) a = in.Code(cal_codes::MemberAttr);
    }
    return segments;
}

void ReadHeader(CalTokens& in, CCheckListData& d)
{
    // Lines 1 (version) and 2 (job name) by position: a job name that
    // begins with "$" is no heading.
    in.PositionalLine();
    in.PositionalLine();
    d.JobName = Cp932Prefix(in.Rest(), kJobNameBytes);
    in.Line();
    d.PierType = in.Code(cal_codes::PierType);
    in.Line();
    d.PierShape = in.Code(cal_codes::BatterPileFlag);
    in.Line();
    d.CalMethod = in.Code(cal_codes::CalMethod);
    in.Line();
    d.DesignMethod = in.Code(cal_codes::DesignMethod);
    in.Line();
    d.CalDirection = in.Code(cal_codes::CalDirection);
    in.Line();
    d.ConcreteFck = in.Real();
    d.MpFactor = in.Real();
    d.AllowDuctility = in.Real();
    d.ThetaMethod = in.Code(cal_codes::ThetaMethod);
    in.Line();
    d.ConcreteE = in.Real();
    for (double& tol : d.ConvTol) tol = in.Real();
    in.Line();
    d.MaterialFactor = in.Real();
    d.IterLimit = in.Int();
    d.DivPitch = in.Real();
    Skip(in, 8 + 1);  // coefficient rows, structure factors
    for (double& kh : d.KhParam) {
        in.Line();
        in.Int();
        in.Real();
        kh = in.Real();
    }
    for (int& flag : d.CaseFlag) {
        in.Line();
        flag = in.Int();
    }
    for (int k = 0; k < 6; ++k) d.CaseIndexPerp[k] = d.CaseFlag[k] >= 1 ? k : -1;
    for (int j = 0; j < 4; ++j) d.CaseIndexPara[j] = d.CaseIndexPerp[j] != -1 ? j + 6 : -1;
}

void ReadPlan(CalTokens& in, CCheckListData& d)
{
    in.Line();
    d.DeckLength = in.Real();
    in.Line();
    d.DeckWidth = in.Real();
    in.Line();
    d.DeckTopLevel = in.Real();
    in.Line();
    d.DeckBottomLevel = in.Real();
    in.Line();
    d.SlabWidth = in.Real();
    in.Line();
    d.SlabMode = in.Code(cal_codes::SlabMode);
    in.Line();
    d.SlabJoint[0] = in.Code(cal_codes::SlabJoint);
    in.Line();
    d.SlabJoint[1] = in.Code(cal_codes::SlabJoint);
    in.Line();
    d.DesignDepth[0] = in.Real();
    in.Line();
    d.DesignDepth[1] = in.Real();
    in.Line();
    d.SlopePos[0] = in.Real();
    in.Line();
    d.SlopePos[1] = in.Real();
    Skip(in, 1);  // sea level
    in.Line();
    d.KuiCountPara = in.Count(kCalMaxPileLines, "法線平行方向の杭の列数");
    in.Line();
    d.KuiCountPerp = in.Count(kCalMaxPileLines, "法線直角方向の杭の列数");
    d.Piles.assign(static_cast<std::size_t>(d.KuiCountPara) * d.KuiCountPerp, CKui{});

    for (auto* table : {&d.KuiPosPara, &d.KuiPosPerp}) {
        const int count = table == &d.KuiPosPara ? d.KuiCountPara : d.KuiCountPerp;
        table->assign(1, 0.0);
        for (int i = 0; i <= count; ++i) {
            in.Line();
            table->push_back(in.Real());
        }
    }

    in.Line();
    d.BeamDir = in.Int();
    in.Line();
    d.RoundMethod = in.Code(cal_codes::RoundMethod);
    Skip(in, 1);  // examined position, parallel direction
    in.PositionalLine();
    d.ExamPosParaText = Cp932Prefix(in.Rest(), kPosTextBytes);
    in.Line();
    in.Int();
    d.ExamPerpFirst = in.Int();
    d.ExamPerpExtra = in.Int();
    in.PositionalLine();
    d.ExamPosPerpText = Cp932Prefix(in.Rest(), kPosTextBytes);
    in.Line();
    d.CathodicRate = in.Real();
    in.Line();
    d.ServiceLife = in.Real();
    in.Line();
    d.CathodicYears = in.Real();

    // Corrosion zones are entered per column, on the pile of row 0.
    for (int c = 0; c < d.KuiCountPerp; ++c) {
        in.Line();
        std::vector<CKuiZone> zones(in.Count(kCalMaxCorrosionRows, "杭の腐食設定数"));
        for (CKuiZone& z : zones) {
            in.Line();
            z.Upper = in.Real();
            z.Rate = in.Real();
            z.Protect = in.Code(cal_codes::FskProtect);
            z.VirtualGround = in.Code(cal_codes::FskLimitMode);
        }
        if (d.KuiCountPara > 0) d.Pile(0, c).Zones = std::move(zones);
    }

    in.Line();
    d.CtoNDenom = in.Real();
    in.Line();
    d.SeisMethod = in.Int();
    Skip(in, d.SeisMethod != 0 ? 3 : 1);  // regional, ground and importance factors, or the coefficient
}

void ReadRcDeck(CalTokens& in, CCheckListData& d)
{
    for (auto& table : d.SelfWeight) {
        in.Line();
        table.assign(in.Count(kCalMaxSelfWeightPoints, "等分布荷重変化点の数"), CFrameNode{});
        for (CFrameNode& node : table) {
            in.Line();
            node.Position = in.Real();
            node.Weight = in.Real();
        }
    }
    in.Line();
    d.CrossSlope = in.Real();
    in.Line();
    d.RcSlabThick = in.Real();
    in.Line();
    d.RcPavement = in.Real();
}

void ReadPcDeck(CalTokens& in, CCheckListData& d)
{
    CBeamSection& b = d.Beam;
    for (double& dim : b.BeamDim) {
        in.Line();
        dim = in.Real();
    }
    in.Line();
    b.BeamH.assign(in.Count(kCalMaxBeamRows, "受梁の段数"), 0.0);
    b.SectRule = in.Code(cal_codes::BeamSectMode);
    b.HoroJoint = in.Code(cal_codes::HoroJoint);
    for (double& h : b.BeamH) {
        in.Line();
        h = in.Real();
    }
    in.Line();
    b.BeamUnitWeight = in.Real();
    in.Line();
    b.HoroSectNo = in.Code(cal_codes::HoroSectNo);
    Skip(in, 1);  // catalogue dimensions
    for (int j = 0; j < 2; ++j) {
        in.Line();
        for (double& value : b.HoroProp[j]) value = in.Real();
    }
    in.Line();
    b.HoroUnitWeight = in.Real();
    in.Line();
    b.HoroE = in.Real();
    in.Line();
    b.HoroPerGirder = in.Int();
    in.Line();
    b.Spans.assign(in.Count(kCalMaxGirderSpans, "ホロー桁の桁数"), {});
    for (auto& span : b.Spans)
        for (double& value : span) {
            in.Line();
            value = in.Real();
        }
    in.Line();
    b.FillUnitWeight = in.Real();
    in.Line();
    b.FillConcE = in.Real();
    Skip(in, 1);  // curb mode
    for (int s = 0; s < 2; ++s) {
        in.Line();
        b.CurbWidth[s] = in.Real();
        in.Line();
        b.CurbShape[s] = in.Code(cal_codes::CurbPattern);
    }
    in.Line();
    b.Pavement = in.Real();
    in.Line();
    b.CurbUnitWeight = in.Real();
    in.Line();
    b.PaveUnitWeight = in.Real();
}

void ReadPiles(CalTokens& in, CCheckListData& d)
{
    in.Line();
    d.KuiTipCond = in.Code(cal_codes::KuiTipCond);
    d.KuiHeadPos = in.Code(cal_codes::KuiLengthMode);
    // Switches the list does not print, checked as the generator checks them.
    for (const CodeRange& code : {cal_codes::KuiHeadCut, cal_codes::BucklingMethod, cal_codes::KuiTiltDir}) {
        in.Line();
        in.Code(code);
    }
    in.Line();
    d.KuiSelfWeight = in.Code(cal_codes::KuiSelfWeight);
    d.RigidZone = in.Code(cal_codes::RigidZone);
    for (CKui& kui : d.Piles) {
        CKuiSpec& s = kui.Spec;
        in.Line();
        s.KuiType[0] = in.Code(cal_codes::KuiType);
        in.Line();
        s.KuiType[1] = in.Code(cal_codes::KuiType);
        in.Line();
        s.Length = in.Real();
        s.NLModel = in.Int();
        in.Line();
        s.EmbedLength = in.Real();
        in.Line();
        s.TiltAngle = in.Real();
        s.YieldStress = in.Real();
        in.Line();
        s.Diameter = in.Real();
        in.Line();
        s.Thick[0] = in.Real();
        for (double& m : s.Mphi.M) m = in.Real();
        in.Line();
        s.Thick[1] = in.Real();
        for (double& phi : s.Mphi.Phi) phi = in.Real();
        Skip(in, 2);  // effective thicknesses
        in.Line();
        s.SectChangePos = in.Real();
        Skip(in, 5);  // joint reduction, rebar ratios, edge distances
        in.Line();
        s.CatalogFlag = in.Int();
        if (s.CatalogFlag >= 1) Skip(in, 2);  // the catalogue section's values
    }
}

void ReadDriving(CalTokens& in, CCheckListData& d)
{
    in.Line();
    d.KuiWeightMode[0] = in.Code(cal_codes::KuiWeightMode);
    in.Line();
    d.KuiWeightMode[1] = in.Code(cal_codes::KuiWeightMode);
    in.Line();
    d.DrivingMethod = in.Code(cal_codes::DrivingMethod);
    in.Line();
    d.NakaboriCode = in.Code(cal_codes::NakaboriCode);
    in.Line();
    d.NakaboriMethod = in.Code(cal_codes::NakaboriMethod);
    for (CKui& kui : d.Piles) {
        auto& drive = kui.Drive;
        switch (d.DrivingMethod) {
        case 0:  // tip N value, mean N value over four diameters, plugging ratio
            for (double& value : drive) {
                in.Line();
                value = in.Real();
            }
            break;
        case 1:  // five lines; the work method decides which are kept
            for (int line = 1; line <= 5; ++line) {
                in.Line();
                const int m = d.NakaboriMethod;
                if (m == 0 && line <= 2)
                    drive[line - 1] = in.Real();
                else if ((m == 1 && line == 3) || (m == 2 && line == 4) || (m == 5 && line == 5))
                    drive[0] = in.Real();
            }
            break;
        case 2:  // plugging effect, tip resistance N value
            in.Line();
            drive[0] = in.Real();
            in.Line();
            drive[1] = in.Real();
            break;
        default: break;  // refused as a code when read
        }
    }
}

void ReadSoil(CalTokens& in, CCheckListData& d)
{
    in.Line();
    in.Code(cal_codes::NegFriction);
    d.KhCorr = in.Real();
    d.PassiveFormula = in.Code(cal_codes::PassiveFormula);
    d.WallFrictionRule = in.Code(cal_codes::WallFrictionRule);
    in.Line();
    in.Real();
    d.LimitCorrSand = in.Real();
    in.Line();
    in.Real();
    d.LimitCorrClay = in.Real();
    for (CKui& kui : d.Piles) {
        in.Line();
        kui.Layers.assign(in.Count(kCalMaxSoilLayers, "土層数"), CSoilLayer{});
        in.Line();
        in.Code(cal_codes::SkinFriction);  // not printed
        for (CSoilLayer& s : kui.Layers) {
            in.Line();
            s.Top = in.Real();
            in.Line();
            s.Cohesion = in.Real();
            s.UnitWeight = in.Real();
            in.Line();
            s.CohesionGrad = in.Real();
            s.Phi = in.Real();
            in.Line();
            s.CohesionBase = in.Real();
            s.WallFriction = in.Real();
            in.Line();
            s.Bearing = in.Code(cal_codes::BearingLayer);
            in.Line();
            s.KhMethod = in.Code(cal_codes::KhMethod);
            in.Line();
            s.NValue = in.Real();
            in.Line();
            s.Kh = in.Real();
            in.Line();
            s.E0 = in.Real();
        }
    }
    for (int r = 1; r < d.KuiCountPara; ++r)
        for (int c = 0; c < d.KuiCountPerp; ++c) d.Pile(r, c).Zones = d.Pile(0, c).Zones;
}

void ReadLoadCase(CalTokens& in, CLoadCase& lc)
{
    in.Line();
    lc.Surcharge = in.Real();
    lc.MomentFlag = in.Code(cal_codes::MomentFlag);
    lc.MomentHeight = in.Real();
    in.Line();
    lc.UpliftFlag = in.Int();
    in.Line();
    lc.Loads.assign(in.Count(kCalMaxLoads, "集中荷重の数"), CConcLoad{});
    for (CConcLoad& load : lc.Loads) {
        in.Line();
        load.X = in.Real();
        load.V = in.Real();
        load.H = in.Real();
        load.M = in.Real();
        load.CraneFlag = in.Code(cal_codes::CraneFlag);
        load.CraneState = in.Code(cal_codes::CraneState);
    }
}

/// The six crane lines of a direction, not printed: only the two crane
/// states are checked.
void SkipCraneLines(CalTokens& in)
{
    for (int half = 0; half < 2; ++half) {
        in.Line();
        in.Code(cal_codes::CraneState);
        Skip(in, 2);  // load position, horizontal load
    }
}

void ReadLoads(CalTokens& in, CCheckListData& d)
{
    in.Line();
    d.LoadCase = in.ExaminedCase(d.CalDirection);
    Skip(in, 2);  // sea water, wave
    // Perpendicular: traction, berthing, crane settings; the list prints
    // none of them, but their switches are checked as the generator does.
    Skip(in, 1);
    in.Line();
    in.Real();
    in.Code(cal_codes::BerthMode);
    SkipCraneLines(in);
    for (int c = 0; c <= 5; ++c) ReadLoadCase(in, d.Cases[c]);
    SkipCraneLines(in);
    for (int c = 6; c <= 9; ++c) ReadLoadCase(in, d.Cases[c]);
}

void ReadDeckModel(CalTokens& in, CCheckListData& d)
{
    if (d.PierType == 1) {
        d.RcSegments = ReadSegments(in);
        d.BlockMphi = ReadMphi(in);
        return;
    }
    CPcDeckModel& m = d.PcModel;
    for (int set = 0; set < 2; ++set) {
        m.Segments[set] = ReadSegments(in);
        m.PartA[set] = ReadMphi(in);
        m.PartB[set] = ReadMphi(in);
    }
    m.Horizontal = ReadMphi(in);
    in.Line();
    m.Widths.assign(in.Count(kCalMaxBeamItems, "受梁鉛直部の幅の数"), CBeamWidth{});
    m.HorizontalAttr = in.Code(cal_codes::MemberAttr);
    m.VerticalAttr = in.Code(cal_codes::MemberAttr);
    for (CBeamWidth& w : m.Widths) {
        in.Line();
        w.Width = in.Real();
        w.Mphi = ReadMphi(in);
    }
}

}  // namespace

CKui& CCheckListData::Pile(int row, int column) { return Piles.at(KuiIndex(row, column, KuiCountPerp)); }

const CKui& CCheckListData::Pile(int row, int column) const { return Piles.at(KuiIndex(row, column, KuiCountPerp)); }

void CCheckListData::ReadCalFile()
{
    CalTokens in(Folder / kCalFile);
    ReadHeader(in, *this);
    ReadPlan(in, *this);
    if (PierType == 0)
        ReadPcDeck(in, *this);
    else
        ReadRcDeck(in, *this);
    for (double& value : ApSlab) {
        in.Line();
        value = in.Real();
    }
    ReadPiles(in, *this);
    ReadDriving(in, *this);
    ReadSoil(in, *this);
    ReadLoads(in, *this);
    ReadDeckModel(in, *this);
    if (in.Ended()) throw std::runtime_error(in.path().string() + ": ファイルが途中で終わっています");
}
