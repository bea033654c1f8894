// Girders that fit the deck: the joint between neighbours leaves their
// flanges (d0 + 2 d1 wide) apart or touching, and the most that fit.
#include "common/field_domains.h"

#include <gtest/gtest.h>

namespace girder_fit_test {

using field_domains::GirderUnit;

struct FitCase {
    GirderUnit unit;  // breadth, curbs, d0, d1 (m), count
    bool fits;
    int most;  // MostGirdersFitting
    const char* why;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.why; }

class GirderFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(GirderFitTest, FlangesApartOrTouching)
{
    const FitCase& c = GetParam();
    EXPECT_EQ(field_domains::GirdersFitDeck(c.unit), c.fits) << c.why;
    EXPECT_EQ(field_domains::MostGirdersFitting(c.unit), c.most) << c.why;
}

// The samples' girder: d0 0.400 m, d1 0.050 m, a flange 0.500 m wide.
INSTANTIATE_TEST_SUITE_P(
    Decks, GirderFitTest,
    testing::Values(
        FitCase{{17.0, 1.0, 0.4, 0.05, 30}, true, 32, "the PC sample: 30 of the 32 that fit, a flange gap of 34.5 mm"},
        FitCase{{17.0, 1.0, 0.4, 0.05, 32}, true, 32, "32 flanges of 0.5 m fill 16 m exactly: they touch"},
        FitCase{{17.0, 1.0, 0.4, 0.05, 33}, false, 32, "one more: the joint 0.084 m is positive, the flanges overlap"},
        FitCase{{17.0, 1.001, 0.4, 0.05, 32}, false, 31, "a curb 1 mm wider overlaps the touching flanges"},
        FitCase{{17.0, 1.0, 0.4, 0.05, 40}, false, 32, "the joint itself negative"},
        FitCase{{0.9, 0.0, 0.4, 0.05, 2}, false, 1, "not even two flanges of 0.5 m in 0.9 m"},
        FitCase{{999.999, 0.0, 0.4, 0.05, 2}, true, 99, "a deck for more than the count's own edge: 99"},
        FitCase{{17.0, 1.0, 0.4, 0.05, 1}, true, 32, "one girder is the count's own domain's to refuse"}));

}  // namespace girder_fit_test
