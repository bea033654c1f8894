/*
 * Builds the menus, the tool bar and the pages of the results window, and stores each control
 * under a computed index such as 4 * page + k, from which a handler can work back to page and
 * button. The page builders take their parent frame from Tab_gm, so both tab sets have to be
 * stored there before a page is built. Positions are written in twips, while Qt's own calls such
 * as move() and x() work in pixels, hence the conversions by kTwipsPerPixel. Sibling widgets stack
 * in the order they are made, and several panels rely on that to keep a background or a scroll bar
 * behind.
 */
#include "main/results/results_window_controls.h"
#include "main/results/results_window_layout.h"

#include <QFont>
#include <QMenuBar>

using namespace results_layout;

namespace {

// The position in each of these three tables is the k or m in the control's index, so reordering a
// table changes which control carries which caption.
const char* const kStepCaptions[] = {"<<", "<", ">", ">>"};
const char* const kReadoutCaptions[] = {"設計震度", "水平力    (kN)", "水平変位(mm)", "勾配変化"};
const char* const kReportModes[] = {"出力しない", "弾性限界のみ出力", "手動設定"};

ui::Label* FixedLabel(const char* caption, QWidget* parent, int left, int top, int width, int height = 270)
{
    auto* label = new ui::Label(QString::fromUtf8(caption), parent);
    label->Move(left, top, width, height);
    return label;
}

/// A thin black line across a panel.
void PanelLine(QWidget* parent, int top, int width)
{
    // The line is inset by 60 twips on both sides, which is why the width loses 120.
    auto* line = new ui::Shape(parent);
    line->SetBackColor(ui::Rgb(0, 0, 0));
    line->SetBorderColor(ui::Rgb(0, 0, 0));
    line->Move(60, top, width - 120, 15);
}

}  // namespace

void DrawSqrtSign(ui::PictureBoxWidget& pic)
{
    pic.Cls();
    pic.SetBackColor(kPanelColor);
    pic.SetDrawWidth(2);
    // The size is read at the call, so the sign has to be drawn again after the picture is
    // resized. Only the last stroke depends on the width: a wider picture gets a longer bar, while
    // the hook keeps its shape.
    const int w = pic.WidthPixels() * ui::kTwipsPerPixel, h = pic.HeightPixels() * ui::kTwipsPerPixel;
    pic.Line(0, h * 0.55, 60, h * 0.45, ui::Rgb(0, 0, 0));
    // Each LineTo goes on from the end of the stroke before, so the order of the strokes makes the
    // shape. The hook ends at x = 270, where the bar begins; kSqrtHookPx places the radicand and
    // has to stay in step with it.
    pic.LineTo(150, h - 30);
    pic.LineTo(270, 30);
    pic.LineTo(w - 15, 30);
}

namespace {

/// A black picture of a results page at its place, with its two scroll
/// bars behind it: larger than the picture, they show only their arrows,
/// above and below it and left and right of it.
ui::PictureBoxWidget* PictureWithScrollBars(QWidget* page, ui::ScrollBar*& vertical, ui::ScrollBar*& horizontal)
{
    // Each bar is as thick as the picture is wide or high and runs past it at both ends, so the
    // picture covers all but the ends.
    vertical = new ui::ScrollBar(Qt::Vertical, page);
    vertical->Move(kPicLeft, 120, kPicWidth, 6855);
    horizontal = new ui::ScrollBar(Qt::Horizontal, page);
    horizontal->Move(30, kPicTop, 8355, kPicHeight);
    for (ui::ScrollBar* bar : {vertical, horizontal}) {
        // With 0 in the middle of the range the bar can move either way from rest; OnScrollArrow
        // brings it back there after each move.
        bar->SetMin(-100);
        bar->SetMax(100);
        bar->SetValue(0);
    }
    auto* pic = new ui::PictureBoxWidget(page);
    pic->SetSizeTwips(kPicWidth, kPicHeight);
    // move() is Qt's and takes pixels, unlike SetSizeTwips above.
    pic->move(kPicLeft / ui::kTwipsPerPixel, kPicTop / ui::kTwipsPerPixel);
    pic->SetBackColor(0);
    pic->raise();
    return pic;
}

/// The step buttons "<<", "<", ">", ">>" in a row at `top` of `parent`,
/// indexes first .. first + 3 of `buttons`.
void AddStepButtons(Controls<ui::CommandButton>& buttons, int first, QWidget* parent, int top)
{
    for (int k = 0; k < 4; ++k) {
        // With first = 4 * page, button ">" of page 1 gets index 4 + 2 = 6, so index / 4 gives the
        // page and index % 4 the button.
        ui::CommandButton& b =
            buttons.Set(first + k, new ui::CommandButton(QString::fromUtf8(kStepCaptions[k]), parent));
        b.Move(120 + k * (kStepButtonWidth + 15), top, kStepButtonWidth, kStepButtonHeight);
    }
}

}  // namespace

