// Reading time in proportion to the input: a line of megabytes and a file
// far beyond any project are refused in time proportional to their size (or
// less), never in time that grows with its square. Each measure is the least
// of three reads in the process's CPU time, which other programs on a loaded
// machine do not stretch as they stretch the clock on the wall; the check is
// a ratio to a small file's time.
#include "main/reader/read_project.h"

#include "platform/scripted_userio.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace long_input_test {

namespace fs = std::filesystem;
using testsupport::TempDir;

/// CPU seconds this process has used so far (to the microsecond on Linux).
double ProcessCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

class LongInputTest : public testing::Test {
protected:
    void SetUp() override
    {
        App = ProgramState{};
        App.DataVersion = 21200;  // the fixture's version is read
    }

    /// The fixture with line 3 (its first value line) replaced by `line3`
    /// (when not empty), then `tail` bytes appended; its path.
    fs::path Write(const std::string& name, const std::string& line3, const std::string& tail = "")
    {
        std::string bytes = testsupport::ReadBytes(Fixture("v21200_pc_beamdir0.qsb"));
        const std::size_t third = bytes.find("\r\n", bytes.find("\r\n") + 2) + 2;
        if (!line3.empty()) bytes.replace(third, bytes.find("\r\n", third) - third, line3);
        const fs::path path = dir_ / name;
        testsupport::WriteBytes(path, bytes + tail);
        return path;
    }

    /// CPU seconds of the least of three refused reads of `path`; the box's text.
    double RefusalSeconds(const fs::path& path, std::string& said)
    {
        double least = 1e9;
        for (int n = 0; n < 3; ++n) {
            ScriptedUserIO ui;
            ScopedUi scope(ui);
            ui.Expect(MsgAnswer::Ok);
            Project prj;
            const double start = ProcessCpuSeconds();
            EXPECT_FALSE(Read_ProjectFile(path.string(), prj));
            least = std::min(least, ProcessCpuSeconds() - start);
            if (!ui.shown().empty()) said = ui.shown()[0].text;
        }
        return least;
    }

    TempDir dir_;
};

std::string Repeats(const std::string& head, const std::string& unit, std::size_t count)
{
    std::string text = head;
    text.reserve(head.size() + unit.size() * count);
    for (std::size_t k = 0; k < count; ++k) text += unit;
    return text;
}

TEST_F(LongInputTest, ALongLineAndAHugeFileAreRefusedInProportionalTime)
{
    std::string said;
    const fs::path small = Write("small.qsb", Repeats("1", ",1", 1000));
    const double smallSeconds = RefusalSeconds(small, said);
    EXPECT_NE(said.find("3行目"), std::string::npos) << said;
    const double smallBytes = static_cast<double>(fs::file_size(small));

    struct Big {
        const char* why;
        fs::path path;
        const char* said;   // a part of the refusal
        bool proportional;  // read to the line refused; else refused by its size alone
    };
    const Big bigs[] = {
        {"a 2 MB line", Write("line.qsb", Repeats("1", ",1", 1'000'000)), "3行目", true},
        {"4 MB of projects after the last line",
         Write("lines.qsb", "", Repeats("", testsupport::ReadBytes(small), (4u << 20) / fs::file_size(small))),
         "ファイルの終わりのあとに行があります",
         true},
        {"200 MB", fs::path(), "ファイルが大きすぎます", false},
    };
    for (const Big& big : bigs) {
        SCOPED_TRACE(big.why);
        fs::path path = big.path;
        if (path.empty()) {
            path = Write("huge.qsb", "");
            fs::resize_file(path, 200u << 20);  // a hole, cheap to make: never read
        }
        const double seconds = RefusalSeconds(path, said);
        EXPECT_NE(said.find(big.said), std::string::npos) << said;
        EXPECT_LT(said.size(), 1000u) << "a short head of the text is quoted";
        // Linear: a small multiple of the small file's time per byte (every
        // line of a long file is kept in memory, the small file is refused
        // at once); a square would be the size ratio times more.
        const double sizeRatio = static_cast<double>(fs::file_size(path)) / smallBytes;
        const double allowed = big.proportional ? sizeRatio : 1.0;
        EXPECT_LT(seconds, 10.0 * allowed * smallSeconds + 0.02)
            << seconds << " s against " << smallSeconds << " s for " << sizeRatio << " times the bytes";
    }
}

}  // namespace long_input_test
