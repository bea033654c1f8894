/*
 * Derives frame widths and virtual ground levels from pile positions, deck levels and the slope.
 * For the ground, GroundInputsOf collects the stored values, MissingGroundDataText reports gaps,
 * and Set_GroundSurface then runs Cal_VirtualGround per pile, which stores what the pure function
 * VirtualGroundOf computes. Missing inputs travel as kMissingValue and are not filtered by the
 * geometry, so the check for gaps has to come before the calculation. A result that cannot be
 * derived is an empty optional, and the old value in the model then stays.
 */
#include "main/screens/core/derived.h"

#include "main/model/helpers.h"
#include "main/screens/core/controls.h"

#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979;        // as the screens have always used it
constexpr double kFlatSearchHalfWidth = 100.0;  // m, search range on a slope of no length

}  // namespace

std::optional<double> TributaryWidthOf(const std::vector<double>& positions, int count, int frame)
{
    const int N = count;
    // The formulas read up to P[N + 1], the far edge, hence N + 2 entries.
    if (N < 1 || static_cast<int>(positions.size()) < N + 2) return std::nullopt;
    const auto& P = positions;
    // Walks the rows frame by frame, k being the last row of the current one. Positions {0, 2, 5,
    // 5, 9, 12} with count 4 make three frames: row 1 gets (2 + 5) / 2 = 3.5, the pair (9 - 2) / 2
    // = 3.5 and row 4 gets 12 - (5 + 9) / 2 = 5, together the full 12.
    int group = 0;
    for (int j = 1; j <= N; ++group) {
        // Without the test against N, a last row standing on the far edge would be paired with the
        // edge itself.
        const bool pair = j != N && P[j] == P[j + 1];  // exact: a double row has spacing 0
        const int k = pair ? j + 1 : j;
        if (group == frame) {
            if (pair) {
                if (k == N && k != 2) return P[N + 1] - (P[N - 2] + P[N]) / 2;
                if (k == 2) return (P[2] + P[3]) / 2;
                return (P[k + 1] - P[k - 2]) / 2;
            }
            if (k == N && k != 1) return P[N + 1] - (P[N - 1] + P[N]) / 2;
            if (k == 1) return (P[1] + P[2]) / 2;
            return (P[k + 1] - P[k - 1]) / 2;
        }
        j = k + 1;
    }
    return std::nullopt;
}

void Cal_TributaryWidth(const Project& prj, std::array<double, 2>& width)
{
    if (const auto w = TributaryWidthOf(prj.KuiSpanPerp, prj.KuiCountPerp(), prj.ExamPosParaNo)) width[0] = *w;
    if (const auto w = TributaryWidthOf(prj.KuiSpanPara, prj.KuiCountPara(), prj.ExamPosPerpNo)) width[1] = *w;
}

GroundInputs GroundInputsOf(const Project& prj, const std::array<bool, 6>& leftEmpty)
{
    const std::array<double, 6> stored = {prj.DeckTopLevel,
                                          prj.DeckBottomLevel,
                                          prj.DesignDepth[0],
                                          prj.DesignDepth[1],
                                          prj.SlopePos[0],
                                          prj.SlopePos[1]};
    std::array<double, 6> level{};
    // The flags and the stored values share one index order, which the assignments to the fields
    // below repeat; change all three together.
    for (std::size_t k = 0; k < level.size(); ++k) level[k] = leftEmpty[k] ? kMissingValue : stored[k];
    GroundInputs in;
    in.top = level[0];
    in.bottom = level[1];
    in.depthFront = level[2];
    in.depthBack = level[3];
    in.slopeStart = level[4];
    in.slopeEnd = level[5];
    in.gradient = prj.PierType == PierKind::Rc ? prj.Jobuko.Apron : 0;
    return in;
}

std::optional<double> StoredDeckBottom(const Project& prj, const std::array<bool, 6>& leftEmpty)
{
    if (leftEmpty[1]) return std::nullopt;
    return prj.DeckBottomLevel;
}

std::string MissingGroundDataText(const GroundInputs& in)
{
    const std::pair<double, const char*> inputs[] = {{in.top, "上部工天端高"},
                                                     {in.bottom, "上部工下端高"},
                                                     {in.depthFront, "設計水深　前面"},
                                                     {in.depthBack, "設計水深　背面"},
                                                     {in.slopeStart, "法勾配開始位置"},
                                                     {in.slopeEnd, "法勾配終点位置"},
                                                     {in.gradient, "エプロン勾配"}};
    std::string list;
    for (const auto& [value, label] : inputs)
        if (value == kMissingValue) list += std::string("\t") + label + "\r";
    return list.empty() ? list : "次のデータが入力されておりません\r\r" + list;
}

