// An RC pier whose deck load point meets the rigid zone of a pile head,
// built from the RC sample and run through the whole chain: the deck chains
// of the step files advance along the deck and add up to its length, the
// deck tables of chapter 5 list each station once, and the deck diagram
// stays inside its sheet.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tests/sample_folder.h"
#include "main/model/tests/sample_projects.h"
#include "platform/textfile.h"
#include "report/tests/sample_results.h"
#include "testsupport.h"

namespace drosset {
namespace deck_rigid_zone_test {

namespace fs = std::filesystem;

constexpr double kDeckLength = 20.0;  // m, the RC sample's deck across the face line
// Along the members: the deck and its 5 m connecting slab, both at a 2 % fall.
const double kChainsLength = (kDeckLength + 5.0) * std::sqrt(1.0 + 0.02 * 0.02);

/// The RC sample with its pile columns at x = 1.5, 4.9, 11.0 and 18.5 m:
/// pile column 2's rigid zone (0.4 m) reaches back to x = 4.5, and the
/// seismic case's first deck load stands at `loadX`.
Project PierWithLoadAt(double loadX)
{
    Project p = SampleRcProject();
    p.KuiSpanPerp = {0.0, 1.5, 4.9, 11.0, 18.5, kDeckLength};
    p.Jobuko.BlockModel.MemberLen[0][1] = {1.00, 1.00, 0.0};  // the short first span keeps its end zones
    p.Gaibu.Loads[1].X[1] = loadX;
    return p;
}

struct LoadCase {
    double x;
    const char* why;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.why; }

/// Positions of every chain block of a step file: a header line holding the
/// row count, then that many rows with the position first.
std::vector<std::vector<double>> ChainPositions(const fs::path& file)
{
    std::vector<std::vector<double>> chains;
    const std::vector<std::string> lines = ReadTextLines(file);
    for (std::size_t at = 0; at < lines.size();) {
        const int count = std::stoi(lines[at++]);
        std::vector<double> positions;
        for (int k = 0; k < count && at < lines.size(); ++k) positions.push_back(std::stod(lines[at++]));
        chains.push_back(positions);
    }
    return chains;
}

/// The positions ("00" fields) of the rows of each deck table of a chapter
/// file: a table begins with its stretch line.
std::vector<std::vector<double>> TableRows(const fs::path& chapter)
{
    std::vector<std::vector<double>> tables;
    bool row = false;
    for (const std::string& line : ReadTextLines(chapter).ToStrings()) {
        if (line.rfind("$0  QSB_DMN06.PFM", 0) == 0) tables.emplace_back();
        if (row && line.rfind("00  ", 0) == 0 && !tables.empty()) tables.back().push_back(std::stod(line.substr(4)));
        row = line.rfind("$0  QSB_DMN04.PFM", 0) == 0;
    }
    return tables;
}

/// The four corners of every line record ("L x1 y1 x2 y2 style width") of a
/// figure file.
struct LineRecord {
    int x1, y1, x2, y2;
    std::string text;
};

std::vector<LineRecord> LineRecords(const fs::path& figure)
{
    std::vector<LineRecord> records;
    for (const std::string& line : ReadTextLines(figure).ToStrings()) {
        if (line.rfind("L ", 0) != 0) continue;
        std::istringstream in(line.substr(2));
        LineRecord r{};
        in >> r.x1 >> r.y1 >> r.x2 >> r.y2;
        r.text = line;
        records.push_back(r);
    }
    return records;
}

class DeckRigidZoneTest : public testing::TestWithParam<LoadCase> {
protected:
    void SetUp() override
    {
        Project prj = PierWithLoadAt(GetParam().x);
        folder_ = sample_folder::WriteSampleFrame(dir_.path(), prj);
        ASSERT_FALSE(HasFailure());
        sample_results::RunAnalysisAndCloseResults(folder_);
        ASSERT_FALSE(HasFailure());
        sample_results::WriteCheckListAndReport(folder_, "deck_rigid_zone");
    }

    std::vector<fs::path> Files(const std::string& prefix) const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
        return found;
    }

    testsupport::TempDir dir_;
    fs::path folder_;
};

// Every step of both directions: each deck chain's positions advance from
// 0, and the chains laid end to end make the deck and its connecting slab.
TEST_P(DeckRigidZoneTest, ChainPositionsAdvanceAndAddUpToTheDeck)
{
    const std::vector<fs::path> files = Files("jbD");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        double total = 0;
        for (const std::vector<double>& chain : ChainPositions(file)) {
            ASSERT_GE(chain.size(), 2u) << file.filename();
            EXPECT_EQ(chain.front(), 0.0) << file.filename();
            for (std::size_t k = 1; k < chain.size(); ++k)
                EXPECT_GT(chain[k], chain[k - 1])
                    << file.filename() << ", chain starting at " << total << " m, row " << k + 1;
            total += chain.back();
        }
        EXPECT_NEAR(total, kChainsLength, 0.0015) << file.filename();
    }
}

TEST_P(DeckRigidZoneTest, DeckTablesListEachStationOnce)
{
    const std::vector<std::vector<double>> tables = TableRows(folder_ / "QSB_053Pil.PDT");
    ASSERT_FALSE(tables.empty());
    for (std::size_t t = 0; t < tables.size(); ++t)
        for (std::size_t k = 1; k < tables[t].size(); ++k)
            EXPECT_GT(tables[t][k], tables[t][k - 1]) << "table " << t + 1 << ", row " << k + 1;
}

// The sheet's frame runs from (100, 300) to (4000, 6200); the title bar
// takes the strip left of x = 300, and every curve keeps right of it.
TEST_P(DeckRigidZoneTest, DeckDiagramStaysInsideItsFrame)
{
    const std::vector<fs::path> figures = Files("ZM_JB");
    ASSERT_FALSE(figures.empty());
    for (const fs::path& figure : figures) {
        const std::vector<LineRecord> records = LineRecords(figure);
        ASSERT_FALSE(records.empty());
        for (const LineRecord& r : records) {
            for (int x : {r.x1, r.x2}) {
                EXPECT_GE(x, 100) << figure.filename() << ": " << r.text;
                EXPECT_LE(x, 4000) << figure.filename() << ": " << r.text;
            }
            for (int y : {r.y1, r.y2}) {
                EXPECT_GE(y, 300) << figure.filename() << ": " << r.text;
                EXPECT_LE(y, 6200) << figure.filename() << ": " << r.text;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loads, DeckRigidZoneTest,
    testing::Values(LoadCase{4.5, "a load at the face of pile column 2's rigid zone"},
                    LoadCase{4.6, "a load inside pile column 2's rigid zone"},
                    LoadCase{1.9, "a load at the face of pile column 1's rigid zone, on the span's side"}));

}  // namespace deck_rigid_zone_test
}  // namespace drosset
