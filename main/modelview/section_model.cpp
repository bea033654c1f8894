#include "main/modelview/section_model.h"

#include "common/cal_codes.h"
#include "common/run_rules.h"
#include "common/view_clip.h"
#include "main/model/helpers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kHalfLine = 100.0;  // m: half-length of the horizontal cut lines

double Radians(double degrees) { return degrees * kPi / 180.0; }

class Builder {
public:
    explicit Builder(DanModel& m)
        : m_(m)
    {
    }

    int AddNode(double x, double y)
    {
        m_.NodeX.push_back(x);
        m_.NodeY.push_back(y);
        return m_.NodeCount() - 1;
    }
    void AddMember(int i, int j, int16_t style, int16_t type) { m_.Members.push_back({style, type, i, j}); }
    double& X(int n) { return m_.NodeX[n]; }
    double& Y(int n) { return m_.NodeY[n]; }

    /// Node n set to PerpendicularPointLeftToRight(a, b, d); left as it is when a and b coincide.
    void PerpPoint(int n, int a, int b, double d)
    {
        PerpendicularPointLeftToRight(X(a), Y(a), X(b), Y(b), d, X(n), Y(n));
    }
    /// Node n set to the crossing of the horizontal at level y with a -> b
    /// (the lines extended); left as it is when they are parallel.
    void CrossLevel(int n, double y, int a, int b)
    {
        IntersectLines(-kHalfLine, y, kHalfLine, y, X(a), Y(a), X(b), Y(b), X(n), Y(n));
    }

private:
    DanModel& m_;
};

struct SectionValues {
    int N = 0;
    double L = 0;   // deck length of the section
    int P = 0;      // pile positions on a cap beam
    double R0 = 0;  // rise of the deck over L
    double R2 = 0;  // rise of the deck at the section
};

double SpanOf(const std::vector<double>& spans, int i)
{
    return i >= 0 && i < static_cast<int>(spans.size()) ? spans[i] : 0.0;
}

void BuildRcDeck(const Project& prj, bool perpendicular, const SectionValues& v, Builder& b)
{
    const double top = prj.DeckTopLevel, bottom = prj.DeckBottomLevel;
    b.AddNode(0, top + v.R2);
    const double y1 = top + v.R2 + v.R0;
    b.AddNode(v.L, y1);
    b.AddNode(v.L, y1 - (top - bottom));
    b.AddNode(0, bottom + v.R2);
    for (int i = 0; i < 4; ++i) b.AddMember(i, (i + 1) % 4, kDanSolid, kDanDeck);

    if (perpendicular && prj.SlabWidth > 0) {
        const double t = prj.Jobuko.ApSlab[0], s = prj.Jobuko.ApSlab[4];
        const double y4 = y1 + s * prj.SlabWidth / 100;
        const int n4 = b.AddNode(v.L + prj.SlabWidth, y4);
        const int n5 = b.AddNode(v.L + prj.SlabWidth, y4 - t);
        const int n6 = b.AddNode(v.L, y1 - t);
        b.AddMember(1, n4, kDanSolid, kDanDeck);
        b.AddMember(n4, n5, kDanSolid, kDanDeck);
        b.AddMember(n5, n6, kDanSolid, kDanDeck);
        b.AddMember(n6, 1, kDanSolid, kDanDeck);
    }
}

