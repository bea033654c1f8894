// The pages of both samples' report and check list as a calculation run and
// the print command leave them (generator, engine, results window, check
// list, report writer), read back whole: no page prints a signed zero, and
// every record of every figure lies on the page, and a quantity prints in one
// number form. The tests hold whatever the
// samples contain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tests/sample_folder.h"
#include "main/model/tests/sample_projects.h"
#include "platform/process.h"
#include "platform/textfile.h"
#include "report/tests/sample_results.h"
#include "report/tests/table_rules.h"
#include "testsupport.h"

namespace drosset {
namespace sample_pages_test {

namespace fs = std::filesystem;

constexpr int kPageWidth = 4100;
constexpr int kPageHeight = 6500;

struct SampleCase {
    const char* name;
    Project (*build)();
};

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

std::string Upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

/// The lines of a CP932 file, bytes as they are, without the line ends.
std::vector<std::string> RawLines(const fs::path& path)
{
    std::vector<std::string> lines;
    std::istringstream in(testsupport::ReadBytes(path));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class SamplePagesTest : public testing::TestWithParam<SampleCase> {
protected:
    // The report and the check list of the sample in a copied program folder;
    // the page files written, by extension (".PDT", ".PFM", ".PZK").
    void SetUp() override
    {
        Project prj = GetParam().build();
        folder_ = sample_folder::WriteSampleFrame(dir_.path(), prj);
        ASSERT_FALSE(HasFailure());
        sample_results::RunAnalysisAndCloseResults(folder_);
        ASSERT_FALSE(HasFailure());
        sample_results::WriteCheckListAndReport(folder_, GetParam().name);
    }

    std::vector<fs::path> PageFiles(const std::string& extension) const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder_))
            if (Upper(entry.path().extension().string()) == extension) found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }

    testsupport::TempDir dir_;
    fs::path folder_;
};

// "-0", "-0.0", "-0.00e+00": a minus sign before a number all of whose digits
// are zero. A CP932 trail byte is never '-' or a digit, so bytes are searched.
TEST_P(SamplePagesTest, NoPagePrintsASignedZero)
{
    const std::regex signedZero(R"(-(0+\.?0*|\.0+)(?![0-9.]))");
    int files = 0;
    for (const char* extension : {".PDT", ".PFM", ".PZK"})
        for (const fs::path& file : PageFiles(extension)) {
            ++files;
            const std::vector<std::string> lines = RawLines(file);
            for (std::size_t i = 0; i < lines.size(); ++i)
                EXPECT_FALSE(std::regex_search(lines[i], signedZero))
                    << file.filename() << ":" << i + 1 << ": " << lines[i];
        }
    EXPECT_GT(files, 0);
    EXPECT_FALSE(PageFiles(".PZK").empty()) << "the report has figures";
    EXPECT_TRUE(fs::exists(folder_ / "QSB_00CHCK.PDT")) << "the check list was written";
}

