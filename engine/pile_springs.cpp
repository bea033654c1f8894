#include "engine/pile_springs.h"

#include "engine/soil_formulas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace tornquil {

namespace {

/// The road-bridge characteristic value of a pile is a fixed point:
///   beta = (Kh D / 4EI)^(1/4),  Kh = (1/0.3) E0a (B / 0.3)^(-3/4),  B = sqrt(D / beta)
/// with E0a the mean alpha E0 over the depth 1/beta below the top of the
/// embedded part. D, E, I of the highest embedded member's section.
class BetaMap {
public:
    /// `embedded`: the embedded file members, tip first (at least one).
    explicit BetaMap(std::vector<const CFrameMember*> embedded)
        : members_(std::move(embedded))
    {
        const CSectionData& top = *members_.back()->Zai;
        D_ = top.Diameter;
        E_ = top.E;
        I_ = top.Inertia;
    }

    /// alpha E0 of a member's layer [kN/m2]: 4 E0 for an E0 layer, else
    /// 2800 N of the layer's own N (an N from the cohesion adds nothing).
    /// ComputeKh (subgrade.cpp) writes the same rule with the member's N,
    /// a cohesion's N included: the two differ on purpose (report/sgn.cpp).
    static double AlphaE0(const CFrameMember& m)
    {
        return m.Doso->Method() == cal_codes::KhMethod::RoadBridgeE0 ? 4.0 * m.Doso->E0 : kE0PerN * m.Doso->NValue;
    }

    /// alpha E0 summed over the embedded part down to `depth` below its top [kN/m].
    double AlphaE0Sum(double depth) const
    {
        double sum = 0.0, above = 0.0;
        for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
            const CFrameMember& m = **it;
            if (above + m.RawLength >= depth) {
                sum += AlphaE0(m) * (depth - above);
                break;
            }
            sum += AlphaE0(m) * m.RawLength;
            above += m.RawLength;
        }
        return sum;
    }

    /// One pass: beta from the mean over the depth 1/beta (0 for a zero mean).
    double Next(double beta) const
    {
        const double e0Mean = AlphaE0Sum(1.0 / beta) * beta;
        const double kh = RoadBridgeKh(e0Mean, std::sqrt(D_ / beta));
        return std::pow(kh * D_ / (4.0 * E_ * I_), 0.25);
    }

    /// The fixed point above 0 of a pile whose top 1/beta held nothing that
    /// adds to the mean, so that the passes fell to the fixed point 0; 0 when
    /// no layer of the embedded part adds to it. Over the whole embedded part
    /// (1/beta beyond its length L) Next grows as beta^(11/32), so Next(beta)
    /// > beta for a small enough beta; while 1/beta stops above the first
    /// layer that adds, Next is 0: bisection between the two.
    double NonZeroFixedPoint() const
    {
        double length = 0.0, above = -1.0;  // the embedded length; the depth to the first layer that adds [m]
        for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
            if (above < 0.0 && AlphaE0(**it) > 0.0 && (*it)->RawLength > 0.0) above = length;
            length += (*it)->RawLength;
        }
        if (!(above > 0.0)) return 0.0;
        double lo = 1.0 / length;
        for (int halving = 0; halving < kPasses && !(Next(lo) > lo); ++halving) lo /= 2.0;
        return Next(lo) > lo ? FixedPointBetween(lo, 1.0 / above) : 0.0;
    }

    /// The fixed point between `lo` and `hi`, where Next(lo) > lo and
    /// Next(hi) < hi, by bisection.
    double FixedPointBetween(double lo, double hi) const
    {
        for (int pass = 0; pass < kPasses; ++pass) {
            const double mid = 0.5 * (lo + hi);
            if (mid <= lo || mid >= hi) break;  // lo and hi are adjacent doubles
            (Next(mid) > mid ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    }

private:
    static constexpr int kPasses = 200;  // bounds the halvings and the bisection, each step halving
    std::vector<const CFrameMember*> members_;
    double D_ = 0.0, E_ = 0.0, I_ = 0.0;
};

}  // namespace

