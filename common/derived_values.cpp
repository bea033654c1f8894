/*
 * Stateless functions that turn plain project numbers into derived ones, callable in any order.
 * Span lengths start from the pile-row positions, which field_domains::ExamFrames groups into
 * beams. The batter flag and Written go through platform/vbnumber.h, so they judge a value as the
 * file prints it.
 */
#include "common/derived_values.h"

#include "common/field_domains.h"
#include "platform/vbnumber.h"

namespace derived_values {

double RcSlabThick(double deckTop, double deckBottom, double pavement) { return deckTop - deckBottom - pavement; }

GirderSpan GirderSpanOf(double SL, const CapBeam& a, const CapBeam& b)
{
    GirderSpan span;
    span.GL = SL - (a.width + b.width) / 2;
    span.KS = span.GL - (a.h + b.h) / 2;
    return span;
}

SpanLengths GirderSpanLengths(const std::vector<double>& positions, int rowCount, bool pairedRowsOnly)
{
    const auto at = [&](int r) { return r >= 0 && r < static_cast<int>(positions.size()) ? positions[r] : 0.0; };
    int coincident = 0;
    for (int k = 1; k < rowCount; ++k)
        if (at(k) == at(k + 1)) ++coincident;  // exact: a double row has spacing 0
    SpanLengths spans;
    // Five rows with one coincident pair give 5 - 1 - 1 = 3 spans.
    spans.count = rowCount - coincident - 1;
    const std::vector<field_domains::ExamFrame> beams = field_domains::ExamFrames(positions, rowCount, !pairedRowsOnly);
    // Slot 0 exists even without beams, so SL is never empty.
    spans.SL.assign(beams.empty() ? 1 : beams.size(), 0.0);
    for (std::size_t s = 1; s < beams.size(); ++s) spans.SL[s] = at(beams[s].firstRow) - at(beams[s - 1].firstRow);
    return spans;
}

int BatterPileFlagOf(const std::vector<double>& tiltAngles)
{
    for (double angle : tiltAngles)
        if (AsWritten(angle, "#0.0") != 0) return 1;
    return 0;
}

std::string Written(double value, const char* pattern) { return VbFormat(value, pattern); }

}  // namespace derived_values
