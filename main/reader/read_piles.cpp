// "$杭寸法" per-pile blocks and "$杭打設": the current layout carries a block
// for every pile, older files one per representative record of a pile line.
#include "main/reader/sections.h"

#include "common/cal_codes.h"
#include "common/run_rules.h"

PileLayout PileLayoutOf(int16_t version, int16_t everyPileFrom, const Project& prj)
{
    if (version >= everyPileFrom) return PileLayout::EveryPile;
    if (prj.PierType == PierKind::Rc) return PileLayout::PerColumn;
    // A pier kind or cap-beam direction outside its codes (refused once the
    // file is read) has no layout.
    if (prj.PierType != PierKind::Pc || !cal_codes::BeamDir.Holds(prj.BeamDir)) return PileLayout::None;
    return run_rules::CapBeamsAcrossFace(prj.BeamDir) ? PileLayout::PerRow : PileLayout::PerColumn;
}

std::vector<std::pair<int, int>> PileBlockRecords(PileLayout layout, const Project& prj)
{
    const int para = prj.KuiCountPara();
    const int perp = prj.KuiCountPerp();
    std::vector<std::pair<int, int>> records;
    switch (layout) {
    case PileLayout::EveryPile:
        for (int i = 1; i <= para; ++i)
            for (int j = 1; j <= perp; ++j) records.emplace_back(i, j);
        break;
    case PileLayout::PerColumn:
        for (int j = 1; j <= perp; ++j) records.emplace_back(0, j);
        break;
    case PileLayout::PerRow:
        for (int i = 1; i <= para; ++i) records.emplace_back(i, 0);
        break;
    case PileLayout::None: break;
    }
    return records;
}

namespace {

void ReadKuiDimBlock(LineReader& in, KuiDimRecord& k, bool wideYieldStress)
{
    in.Heading();  // "$杭  i"
    in.NextInt(k.KuiType[0]);
    in.NextInt(k.KuiType[1]);
    in.Next();
    in.Real(1, k.Length);
    in.Int(2, k.NLModel);
    in.Next();
    in.Real(1, k.EmbedLength);
    in.Real(2, k.MpCorr);
    in.Next();
    in.Real(1, k.TiltAngle);
    if (wideYieldStress)
        in.RealAt(12, 14, k.YieldStress, false);  // blanks before the label keep 23-25 clear
    else
        in.Real(2, k.YieldStress);
    in.NextReal(k.Diameter);
    in.Next();
    in.Real(1, k.Thick[0]);
    for (int p = 0; p < 3; ++p) in.Real(2 + p, k.Moment[p]);
    in.Next();
    in.Real(1, k.Thick[1]);
    for (int p = 0; p < 3; ++p) in.Real(2 + p, k.Curvature[p]);
    for (double* field :
         {&k.EffThick[0], &k.EffThick[1], &k.SectChangePos, &k.JointReduction, &k.RebarRatio[0], &k.RebarRatio[1]}) {
        in.NextReal(*field);
    }
    in.Next();
    in.Real(1, k.EdgeDist[0]);
    in.Real(2, k.EdgeDist[1]);
    in.Next();
    in.Real(1, k.EdgeDist[2]);
    in.Real(2, k.EdgeDist[3]);
    in.NextInt(k.CatalogFlag);
    // "$杭諸元 - カタログ値" and two lines of the catalogue's section values:
    // the catalogue files hold them.
    if (k.CatalogFlag > 0) {
        in.Heading();
        for (int line = 0; line < 2; ++line) {
            in.Next();
            for (int f = 1; f <= 4; ++f) in.UnusedReal(f, "#0.0");
        }
    }
}

void ReadDrivingBlock(LineReader& in, int16_t method, KuiDrivingRecord& d)
{
    in.Heading();  // "$杭  i"
    std::vector<double*> group;
    switch (method) {
    case 0: group = {&d.TipN, &d.MeanN4D, &d.PlugRatio}; break;
    case 1: group = {&d.EmbedRatio, &d.TipNBlow, &d.TipNMilkSand, &d.TipNMilkGravel, &d.TipQu}; break;
    case 2: group = {&d.PlugEffect, &d.TipNEmbed}; break;
    default: break;  // the head line alone
    }
    for (double* field : group) {
        in.NextReal(*field);
    }
}

}  // namespace

void Read_KuiDimBlocks(LineReader& in, Project& prj, PileLayout layout, bool wideYieldStress)
{
    for (const auto& [i, j] : PileBlockRecords(layout, prj))
        ReadKuiDimBlock(in, prj.KuiTable[i][j].KuiDim, wideYieldStress);
}

void Read_DrivingSection(LineReader& in, Project& prj, PileLayout layout)
{
    in.Heading();  // "$杭打設"
    for (int16_t* field :
         {&prj.KuiWeightMode[0], &prj.KuiWeightMode[1], &prj.DrivingMethod, &prj.NakaboriCode, &prj.NakaboriMethod}) {
        in.NextInt(*field);
    }
    for (const auto& [i, j] : PileBlockRecords(layout, prj))
        ReadDrivingBlock(in, prj.DrivingMethod, prj.KuiTable[i][j].KuiDriving);
}
