/*
 * Keeps the schematic as two pieces of state, the built section in model_ and the visible window
 * in view_, and draws the picture from these alone. A new direction refills the frame list, whose
 * Click rebuilds both; zooming, panning and the whole view change only view_. Each such step ends
 * in a Refresh, which leads to the paint handler. The rubber band lies on top of that painting as
 * an XOR box, so its anchor and its last drawn corner must stay known until it is erased or
 * painted over.
 */
#include "main/screens/moshikiscreen.h"

#include "main/model/model.h"
#include "main/modelview/paint.h"
#include "main/screens/core/binding.h"
#include "platform/ui/tabcontrol.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <cmath>

namespace {

constexpr int kPictureWidthPx = 720, kPictureHeightPx = 270;  // Pic_bm7, scaled in pixels
constexpr int kTextLineHeight = 12;                           // pixels: one 9-point line (180 twips)
constexpr int kBarRange = 100;                                // the scroll bars run -100..100 and rest at 0

const ui::Color kBandColor = ui::QBColor(15);

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The value must fit 16 bits, which
// positions on a 720 by 270 picture do.
int16_t Rounded(double v) { return static_cast<int16_t>(std::lround(v)); }

}  // namespace

MoshikiScreen::MoshikiScreen(ScreenHost& host, QObject* parent)
    : QObject(parent),
      host_(host)
{
    // The page comes first, since it creates the option button that the next line turns on.
    BuildPage(host_.ScreenTab(7)->Frame(0));
    Op_gm71[0]->SetValue(true);
}

// ---------------------------------------------------------------------------
// Layout: the choices in one row above the picture, the scroll bars along
// its right and bottom edges.