/// Cap beam cut along its length: the outline runs from the near end along
/// the top to the far end and back along the bottom, with a haunch at every
/// pile position between the two end ones.
void BuildCapBeamAlong(const Project& prj, const SectionValues& v, Builder& b)
{
    const auto& dim = prj.Jobuko.BeamDim;
    const double a = dim[0], bb = dim[1], c = dim[2], d = dim[3], e = dim[4], f = dim[5], g = dim[6];
    const double pav = prj.Jobuko.CurbPaveThick;
    const double top = prj.DeckTopLevel;
    const double T0 = top - g - pav;
    b.AddNode(0, T0);
    b.AddNode(v.L, T0);
    b.AddNode(v.L, T0 - f);
    int last = b.AddNode(v.L - bb, T0 - f);
    auto step = [&](double dx, double dy) { last = b.AddNode(b.X(last) + dx, b.Y(last) + dy); };
    for (int k = 0; k < std::max(v.P - 2, 0); ++k) {
        step(-c, +a);
        step(-d, 0);
        step(-c, -a);
        step(-e, 0);
    }
    step(-c, +a);
    step(-d, 0);
    step(-c, -a);
    step(-bb, 0);
    for (int i = 0; i < last; ++i) b.AddMember(i, i + 1, kDanSolid, kDanDeck);
    b.AddMember(last, 0, kDanSolid, kDanDeck);

    const int n = b.AddNode(0, top);
    b.AddNode(v.L, top);
    b.AddNode(0, top - pav);
    b.AddNode(v.L, top - pav);
    b.AddMember(0, n, kDanSolid, kDanDeck);
    b.AddMember(n, n + 1, kDanSolid, kDanDeck);
    b.AddMember(n + 1, 1, kDanSolid, kDanDeck);
    b.AddMember(n + 2, n + 3, kDanSolid, kDanDeck);
}

/// Cap beams cut across: one inverted-T outline per beam, the deck top over
/// all of them and the two lines of each hollow girder between beams.
void BuildCapBeamsAcross(const Project& prj, Builder& b)
{
    const auto& J = prj.Jobuko;
    const double f = J.BeamDim[5], g = J.BeamDim[6];
    const double pav = J.CurbPaveThick;
    const double top = prj.DeckTopLevel;
    const double T1 = top - pav;
    const int S = std::max<int>(prj.HoroSpanCount, 0);
    double x = 0;
    for (int j = 1; j <= S + 1; ++j) {
        if (j > 1) x += j - 1 < static_cast<int>(prj.HoroLen.size()) ? prj.HoroLen[j - 1].SL : 0.0;
        const BeamRow row = j < static_cast<int>(J.BeamRows.size()) ? J.BeamRows[j] : BeamRow{};
        const double W = row.Width, h = row.H;
        const int first = b.AddNode(x - W / 2, T1);
        b.AddNode(x - W / 2, T1 - g);
        b.AddNode(x - W / 2 - h, T1 - g);
        b.AddNode(x - W / 2 - h, T1 - g - f);
        b.AddNode(x + W / 2 + h, T1 - g - f);
        b.AddNode(x + W / 2 + h, T1 - g);
        b.AddNode(x + W / 2, T1 - g);
        b.AddNode(x + W / 2, T1);
        for (int k = 0; k < 8; ++k) b.AddMember(first + k, first + (k + 1) % 8, kDanSolid, kDanDeck);
    }
    const int n = 8 * (S + 1);
    const int lastNode7 = 8 * S + 7;
    b.AddNode(b.X(0), top);
    b.AddNode(b.X(lastNode7), top);
    b.AddMember(0, n, kDanSolid, kDanDeck);
    b.AddMember(n, n + 1, kDanSolid, kDanDeck);
    b.AddMember(n + 1, lastNode7, kDanSolid, kDanDeck);
    for (int j = 1; j <= S; ++j) {
        b.AddMember(8 * (j - 1) + 7, 8 * j + 0, kDanSolid, kDanDeck);
        b.AddMember(8 * (j - 1) + 5, 8 * j + 2, kDanSolid, kDanDeck);
    }
}

