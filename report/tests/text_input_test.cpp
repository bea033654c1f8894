/*
 * Runs a table of input lines through NextToken, calling it repeatedly on one string that it
 * shortens in place, and compares token and return code after each call. The steps of a case
 * therefore depend on their order.
 */
#include "report/text_input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace drosset {
namespace text_input_test {

struct TokenStep {
    std::string token;
    // 1 even for the empty token of an exhausted line; 0 only for a lone "-".
    int result;
};

struct TokenCase {
    std::string line;
    std::vector<TokenStep> steps;  // successive calls on the same line
    const char* why;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in TokenCase's namespace.
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.why; }

class ReportNextTokenTest : public testing::TestWithParam<TokenCase> {};

TEST_P(ReportNextTokenTest, FieldsInOrder)
{
    const TokenCase& c = GetParam();
    std::string line = c.line;
    // Non-empty, so a first call that left the token unassigned would fail.
    std::string token = "stale";
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const std::string before = line;
        const int result = NextToken(line, token);
        EXPECT_EQ(token, c.steps[i].token) << c.why << ", call " << i + 1;
        EXPECT_EQ(result, c.steps[i].result) << c.why << ", call " << i + 1;
        if (result == 0) {
            EXPECT_EQ(line, before) << "a refused \"-\" leaves the line as it was";
        }
    }
}

// In "'AB,CD'" the first call stops at the comma, leaving ",CD'"; the second skips the comma and
// reads CD' as an unquoted field.
INSTANTIATE_TEST_SUITE_P(
    Table, ReportNextTokenTest,
    testing::Values(TokenCase{"1,2.5, -3",
                              {{"1", 1}, {"2.5", 1}, {"-3", 1}, {"", 1}},
                              "commas and blanks separate; an exhausted line gives empty tokens"},
                    TokenCase{"  12 ,  34", {{"12", 1}, {"34", 1}}, "a run of blanks and commas is one separator"},
                    TokenCase{"1,,2", {{"1", 1}, {"2", 1}}, "an empty field is not seen"},
                    TokenCase{"'AB CD',5", {{"'AB CD'", 1}, {"5", 1}}, "a blank inside quotes does not split"},
                    TokenCase{"'AB,CD'", {{"'AB", 1}, {"CD'", 1}}, "a comma ends even a quoted field"},
                    TokenCase{"- 5", {{"-", 0}, {"-", 0}}, "\"-\" alone is never consumed"},
                    TokenCase{"-5,6", {{"-5", 1}, {"6", 1}}, "a negative number is a field"},
                    TokenCase{"\x95\x5c,3", {{"\x95\x5c", 1}, {"3", 1}}, "CP932 bytes pass through"}));

}  // namespace text_input_test
}  // namespace drosset
