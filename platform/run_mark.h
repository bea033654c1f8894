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

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MarkedFile {
    std::string name;
    std::uintmax_t size = 0;
    std::uint64_t checksum = 0;
    bool operator==(const MarkedFile&) const = default;
};

/// The 64-bit FNV-1a checksum of `bytes`.
std::uint64_t MarkChecksum(std::string_view bytes);

/// `bytes` of the file `name` as a mark names them.
MarkedFile MarkOf(std::string name, std::string_view bytes);

/// The bytes of a mark naming `files`, in their order.
std::string RunMarkBytes(const std::vector<MarkedFile>& files);

/// The files the mark `path` names. Nothing when it cannot be read or is not
/// a mark: `whyNot` (when given) gets the reader's reason, or "<n>行目: " and
/// what is wrong there.
std::optional<std::vector<MarkedFile>> ReadRunMark(const std::filesystem::path& path, std::string* whyNot = nullptr);
