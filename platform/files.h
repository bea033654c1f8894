// Reading an input file and replacing an output file, for every program.
//
// An input is read only when it is a regular file: a named pipe, a folder or
// a device is refused at once (it is opened without blocking, so a pipe with
// no writer cannot hold the program). An output is written whole or not at
// all as far as the program goes: the bytes go to a temporary file in the
// same folder, which is renamed over the output only once complete, so a
// full disk, a failed write or a program that stops half way leaves the
// previous file as it was. The bytes are not forced to the disk (no fsync:
// it costs milliseconds a file, and a run writes hundreds), so after a power
// failure the system may hold an empty or short file under the new name.
//
// An output is written only as a regular file or a new name: a name that is
// a symbolic link, a named pipe, a device, a socket or a folder is refused
// before anything is written, so that a link never carries a write out of the
// program folder. Only a document the user chose (a project save) follows its
// link, and then to a regular file or a new name only.
//
// Reasons are short Japanese texts for a message that names the file:
// "<file>: ファイルが見つかりません". "ファイルが見つかりません" is said only for
// a file that is not there.
#pragma once

#include "platform/run_mark_bytes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The reason a file is not there.
inline constexpr const char* kFileMissing = "ファイルが見つかりません";

/// The largest input any program reads. The largest file a program of ours
/// writes (a project with every table at its limit, a run's result files) is
/// a few megabytes; a file beyond this is no file of ours and is refused
/// before a byte of it is read.
inline constexpr std::uintmax_t kMaxInputFileBytes = 64u << 20;

/// The reason an input beyond kMaxInputFileBytes is refused.
std::string TooLargeReason(std::uintmax_t size);

/// The reason an input is refused for more lines than its format can have
/// begins with this.
inline constexpr const char* kTooManyLinesHead = "行数が多すぎます";

/// An input whose format puts no bound on its lines below kMaxInputFileBytes.
inline constexpr std::size_t kAnyLineCount = static_cast<std::size_t>(-1);

/// The reason an input beyond `maxLines` lines is refused.
std::string TooManyLinesReason(std::size_t maxLines);

/// The whole content of a regular file; nothing when it is not there, not a
/// regular file, larger than kMaxInputFileBytes, has more than `maxLines`
/// line ends (its format's largest line count: refused while it is read, so
/// that a file of short lines is never split into lines), or cannot be opened
/// or read. `whyNot` (when given) gets the reason: kFileMissing,
/// "フォルダで、通常のファイルではありません", TooLargeReason,
/// TooManyLinesReason, or the system's reason in Japanese.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string* whyNot = nullptr,
                                         std::size_t maxLines = kAnyLineCount);

/// Opens a regular file of at most kMaxInputFileBytes for reading without
/// blocking, as ReadFileBytes does: the file descriptor, or -1 with the
/// reason in `whyNot` (when given). The caller closes it.
int OpenInputFile(const std::filesystem::path& path, std::string* whyNot = nullptr);

/// Why ReadFileBytes refuses `path`; empty when it can be read.
std::string UnreadableReason(const std::filesystem::path& path);

/// The system error `error` (an errno value) as a short Japanese reason; a
/// refused output name (CheckOutput) as the kind of file it is.
std::string SystemReason(int error);

/// How a write treats an output name that is a symbolic link.
enum class LinkRule {
    Refuse,       // the link is refused and nothing is written
    WriteTarget,  // the file the link leads to is replaced; the link stays
};

/// Whether `path` may be written, without writing it: 0, an errno value
/// (EISDIR for a folder), or for another name that is there and is not a
/// regular file (under LinkRule::Refuse a link too; under WriteTarget what the
/// link leads to) the negative of its file type, -(st_mode & S_IFMT), which
/// never equals an errno value.
int CheckOutput(const std::filesystem::path& path, LinkRule links = LinkRule::Refuse);

/// Replaces `path` by `bytes`: a temporary file beside it, renamed over it
/// when complete, keeping the old file's permissions. The permission bits
/// are respected also when running as root. A name that is not a regular
/// file is refused (CheckOutput); with LinkRule::WriteTarget a link is
/// followed to its target, which must be a regular file or a new name.
/// Returns 0, or the errno or refusal of the failure; then `path` is as it
/// was and no temporary file remains.
int ReplaceFileBytes(const std::filesystem::path& path, std::string_view bytes, LinkRule links = LinkRule::Refuse);

