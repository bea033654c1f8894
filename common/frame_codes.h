// Codes that the calculation file and the frame-model file carry as numbers.
#pragma once

#include <optional>

/// How the pushover analysis treats the piles.
enum class CalculationMethod : int {
    Frame = 0,          // every pile member in the frame
    TransferFrame = 1,  // embedded part by transfer matrices, above ground in the frame
    Transfer = 2,       // the whole pile by transfer matrices, head springs in the frame
};

/// The method of a code read from a file; nothing for a code no program writes.
constexpr std::optional<CalculationMethod> ToCalculationMethod(int code)
{
    if (code < static_cast<int>(CalculationMethod::Frame) || code > static_cast<int>(CalculationMethod::Transfer))
        return std::nullopt;
    return static_cast<CalculationMethod>(code);
}

/// The code as the files write it.
constexpr int Code(CalculationMethod method) { return static_cast<int>(method); }
