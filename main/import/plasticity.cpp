// The former product's plasticity values do not carry over: of the section
// "$上部工　塑性" only the member counts and the widths of the cap beam's
// vertical part are kept.
#include "main/import/import_old.h"

#include <algorithm>

namespace {

/// Member rows 1..count of group d (rows beyond the table were read and dropped).
void ZeroMemberRows(BlockModelRecord& b, int d)
{
    const int rows = std::min<int>(b.Count[d], kMaxBlockRows);
    for (int k = 1; k <= rows; ++k) {
        b.RigidLen[d][k] = {};
        b.MemberLen[d][k] = {};
        b.MemberAttr[d][k] = {};
    }
}

/// The three points of M–φ kind m; a kind beyond the table was not stored.
void ZeroMphi(BlockModelRecord& b, int kind)
{
    if (kind >= static_cast<int>(b.MphiM.size())) return;
    b.MphiM[kind] = {};
    b.MphiPhi[kind] = {};
}

}  // namespace

void Zero_PlasticityValues(Project& prj)
{
    BlockModelRecord& b = prj.Jobuko.BlockModel;
    if (prj.PierType == 1) {
        ZeroMemberRows(b, 0);  // deck block
        ZeroMphi(b, 0);
        return;
    }
    for (int d = 1; d <= 2; ++d) {
        ZeroMemberRows(b, d);
        ZeroMphi(b, d);
        ZeroMphi(b, d + 3);
    }
    ZeroMphi(b, 3);
    b.BeamAttr = {};
    const int widths = b.VertWidthCount;
    for (int w = 0; w < widths; ++w) ZeroMphi(b, 6 + w);
}
