// A small seeded mutator of text input files, for the robustness guards:
// the damage a file can take on its way (cut short, lines lost or doubled,
// values too large, negative, empty or not numbers, flipped bytes, bytes
// that are not CP932, LF line ends). The same seed gives the same file on
// every machine: only the raw output of std::mt19937 is used.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace testsupport {

class Mutator {
public:
    explicit Mutator(std::uint32_t seed)
        : random_(seed)
    {
    }

    /// `bytes` with 1 to 3 kinds of damage; `what` says which, for messages.
    std::string Mutate(const std::string& bytes, std::string& what);

private:
    /// A number 0 .. n - 1 (n > 0).
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }

    std::mt19937 random_;
};

}  // namespace testsupport