GroundPoint VirtualGroundOf(const GroundInputs& in, double x0, double tiltDeg)
{
    const double dF = in.depthFront, dB = in.depthBack, xS = in.slopeStart, xE = in.slopeEnd;
    // n: horizontal run per unit of height of the slope, 0 when it has no
    // length or no height.
    double n = xE - xS != 0 ? std::fabs((dB - dF) / (xE - xS)) : 0;
    // Depths -10 and -4 over a slope from 0 to 12 give 6 / 12 = 0.5, so n = 2. A slope without
    // height stays at 0, which avoids the division and marks the ground as flat below.
    if (n != 0) n = 1 / n;
    const double t = std::tan(-tiltDeg * kPi / 180);  // -tan(theta): run of the axis per unit of height

    GroundPoint g;
    g.rowPos = x0;
    g.headLevel = in.gradient * x0 / 100 + (in.top + in.bottom) / 2;
    const double HL = g.headLevel;

    // Vertical piles must leave here, because 1 / t further down would divide by zero. They set no
    // virtualGroundX. With the slope above, x0 = 6 gives -10 + 6 / 2 / 2 = -8.5, and from x0 = 12
    // on the level is -7.
    if (tiltDeg == 0) {
        if (x0 <= xS)
            g.virtualGround = dF;
        else if (x0 >= xE)
            g.virtualGround = (dF + dB) / 2;
        else
            g.virtualGround = n != 0 ? dF + (x0 - xS) / n / 2 : dF;
        return g;
    }

    // The ground line on the slope, y = a1 x + b1, and the pile axis through
    // the head point, y = a2 x + b2 (x = x0 + t (y - HL)).
    const double a1 = n != 0 ? 1 / (2 * n) : 0;
    const double b1 = dF - a1 * xS;
    const double a2 = 1 / t;
    // Same slope, x0 = 6, HL = 2 and t = -0.1: the ground is y = 0.25x - 10 and the axis y = -10x
    // + 62, so they meet at x = 7.02, y = -8.24, inside the range 0 to 12.
    const double b2 = HL - a2 * x0;
    const double xT = xS + n * (dB - dF);  // the slope's horizontal end
    const double lo = n != 0 ? xS : -kFlatSearchHalfWidth;
    const double hi = n != 0 ? xT : kFlatSearchHalfWidth;
    if (const std::optional<LineCrossing> crossing = Cross_Lines(a1, b1, a2, b2, lo, hi)) {
        g.virtualGroundX = crossing->x;
        g.virtualGround = crossing->y;
        return g;
    }
    // In front of the slope: the axis reaches dF at or before its start.
    const double xF = x0 + t * (dF - HL);
    // For x0 = -3 with the same t and HL, xF = -3 + 1.2 = -1.8 lies before the start at 0, so the
    // level is dF.
    if (xF <= xS) {
        g.virtualGroundX = xF;
        g.virtualGround = dF;
        return g;
    }
    // Behind the slope: the axis reaches the mean depth at or after its end.
    const double dM = (dF - dB) / 2 + dB;
    // For x0 = 13, dM is -7 and xM = 13 + 0.9 = 13.9, past the slope's end at 12, so the level is
    // -7.
    const double xM = x0 + t * (dM - HL);
    if (xT > xM) return g;  // neither: both values stay as they were
    g.virtualGroundX = xM;
    g.virtualGround = dM;
    return g;
}

std::optional<double> Cal_VirtualGround(Project& prj, const GroundInputs& in, int paraRow, int perpRow)
{
    // Both the pile table and the list of row positions are indexed with perpRow, so it is checked
    // against each.
    if (paraRow < 1 || paraRow >= static_cast<int>(prj.KuiTable.size()) || perpRow < 1 ||
        perpRow >= static_cast<int>(prj.KuiTable[paraRow].size()) ||
        perpRow >= static_cast<int>(prj.KuiSpanPerp.size()))
        return std::nullopt;
    KuiRecord& pile = prj.KuiTable[paraRow][perpRow];
    const GroundPoint g = VirtualGroundOf(in, prj.KuiSpanPerp[perpRow], pile.KuiDim.TiltAngle);
    pile.KuiFsk.RowPos = g.rowPos;
    pile.KuiFsk.HeadLevel = g.headLevel;
    // Row position and head level are always stored, the other two just when derived. Returning
    // g's level and not the record's lets the caller tell a new level from an old one.
    if (g.virtualGroundX) pile.KuiFsk.VirtualGroundX = *g.virtualGroundX;
    if (g.virtualGround) pile.KuiFsk.VirtualGround = *g.virtualGround;
    return g.virtualGround;
}

void Set_GroundSurface(Project& prj, const GroundInputs& in, const std::array<int16_t, 2>& counts)
{
    const bool layers = counts[0] >= 2 && counts[1] >= 2;
    for (int p = 1; p <= counts[0]; ++p)
        for (int q = 1; q <= counts[1]; ++q) {
            const std::optional<double> level = Cal_VirtualGround(prj, in, p, q);
            // An empty level also covers piles outside the table, so this test must stay ahead of
            // the table access below.
            if (!layers || !level) continue;
            KuiDosoRecord& doso = prj.KuiTable[p][q].KuiDoso;
            doso.DosoTop[1] = *level;
            // The top level is written first, so a pile raised from 0 to 1 layer already has it;
            // the other values of that layer are not set here.
            if (doso.DosoCount == 0) doso.DosoCount = 1;
        }
}