void OnScrollArrow(ui::ScrollBar& bar, bool horizontal, std::function<void(bool horizontal, int v)> scrolled)
{
    // Replaces any Change handler the bar had. The lambda refers to the bar itself, which is sound
    // because the bar holds the handler.
    bar.Change = [&bar, horizontal, scrolled = std::move(scrolled)] {
        // Setting the value back to 0 below raises Change a second time; this test ends that inner
        // call. A move to 1 thus gives one scrolled(horizontal, 1) and no call with 0.
        if (bar.Value() == 0) return;
        scrolled(horizontal, bar.Value());
        bar.SetValue(0);
    };
}

void ResultsWindowControls::CreateMenusAndToolbar(QMainWindow& window)
{
    Menu_Indi = window.menuBar()->addMenu(QStringLiteral("表示(&V)"));
    Menu_All = new ui::MenuItem(Menu_Indi, QStringLiteral("全体表示(&A)"));
    Menu_Big = new ui::MenuItem(Menu_Indi, QStringLiteral("拡大(&B)"));
    Menu_Small = new ui::MenuItem(Menu_Indi, QStringLiteral("縮小(&S)"));
    Menu_Disp = window.menuBar()->addMenu(QStringLiteral("データ表示(&D)"));
    // Index 0 and 1 follow the order of the tab sets in Tab_gm: load-displacement, then moments.
    Menu_Data.Set(0, new ui::MenuItem(Menu_Disp, QStringLiteral("P-σ関係(&H)")));
    Menu_Data.Set(1, new ui::MenuItem(Menu_Disp, QStringLiteral("杭・上部工(&P)")));

    // Buttons 1 to 6; 4 is a separator.
    Toolbar1 = new ui::Toolbar(ui::Toolbar::Style::Plain, &window);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Toolbar1->setMovable(false);
    using Kind = ui::Toolbar::ButtonKind;
    Toolbar1->AddButton("all", QStringLiteral("全体表示"), QStringLiteral("全体表示"), {});
    Toolbar1->AddButton("big", QStringLiteral("拡大"), QStringLiteral("拡大"), {}, Kind::Check);
    Toolbar1->AddButton("small", QStringLiteral("縮小"), QStringLiteral("縮小"), {}, Kind::Check);
    // The separator uses up an index, so without it the two page buttons would move from 5 and 6
    // to 4 and 5.
    Toolbar1->AddSeparator();
    Toolbar1->AddButton("graph", QStringLiteral("水平力－変位"), QStringLiteral("P-σ関係"), {}, Kind::Check);
    Toolbar1->AddButton("moment", QStringLiteral("杭・上部工"), QStringLiteral("曲げモーメント"), {}, Kind::Check);
    window.addToolBar(Toolbar1);
}

// Works for d = 0 and 1 only: several arrays keep a second control at d + 2, so d = 2 would
// overwrite the entries of direction 0.
void ResultsWindowControls::CreateLoadDispPage(int d)
{
    QWidget* page = Tab_gm[0].Frame(d);
    ui::ScrollBar *v = nullptr, *h = nullptr;
    ui::PictureBoxWidget& pic = Pic_bm11.Set(d, PictureWithScrollBars(page, v, h));
    Scrl_V.Set(d, v);
    Scrl_H.Set(d, h);
    pic.SetAutoRedraw(true);

    ui::Frame& side = Frm_gm11.Set(d + 2, new ui::Frame(QStringLiteral("各杭の状態"), page));
    side.Move(kSideLeft, kSideTop, kSideWidth, kSideHeight);
    // The offset 20 keeps this label clear of the exponent labels, which CreateCheckPanel stores
    // in the same array at 4 * d.
    Lbl_gm22.Set(20 + d, FixedLabel("現在の位置", &side, 120, 300, kComboWidth));
    ui::DropList& combo = Cmb_gm11.Set(d, new ui::DropList(&side));
    combo.Move(120, 570, kComboWidth, kComboHeight);
    AddStepButtons(Bt_gm11, 4 * d, &side, 930);
    for (int k = 0; k < 4; ++k) {
        const int top = 1350 + 360 * k;
        // The caption sits 30 twips lower than its box to line up with the text inside it.
        FixedLabel(kReadoutCaptions[k], &side, 120, top + 30, 1500);
        ui::TextBox& box = Txt_gm11.Set(4 * d + k, new ui::TextBox(&side));
        box.Move(1650, top, 1380, 300);
        box.SetAlignment(ui::Align::Right);
        box.SetBackColor(kButtonFace);
        box.setReadOnly(true);
    }

    // The pile-state panel and the capacity-check panel, in one place.
    ui::Frame& states = Frm_gm22.Set(d, new ui::Frame({}, &side));
    states.SetBorderStyle(0);
    states.Move(90, kPanelTop, kPanelWidth, kPanelHeight);
    ui::FlexGrid& grid = GridofKRslt.Set(d, new ui::FlexGrid(&states));
    grid.SetRows(kGridRows);
    grid.SetCols(2);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.Move(30, 30, kGridWidth, kGridHeight);
    Chk_gm111.Set(d, new ui::CheckBox(QStringLiteral("終局状態の設定"), &states)).Move(60, 2460, 2600, 300);
    Bt_Rslt.Set(d, new ui::CommandButton(QStringLiteral("水平保有耐力の照査"), &states)).Move(30, 2880, 2700, 420);

    // It covers exactly the place of the pile-state frame and, being made later, lies above it, so
    // the two have to be shown in turn. Bt_Rslt d and d + 2 are the buttons for switching.
    ui::Frame& check = Frm_gm22.Set(d + 2, new ui::Frame({}, &side));
    check.SetBorderStyle(0);
    check.Move(90, kPanelTop, kPanelWidth, kPanelHeight);
    CreateCheckPanel(d, &check);

    Chk_gm11.Set(d, new ui::CheckBox(QStringLiteral("重ねて表示"), &side)).Move(120, 6420, 1600, 300);
    C_Exit.Set(d, new ui::CommandButton(QStringLiteral("OK"), &side)).Move(1860, 6360, 1170, 420);
}

