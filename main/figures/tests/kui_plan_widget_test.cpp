// The pile plan of generated plans on the picture widget (Qt, offscreen,
// the bundled font's own measures), checked by the same rules as on the
// recording box. QSB_SCREENSHOT_DIR=<folder> keeps the most crowded as PNG.
#include "main/figures/kui_plan.h"
#include "main/figures/tests/kui_plan_family.h"
#include "platform/ui/picturebox_widget.h"
#include "platform/ui/tests/gui_test_support.h"
#include "screenshots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kui_plan_widget_test {

TEST(KuiPlanWidgetFamilyTest, EveryPlanKeepsItsValuesLegibleWithTheRealFont)
{
    GuiApp();
    constexpr uint32_t kPlans = 200;
    const char* dir = testsupport::ScreenshotDir();
    int broken = 0;
    for (uint32_t seed = 1; seed <= kPlans; ++seed) {
        const kui_plan_family::FamilyPlan f = kui_plan_family::PlanOfSeed(seed);
        ui::PictureBoxWidget pic;
        pic.SetSizeTwips(5400, 5800);
        pic.SetAutoRedraw(true);
        pic.SetBackColor(figures::kBlack);
        figures::KuiPlan plan = figures::KuiPlan::ForPicture(pic);
        const std::size_t chains = kui_plan_family::DrawAsTheScreen(plan, pic, f);
        const std::vector<std::string> faults = kui_plan_family::PlanFaults(pic, plan, f, chains);
        const int rows = f.in.ScreenKuiCount[0] + f.in.ScreenKuiCount[1];
        if (dir && (rows >= 34 || !faults.empty())) pic.SavePng(QString("%1/plan_seed%2.png").arg(dir).arg(seed));
        if (faults.empty()) continue;
        ++broken;
        ADD_FAILURE() << kui_plan_family::FaultReport(f, faults);
    }
    EXPECT_EQ(broken, 0) << "of " << kPlans << " plans";
}

}  // namespace kui_plan_widget_test
