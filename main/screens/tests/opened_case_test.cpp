// A project file made by hand whose load case the external-force screen does
// not offer (常時) opens as the case the screen shows, and the user is told
// once, naming the field and what it became; the project then counts as
// unchanged, and a save writes the case shown.
#include "main/screens/gaiscreen.h"
#include "platform/textfile.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace opened_case_test {

namespace fs = std::filesystem;

/// The case line, the one after "$他外力".
std::vector<std::string>::iterator CaseLine(std::vector<std::string>& lines)
{
    return std::find(lines.begin(), lines.end(), "$他外力") + 1;
}

class OpenedCaseTest : public MainWindowTest {
protected:
    OpenedCaseTest() { ui::user::Show(*window_); }
};

TEST_F(OpenedCaseTest, TheNormalCaseOpensAsTheSeismicOneWithANotice)
{
    std::vector<std::string> lines = ReadTextLines(bin_.path() / "samples" / "sample_rc.qsb");
    ASSERT_EQ(*CaseLine(lines), "          1");
    *CaseLine(lines) = "          0";
    const fs::path hand = bin_.path() / "hand.qsb";
    WriteTextLines(hand, lines);

    ui_.ExpectFile(hand.string());
    ui_.Expect(MsgAnswer::Ok);
    W().Menu_FileOpen->trigger();
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text,
              hand.string() + "\r" + std::to_string(CaseLine(lines) - lines.begin() + 1) +
                  "行目: 検討ケース番号 0（常時）は外力の画面で選べる検討ケースではありません。\r"
                  "1（地震時）として読み込みました。");
    EXPECT_EQ(App.Caption, "Kelvorina - hand");

    Screen(6);
    EXPECT_EQ(S(W().Gai()->Cmb_gm60->Text()), "地震時");
    Switch(1);
    EXPECT_EQ(App.ModifiedSinceSave, 0) << "the case shown is the case opened";

    const fs::path saved = bin_.path() / "saved.qsb";
    ui_.ExpectFile(saved.string());
    W().Menu_FileSaveAs->trigger();
    std::vector<std::string> written = ReadTextLines(saved);
    EXPECT_EQ(*CaseLine(written), "          1");
    EXPECT_EQ(ui_.shown().size(), 1u) << "said once";
}

}  // namespace opened_case_test
