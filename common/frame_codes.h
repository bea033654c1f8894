// Codes that the calculation file and the frame-model file carry as numbers.
#pragma once

#include <cstdint>
#include <limits>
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

/// What ends a member chain of the frame model at its first node: the tip
/// condition of a pile chain, or no tip at all.
enum class ChainTip : int {
    Connector = -1,  // a PC deck's chain of one connector from a pile head up to the deck
    Deck = 0,        // a superstructure chain
    Free = 1,
    Pinned = 2,
    Fixed = 3,
};

/// The tip of a code read from a file; nothing for a code no program writes.
constexpr std::optional<ChainTip> ToChainTip(int code)
{
    if (code < static_cast<int>(ChainTip::Connector) || code > static_cast<int>(ChainTip::Fixed)) return std::nullopt;
    return static_cast<ChainTip>(code);
}

constexpr int Code(ChainTip tip) { return static_cast<int>(tip); }

/// A pile chain: one with a tip condition.
constexpr bool IsPileTip(ChainTip tip)
{
    return tip == ChainTip::Free || tip == ChainTip::Pinned || tip == ChainTip::Fixed;
}

/// What a member of the frame model is.
enum class MemberKind : int {
    PileElement = 0,
    Deck = 1,
    Connector = 2,  // from a pile head up to the deck (PC deck)
};

/// The kind of a code read from a file; nothing for a code no program writes.
constexpr std::optional<MemberKind> ToMemberKind(int code)
{
    if (code < static_cast<int>(MemberKind::PileElement) || code > static_cast<int>(MemberKind::Connector))
        return std::nullopt;
    return static_cast<MemberKind>(code);
}

constexpr int Code(MemberKind kind) { return static_cast<int>(kind); }

/// How a member of the frame model bends (its type code, kMemberType).
enum class MemberLaw : int {
    Linear = 0,     // elastic throughout
    Nonlinear = 1,  // on its section's M-phi relation, with a hinge state
};

constexpr int Code(MemberLaw law) { return static_cast<int>(law); }

/// The main program keeps a pile's M-phi model and catalogue flag as 16-bit
/// integers and writes any such value a project holds; the generator passes
/// them on into the frame-model file.
constexpr int kMinProjectCode = std::numeric_limits<std::int16_t>::min();
constexpr int kMaxProjectCode = std::numeric_limits<std::int16_t>::max();

/// The M-phi model of a section row. A code the names leave out (a project
/// may hold one) passes through as its number: the generator writes it as
/// it came, and the engine gives such a section no relation, its members
/// stay elastic.
enum class NonlinearModel : int {
    Bilinear = 0,
    Trilinear = 1,
    Chen = 2,
    DirectInput = 3,  // three (M, phi) points given in the row
};

/// The model of a code read from a file; nothing for a code beyond the
/// 16-bit integer the main program keeps.
constexpr std::optional<NonlinearModel> ToNonlinearModel(int code)
{
    if (code < kMinProjectCode || code > kMaxProjectCode) return std::nullopt;
    return static_cast<NonlinearModel>(code);
}

constexpr int Code(NonlinearModel model) { return static_cast<int>(model); }

/// How a section row gives its area A and second moment I.
enum class SectionKind : int {
    PipeFromDt = 0,  // steel pipe: A and I from D and t, the outer surface less the corrosion
    Rectangle = 1,   // b x h
    Catalogue = 2,   // A and I as given (a pile's catalogue values, a PC girder's); the pipe formulas when corroded
};

/// The kind of a code read from a file; nothing for a code no program writes.
/// A pile row carries its catalogue flag as its kind, and a flag below 0 (a
/// project may hold one) reaches the file as it is: such a kind reads as
/// Catalogue, the meaning the engine has always given it.
constexpr std::optional<SectionKind> ToSectionKind(int code)
{
    if (code < kMinProjectCode || code > static_cast<int>(SectionKind::Catalogue)) return std::nullopt;
    if (code < 0) return SectionKind::Catalogue;
    return static_cast<SectionKind>(code);
}

constexpr int Code(SectionKind kind) { return static_cast<int>(kind); }
