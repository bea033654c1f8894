/*
 * Drives Chk_ModelFlags and Chk_CalFlag over small flag files written to a temporary folder and
 * compares the return value and the message box each call leaves. The shared fixture does the
 * whole sequence: it writes the case's bytes, puts a scripted user in place, calls the check
 * through the function handed to it and then looks at the recorded boxes. Two derived classes bind
 * that sequence to one file name, one check and one table of cases. In both tables 0 lets the
 * program go on and 1 stops it.
 */
#include "main/model/flagcheck.h"

#include "platform/scripted_userio.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace flag_check_test {

// Expected directly after the file's full path, with no separator between the two.
constexpr const char* kOpenFailure = "ファイルを開けません";

// The empty message stands for a text that cannot be a literal here, because it starts with the
// temporary folder's path, known only while the test runs.
struct FlagCase {
    const char* why;
    const char* bytes;  // nullptr: the file is missing
    int16_t result;
    const char* message;  // nullptr: no box; "" : the open-failure box
};

void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.why; }

class FlagFileTest : public testing::TestWithParam<FlagCase> {
protected:
    // Runs `check` on a folder holding `file` as the case gives it; checks the result and the box.
    void Run(const char* file, const std::function<int16_t(const std::string&)>& check)
    {
        const FlagCase& c = GetParam();
        testsupport::TempDir dir;
        // A null pointer leaves the folder empty, while an empty string creates a file of no
        // bytes; the tables hold both conditions, with the same expected box.
        if (c.bytes) testsupport::WriteBytes(dir / file, c.bytes);
        ScriptedUserIO user;
        ScopedUi guard(user);
        // The answer is queued before the call because the box comes up, and is answered, inside
        // the check.
        if (c.message) user.Expect(MsgAnswer::Ok);

        EXPECT_EQ(check(dir.path().string()), c.result);
        if (!c.message) {
            EXPECT_TRUE(user.shown().empty());
        } else if (*c.message == '\0') {
            // ASSERT ends the test on a wrong count, so the lines below do not index an empty
            // list.
            ASSERT_EQ(user.shown().size(), 1u);
            EXPECT_EQ(user.shown()[0].text, (dir / file).string() + kOpenFailure);
            EXPECT_EQ(user.shown()[0].buttons, MsgButtons::Ok);
        } else {
            ASSERT_EQ(user.shown().size(), 1u);
            EXPECT_EQ(user.shown()[0], (ShownBox{c.message, "入力値エラー", MsgButtons::Ok, MsgIcon::Critical}));
        }
    }
};

class ModelFlagTest : public FlagFileTest {};

TEST_P(ModelFlagTest, FirstRaisedFlagStopsTheRun)
{
    Run("CHK_DATA", [](const std::string& folder) { return Chk_ModelFlags(folder); });
}

INSTANTIATE_TEST_SUITE_P(
    ChkData, ModelFlagTest,
    testing::Values(
        FlagCase{"all clear", "0\r\n0\r\n0\r\n0\r\n0\r\n", 0, nullptr},
        FlagCase{"lines 2 and 3 raised: only the soil-layer message",
                 "          0\r\n          1\r\n          1\r\n          0\r\n          0\r\n",
                 1,
                 "杭の土層諸元が正しく設定されていない箇所があります"},
        FlagCase{"2 on line 1 is clear", "2\r\n0\r\n0\r\n0\r\n0\r\n", 0, nullptr},
        FlagCase{"line 5 raised: the span's end zones, in the screen's words",
                 "0\r\n0\r\n0\r\n0\r\n1\r\n",
                 1,
                 "上部工の剛域長と両端の区間長の和が支間長を超える区間があります\n"
                 "上部工画面の「上部工断面性能」（PC 桟橋では「受梁－桁長の断面性能」）の表で、"
                 "各区間の「i端剛域長」＋「部材1長さ」＋「j端剛域長」＋「部材2長さ」を"
                 "杭の間隔（支間長）以下にして下さい。"},
        FlagCase{"lines 4 and 5 raised: only line 4's message",
                 "0\r\n0\r\n0\r\n1\r\n1\r\n",
                 1,
                 "土質条件に関する補正係数が正しく設定されていない箇所があります"},
        FlagCase{"line 1 raised", "1\r\n1\r\n0\r\n0\r\n0\r\n", 1, "腐食後の杭の厚みが 0 以下になる部分があります"},
        FlagCase{"LF-only file, line 4 raised",
                 "0\n0\n0\n1\n0\n",
                 1,
                 "土質条件に関する補正係数が正しく設定されていない箇所があります"},
        FlagCase{"line 3 raised, no line end at the last line",
                 "0\r\n0\r\n1\r\n0\r\n0",
                 1,
                 "杭径・杭の肉厚が正しく設定されていない箇所があります"},
        FlagCase{"blank lines are clear", "\r\n \r\n\r\n\r\n\r\n", 0, nullptr},
        FlagCase{"missing file stops the run", nullptr, 1, ""},
        FlagCase{"short file stops the run", "0\r\n0\r\n0\r\n", 1, ""}, FlagCase{"empty file stops the run", "", 1, ""},
        FlagCase{"a value beyond a short integer is damage", "99999\r\n0\r\n0\r\n0\r\n0\r\n", 1, ""},
        FlagCase{"text that is no number is damage, not a clear flag", "0\r\nx\r\n0\r\n0\r\n0\r\n", 1, ""},
        FlagCase{"a leading number is no number", "0\r\n0\r\n1abc\r\n0\r\n0\r\n", 1, ""}));

class CalFlagTest : public FlagFileTest {};

TEST_P(CalFlagTest, OnlyZeroLetsTheResultsShow)
{
    Run("CAL_FLG", [](const std::string& folder) { return Chk_CalFlag(folder); });
}

// Two ways of stopping are kept apart: -1 returns 1 without a box, whereas a file that is missing,
// empty or holds nan returns 1 with the open-failure box.
INSTANTIATE_TEST_SUITE_P(CalFlg, CalFlagTest,
                         testing::Values(FlagCase{"finished", "0\r\n", 0, nullptr},
                                         FlagCase{"finished, right-aligned, LF only", "          0\n", 0, nullptr},
                                         FlagCase{"cancelled: stops silently", "-1\r\n", 1, nullptr},
                                         FlagCase{"missing file stops the run", nullptr, 1, ""},
                                         FlagCase{"empty file stops the run", "", 1, ""},
                                         FlagCase{"nan stops the run", "nan\r\n", 1, ""}));

}  // namespace flag_check_test
