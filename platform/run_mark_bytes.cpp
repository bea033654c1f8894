#include "platform/run_mark_bytes.h"

#include <cinttypes>
#include <cstdio>

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

}  // namespace

std::uint64_t MarkChecksum(std::string_view bytes)
{
    std::uint64_t hash = kFnvOffset;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
    return hash;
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
        std::snprintf(checksum, sizeof checksum, "%016" PRIx64, f.checksum);
        bytes += std::string(checksum) + " " + std::to_string(f.size) + " " + f.name + "\r\n";
    }
}

}  // namespace

std::string RunMarkBytes(const std::vector<MarkedFile>& files, const std::vector<MarkedFile>& inputs)
{
    std::string bytes;
    AppendSection(bytes, files);
    if (!inputs.empty()) AppendSection(bytes, inputs);
    return bytes;
}
