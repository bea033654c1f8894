// Screen 7, the schematic (模式図): the section of one examined frame drawn
// by the model view in Pic_bm7, in metres with y up. The direction and the
// frame list choose the section; "全　体" shows it whole; the zoom options
// with a rubber band of two left clicks zoom in or out; the scroll bars pan.
#pragma once

#include "main/modelview/section_model.h"
#include "main/modelview/view_window.h"
#include "main/screens/screenwidgets.h"
#include "platform/ui/controls.h"
#include "platform/ui/picturebox_widget.h"

#include <QObject>
#include <array>
#include <cstdint>

class MoshikiScreen : public QObject {
    Q_OBJECT
public:
    explicit MoshikiScreen(ScreenHost& host, QObject* parent = nullptr);

    // The model view.
    /// The section of the chosen frame built and fitted to Pic_bm7, when the
    /// deck has length and width and both pile-row counts are set; otherwise
    /// the view is emptied (a section of the project shown before is never
    /// drawn for the present one). Draws nothing itself.
    void Rebuild_ModelView();
    /// The rows of the chosen direction into Cmb_gm70, the first shown (its
    /// Click rebuilds the view, unpainted); nothing unless both typed counts
    /// are set.
    void Fill_FrameList();
    /// Screen 7 is shown: no zoom option chosen, the view rebuilt and repainted.
    void ShowScreen();
    /// Any screen switch: no zoom mode and no rubber band.
    void ResetRubberBand();

    const DanModel& Model() const { return model_; }
    const ModelViewWindow& View() const { return view_; }

    // Handlers.
    void Op_gm7_Click(int index);
    void Op_gm71_Click(int index);
    void Cmb_gm70_Click();
    void Bt_gm7_Click(int index);
    void Bt_gm71_Click(int index);
    void Pic_bm7_MouseDown(int button, int shift, double x, double y);
    void Pic_bm7_MouseMove(int button, int shift, double x, double y);
    void Pic_bm7_Paint();
    void Vsb_gm_Change();
    void Hsb_gm_Change();

    // Controls (the established names; arrays by their index).
    ui::PictureBoxWidget* Pic_bm7;
    std::array<ui::OptionButton*, 2> Op_gm7{};   // "拡　大", "縮　小"
    std::array<ui::OptionButton*, 2> Op_gm71{};  // "法線直角方向", "法線平行方向"
    ui::DropList* Cmb_gm70;
    std::array<ui::CommandButton*, 4> Bt_gm71{};
    std::array<ui::CommandButton*, 1> Bt_gm7{};  // "全　体"
    ui::ScrollBar* Vsb_gm;
    ui::ScrollBar* Hsb_gm;
    std::array<ui::Frame*, 3> Frm_gm07{};

    // The rubber band: Mouse_sw -1 off, 0 armed, 1 anchored; Disp_mode -1
    // none, 0 zoom in, 1 zoom out; corners in picture units (pixels), the
    // anchor in metres while the view pans.
    int16_t Mouse_sw = 0, Disp_mode = 0;
    int16_t Mouse_xa = 0, Mouse_ya = 0, Mouse_xb = 0, Mouse_yb = 0;
    double Mouse_kx = 0, Mouse_ky = 0;

private:
    void BuildPage(QWidget* page);
    /// One step of a scroll bar: the view moves by `dir` (Pan_ModelView),
    /// an anchored band keeps its anchor on the model point.
    void PanBy(ui::ScrollBar* bar, PanDirection dir);
    /// The band's box from the anchor to (x, y) with the band pen (XOR, white).
    void DrawBand(int x, int y);

    ScreenHost& host_;
    DanModel model_;
    ModelViewWindow view_;
    bool perpendicular_ = true;  // the direction the section was built in
    bool filling_ = false;       // Fill_FrameList is choosing the first row
};