void ComputeBeta(CPile& pile)
{
    const int embedded = std::min(pile.EmbeddedCount, static_cast<int>(pile.FileBuzai.size()));
    if (embedded <= 0) return;
    const BetaMap map({pile.FileBuzai.begin(), pile.FileBuzai.begin() + embedded});
    double beta = 0.2, old = 0.0;
    bool settled = false;
    for (int pass = 0; pass < 20 && !settled; ++pass) {
        old = beta;
        pile.BetaDepth = 1.0 / beta;
        beta = map.Next(beta);
        settled = std::fabs(beta - old) < 5e-6;
    }
    // Soft soil over stiff makes the map fall with beta (a deeper window takes
    // in the stiff layer), so that the passes swing about the fixed point
    // instead of settling on it: the last two passes bracket it.
    if (!settled && beta > 0.0) {
        const double lo = std::min(old, beta), hi = std::max(old, beta);
        if (map.Next(lo) > lo && map.Next(hi) < hi) {
            beta = map.FixedPointBetween(lo, hi);
            pile.BetaDepth = 1.0 / beta;
        }
    }
    // A top 1/beta where no layer adds to the mean gives beta 0, itself a
    // fixed point (the mean is the sum times beta) that hides the layers below.
    if (beta == 0.0) {
        beta = map.NonZeroFixedPoint();
        if (beta > 0.0) pile.BetaDepth = 1.0 / beta;
    }
    pile.Beta = beta;
}

static void AxialFactorFrom(CPile& pile, double L, bool atLeastTen)
{
    // Road-bridge axial spring Kv = a E A / L.
    double ratio = L / pile.MinDiameter;
    if (atLeastTen) ratio = std::max(ratio, 10.0);
    if (pile.DrivingMethod == FileCode(cal_codes::PileInstall::Driven)) {
        pile.AxialFactor = 0.014 * ratio + 0.72;  // driven
    } else if (pile.DrivingMethod == FileCode(cal_codes::PileInstall::InnerExcavation)) {
        pile.AxialFactor = 0.010 * ratio + 0.36;  // inner excavation
    }
}

void SetAxialFactor(CPile& pile)
{
    pile.MinDiameter = 1.0e10;
    double L = 0.0;
    for (const CFrameMember* m : pile.FileBuzai) {
        if (!(m->KhSeismic > 0.0)) continue;
        L += m->Length;
        pile.MinDiameter = std::min(pile.MinDiameter, m->Zai->Diameter);
    }
    AxialFactorFrom(pile, L, false);
}

// Embedded part a E A / L, and in series with the compliance C of the free part.
static void AxialSprings(CPile& pile, bool total)
{
    pile.MinDiameter = 1.0e10;
    const double E = pile.FileBuzai.front()->Zai->E;
    double L = 0.0, areaLength = 0.0, compliance = 0.0;
    for (const CFrameMember* m : pile.FileBuzai) {
        if (total && m->IsPile == 0) continue;
        const bool embedded = total ? m->KhBase > 0.0 : m->KhSeismic > 0.0;
        if (embedded) {
            L += m->Length;
            areaLength += m->Zai->Area * m->Length;
            pile.MinDiameter = std::min(pile.MinDiameter, m->Zai->Diameter);
        } else {
            compliance += m->Length / m->Zai->Area;
        }
    }
    AxialFactorFrom(pile, L, true);
    pile.AxialSpringSoil = 0.0;
    pile.AxialSpringSeries = 0.0;
    if (L > 0.0) {
        const double mean = areaLength / L;
        pile.AxialSpringSoil = E * mean * pile.AxialFactor / L;
        pile.AxialSpringSeries = 1.0 / (1.0 / pile.AxialSpringSoil + compliance / E);
    }
    pile.AxialSpring = total ? pile.AxialSpringSeries : pile.AxialSpringSoil;
}

void InitAxialSpring(CPile& pile) { AxialSprings(pile, false); }

void InitAxialSpringTotal(CPile& pile) { AxialSprings(pile, true); }

double HeadAxialForce(const CPile& pile)
{
    const CFrameMember& head = *pile.Buzai.back();
    const bool endJ = std::fabs(head.EndForce[3]) >= std::fabs(head.EndForce[0]);
    return -(endJ ? head.EndForce[3] : head.EndForce[0]);
}

double BearingRatio(const CPile& pile, double P)
{
    if (P > 0.0) return pile.PushCapacity > 0.0 ? P / pile.PushCapacity : 0.0;
    return pile.PullCapacity > 0.0 ? -P / pile.PullCapacity : 0.0;
}

/// The head's axial state: 0 within the capacities, 1 pushed or 2 pulled
/// beyond them with k = capacity / head displacement; -1 when the head has
/// not moved along the pile.
static int HeadAxialState(const CPile& pile, bool alwaysEndJ, double& k)
{
    const CFrameMember& head = *pile.Buzai.back();
    const bool endJ = std::fabs(head.EndForce[3]) >= std::fabs(head.EndForce[0]);
    const double P = HeadAxialForce(pile);
    const double delta = std::fabs(endJ || alwaysEndJ ? head.LocalDisp[3] : head.LocalDisp[0]);
    if (delta == 0.0) return -1;
    if (P >= -pile.PullCapacity && P <= pile.PushCapacity) return 0;
    const bool push = P > pile.PushCapacity;
    k = std::fabs(push ? pile.PushCapacity : pile.PullCapacity) / delta;
    return push ? 1 : 2;
}

