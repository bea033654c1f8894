#include "main/model/tests/pier_family.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "main/model/cap_beams.h"
#include "main/model/catalog.h"
#include "main/model/exampositions.h"
#include "main/model/inputcheck.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/version.h"
#include "main/screens/core/jobuko_tables.h"
#include "platform/vbnumber.h"
#include "testsupport.h"

namespace {

/// Draws from one seed's stream, in the steps the screens type values. The
/// mapping of the generator's 32-bit words onto values is our own (the
/// standard fixes std::mt19937's words, not its distributions), so a seed
/// names the same pier on any standard library.
class Draw {
public:
    explicit Draw(uint32_t seed)
        : random_(seed)
    {
    }
    /// A real in [0, 1): the next word over 2^32.
    double Unit() { return static_cast<double>(random_() & 0xffffffffu) / 4294967296.0; }
    bool Coin(double p = 0.5) { return Unit() < p; }
    /// An integer in [lo, hi], each as likely.
    int Int(int lo, int hi)
    {
        if (hi <= lo) return lo;
        return lo + std::min(hi - lo, static_cast<int>(Unit() * (hi - lo + 1)));
    }
    /// A value in [lo, hi] on a grid of `step`.
    double Grid(double lo, double hi, double step)
    {
        const int n = static_cast<int>(std::floor((hi - lo) / step + 1e-9));
        return Round(lo + step * Int(0, std::max(0, n)), step);
    }
    /// A count of 1..most, small counts the most often and the largest now and then.
    int Count(int most)
    {
        const double u = Unit();
        if (u < 0.15) return most;
        if (u < 0.55) return Int(1, std::min(most, 4));
        return Int(1, most);
    }
    static double Round(double v, double step) { return std::round(v / step) * step; }

private:
    std::mt19937 random_;
};

double Mm(double v) { return std::round(v * 1000.0) / 1000.0; }

// Joint codes of 上部工の結合条件 and 連接版の結合条件, as the lists give them.
constexpr int16_t kFixed = 0, kPinned = 1, kHorizontalRoller = 2, kRigid = 3, kVerticalRoller = 4;

// Mixed into the seed for the stream of the batter's direction and the pile
// rows' batters along the face line; one under which the battered piers the
// tests name by their seeds lean across the face line, as they were drawn.
constexpr uint32_t kAlongFaceStream = 0x1ea644beu;

double Radians(double degrees) { return std::acos(-1.0) * degrees / 180.0; }

/// Positions of n pile rows from `first` on, the deck's far edge last; the
/// spacings all at `closest` or drawn between it and 8 m.
std::vector<double> RowPositions(Draw& draw, int n, double first, double closest, double edge, bool even)
{
    std::vector<double> at{0.0};
    double y = first;
    for (int k = 0; k < n; ++k) {
        at.push_back(Mm(y));
        y += even ? closest : draw.Grid(closest, 8.0, 0.1);
    }
    at.push_back(Mm(at.back() + edge));
    return at;
}

/// Makes a battered pair of the pile row k (1..n-1) and row k + 1 of
/// `at` (row positions, far edge last): row k + 1 moves onto row k, and the
/// rows after it close up by the spacing it leaves.
void PairRows(std::vector<double>& at, std::size_t k)
{
    const double gap = at[k + 1] - at[k];
    for (std::size_t r = k + 1; r < at.size(); ++r) at[r] = Mm(at[r] - gap);
}

/// Sum of the sines of the single battered piles' batters.
double Lean(const std::vector<double>& tilt, const std::vector<bool>& paired)
{
    double lean = 0;
    for (std::size_t j = 1; j < tilt.size(); ++j)
        if (!paired[j]) lean += std::sin(Radians(tilt[j]));
    return lean;
}

/// Stands the single piles leaning the way the frame leans steeper no more,
/// the last of them first, until the sum of the sines stays within a tenth of
/// the pile count; gives whether a batter changed.
bool EaseLean(std::vector<double>& tilt, const std::vector<bool>& paired)
{
    double lean = Lean(tilt, paired);
    const double most = 0.1 * static_cast<double>(tilt.size() - 1);
    bool changed = false;
    for (std::size_t j = tilt.size() - 1; j >= 1 && std::fabs(lean) > most; --j) {
        if (tilt[j] == 0 || paired[j] || std::signbit(tilt[j]) != std::signbit(lean)) continue;
        const double sine = std::sin(Radians(tilt[j]));
        const double left = std::fabs(sine) - (std::fabs(lean) - most);
        const double angle = std::floor(std::asin(std::max(0.0, left)) / Radians(1.0));
        tilt[j] = angle > 0 ? std::copysign(angle, tilt[j]) : 0.0;
        lean += std::sin(Radians(tilt[j])) - sine;
        changed = true;
    }
    return changed;
}

/// Leans the single battered piles of a frame across the face line against
/// each other (pairs lean apart already): piles that all lean one way push
/// the frame sideways under the deck's own weight, as a seismic coefficient
/// of the sum of their sines over the pile count would. What is left after
/// that stays within a tenth: the single piles leaning the way the rest
/// leans stand steeper no more, the last of them first.
void BalanceBatters(std::vector<double>& tilt, const std::vector<bool>& paired)
{
    double lean = 0;  // sum of the sines
    for (std::size_t j = 1; j < tilt.size(); ++j) {
        if (tilt[j] == 0 || paired[j]) continue;
        if (lean != 0) tilt[j] = std::copysign(tilt[j], -lean);
        lean += std::sin(Radians(tilt[j]));
    }
    EaseLean(tilt, paired);
}

/// Nearest distance between the segments ab and cd [m].
double SegmentDistance(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy)
{
    // Each segment's end against the other segment; zero where they cross.
    const auto toSegment = [](double px, double py, double qx, double qy, double rx, double ry) {
        const double runX = rx - qx, runY = ry - qy;
        const double along = std::clamp(((px - qx) * runX + (py - qy) * runY) / (runX * runX + runY * runY), 0.0, 1.0);
        return std::hypot(px - qx - along * runX, py - qy - along * runY);
    };
    const auto side = [](double px, double py, double qx, double qy, double rx, double ry) {
        return (qx - px) * (ry - py) - (qy - py) * (rx - px);
    };
    if (side(ax, ay, bx, by, cx, cy) * side(ax, ay, bx, by, dx, dy) < 0 &&
        side(cx, cy, dx, dy, ax, ay) * side(cx, cy, dx, dy, bx, by) < 0)
        return 0.0;
    return std::min({toSegment(ax, ay, cx, cy, dx, dy),
                     toSegment(bx, by, cx, cy, dx, dy),
                     toSegment(cx, cy, ax, ay, bx, by),
                     toSegment(dx, dy, ax, ay, bx, by)});
}

/// The pile lines that lean as one, as 傾斜方向 lays the batters: pile
/// columns (positions x) leaning across the face line, or pile rows
/// (positions y) leaning along it. A pile stands on its line and across
/// it, at place k of the other lines.
bool LeansAlongFace(const Project& p) { return p.KuiTiltDir == 1; }
const std::vector<double>& LinePositions(const Project& p) { return LeansAlongFace(p) ? p.KuiSpanPara : p.KuiSpanPerp; }
int LineCount(const Project& p) { return LeansAlongFace(p) ? p.KuiCountPara() : p.KuiCountPerp(); }
int AcrossCount(const Project& p) { return LeansAlongFace(p) ? p.KuiCountPerp() : p.KuiCountPara(); }
/// Pile (i, j) of line `line` at place k across it.
std::pair<int, int> PileOnLine(const Project& p, int line, int k)
{
    return LeansAlongFace(p) ? std::make_pair(line, k) : std::make_pair(k, line);
}
KuiDimRecord& DimOnLine(Project& p, int line, int k)
{
    const auto [i, j] = PileOnLine(p, line, k);
    return p.KuiTable[i][j].KuiDim;
}
/// Whether the examined frame lies in the plane of the batters (else it
/// sees them from the side).
bool FrameInBatterPlane(const Project& p) { return Code(p.CalDirection) == p.KuiTiltDir; }

/// Whether the piles of lines `a` and `b` at place k, at their own heads,
/// come closer than their two radii in the plane of their batter: one runs
/// into the other.
bool PilesMeet(const Project& p, int k, int a, int b)
{
    const auto axis = [&](int line, double& x0, double& y0, double& x1, double& y1) {
        const auto [i, j] = PileOnLine(p, line, k);
        const PileAxis pile = AxisOf(p, i, j);
        x0 = LinePositions(p)[static_cast<std::size_t>(line)];
        y0 = pile.head;
        x1 = x0 + (pile.head - pile.tip) * std::tan(Radians(p.KuiTable[i][j].KuiDim.TiltAngle));
        y1 = pile.tip;
    };
    double ax, ay, bx, by, cx, cy, dx, dy;
    axis(a, ax, ay, bx, by);
    axis(b, cx, cy, dx, dy);
    const auto diameter = [&](int line) {
        const auto [i, j] = PileOnLine(p, line, k);
        return p.KuiTable[i][j].KuiDim.Diameter;
    };
    const double radii = (diameter(a) + diameter(b)) / 2000.0;  // m
    return SegmentDistance(ax, ay, bx, by, cx, cy, dx, dy) < radii;
}

/// The line of the piles that share their heads with the piles of line
/// `line` (a battered pair).
int PartnerOf(const Project& p, int line)
{
    const auto& at = LinePositions(p);
    return at[static_cast<std::size_t>(line) + 1] == at[static_cast<std::size_t>(line)] ? line + 1 : line - 1;
}

constexpr double kFinestBatter = 0.1;  // degrees: the pair's last degree eases by this much

/// Where piles (i, j) and (i, k) of a row meet and neither may ease by a
/// whole degree (a pair at its last degree, a plumb pile): the pile of a pair
/// leaning towards the other, which eases by a tenth while it keeps a batter
/// or its partner keeps one; 0 when there is none.
int PairPileEasingFinely(const Project& p, const std::vector<double>& tilt, const std::vector<bool>& paired, int j,
                         int k)
{
    const auto eases = [&](int col, double side) {  // side: where the other pile stands
        const auto c = static_cast<std::size_t>(col);
        const bool keeps = std::fabs(tilt[c]) > kFinestBatter + 1e-9;
        return paired[c] && tilt[c] * side > 0 && (keeps || tilt[static_cast<std::size_t>(PartnerOf(p, col))] != 0);
    };
    return eases(j, 1.0) ? j : eases(k, -1.0) ? k : 0;
}

/// Stands the piles of line `line` at `batter` degrees, each keeping its
/// tip's level.
void SetBatter(Project& p, int line, double batter)
{
    for (int k = 1; k <= AcrossCount(p); ++k) {
        const auto [i, j] = PileOnLine(p, line, k);
        KuiDimRecord& dim = p.KuiTable[i][j].KuiDim;
        const double tip = AxisOf(p, i, j).tip;
        dim.TiltAngle = batter;
        const PileAxis axis = AxisOf(p, i, j);
        dim.Length = Mm(axis.HeadToLevel(tip) - axis.deckEmbed);
        dim.SectChangePos = std::min(dim.SectChangePos, Draw::Round(dim.Length - 3.0, 0.1));
    }
}

/// Drives the piles of every row (every column, where they lean along the
/// face line) clear of each other as an engineer lays them out: where two
/// piles of a row would meet, the one leaning towards the
/// other (the steeper when both do) stands a degree steeper no more, with the
/// other pile of its pair, until none meets another. A pair keeps a degree;
/// where its pile still meets a neighbour that cannot ease, that pile eases
/// by tenths, never with its partner to plumb. Each pile keeps its tip's
/// level; gives whether a batter changed.
bool DriveClear(Project& p, std::vector<double>& tilt, const std::vector<bool>& paired)
{
    const int across = AcrossCount(p), lines = LineCount(p);
    const std::vector<double>& at = LinePositions(p);
    bool changed = false;
    for (bool meeting = true; meeting;) {
        meeting = false;
        int ease = 0;
        int fine = 0;  // a pair's pile that only a tenth of a degree takes clear
        for (int i = 1; i <= across && ease == 0; ++i)
            for (int j = 1; j < lines && ease == 0; ++j)
                for (int k = j + 1; k <= lines && ease == 0; ++k) {
                    if (at[static_cast<std::size_t>(j)] == at[static_cast<std::size_t>(k)])
                        continue;  // a pair shares its head
                    if (!PilesMeet(p, i, j, k)) continue;
                    const double batterJ = tilt[static_cast<std::size_t>(j)],
                                 batterK = tilt[static_cast<std::size_t>(k)];
                    const bool jTowards = batterJ > 0, kTowards = batterK < 0;  // line k stands on the + side
                    // A pair keeps a degree: its two piles share one head.
                    const bool jEases = std::fabs(batterJ) > (paired[static_cast<std::size_t>(j)] ? 1.0 : 0.0);
                    const bool kEases = std::fabs(batterK) > (paired[static_cast<std::size_t>(k)] ? 1.0 : 0.0);
                    if (jTowards && jEases && (!kTowards || !kEases || std::fabs(batterJ) >= std::fabs(batterK)))
                        ease = j;
                    else if (kTowards && kEases)
                        ease = k;
                    else if (jEases && (!kEases || std::fabs(batterJ) >= std::fabs(batterK)))
                        ease = j;
                    else if (kEases)
                        ease = k;
                    else if (fine == 0)
                        fine = PairPileEasingFinely(p, tilt, paired, j, k);
                }
        if (ease == 0 && fine == 0) break;
        meeting = true;
        changed = true;
        std::vector<int> cols{ease != 0 ? ease : fine};
        if (ease != 0 && paired[static_cast<std::size_t>(ease)]) cols.push_back(PartnerOf(p, ease));
        for (int col : cols) {
            const auto c = static_cast<std::size_t>(col);
            const double angle =
                ease != 0 ? std::fabs(tilt[c]) - 1.0 : Draw::Round(std::fabs(tilt[c]) - kFinestBatter, kFinestBatter);
            tilt[c] = angle > 0 ? std::copysign(angle, tilt[c]) : 0.0;
            SetBatter(p, col, tilt[c]);
        }
    }
    return changed;
}

/// Drives the single piles of a frame in the plane of their batters clear
/// of their row and leaning against each other: easing a pile clear of its neighbour
/// can leave the others leaning one way, and easing those can bring a pile
/// onto its neighbour again. Batters only ever ease, so it ends. Gives
/// whether a batter changed.
bool DriveClearAndBalanced(Project& p, std::vector<double>& tilt, const std::vector<bool>& paired)
{
    bool changed = false;
    while (DriveClear(p, tilt, paired)) {
        changed = true;
        if (!FrameInBatterPlane(p) || !EaseLean(tilt, paired)) break;
        for (int line = 1; line < static_cast<int>(tilt.size()); ++line)
            if (DimOnLine(p, line, 1).TiltAngle != tilt[static_cast<std::size_t>(line)])
                SetBatter(p, line, tilt[static_cast<std::size_t>(line)]);
    }
    return changed;
}

/// Batter angles of pile lines 1..n (degrees) and the lines that pair, two
/// sharing one position.
struct Batters {
    std::vector<double> tilt;
    std::vector<bool> paired;
    int pairs = 0;
};

/// Draws the batters of the n pile lines at `at` (positions, the far edge
/// last), up to the 30 degrees the batter correction of Kh covers: a
/// battered line pairs now and then with the next one (from line
/// `firstPair` on, where `pairs`), which moves onto it and leans the other
/// way. Without `sharedHeads` (pile rows along the face line, which the
/// spacing editor never lets stand at one place) the coin of a pair is
/// drawn all the same and the line stays single. In a frame in their plane
/// (`framed`) a lone pile stands plumb and the single piles lean against
/// each other.
Batters DrawBatters(Draw& draw, std::vector<double>& at, int n, bool pairs, bool sharedHeads, int firstPair,
                    bool framed)
{
    constexpr double kSteepestBatter = 30.0;  // degrees
    Batters b;
    b.tilt.assign(static_cast<std::size_t>(n) + 1, 0.0);
    b.paired.assign(b.tilt.size(), false);
    for (int k = 1; k <= n; ++k) {
        const auto line = static_cast<std::size_t>(k);
        if (!draw.Coin(0.5)) continue;
        const double angle = draw.Grid(1.0, kSteepestBatter, 1.0);
        const double sign = draw.Coin() ? 1.0 : -1.0;
        b.tilt[line] = sign * angle;
        if (pairs && k >= firstPair && k < n && b.tilt[line + 1] == 0 && draw.Coin(0.5) && sharedHeads) {
            PairRows(at, line);
            b.tilt[line + 1] = -b.tilt[line];
            b.paired[line] = b.paired[line + 1] = true;
            ++b.pairs;
            ++k;
        }
    }
    // A frame of one pile stands on it alone: battered, the deck's weight
    // alone bends it past its strength.
    if (framed && n == 1) b.tilt[1] = 0;
    if (framed) BalanceBatters(b.tilt, b.paired);
    return b;
}

/// What a drawn soil layer is; the order is that of the draw.
enum class SoilKind { Sand, ClayByN, ClayByCohesion };

/// Soil of one pile: n layers from the seabed down, layer `bearing` (1..n)
/// the bearing sand; the others of `thickness` (or drawn from 0.5 to 4 m) as
/// sand, clay by N or clay by its cohesion.
KuiDosoRecord Layers(Draw& draw, int n, int bearing, double seabed, double thickness)
{
    KuiDosoRecord s;
    s.DosoCount = static_cast<int16_t>(n);
    s.SkinFriction = 1;
    double top = seabed;
    for (int q = 1; q <= n; ++q) {
        const auto u = static_cast<std::size_t>(q);
        s.DosoTop[u] = Mm(top);
        const bool bears = q == bearing;
        const SoilKind kind = bears ? SoilKind::Sand : static_cast<SoilKind>(draw.Int(0, 2));
        s.UnitWeight[u] = kind == SoilKind::Sand ? draw.Grid(8.0, 10.0, 0.5) : draw.Grid(5.0, 7.0, 0.5);
        s.BearingLayer[u] = bears ? 1 : 0;
        if (kind == SoilKind::Sand) {
            s.KhMethod[u] = 2;
            s.NValue[u] = bears ? draw.Grid(30.0, 50.0, 1.0) : draw.Grid(5.0, 30.0, 1.0);
            s.Phi[u] = draw.Grid(28.0, 38.0, 1.0);
        } else {
            s.KhMethod[u] = kind == SoilKind::ClayByN ? 4 : 6;
            s.NValue[u] = kind == SoilKind::ClayByN ? draw.Grid(2.0, 8.0, 1.0) : 0.0;
            s.Cohesion[u] = draw.Grid(20.0, 60.0, 5.0);
            s.CohesionGrad[u] = draw.Grid(0.0, 2.0, 0.5);
            s.CohesionBase[u] = s.DosoTop[u];
        }
        if (q < n) top -= thickness > 0 ? thickness : draw.Grid(0.5, 4.0, 0.1);
    }
    return s;
}

/// Moves layers `from`..DosoCount down (or up) together, so that layer
/// `from` begins at `top`; their thicknesses and cohesion bases go with them.
void LayersFrom(KuiDosoRecord& s, int from, double top)
{
    const double shift = top - s.DosoTop[static_cast<std::size_t>(from)];
    for (int q = from; q <= s.DosoCount; ++q) {
        const auto u = static_cast<std::size_t>(q);
        s.DosoTop[u] = Mm(s.DosoTop[u] + shift);
        if (s.Cohesion[u] > 0) s.CohesionBase[u] = s.DosoTop[u];
    }
}

/// Thinnest layer of `s` above its last [m].
double ThinnestLayer(const KuiDosoRecord& s)
{
    double thinnest = 99;
    for (std::size_t q = 1; q < static_cast<std::size_t>(s.DosoCount); ++q)
        thinnest = std::min(thinnest, Mm(s.DosoTop[q] - s.DosoTop[q + 1]));
    return thinnest;
}

/// What the steel of a pile keeps after the corrosion of its column at its
/// fastest range's rate over the service life, unprotected (the least it keeps).
struct PileSteel {
    double yield_kN = 0;     // axial force at yield
    double plastic_kNm = 0;  // full plastic moment without axial force
};
PileSteel SteelLeft(const Project& p, int i, int j)
{
    const KuiDimRecord& dim = p.KuiTable[i][j].KuiDim;
    const KuiFskRecord& fsk = p.KuiTable[0][j].KuiFsk;
    double rate = 0;  // mm/year, of the fastest range
    for (int k = 1; k <= std::min<int>(fsk.FskCount, kMaxFskCount); ++k)
        rate = std::max(rate, fsk.FskRate[static_cast<std::size_t>(k)]);
    const double loss = rate * p.ServiceLife;  // mm
    const double d = dim.Diameter / 1000.0;
    const double t = std::max(0.0, std::min(dim.Thick[0], dim.Thick[1]) - loss) / 1000.0;
    const double byGrade = std::min(dim.KuiType[0], dim.KuiType[1]) == 0 ? 235000.0 : 315000.0;  // kN/m2
    const double stress = dim.YieldStress > 0 ? dim.YieldStress : byGrade;
    return {stress * std::acos(-1.0) * (d - t) * t, stress * (d - t) * (d - t) * t};
}

/// Scales the vertical loads of case `c` down to what the frame's `piles`
/// (standing at `rows`, the deck's ends first and last) carry with room to
/// spare: in all a fifth of their yield, less on battered piles, and on a
/// frame of one pile a moment about it of a fifth of its plastic moment. With
/// `overload` the loads instead reach one and a half times the piles' yield.
void LoadsForThePiles(Project& p, int c, const std::vector<double>& rows, int piles, bool overload)
{
    double weakest = 1e99, strongest = 0, plastic = 1e99, steepest = 0;
    for (std::size_t i = 1; i < p.KuiTable.size(); ++i)
        for (std::size_t j = 1; j < p.KuiTable[i].size(); ++j) {
            const PileSteel steel = SteelLeft(p, static_cast<int>(i), static_cast<int>(j));
            weakest = std::min(weakest, steel.yield_kN);
            strongest = std::max(strongest, steel.yield_kN);
            plastic = std::min(plastic, steel.plastic_kNm);
            steepest = std::max(steepest, std::fabs(p.KuiTable[i][j].KuiDim.TiltAngle));
        }
    ConcLoad& loads = p.Gaibu.Loads[static_cast<std::size_t>(c)];
    const int n = p.Gaibu.LoadCount[static_cast<std::size_t>(c)];
    if (n == 0) return;
    double total = 0, moment = 0;
    for (int k = 1; k <= n; ++k) {
        const auto u = static_cast<std::size_t>(k);
        total += loads.V[u];
        moment += loads.V[u] * std::fabs(loads.X[u] - rows[1]);
    }
    double scale = 1;
    if (overload) {
        scale = std::max(1.0, 1.5 * piles * strongest / total);
    } else {
        scale = std::min(1.0, 0.2 * piles * weakest * (1 - std::sin(Radians(steepest))) / total);
        if (piles == 1 && moment > 0) scale = std::min(scale, 0.2 * plastic / moment);
    }
    if (scale == 1) return;
    for (int k = 1; k <= n; ++k) {
        const auto u = static_cast<std::size_t>(k);
        loads.V[u] = std::max(10.0, Draw::Round(loads.V[u] * scale, 5.0));
        if (loads.CraneFlag[u] == 1) loads.H[u] = Mm(loads.V[u] * 0.1);
    }
}

/// Width carried by pile line `examNo` (0-based, a pair of lines at one
/// place counting once) of the lines at[1..n], at[n + 1] the deck's far edge:
/// the frame's tributary width as the frame model takes it.
double TributaryWidth(const std::vector<double>& at, int n, int examNo)
{
    int place = 0;
    for (int c = 1; c <= n; ++c, ++place) {
        const bool pair = c < n && at[static_cast<std::size_t>(c)] == at[static_cast<std::size_t>(c) + 1];
        if (pair) ++c;
        if (place != examNo) continue;
        const auto x = [&](int k) { return at[static_cast<std::size_t>(k)]; };
        const int first = pair ? 2 : 1, before = pair ? c - 2 : c - 1;
        if (c == first) return (x(first + 1) + x(first)) / 2.0;
        if (c == n) return x(n + 1) - (x(n) + x(before)) / 2.0;
        return (x(c + 1) - x(before)) / 2.0;
    }
    return 0.0;
}

/// The piles of the examined frame, in order along it.
std::vector<std::pair<int, int>> FramePiles(const Project& p)
{
    std::vector<std::pair<int, int>> piles;
    if (p.CalDirection == StudyDirection::Perp) {
        // Both rows of a pair at one place (battered along the face line).
        int place = 0;
        for (int i = 1; i <= p.KuiCountPara(); ++i, ++place) {
            const auto u = static_cast<std::size_t>(i);
            const int rows = i < p.KuiCountPara() && p.KuiSpanPara[u] == p.KuiSpanPara[u + 1] ? 2 : 1;
            if (place == p.ExamPosPerpNo)
                for (int r = i; r < i + rows; ++r)
                    for (int j = 1; j <= p.KuiCountPerp(); ++j) piles.emplace_back(r, j);
            i += rows - 1;
        }
        return piles;
    }
    int place = 0;
    for (int j = 1; j <= p.KuiCountPerp(); ++j, ++place) {
        const bool pair = j < p.KuiCountPerp() &&
                          p.KuiSpanPerp[static_cast<std::size_t>(j)] == p.KuiSpanPerp[static_cast<std::size_t>(j) + 1];
        if (place == p.ExamPosParaNo)
            for (int i = 1; i <= p.KuiCountPara(); ++i) piles.emplace_back(i, j);
        if (pair) ++j;
    }
    return piles;
}

/// Whether the examined frame of a PC pier runs along its cap beams (else it
/// crosses them, along the girders).
bool FrameAlongCapBeams(const Project& p) { return Code(p.CalDirection) == p.BeamDir; }

/// What one pile of the examined frame carries at the first load step [kN]:
/// the deck's own weight, and the surcharge and concentrated loads of case
/// `c`, each reaching the piles by the lever rule along the frame.
struct PileLoad {
    int i = 0, j = 0;
    double deck = 0, loads = 0;
};

/// Deck weight per m2 of a PC deck's girders and per m of its cap beams,
/// and of an RC slab (kN): near what the frame model weighs for the
/// family's decks, whose sections are the samples', of the samples' unit
/// weights (concrete 24.5 kN/m3, 0.1 m of pavement at 22.5 kN/m3).
constexpr double kPcGirders_kNm2 = 17.0, kPcCapBeam_kNm = 47.0, kRcSlab_kNm2 = 20.0;
constexpr double kSampleConcrete_kNm3 = 24.5, kSamplePavement_kNm2 = 0.1 * 22.5;

/// The PC deck's girders per m2 and its cap beams per m of pier `p` (kN),
/// the samples' weights for its unit weights and pavement: the girders by
/// the heavier of their concrete and the fill's.
double PcGirders_kNm2(const Project& p)
{
    const JobukoBlock& J = p.Jobuko;
    const double concrete = std::max(J.UnitWeights[1], J.UnitWeights[2]) / kSampleConcrete_kNm3;
    return (kPcGirders_kNm2 - kSamplePavement_kNm2) * concrete + J.CurbPaveThick * J.UnitWeights[4];
}
double PcCapBeam_kNm(const Project& p) { return kPcCapBeam_kNm * p.Jobuko.UnitWeights[0] / kSampleConcrete_kNm3; }

/// What the connecting slab of `p` hangs on the examined frame (of tributary
/// `width` and `length` along it, m), through `share(x, kN, onto)`: its
/// weight onto `deck`, the surcharge of case `c` on it onto `loads`. Across
/// the face line it meets the deck's far end: as a load, half its weight;
/// as a member, with the surcharge, all of it where its land end holds
/// nothing up (剛結, 鉛直ローラー), standing out past the deck's end as a
/// cantilever, else 5/8 of it (a beam held at the land end and continuous
/// over the deck's). Along the face line the frame at the slab's side
/// carries half its weight along the whole deck.
template <class Share>
void SlabOnTheDeck(const Project& p, int c, double width, double length, Share share, std::vector<double>& deck,
                   std::vector<double>& loads)
{
    if (p.SlabWidth <= 0) return;
    const auto& A = p.Jobuko.ApSlab;
    const double area_kNm2 = A[0] * A[1] + A[2] * A[3];  // slab and pavement
    const double fall = std::sqrt(A[4] / 100.0 * (A[4] / 100.0) + 1.0);
    if (p.CalDirection != StudyDirection::Perp) {
        if (p.ExamPosParaNo + 1 != p.ExamPosCount[1]) return;
        constexpr int kPieces = 50;
        for (int q = 0; q < kPieces; ++q)
            share(length * (q + 0.5) / kPieces, fall * area_kNm2 * p.SlabWidth / 2.0 * length / kPieces, deck);
        return;
    }
    if (p.SlabMode != 0) {
        share(length, fall * area_kNm2 * width * p.SlabWidth / 2.0, deck);
        return;
    }
    const bool hangs = p.SlabJoint[1] == kRigid || p.SlabJoint[1] == kVerticalRoller;
    const double at = hangs ? length + p.SlabWidth / 2.0 : length;
    const double part = hangs ? 1.0 : 5.0 / 8.0;
    share(at, part * area_kNm2 * width * p.SlabWidth, deck);
    share(at, part * p.Gaibu.Surcharge[static_cast<std::size_t>(c)] * width * p.SlabWidth, loads);
}

std::vector<PileLoad> FrameLoads(const Project& p, int c)
{
    const bool alongRows = p.CalDirection != StudyDirection::Perp;
    const std::vector<double>& across = alongRows ? p.KuiSpanPerp : p.KuiSpanPara;
    const int acrossCount = alongRows ? p.KuiCountPerp() : p.KuiCountPara();
    const double width = TributaryWidth(across, acrossCount, alongRows ? p.ExamPosParaNo : p.ExamPosPerpNo);  // m
    const double length = alongRows ? p.DeckLength : p.DeckWidth;
    const std::vector<std::pair<int, int>> piles = FramePiles(p);
    const auto place = [&](const std::pair<int, int>& pile) {
        return alongRows ? p.KuiSpanPara[static_cast<std::size_t>(pile.first)]
                         : p.KuiSpanPerp[static_cast<std::size_t>(pile.second)];
    };
    std::vector<double> heads;
    for (const auto& pile : piles) heads.push_back(place(pile));
    std::sort(heads.begin(), heads.end());  // a pair of rows lists its heads twice
    heads.erase(std::unique(heads.begin(), heads.end()), heads.end());
    const std::size_t m = heads.size();
    // Share of heads (k) of a unit load at `x`: the lever rule, a cantilever end onto its pile.
    std::vector<double> deck(m, 0.0), loads(m, 0.0);
    const auto share = [&](double x, double v, std::vector<double>& to) {
        if (m == 1) {
            to[0] += v;
            return;
        }
        std::size_t k = 0;
        while (k + 2 < m && x > heads[k + 1]) ++k;
        const double f = (x - heads[k]) / (heads[k + 1] - heads[k]);
        to[k] += v * (1.0 - f);
        to[k + 1] += v * f;
    };
    const bool pc = p.PierType == PierKind::Pc;
    const bool alongBeams = pc && FrameAlongCapBeams(p);
    const double perArea = (pc ? PcGirders_kNm2(p) : kRcSlab_kNm2) * width;
    const double capBeam = pc ? PcCapBeam_kNm(p) : 0.0;
    const double surcharge = p.Gaibu.Surcharge[static_cast<std::size_t>(c)] * width;
    constexpr int kPieces = 200;
    for (int q = 0; q < kPieces; ++q) {
        const double x = length * (q + 0.5) / kPieces, piece = length / kPieces;
        share(x, perArea * piece + (alongBeams ? capBeam * piece : 0.0), deck);
        share(x, surcharge * piece, loads);
    }
    if (pc && !alongBeams)
        for (double& d : deck) d += capBeam * width;
    SlabOnTheDeck(p, c, width, length, share, deck, loads);
    const ConcLoad& concentrated = p.Gaibu.Loads[static_cast<std::size_t>(c)];
    for (int k = 1; k <= p.Gaibu.LoadCount[static_cast<std::size_t>(c)]; ++k)
        share(concentrated.X[static_cast<std::size_t>(k)], concentrated.V[static_cast<std::size_t>(k)], loads);
    std::vector<PileLoad> result;
    for (const auto& pile : piles) {
        const std::size_t k =
            static_cast<std::size_t>(std::find(heads.begin(), heads.end(), place(pile)) - heads.begin());
        const double sharing = static_cast<double>(
            std::count_if(piles.begin(), piles.end(), [&](const auto& other) { return place(other) == heads[k]; }));
        const double lean = std::cos(Radians(p.KuiTable[pile.first][pile.second].KuiDim.TiltAngle));
        result.push_back({pile.first, pile.second, deck[k] / sharing / lean, loads[k] / sharing / lean});
    }
    return result;
}

/// Scales the surcharge and concentrated loads of case `c` down where the
/// examined frame's estimate of a pile's axial force passes its ultimate
/// bearing, to leave a tenth of it to spare (the frame's own continuity
/// loads a pile somewhat more than the lever rule), or passes half the yield
/// of its steel left, less by the sine of its batter: under that a pipe
/// keeps most of its plastic moment (M_pc = M_p cos(pi/2 N/N_y)) for the
/// bending of the first step and a batter's thrust.
void LoadsTheSoilBears(Project& p, int c)
{
    constexpr double kBearingUsed = 0.9, kYieldUsed = 0.5;
    const auto u = static_cast<std::size_t>(c);
    for (int round = 0; round < 3; ++round) {
        double scale = 1;
        for (const PileLoad& pile : FrameLoads(p, c)) {
            if (pile.loads <= 0) continue;
            const double force = pile.deck + pile.loads;
            const double bearing = UltimateBearing(p, pile.i, pile.j);
            const double lean = std::sin(Radians(std::fabs(p.KuiTable[pile.i][pile.j].KuiDim.TiltAngle)));
            const double steel = kYieldUsed * (1 - lean) * SteelLeft(p, pile.i, pile.j).yield_kN;
            if (force > bearing)
                scale = std::min(scale, std::max(0.0, (kBearingUsed * bearing - pile.deck) / pile.loads));
            if (force > steel) scale = std::min(scale, std::max(0.0, (steel - pile.deck) / pile.loads));
        }
        if (scale == 1) return;
        p.Gaibu.Surcharge[u] = std::floor(p.Gaibu.Surcharge[u] * scale / 0.5) * 0.5;
        ConcLoad& loads = p.Gaibu.Loads[u];
        for (int k = 1; k <= p.Gaibu.LoadCount[u]; ++k) {
            const auto v = static_cast<std::size_t>(k);
            loads.V[v] = std::max(10.0, std::floor(loads.V[v] * scale / 5.0) * 5.0);
            if (loads.CraneFlag[v] == 1) loads.H[v] = Mm(loads.V[v] * 0.1);
        }
    }
}

/// A span's rigid zones and zone members that fit in `span` (m).
void SpanZones(Draw& draw, BlockModelRecord& b, int group, int k, double span)
{
    const auto u = static_cast<std::size_t>(k);
    const double rigid = draw.Grid(0.2, 0.6, 0.1);
    const double room = std::max(0.2, (span - 2 * rigid) / 2 - 0.1);
    b.RigidLen[group][u] = {rigid, rigid};
    b.MemberLen[group][u] = {draw.Grid(0.2, std::min(2.0, room), 0.1), draw.Grid(0.2, std::min(2.0, room), 0.1), 0.0};
    b.MemberAttr[group][u] = {1, 0, 1};
}

/// Places where the generator makes nodes along a frame whose heads stand at
/// `heads`, for loads to meet them: heads, rigid faces, zone ends and points
/// inside the rigid zones.
std::vector<double> BreakPlaces(const std::vector<double>& heads, const BlockModelRecord& b, int group, double length)
{
    std::vector<double> at{0.0, length};
    for (std::size_t k = 0; k < heads.size(); ++k) {
        at.push_back(heads[k]);
        const std::size_t span = std::min<std::size_t>(k + 1, kMaxBlockRows);
        const double rigid = b.RigidLen[group][span][0];
        const double zone = b.MemberLen[group][span][0];
        for (double d : {rigid, rigid / 2, rigid + zone}) {
            at.push_back(heads[k] - d);
            at.push_back(heads[k] + d);
        }
    }
    std::vector<double> inside;
    for (double s : at)
        if (s >= 0.0 && s <= length) inside.push_back(Mm(s));
    return inside;
}

// Mixed into the seed for the stream of the screens' settings (tip support,
// head position, models, driving, deck joints, soil methods, cranes), so that
// a seed's rows, soil and loads stay as they were drawn before these were.
constexpr uint32_t kSettingsStream = 0x5e771e65u;

/// A value as a screen's box stores what is typed into it: shown by the
/// box's pattern and read back.
double AsTyped(double value, const char* pattern) { return VbVal(VbFormat(value, pattern)); }

/// The settings of the screens a pier takes, each over the values its
/// screen offers; drawn for the whole pier from a stream of their own.
struct ScreenSettings {
    int16_t tipCond = 0;                  // 杭先端支持条件: 0 pin, 1 free, 2 fixed
    int16_t lengthMode = 0;               // 杭頭位置: 0 half the deck's depth, 1 the deck's underside
    int16_t rigidZone = 1;                // 剛域の考慮
    int16_t selfWeight = 1;               // 杭自重の考慮
    int16_t nlModel = 0;                  // 0 bilinear, 1 trilinear, 2 Chen, 3 typed M-phi points
    double yield = 0;                     // kN/m2 typed, 0 by the steel grade
    bool catalogue = false;               // sections from the catalogue where it lists them
    std::array<int16_t, 2> weightMode{};  // pile weight for pushing, pulling: 0 before, 1 after corrosion
    int16_t drivingMethod = 0;            // 0 driven, 1 inner excavation
    int16_t nakaboriMethod = 0;           // tip treatment of inner excavation, 0..5 as the screen lists them
    int16_t nakaboriCode = 0;             // skin friction rule: 0 N <= 50 and 0.5c, 1 2N and 0.8c
    double embedRatio = 0;                // a of the last blow
    double qu = 0;                        // kN/m2, of a hard clay under concrete
    double plugRatio = 0;                 // alpha of a driven pile
    bool beamsAlong = false;              // PC cap beams along the face line
    int16_t beamSectMode = 0;             // section of the cap beam's horizontal part, 0..2
    int16_t horoJoint = 0;                // girders 0 rigid, 1 pinned to the cap beams
    int16_t wallFrictionRule = 1;         // 1 delta = -phi/6, 0 typed per layer
    int16_t passiveFormula = 0;           // 式1, 式2
    bool importedClay = false;            // clay by its cohesion keeps Kh method 6, as an old-format import carries it
    int16_t momentFlag = 0;               // moment of the loads' inertia at a height
    double momentHeight = 0;              // m
    bool craneAtRest = false;             // the first crane of the crane case rests
    bool secondCrane = false;             // a second crane, in the other state
    double craneMoment = 0;               // kN*m of a working crane
    int extraRanges = 0;                  // corrosion ranges beyond the splash zone's and the ground's
    bool rangeFromDeck = false;           // the splash range is typed from the deck's underside
};

ScreenSettings DrawSettings(Draw& d, bool pc)
{
    ScreenSettings s;
    const double tip = d.Unit();
    s.tipCond = static_cast<int16_t>(tip < 0.6 ? 0 : tip < 0.97 ? 2 : 1);
    s.lengthMode = d.Coin(0.3) ? 1 : 0;
    s.rigidZone = d.Coin(0.75) ? 1 : 0;
    s.selfWeight = d.Coin(0.75) ? 1 : 0;
    const double model = d.Unit();
    s.nlModel = static_cast<int16_t>(model < 0.55 ? 0 : model < 0.7 ? 1 : model < 0.85 ? 2 : 3);
    s.yield = d.Coin(0.25) ? d.Grid(235000.0, 355000.0, 5000.0) : 0.0;
    s.catalogue = d.Coin(0.25);
    s.weightMode = {static_cast<int16_t>(d.Coin(0.3) ? 1 : 0), static_cast<int16_t>(d.Coin(0.3) ? 1 : 0)};
    const int16_t samples = pc ? 1 : 0;  // the PC sample's piles are inner-excavated, the RC sample's driven
    s.drivingMethod = static_cast<int16_t>(d.Coin(0.6) ? samples : 1 - samples);
    s.nakaboriMethod = static_cast<int16_t>(d.Int(0, 5));
    s.nakaboriCode = static_cast<int16_t>(d.Int(0, 1));
    s.embedRatio = d.Grid(1.0, 5.0, 0.1);
    s.qu = d.Grid(300.0, 1500.0, 10.0);
    s.plugRatio = d.Coin(0.7) ? 0.8 : d.Grid(0.5, 1.0, 0.05);
    s.beamsAlong = d.Coin(0.3) && pc;
    s.beamSectMode = static_cast<int16_t>(d.Int(0, 2));
    s.horoJoint = d.Coin(0.3) ? 1 : 0;
    s.wallFrictionRule = d.Coin(0.7) ? 1 : 0;
    s.passiveFormula = d.Coin() ? 1 : 0;
    s.importedClay = d.Coin(0.05);
    s.momentFlag = d.Coin() ? 1 : 0;
    s.momentHeight = d.Grid(0.5, 3.0, 0.1);
    s.craneAtRest = d.Coin(0.25);
    s.secondCrane = d.Coin(0.3);
    s.craneMoment = d.Coin(0.4) ? d.Grid(2.5, 50.0, 2.5) : 0.0;
    s.extraRanges = d.Coin(0.3) ? d.Int(1, kMaxFskCount - 2) : 0;
    s.rangeFromDeck = d.Coin(0.3);
    return s;
}

/// Types each layer's Kh method from the soil screen's list (1..5), with the
/// Kh or E0 the method reads, and with a typed wall friction each sand
/// layer's delta; clay by its cohesion keeps method 6 where the pier stands
/// for one imported from the old format.
void DrawSoilMethods(Draw& d, KuiDosoRecord& s, const Project& p, const ScreenSettings& settings)
{
    constexpr double kKhPerN = 1500.0;  // kN/m3 per blow, Kh = 1500 N
    constexpr double kE0PerN = 2800.0;  // kN/m2 per blow, E0 = 2800 N
    for (int q = 1; q <= s.DosoCount; ++q) {
        const auto u = static_cast<std::size_t>(q);
        const bool byCohesion = s.NValue[u] == 0 && s.Cohesion[u] > 0;
        if (settings.wallFrictionRule == 0) {
            const double delta = d.Grid(0.0, std::floor(s.Phi[u] / 3.0), 0.1);  // degrees, against the pile
            s.WallFriction[u] = delta > 0 ? -delta : 0.0;
        }
        if (byCohesion && settings.importedClay) {
            s.KhMethod[u] = 6;
            continue;
        }
        s.KhMethod[u] = static_cast<int16_t>(d.Int(1, 5));
        // The layer's N, or that of its cohesion (qu = 2c = N / X, qu in N/mm2).
        const double n = s.NValue[u] > 0 ? s.NValue[u] : p.CtoNDenom * 2.0 * s.Cohesion[u] / 1000.0;
        const double factor = d.Grid(0.5, 2.0, 0.1);
        s.Kh[u] = s.KhMethod[u] == 1 ? Draw::Round(factor * kKhPerN * n, 100.0) : 0.0;
        s.E0[u] = s.KhMethod[u] == 5 ? Draw::Round(factor * kE0PerN * n, 100.0) : 0.0;
    }
}

/// Three M-phi points of a pile typed on the pile screen, rising as a steel
/// pipe's do: the first at its yield moment's reach on the elastic line, the
/// last near its full plastic moment (uncorroded upper wall).
void TypeMphi(Draw& d, KuiDimRecord& dim)
{
    constexpr double kSteelE_kN_m2 = 2.0e8;
    constexpr double kCurvatureUnit = 1.0e4;  // the screen's curvatures are 1e-4 /m
    const double pi = std::acos(-1.0);
    const double outer = dim.Diameter / 1000.0, inner = outer - 2.0 * dim.Thick[0] / 1000.0;                    // m
    const double inertia = pi / 64.0 * (std::pow(outer, 4) - std::pow(inner, 4));                               // m4
    const double elastic = inertia / (outer / 2.0), plastic = (std::pow(outer, 3) - std::pow(inner, 3)) / 6.0;  // m3
    const double stress = dim.YieldStress > 0 ? dim.YieldStress : dim.KuiType[0] == 0 ? 235000.0 : 315000.0;
    const double m1 = Draw::Round(stress * elastic * d.Grid(0.8, 1.0, 0.05), 0.5);
    const double m3 = Draw::Round(stress * plastic * d.Grid(0.95, 1.05, 0.05), 0.5);
    const double m2 = Draw::Round(m1 + (m3 - m1) * d.Grid(0.5, 0.8, 0.1), 0.5);
    const double phi1 = std::max(0.01, Draw::Round(m1 / (kSteelE_kN_m2 * inertia) * kCurvatureUnit, 0.01));
    dim.Moment = {m1, m2, m3};
    dim.Curvature = {
        phi1, Draw::Round(phi1 * d.Grid(2.0, 4.0, 0.5), 0.01), Draw::Round(phi1 * d.Grid(15.0, 40.0, 5.0), 0.01)};
}

/// The steel-pile catalogue installed with the programs, read once apart
/// from the one the program holds (which a test may have replaced).
const std::vector<KuiCatEntry>& InstalledPileCatalogue()
{
    static const std::vector<KuiCatEntry> entries =
        ReadKuiCatalogEntries((testsupport::BuildProgramFolder() / "Kt_s_jpn.kui").string());
    return entries;
}

/// Puts the installed steel-pile catalogue in the program's hands, as the
/// main window's start does, so that a pier with catalogue sections is
/// written with the catalogue's values.
void HoldInstalledPileCatalogue() { Read_KuiCatalog((testsupport::BuildProgramFolder() / "Kt_s_jpn.kui").string()); }

/// Whether the catalogue lists the pile's diameter with both its walls.
bool InCatalogue(const KuiDimRecord& dim)
{
    for (const KuiCatEntry& entry : InstalledPileCatalogue()) {
        if (entry.Diameter != dim.Diameter) continue;
        const auto lists = [&](double wall) {
            for (int r = 0; r < entry.RowCount && r < static_cast<int>(entry.Thick.size()); ++r)
                if (entry.Thick[static_cast<std::size_t>(r)] == wall) return true;
            return false;
        };
        return lists(dim.Thick[0]) && lists(dim.Thick[1]);
    }
    return false;
}

/// Lays out the corrosion ranges of a column whose seabed is at `seabed`:
/// the splash range (from its typed level, or typed at the deck's underside)
/// and the range from the virtual ground keep the rates drawn for them; the
/// extra ranges (up to the screen's eight) split the water below the splash
/// range and go on below the ground, above every tip, each at a rate that
/// leaves steel of the column's thinnest wall (`fastest`, mm/year).
void CorrosionRanges(Draw& d, KuiFskRecord& c, const ScreenSettings& settings, double deckBottom, double seabed,
                     double fastest)
{
    struct Range {
        int16_t mode;  // 0 typed level, 1 virtual ground (the screen's list offers these two)
        double upper, rate;
        int16_t protect;
    };
    std::vector<Range> ranges{{0, settings.rangeFromDeck ? deckBottom : c.FskUpper[1], c.FskRate[1], c.FskProtect[1]}};
    const double splashTop = c.FskUpper[1];
    const int inWater = settings.extraRanges > 0 ? d.Int(0, settings.extraRanges) : 0;
    const int below = settings.extraRanges - inWater;
    for (int k = 1; k <= inWater; ++k)
        ranges.push_back({0,
                          Draw::Round(splashTop - k * (splashTop - seabed) / (inWater + 1), 0.1),
                          d.Grid(0.01, std::min(0.3, fastest), 0.01),
                          static_cast<int16_t>(d.Coin() ? 1 : 0)});
    ranges.push_back({1, 0.0, c.FskRate[2], c.FskProtect[2]});
    constexpr double kAboveTips_m = 6.0;  // tips stand 7.7 m or more below the seabed
    for (int k = 1; k <= below; ++k)
        ranges.push_back({0,
                          Draw::Round(seabed - k * kAboveTips_m / (below + 1), 0.1),
                          d.Grid(0.01, std::min(0.05, fastest), 0.01),
                          0});
    c.FskCount = static_cast<int16_t>(ranges.size());
    for (std::size_t k = 1; k <= ranges.size(); ++k) {
        const Range& r = ranges[k - 1];
        c.FskLimitMode[k] = r.mode;
        c.FskUpper[k] = r.upper;
        c.FskRate[k] = r.rate;
        c.FskProtect[k] = r.protect;
    }
}

// Mixed into the seed for the stream of the deck's joints, the pile heads'
// cut, the buckling length, the unit weights, the pavement and the curbs,
// so that a seed's other draws stay as they were before these were drawn.
constexpr uint32_t kDeckStream = 0xdec45e75u;

/// The settings of the basic-conditions, pile and deck screens beyond those
/// of ScreenSettings, drawn for the whole pier from a stream of their own.
struct DeckSettings {
    int16_t deckJoint = kRigid;                 // of the deck's far end; 剛結 leaves it free
    int16_t slabJoint = kHorizontalRoller;      // of a connecting slab's land end, while it is a member
    int16_t headCut = 0;                        // 杭頭部水平カット: 0 カットしない, 1 カットする
    int16_t buckling = 0;                       // 座屈長計算方法: 0 突出長のみ, 1 突出長 + 1/β
    std::array<double, 5> unitWeights{};        // kN/m3: cap beam, girder, fill concrete, curb concrete, pavement
    double slabWeight = 0, slabPaveWeight = 0;  // kN/m3, of the connecting slab and its pavement
    double seaWeight = 0;                       // kN/m3, γw
    double pavement = 0, curbPavement = 0, slabPavement = 0;  // m: RC deck's, PC deck's (with the curbs), slab's
    std::array<double, 2> curbWidth{};                        // m, sea side and land side
    std::array<int16_t, 2> curbPattern{};                     // パターンA, パターンB
    int pcUnderside =
        0;  // a PC deck's typed underside: 0 the girders' (the sample's), 1 the cap beam's, 2 above the heads
    double aboveHeads = 0;  // m, the last one's height above the pile heads
};

DeckSettings DrawDeckSettings(Draw& d)
{
    DeckSettings s;
    static constexpr int16_t kHeldEnds[] = {kFixed, kPinned, kHorizontalRoller, kVerticalRoller};
    const int16_t held = kHeldEnds[d.Int(0, static_cast<int>(std::size(kHeldEnds)) - 1)];
    s.deckJoint = d.Coin(0.6) ? kRigid : held;
    s.slabJoint = static_cast<int16_t>(d.Coin(0.5) ? kHorizontalRoller : d.Int(kFixed, kVerticalRoller));
    s.headCut = static_cast<int16_t>(d.Coin() ? 1 : 0);
    s.buckling = static_cast<int16_t>(d.Coin() ? 1 : 0);
    // Unit weights as their "#0.0" boxes store them, thicknesses and widths as their "#0.000" ones.
    const auto weight = [&](double lo, double hi) { return AsTyped(d.Grid(lo, hi, 0.5), "#0.0"); };
    const auto length = [&](double lo, double hi, double step) { return AsTyped(d.Grid(lo, hi, step), "#0.000"); };
    for (std::size_t k = 0; k < 4; ++k) s.unitWeights[k] = weight(23.0, 25.0);  // concrete
    s.unitWeights[4] = weight(22.0, 23.0);                                      // asphalt
    s.slabWeight = weight(23.0, 25.0);
    s.slabPaveWeight = weight(22.0, 23.0);
    s.seaWeight = AsTyped(d.Grid(10.0, 10.3, 0.1), "#0.0");
    s.pavement = length(0.0, 0.15, 0.01);
    s.curbPavement = length(0.0, 0.15, 0.01);
    s.slabPavement = length(0.0, 0.15, 0.01);
    for (std::size_t k = 0; k < 2; ++k) {
        s.curbWidth[k] = length(0.3, 0.7, 0.05);
        s.curbPattern[k] = static_cast<int16_t>(d.Coin() ? 1 : 0);
    }
    const double underside = d.Unit();
    s.pcUnderside = underside < 0.6 ? 0 : underside < 0.85 ? 1 : 2;
    s.aboveHeads = length(0.05, 0.5, 0.05);
    return s;
}

/// Puts the deck settings but the joints into `p`, as the pile and deck
/// screens store them: an RC slab as thick as the deck less its pavement.
void SetDeckSettings(Project& p, const DeckSettings& s)
{
    p.KuiHeadCut = s.headCut;
    p.BucklingMethod = s.buckling;
    JobukoBlock& J = p.Jobuko;
    J.UnitWeights = s.unitWeights;
    J.ApSlab[1] = s.slabWeight;
    J.ApSlab[2] = s.slabPavement;
    J.ApSlab[3] = s.slabPaveWeight;
    p.Gaibu.SeaUnitWeight = s.seaWeight;
    J.PaveThick = s.pavement;
    if (p.PierType == PierKind::Rc) J.SlabThick = Mm(p.DeckTopLevel - p.DeckBottomLevel - s.pavement);
    if (p.PierType == PierKind::Pc) {
        J.CurbPaveThick = s.curbPavement;
        for (std::size_t k = 0; k < 2; ++k) {
            J.Curb[k].Width = s.curbWidth[k];
            J.Curb[k].Pattern = s.curbPattern[k];
        }
        // The pile heads stand in the cap beam, half its depth below the
        // girders' soffit; 上部工下端 may be typed anywhere above its foot.
        const auto& dim = J.BeamDim;
        const double heads = p.DeckTopLevel - J.CurbPaveThick - ((dim[5] - dim[0]) / 2.0 + dim[6]);
        if (s.pcUnderside == 1) p.DeckBottomLevel = Mm(p.DeckTopLevel - J.CurbPaveThick - dim[5] - dim[6]);
        if (s.pcUnderside == 2) p.DeckBottomLevel = Mm(heads + s.aboveHeads);
    }
}

/// The settings of pier `p` that its sample does not hold, in words.
std::string SettingsInWords(const Project& p)
{
    std::string words;
    const auto add = [&](const std::string& w) { words += ", " + w; };
    if (p.KuiTipCond == 1) add("tips free");
    if (p.KuiTipCond == 2) add("tips fixed");
    if (p.KuiLengthMode == 1) add("head at the deck's underside");
    if (p.PierType == PierKind::Pc && p.DeckBottomLevel != SamplePcProject().DeckBottomLevel) {
        char level[32];
        std::snprintf(level, sizeof level, "deck underside %+.3f m", p.DeckBottomLevel);
        add(level);
    }
    if (p.RigidZone == 0) add("no rigid zone");
    if (p.KuiSelfWeight == 0) add("no pile weight");
    static const char* const kModels[] = {"bilinear", "trilinear", "Chen", "typed M-phi"};
    const KuiDimRecord& first = p.KuiTable[1][1].KuiDim;
    if (first.NLModel != 0) add(std::string("model ") + kModels[std::clamp<int>(first.NLModel, 0, 3)]);
    if (first.YieldStress > 0) add("yield typed");
    int catalogue = 0;
    for (std::size_t i = 1; i < p.KuiTable.size(); ++i)
        for (std::size_t j = 1; j < p.KuiTable[i].size(); ++j) catalogue += p.KuiTable[i][j].KuiDim.CatalogFlag;
    if (catalogue > 0) add("catalogue sections");
    if (p.KuiWeightMode[0] == 1 || p.KuiWeightMode[1] == 1) add("weight after corrosion");
    static const char* const kTreatments[] = {"last blow",
                                              "cement milk in sand",
                                              "cement milk in gravel",
                                              "concrete in sand",
                                              "concrete in gravel",
                                              "concrete in hard clay"};
    if (p.DrivingMethod == 0)
        add("driven");
    else
        add(std::string("inner excavation by ") + kTreatments[std::clamp<int>(p.NakaboriMethod, 0, 5)] +
            (p.NakaboriCode == 0 ? " (H8)" : " (H14)"));
    if (p.PierType == PierKind::Pc) {
        if (p.BeamDir == 1) add("cap beams along the face line");
        if (p.Jobuko.BeamSectMode != 0) add("horizontal part " + std::to_string(p.Jobuko.BeamSectMode));
        if (p.Jobuko.HoroJoint == 1) add("girders pinned");
    }
    std::array<bool, 7> methods{};
    int ranges = 0;
    for (std::size_t j = 1; j < p.KuiTable[0].size(); ++j)
        ranges = std::max<int>(ranges, p.KuiTable[0][j].KuiFsk.FskCount);
    for (std::size_t i = 1; i < p.KuiTable.size(); ++i)
        for (std::size_t j = 1; j < p.KuiTable[i].size(); ++j) {
            const KuiDosoRecord& s = p.KuiTable[i][j].KuiDoso;
            for (int q = 1; q <= s.DosoCount; ++q)
                methods[static_cast<std::size_t>(std::clamp<int>(s.KhMethod[static_cast<std::size_t>(q)], 0, 6))] =
                    true;
        }
    std::string kh = "Kh";
    for (int m = 1; m <= 6; ++m)
        if (methods[static_cast<std::size_t>(m)]) kh += " " + std::to_string(m);
    add(kh);
    if (p.DosoFactors.WallFrictionRule == 0) add("delta typed");
    if (p.DosoFactors.PassiveFormula == 1) add("passive formula 2");
    const int c = p.CalDirection == StudyDirection::Perp ? p.GaibuCaseNo : p.GaibuCaseNo + 6;
    const ConcLoad& loads = p.Gaibu.Loads[static_cast<std::size_t>(c)];
    for (int k = 1; k <= p.Gaibu.LoadCount[static_cast<std::size_t>(c)]; ++k) {
        const auto u = static_cast<std::size_t>(k);
        if (loads.CraneFlag[u] == 1 && loads.CraneState[u] == 0) add("crane at rest");
        if (loads.CraneFlag[u] == 1 && loads.M[u] != 0) add("crane moment");
    }
    if (p.Gaibu.MomentFlag[static_cast<std::size_t>(c)] != 0) add("moment at a height");
    if (ranges > 2) add(std::to_string(ranges) + " corrosion ranges");
    static const char* const kJoints[] = {"fixed", "pinned", "on a horizontal roller", "rigid", "on a vertical roller"};
    if (p.SlabJoint[0] != kRigid) add(std::string("deck end ") + kJoints[std::clamp<int>(p.SlabJoint[0], 0, 4)]);
    if (p.SlabWidth > 0 && p.SlabMode == 0 && p.SlabJoint[1] != kHorizontalRoller)
        add(std::string("slab end ") + kJoints[std::clamp<int>(p.SlabJoint[1], 0, 4)]);
    if (p.KuiHeadCut == 1) add("heads cut");
    if (p.BucklingMethod == 1) add("buckling 1/beta");
    return words;
}

}  // namespace

