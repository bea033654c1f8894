// Helpers for tests: fresh temporary folders, a private copy of the program
// folder, fixtures and golden files.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

namespace fs = std::filesystem;

/// A new empty folder under the system temp folder, removed with the object
/// (kept when the environment sets KEEP_TEST_DIRS, for looking at afterwards).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const fs::path& name) const { return path_ / name; }

private:
    fs::path path_;
};

/// The program folder of the build (executables and data files).
fs::path BuildProgramFolder();

/// The top folder of the sources.
fs::path SourceRoot();

/// The folder of the test programs and their helper programs.
fs::path TestProgramFolder();

/// Copies the program folder into `dir`, so that a test running programs
/// never shares exchange files with another test: the data files as copies,
/// the programs as links to the build's. Returns `dir`.
fs::path CopyProgramFolder(const fs::path& dir);

/// Whole file as bytes.
std::string ReadBytes(const fs::path& file);
void WriteBytes(const fs::path& file, const std::string& bytes);

/// Compares `actual` byte for byte with `golden`. On a mismatch it leaves
/// `<golden>.actual` beside the golden file and fails with both paths.
/// With UPDATE_GOLDEN=1 in the environment it rewrites the golden file.
void ExpectSameAsGolden(const fs::path& actual, const fs::path& golden);

/// `text` as a GoogleTest parameter name: every character other than a
/// letter or digit becomes "_".
std::string TestNameOf(std::string text);

}  // namespace testsupport

// Folder of the test's own sources; fixtures and golden files sit there.
#ifdef QSB_TEST_SOURCE_DIR
inline std::filesystem::path TestSourceDir() { return testsupport::SourceRoot() / QSB_TEST_SOURCE_DIR; }
inline std::filesystem::path Fixture(const std::string& name) { return TestSourceDir() / "fixtures" / name; }
inline std::filesystem::path Golden(const std::string& name) { return TestSourceDir() / "golden" / name; }
#endif
