#include "main/model/model.h"
#include "main/screens/core/binding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace binding_test {

/// Records the calls; reports a difference when told to.
class RecordingScreen : public InputScreen {
public:
    RecordingScreen(std::vector<std::string>& log, bool differs)
        : log_(log),
          differs_(differs)
    {
    }
    void Show() override { log_.push_back("show"); }
    bool Check() override
    {
        log_.push_back("check");
        Scr.ReadBackDone = -1;  // as a screen that read its grid back
        return differs_;
    }
    void Store() override
    {
        // The entry depends on the flag Check left behind, so the log also shows whether the
        // commit touched ReadBackDone between the two calls.
        log_.push_back(Scr.ReadBackDone == -1 ? "store without read-back" : "store");
        Scr.ReadBackDone = 0;
    }

private:
    std::vector<std::string>& log_;
    bool differs_;
};

class BindingTest : public testing::Test {
protected:
    BindingTest()
    {
        Prj = Project{};
        App = ProgramState{};
        Scr = ScreenState{};
    }
    std::vector<std::string> log;
};

TEST_F(BindingTest, CommitChecksThenStoresThenSetsTheBatterFlag)
{
    RecordingScreen screen(log, true);
    ScreenBinding binding;
    binding.Register(2, &screen);
    Prj.PierType = PierKind::Rc;
    Prj.KuiCountPara() = 1;
    Prj.KuiCountPerp() = 1;
    Resize_KuiTable(Prj.KuiTable, 1, 1);
    // One tilted pile in a 1 by 1 table is enough to turn BatterPileFlag from 0 to 1.
    Prj.KuiTable[1][1].KuiDim.TiltAngle = 10;
    Scr.CurScreen = 2;
    binding.Commit_Screen();
    EXPECT_EQ(log, (std::vector<std::string>{"check", "store without read-back"}));
    EXPECT_EQ(App.ModifiedSinceSave, -1);
    EXPECT_EQ(App.ModifiedSinceCal, -1);
    EXPECT_EQ(Scr.ReadBackDone, 0);
    EXPECT_EQ(Prj.BatterPileFlag, 1);
}

TEST_F(BindingTest, NoDifferenceLeavesTheFlagsAsTheyWere)
{
    RecordingScreen screen(log, false);
    ScreenBinding binding;
    binding.Register(1, &screen);
    Scr.CurScreen = 1;
    App.ModifiedSinceCal = -1;
    binding.Commit_Screen();
    EXPECT_EQ(App.ModifiedSinceSave, 0);
    EXPECT_EQ(App.ModifiedSinceCal, -1) << "nothing in the commit clears a flag";
}

TEST_F(BindingTest, NoScreenCurrentStoresNothingButSetsTheBatterFlag)
{
    RecordingScreen screen(log, true);
    ScreenBinding binding;
    for (int s = 1; s <= 6; ++s) binding.Register(s, &screen);
    Prj.BatterPileFlag = 1;
    // Values below, above and at the edge of the registered range 1 to 6; the differing screen
    // would log and set flags if one of them reached it.
    for (int16_t current : {int16_t{-1}, int16_t{7}, int16_t{0}}) {
        Scr.CurScreen = current;
        binding.Commit_Screen();
        binding.Show_Screen(current);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(App.ModifiedSinceSave, 0);
    EXPECT_EQ(Prj.BatterPileFlag, 0);
}

}  // namespace binding_test
