/*
 * Computes the checksums of a mark and writes its bytes. RunMarkBytes also serves reading:
 * ReadRunMarkWhole rebuilds a mark with it and refuses one that differs in a single byte, so a
 * change of format here makes existing marks unreadable.
 */
#include "platform/run_mark_bytes.h"

#include <xxhash.h>

#include <cinttypes>
#include <cstdio>
#include <new>

std::uint64_t MarkChecksum(std::string_view bytes) { return XXH3_64bits(bytes.data(), bytes.size()); }

MarkChecksumState::MarkChecksumState()
    : state_(XXH3_createState())
{
    // The destructor does not run after this throw, and there is nothing to free.
    if (state_ == nullptr) throw std::bad_alloc();
    XXH3_64bits_reset(static_cast<XXH3_state_t*>(state_));
}

MarkChecksumState::~MarkChecksumState() { XXH3_freeState(static_cast<XXH3_state_t*>(state_)); }

void MarkChecksumState::Add(std::string_view bytes)
{
    XXH3_64bits_update(static_cast<XXH3_state_t*>(state_), bytes.data(), bytes.size());
}

std::uint64_t MarkChecksumState::Checksum() const
{
    return XXH3_64bits_digest(static_cast<const XXH3_state_t*>(state_));
}

MarkedFile MarkOf(std::string name, std::string_view bytes)
{
    return {std::move(name), bytes.size(), MarkChecksum(bytes)};
}

namespace {

void AppendSection(std::string& bytes, const std::vector<MarkedFile>& files)
{
    bytes += std::to_string(files.size()) + "\r\n";
    for (const MarkedFile& f : files) {
        char checksum[kMarkChecksumDigits + 1];
        // Padded with zeros, 0xab becomes "00000000000000ab"; ParseLine relies on the fixed width.
        std::snprintf(checksum, sizeof checksum, "%016" PRIx64, f.checksum);
        bytes += std::string(checksum) + " " + std::to_string(f.size) + " " + f.name + "\r\n";
    }
}

}  // namespace

std::string RunMarkBytes(const std::vector<MarkedFile>& files, const std::vector<MarkedFile>& inputs)
{
    std::string bytes;
    AppendSection(bytes, files);
    // Without inputs the section is left out, not written as "0".
    if (!inputs.empty()) AppendSection(bytes, inputs);
    return bytes;
}
