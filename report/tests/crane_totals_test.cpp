// A crane load standing where another load stands: the RC sample examined
// under crane and earthquake, its loads at one x on the deck, through the
// writer, the frame model and chapter 2. The frame's node carries every
// load; the crane totals of the summary and chapter 2 take the crane loads
// only, whichever comes first; with the transfer method the frame file lists
// the weight beside the crane, which takes its seismic share.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/frame_blocks.h"
#include "engine/tests/sample_folder.h"
#include "main/model/tests/sample_projects.h"
#include "platform/textfile.h"
#include "report/gryk.h"
#include "report/read_job.h"
#include "report/read_shgn.h"
#include "report/report_data.h"
#include "testsupport.h"

namespace drosset {
namespace crane_totals_test {

namespace fs = std::filesystem;

constexpr double kLoadX_m = 5.0;  // on the sample's deck
constexpr int kCraneSeismicCase = 3;

struct DeckLoad {
    double V, H;
    bool crane;
    bool atRest = false;  // a crane at rest (休止時): its weight only
};

struct CraneRow {
    const char* name;
    int16_t calMethod;
    std::vector<DeckLoad> loads;           // in the order typed, all at kLoadX_m
    const char* craneLine;                 // shgn.csv: crane H, crane seismic H, crane weight
    const char* nodeLoads;                 // the frame file's H, V, M on the node at kLoadX_m
    const char* chapterH;                  // chapter 2's crane horizontal load
    std::vector<std::string> beside = {};  // weights listed beside a crane (transfer method)
};
void PrintTo(const CraneRow& c, std::ostream* os) { *os << c.name; }

Project CranePier(const CraneRow& row)
{
    Project prj = SampleRcProject();
    prj.CalDirection = StudyDirection::Perp;
    prj.CalMethod = row.calMethod;
    prj.GaibuCaseNo = kCraneSeismicCase;
    ::ConcLoad& loads = prj.Gaibu.Loads[kCraneSeismicCase];
    prj.Gaibu.LoadCount[kCraneSeismicCase] = static_cast<int16_t>(row.loads.size());
    for (std::size_t k = 0; k < row.loads.size(); ++k) {
        const std::size_t i = k + 1;  // rows from 1
        loads.X[i] = kLoadX_m;
        loads.V[i] = row.loads[k].V;
        loads.H[i] = row.loads[k].H;
        loads.M[i] = 0.0;
        loads.CraneFlag[i] = row.loads[k].crane ? 1 : 0;
        loads.CraneState[i] = row.loads[k].crane && !row.loads[k].atRest ? 1 : 0;
    }
    return prj;
}

// H, V, M of the frame file's nodes at x that carry a load, each "H,V,M".
std::vector<std::string> LoadedNodesAt(const fs::path& frameFile, double x)
{
    std::vector<std::string> found;
    for (const std::string& line : ReadTextLines(frameFile).ToStrings()) {
        std::vector<std::string> cells;
        std::stringstream in(line);
        for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
        if (cells.size() != 8 || cells[0] != FormatLine("%.6f", x)) continue;
        if (cells[4] == "0.000" && cells[5] == "0.000" && cells[6] == "0.000") continue;
        found.push_back(cells[4] + "," + cells[5] + "," + cells[6]);
    }
    return found;
}

// The weights of the frame file's list of weights beside a crane.
std::vector<std::string> WeightsBesideACrane(const fs::path& frameFile)
{
    const std::vector<std::string> lines = ReadTextLines(frameFile);
    const std::string head = std::to_string(BlockCode(FrameBlock::CraneNodeWeight)) + ",";
    std::vector<std::string> weights;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].rfind(head, 0) != 0) continue;
        const std::size_t count = std::stoul(lines[k].substr(head.size()));
        for (std::size_t r = 1; r <= count && k + r < lines.size(); ++r)
            weights.push_back(lines[k + r].substr(lines[k + r].find(',') + 1));
    }
    return weights;
}

// The value of field `field` of the chapter's form `form`.
std::string FormField(const fs::path& chapter, const std::string& form, const std::string& field)
{
    bool inForm = false;
    for (const std::string& line : ReadTextLines(chapter).ToStrings()) {
        if (line.rfind("$", 0) == 0)
            inForm = line == "$0  " + form;
        else if (inForm && line.rfind(field + "  ", 0) == 0)
            return line.substr(field.size() + 2);
    }
    return "<none>";
}

class CraneTotalsTest : public testing::TestWithParam<CraneRow> {
protected:
    void SetUp() override { LoadInstalledCatalogues(); }
};