double UltimateBearing(const Project& p, int i, int j)
{
    const KuiRecord& k = p.KuiTable[i][j];
    const PileAxis axis = AxisOf(p, i, j);
    const KuiFskRecord& fsk = p.KuiTable[0][j].KuiFsk;  // the last range reaches the tip
    const double loss = fsk.FskRate[static_cast<std::size_t>(std::clamp<int>(fsk.FskCount, 0, kMaxFskCount))] *
                        p.ServiceLife / 1000.0;  // m of wall
    const double d = k.KuiDim.Diameter / 1000.0 - 2.0 * loss;
    const double pi = std::acos(-1.0), perimeter = pi * d, tipArea = pi * d * d / 4.0;
    const bool driven = p.DrivingMethod == 0;
    const double clayFactor = driven ? 1.0 : p.NakaboriCode != 0 ? 0.8 : 0.5;
    const double sandFactor = driven || p.NakaboriCode != 0 ? 2.0 : 1.0;
    const KuiDosoRecord& s = k.KuiDoso;
    double friction = 0;     // kN per m of perimeter
    double tipCohesion = 0;  // kN/m2, of the clay the tip stands in
    for (int q = 1; q <= s.DosoCount; ++q) {
        const auto u = static_cast<std::size_t>(q);
        const double top = s.DosoTop[u];
        const double bottom = std::max(axis.tip, q < s.DosoCount ? s.DosoTop[u + 1] : axis.tip);
        if (top <= bottom) continue;
        const double length = (top - bottom) / axis.cosTilt;
        const double depth = -(top + bottom) / 2.0;
        const double cohesion = (depth + s.CohesionBase[u]) * s.CohesionGrad[u] + s.Cohesion[u];
        friction += cohesion > 0 ? cohesion * clayFactor * length : s.NValue[u] * sandFactor * length;
        if (bottom == axis.tip) tipCohesion = cohesion;
    }
    const KuiDrivingRecord& v = k.KuiDriving;
    double tip = 0;  // kN
    if (driven) {
        tip = tipCohesion > 0 ? 8.0 * tipCohesion * tipArea * v.PlugRatio
                              : v.PlugRatio * tipArea * 300.0 * (v.TipN + v.MeanN4D) / 2.0;
    } else {
        const double perArea[] = {60.0 * v.EmbedRatio * v.TipNBlow,
                                  150.0 * v.TipNMilkSand,
                                  200.0 * v.TipNMilkGravel,
                                  3000.0,
                                  5000.0,
                                  3.0 * v.TipQu};
        tip = perArea[std::clamp<int>(p.NakaboriMethod, 0, 5)] * tipArea;
    }
    return tip + friction * perimeter;
}

