// Every reader holds a file in a small multiple of its size: a file of
// nothing but empty lines, the most lines a size can hold, read by each
// program and each reader of the main program. Peak memory is measured in a
// process of its own (the reader forked, or the program started) and
// compared loosely with the file's size.
#include "common/exchange_files.h"
#include "main/import/import_old.h"
#include "main/model/model.h"
#include "main/reader/read_project.h"
#include "main/results/result_lines.h"
#include "platform/scripted_userio.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace reader_memory_test {

namespace fs = std::filesystem;

// A file of this many bytes of empty CR LF lines: 8 Mi lines. Held as one
// std::string a line it took 16 times its size and more.
constexpr std::size_t kFileBytes = 16u << 20;
// What a reader may hold beyond the process it runs in: the bytes and a
// line table of four bytes a line (three times the file), with room.
constexpr double kAllowedTimesFileSize = 6.0;

/// Peak resident memory [KiB] of a child process that runs `work`, or that
/// runs `exe` in `folder` when `work` is empty.
long ChildPeakKiB(const std::function<void()>& work, const fs::path& folder = {}, const std::string& exe = {},
                  const std::vector<std::string>& arguments = {})
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (work) {
            try {
                work();
            } catch (...) {  // a refusal is the reader's answer; memory is what is measured
            }
            ::_exit(0);
        }
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        std::vector<char*> argv{const_cast<char*>(exe.c_str())};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv((folder / exe).c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return -1;
    return usage.ru_maxrss;
}

struct ReaderCase {
    const char* why;
    const char* program;                               // a program of the folder, or nullptr for a reader of Halvane
    const char* file;                                  // the file replaced by empty lines
    std::function<void(const fs::path& folder)> read;  // Halvane's reader, when program is nullptr
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.why; }

class ReaderMemoryTest : public testing::TestWithParam<ReaderCase> {
protected:
    void SetUp() override
    {
        testsupport::CopyProgramFolder(dir_.path());
        folder_ = dir_.path();
    }

    testsupport::TempDir dir_;
    fs::path folder_;
};

TEST_P(ReaderMemoryTest, HoldsASmallMultipleOfTheFile)
{
    const ReaderCase& c = GetParam();
    std::string lines;
    lines.reserve(kFileBytes);
    while (lines.size() < kFileBytes) lines += "\r\n";
    testsupport::WriteBytes(folder_ / c.file, lines);
    lines = std::string();

    long peak = 0, base = 0;
    if (c.program != nullptr) {
        peak = ChildPeakKiB({}, folder_, c.program);
        // The same program on a file of one empty line.
        testsupport::WriteBytes(folder_ / c.file, "\r\n");
        base = ChildPeakKiB({}, folder_, c.program);
    } else {
        ScriptedUserIO ui;
        ScopedUi scope(ui);
        for (int k = 0; k < 4; ++k) ui.Expect(MsgAnswer::Ok);
        peak = ChildPeakKiB([&] { c.read(folder_); });
        base = ChildPeakKiB([] {});
    }
    ASSERT_GT(peak, 0) << c.why;
    const double heldBytes = static_cast<double>(peak - base) * 1024.0;
    std::printf("%s: %.1f MB above the process, %.2f times the file\n",
                c.why,
                heldBytes / 1e6,
                heldBytes / static_cast<double>(kFileBytes));
    EXPECT_LT(heldBytes, kAllowedTimesFileSize * static_cast<double>(kFileBytes)) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    EveryReader, ReaderMemoryTest,
    testing::Values(ReaderCase{"Mirelka: the calculation file, read line by line", "Mirelka", kCalFile, {}},
                    ReaderCase{"Wessary: the calculation file", "Wessary", kCalFile, {}},
                    ReaderCase{"Tornquil: the frame-model file, refused by its line count", "Tornquil", kFrameFile, {}},
                    ReaderCase{
                        "Drosset: the girder catalogue edition, read first of its inputs", "Drosset", "PC_HORO", {}},
                    ReaderCase{"the project reader, refused by the project's line count",
                               nullptr,
                               "empty.qsb",
                               [](const fs::path& folder) { Read_ProjectFile((folder / "empty.qsb").string(), Prj); }},
                    ReaderCase{"the old-format importer",
                               nullptr,
                               "empty.tvk",
                               [](const fs::path& folder) { Read_OldFile((folder / "empty.tvk").string(), Prj); }},
                    ReaderCase{"the results window's step files", nullptr, "D1000.dat", [](const fs::path& folder) {
                                   ResultLines file(folder / "D1000.dat");
                                   while (!file.AtEnd()) file.Next();
                               }}));

}  // namespace reader_memory_test
