// A small seeded mutator of text input files, for the robustness guards:
// the damage a file can take on its way (cut short, lines lost or doubled,
// values too large, negative, empty or not numbers, a value moved a column,
// flipped bytes, bytes that are not CP932, LF line ends, a byte-order mark),
// and damage to the shape of a line that a reader counting its fields must
// refuse (a field split or two merged, a comma or a blank inside a number, a
// field dropped or added, a NUL in a field's padding, a data line repeated or
// deleted), and damage to one value its writer could not have written (a
// step past the run, a code outside its set, an exponent, two state strings
// merged, a NUL inside a number). The same seed gives the same file on every machine: only the raw
// output of std::mt19937 is used.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

/// Line ends a file of CR LF lines can take on its way: every CR LF turned
/// round (LF CR), made CR alone, or CR CR LF; one line's CR LF made LF alone
/// or CR alone among the others (mixed).
enum class LineEndKind { LfCr, CrOnly, CrCrLf, OneLf, OneCr };
inline constexpr std::array<LineEndKind, 5> kLineEndKinds = {
    LineEndKind::LfCr, LineEndKind::CrOnly, LineEndKind::CrCrLf, LineEndKind::OneLf, LineEndKind::OneCr};

struct LineEndDamage {
    std::string bytes;
    std::string what;  // which damage, for messages
    /// Every line still ends alike: a reader must take the file as the
    /// original. Otherwise it must refuse it, naming a line.
    bool oneKind = false;
};

/// A number in a file: its 1-based line and its bytes [begin, end) in the file.
struct NumberPlace {
    int line;
    std::size_t begin, end;
};

/// Every number of the lines of `bytes` that hold values: runs of number
/// characters with a digit between blanks or commas, in lines not beginning
/// with "$", from line `firstLine` on.
std::vector<NumberPlace> NumberPlaces(const std::string& bytes, int firstLine);

/// `bytes` with the number at `place` replaced by `text`, right-aligned in
/// the number's width where it fits (as a writer would put it).
std::string WithNumberText(const std::string& bytes, const NumberPlace& place, std::string_view text);

/// Texts that are no number as the programs print them: "nan", "Infinity",
/// "0x10", "1_000", "1.2.3", "-", a NUL byte, CP932 full-width digits and
/// minus sign, ...
const std::vector<std::string_view>& NotANumberTexts();

/// Damage to one value that leaves the file's shape whole but that its
/// writer could never have written: a reader checking each field against
/// its writer's spelling, codes and the run's counts must refuse it.
enum class ValueKind {
    StepPastRun,        // a step (or count) beyond those the run made
    CodeOutsideSet,     // a code outside its set
    ExponentSpelling,   // a number respelled with an exponent ("25.000" -> "25e0")
    MergedStateString,  // two state strings joined ("M00,N00" -> "M00N00")
    NulInField,         // a NUL byte in place of a character inside a number
};
inline constexpr std::array<ValueKind, 5> kValueKinds = {ValueKind::StepPastRun,
                                                         ValueKind::CodeOutsideSet,
                                                         ValueKind::ExponentSpelling,
                                                         ValueKind::MergedStateString,
                                                         ValueKind::NulInField};
const char* ValueKindName(ValueKind kind);

/// A field that holds a step or a code: its 1-based line, its 1-based field
/// (fields end at a comma, or at blanks in a line of fixed fields), and the
/// values its writer cannot write there.
struct ValueField {
    int line;
    int field;
    std::vector<long long> beyond;
};

class Mutator {
public:
    explicit Mutator(std::uint32_t seed)
        : random_(seed)
    {
    }

    /// `bytes` with 1 to 3 kinds of damage; `what` says which, for messages.
    std::string Mutate(const std::string& bytes, std::string& what);

    /// The last Mutate changed the file, and only by damage to the shape of
    /// its lines: a reader that counts each line's fields and checks each
    /// field's form, and the place of each line, refuses the file.
    bool ShapeDamageOnly() const { return shapeDamageOnly_; }

    /// `bytes` with one damage of `kind`: for StepPastRun and
    /// CodeOutsideSet a field of `fields` given one of its values beyond;
    /// otherwise a number of a data line from line `firstLine` on, or two
    /// neighbouring state strings, picked by the seed. "" when the file has
    /// no place for it; `what` says which value changed.
    std::string DamageValue(const std::string& bytes, ValueKind kind, const std::vector<ValueField>& fields,
                            std::string& what, int firstLine = 1);

    /// `bytes` (lines ending in CR LF) with the line ends `kind`; a mixed
    /// kind picks its line by the seed.
    LineEndDamage DamageLineEnds(const std::string& bytes, LineEndKind kind);

private:
    /// A number 0 .. n - 1 (n > 0).
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }

    /// One damage to the shape of `lines` (each with its line end) of kind
    /// `kind`; false, with the reason in `detail`, when the file has no place for it.
    bool DamageShape(int kind, std::vector<std::string>& lines, std::string& detail);

    std::mt19937 random_;
    bool shapeDamageOnly_ = false;
};

}  // namespace testsupport