std::pair<double, double> TipNValues(const KuiDosoRecord& s, double level, double span)
{
    double tipN = 0, sum = 0, length = 0;
    const double top = std::min(level + span, s.DosoTop[1]);
    for (int q = 1; q <= s.DosoCount; ++q) {
        const auto u = static_cast<std::size_t>(q);
        const double upper = s.DosoTop[u];
        const double lower = q < s.DosoCount ? s.DosoTop[u + 1] : level;
        if (upper >= level && lower <= level) tipN = s.NValue[u];
        const double part = std::min(upper, top) - std::max(lower, level);
        if (part > 0) {
            sum += s.NValue[u] * part;
            length += part;
        }
    }
    return {tipN, length > 0 ? Mm(sum / length) : tipN};
}

bool FamilyTraits::NewKind() const
{
    return steepestBatter > 0 || mixedSections || soilBelowTip > 0 || rowsPara == 1 || rowsPerp == 1 || theta ||
           longName || eatenWall || shortTips || overload || (direction == 1 && rowsPara >= 10);
}

std::string FamilyTraits::Summary() const
{
    char text[512];
    std::snprintf(text,
                  sizeof text,
                  "%s dir %d, %d x %d rows, closest %.1f m, %d layers (thinnest %.1f m), seabed %.1f m, %d girder "
                  "spans, %d loads",
                  pc ? "PC" : "RC",
                  direction,
                  rowsPara,
                  rowsPerp,
                  closestSpacing,
                  mostLayers,
                  thinnestLayer,
                  deepestSeabed,
                  girderSpans,
                  loads);
    std::string summary = text;
    if (steepestBatter > 0) {
        std::snprintf(text, sizeof text, ", battered to %g deg", steepestBatter);
        summary += text;
        if (batterAlongFace) summary += " along the face line";
        if (batteredPairs > 0) summary += " (" + std::to_string(batteredPairs) + " pairs)";
        if (frameBatteredInPlane) summary += ", the frame's piles battered in its plane";
        if (frameBatteredSideOn) summary += ", the frame's piles battered out of its plane";
    }
    if (soilBelowTip > 0) {
        std::snprintf(text,
                      sizeof text,
                      ", soil log %.1f m below a tip (a layer %.2f m below one)",
                      soilBelowTip,
                      nearestBelowTip);
        summary += text;
    }
    if (mixedSections) summary += ", sections differ in a row";
    if (theta) summary += ", theta on";
    if (pitch != 0.5) {
        std::snprintf(text, sizeof text, ", pitch %.1f m", pitch);
        summary += text;
    }
    if (longName) summary += ", long name";
    if (eatenWall) summary += ", corrosion through a wall";
    if (shortTips) summary += ", tips short of the bearing sand";
    if (overload) summary += ", loads past the piles' yield";
    return summary + settings;
}

