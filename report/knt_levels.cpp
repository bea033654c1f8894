#include "report/knt_levels.h"

#include <cmath>

namespace drosset::knt {

/// The virtual ground surface across the face line: the first pile's of row i.
double VirtualGroundAcross(const CReportData& job, int i)
{
    const std::size_t index = static_cast<std::size_t>(i * job.Basic.KuiPerRow());
    return index < job.KuiList.size() ? job.KuiList[index].Section.VirtualGround : 0;
}

/// The soffit of the deck: the RC slab's underside, or the PC cap beam's.
double DeckSoffit(const CReportData& job)
{
    const CShgnBasic& b = job.Basic;
    const CPcDeckData pc = job.PcDeck ? *job.PcDeck : CPcDeckData{};
    return b.PierType == PierKind::Rc ? b.DeckBottomLevel
                                      : b.DeckTopLevel - pc.CapBeamDim[5] - pc.CapBeamDim[6] - pc.PaveThick;
}

double SeabedAt(const CShgnBasic& b, double x)
{
    if (x <= b.SlopeStart) return b.DesignDepthFront;
    if (x >= b.SlopeEnd) return b.DesignDepthBack;
    return b.DesignDepthFront +
           (b.DesignDepthBack - b.DesignDepthFront) * (x - b.SlopeStart) / (b.SlopeEnd - b.SlopeStart);
}

double SeabedAlong(const CReportData& job, int i)
{
    const std::size_t index = static_cast<std::size_t>(i * job.Basic.KuiPerRow());
    if (index < job.KuiList.size() && job.KuiList[index].Section.PosAcross)
        return SeabedAt(job.Basic, *job.KuiList[index].Section.PosAcross);
    const double front = job.Basic.DesignDepthFront;
    return front + 2 * std::fabs(front - VirtualGroundAcross(job, i));
}

double RowDeckRise(const CReportData& job, int i)
{
    const CShgnBasic& b = job.Basic;
    const std::size_t index = static_cast<std::size_t>(i * b.KuiPerRow());
    if (b.PierType != PierKind::Rc || b.CalDirection == StudyDirection::Perp || index >= job.KuiList.size()) return 0;
    const CKuiData& first = job.KuiList[index];
    // As the generator raises the heads: the cross slope times the row's
    // place; the summary's head level is rounded to the millimetre.
    if (first.Section.PosAcross && job.RcDeck) return *first.Section.PosAcross * job.RcDeck->CrossSlope / 100;
    return first.ElemTop.empty() ? 0 : first.ElemTop.front() - (b.DeckTopLevel + b.DeckBottomLevel) / 2;
}

}  // namespace drosset::knt
