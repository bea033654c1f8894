// "$他外力" (the ten load cases of both directions) and "$上部工　塑性" (the
// nonlinear member model of the superstructure, the last section); and the
// crane loads that files of version 21000 and older carry only as settings.
#include "common/cal_codes.h"
#include "main/reader/sections.h"

#include <string>

namespace {

/// The six crane lines of direction d (0 perpendicular, 1 parallel).
void ReadCraneLines(LineReader& in, GaibuBlock& g, int d)
{
    in.NextInt(g.CraneState[d]);
    in.Next();
    in.Int(1, g.CranePosMode[d]);
    in.Real(2, g.CranePos[d]);
    in.NextReal(g.CraneH[d]);
    in.NextInt(g.CraneEqState[d]);
    in.Next();
    in.Int(1, g.CraneEqPosMode[d]);
    in.Real(2, g.CraneEqPos[d]);
    in.NextReal(g.CraneEqH[d]);
}

void ReadLoadCase(LineReader& in, GaibuBlock& g, int c)
{
    in.Heading();  // "$常時" …
    in.Next();
    in.Real(1, g.Surcharge[c]);
    in.Int(2, g.MomentFlag[c]);
    in.Real(3, g.MomentHeight[c]);
    in.NextReal(g.UpliftFlag[c]);
    in.Heading();  // "$集中荷重"
    in.NextInt(g.LoadCount[c]);
    in.CheckRange(g.LoadCount[c], 0, kMaxLoadCount, "集中荷重の数");
    ConcLoad& loads = g.Loads[c];
    const int count = g.LoadCount[c];
    for (int j = 1; j <= count; ++j) {
        in.Next();
        in.Real(1, loads.X[j]);
        in.Real(2, loads.V[j]);
        in.Real(3, loads.H[j]);
        in.Real(4, loads.M[j]);
        in.Int(5, loads.CraneFlag[j]);
        in.Int(6, loads.CraneState[j]);
    }
}

/// Three lines of M–φ points: moment (kN·m), curvature (1e-4 1/m).
/// A kind beyond the table is read and dropped; without `values` the points
/// are set to 0.
void ReadMphi(LineReader& in, BlockModelRecord& b, int kind, bool values)
{
    const bool kept = kind < static_cast<int>(b.MphiM.size());
    for (int p = 0; p < 3; ++p) {
        in.Next();
        if (!kept || !values) {
            in.Unused(1);
            in.Unused(2);
        }
        if (!kept) continue;
        if (!values) {
            b.MphiM[kind][p] = 0;
            b.MphiPhi[kind][p] = 0;
            continue;
        }
        in.Real(1, b.MphiM[kind][p]);
        in.Real(2, b.MphiPhi[kind][p]);
    }
}

/// The row count of member group d, then three lines per member row; without
/// `values` the rows' lengths and attributes are set to 0.
void ReadMemberRows(LineReader& in, BlockModelRecord& b, int d, bool values)
{
    in.NextInt(b.Count[d]);
    in.CheckRange(b.Count[d], 0, kMaxBlockRows, "上部工の部材数");
    const int rows = b.Count[d];
    for (int k = 1; k <= rows; ++k) {
        if (!values) {
            for (int fields : {2, 2, 3}) {
                in.Next();
                for (int f = 1; f <= fields; ++f) in.Unused(f);
            }
            b.RigidLen[d][k] = {};
            b.MemberLen[d][k][0] = 0;
            b.MemberLen[d][k][1] = 0;
            b.MemberAttr[d][k] = {};
            continue;
        }
        in.Next();
        in.Real(1, b.RigidLen[d][k][0]);
        in.Real(2, b.RigidLen[d][k][1]);
        in.Next();
        in.Real(1, b.MemberLen[d][k][0]);
        in.Real(2, b.MemberLen[d][k][1]);
        in.Next();
        for (int m = 0; m < 3; ++m) in.Int(1 + m, b.MemberAttr[d][k][m]);
    }
}

}  // namespace