namespace {

/// The vertical part's widths as the deck screen lists them, each with its
/// M-φ points typed as a user of that screen would: the PC sample's points
/// where the sample has the width, else those of its first width with the
/// moments in proportion to the width (kN*m, whole).
void TypeVerticalPartMphi(Project& p)
{
    BlockModelRecord& b = p.Jobuko.BlockModel;
    const BlockModelRecord sample = b;
    constexpr int kFirstWidthTable = 6;  // M-φ table of VertWidth[0]
    const BeamWidthList list = BeamWidthItems(p, p.KuiCount, p.BeamDir != 0, p.BeamDir == 0);
    b.VertWidthCount = static_cast<int16_t>(list.items.size());
    for (std::size_t w = 0; w < list.items.size(); ++w) {
        const double width = ValOf(list.items[w]);
        b.VertWidth[w] = width;
        const std::size_t table = kFirstWidthTable + w;
        const auto held = std::find(sample.VertWidth.begin(), sample.VertWidth.begin() + sample.VertWidthCount, width);
        const auto from = static_cast<std::size_t>(held - sample.VertWidth.begin());
        if (from < static_cast<std::size_t>(sample.VertWidthCount)) {
            b.MphiM[table] = sample.MphiM[kFirstWidthTable + from];
            b.MphiPhi[table] = sample.MphiPhi[kFirstWidthTable + from];
            continue;
        }
        for (std::size_t q = 0; q < 3; ++q)
            b.MphiM[table][q] = std::round(sample.MphiM[kFirstWidthTable][q] * width / sample.VertWidth[0]);
        b.MphiPhi[table] = sample.MphiPhi[kFirstWidthTable];
    }
    // A cap beam wider than its row's listed pile (a row of mixed sections)
    // has no item to type points for: a user answers the run check's
    // refusal by making the vertical part linear.
    constexpr int16_t kLinear = 0;
    for (int k = 1; k <= p.Jobuko.BeamCount && k < static_cast<int>(p.Jobuko.BeamRows.size()); ++k) {
        const double width = p.Jobuko.BeamRows[static_cast<std::size_t>(k)].Width;
        const auto listed = [&](const std::string& item) { return std::abs(ValOf(item) - width) < 5e-4; };
        if (std::none_of(list.items.begin(), list.items.end(), listed)) b.BeamAttr[1] = kLinear;
    }
}

}  // namespace

