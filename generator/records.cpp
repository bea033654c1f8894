/*
 * Works out element lengths from the end nodes, the corrosion thickness of each zone, and a pile's
 * length above the ground.
 */
#include "generator/records.h"

#include <cmath>

void CFrameMember::CalcLength()
{
    const double dx = NodeJ->X - NodeI->X;
    const double dz = NodeJ->Z - NodeI->Z;
    const double dy = NodeJ->Y - NodeI->Y;
    Length = std::sqrt(dx * dx + dz * dz + dy * dy);
}

// Protection only scales the rate while it lasts: 0.0003 m/year over 50 years, 30 protected at
// 0.9, gives 0.0009 + 0.006 = 0.0069 m.
void CKui::CorrosionThick(double life, double protectedYears, double efficiency)
{
    for (int i = 0; i < ZoneCount; ++i) {
        CKuiZone& zone = *Zones.at(i);
        if (zone.Protect() == 0)
            zone.Thick = zone.Rate_m_year * life;
        else if (zone.Protect() == 1)
            zone.Thick =
                (1.0 - efficiency) * protectedYears * zone.Rate_m_year + zone.Rate_m_year * (life - protectedYears);
        else
            zone.Thick = 0.0;
    }
}

void CKui::FreeLength()
{
    Spec->FreeLength = 0.0;
    for (int i = MemberCount - 1; i >= 0; --i) {
        CFrameMember& member = *KuiMembers.at(i);
        member.CalcLength();
        if (member.LayerIdx == 0) Spec->FreeLength += member.Length;
    }
}
