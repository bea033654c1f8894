/*
 * Finds an axis's tick spacing by trying units in rising order until one covers the value in three
 * to five steps; TickSearch wraps that search and supplies a fixed answer when it finds none.
 */
#include "common/axis_ticks.h"

#include <iterator>

#include "common/rounding.h"

namespace {

// A tick search starts at units 0.01 x 10, 20, 25, 50 and runs up by decades.
constexpr double kTickFactors[] = {10, 20, 25, 50};
constexpr int kFirstDecade = -2;
constexpr int kDiagramLastDecade = 30;
constexpr int kMinCount = 3;
constexpr int kMaxCount = 5;

}  // namespace

std::optional<DiagramTicks> FirstCoveringTicks(double largest, int lastDecade)
{
    for (int decade = kFirstDecade; decade <= lastDecade; ++decade) {
        for (double factor : kTickFactors) {
            const double unit = factor * IntPow(10.0, decade);
            // A value already on a multiple still moves up one: 6 with unit 2 gives 8, hence a
            // count of 4.
            const double covered = unit * (ToInteger(largest / unit) + 1.0);  // next multiple above
            for (int count = kMinCount; count <= kMaxCount; ++count) {
                if (covered <= count * unit) return DiagramTicks{unit, count};
            }
        }
    }
    return std::nullopt;
}

DiagramTicks TickSearch(double largest)
{
    if (const std::optional<DiagramTicks> ticks = FirstCoveringTicks(largest, kDiagramLastDecade)) return *ticks;
    return {kTickFactors[std::size(kTickFactors) - 1] * IntPow(10.0, kDiagramLastDecade), kMaxCount};
}
