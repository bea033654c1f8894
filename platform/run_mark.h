// The run mark of an output set: a small file that a program renames into
// place after every file of the set (OutputSet::CommitMarked), naming each of
// them with its size and a checksum of its bytes. Files that stand as their
// mark names them were written by one run; a set cut short (a run stopped
// between its renames) or mixed with files of another run differs from its
// mark at once. The checksum tells one run's bytes from another's; it is no
// guard against a file made to match on purpose.
//
// A mark is ASCII with CR LF line ends:
//   line 1         "<n>", the number of files
//   lines 2..n+1   "<checksum> <size> <name>": 16 lower-case hex digits, the
//                  size in bytes, the file name (no folder, no blank)
// and, for a set made from files of an earlier program (a frame model from
// the calculation file, results from the frame model), those inputs as they
// were read:
//   line n+2       "<m>", the number of inputs
//   the m lines    "<checksum> <size> <name>" of each input
// A name stands once in a mark. The checksum is XXH3 (64 bits) of the bytes.
#pragma once

#include "platform/run_mark_bytes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A mark: the files of its set and the inputs the set was made from.
struct RunMark {
    std::vector<MarkedFile> files, inputs;
};

/// The mark `path` whole. Nothing when it cannot be read or is not a mark:
/// `whyNot` (when given) gets the reader's reason, or "<n>行目: " and what
/// is wrong there.
std::optional<RunMark> ReadRunMarkWhole(const std::filesystem::path& path, std::string* whyNot = nullptr);

/// The files the mark `path` names. Nothing when it cannot be read or is not
/// a mark: `whyNot` (when given) gets the reader's reason, or "<n>行目: " and
/// what is wrong there.
std::optional<std::vector<MarkedFile>> ReadRunMark(const std::filesystem::path& path, std::string* whyNot = nullptr);

/// A set cut short: the mark `path` is there and a file it names is missing
/// or differs from it in size or bytes (its program stopped between its
/// renames, or a file of the set was changed since). False when there is no
/// mark, or every file stands as it names it; true for a mark that cannot be
/// read as one.
bool RunSetCutShort(const std::filesystem::path& path);

/// The file `path` as a mark names it; nothing (the reason in `whyNot`) when
/// it cannot be read.
std::optional<MarkedFile> MarkOfFile(const std::filesystem::path& path, std::string* whyNot = nullptr);

/// What a reader does with a set whose mark is missing or whose inputs
/// changed since it was written.
enum class ChangedInput {
    Refused,     // the set is of another run: refused; in a marked folder a
                 // set without its mark is refused too
    SetIgnored,  // the set is not in force (the results window's own, not
                 // yet written or left by an earlier run): its files are
                 // checked as the sets before it name them
};

/// One set a reader checks: its mark in the folder, the names its program
/// writes, what a missing mark or a changed input means.
struct RunSetRule {
    const char* mark;
    bool (*ownName)(std::string_view name);
    ChangedInput changed = ChangedInput::Refused;
};

/// Appended to every fault of RunSetFault: what the user does.
inline constexpr const char* kRunAgain = "計算を実行し直してください。";

/// The first fault of the sets `rules` of `folder`, given from the first
/// program of a run to the last (a file that a later set in force names is
/// checked as that set names it): a set without its mark in a marked folder,
/// a mark that cannot be read or names no inputs, an input that changed
/// since its set was written, a file a mark names that is missing or
/// differs from it (a set cut short, or a file of another run), a file the
/// set's program writes that its mark does not name: a sentence that begins
/// with the file's name ("<file> は…", not "<file>: …", which the main
/// window's wording of a child's refusal would drop), then kRunAgain; empty
/// when every set is whole. The folder is marked when any of `folderMarks`
/// (the marks of every marking program) stands in it; then each set of
/// `rules` needs its own mark. A folder without any (written by no marking
/// program) is not checked. Each file is read once, however often the marks
/// name it.
std::string RunSetFault(const std::filesystem::path& folder, const std::vector<RunSetRule>& rules,
                        const std::vector<std::string_view>& folderMarks);