void Read_GaibuSection(LineReader& in, Project& prj)
{
    GaibuBlock& g = prj.Gaibu;
    in.Heading();  // "$他外力"
    in.NextInt(prj.GaibuCaseNo);
    // A case of either direction: the writer moves it into the direction
    // written. Any other case is one the screens never offer, and one the
    // parallel direction does not have would lose every load of the frame.
    namespace c = cal_codes;
    if (!c::IsExaminedCase(prj.GaibuCaseNo, StudyDirection::Perp) &&
        !c::IsExaminedCase(prj.GaibuCaseNo, StudyDirection::Para))
        throw ReadStopped(std::to_string(in.LineNumber()) + "行目: " + c::kLoadCaseWhat + " " +
                          std::to_string(prj.GaibuCaseNo) + " が " + c::ExaminedCaseList(StudyDirection::Perp) + "、" +
                          c::ExaminedCaseList(StudyDirection::Para) + " のいずれでもありません。");
    in.NextReal(g.SeaUnitWeight);
    in.Next();
    in.Real(1, g.WaveHeight);
    in.Int(2, g.WaveFormula);

    in.Heading();  // "$法線直角方向"
    in.NextReal(g.Traction);
    in.Next();
    in.Real(1, g.BerthForce);
    in.Int(2, g.BerthMode);
    ReadCraneLines(in, g, 0);
    for (int c = 0; c <= 5; ++c) ReadLoadCase(in, g, c);

    in.Heading();  // "$法線平行方向"
    ReadCraneLines(in, g, 1);
    for (int c = 6; c <= 9; ++c) ReadLoadCase(in, g, c);
}

void Read_PlasticitySection(LineReader& in, Project& prj, bool values)
{
    BlockModelRecord& b = prj.Jobuko.BlockModel;
    in.Heading();  // "$上部工　塑性"
    if (prj.PierType == PierKind::Rc) {
        ReadMemberRows(in, b, 0, values);  // deck block
        ReadMphi(in, b, 0, values);
        return;
    }
    // Cap beam along the girders (group 1: kinds 1 and 4) and hollow girder
    // (group 2: kinds 2 and 5); the cap beam's horizontal part (kind 3).
    for (int d = 1; d <= 2; ++d) {
        ReadMemberRows(in, b, d, values);
        ReadMphi(in, b, d, values);
        ReadMphi(in, b, d + 3, values);
    }
    ReadMphi(in, b, 3, values);
    in.Next();
    in.Int(1, b.VertWidthCount);
    in.CheckRange(b.VertWidthCount, 0, kMaxVertWidths, "鉛直部の幅の数");
    if (values) {
        in.Int(2, b.BeamAttr[0]);
        in.Int(3, b.BeamAttr[1]);
    } else {
        in.Unused(2);
        in.Unused(3);
        b.BeamAttr = {};
    }
    // The vertical part's widths, each with its M–φ kind 6 + w.
    const int widths = b.VertWidthCount;
    for (int w = 0; w < widths; ++w) {
        in.Next();
        in.Real(1, b.VertWidth[w]);
        ReadMphi(in, b, 6 + w, values);
    }
}

void Convert_CraneLoads(Project& prj, int16_t version)
{
    if (version > kVersionLastCraneSettings) return;
    GaibuBlock& g = prj.Gaibu;
    // Row `row` of load case `c` becomes the crane load; a row outside the
    // table is skipped. The count of the case is not looked at.
    const auto craneRow = [&](int c, int row, int16_t state, double load) {
        if (row < 0 || row > kMaxLoadCount) return;
        ConcLoad& loads = g.Loads[c];
        loads.CraneFlag[row] = 1;
        loads.CraneState[row] = state;
        loads.H[row] = load;
    };
    craneRow(2, g.CranePosMode[0], g.CraneState[0], g.CraneH[0]);
    craneRow(3, g.CraneEqPosMode[0], g.CraneEqState[0], g.CraneEqH[0]);
    craneRow(8, g.CranePosMode[1], g.CraneState[1], g.CraneH[1]);
    craneRow(9, g.CraneEqPosMode[1], g.CraneEqState[1], g.CraneEqH[1]);
}
