// The codes of the frame-model file as the generator writes them (Code) and
// the engine reads them back (To...): every code a program writes keeps its
// meaning, and only a code that none writes is refused.
#include "common/frame_codes.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace frame_codes_test {

struct CodeCase {
    const char* code;           // which code
    int written;                // as the file carries it
    std::optional<int> readAs;  // Code() of what the reader makes of it; nothing: refused
    const char* why;
};
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.code << " " << c.written << " (" << c.why << ")"; }

template <class T>
std::optional<int> ReadBack(std::optional<T> value)
{
    if (!value) return std::nullopt;
    return Code(*value);
}

std::optional<int> ReadAs(const CodeCase& c)
{
    const std::string code = c.code;
    if (code == "tip") return ReadBack(ToChainTip(c.written));
    if (code == "member") return ReadBack(ToMemberKind(c.written));
    if (code == "model") return ReadBack(ToNonlinearModel(c.written));
    return ReadBack(ToSectionKind(c.written));
}

class FrameCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(FrameCodes, ReadBackAsTheEngineTakesThem)
{
    const CodeCase& c = GetParam();
    EXPECT_EQ(ReadAs(c), c.readAs) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FrameCodes,
    testing::Values(
        CodeCase{"tip", -1, -1, "a PC deck's connector chain"}, CodeCase{"tip", 0, 0, "a superstructure chain"},
        CodeCase{"tip", 3, 3, "a fixed tip, the last the generator makes of the tip condition"},
        CodeCase{"tip", -2, std::nullopt, "below the connector chain"},
        CodeCase{"tip", 4, std::nullopt, "no fourth tip condition"}, CodeCase{"member", 2, 2, "a connector"},
        CodeCase{"member", 3, std::nullopt, "no fourth member kind"},
        CodeCase{"member", -1, std::nullopt, "no negative member kind"}, CodeCase{"model", 3, 3, "direct input"},
        CodeCase{"model", 7, 7, "a code a project holds beyond the named ones passes through"},
        CodeCase{"model", -32768, -32768, "the lowest the main program keeps"},
        CodeCase{"model", 32768, std::nullopt, "beyond the main program's 16 bits"},
        CodeCase{"section", 2, 2, "catalogue values"},
        CodeCase{"section", -1, 2, "a negative catalogue flag reads as catalogue values"},
        CodeCase{"section", -32768, 2, "the lowest catalogue flag the main program keeps"},
        CodeCase{"section", -32769, std::nullopt, "below the main program's 16 bits"},
        CodeCase{"section", 3, std::nullopt, "no fourth section kind"}));

}  // namespace frame_codes_test