void UpdateAxialState(CPile& pile)
{
    // The sums change only between load steps: made at a step's first update.
    constexpr std::size_t kAhead = 8, kStart = 192;  // members, bytes
    CPile::StepValues& v = pile.Step;
    if (!v.SumsMade) {
        v = {};
        v.SumsMade = true;
        for (std::size_t i = 0; i < pile.Buzai.size(); ++i) {
            if (i + kAhead < pile.Buzai.size()) FetchAhead(pile.Buzai[i + kAhead], kStart);
            const CFrameMember* m = pile.Buzai[i];
            if (m->KhBase > 0.0) {
                v.Le += m->Length;
                v.Ae += m->Zai->Area * m->Length;
                v.EAe += m->EA * m->Length;
            } else {
                v.Lf += m->Length;
                v.Af += m->Zai->Area * m->Length;
            }
        }
    }
    const double Le = v.Le, Ae = v.Ae, EAe = v.EAe, Lf = v.Lf, Af = v.Af;
    // Means over the embedded (e) and free (f) parts; an empty part adds nothing.
    const double meanAe = Le > 0.0 ? Ae / Le : 0.0;
    const double meanAf = Lf > 0.0 ? Af / Lf : 0.0;
    const double meanEAe = Le > 0.0 ? EAe / Le : 0.0;
    const double Ks = Le > 0.0 ? meanEAe * pile.AxialFactor / Le : 0.0;

    double k = 0.0;
    const int state = HeadAxialState(pile, false, k);
    if (state < 0) return;  // no sound modulus: keep state, spring and rigidities

    double eStar = 0.0;
    if (state == 0) {
        pile.AxialSpring = Ks;
        eStar = pile.Buzai.back()->Zai->E;
    } else {
        // The modulus that lets the head yield delta under the capacity.
        const double flexE = meanAe > 0.0 ? Le / (pile.AxialFactor * meanAe) : 0.0;
        const double flexF = meanAf > 0.0 ? Lf / meanAf : 0.0;
        eStar = k * (flexE + flexF);
        // The embedded part's spring at that modulus, a E* Ae / Le, as Ks is
        // at E: what is left of the head's compliance 1/k once the free
        // part's Lf / (E* Af) is taken away. Positive whatever a and Lf.
        pile.AxialSpring = Le > 0.0 ? pile.AxialFactor * eStar * meanAe / Le : 0.0;
    }
    pile.AxialState = state;
    // Within a step nothing else writes EACur: the same modulus leaves it.
    if (v.EStarGiven && std::bit_cast<std::uint64_t>(eStar) == std::bit_cast<std::uint64_t>(v.EStar)) return;
    v.EStarGiven = true;
    v.EStar = eStar;
    for (std::size_t i = 0; i < pile.Buzai.size(); ++i) {
        if (i + kAhead < pile.Buzai.size()) FetchAhead(pile.Buzai[i + kAhead], kStart, true);
        pile.Buzai[i]->EACur = eStar * pile.Buzai[i]->Zai->Area;
    }
}

void UpdateAxialStateGround(CPile& pile)
{
    double G = 0.0;  // sum of EA / l of the free members
    for (const CFrameMember* m : pile.Buzai) {
        if (!(m->KhBase > 0.0)) G += m->EACur / m->RawLength;
    }
    double k = 0.0;
    const int state = HeadAxialState(pile, false, k);
    if (state < 0) return;

    double eStar = 0.0;
    if (state == 0) {
        eStar = pile.Buzai.back()->Zai->E;
    } else {
        pile.AxialSpring = G > 0.0 ? 1.0 / (1.0 / k - 1.0 / G) : k;
        eStar = k;
    }
    pile.AxialState = state;
    pile.Step.EStarGiven = false;  // the members' EACur no longer hold UpdateAxialState's modulus
    for (CFrameMember* m : pile.Buzai) m->EACur = eStar * m->Zai->Area;
}

void UpdateAxialStateHead(CPile& pile)
{
    double k = 0.0;
    const int state = HeadAxialState(pile, true, k);
    if (state < 0) return;
    if (state != 0) pile.AxialSpring = k;
    pile.AxialState = state;
}

}  // namespace tornquil