void ResultsWindowControls::CreateCheckPanel(int d, ui::Frame* panel)
{
    // Made first so that it stays behind the labels and lines of the panel.
    ui::Shape& back = Shape1.Set(d, new ui::Shape(panel));
    back.SetBackColor(kPanelColor);
    back.SetBorderColor(ui::Rgb(0, 0, 0));
    back.Move(0, 0, kPanelWidth, 2820);
    FixedLabel("水平保有耐力", panel, 120, 90, 2700);
    PanelLine(panel, 420, kPanelWidth);
    // Ra = sqrt(radicand) x Py = Ra (kN)
    // The sign starts right after "Ra　=" and the radicand right after the
    // sign's hook; the check fits the radicand's type and the bar to its text.
    ui::Label* ra = FixedLabel("Ra　=", panel, 60, 690, 540);
    const int signLeftPx = ra->x() + ra->fontMetrics().horizontalAdvance(ra->text()) + 1;
    // Cut to the measured width, as the label's original 540 twips could reach under the sign.
    ra->setFixedWidth(signLeftPx - ra->x());
    ui::PictureBoxWidget* sqrtSign = &Pic_Sqrt.Set(d, new ui::PictureBoxWidget(panel));
    sqrtSign->SetSizeTwips(kSqrtWidthPx * ui::kTwipsPerPixel, kSqrtHeightPx * ui::kTwipsPerPixel);
    sqrtSign->move(signLeftPx, 540 / ui::kTwipsPerPixel);
    // Has to be on before the drawing: the sign is drawn once here and not on every paint, so the
    // picture must keep it.
    sqrtSign->SetAutoRedraw(true);
    DrawSqrtSign(*sqrtSign);
    const int k0 = 7 * d;
    // FixedLabel takes twips, so the pixel position just measured is converted back.
    Lbl_Num.Set(k0, FixedLabel("", panel, (signLeftPx + kSqrtHookPx) * ui::kTwipsPerPixel, 660, 1800));
    ui::Label& exponent = Lbl_gm22.Set(4 * d, FixedLabel("2", panel, 2700, 600, 120, 180));
    QFont small = exponent.font();
    small.setPointSizeF(6);
    exponent.setFont(small);
    FixedLabel("×", panel, 60, 1080, 240);
    Lbl_Num.Set(k0 + 1, FixedLabel("", panel, 300, 1080, 960));
    FixedLabel("=", panel, 1290, 1080, 180);
    Lbl_Num.Set(k0 + 2, FixedLabel("", panel, 1470, 1080, 960));
    FixedLabel("(kN)", panel, 2460, 1080, 480);
    PanelLine(panel, 1440, kPanelWidth);
    FixedLabel("判定", panel, 120, 1560, 1000);
    PanelLine(panel, 1890, kPanelWidth);
    Lbl_Num.Set(k0 + 3, FixedLabel("", panel, 30, 2010, 480));
    FixedLabel("×", panel, 540, 2010, 240);
    Lbl_Num.Set(k0 + 4, FixedLabel("", panel, 720, 2010, 900));
    FixedLabel("=", panel, 1650, 2010, 180);
    Lbl_Num.Set(k0 + 5, FixedLabel("", panel, 1830, 2010, 960));
    Lbl_Fgo.Set(d, FixedLabel("", panel, 60, 2400, 300));
    FixedLabel("Ra　=", panel, 420, 2400, 600);
    Lbl_Num.Set(k0 + 6, FixedLabel("", panel, 1080, 2400, 1000));
    // The radicand starts right at the root's hook and so is left-aligned; the other numbers line
    // up at their right ends.
    for (int k = 0; k < 7; ++k) Lbl_Num[k0 + k].SetAlignment(k == 0 ? ui::Align::Left : ui::Align::Right);
    Lbl_Num[k0 + 3].SetAlignment(ui::Align::Right);

    // Its place overlaps the last row, which runs from 2400 to 2670, so it has to stay hidden.
    Chk_gm110.Set(d, new ui::CheckBox(QStringLiteral("終局状態より算定"), panel)).Move(60, 2460, 2600, 300);
    Bt_Rslt.Set(d + 2, new ui::CommandButton(QStringLiteral("各杭の状態"), panel)).Move(30, 2880, 2700, 420);
}

