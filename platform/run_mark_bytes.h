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

/// The checksum of `bytes`: XXH3, 64 bits (the xxHash library).
std::uint64_t MarkChecksum(std::string_view bytes);

/// MarkChecksum of bytes that come in pieces (a file read in chunks).
class MarkChecksumState {
public:
    MarkChecksumState();
    MarkChecksumState(const MarkChecksumState&) = delete;
    MarkChecksumState& operator=(const MarkChecksumState&) = delete;
    ~MarkChecksumState();
    void Add(std::string_view bytes);
    /// MarkChecksum of every piece added, in order.
    std::uint64_t Checksum() const;

private:
    void* state_;  // the library's state, kept out of this header
};

/// `bytes` of the file `name` as a mark names them.
MarkedFile MarkOf(std::string name, std::string_view bytes);

/// The bytes of a mark naming `files`, in their order, and the `inputs` the
/// set was made from (none: the mark has no section for them).
std::string RunMarkBytes(const std::vector<MarkedFile>& files, const std::vector<MarkedFile>& inputs = {});
