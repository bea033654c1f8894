// The page rules' geometry: its answers on hand-drawn cases, and that it
// stays apart from the geometry the writers place their labels with.
#include "viewer/tests/page_geometry.h"

#include "testsupport.h"

#include <QLineF>
#include <QRectF>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace page_geometry_test {

namespace fs = std::filesystem;

// Qt's y grows down the page, so 250 is the bottom edge; the box is 100 wide and 50 high, and the
// expected values below are worked from these four edges.
const QRectF kBox(QPointF(100, 200), QPointF(200, 250));  // left 100, top 200, right 200, bottom 250

struct EntersCase {
    QLineF line;
    // True only where the line reaches the box's interior; running along an edge or just touching
    // a corner does not count.
    bool enters;
    const char* why;
};

class EntersTest : public testing::TestWithParam<EntersCase> {};

TEST_P(EntersTest, AsDrawn)
{
    const EntersCase& c = GetParam();
    EXPECT_EQ(page_geometry::Enters(kBox, c.line), c.enters) << c.why;
}

// The two corner cases differ by a parallel shift. From (50, 200) the line is y = x + 150 and
// meets x = 100 exactly at the corner, y = 250. From (50, 160) it is y = x + 110, crosses the left
// edge at y = 210 and leaves through the bottom at x = 140.
INSTANTIATE_TEST_SUITE_P(
    Hand, EntersTest,
    testing::Values(EntersCase{QLineF(50, 225, 250, 225), true, "straight through, both ends outside"},
                    EntersCase{QLineF(150, 225, 150, 225), true, "a point inside"},
                    EntersCase{QLineF(150, 100, 150, 225), true, "one end inside"},
                    EntersCase{QLineF(50, 200, 250, 200), false, "along the top edge"},
                    EntersCase{QLineF(200, 100, 200, 300), false, "along the right edge"},
                    EntersCase{QLineF(150, 100, 150, 200), false, "ending on the top edge"},
                    EntersCase{QLineF(50, 200, 150, 300), false, "through the bottom left corner only"},
                    EntersCase{QLineF(50, 160, 160, 270), true, "across the corner, cutting it off"},
                    EntersCase{QLineF(50, 100, 300, 120), false, "above, apart"},
                    EntersCase{QLineF(90, 400, 210, 190), true, "a long diagonal through it"}));

struct DistanceCase {
    QLineF line;
    double distance;
    const char* why;
};

class DistanceTest : public testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceTest, AsDrawn)
{
    const DistanceCase& c = GetParam();
    // The tolerance absorbs rounding in the cases whose answers come from a square root.
    EXPECT_NEAR(page_geometry::Distance(kBox, c.line), c.distance, 1e-9) << c.why;
}

// The diagonal lies on x + y = 460 and the bottom right corner on x + y = 450, which gives 10 /
// sqrt(2), about 7.07. The lone point is 60 left of the box and 40 below it, about 72.1 from the
// corner.
INSTANTIATE_TEST_SUITE_P(
    Hand, DistanceTest,
    testing::Values(
        DistanceCase{QLineF(0, 100, 1000, 100), 100, "a long line above: its middle is nearest, not an end"},
        DistanceCase{QLineF(230, 0, 230, 1000), 30, "a long upright on the right"},
        DistanceCase{QLineF(203, 246, 300, 246), 3, "an end near the right edge"},
        DistanceCase{QLineF(200, 260, 260, 200), 10 / std::sqrt(2.0), "a diagonal past the corner"},
        DistanceCase{QLineF(120, 210, 130, 220), 0, "inside"}, DistanceCase{QLineF(50, 225, 250, 225), 0, "through it"},
        DistanceCase{QLineF(40, 290, 40, 290), std::hypot(60.0, 40.0), "a point off the corner"}));

/// The project headers `file` includes, and theirs, from the source root.
std::set<std::string> IncludedHeaders(const std::string& file)
{
    // Both the result and the guard against include cycles: a header is queued only when first
    // inserted. The starting file is not in it unless something reached includes it.
    std::set<std::string> seen;
    std::vector<std::string> open = {file};
    // Matches quoted includes only, so system and library headers in angle brackets are not
    // followed.
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    while (!open.empty()) {
        const std::string next = open.back();
        open.pop_back();
        std::ifstream in(testsupport::SourceRoot() / next);
        std::string line;
        std::smatch match;
        while (std::getline(in, line))
            if (std::regex_search(line, match, include) && fs::exists(testsupport::SourceRoot() / match[1].str()) &&
                seen.insert(match[1].str()).second)
                open.push_back(match[1].str());
    }
    return seen;
}

// The rules measure with their own geometry: neither they nor anything they
// include reaches the code the writers place labels with, so that a fault
// there cannot pass the rules too.
TEST(PageGeometryApartTest, RulesIncludeNoWriterGeometry)
{
    const char* const writers[] = {"report/label_boxes.h",
                                   "report/label_placement.h",
                                   "report/figure_geometry.h",
                                   "common/plane_geometry.h",
                                   "common/view_clip.h"};
    for (const char* rules : {"viewer/tests/page_rules.h", "viewer/tests/page_geometry.h"}) {
        // Stops the test here, since a file that cannot be opened would yield no includes and the
        // checks below would pass without testing anything.
        ASSERT_TRUE(fs::exists(testsupport::SourceRoot() / rules)) << rules;
        const std::set<std::string> included = IncludedHeaders(rules);
        // Names are compared as exact text, so each entry above must be spelled as the include
        // directives spell it, from the source root.
        for (const char* writer : writers) EXPECT_EQ(included.count(writer), 0u) << rules << " reaches " << writer;
        std::ifstream in(testsupport::SourceRoot() / rules);
        std::stringstream whole;
        whole << in.rdbuf();
        const std::string text = whole.str();
        // A plain text search of the rules file itself, so a mention in a comment fails too; the
        // headers it includes are not searched.
        EXPECT_EQ(text.find("drosset::"), std::string::npos) << rules << " names the report writer's code";
    }
}

}  // namespace page_geometry_test