void MoshikiScreen::BuildPage(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    auto* controls = new QHBoxLayout;

    Frm_gm07[1] = NewFrame("検討方向", page);
    auto* direction = new QVBoxLayout(Frm_gm07[1]);
    for (int i = 0; i < 2; ++i) {
        Op_gm71[i] = new ui::OptionButton(i == 0 ? "法線直角方向" : "法線平行方向", Frm_gm07[1]);
        direction->addWidget(Op_gm71[i]);
        Op_gm71[i]->Click = [this, i] { Op_gm71_Click(i); };
    }
    controls->addWidget(Frm_gm07[1]);

    Frm_gm07[2] = NewFrame("検討断面", page);
    auto* frames = new QHBoxLayout(Frm_gm07[2]);
    Cmb_gm70 = new ui::DropList(Frm_gm07[2]);
    Cmb_gm70->setMinimumContentsLength(28);
    // Wide enough for its longest item in full-width characters, drop arrow beside.
    Cmb_gm70->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    frames->addWidget(Cmb_gm70);
    Bt_gm71 = NewStepButtons(Frm_gm07[2], frames, [this](int i) { Bt_gm71_Click(i); });
    Cmb_gm70->Click = [this] { Cmb_gm70_Click(); };
    controls->addWidget(Frm_gm07[2]);

    ui::Frame* zoom = NewFrame("表示", page);
    auto* zoomRow = new QGridLayout(zoom);
    for (int i = 0; i < 2; ++i) {
        Op_gm7[i] = new ui::OptionButton(i == 0 ? "拡　大" : "縮　小", zoom);
        zoomRow->addWidget(Op_gm7[i], i, 0);
        Op_gm7[i]->Click = [this, i] { Op_gm7_Click(i); };
    }
    Bt_gm7[0] = new ui::CommandButton("全　体", zoom);
    zoomRow->addWidget(Bt_gm7[0], 0, 1, 2, 1);
    Bt_gm7[0]->Click = [this] { Bt_gm7_Click(0); };
    controls->addWidget(zoom);
    controls->addStretch();

    Frm_gm07[0] = new ui::Frame(QString(), page);
    Frm_gm07[0]->setFlat(true);
    auto* figure = new QGridLayout(Frm_gm07[0]);
    figure->setContentsMargins(0, 0, 0, 0);
    figure->setSpacing(0);
    Pic_bm7 = new ui::PictureBoxWidget(Frm_gm07[0]);
    Pic_bm7->setObjectName("Pic_bm7");
    Pic_bm7->SetSizeTwips(kPictureWidthPx * ui::kTwipsPerPixel, kPictureHeightPx * ui::kTwipsPerPixel);
    // One scale unit is one pixel, so mouse positions, the band's corners and the scale copied
    // into view_ can be used together without conversion.
    Pic_bm7->Scale(0, 0, kPictureWidthPx, kPictureHeightPx);
    Pic_bm7->SetBackColor(ui::Rgb(0, 0, 0));
    Pic_bm7->SetAutoRedraw(false);
    Pic_bm7->Paint = [this] { Pic_bm7_Paint(); };
    Pic_bm7->MouseDown = [this](int b, int s, double x, double y) { Pic_bm7_MouseDown(b, s, x, y); };
    Pic_bm7->MouseMove = [this](int b, int s, double x, double y) { Pic_bm7_MouseMove(b, s, x, y); };
    Vsb_gm = new ui::ScrollBar(Qt::Vertical, Frm_gm07[0]);
    Hsb_gm = new ui::ScrollBar(Qt::Horizontal, Frm_gm07[0]);
    for (ui::ScrollBar* bar : {Vsb_gm, Hsb_gm}) {
        bar->SetMin(-kBarRange);
        bar->SetMax(kBarRange);
        bar->SetValue(0);
    }
    // Attached only after range and value are set, so that setting up the bars cannot pan the
    // view.
    Vsb_gm->Change = [this] { Vsb_gm_Change(); };
    Hsb_gm->Change = [this] { Hsb_gm_Change(); };
    figure->addWidget(Pic_bm7, 0, 0);
    figure->addWidget(Vsb_gm, 0, 1);
    figure->addWidget(Hsb_gm, 1, 0);

    grid->addLayout(controls, 0, 0);
    grid->addWidget(Frm_gm07[0], 1, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->setRowStretch(1, 1);
}

// ---------------------------------------------------------------------------
// The model view

void MoshikiScreen::Rebuild_ModelView()
{
    if (Prj.DeckLength == 0 || Prj.DeckWidth == 0 || Prj.KuiCountPara() == 0 || Prj.KuiCountPerp() == 0) {
        model_ = DanModel{};
        return;
    }
    // The fit below is handed nothing but view_, so the picture's scale has to be in it
    // beforehand.
    view_.PicScaleLeft = Rounded(Pic_bm7->ScaleLeft());
    view_.PicScaleWidth = Rounded(Pic_bm7->ScaleWidth());
    view_.PicScaleTop = Rounded(Pic_bm7->ScaleTop());
    view_.PicScaleHeight = Rounded(Pic_bm7->ScaleHeight());
    // Kept for the painting, which must use the direction model_ was built in.
    perpendicular_ = Op_gm71[0]->Value();
    // The row is looked up by the text shown in the list, not by its index, so the items must be
    // those filled for the current direction.
    std::vector<std::string> items;
    for (int k = 0; k < Cmb_gm70->ListCount(); ++k) items.push_back(S(Cmb_gm70->List(k)));
    model_ = Build_DanModel(Prj, perpendicular_, SectionRowOfItem(items, ListText(Cmb_gm70)));
    Calc_ModelExtent(model_, 0, view_);
    Fit_ModelView(view_);
}

void MoshikiScreen::Fill_FrameList()
{
    if (Scr.ScreenKuiCount[0] <= 0 || Scr.ScreenKuiCount[1] <= 0) return;
    FillList(Cmb_gm70, SectionRowItems(Op_gm71[0]->Value(), Scr.ScreenKuiCount));
    // its Click rebuilds the view; the repaint is left to whoever shows it
    // (the screens before this one fill the list with every pile-row edit)
    filling_ = true;
    Cmb_gm70->SetListIndex(0);
    filling_ = false;
}

void MoshikiScreen::ShowScreen()
{
    Rebuild_ModelView();
    // a picture about to appear in a shown window is painted by its showing
    if (Pic_bm7->isVisible() || !Pic_bm7->window()->isVisible()) Pic_bm7->Refresh();
    for (ui::OptionButton* option : Op_gm7) option->SetValue(false);
}

void MoshikiScreen::ResetRubberBand()
{
    Disp_mode = -1;
    Mouse_sw = -1;
}

// ---------------------------------------------------------------------------
// Handlers

void MoshikiScreen::Op_gm7_Click(int)
{
    // With neither option on, Disp_mode keeps its value. Turning the buttons off therefore does
    // not end a zoom mode; ResetRubberBand does that.
    if (Op_gm7[0]->Value()) Disp_mode = 0;
    if (Op_gm7[1]->Value()) Disp_mode = 1;
}

void MoshikiScreen::Op_gm71_Click(int)
{
    // The refill can return without touching the list when a count is not set, so the view is
    // rebuilt here as well, and painted once at the end.
    Fill_FrameList();
    Rebuild_ModelView();
    Pic_bm7->Refresh();
}

void MoshikiScreen::Cmb_gm70_Click()
{
    Rebuild_ModelView();
    if (!filling_) Pic_bm7->Refresh();
}

void MoshikiScreen::Bt_gm7_Click(int)
{
    // The section has not changed, so only its window is worked out again. The repaint also wipes
    // a box still standing on the picture.
    ResetRubberBand();
    Calc_ModelExtent(model_, 0, view_);
    Fit_ModelView(view_);
    Pic_bm7->Refresh();
    for (ui::OptionButton* option : Op_gm7) option->SetValue(false);
}

void MoshikiScreen::Bt_gm71_Click(int index)
{
    if (Cmb_gm70->ListCount() == 0) return;  // a step on an empty list does nothing
    // Buttons 0 to 3 become a list index here; the list's Click then rebuilds and repaints.
    Cmb_gm70->SetListIndex(StepIndex(index, Cmb_gm70->ListIndex(), Cmb_gm70->ListCount()));
}

void MoshikiScreen::DrawBand(int x, int y)
{
    // Two calls with the same anchor and corner restore the pixels underneath, so a box has to be
    // erased before either of its corners changes.
    Pic_bm7->SetDrawStyle(ui::DrawStyle::Solid);
    Pic_bm7->SetDrawMode(ui::DrawMode::XorPen);
    Pic_bm7->Line(Mouse_xa, Mouse_ya, x, y, kBandColor, ui::LineForm::Box);
}

void MoshikiScreen::Pic_bm7_MouseDown(int button, int, double x, double y)
{
    const bool left = button == ui::kLeftButton;
    if (!left && Mouse_sw == 0) return;
    // With a zoom option chosen, a left click at (100, 50) takes Mouse_sw from -1 through 0 to 1
    // and anchors there. A second at (300, 150) zooms with these two corners.
    if (Mouse_sw < 0) {
        if (Disp_mode < 0) return;
        Mouse_sw = 0;
    }
    if (Mouse_sw > 0) {  // anchored: the second click finishes the band
        if (left) {
            Mouse_xb = Rounded(x);
            Mouse_yb = Rounded(y);
            // Back to 0 and not -1: the zoom mode stays on, and the next left click anchors
            // another band.
            Mouse_sw = 0;
            const bool repaint = Disp_mode == 0   ? ZoomIn_ModelView(view_, Mouse_xa, Mouse_ya, Mouse_xb, Mouse_yb)
                                 : Disp_mode == 1 ? ZoomOut_ModelView(view_, Mouse_xa, Mouse_ya, Mouse_xb, Mouse_yb)
                                                  : false;
            if (repaint) Pic_bm7->Refresh();
        } else if (button == ui::kRightButton) {
            Mouse_sw = 0;
            DrawBand(Mouse_xb, Mouse_yb);  // drawn once more with XOR: erased
        }
        return;
    }
    if (left) {  // armed: the first click anchors the band
        // Both corners start on the clicked point, so a move within the same pixel draws nothing.
        Mouse_xa = Mouse_xb = Rounded(x);
        Mouse_ya = Mouse_yb = Rounded(y);
        Mouse_sw = 1;
    }
}

void MoshikiScreen::Pic_bm7_MouseMove(int, int, double x, double y)
{
    if (Mouse_sw != 1) return;
    const int16_t px = Rounded(x), py = Rounded(y);
    // Compared after rounding, so a move too small to change the pixel costs no redraw. From (120,
    // 80) to (125, 84) the box to the first point is erased, the one to the second drawn and
    // stored for the next erasing.
    if (px == Mouse_xb && py == Mouse_yb) return;
    DrawBand(Mouse_xb, Mouse_yb);  // the old box erased
    DrawBand(px, py);
    Mouse_xb = px;
    Mouse_yb = py;
}

void MoshikiScreen::Pic_bm7_Paint()
{
    Paint_ModelView(*Pic_bm7, Prj, model_, view_, perpendicular_, kTextLineHeight, 0);
}

void MoshikiScreen::PanBy(ui::ScrollBar* bar, PanDirection dir)
{
    // The anchor is held in metres across the pan. If the drawing shifts by 40 pixels, the anchor
    // shifts by the same 40, while the corner under the mouse keeps its pixel position.
    if (Mouse_sw > 0) Convert_ScreenToWorld(view_, Mouse_xa, Mouse_ya, Mouse_kx, Mouse_ky);
    if (Pan_ModelView(view_, dir)) Pic_bm7->Refresh();
    if (Mouse_sw > 0) {
        int px = 0, py = 0;
        Convert_WorldToScreen(view_, Mouse_kx, Mouse_ky, px, py);
        Mouse_xa = static_cast<int16_t>(px);
        Mouse_ya = static_cast<int16_t>(py);
        DrawBand(Mouse_xb, Mouse_yb);  // the repaint erased it; the moving corner stays
    }
    // The bar returns to rest so that the next step can go either way. A Change raised by this
    // ends at the handlers' test for 0.
    bar->SetValue(0);
}

void MoshikiScreen::Vsb_gm_Change()
{
    const int v = Vsb_gm->Value();
    if (v == 0) return;
    // Only the sign counts: 1 and 100 both pan one step down.
    PanBy(Vsb_gm, v > 0 ? PanDirection::Down : PanDirection::Up);
}

void MoshikiScreen::Hsb_gm_Change()
{
    const int v = Hsb_gm->Value();
    if (v == 0) return;
    PanBy(Hsb_gm, v > 0 ? PanDirection::Right : PanDirection::Left);
}
