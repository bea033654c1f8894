/*
 * Gives tests their scratch folders, a private program folder, whole-file reading and writing, and
 * the golden file comparison. A typical test makes a TempDir, fills it with CopyProgramFolder,
 * runs programs there and passes their output to ExpectSameAsGolden. File errors are thrown as
 * exceptions, while a golden mismatch is recorded as a GoogleTest failure and the test goes on.
 */
#include "testsupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace testsupport {

TempDir::TempDir()
{
    std::random_device rd;
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = base / ("qsbtest-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        std::error_code ec;
        // create_directory returns false for a name that already exists, so a folder is never
        // shared with another process; the next attempt draws a new random number.
        if (fs::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder under " + base.string());
}

TempDir::~TempDir()
{
    if (std::getenv("KEEP_TEST_DIRS") != nullptr) return;
    std::error_code ec;
    fs::remove_all(path_, ec);  // best effort: a leftover temp folder harms nothing
}

// This folder and the two below are fixed at compile time by macros from the build.
fs::path BuildProgramFolder() { return QSB_BIN_DIR; }

fs::path SourceRoot() { return QSB_SOURCE_ROOT; }

fs::path TestProgramFolder() { return QSB_TEST_BIN_DIR; }

fs::path CopyProgramFolder(const fs::path& dir)
{
    // Data files are copied, so that a test may change its own; programs are
    // linked (together they weigh some 70 MB, and hundreds of tests copy the
    // folder). A test replaces a program only after removing its link
    // (WriteStandInProgram).
    fs::create_directories(dir);
    for (const fs::directory_entry& entry : fs::directory_iterator(BuildProgramFolder())) {
        const fs::path to = dir / entry.path().filename();
        const bool program =
            entry.is_regular_file() && (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
        if (program) {
            // create_symlink fails on an existing name, so the old entry goes first; this lets a
            // folder be filled a second time.
            fs::remove(to);
            fs::create_symlink(entry.path(), to);
        } else {
            fs::copy(entry.path(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
    }
    return dir;
}

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be opened");
    std::ostringstream s;
    // An empty file makes this insertion set the failbit of `s`, not of `in`, and the result is an
    // empty string.
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
    out << bytes;
}

void ExpectSameAsGolden(const fs::path& actual, const fs::path& golden)
{
    // Read before the update branch, so a missing output throws and leaves the golden file
    // untouched.
    const std::string got = ReadBytes(actual);
    const char* update = std::getenv("UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        fs::create_directories(golden.parent_path());
        WriteBytes(golden, got);
        return;
    }
    const fs::path left = golden.string() + ".actual";  // where a mismatch leaves the output
    if (!fs::exists(golden)) {
        WriteBytes(left, got);
        ADD_FAILURE() << "golden file missing: " << golden << " (output left in " << left.string() << ")";
        return;
    }
    const std::string want = ReadBytes(golden);
    if (got != want) {
        WriteBytes(left, got);
        // Ends at the first differing byte, or at the shorter length when one text begins the
        // other: "ab" against "abc" gives 2.
        std::size_t at = 0;
        while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
        ADD_FAILURE() << "output differs from golden file at byte " << at << "\n  golden: " << golden
                      << "\n  actual: " << left;
    }
}

std::string TestNameOf(std::string text)
{
    // The cast matters: std::isalnum is undefined for negative values, which bytes from 0x80 up
    // become where char is signed. "a-1.5" becomes "a_1_5".
    for (char& ch : text)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return text;
}

}  // namespace testsupport
