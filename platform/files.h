// Reading an input file and replacing an output file, for every program.
//
// An input is read only when it is a regular file: a named pipe, a folder or
// a device is refused at once (it is opened without blocking, so a pipe with
// no writer cannot hold the program). An output is written whole or not at
// all: the bytes go to a temporary file in the same folder, which is renamed
// over the output only once complete, so a full disk or any other failure
// leaves the previous file as it was.
//
// Reasons are short Japanese texts for a message that names the file:
// "<file>: ファイルが見つかりません". "ファイルが見つかりません" is said only for
// a file that is not there.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The reason a file is not there.
inline constexpr const char* kFileMissing = "ファイルが見つかりません";

/// The whole content of a regular file; nothing when it is not there, not a
/// regular file, or cannot be opened or read. `whyNot` (when given) gets the
/// reason: kFileMissing, "フォルダで、通常のファイルではありません", or the
/// system's reason in Japanese.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string* whyNot = nullptr);

/// Opens a regular file for reading without blocking, as ReadFileBytes
/// does: the file descriptor, or -1 with the reason in `whyNot` (when
/// given). The caller closes it.
int OpenInputFile(const std::filesystem::path& path, std::string* whyNot = nullptr);

/// Why ReadFileBytes refuses `path`; empty when it can be read.
std::string UnreadableReason(const std::filesystem::path& path);

/// The system error `error` (an errno value) as a short Japanese reason.
std::string SystemReason(int error);

/// Replaces `path` by `bytes`: a temporary file beside it (beside the target
/// of a symbolic link, which stays), renamed over it when complete, keeping
/// the old file's permissions. The permission bits are respected also when
/// running as root. Returns 0, or the errno of the failure; then `path` is
/// as it was and no temporary file remains.
int ReplaceFileBytes(const std::filesystem::path& path, std::string_view bytes);

/// Outputs that are written together or not at all: each one is written to
/// a temporary file in its folder as it comes; Commit() renames them all into
/// place. Outputs not committed (a failure on the way, an exception) are
/// removed with their temporary files, and the previous files stay.
class OutputSet {
public:
    OutputSet() = default;
    OutputSet(const OutputSet&) = delete;
    OutputSet& operator=(const OutputSet&) = delete;
    ~OutputSet() { Discard(); }

    /// Writes `bytes` for `path`; a second write of the same path replaces
    /// the first. Returns 0 or the errno of the failure.
    int Add(const std::filesystem::path& path, std::string_view bytes);
    /// Renames every output into place, in the order of their first Add.
    /// Returns 0, or the errno of the first rename that failed (its path
    /// into `failed` when given; the outputs after it are discarded).
    int Commit(std::filesystem::path* failed = nullptr);
    /// Removes the temporary files of every output not committed.
    void Discard();
    /// The outputs added and not yet committed or discarded.
    std::vector<std::filesystem::path> Pending() const;

private:
    struct Output {
        std::filesystem::path target, temp;
    };
    std::vector<Output> outputs_;
};

/// For tests: a disk that holds only `bytes` more bytes of output (written
/// by ReplaceFileBytes and OutputSet in this process); a write beyond it fails
/// with ENOSPC as on a full disk. std::nullopt (the default) lifts the limit.
void SetOutputSpaceForTest(std::optional<std::size_t> bytes);
