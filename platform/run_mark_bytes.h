// The bytes of a run mark (platform/run_mark.h): the files it names and the
// mark a writer renames into place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Hex digits of a checksum in a mark.
inline constexpr std::size_t kMarkChecksumDigits = 16;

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

/// The bytes of a mark naming `files`, in their order, and the `inputs` the
/// set was made from (none: the mark has no section for them).
std::string RunMarkBytes(const std::vector<MarkedFile>& files, const std::vector<MarkedFile>& inputs = {});