// Every line end, arc point and circle, and the whole box of every text
// (a half-width byte is half a character width; the box stands above its
// baseline, and to the left of it when the text reads bottom-up), lies
// within the box its figure's second line declares: the page's width and
// as many lines of 100 units as it gives ("46  16": 1600 units deep).
TEST_P(SamplePagesTest, EveryFigureRecordLiesInsideItsBox)
{
    int records = 0;
    for (const fs::path& file : PageFiles(".PZK")) {
        const std::vector<std::string> lines = RawLines(file);
        ASSERT_GE(lines.size(), 2u) << file.filename();
        std::istringstream size(lines[1]);
        long first = 0, heightLines = 0;
        ASSERT_TRUE(size >> first >> heightLines) << file.filename() << ": " << lines[1];
        const long height = std::min(heightLines * 100, static_cast<long>(kPageHeight));
        const auto inBox = [height](long x, long y) { return x >= 0 && x <= kPageWidth && y >= 0 && y <= height; };
        for (std::size_t i = 2; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            std::istringstream in(line.size() > 1 ? line.substr(1) : "");
            const std::string where = file.filename().string() + ":" + std::to_string(i + 1) + ": " + line +
                                      " (box 0..4100 x 0.." + std::to_string(height) + ")";
            if (line.rfind("L ", 0) == 0) {
                long x1, y1, x2, y2;
                ASSERT_TRUE(in >> x1 >> y1 >> x2 >> y2) << where;
                EXPECT_TRUE(inBox(x1, y1) && inBox(x2, y2)) << where;
            } else if (line.rfind("P ", 0) == 0) {
                long v[6];
                ASSERT_TRUE(in >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5]) << where;
                EXPECT_TRUE(inBox(v[0], v[1]) && inBox(v[2], v[3]) && inBox(v[4], v[5])) << where;
            } else if (line.rfind("A ", 0) == 0) {
                long x, y, r;
                ASSERT_TRUE(in >> x >> y >> r) << where;
                EXPECT_TRUE(inBox(x - r, y - r) && inBox(x + r, y + r)) << where;
            } else if (line.rfind("K ", 0) == 0) {
                long x, y, w, h, angle;
                ASSERT_TRUE(in >> x >> y >> w >> h >> angle) << where;
                ASSERT_LT(i + 1, lines.size()) << where;
                const long length = static_cast<long>(lines[++i].size()) * w / 2;
                if (angle == 90)
                    EXPECT_TRUE(inBox(x - h, y) && inBox(x, y - length)) << where << " / " << lines[i];
                else
                    EXPECT_TRUE(inBox(x, y - h) && inBox(x + length, y)) << where << " / " << lines[i];
            } else {
                continue;
            }
            ++records;
        }
    }
    EXPECT_GT(records, 0);
}

/// The RC sample with its clay typed by a cohesion growing 1.3 kN/m2 a
/// metre: the N derived at the members' centres needs 0.001, the sand's N
/// does not.
Project FineCohesionPier()
{
    Project p = SampleRcProject();
    for (auto& row : p.KuiTable)
        for (KuiRecord& pile : row)
            for (std::size_t k = 1; k <= static_cast<std::size_t>(pile.KuiDoso.DosoCount); ++k)
                if (pile.KuiDoso.Cohesion[k] != 0) {
                    pile.KuiDoso.CohesionGrad[k] = 1.3;
                    pile.KuiDoso.NValue[k] = 0;  // N from the cohesion: Kh = 1500 N
                    pile.KuiDoso.KhMethod[k] = 2;
                }
    return p;
}

// The spring list prints its N column in one format: the decimals of every
// row are those of the first.
TEST_P(SamplePagesTest, TheSpringListPrintsNInOneFormat)
{
    const std::vector<std::string> lines = RawLines(folder_ / "QSB_03SHGN.PDT");
    std::set<std::size_t> decimals;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("$0  QSB_SGN51.PFM", 0) != 0) continue;
        for (std::size_t k = i + 1; k < lines.size() && lines[k][0] != '$'; ++k)
            if (lines[k].rfind("02  ", 0) == 0) {
                const std::size_t point = lines[k].find('.');
                decimals.insert(point == std::string::npos ? 0 : lines[k].size() - point - 1);
            }
    }
    EXPECT_EQ(decimals.size(), 1u) << "decimals of N in the spring list";
}

// Each table prints a field with one number of decimals, and the quantities a
// reader compares from pile to pile (chapter 6's layer means and tip N, the
// member list's E, A and I) in one number form throughout the report.
TEST_P(SamplePagesTest, EachQuantityPrintsInOneForm)
{
    std::vector<fs::path> chapters;
    for (const fs::path& file : PageFiles(".PDT"))
        if (file.filename().string().rfind("QSB_", 0) == 0 && file.filename().string() != "QSB_00CHCK.PDT")
            chapters.push_back(file);
    ASSERT_FALSE(chapters.empty());
    EXPECT_EQ(table_rules::DecimalsFaults(folder_, chapters), std::vector<std::string>{});
    EXPECT_EQ(table_rules::QuantityFormFaults(folder_, chapters), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Samples, SamplePagesTest,
                         testing::Values(SampleCase{"sample_rc", &SampleRcProject},
                                         SampleCase{"sample_pc", &SamplePcProject},
                                         SampleCase{"fine_cohesion_rc", &FineCohesionPier}));

}  // namespace sample_pages_test
}  // namespace drosset