void BuildPile(const Project& prj, bool perpendicular, const SectionValues& v, const KuiDimRecord& kui, double Xp,
               Builder& b, int& tipNode)
{
    const double theta = kui.TiltAngle;
    const double cosT = std::cos(Radians(theta));
    if (!(std::fabs(cosT) > 1e-9)) {  // +-90 degrees: no offset to the deck axis
        tipNode = -1;
        return;
    }
    const double top = prj.DeckTopLevel, bottom = prj.DeckBottomLevel;
    const auto& dim = prj.Jobuko.BeamDim;
    double H, Hoff;
    if (prj.PierType == PierKind::Rc) {
        H = bottom + (perpendicular ? prj.Jobuko.Apron * Xp / 100 : v.R2);
        Hoff = (top - bottom) / 2;
    } else {
        H = top - dim[5] - dim[6] - prj.Jobuko.CurbPaveThick;
        Hoff = (dim[5] + dim[0]) / 2;
    }
    double Off = Hoff / cosT;
    double Len, Sc;
    if (prj.KuiLengthMode == FileCode(cal_codes::PileHead::MidDeck)) {
        Len = kui.Length - Off;
        Sc = kui.SectChangePos;
    } else {
        // Typed from the deck underside: the RC deck's at this pile (H), the
        // PC deck's as typed, which may lie above or below the cap beam's.
        // Ext runs down the axis from the head node to it, as in the frame.
        const double soffit = prj.PierType == PierKind::Rc ? H : bottom;
        const double Ext = (H + Hoff - soffit) / cosT;
        Len = kui.Length + Ext - Off;
        Sc = kui.SectChangePos != 0 ? kui.SectChangePos + Ext : 0.0;
    }
    const double r = kui.Diameter / 1000 / 2;
    double phi = Radians(theta + 270);
    // The batter leans across the face line (傾斜方向 法線直角方向) or along it
    // (法線方向); a section in the other plane sees the pile from the side.
    const bool leanInSection = (prj.KuiTiltDir == FileCode(cal_codes::BatterPlane::AlongFace)) != perpendicular;
    if (!leanInSection) {  // drawn vertical with its projected length
        Len *= cosT;
        Off *= cosT;
        phi = Radians(270);
    }
    const double dx = std::cos(phi), dy = std::sin(phi);
    const double ux = std::cos(phi - kPi), uy = std::sin(phi - kPi);

    const int n = b.AddNode(Xp - ux * Off, H);
    b.AddNode(b.X(n) + Len * dx, b.Y(n) + Len * dy);
    b.AddNode(b.X(n) + Off * ux, b.Y(n) + Off * uy);
    const int last = Sc > 0 ? n + 14 : n + 11;
    for (int k = n + 3; k <= last; ++k) b.AddNode(0, 0);
    b.PerpPoint(n + 3, n + 1, n + 2, +r);
    b.PerpPoint(n + 4, n + 1, n + 2, -r);
    b.PerpPoint(n + 5, n + 2, n + 1, -r);
    b.PerpPoint(n + 6, n + 2, n + 1, +r);
    b.CrossLevel(n + 7, H, n + 3, n + 5);
    b.CrossLevel(n + 8, H, n + 4, n + 6);
    const double seabed = prj.DesignDepth[0];
    b.CrossLevel(n + 9, seabed, n, n + 1);
    b.CrossLevel(n + 10, seabed, n + 7, n + 5);
    b.CrossLevel(n + 11, seabed, n + 8, n + 6);
    if (Sc > 0) {
        b.X(n + 12) = b.X(n) + (Sc - Off) * dx;
        b.Y(n + 12) = b.Y(n) + (Sc - Off) * dy;
        b.PerpPoint(n + 13, n, n + 12, -r);
        b.PerpPoint(n + 14, n, n + 12, +r);
    }
    tipNode = n + 1;

    b.AddMember(n + 2, n + 1, kDanDashDot, kDanPileTip);
    b.AddMember(n + 7, n + 3, kDanDotted, kDanDeck);
    b.AddMember(n + 3, n + 4, kDanDotted, kDanDeck);
    b.AddMember(n + 4, n + 8, kDanDotted, kDanDeck);
    if (prj.KuiHeadCut == 1) {
        // The top end cut horizontally through its lower top corner.
        if (leanInSection && theta >= 0) {
            const double cut = b.Y(n + 3);
            b.CrossLevel(n + 2, cut, n, n + 2);
            b.CrossLevel(n + 4, cut, n + 4, n + 8);
        } else {
            const double cut = b.Y(n + 4);
            b.CrossLevel(n + 2, cut, n, n + 2);
            b.CrossLevel(n + 3, cut, n + 3, n + 7);
        }
    }
    b.AddMember(n + 7, n + 5, kDanSolid, kDanPileTip);
    b.AddMember(n + 5, n + 6, kDanSolid, kDanPileTip);
    b.AddMember(n + 6, n + 8, kDanSolid, kDanPileTip);
    b.AddMember(n + 2, n + 9, kDanDashDot, kDanPileSeabed);
    b.AddMember(n + 7, n + 10, kDanSolid, kDanPileSeabed);
    b.AddMember(n + 8, n + 11, kDanSolid, kDanPileSeabed);
    if (Sc > 0) b.AddMember(n + 13, n + 14, kDanSolid, kDanSectMark);
}

}  // namespace