TEST_P(CraneTotalsTest, CraneLoadsCountAsTyped)
{
    const CraneRow& row = GetParam();
    testsupport::TempDir dir;
    Project prj = CranePier(row);
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(LoadedNodesAt(folder / kFrameFile, kLoadX_m), std::vector<std::string>{row.nodeLoads});
    EXPECT_EQ(WeightsBesideACrane(folder / kFrameFile), row.beside);

    CReportData job(folder);
    ReadPcHoro(job);
    job.HoroNames = HoroNameTable(job.HoroEdition);
    ReadShgn(job);
    WriteGryk(job);
    const fs::path chapter = folder / "QSB_02GRYK.PDT";
    // A crane at rest: the line of the crane's horizontal load says why it
    // leaves the crane's H out (the check list prints H as typed).
    const bool atRest = std::any_of(row.loads.begin(), row.loads.end(), [](const DeckLoad& l) { return l.atRest; });
    const std::string form = atRest ? "QSB_GYK70.PFM" : "QSB_GYK62.PFM";
    const std::string other = atRest ? "QSB_GYK62.PFM" : "QSB_GYK70.PFM";
    EXPECT_EQ(FormField(chapter, form, "00"), row.chapterH) << "3.クレーン水平荷重";
    EXPECT_EQ(FormField(chapter, other, "00"), "<none>") << "one line for the crane's horizontal load";
    EXPECT_EQ(FormField(chapter, "QSB_GKT01.PFM", "01"), row.chapterH) << "水平力";

    const std::vector<std::string> shgn = ReadTextLines(folder / kShgnFile);
    EXPECT_NE(std::find(shgn.begin(), shgn.end(), row.craneLine), shgn.end()) << "crane line " << row.craneLine;
}

INSTANTIATE_TEST_SUITE_P(
    AtOneX, CraneTotalsTest,
    testing::Values(
        CraneRow{"CraneAlone", 0, {{20.0, 2.0, true}}, "0.000,2.000,20.000", "2.000,20.000,0.000", "   2.000"},
        // A plain load after the crane keeps the crane in the totals.
        CraneRow{"CraneFirst",
                 0,
                 {{20.0, 2.0, true}, {55.0, 0.0, false}},
                 "0.000,2.000,20.000",
                 "2.000,75.000,0.000",
                 "   2.000"},
        // With the crane last, the plain load's weight still counts as its own, not the crane's.
        CraneRow{"CraneLast",
                 0,
                 {{55.0, 0.0, false}, {20.0, 2.0, true}},
                 "0.000,2.000,20.000",
                 "2.000,75.000,0.000",
                 "   2.000"},
        CraneRow{"TwoCranes",
                 0,
                 {{20.0, 2.0, true}, {30.0, 3.0, true}},
                 "0.000,5.000,50.000",
                 "5.000,50.000,0.000",
                 "   5.000"},
        // The transfer method keeps the crane's H on the node; the plain
        // load's weight is listed to take its seismic share still.
        CraneRow{"TransferMethodCraneFirst",
                 2,
                 {{20.0, 2.0, true}, {55.0, 0.0, false}},
                 "0.000,2.000,20.000",
                 "2.000,75.000,0.000",
                 "   2.000",
                 {"55.000"}},
        CraneRow{"TransferMethodCraneLast",
                 2,
                 {{55.0, 0.0, false}, {20.0, 2.0, true}},
                 "0.000,2.000,20.000",
                 "2.000,75.000,0.000",
                 "   2.000",
                 {"55.000"}},
        CraneRow{
            "TransferMethodCraneAlone", 2, {{20.0, 2.0, true}}, "0.000,2.000,20.000", "2.000,20.000,0.000", "   2.000"},
        // A crane at rest puts its weight on the deck, not its typed H.
        CraneRow{"CraneAtRest", 0, {{20.0, 85.0, true, true}}, "0.000,0.000,0.000", "0.000,20.000,0.000", "   0.000"},
        // Beside a working crane, the resting one's H stays out of the total.
        CraneRow{"CraneAtRestBesideOneAtWork",
                 0,
                 {{20.0, 85.0, true, true}, {30.0, 3.0, true}},
                 "0.000,3.000,30.000",
                 "3.000,50.000,0.000",
                 "   3.000"}),
    [](const testing::TestParamInfo<CraneRow>& row) { return std::string(row.param.name); });

}  // namespace crane_totals_test
}  // namespace drosset
