// The pages of both samples' report and check list as a calculation run and
// the print command leave them (generator, engine, results window, check
// list, report writer), read back whole: no page prints a signed zero. The
// tests hold whatever the samples contain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tests/sample_folder.h"
#include "main/model/tests/sample_projects.h"
#include "platform/process.h"
#include "platform/textfile.h"
#include "report/tests/sample_results.h"
#include "testsupport.h"

namespace drosset {
namespace {

namespace fs = std::filesystem;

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
        testsupport::WriteBytes(folder_ / "CAL_DATA", std::string(GetParam().name) + "\r\n");
        testsupport::WriteBytes(folder_ / "TIMEDATE", "26/12/14\r\n09:30:00\r\n");
        for (const char* program : {"Wessary.exe", "Drosset.exe"}) {
            const ProcessResult r = RunProgram(folder_, program);
            ASSERT_EQ(r.exitCode, 0) << program << ": " << r.stderrText;
        }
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

INSTANTIATE_TEST_SUITE_P(Samples, SamplePagesTest,
                         testing::Values(SampleCase{"sample_rc", &SampleRcProject},
                                         SampleCase{"sample_pc", &SamplePcProject}));

}  // namespace
}  // namespace drosset
