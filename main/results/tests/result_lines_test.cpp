// A field of a result file read by its character columns: a line of ASCII
// and a line with a full-width character before the field give the same
// value, or the same refusal.
#include "main/results/result_lines.h"

#include "main/results/results_data.h"
#include "platform/textfile.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <string>

namespace result_lines_test {

struct FieldCase {
    std::string line;
    int column, width;
    bool read;
    double value;
    std::string refusal;  // a part of the message
    const char* why;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << '"' << c.line << "\" (" << c.why << ")"; }

class ResultFieldTest : public testing::TestWithParam<FieldCase> {};

/// Real of the field of `line` in a file of its own: the value, or the message.
std::string ReadField(const std::string& line, int column, int width, double* value)
{
    testsupport::TempDir dir;
    WriteTextLines(dir.path() / "KEKKA0.DAT", {line});
    ResultLines file(dir.path() / "KEKKA0.DAT");
    file.Next();
    try {
        *value = file.Real(column, width, 1e6);
        return {};
    } catch (const ResultFileError& e) {
        return e.what();
    }
}

TEST_P(ResultFieldTest, ReadsByCharacterColumns)
{
    const FieldCase& c = GetParam();
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "after a full-width character" : "ASCII");
        double value = 0.0;
        const std::string message = wide ? ReadField("Ａ" + c.line, c.column + 1, c.width, &value)
                                         : ReadField(c.line, c.column, c.width, &value);
        if (c.read) {
            EXPECT_EQ(message, "") << c.why;
            EXPECT_EQ(value, c.value) << c.why;
        } else {
            EXPECT_NE(message.find(c.refusal), std::string::npos) << c.why << ": " << message;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ResultFieldTest,
    testing::Values(FieldCase{"      1.500      2.000", 1, 11, true, 1.5, "", "the first of two fields"},
                    FieldCase{"      1.500     -2.000", 12, 11, true, -2.0, "", "the last field, at the line's end"},
                    FieldCase{"      1.500x", 1, 11, false, 0, "次の欄に続いています", "a value running on"},
                    FieldCase{"   1.5", 1, 11, false, 0, "途中で終わっています", "the line ends inside the field"},
                    FieldCase{"           ", 1, 11, false, 0, "右詰めの数値ではありません", "a blank field"},
                    FieldCase{"    1.5    ", 1, 11, false, 0, "右詰めの数値ではありません", "not right-aligned"},
                    FieldCase{"     2.0e07", 1, 11, false, 0, "は不正です", "beyond the largest value taken"},
                    FieldCase{"      1e400", 1, 11, false, 0, "は不正です", "beyond a double"}),
    [](const auto& row) { return "case" + std::to_string(row.index); });

}  // namespace result_lines_test