// The index formulas assume four tabs. Lbl_gm122, for example, holds the position captions at 0 to
// 3 and the range captions from 4 on, so tab 3 uses 3, 10 and 11.
void ResultsWindowControls::CreateMomentPage(int t)
{
    QWidget* page = Tab_gm[1].Frame(t);
    ui::ScrollBar *v = nullptr, *h = nullptr;
    ui::PictureBoxWidget& pic = Pic_bm12.Set(t, PictureWithScrollBars(page, v, h));
    Scrl_V2.Set(t, v);
    Scrl_H2.Set(t, h);
    pic.SetAutoRedraw(false);  // every Paint draws the diagram again

    ui::Frame& side = Frm_gm12.Set(t, new ui::Frame({}, page));
    side.Move(kSideLeft, kSideTop, kSideWidth, kSideHeight);
    Lbl_gm122.Set(t, FixedLabel("現在の位置", &side, 120, 300, kComboWidth));
    ui::DropList& steps = Cmb_gm12.Set(t, new ui::DropList(&side));
    steps.Move(120, 570, kComboWidth, kComboHeight);
    AddStepButtons(Bt_gm12, 4 * t, &side, 930);
    // On the other tabs these entries are left without a control, and reading Cmb_gm121 or
    // Bt_gm121 there throws, so callers have to test IsPileTab first.
    if (IsPileTab(t)) {
        FixedLabel("表示する杭", &side, 120, 1410, kComboWidth);
        ui::DropList& piles = Cmb_gm121.Set(t, new ui::DropList(&side));
        piles.Move(120, 1680, kComboWidth, kComboHeight);
        AddStepButtons(Bt_gm121, 4 * t, &side, 2040);
    }
    Bt_gmF.Set(t, new ui::CommandButton(QStringLiteral("連続表示"), &side)).Move(120, 2580, kComboWidth, 420);

    auto* report = new ui::Frame(QStringLiteral("帳票出力"), &side);
    report->Move(90, 3240, kPanelWidth, 2700);
    for (int m = 0; m < 3; ++m) {
        ui::OptionButton& op = Op_gm12.Set(3 * t + m, new ui::OptionButton(QString::fromUtf8(kReportModes[m]), report));
        op.Move(180, 330 + 360 * m, 2600, 300);
    }
    for (int e = 0; e < 2; ++e) {
        Lbl_gm122.Set(2 * t + 4 + e, FixedLabel(e == 0 ? "開始" : "終了", report, 360, 1560 + 480 * e + 30, 700));
        // First and last step of a tab lie four apart: tab 2 has them at 2 and 6.
        ui::DropList& range = Cmb_gm122.Set(t + 4 * e, new ui::DropList(report));
        range.Move(1140, 1560 + 480 * e, 1200, kComboHeight);
    }
    C_Exit.Set(2 + t, new ui::CommandButton(QStringLiteral("OK"), &side)).Move(1860, 6360, 1170, 420);

    // The read-out beside a right click; it hides when the mouse reaches it.
    ui::Frame& readout = Frm_gm121.Set(t, new ui::Frame({}, page));
    readout.SetBorderStyle(0);
    readout.SetBackColor(kReadoutColor);
    readout.Move(0, 0, kReadoutWidth, kReadoutHeight);
    for (int k = 0; k < 4; ++k) {
        // Empty and without size for now; Fit_Readout places the labels once their texts are
        // known. Even k are captions, odd k the values beside them, hence the right alignment
        // below.
        ui::Label& label = Lbl_gm121.Set(4 * t + k, FixedLabel("", &readout, 0, 0, 0));
        label.setWordWrap(false);
        if (k % 2 == 1) label.SetAlignment(ui::Align::Right);
    }
    readout.SetVisible(false);
}