/// Removes the temporaries that a killed run of a program left in `folder`
/// (".<name>.tmp<pid>-<n>", see ReplaceFileBytes) for the outputs `ownName`
/// takes as that program's, where <pid> is no running process. Call it only
/// while holding the folder's run lock (platform/folder_lock.h). Returns how
/// many were removed.
int RemoveLeftoverTemporaries(const std::filesystem::path& folder, bool (*ownName)(std::string_view name));

/// Removes the temporaries that a killed save of `path` left beside it
/// (".<name>.tmp<pid>-<n>" of exactly that file, <pid> no running process),
/// following a link as ReplaceFileBytes does under `links`. Nothing else is
/// touched. Returns how many were removed.
int RemoveLeftoverTemporariesOf(const std::filesystem::path& path, LinkRule links);

/// The first name in `folder` that `ownName` takes as a program's output and
/// that may not be written (CheckOutput under LinkRule::Refuse), with why;
/// an empty path when there is none. A run checks this before it writes
/// anything.
std::filesystem::path FirstRefusedOutput(const std::filesystem::path& folder, bool (*ownName)(std::string_view name),
                                         int* refusal);

/// Outputs kept back until a run ends: each one is written to a temporary
/// file in its folder as it comes; Commit() renames them into place one by
/// one. Outputs not committed (a failure on the way, an exception) are
/// removed with their temporary files, and the previous files stay. The set
/// is not one step: a rename that fails in Commit() leaves the outputs
/// renamed before it in place, beside the previous files of the rest.
class OutputSet {
public:
    /// Whether each output's checksum is kept for the run mark of
    /// CommitMarked; a set that only commits skips that pass over its bytes.
    enum class Checksums { Kept, Skipped };

    explicit OutputSet(Checksums checksums = Checksums::Kept)
        : checksums_(checksums)
    {
    }
    OutputSet(const OutputSet&) = delete;
    OutputSet& operator=(const OutputSet&) = delete;
    ~OutputSet() { Discard(); }

    /// Writes `bytes` for `path`; a second write of the same path replaces
    /// the first. Returns 0 or the errno or refusal of the failure (as
    /// ReplaceFileBytes).
    int Add(const std::filesystem::path& path, std::string_view bytes, LinkRule links = LinkRule::Refuse);
    /// Renames every output into place, in the order of their first Add,
    /// once each name is still a regular file or a new one (a link made
    /// meanwhile is refused before any rename; rename itself never follows
    /// one). Returns 0, or the errno or refusal of the first output that
    /// failed (its path into `failed` when given); the outputs before it
    /// stay renamed, that one and those after it are discarded.
    int Commit(std::filesystem::path* failed = nullptr);
    /// Commit for a set that is one run's output as a whole (the report's
    /// pages): each output is renamed into place, then the outputs of an
    /// earlier run that this set does not hold (the regular files of the
    /// folder of `mark` that `ownName` takes) are removed, and the set's
    /// run mark `mark` (platform/run_mark.h, naming every output) is renamed
    /// into place last. A failure before the first rename leaves every file
    /// as it was; a failure after it leaves outputs that differ from the mark
    /// in place, so that a reader of the set refuses it. Throws
    /// std::logic_error for a set whose checksums are skipped.
    /// Where the folder holds no mark `mark` yet, the mark is put in place
    /// before the first rename as well, so that a set cut short is never
    /// without a mark that tells it. `inputs` (when given) are the files the
    /// set was made from, as the mark names them (platform/run_mark.h).
    /// `stale` are marks of other sets made from what this set replaces:
    /// they are removed only once this set's mark is in place, so that a
    /// commit that fails leaves them with the earlier run.
    int CommitMarked(const std::filesystem::path& mark, bool (*ownName)(std::string_view name),
                     std::filesystem::path* failed = nullptr, const std::vector<MarkedFile>& inputs = {},
                     const std::vector<std::filesystem::path>& stale = {});
    /// Removes the temporary files of every output not committed.
    void Discard();
    /// The outputs added and not yet committed or discarded.
    std::vector<std::filesystem::path> Pending() const;

private:
    struct Output {
        std::filesystem::path target, temp;
        std::uintmax_t size = 0;
        std::uint64_t checksum = 0;  // MarkChecksum of the bytes
    };
    std::vector<Output> outputs_;
    Checksums checksums_ = Checksums::Kept;
};

/// For tests: a disk that holds only `bytes` more bytes of output (written
/// by ReplaceFileBytes and OutputSet in this process); a write beyond it fails
/// with ENOSPC as on a full disk. std::nullopt (the default) lifts the limit.
void SetOutputSpaceForTest(std::optional<std::size_t> bytes);
