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
#pragma once

#include "platform/run_mark_bytes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
