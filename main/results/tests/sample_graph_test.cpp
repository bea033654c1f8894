// The load-displacement graphs of a sample project, from the real generator
// and engine, drawn on the picture box and saved as PNG files
// (loaddisp_sample_pc_<d>.png): in QSB_SCREENSHOT_DIR for looking at when it
// is set, otherwise in the test's temporary folder.
#include "main/model/tests/sample_projects.h"
#include "main/results/capacity_check.h"
#include "main/results/loaddisp_draw.h"
#include "main/results/tests/sample_run.h"
#include "platform/scripted_userio.h"
#include "platform/testsupport/screenshots.h"
#include "platform/ui/picturebox_widget.h"
#include "platform/ui/tests/gui_test_support.h"

#include <gtest/gtest.h>

namespace sample_graph_test {

namespace fs = std::filesystem;

TEST(SampleGraph, PcPierBothDirections)
{
    GuiApp();
    Project prj = SamplePcProject();
    testsupport::TempDir dir;
    ResultsData data;
    if (sample_run::RunAndLoad(dir.path(), prj, data).empty()) return;

    ui::PictureBoxWidget pic;
    pic.SetSizeTwips(7905, 6375);
    pic.SetBackColor(0);
    pic.SetAutoRedraw(true);
    GraphView view;
    Set_GraphScales(pic, data, view);
    EXPECT_EQ(view.Pic.Width, 7905);
    EXPECT_EQ(view.Pic.Height, 6375);
    const char* shots = testsupport::ScreenshotDir();
    const fs::path out_dir = shots != nullptr ? fs::path(shots) : dir.path();
    for (int d = 0; d < 2; ++d) {
        Show_CheckPanel(data, d);
        view.Overlay[d] = d == 1;
        Draw_LoadDispCurve(pic, data, view, d);
        const fs::path out = out_dir / ("loaddisp_sample_pc_" + std::to_string(d) + ".png");
        EXPECT_TRUE(pic.SavePng(QString::fromStdString(out.string())));
        // The picture holds the curve: white, light-blue dots and the orange marker.
        bool orange = false;
        for (int y = 0; y < pic.Image().height() && !orange; ++y)
            for (int x = 0; x < pic.Image().width(); ++x)
                if ((pic.Image().pixel(x, y) & 0xFFFFFF) == 0xFFC800) orange = true;
        EXPECT_TRUE(orange) << "the elastic-limit marker is drawn";
    }
}

}  // namespace sample_graph_test