Project FamilyPier(uint32_t seed, FamilyTraits* traits)
{
    // The data version the main window takes from SYSVER.DAT at its start and its save writes.
    static const float dataVersion = [] {
        const auto text = GetSysVer(testsupport::BuildProgramFolder() / "SYSVER.DAT");
        return text ? GetVerNum(*text) : 0.0f;
    }();
    App.DataVersion = dataVersion;

    Draw draw(seed);
    FamilyTraits t;
    t.pc = draw.Coin(0.35);
    Project p = t.pc ? SamplePcProject() : SampleRcProject();
    // The screens' settings, from a stream of their own.
    Draw settingStream(seed ^ kSettingsStream);
    const ScreenSettings settings = DrawSettings(settingStream, t.pc);
    p.KuiTipCond = settings.tipCond;
    p.KuiLengthMode = settings.lengthMode;
    p.RigidZone = settings.rigidZone;
    p.KuiSelfWeight = settings.selfWeight;
    p.KuiWeightMode = settings.weightMode;
    p.DrivingMethod = settings.drivingMethod;
    p.NakaboriMethod = settings.nakaboriMethod;
    p.NakaboriCode = settings.nakaboriCode;
    p.DosoFactors.WallFrictionRule = settings.wallFrictionRule;
    p.DosoFactors.PassiveFormula = settings.passiveFormula;
    if (settings.catalogue) HoldInstalledPileCatalogue();
    if (t.pc) {
        p.BeamDir = settings.beamsAlong ? 1 : 0;
        p.Jobuko.BeamSectMode = settings.beamSectMode;
        p.Jobuko.HoroJoint = settings.horoJoint;
    }
    Draw deckStream(seed ^ kDeckStream);
    const DeckSettings deck = DrawDeckSettings(deckStream);
    SetDeckSettings(p, deck);
    t.longName = draw.Coin(0.15);
    p.JobName = "family " + std::to_string(seed);
    if (t.longName) {  // as long as the basic-conditions screen's box takes it, full-width mostly
        // Dollar signs the pages read as markup elsewhere ("$12" a field, "$U"
        // "$S" "$Z" scripts), picked by the seed so that the draws stay as
        // they were; near the start, inside the report's job title. The yen
        // sign is the full-width one: a half-width one is saved as CP932's
        // 0x5C, which reads back as "\".
        static const char* const kDollarTexts[] = {"$12", "$U2$Z", "$S1", "￥$", "$$", "$"};
        p.JobName += std::string(" No.") + kDollarTexts[seed % std::size(kDollarTexts)];
        p.JobName += "　○○港○○地区　岸壁（水深－１２ｍ）改良設計　保有水平耐力照査　第２検討ケース（斜杭案）";
    }
    p.CalDirection = draw.Coin() ? StudyDirection::Para : StudyDirection::Perp;
    t.direction = Code(p.CalDirection);

    // The kinds of pier drawn on top of the rows, soil and deck.
    const bool battered = draw.Coin(0.3);  // columns of battered piles, single or in pairs sharing a head
    const bool deep = draw.Coin(0.3);      // a boring log that goes on below the tips
    t.mixedSections = draw.Coin(0.3);      // diameters and walls differ from pile to pile
    const bool oneRow = draw.Coin(0.1);
    const bool manyAlong =
        p.CalDirection == StudyDirection::Para && draw.Coin(0.3);  // a long frame along the face line
    // Kept as refusals, a few in a thousand each, from one draw: corrosion
    // through a wall, tips in soft clay short of the bearing sand, loads past
    // the yield of the frame's piles.
    const double refusal = draw.Unit();
    t.eatenWall = refusal < 0.003;
    t.shortTips = refusal >= 0.003 && refusal < 0.006;
    t.overload = refusal >= 0.006 && refusal < 0.009;
    t.theta = draw.Coin(0.3);
    p.ThetaMethod = static_cast<int16_t>(t.theta ? 1 : 0);
    const double pitchDraw = draw.Unit();
    p.DivPitch = pitchDraw < 0.7 ? 0.5 : pitchDraw < 0.8 ? 0.4 : pitchDraw < 0.9 ? 0.3 : pitchDraw < 0.97 ? 0.2 : 0.1;
    t.pitch = p.DivPitch;

    // Pile rows: along the face line (para, y) and across it (perp, x).
    const bool tight = draw.Coin(0.3);  // every row at the closest spacing
    const double closest = tight ? draw.Grid(2.0, 2.5, 0.1) : draw.Grid(2.0, 5.0, 0.1);
    int para, perp;
    std::vector<double> ys, xs;
    if (t.pc) {
        // Cap beams along the pile rows (or, along the face line, the pile
        // columns), girders between them; the beams at the deck's ends.
        const int beams = manyAlong ? draw.Int(8, 11) : draw.Int(2, 11);
        std::vector<double> beamAt{0.0};
        double y = 0;
        for (int k = 0; k < beams; ++k) {
            beamAt.push_back(Mm(y));
            y += draw.Grid(5.0, 12.0, 0.5);
        }
        beamAt.push_back(beamAt.back());
        const std::vector<double> inBeam = p.KuiSpanPerp;  // the cap beam's three piles
        if (p.BeamDir == 1) {
            perp = beams;
            para = 3;
            xs = beamAt;
            ys = inBeam;
        } else {
            para = beams;
            perp = 3;
            ys = beamAt;
            xs = inBeam;
        }
    } else {
        para = manyAlong ? draw.Int(12, 20) : draw.Count(20);
        perp = draw.Count(20);
        if (oneRow) (draw.Coin() ? para : perp) = 1;
        ys = RowPositions(draw, para, draw.Grid(0.5, 2.0, 0.1), closest, draw.Grid(0.5, 2.0, 0.1), tight);
        xs = RowPositions(draw, perp, draw.Grid(0.5, 2.0, 0.1), closest, draw.Grid(0.5, 2.0, 0.1), tight);
    }

    // Batters of the pile columns, leaning across the face line, or with
    // 傾斜方向 法線方向 of the pile rows, leaning along it; a pair of columns
    // shares one head position, its two piles leaning apart or together (rows
    // along the face line never share one). The direction
    // and the rows' batters come from a stream of their own, and the columns'
    // are drawn for every battered pier, so that the draws after them stay as
    // they were.
    Draw alongFace(seed ^ kAlongFaceStream);
    p.KuiTiltDir = static_cast<int16_t>(battered && alongFace.Coin() ? 1 : 0);
    Batters batters;
    if (battered) {
        // Along the face line the screens examine a single pile column only
        // (not a pair): column 1 stays one.
        std::vector<double> columns = xs;
        batters = DrawBatters(draw,
                              columns,
                              perp,
                              !t.pc,
                              true,
                              p.CalDirection == StudyDirection::Perp ? 1 : 2,
                              p.CalDirection == StudyDirection::Perp);
        if (p.KuiTiltDir == 1) {
            std::vector<double> rows = ys;
            Batters along = DrawBatters(alongFace, rows, para, !t.pc, false, 1, p.CalDirection == StudyDirection::Para);
            if (std::any_of(along.tilt.begin(), along.tilt.end(), [](double a) { return a != 0; })) {
                batters = along;
                ys = rows;
            } else {
                p.KuiTiltDir = 0;  // every row plumb: the columns lean
            }
        }
        if (p.KuiTiltDir == 0) xs = columns;
        t.batteredPairs = batters.pairs;
        for (double a : batters.tilt) t.steepestBatter = std::max(t.steepestBatter, std::fabs(a));
    } else {
        batters.tilt.assign(static_cast<std::size_t>(perp) + 1, 0.0);
        batters.paired.assign(batters.tilt.size(), false);
    }
    std::vector<double>& tilt = batters.tilt;
    const std::vector<bool>& paired = batters.paired;
    // The batter of pile (i, j): its column's, or its row's.
    const auto batterOf = [&](int i, int j) { return tilt[static_cast<std::size_t>(p.KuiTiltDir == 1 ? i : j)]; };

    t.rowsPara = para;
    t.rowsPerp = perp;
    p.KuiCountPara() = static_cast<int16_t>(para);
    p.KuiCountPerp() = static_cast<int16_t>(perp);
    p.KuiSpanPara = ys;
    p.KuiSpanPerp = xs;
    p.DeckLength = ys.back();
    p.DeckWidth = xs.back();
    t.closestSpacing = 99;
    for (const std::vector<double>* rows : {&ys, &xs})
        for (std::size_t k = 2; k + 1 < rows->size(); ++k)
            if ((*rows)[k] > (*rows)[k - 1]) t.closestSpacing = std::min(t.closestSpacing, (*rows)[k] - (*rows)[k - 1]);

    const KuiRecord pile = p.KuiTable[1][1];
    const KuiFskRecord corrosion = p.KuiTable[0][1].KuiFsk;
    Resize_KuiTable(p.KuiTable, para, perp);
    SetFramePerPileRow(p, para, perp);
    if (t.batteredPairs > 0) Build_ExamPositions(p, p.KuiCount);  // a pair is one frame across
    p.ExamPosPerpNo = static_cast<int16_t>(draw.Int(0, p.ExamPosCount[0] - 1));
    const std::array<std::vector<std::string>, 2> items = ExamFrameItems(p, p.KuiCount);
    if (p.CalDirection == StudyDirection::Para) {
        // The run's check refuses a battered pair examined along the face line.
        std::vector<int16_t> single;
        for (std::size_t k = 0; k < items[0].size(); ++k)
            if (items[0][k].find(',') == std::string::npos) single.push_back(static_cast<int16_t>(k));
        p.ExamPosParaNo = single[static_cast<std::size_t>(draw.Int(0, static_cast<int>(single.size()) - 1))];
    } else {
        p.ExamPosParaNo = static_cast<int16_t>(draw.Int(0, p.ExamPosCount[1] - 1));
    }
    p.ExamPosPerpRows = items[1][static_cast<std::size_t>(p.ExamPosPerpNo)];
    p.ExamPosParaRows = items[0][static_cast<std::size_t>(p.ExamPosParaNo)];

    // Seabed and soil, pile by pile; joints at their own depth in every column.
    p.DesignDepth[0] = draw.Grid(-30.0, -5.0, 0.5);
    p.DesignDepth[1] = draw.Grid(p.DesignDepth[0], -3.0, 0.5);
    p.SlopePos = {Mm(p.DeckWidth * 0.2), Mm(p.DeckWidth * 0.8)};
    t.deepestSeabed = p.DesignDepth[0];
    const bool thin = draw.Coin(0.25);  // layers of 0.5 m
    const int layers = thin ? draw.Int(10, 20) : draw.Count(20);
    t.thinnestLayer = 99;
    // Piles with a layer just below their tips, typed to the millimetre once
    // the deck fixes their heads.
    struct ExactTip {
        int i, j;
        double tip, joint;  // m
    };
    std::vector<ExactTip> exactTips;
    // A wall of the column's sections keeps this much steel after corrosion
    // (a thinner wall collapses under the first load step).
    constexpr double kSteelLeft_mm = 3.0;
    for (int j = 1; j <= perp; ++j) {
        const double x = xs[static_cast<std::size_t>(j)];
        const double f = std::clamp((x - p.SlopePos[0]) / std::max(0.1, p.SlopePos[1] - p.SlopePos[0]), 0.0, 1.0);
        const double seabed = Draw::Round(p.DesignDepth[0] + f * (p.DesignDepth[1] - p.DesignDepth[0]), 0.1);
        const double joint = draw.Grid(6.0, 20.0, 0.1);
        const int n = std::max(1, layers - draw.Int(0, 1));
        const double upper = thin ? 0.5 : 0.0;
        double thinnestWall = 99;
        for (int i = 1; i <= para; ++i) {
            KuiRecord& k = p.KuiTable[i][j];
            k = pile;
            k.KuiDim.CatalogFlag = 0;
            k.KuiDim.TiltAngle = batterOf(i, j);
            const double cosTilt = std::cos(Radians(k.KuiDim.TiltAngle));
            if (t.mixedSections) {
                k.KuiDim.Diameter = draw.Grid(500.0, 1600.0, 100.0);
                const double wall = draw.Grid(9.0, 25.0, 1.0);
                k.KuiDim.Thick = {wall, draw.Coin(0.3) ? draw.Grid(9.0, wall, 1.0) : wall};
            }
            k.KuiDim.YieldStress = settings.yield;
            k.KuiDim.NLModel = settings.nlModel;
            if (settings.nlModel == 3) TypeMphi(settingStream, k.KuiDim);
            k.KuiDim.CatalogFlag = static_cast<int16_t>(settings.catalogue && InCatalogue(k.KuiDim) ? 1 : 0);
            thinnestWall = std::min({thinnestWall, k.KuiDim.Thick[0], k.KuiDim.Thick[1]});
            double tip;
            bool layerBelow = t.shortTips;  // a layer just below the tip: its length is set to the millimetre
            if (t.shortTips) {
                // Kept as a refusal: the tip stops 0.3 m short of the bearing
                // sand in a soft clay 8 m thick, which cannot carry the deck.
                KuiDosoRecord& s = k.KuiDoso;
                s = Layers(draw, 2, 2, seabed, 8.0);
                s.NValue[1] = 0.0;
                s.Cohesion[1] = 20.0;
                s.CohesionGrad[1] = 0.0;
                s.CohesionBase[1] = s.DosoTop[1];
                s.UnitWeight[1] = 6.0;
                s.Phi[1] = 0.0;
                tip = Mm(s.DosoTop[2] + 0.3);
                t.soilBelowTip = std::max(t.soilBelowTip, 0.3);
                t.nearestBelowTip = 0.3;
            } else {
                // Layers below the tip: none, the last one just below it, or
                // several layers and metres further down.
                const int below = !deep || n < 2 ? 0 : draw.Coin() ? 1 : draw.Int(1, n - 1);
                const int bearing = n - below;
                k.KuiDoso = Layers(draw, n, bearing, seabed, upper);
                const double bearingTop = k.KuiDoso.DosoTop[static_cast<std::size_t>(bearing)];
                tip = std::min(seabed, bearingTop) - draw.Grid(8.0, 15.0, 0.5);
                if (below > 0) {
                    // Driven as a designer drives it: metres into the bearing
                    // sand and 8 m or more below the seabed; the log goes on
                    // below the tip.
                    tip = Mm(std::min(bearingTop - draw.Grid(3.0, 8.0, 0.5), seabed - 8.0));
                    const double gap = below == 1 ? draw.Grid(0.01, 0.5, 0.01) : draw.Grid(0.1, 2.0, 0.1);
                    LayersFrom(k.KuiDoso, bearing + 1, tip - gap);
                    t.nearestBelowTip = t.nearestBelowTip > 0 ? std::min(t.nearestBelowTip, gap) : gap;
                    t.soilBelowTip = std::max(t.soilBelowTip, tip - k.KuiDoso.DosoTop[static_cast<std::size_t>(n)]);
                    layerBelow = true;
                }
            }
            DrawSoilMethods(settingStream, k.KuiDoso, p, settings);
            t.thinnestLayer = std::min(t.thinnestLayer, ThinnestLayer(k.KuiDoso));
            t.mostLayers = std::max<int>(t.mostLayers, k.KuiDoso.DosoCount);
            k.KuiDim.Length = Draw::Round((p.DeckBottomLevel - tip) / cosTilt, 0.1);
            k.KuiDim.SectChangePos = std::min(joint, Draw::Round(k.KuiDim.Length - 3.0, 0.1));
            if (layerBelow) exactTips.push_back({i, j, tip, joint});
            // The tip's N values from the soil it stands in, as the driving
            // screen's boxes store them; the values of the tip treatment.
            const auto [tipN, meanN] = TipNValues(k.KuiDoso, tip, 4.0 * k.KuiDim.Diameter / 1000.0);
            KuiDrivingRecord& v = k.KuiDriving;
            if (p.DrivingMethod == 0) {
                v.TipN = tipN;
                v.MeanN4D = AsTyped(meanN, "#0.0");
                v.PlugRatio = settings.plugRatio;
            } else {
                v.TipNBlow = tipN;
                v.TipNMilkSand = tipN;
                if (p.NakaboriMethod == 0) v.EmbedRatio = settings.embedRatio;
                if (p.NakaboriMethod == 2) v.TipNMilkGravel = tipN;
                if (p.NakaboriMethod == 5) v.TipQu = settings.qu;
            }
        }
        // Corrosion of the column: each range's rate leaves steel of the
        // thinnest wall, but for a pier kept as a refusal.
        KuiFskRecord& c = p.KuiTable[0][j].KuiFsk;
        c = corrosion;
        const double fastest = std::max(0.05, (thinnestWall - kSteelLeft_mm) / p.ServiceLife);  // mm/year
        c.FskRate[1] = draw.Grid(0.05, std::min(0.5, fastest), 0.01);
        c.FskRate[2] = draw.Grid(0.01, std::min(0.05, fastest), 0.01);
        CorrosionRanges(settingStream, c, settings, p.DeckBottomLevel, seabed, fastest);
        if (t.eatenWall && j == 1) {
            c.FskRate[1] = Draw::Round(1.2 * thinnestWall / p.ServiceLife, 0.01);
            c.FskProtect[1] = 0;
        }
    }
    if (t.thinnestLayer == 99) t.thinnestLayer = 0;
    Set_BatterFlag(p);

    // Seismic coefficient typed or from the regional factors.
    p.SeisMethod = static_cast<int16_t>(draw.Coin() ? 1 : 0);
    if (p.SeisMethod == 0) p.DesignKh = draw.Grid(0.10, 0.30, 0.01);
    if (p.SeisMethod != 0 && !t.pc) {
        // The RC sample leaves the regional factors at 0 (a design kh of 0):
        // a regional kh of the port's region, its ground's and the pier's
        // importance factors, from a stream of their own so that the draws
        // after them stay as they were.
        Draw region(seed ^ 0x5eed5eedu);
        static constexpr double kRegions[] = {0.08, 0.11, 0.12, 0.13, 0.15};
        static constexpr double kGrounds[] = {0.8, 1.0, 1.2};
        static constexpr double kImportances[] = {0.8, 1.0, 1.2, 1.5};
        p.RegionKh = kRegions[region.Int(0, static_cast<int>(std::size(kRegions)) - 1)];
        p.GroundFactor = kGrounds[region.Int(0, static_cast<int>(std::size(kGrounds)) - 1)];
        p.ImportanceFactor = kImportances[region.Int(0, static_cast<int>(std::size(kImportances)) - 1)];
    }

    // Deck zones of the frame's spans.
    BlockModelRecord& b = p.Jobuko.BlockModel;
    const bool alongRows = p.CalDirection != StudyDirection::Perp;  // the frame runs along a pile column (y)
    const std::vector<double>& frameRows = alongRows ? ys : xs;
    std::vector<double> heads(frameRows.begin() + 1, frameRows.end() - 1);
    heads.erase(std::unique(heads.begin(), heads.end()), heads.end());
    const double frameLength = alongRows ? p.DeckLength : p.DeckWidth;
    int group = 0;
    if (t.pc) {
        // Girder spans between the cap beams, each with its lengths.
        const std::vector<double>& beamAt = p.BeamDir == 1 ? xs : ys;
        const int beams = p.BeamDir == 1 ? perp : para;
        p.HoroSpanCount = static_cast<int16_t>(beams - 1);
        p.Jobuko.BeamCount = static_cast<int16_t>(beams);
        p.Jobuko.BeamRows.assign(static_cast<std::size_t>(beams) + 1, {});
        // Each cap beam as wide as its widest pile, as the pile screen
        // derives it; the draw stays, so that the draws after it do too.
        const std::vector<double> widths = CapBeamWidths(p);
        for (int r = 1; r <= beams; ++r) {
            draw.Coin();
            const auto u = static_cast<std::size_t>(r);
            p.Jobuko.BeamRows[u] = {0.30, u < widths.size() ? widths[u] : 0.0};
        }
        TypeVerticalPartMphi(p);
        p.HoroLen.assign(static_cast<std::size_t>(beams), {});
        for (int k = 1; k < beams; ++k) {
            const auto u = static_cast<std::size_t>(k);
            const double sl = Mm(beamAt[u + 1] - beamAt[u]);
            const double gl = Mm(sl - (p.Jobuko.BeamRows[u].Width + p.Jobuko.BeamRows[u + 1].Width) / 2);
            p.HoroLen[u] = {sl, gl, Mm(gl - 0.3), 0.50, 0.50, 0.30, 0.20, 0.00};
        }
        b.Count[2] = static_cast<int16_t>(std::min(beams - 1, kMaxBlockRows));
        for (int k = 1; k <= b.Count[2]; ++k)
            SpanZones(draw, b, 2, k, beamAt[static_cast<std::size_t>(k) + 1] - beamAt[static_cast<std::size_t>(k)]);
        t.girderSpans = beams - 1;
        group = FrameAlongCapBeams(p) ? 1 : 2;
    } else {
        b.Count[0] = static_cast<int16_t>(std::min<int>(static_cast<int>(heads.size()) - 1, kMaxBlockRows));
        for (int k = 1; k <= b.Count[0]; ++k)
            SpanZones(draw, b, 0, k, heads[static_cast<std::size_t>(k)] - heads[static_cast<std::size_t>(k) - 1]);
        // Self-weight change points inside the deck.
        for (int d = 1; d <= 2; ++d) {
            JijyuTable& w = p.Jobuko.Jijyu[static_cast<std::size_t>(d)];
            const double length = d == 1 ? p.DeckWidth : p.DeckLength;
            w.Count = length > 3.0 ? 2 : 1;
            w.Upper[2] = w.Count == 2 ? Draw::Round(length * 0.6, 0.1) : 0.0;
        }
        p.Jobuko.Apron = AsTyped(draw.Grid(0.0, 3.0, 0.5), "#0");  // the box takes whole percent
    }

    for (const ExactTip& e : exactTips) {
        KuiDimRecord& dim = p.KuiTable[e.i][e.j].KuiDim;
        const PileAxis axis = AxisOf(p, e.i, e.j);
        dim.Length = Mm(axis.HeadToLevel(e.tip) - axis.deckEmbed);
        dim.SectChangePos = std::min(e.joint, Draw::Round(dim.Length - 3.0, 0.1));
    }
    if (battered && DriveClearAndBalanced(p, tilt, paired)) {
        Set_BatterFlag(p);
        t.steepestBatter = 0;
        for (double a : tilt) t.steepestBatter = std::max(t.steepestBatter, std::fabs(a));
    }
    t.batterAlongFace = p.KuiTiltDir == 1;
    for (const auto& [i, j] : FramePiles(p))
        if (p.KuiTable[i][j].KuiDim.TiltAngle != 0)
            (FrameInBatterPlane(p) ? t.frameBatteredInPlane : t.frameBatteredSideOn) = true;

    // The examined seismic case with its loads and surcharge.
    p.GaibuCaseNo = static_cast<int16_t>(draw.Coin(0.7) ? 1 : 3);
    const int c = p.CalDirection == StudyDirection::Perp ? p.GaibuCaseNo : p.GaibuCaseNo + 6;
    GaibuBlock& g = p.Gaibu;
    g.Surcharge[static_cast<std::size_t>(c)] = draw.Grid(0.0, 30.0, 0.5);
    const std::vector<double> places = BreakPlaces(heads, b, group, frameLength);
    const int n = std::max(t.overload ? 1 : 0, draw.Coin(0.2) ? 20 : draw.Int(0, 8));
    std::vector<double> at;
    for (int k = 0; k < n; ++k)
        at.push_back(draw.Coin(0.7) ? places[static_cast<std::size_t>(draw.Int(0, static_cast<int>(places.size()) - 1))]
                                    : draw.Grid(0.0, frameLength, 0.001));
    std::sort(at.begin(), at.end());
    ConcLoad& loads = g.Loads[static_cast<std::size_t>(c)];
    loads = {};
    g.LoadCount[static_cast<std::size_t>(c)] = static_cast<int16_t>(n);
    for (int k = 1; k <= n; ++k) {
        const auto u = static_cast<std::size_t>(k);
        loads.X[u] = at[u - 1];
        loads.V[u] = draw.Grid(10.0, 500.0, 5.0);
        if (p.GaibuCaseNo == 3 && (k == 1 || (k == 2 && settings.secondCrane))) {  // a crane, working or at rest
            loads.CraneFlag[u] = 1;
            loads.CraneState[u] = static_cast<int16_t>((k == 1) == settings.craneAtRest ? 0 : 1);
            loads.H[u] = Mm(loads.V[u] * 0.1);
            loads.M[u] = loads.CraneState[u] == 1 ? settings.craneMoment : 0.0;
        }
    }
    g.MomentFlag[static_cast<std::size_t>(c)] = settings.momentFlag;
    g.MomentHeight[static_cast<std::size_t>(c)] = settings.momentFlag != 0 ? settings.momentHeight : 0.0;
    t.loads = n;

    // Connecting slab at the land-side end, or none. A pier kept as a refusal
    // keeps its deck's end free and its slab on a roller on land: a support
    // there would carry the deck its piles cannot.
    const bool refused = t.eatenWall || t.shortTips || t.overload;
    const int16_t deckEnd = refused ? kRigid : deck.deckJoint;
    if (draw.Coin(0.4)) {
        p.SlabWidth = draw.Grid(2.0, 8.0, 0.5);
        p.SlabMode = static_cast<int16_t>(draw.Coin(0.7) ? 0 : 1);
        // The slab's land end is typed while the slab is a member (the list is
        // disabled else and keeps its sample's value).
        p.SlabJoint = {deckEnd, p.SlabMode == 0 && !refused ? deck.slabJoint : kHorizontalRoller};
        p.Jobuko.ApSlab[4] = draw.Grid(0.0, 4.0, 1.0);
    } else {
        p.SlabWidth = 0.0;
        p.SlabJoint = {deckEnd, kRigid};
    }
    // The loads the piles and the soil carry, the slab on the deck with them.
    LoadsForThePiles(p, c, frameRows, alongRows ? para : perp, t.overload);
    if (!t.overload && !t.shortTips && !t.eatenWall) LoadsTheSoilBears(p, c);
    t.settings = SettingsInWords(p);
    if (traits) *traits = t;
    return p;
}