int SectionKuiCount(const Project& prj, bool perpendicular)
{
    return std::max<int>(perpendicular ? prj.KuiCountPerp() : prj.KuiCountPara(), 0);
}

const KuiRecord* SectionKui(const Project& prj, bool perpendicular, int rowIndex, int i)
{
    const int r = perpendicular ? rowIndex : i;
    const int c = perpendicular ? i : rowIndex;
    if (r < 0 || r >= static_cast<int>(prj.KuiTable.size())) return nullptr;
    if (c < 0 || c >= static_cast<int>(prj.KuiTable[r].size())) return nullptr;
    return &prj.KuiTable[r][c];
}

DanModel Build_DanModel(const Project& prj, bool perpendicular, int rowIndex)
{
    DanModel m;
    m.RowIndex = static_cast<int16_t>(rowIndex);
    const int rowCount = SectionKuiCount(prj, !perpendicular);
    if (rowIndex < 1 || rowIndex > rowCount) return m;

    SectionValues v;
    v.N = SectionKuiCount(prj, perpendicular);
    for (int i = 1; i <= v.N; ++i)
        if (!SectionKui(prj, perpendicular, rowIndex, i)) return m;
    const double slope = prj.Jobuko.Apron;
    if (perpendicular) {
        v.L = prj.DeckWidth;
        v.P = prj.ExamPosCount[1];
        v.R0 = prj.PierType == PierKind::Rc ? slope * prj.DeckWidth / 100 : 0.0;
    } else {
        v.L = prj.DeckLength;
        v.P = prj.ExamPosCount[0];
        v.R2 = slope * SpanOf(prj.KuiSpanPerp, rowIndex) / 100;
    }

    Builder b(m);
    if (prj.PierType == PierKind::Rc)
        BuildRcDeck(prj, perpendicular, v, b);
    else if (run_rules::CapBeamsAcrossFace(prj.BeamDir) == perpendicular)
        BuildCapBeamAlong(prj, v, b);
    else
        BuildCapBeamsAcross(prj, b);

    m.KuiNodes.assign(v.N + 1, -1);
    const std::vector<double>& spans = perpendicular ? prj.KuiSpanPerp : prj.KuiSpanPara;
    for (int i = 1; i <= v.N; ++i)
        BuildPile(prj,
                  perpendicular,
                  v,
                  SectionKui(prj, perpendicular, rowIndex, i)->KuiDim,
                  SpanOf(spans, i),
                  b,
                  m.KuiNodes[i]);
    return m;
}

std::vector<std::string> SectionRowItems(bool perpendicular, const std::array<int16_t, 2>& rowCount)
{
    const char* prefix = perpendicular ? "法線平行方向　杭" : "法線直角方向　杭";
    const int rows = perpendicular ? rowCount[0] : rowCount[1];
    std::vector<std::string> items;
    for (int n = 1; n <= rows; ++n) items.push_back(prefix + Format_Right(n, "#0", 20) + "  列目");
    return items;
}

int SectionRowOfItem(const std::vector<std::string>& items, const std::string& text)
{
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k] == text) return static_cast<int>(k) + 1;
    return 1;
}
