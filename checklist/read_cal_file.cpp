// The calculation file "TVK_WIN.CAL" (read by common's ReadCalFile) made into
// the check list's job, keeping every value as written (the list prints them
// unconverted).
#include "checklist/checklist_data.h"
#include "common/cal_file.h"
#include "common/datafile.h"
#include "common/exchange_files.h"

namespace {

CMphi TakeMphi(const cal::Mphi& curve) { return {curve.M, curve.Phi}; }

std::vector<CDeckSegment> TakeSegments(const std::vector<cal::DeckSegment>& segments)
{
    std::vector<CDeckSegment> taken;
    for (const cal::DeckSegment& g : segments) taken.push_back({g.RigidI, g.RigidJ, g.Len1, g.Len2, g.Attr});
    return taken;
}

void TakeHeader(const CalFile& f, CCheckListData& d)
{
    d.JobName = f.JobName;
    d.PierType = f.PierType;
    d.PierShape = f.BatterPileFlag;
    d.CalMethod = f.CalMethod;
    d.DesignMethod = f.DesignMethod;
    d.CalDirection = f.CalDirection;
    d.ConcreteFck = f.ConcreteFck;
    d.MpFactor = f.MpFactor;
    d.AllowDuctility = f.AllowDuctility;
    d.ThetaMethod = f.ThetaMethod;
    d.ConcreteE = f.ConcreteE;
    d.ConvTol = f.ConvTol;
    d.MaterialFactor = f.MaterialFactor;
    d.IterLimit = f.IterLimit;
    d.DivPitch = f.DivPitch;
    d.KhParam = f.KhParam;
    d.CaseFlag = f.CaseFlag;
    for (int k = 0; k < 6; ++k) d.CaseIndexPerp[k] = d.CaseFlag[k] >= 1 ? k : -1;
    for (int j = 0; j < 4; ++j) d.CaseIndexPara[j] = d.CaseIndexPerp[j] != -1 ? j + 6 : -1;
}

void TakePlan(const CalFile& f, CCheckListData& d)
{
    d.DeckLength = f.DeckLength;
    d.DeckWidth = f.DeckWidth;
    d.DeckTopLevel = f.DeckTopLevel;
    d.DeckBottomLevel = f.DeckBottomLevel;
    d.SlabWidth = f.SlabWidth;
    d.SlabMode = f.SlabMode;
    d.SlabJoint = f.SlabJoint;
    d.DesignDepth = f.DesignDepth;
    d.SlopePos = f.SlopePos;
    d.KuiCountPara = f.KuiCountPara;
    d.KuiCountPerp = f.KuiCountPerp;
    d.Piles.assign(static_cast<std::size_t>(d.KuiCountPara) * d.KuiCountPerp, CKui{});
    d.KuiPosPara.assign(1, 0.0);
    d.KuiPosPara.insert(d.KuiPosPara.end(), f.KuiPosPara.begin(), f.KuiPosPara.end());
    d.KuiPosPerp.assign(1, 0.0);
    d.KuiPosPerp.insert(d.KuiPosPerp.end(), f.KuiPosPerp.begin(), f.KuiPosPerp.end());
    d.BeamDir = f.BeamDir;
    d.RoundMethod = f.RoundMethod;
    d.ExamPosParaText = f.ExamPara.Rows;
    d.ExamPerpFirst = f.ExamPerp.First;
    d.ExamPerpExtra = f.ExamPerp.Extra;
    d.ExamPosPerpText = f.ExamPerp.Rows;
    d.CathodicRate = f.CathodicRate;
    d.ServiceLife = f.ServiceLife;
    d.CathodicYears = f.CathodicYears;

    // Corrosion zones are entered per column; every row of the column shares them.
    for (int c = 0; c < d.KuiCountPerp; ++c) {
        std::vector<CKuiZone> zones;
        for (const cal::CorrosionRow& row : f.Corrosion[static_cast<std::size_t>(c)])
            zones.push_back({row.Upper, row.Rate, row.Protect, row.LimitMode});
        for (int r = 0; r < d.KuiCountPara; ++r) d.Pile(r, c).Zones = zones;
    }
    d.CtoNDenom = f.CtoNDenom;
    d.SeisMethod = f.SeisMethod;
}

void TakeRcDeck(const cal::RcDeck& rc, CCheckListData& d)
{
    for (int direction = 0; direction < 2; ++direction)
        for (const cal::SelfWeightPoint& point : rc.SelfWeight[direction])
            d.SelfWeight[direction].push_back({point.Position, point.Weight});
    d.CrossSlope = rc.Apron;
    d.RcSlabThick = rc.SlabThick;
    d.RcPavement = rc.PaveThick;
}

void TakePcDeck(const cal::PcDeck& pc, CCheckListData& d)
{
    CBeamSection& b = d.Beam;
    b.BeamDim = pc.BeamDim;
    for (const auto& row : pc.BeamRows) b.BeamH.push_back(row[0]);
    b.SectRule = pc.BeamSectMode;
    b.HoroJoint = pc.HoroJoint;
    b.BeamUnitWeight = pc.BeamUnitWeight;
    b.HoroSectNo = pc.HoroSectNo;
    b.HoroProp = pc.HoroProp;
    b.HoroUnitWeight = pc.HoroUnitWeight;
    b.HoroE = pc.HoroE;
    b.HoroPerGirder = pc.HoroPerGirder;
    b.Spans = pc.Spans;
    b.FillUnitWeight = pc.FillUnitWeight;
    b.FillConcE = pc.FillConcE;
    b.CurbWidth = pc.CurbWidth;
    b.CurbShape = pc.CurbPattern;
    b.Pavement = pc.Pavement;
    b.CurbUnitWeight = pc.CurbUnitWeight;
    b.PaveUnitWeight = pc.PaveUnitWeight;
}

CKuiSpec TakeSpec(const cal::PileSpec& s)
{
    CKuiSpec pile;
    pile.KuiType = s.KuiType;
    pile.Length = s.Length;
    pile.NLModel = s.NLModel;
    pile.EmbedLength = s.EmbedLength;
    pile.TiltAngle = s.TiltAngle;
    pile.YieldStress = s.YieldStress;
    pile.Diameter = s.Diameter;
    pile.Thick = s.Thick;
    pile.Mphi = TakeMphi(s.Points);
    pile.SectChangePos = s.SectChangePos;
    pile.CatalogFlag = s.CatalogFlag;
    return pile;
}

void TakePiles(const CalFile& f, CCheckListData& d)
{
    d.KuiTipCond = f.KuiTipCond;
    d.KuiHeadPos = f.KuiLengthMode;
    d.KuiSelfWeight = f.KuiSelfWeight;
    d.RigidZone = f.RigidZone;
    d.KuiWeightMode = f.KuiWeightMode;
    d.DrivingMethod = f.DrivingMethod;
    d.NakaboriCode = f.NakaboriCode;
    d.NakaboriMethod = f.NakaboriMethod;
    d.KhCorr = f.KhCorr;
    d.PassiveFormula = f.PassiveFormula;
    d.WallFrictionRule = f.WallFrictionRule;
    d.LimitCorrSand = f.LimitCorrSand;
    d.LimitCorrClay = f.LimitCorrClay;
    for (std::size_t k = 0; k < d.Piles.size(); ++k) {
        CKui& kui = d.Piles[k];
        const cal::Pile& pile = f.Piles[k];
        kui.Spec = TakeSpec(pile.Spec);
        kui.Drive = cal::DrivingValues(pile.Driving, d.DrivingMethod, d.NakaboriMethod);
        for (const cal::SoilLayer& s : pile.Layers)
            kui.Layers.push_back({s.Top,
                                  s.Cohesion,
                                  s.UnitWeight,
                                  s.CohesionGrad,
                                  s.Phi,
                                  s.CohesionBase,
                                  s.WallFriction,
                                  s.Bearing,
                                  s.KhMethod,
                                  s.NValue,
                                  s.Kh,
                                  s.E0});
    }
}

void TakeLoads(const CalFile& f, CCheckListData& d)
{
    d.LoadCase = f.LoadCase;
    for (std::size_t c = 0; c < d.Cases.size(); ++c) {
        const cal::LoadCase& in = f.Cases[c];
        CLoadCase& lc = d.Cases[c];
        lc.Surcharge = in.Surcharge;
        lc.MomentFlag = in.MomentFlag;
        lc.MomentHeight = in.MomentHeight;
        lc.UpliftFlag = in.UpliftFlag;
        for (const cal::ConcLoad& load : in.Loads)
            lc.Loads.push_back({load.X, load.V, load.H, load.M, load.CraneFlag, load.CraneState});
    }
}

void TakeDeckModel(const cal::DeckModel& m, CCheckListData& d)
{
    if (d.PierType == PierKind::Rc) {
        d.RcSegments = TakeSegments(m.Groups[0]);
        d.BlockMphi = TakeMphi(m.Curves[0]);
        return;
    }
    CPcDeckModel& pc = d.PcModel;
    for (int set = 0; set < 2; ++set) {
        pc.Segments[set] = TakeSegments(m.Groups[set]);
        pc.PartA[set] = TakeMphi(m.Curves[2 * set]);
        pc.PartB[set] = TakeMphi(m.Curves[2 * set + 1]);
    }
    pc.Horizontal = TakeMphi(m.Curves[4]);
    pc.HorizontalAttr = m.HorizontalAttr;
    pc.VerticalAttr = m.VerticalAttr;
    for (const cal::BeamWidth& w : m.Widths) pc.Widths.push_back({w.Width, TakeMphi(w.Curve)});
}

}  // namespace

CKui& CCheckListData::Pile(int row, int column) { return Piles.at(KuiIndex(row, column, KuiCountPerp)); }

const CKui& CCheckListData::Pile(int row, int column) const { return Piles.at(KuiIndex(row, column, KuiCountPerp)); }

void CCheckListData::ReadCalFile()
{
    const CalFile file = ::ReadCalFile(Folder / kCalFile);
    TakeHeader(file, *this);
    TakePlan(file, *this);
    if (PierType == PierKind::Pc)
        TakePcDeck(file.Pc, *this);
    else
        TakeRcDeck(file.Rc, *this);
    ApSlab = file.ApSlab;
    TakePiles(file, *this);
    TakeLoads(file, *this);
    TakeDeckModel(file.Deck, *this);
}
