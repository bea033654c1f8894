#include "engine/records.h"

#include <algorithm>
#include <cmath>

namespace tornquil {

void CPile::ComputeBeta()
{
    // Fixed point of beta = (Kh D / 4EI)^(1/4), Kh by the road-bridge formula
    // from the mean E0 over the depth 1/beta below the top of the embedded part.
    const int embedded = std::min(EmbeddedCount, static_cast<int>(FileBuzai.size()));
    if (embedded <= 0) return;
    const CSectionData& top = *FileBuzai[embedded - 1]->Zai;
    const double D = top.Diameter, E = top.E, I = top.Inertia;
    double beta = 0.2;
    for (int pass = 0; pass < 20; ++pass) {
        const double old = beta;
        BetaDepth = 1.0 / beta;
        double sum = 0.0, depth = 0.0;
        for (int k = embedded - 1; k >= 0; --k) {
            const CFrameMember& m = *FileBuzai[k];
            const double w = m.Doso->Method() == cal_codes::KhMethod::RoadBridgeE0
                                 ? 4.0 * m.Doso->E0
                                 : 2800.0 * m.Doso->NValue;  // alpha E0
            if (depth + m.RawLength >= BetaDepth) {
                sum += w * (BetaDepth - depth);
                break;
            }
            sum += w * m.RawLength;
            depth += m.RawLength;
        }
        const double e0Mean = sum * beta;
        const double B = std::sqrt(D / beta);
        const double kh = (1.0 / 0.3) * e0Mean * std::pow(B / 0.3, -0.75);
        beta = std::pow(kh * D / (4.0 * E * I), 0.25);
        if (std::fabs(beta - old) < 5e-6) break;
    }
    Beta = beta;
}

void CPile::AxialFactorFrom(double L, bool atLeastTen)
{
    // Road-bridge axial spring Kv = a E A / L.
    double ratio = L / MinDiameter;
    if (atLeastTen) ratio = std::max(ratio, 10.0);
    if (DrivingMethod == 0) {
        AxialFactor = 0.014 * ratio + 0.72;  // driven
    } else if (DrivingMethod == 1) {
        AxialFactor = 0.010 * ratio + 0.36;  // inner excavation
    }
}

void CPile::SetAxialFactor()
{
    MinDiameter = 1.0e10;
    double L = 0.0;
    for (const CFrameMember* m : FileBuzai) {
        if (!(m->KhSeismic > 0.0)) continue;
        L += m->Length;
        MinDiameter = std::min(MinDiameter, m->Zai->Diameter);
    }
    AxialFactorFrom(L, false);
}

// Embedded part a E A / L, and in series with the compliance C of the free part.
void CPile::AxialSprings(bool total)
{
    MinDiameter = 1.0e10;
    const double E = FileBuzai.front()->Zai->E;
    double L = 0.0, areaLength = 0.0, compliance = 0.0;
    for (const CFrameMember* m : FileBuzai) {
        if (total && m->IsPile == 0) continue;
        const bool embedded = total ? m->KhBase > 0.0 : m->KhSeismic > 0.0;
        if (embedded) {
            L += m->Length;
            areaLength += m->Zai->Area * m->Length;
            MinDiameter = std::min(MinDiameter, m->Zai->Diameter);
        } else {
            compliance += m->Length / m->Zai->Area;
        }
    }
    AxialFactorFrom(L, true);
    AxialSpringSoil = 0.0;
    AxialSpringSeries = 0.0;
    if (L > 0.0) {
        const double mean = areaLength / L;
        AxialSpringSoil = E * mean * AxialFactor / L;
        AxialSpringSeries = 1.0 / (1.0 / AxialSpringSoil + compliance / E);
    }
    AxialSpring = total ? AxialSpringSeries : AxialSpringSoil;
}

void CPile::InitAxialSpring() { AxialSprings(false); }

void CPile::InitAxialSpringTotal() { AxialSprings(true); }

double CPile::HeadAxialForce() const
{
    const CFrameMember& head = *Buzai.back();
    const bool endJ = std::fabs(head.EndForce[3]) >= std::fabs(head.EndForce[0]);
    return -(endJ ? head.EndForce[3] : head.EndForce[0]);
}

double CPile::BearingRatio(double P) const
{
    if (P > 0.0) return PushCapacity > 0.0 ? P / PushCapacity : 0.0;
    return PullCapacity > 0.0 ? -P / PullCapacity : 0.0;
}

int CPile::HeadAxialState(bool alwaysEndJ, double& k) const
{
    const CFrameMember& head = *Buzai.back();
    const bool endJ = std::fabs(head.EndForce[3]) >= std::fabs(head.EndForce[0]);
    const double P = HeadAxialForce();
    const double delta = std::fabs(endJ || alwaysEndJ ? head.LocalDisp[3] : head.LocalDisp[0]);
    if (delta == 0.0) return -1;
    if (P >= -PullCapacity && P <= PushCapacity) return 0;
    const bool push = P > PushCapacity;
    k = std::fabs(push ? PushCapacity : PullCapacity) / delta;
    return push ? 1 : 2;
}

void CPile::UpdateAxialState()
{
    double Le = 0.0, Ae = 0.0, EAe = 0.0, Lf = 0.0, Af = 0.0;
    for (const CFrameMember* m : Buzai) {
        if (m->KhBase > 0.0) {
            Le += m->Length;
            Ae += m->Zai->Area * m->Length;
            EAe += m->EA * m->Length;
        } else {
            Lf += m->Length;
            Af += m->Zai->Area * m->Length;
        }
    }
    // Means over the embedded (e) and free (f) parts; an empty part adds nothing.
    const double meanAe = Le > 0.0 ? Ae / Le : 0.0;
    const double meanAf = Lf > 0.0 ? Af / Lf : 0.0;
    const double meanEAe = Le > 0.0 ? EAe / Le : 0.0;
    const double Ks = Le > 0.0 ? meanEAe * AxialFactor / Le : 0.0;

    double k = 0.0;
    const int state = HeadAxialState(false, k);
    if (state < 0) return;  // no sound modulus: keep state, spring and rigidities

    double eStar = 0.0;
    if (state == 0) {
        AxialSpring = Ks;
        eStar = Buzai.back()->Zai->E;
    } else {
        // The modulus that lets the head yield delta under the capacity.
        const double flexE = meanAe > 0.0 ? Le / (AxialFactor * meanAe) : 0.0;
        const double flexF = meanAf > 0.0 ? Lf / meanAf : 0.0;
        eStar = k * (flexE + flexF);
        AxialSpring = k * eStar * meanAe / (eStar * meanAe - k * Le);
    }
    AxialState = state;
    for (CFrameMember* m : Buzai) m->EACur = eStar * m->Zai->Area;
}

void CPile::UpdateAxialStateGround()
{
    double G = 0.0;  // sum of EA / l of the free members
    for (const CFrameMember* m : Buzai) {
        if (!(m->KhBase > 0.0)) G += m->EACur / m->RawLength;
    }
    double k = 0.0;
    const int state = HeadAxialState(false, k);
    if (state < 0) return;

    double eStar = 0.0;
    if (state == 0) {
        eStar = Buzai.back()->Zai->E;
    } else {
        AxialSpring = G > 0.0 ? 1.0 / (1.0 / k - 1.0 / G) : k;
        eStar = k;
    }
    AxialState = state;
    for (CFrameMember* m : Buzai) m->EACur = eStar * m->Zai->Area;
}

void CPile::UpdateAxialStateHead()
{
    double k = 0.0;
    const int state = HeadAxialState(true, k);
    if (state < 0) return;
    if (state != 0) AxialSpring = k;
    AxialState = state;
}

}  // namespace tornquil
