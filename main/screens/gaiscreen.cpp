/*
 * Shows and edits the external loads of one load case at a time, together with the project-wide
 * load settings. A choice in the case selector stores the shown case into Prj.Gaibu, moves
 * CurGaibuCase on and fills the widgets from the new case. Grid cells are typed through one text
 * box and one list laid over the current cell; Enter, Tab and loss of focus each end an edit, and
 * Scr.EnterCommitted keeps the last from committing again after the first two. App.GaibuLoaded is
 * -1 while the grid still shows nothing of a newly read project, and reading back must wait until
 * then. Check reads the screen into the model and leaves a mark so that Store doesn't repeat it.
 */
#include "main/screens/gaiscreen.h"

#include "main/screens/core/cell_editing.h"
#include "main/screens/core/copies.h"
#include "main/screens/core/gaibu_tables.h"
#include "main/screens/core/selectors.h"
#include "main/screens/core/typed_values.h"
#include "main/screens/focused_entry.h"
#include "platform/ui/tabcontrol.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The order is the grid's column order, which the column numbers in the editing code rely on: 1
// and 2 are typed in every case, 3 and 4 take a list, 5 and 6 are typed on crane rows.
constexpr std::array<const char*, 7> kGPowHeadings = {"", "x (m)", "V (kN)", "クレーン", "状態", "H (kN)", "M (kN･m)"};
constexpr int kNumberColWidth = 300;  // twips
constexpr int kValueColWidth = 850;
constexpr int kScrollBarWidth = 240;
const ui::Color kWhite = ui::Rgb(255, 255, 255);

}  // namespace

// Build comes first because the two later calls use the widgets it creates: the grid set-up takes
// the header boxes' font, and the wiring stores handlers in the editors and number boxes.
GaiScreen::GaiScreen(ScreenHost& host, KihonScreen& kihon, QObject* parent)
    : QObject(parent),
      host_(host),
      kihon_(kihon)
{
    Build(host_.ScreenTab(6)->Frame(0));
    Set_GridofGPow();
    WireHandlers();
}

void GaiScreen::WireHandlers()
{
    GridofGPow->Click = [this] { GridofGPow_Click(); };
    GridofGPow->DblClick = [this] { GridofGPow_DblClick(); };
    GridofGPow->KeyPress = [this](int& key) { GridofGPow_KeyPress(key); };
    Cmb_gm600->KeyPress = [this](int& key) { Cmb_gm600_KeyPress(key); };
    Cmb_gm600->TabKey = [this](bool forward) { return Cmb_gm600_TabKey(forward); };
    Txt_gm600->TabKey = [this](bool forward) { return Txt_gm600_TabKey(forward); };
    // The grid asks again for a cell when it looks for a Tab stop, so the answer follows the
    // current case and the crane text of the row.
    GridofGPow->SetTabStops([this](int row, int col) { return GPowCellEditable(row, col); });
    Cmb_gm600->LostFocus = [this] { Cmb_gm600_LostFocus(); };
    Cmb_gm600->Click = [this] { Cmb_gm600_Click(); };
    Txt_gm600->GotFocus = [this] { Txt_gm600_GotFocus(); };
    Txt_gm600->KeyPress = [this](int& key) { Txt_gm600_KeyPress(key); };
    Txt_gm600->LostFocus = [this] { Txt_gm600_LostFocus(); };
    // Index 6 is left out because Build makes no number box of that index; a box added there has
    // to be added here too.
    for (int i : {0, 1, 2, 3, 4, 5, 7}) {
        ui::TextBox* box = Txt_gm5[i];
        box->GotFocus = [this, i] { Txt_gm5_GotFocus(i); };
        box->DblClick = [box] { SelectAll(box); };
        box->LostFocus = [this, i] { Txt_gm5_LostFocus(i); };
    }
}

// ---------------------------------------------------------------------------
// Layout

void GaiScreen::Build(QWidget* page)
{
    auto* grid = new QGridLayout(page);

    Build_LoadFrame(page);
    Build_SettingFrames(page);

    // The project-wide settings in two columns beside the loads.
    auto* settings = new QGridLayout;
    // The frames are placed here but created in Build_LoadFrame and Build_SettingFrames, so both
    // must have run before.
    settings->addWidget(Frm_gm6[3], 0, 0, Qt::AlignTop);
    settings->addWidget(Frm_gm6[4], 0, 1, Qt::AlignTop);
    settings->addWidget(Frm_gm6[6], 1, 0);
    settings->addWidget(Frm_gm6[1], 1, 1);
    settings->setRowStretch(1, 1);
    settings->setColumnStretch(0, 3);
    settings->setColumnStretch(1, 2);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(4);
    settings->setSpacing(4);
    grid->addWidget(Frm_gm6[0], 0, 0);
    grid->addLayout(settings, 0, 1);
    grid->setColumnStretch(1, 1);
}

// Box and label are numbered separately: the moment height is box 7 with label 10, the sea unit
// weight box 4 with label 5. Code that enables a pair needs both numbers.
void GaiScreen::Add_NumberRow(int index, const char* caption, QWidget* frame, QGridLayout* form, int row, int label)
{
    Lbl_gm6[label] = NewLabel(caption, frame);
    Txt_gm5[index] = NewNumberBox(frame);
    Txt_gm5[index]->setFixedWidth(62);
    form->addWidget(Lbl_gm6[label], row, 0);
    form->addWidget(Txt_gm5[index], row, 1, Qt::AlignRight);
}

void GaiScreen::Build_LoadFrame(QWidget* page)
{
    Frm_gm6[0] = NewFrame("外力の設定", page);
    auto* loads = new QGridLayout(Frm_gm6[0]);
    loads->setContentsMargins(5, 5, 5, 5);
    auto* selector = new QHBoxLayout;
    Cmb_gm60 = new ui::DropList(Frm_gm6[0]);
    Cmb_gm60->setMinimumWidth(185);  // "クレーン設置時＋地震時" in full
    selector->addWidget(Cmb_gm60);
    Bt_gm61 = NewStepButtons(Frm_gm6[0], selector, [this](int b) { Bt_gm61_Click(b); });
    selector->addStretch();
    loads->addLayout(selector, 0, 0, 1, 2);
    Cmb_gm60->Click = [this] { Cmb_gm60_Click(); };

    GridofGPow = new ui::FlexGrid(Frm_gm6[0]);
    loads->addWidget(GridofGPow, 1, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    // The in-cell editors lie beside the grid in its frame, over a cell while open.
    Txt_gm600 = new ui::TextBox(Frm_gm6[0]);
    // One text box and one list serve the whole grid. They are moved over a cell when an edit
    // opens and start closed, and the handlers take their visibility as the sign that an edit is
    // going on.
    Txt_gm600->SetAlignment(ui::Align::Right);
    Txt_gm600->SetBackColor(kOverlayEditorColor);
    CloseEditor(Txt_gm600);
    Cmb_gm600 = new ui::DropList(Frm_gm6[0]);
    Cmb_gm600->setStyleSheet(QString("QComboBox { background: %1; }").arg(ui::ToQColor(kOverlayEditorColor).name()));
    CloseEditor(Cmb_gm600);
    for (int i = 0; i < 4; ++i) {
        // Children of the grid, unlike the editors, so the positions given in Set_GridofGPow count
        // from the grid's own corner.
        Txt_gm6D[i] = new ui::TextBox(GridofGPow);
        Txt_gm6D[i]->SetAlignment(ui::Align::Center);
        // A greyed heading: no frame, and a font that fits the box inside the heading row.
        Txt_gm6D[i]->setFrame(false);
        Txt_gm6D[i]->setTextMargins(0, 0, 0, 0);
        QFont font = Txt_gm6D[i]->font();
        font.setPixelSize(10);
        Txt_gm6D[i]->setFont(font);
        Txt_gm6D[i]->SetEnabled(false);
    }
    Add_NumberRow(2, "上載荷重 (kN/m²)", Frm_gm6[0], loads, 2, 2);
    Frm_gm6[9] = NewFrame("", Frm_gm6[0]);
    auto* moment = new QGridLayout(Frm_gm6[9]);
    Chk_gm60 = new ui::CheckBox("地震時にモーメントを作用", Frm_gm6[9]);
    moment->addWidget(Chk_gm60, 0, 0, 1, 2);
    Add_NumberRow(7, "作用高さ(m)", Frm_gm6[9], moment, 1, 10);
    loads->addWidget(Frm_gm6[9], 3, 0, 1, 2);
    Bt_gm6 = new ui::CommandButton("一括コピー", Frm_gm6[0]);
    loads->addWidget(Bt_gm6, 4, 0, Qt::AlignLeft);
    Bt_gm6->Click = [this] { Bt_gm6_Click(); };
    loads->setRowStretch(5, 1);
    // A first width from the column constants, 300 + 6 x 850 + 100 = 5500 twips plus 12 pixels for
    // the margins. Fill_GaibuCase sets it again from the grid's real width.
    Frm_gm6[0]->setFixedWidth(ui::TwipsToPixels(kNumberColWidth + 6 * kValueColWidth + 100) + 12);
}

void GaiScreen::Build_SettingFrames(QWidget* page)
{
    Frm_gm6[3] = NewFrame("", page);
    auto* berthing = new QGridLayout(Frm_gm6[3]);
    Add_NumberRow(0, "接岸力 (kN/列)", Frm_gm6[3], berthing, 0, 0);
    Add_NumberRow(1, "牽引力 (kN/列)", Frm_gm6[3], berthing, 1, 1);
    Frm_gm6[7] = NewFrame("接岸時の考え方", Frm_gm6[3]);
    auto* berthWay = new QVBoxLayout(Frm_gm6[7]);
    Op_gm6[6] = new ui::OptionButton("異常時", Frm_gm6[7]);
    Op_gm6[7] = new ui::OptionButton("常時", Frm_gm6[7]);
    berthWay->addWidget(Op_gm6[6]);
    berthWay->addWidget(Op_gm6[7]);
    berthing->addWidget(Frm_gm6[7], 2, 0, 1, 2);

    Frm_gm6[4] = NewFrame("", page);
    auto* crane = new QGridLayout(Frm_gm6[4]);
    Cmb_gm61 = new ui::DropList(Frm_gm6[4]);
    Cmb_gm61->setFixedWidth(62);
    crane->addWidget(NewLabel("クレーン位置", Frm_gm6[4]), 0, 0);
    crane->addWidget(Cmb_gm61, 0, 1);
    Cmb_gm61->Click = [this] { Cmb_gm61_Click(); };
    Frm_gm6[2] = NewFrame("クレーンの状態", Frm_gm6[4]);
    auto* craneState = new QVBoxLayout(Frm_gm6[2]);
    Op_gm6[2] = new ui::OptionButton("休止時", Frm_gm6[2]);
    Op_gm6[3] = new ui::OptionButton("作業時", Frm_gm6[2]);
    craneState->addWidget(Op_gm6[2]);
    craneState->addWidget(Op_gm6[3]);
    crane->addWidget(Frm_gm6[2], 1, 0, 1, 2);
    Lbl_gm6[3] = NewLabel("クレーン水平荷重 (kN)", Frm_gm6[4]);
    Txt_gm5[3] = NewNumberBox(Frm_gm6[4]);
    Txt_gm5[3]->setFixedWidth(62);
    crane->addWidget(Lbl_gm6[3], 2, 0, 1, 2);
    crane->addWidget(Txt_gm5[3], 3, 1, Qt::AlignRight);

    Frm_gm6[6] = NewFrame("揚圧力の考慮", page);
    auto* uplift = new QGridLayout(Frm_gm6[6]);
    Op_gm6[4] = new ui::OptionButton("しない", Frm_gm6[6]);
    Op_gm6[5] = new ui::OptionButton("する", Frm_gm6[6]);
    uplift->addWidget(Op_gm6[4], 0, 0);
    uplift->addWidget(Op_gm6[5], 0, 1);
    Frm_gm6[8] = NewFrame("揚圧力の計算式", Frm_gm6[6]);
    auto* formula = new QVBoxLayout(Frm_gm6[8]);
    Op_gm61[0] = new ui::OptionButton("P = 2･γw･H", Frm_gm6[8]);
    Op_gm61[1] = new ui::OptionButton("P = 4･γw･H", Frm_gm6[8]);
    formula->addWidget(Op_gm61[0]);
    formula->addWidget(Op_gm61[1]);
    uplift->addWidget(Frm_gm6[8], 1, 0, 1, 2);
    Frm_gm6[5] = NewFrame("", Frm_gm6[6]);
    auto* wave = new QGridLayout(Frm_gm6[5]);
    Add_NumberRow(4, "γw (kN/m³)", Frm_gm6[5], wave, 0, 5);
    Add_NumberRow(5, "入射波高 (m)", Frm_gm6[5], wave, 1, 6);
    uplift->addWidget(Frm_gm6[5], 2, 0, 1, 2);

    Frm_gm6[1] = NewFrame("荷重方向", page);
    auto* direction = new QGridLayout(Frm_gm6[1]);
    Op_gm6[0] = new ui::OptionButton("法線直角方向", Frm_gm6[1]);
    Op_gm6[1] = new ui::OptionButton("法線平行方向", Frm_gm6[1]);
    direction->addWidget(Op_gm6[0], 0, 0);
    direction->addWidget(Op_gm6[1], 1, 0);
    // Both pictures share one layout cell; Op_gm6_Click shows the one that belongs to the chosen
    // direction.
    for (int i = 0; i < 2; ++i) {
        Pic_bm6[i] = NewPictureBox(i == 0 ? "Pic_bm6_0" : "Pic_bm6_1", Frm_gm6[1]);
        Pic_bm6[i]->setMinimumSize(100, 60);
        direction->addWidget(Pic_bm6[i], 2, 0);
    }
    // One handler serves the eight options. Indexes 0 and 1 change the load direction and with it
    // the case list; the others only renew whether the crane's horizontal load can be typed.
    for (int i = 0; i < 8; ++i) Op_gm6[i]->Click = [this, i] { Op_gm6_Click(i); };
}

// ---------------------------------------------------------------------------
// Set-up and lists

void GaiScreen::Set_GridofGPow()
{
    // Runs again at each Fill_GaibuCase, since the header boxes come and go with the kind of case.
    // It must therefore stay repeatable and leave the load rows to Fill_GPowRows.
    GridofGPow->SetCols(7);
    GridofGPow->SetFixedRows(1);
    GridofGPow->SetFixedCols(1);
    for (int c = 0; c < 7; ++c) {
        GridofGPow->SetTextMatrix(0, c, QString::fromUtf8(kGPowHeadings[c]));
        GridofGPow->SetColWidth(c, c == 0 ? kNumberColWidth : kValueColWidth);
        GridofGPow->SetFixedAlignment(c, ui::CellAlign::CenterCenter);
        // The headings of the crane columns in the header boxes' font, which
        // shows "M (kN･m)" whole in its column.
        if (c >= 3) GridofGPow->item(0, c)->setFont(Txt_gm6D[c - 3]->font());
    }
    // The header boxes lie over the headings of columns 3 to 6.
    for (int i = 0; i < 4; ++i) {
        ui::TextBox* box = Txt_gm6D[i];
        SetText(box, kGPowHeadings[i + 3]);
        box->SetBackColor(GridofGPow->BackColorFixed());
        // Over the whole heading text of its column, a pixel inside the heading row.
        constexpr int kPixel = 15;  // twips
        // Column 3 starts at 300 + 2 x 850 = 2000 twips, so the first box lies at 2050 and the
        // fourth at 2050 + 3 x 850 = 4600. A change of the column widths moves the boxes along.
        box->Move(kNumberColWidth + 2 * kValueColWidth + i * kValueColWidth + 50,
                  kPixel,
                  kValueColWidth - 20,
                  GridofGPow->RowHeight(0) - 2 * kPixel);
        // Outside the crane cases the disabled boxes cover the headings and make the four columns
        // look greyed; in a crane case they are hidden and the grid's own headings show.
        box->SetVisible(!IsCraneCase(CurGaibuCase));
        box->SetEnabled(false);
    }
    GridofGPow->SetColAlignment(0, ui::CellAlign::CenterCenter);
    // Height for nine rows as tall as the heading, the heading included; further rows are reached
    // by scrolling.
    GridofGPow->SetFixedHeight(9 * GridofGPow->RowHeight(0) + 100);
}

void GaiScreen::Fill_LoadCaseList()
{
    // While the flag is set, Cmb_gm60_Click returns at once, so refilling the list can't store or
    // switch a case halfway. The flag is cleared before the first entry is selected, because that
    // selection is meant to load its case.
    LoadListBusy = 10;
    FillList(Cmb_gm60, LoadCaseItems(Prj, Op_gm6[0]->Value(), Op_gm6[1]->Value()));
    LoadListBusy = 0;
    if (Cmb_gm60->ListCount() > 0) Cmb_gm60->SetListIndex(0);
}

// Shows the case CurGaibuCase, which must already be a valid case number here because it indexes
// the arrays of the block directly. Edits still on the screen are overwritten, so a caller that
// wants them kept runs Read_GaibuCase first.
void GaiScreen::Fill_GaibuCase()
{
    const int c = CurGaibuCase;
    Set_GridofGPow();
    GridCells cells(*GridofGPow);
    Fill_GPowRows(cells, Prj.Gaibu, c);
    // With the set widths this gives 100 + 300 + 6 x 850 = 5500 twips, or 5740 once the case holds
    // more rows than are shown and needs the scroll bar. The frame follows the grid.
    int width = 100;
    for (int col = 0; col < 7; ++col) width += GridofGPow->ColWidth(col);
    const int shownWidth = Prj.Gaibu.LoadCount[c] > kGPowShownRows ? width + kScrollBarWidth : width;
    GridofGPow->SetFixedWidth(shownWidth);
    Frm_gm6[0]->setFixedWidth(GridofGPow->width() + 12);
    for (int r = 1; r < GridofGPow->Rows(); ++r) Color_GPowRow(r);

    const GaibuBlock& g = Prj.Gaibu;
    SetText(Txt_gm5[2], Shown(g.Surcharge[c], "#0.000"));
    Chk_gm60->SetValue(g.MomentFlag[c] == FileCode(cal_codes::SeismicMoment::Off) ? 0 : 1);
    SetText(Txt_gm5[7], Shown(g.MomentHeight[c], "#0.000"));
    SetText(Txt_gm5[0], Shown(g.BerthForce, "##0.000"));
    SetText(Txt_gm5[1], Shown(g.Traction, "##0.000"));
    SetText(Txt_gm5[4], Shown(g.SeaUnitWeight, "#0.0"));
    SetText(Txt_gm5[5], Shown(g.WaveHeight, "#0.000"));
    Op_gm61[g.WaveFormula != 0 ? 1 : 0]->SetValue(true);
    // Outside the normal cases the "しない" option is set whatever the flag says, and the next
    // read-back then stores 0 for that case.
    Op_gm6[IsNormalCase(c) && g.UpliftFlag[c] != 0 ? 5 : 4]->SetValue(true);
    Op_gm6[g.BerthMode != FileCode(cal_codes::Berthing::Normal) ? 6 : 7]->SetValue(true);

    // What can be typed depends on the case: uplift in normal cases, the moment and its height in
    // seismic ones, traction in case 4 alone and berthing in case 5 alone. This overrides the
    // wider setting by direction made in Op_gm6_Click.
    const bool normal = IsNormalCase(c);
    for (ui::Frame* f : {Frm_gm6[6], Frm_gm6[8]}) f->SetEnabled(normal);
    for (ui::OptionButton* o : {Op_gm6[4], Op_gm6[5], Op_gm61[0], Op_gm61[1]}) o->SetEnabled(normal);
    for (int i : {5, 6}) Lbl_gm6[i]->SetEnabled(normal);
    for (int i : {4, 5}) Txt_gm5[i]->SetEnabled(normal);
    const bool seismic = IsSeismicCase(c);
    Chk_gm60->SetEnabled(seismic);
    Txt_gm5[7]->SetEnabled(seismic);
    Lbl_gm6[10]->SetEnabled(seismic);
    Lbl_gm6[1]->SetEnabled(c == 4);
    Txt_gm5[1]->SetEnabled(c == 4);
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl_gm6[0], Txt_gm5[0], Frm_gm6[7], Op_gm6[6], Op_gm6[7]})
        w->setEnabled(c == 5);
}

// Copies the screen into the model under CurGaibuCase, so it must run before that number changes,
// or the loads land in another case. Surcharge, moment and uplift are kept per case; berthing
// force, traction, wave data and berthing mode are single values for the project, written
// whichever case is shown.
void GaiScreen::Read_GaibuCase()
{
    const int c = CurGaibuCase;
    // Before a case has been chosen there is nothing to index, and the model stays as it is.
    if (c < 0 || c >= kLoadCaseCount) return;
    GaibuBlock& g = Prj.Gaibu;
    Read_GPowRows(GridCells(*GridofGPow), g, c);
    g.Surcharge[c] = ValOf(Text(Txt_gm5[2]));
    g.MomentFlag[c] = FileCode(Chk_gm60->Value() != 0 ? cal_codes::SeismicMoment::On : cal_codes::SeismicMoment::Off);
    g.MomentHeight[c] = ValOf(Text(Txt_gm5[7]));
    g.Traction = ValOf(Text(Txt_gm5[1]));
    g.BerthForce = ValOf(Text(Txt_gm5[0]));
    g.SeaUnitWeight = ValOf(Text(Txt_gm5[4]));
    g.WaveHeight = ValOf(Text(Txt_gm5[5]));
    g.WaveFormula = Op_gm61[0]->Value() ? 0 : 1;
    g.UpliftFlag[c] = Op_gm6[4]->Value() ? 0.0 : 1.0;
    g.BerthMode = Op_gm6[7]->Value() ? 0 : 1;
}

// Tells a caller that wants to leave the screen which row a read-back would lose, without changing
// grid or model.
std::optional<LeaveRefusal> GaiScreen::DroppedRow()
{
    constexpr int kLoadsPage = 0;
    if (CurGaibuCase < 0 || CurGaibuCase >= kLoadCaseCount) return std::nullopt;  // no case shown, nothing stored
    return RefusalAt(GridofGPow, kLoadsPage, GPowStoredRows());
}

// Sorts the rows on the grid itself; the model sees the new order at the next read-back. The inner
// call needs its :: because this method hides the free function of the same name.
void GaiScreen::Sort_GridofGPow()
{
    GridCells cells(*GridofGPow);
    ::Sort_GridofGPow(cells);
}

// Kind 0 fills the list for the crane column, kind 1 for the state column, and another kind
// empties it. The first entry is selected so that the list doesn't open blank.
void GaiScreen::Fill_GPowCellList(int kind)
{
    if (kind == 0)
        FillList(Cmb_gm600, {kNotCrane, "クレーン"});
    else if (kind == 1)
        FillList(Cmb_gm600, {"休止時", "作業時"});
    else
        FillList(Cmb_gm600, {});
    if (Cmb_gm600->ListCount() > 0) Cmb_gm600->SetListIndex(0);
}

// Rebuilds the crane positions from the grid's present rows and selects the one held in
// CranePosShown again. If the loads no longer contain it, the first position is taken.
void GaiScreen::Fill_CranePosList()
{
    FillList(Cmb_gm61, CranePosItems(GridCells(*GridofGPow)));
    if (Cmb_gm61->ListCount() == 0) return;
    int at = 0;
    for (int i = 0; i < Cmb_gm61->ListCount(); ++i)
        if (ValOf(S(Cmb_gm61->List(i))) == CranePosShown) {
            at = i;
            break;
        }
    Cmb_gm61->SetListIndex(at);
}

// ---------------------------------------------------------------------------
// Show, check, store

void GaiScreen::Show()
{
    Fill_LoadCaseList();
    // Case numbers above 5 belong to the parallel direction and lie 6 above the perpendicular case
    // of the same name: 8 becomes 2, while 2 stays 2. The list is searched by that name, since its
    // entries vary with the project and direction.
    const int k = Prj.GaibuCaseNo > 5 ? Prj.GaibuCaseNo - 6 : Prj.GaibuCaseNo;
    const QString name = Q(LoadCaseName(k));
    bool found = false;
    for (int i = 0; i < Cmb_gm60->ListCount() && !found; ++i)
        if (Cmb_gm60->List(i) == name) {
            Cmb_gm60->SetListIndex(i);
            found = true;
        }
    if (!found && Cmb_gm60->ListCount() > 0) Cmb_gm60->SetListIndex(0);
    // Done even when the list is empty and nothing could be selected, so the widgets still show
    // the model's values.
    Fill_GaibuCase();
}

// Returns true when the screen differs from the saved state. It isn't a pure question: it writes
// the shown case into Prj.Gaibu before comparing. Another case chosen in the selector counts as a
// difference too, even with the same loads.
bool GaiScreen::Check()
{
    const int k = Prj.GaibuCaseNo > 5 ? Prj.GaibuCaseNo - 6 : Prj.GaibuCaseNo;
    bool differs = ListText(Cmb_gm60) != LoadCaseName(k);
    // The shown case is read back once; every value a file keeps is compared.
    Scr.ReadBackDone = -1;
    Read_GaibuCase();
    return GaibuDiffers(Prj.Gaibu, Prj.GaibuSaved) || differs;
}

void GaiScreen::Store()
{
    // 6 on for the parallel study direction of screen 1; another text keeps the case.
    const int code = LoadCaseCode(ListText(Cmb_gm60), kihon_.Op_gm0[4]->Value());
    // Codes 4 and 5, the traction and berthing cases, are not kept as the project's case, so the
    // number stored before remains.
    if (code >= 0 && code != 4 && code != 5) Prj.GaibuCaseNo = static_cast<int16_t>(code);
    // After Check the screen is already in the model: the mark is used up and no second read is
    // made. Called without Check, Store reads the screen itself.
    if (Scr.ReadBackDone == -1)
        Scr.ReadBackDone = 0;
    else
        Read_GaibuCase();
}

// ---------------------------------------------------------------------------
// Handlers

bool GaiScreen::DropsShownRow() const
{
    // Just after a project was read the grid holds no case of it.
    if (App.GaibuLoaded == -1 || CurGaibuCase < 0 || CurGaibuCase >= kLoadCaseCount) return false;
    return FirstDroppedRow(GridCells(*GridofGPow), GPowStoredRows()).has_value();
}

// Switches the shown case. The order matters: the read-back stores under the old CurGaibuCase,
// then the number changes, then the new case is shown. Directly after a project was read the
// storing step is skipped, because the grid still holds the previous project's loads.
void GaiScreen::Cmb_gm60_Click()
{
    if (LoadListBusy != 0) return;
    if (App.GaibuLoaded == 0 && DropsShownRow()) {
        // The shown case stays, with the row it would lose named.
        LoadListBusy = 10;
        // Putting the old name back would count as another choice without the flag, and the
        // handler would start over inside itself.
        Cmb_gm60->SetText(Q(LoadCaseName(CurGaibuCase)));
        LoadListBusy = 0;
        Refuse_DroppedRow(GridofGPow, GPowStoredRows());
        return;
    }
    if (App.GaibuLoaded == 0) Read_GaibuCase();
    App.GaibuLoaded = 0;
    // The same name stands for different cases in the two directions, so the direction options are
    // passed along with the text.
    CurGaibuCase = LoadCaseCode(ListText(Cmb_gm60), Op_gm6[0]->Value(), Op_gm6[1]->Value(), CurGaibuCase);
    Fill_GaibuCase();
    Renew_FocusedEntry(host_.ScreenTab(6));  // a box kept focused starts over from the case shown
}

void GaiScreen::Bt_gm61_Click(int index)
{
    if (Cmb_gm60->ListCount() == 0) return;  // a step on an empty list does nothing
    // From the position the buttons last reached, not the entry shown.
    const int16_t before = LoadCaseListIndex;
    // The selection runs Cmb_gm60_Click, which may refuse to leave the case and put the old entry
    // back. The comparison below notices this and restores the counter, so the next step starts
    // from where it did.
    LoadCaseListIndex = static_cast<int16_t>(StepIndex(index, LoadCaseListIndex, Cmb_gm60->ListCount()));
    Cmb_gm60->SetListIndex(LoadCaseListIndex);
    if (Cmb_gm60->ListIndex() != LoadCaseListIndex) LoadCaseListIndex = before;  // the step was refused
}

void GaiScreen::Op_gm6_Click(int index)
{
    if (index <= 1) {
        if (DropsShownRow()) {
            // The shown direction stays, with the row it would lose named.
            const QSignalBlocker quiet0(Op_gm6[0]);
            const QSignalBlocker quiet1(Op_gm6[1]);
            // The signals are blocked so that setting the option back doesn't call this handler
            // again and ask the same question.
            Op_gm6[index == 0 ? 1 : 0]->SetValue(true);
            Refuse_DroppedRow(GridofGPow, GPowStoredRows());
            return;
        }
        // Berthing and traction act across the face line only.
        const bool perpendicular = Op_gm6[0]->Value();
        // A first setting by direction. When the refilled list selects its first case,
        // Fill_GaibuCase narrows it to the one case each of these boxes belongs to.
        Lbl_gm6[0]->SetEnabled(perpendicular);
        Lbl_gm6[1]->SetEnabled(perpendicular);
        Txt_gm5[0]->SetEnabled(perpendicular);
        Txt_gm5[1]->SetEnabled(perpendicular);
        Pic_bm6[0]->setVisible(perpendicular);
        Pic_bm6[1]->setVisible(Op_gm6[1]->Value());
        // Just after a project was read the grid still holds the previous
        // project's loads: they must not be stored into the new one.
        if (App.GaibuLoaded != -1) Read_GaibuCase();
        // Comes after the read-back, because selecting the first entry of the new list moves
        // CurGaibuCase away from the case of the old direction.
        Fill_LoadCaseList();
        return;
    }
    Lbl_gm6[3]->SetEnabled(Op_gm6[3]->Value());
    Txt_gm5[3]->SetEnabled(Op_gm6[3]->Value());
}

// Takes the rows from the grid and the three values from the boxes, so edits not yet read back are
// copied as well. Only x and V of each row go along; the crane columns are left out. The direction
// chosen decides the targets: cases 0 to 5 across the face line, 6 to 9 along it.
void GaiScreen::Bt_gm6_Click()
{
    if (!AskCopy("全部の外力データを現在表示している外力データでコピーします", "データのコピー")) return;
    std::vector<LoadCells> rows;
    for (int r = 1; r < GridofGPow->Rows(); ++r)
        rows.push_back({S(GridofGPow->TextMatrix(r, 1)), S(GridofGPow->TextMatrix(r, 2))});
    const double berthForce = ValOf(Text(Txt_gm5[0]));
    const double traction = ValOf(Text(Txt_gm5[1]));
    const double surcharge = ValOf(Text(Txt_gm5[2]));
    if (Op_gm6[0]->Value())
        Copy_Loads(Prj.Gaibu, rows, berthForce, traction, surcharge, 0, 5);
    else if (Op_gm6[1]->Value())
        Copy_Loads(Prj.Gaibu, rows, berthForce, traction, surcharge, 6, 9);
}

void GaiScreen::Cmb_gm61_Click()
{
    if (Cmb_gm61->ListCount() > 0) CranePosShown = ValInt16(ListText(Cmb_gm61));
}

// The count is rebuilt from the grid when the case is read back.
void GaiScreen::Txt_gm5_GotFocus(int index)
{
    // From here until the next Read_GaibuCase the model says the case has no loads. Code that
    // needs LoadCount in between must read the case back first.
    if (CurGaibuCase >= 0 && CurGaibuCase < kLoadCaseCount) Prj.Gaibu.LoadCount[CurGaibuCase] = 0;
    SelectAll(Txt_gm5[index]);
}

void GaiScreen::Txt_gm5_LostFocus(int index)
{
    // The index is captured by value because the check looks up the rule of this very box.
    Check_TypedBox(
        Txt_gm5[index], BoxRange(BoxArray::Txt_gm5, index), [index](std::string_view text, std::string_view entered) {
            return Check_NumberValue(BoxArray::Txt_gm5, index, text, entered);
        });
}

// ---------------------------------------------------------------------------
// In-cell editing of the load grid

namespace {

// The columns edited in the text box; 3 and 4 open the list instead.
bool NumberColumn(int col) { return col == 1 || col == 2 || col == 5 || col == 6; }

GridCell CurrentCell(const ui::FlexGrid& grid)
{
    return {static_cast<int16_t>(grid.Row()), static_cast<int16_t>(grid.Col())};
}

}  // namespace

void GaiScreen::GridofGPow_Click()
{
    // Two cells are remembered. GPowCell moves on with Enter and Tab, while GPowEditCell stays on
    // the cell the edit was opened for, so that the closing editor still knows which row it
    // belonged to.
    Scr.GPowCell = CurrentCell(*GridofGPow);
    Scr.GPowEditCell = Scr.GPowCell;
}

// Opens the editor that fits the current cell and reports which one, or None for a cell that can't
// be edited. Both remembered cells are set in either case, before the first test.
GaiScreen::OpenedEditor GaiScreen::Open_GPowEditor()
{
    ui::FlexGrid* grid = GridofGPow;
    Scr.GPowCell = CurrentCell(*grid);
    Scr.GPowEditCell = Scr.GPowCell;
    // Crane, state, H and M are painted in the fixed colour outside the crane cases.
    if (grid->CellBackColor() == grid->BackColorFixed()) return OpenedEditor::None;
    const QString cell = grid->Text();
    const int col = grid->Col();
    if (NumberColumn(col)) {
        // H and M of a row without a crane hold the filler text instead of a number, and such a
        // cell stays closed.
        if (S(cell) == kNotCrane) return OpenedEditor::None;
        Txt_gm600->SetText(cell);
        OpenOverEditor(grid, Txt_gm600);
        SelectAll(Txt_gm600);
        return OpenedEditor::Text;
    }
    if (col == 3 || (col == 4 && S(cell) != kNotCrane)) {
        Fill_GPowCellList(col == 3 ? 0 : 1);
        // A cell whose text isn't in the list, such as an empty one, opens on the first entry.
        const int at = ItemIndex(Items(Cmb_gm600), S(cell));
        Cmb_gm600->SetListIndex(at < Cmb_gm600->ListCount() ? at : 0);
        OpenOverEditor(grid, Cmb_gm600);
        GPowItemChosen = false;  // the item it opens on is no choice
        return OpenedEditor::List;
    }
    return OpenedEditor::None;
}

void GaiScreen::GridofGPow_DblClick()
{
    Open_GPowEditor();
    Scr.CellEditMode = kOpenedByDoubleClick;
}

void GaiScreen::GridofGPow_KeyPress(int& keyAscii)
{
    const OpenedEditor opened = Open_GPowEditor();
    Scr.CellEditMode = kOpenedByDoubleClick;
    if (opened == OpenedEditor::Text) {
        const GridCell c = Scr.GPowCell;
        // Opening has put the whole cell text in the box and selected it; the text is now replaced
        // by what the pressed key makes of it, and the caret goes to the end so that typing
        // continues.
        SetText(Txt_gm600, KeyedEditorText(keyAscii, S(GridofGPow->TextMatrix(c.Row, c.Col))));
        CaretAtEnd(Txt_gm600);
        Scr.CellEditMode = KeyedEditMode(EditedGrid::GPow);
    }
    // The key is used up even if no editor or only the list opened, so the grid doesn't act on it
    // as well.
    keyAscii = 0;
}

// Rewrites state, H and M after the crane cell of a row changed. The values come from the model,
// not the grid, so a row made a crane row gets what was last read back for that row number.
void GaiScreen::Apply_CraneRule(int row)
{
    const int c = CurGaibuCase;
    if (c < 0 || c >= kLoadCaseCount || row < 0 || row > kMaxLoadCount) return;
    const ConcLoad& loads = Prj.Gaibu.Loads[c];
    const bool craneRow = S(GridofGPow->TextMatrix(row, 3)) != kNotCrane;
    const auto texts = CraneRowTexts(craneRow, loads.CraneState[row], loads.H[row], loads.M[row]);
    for (int k = 0; k < 3; ++k) GridofGPow->SetTextMatrix(row, 4 + k, Q(texts[k]));
}

// After an Enter commit: the grid's current cell and the focus; the
// editor's LostFocus then skips its own commit. The key is consumed.
void GaiScreen::Move_AfterEnter(int row, int col, int& keyAscii)
{
    Scr.GPowCell = {static_cast<int16_t>(row), static_cast<int16_t>(col)};
    GridofGPow->SetRow(row);
    GridofGPow->SetCol(col);
    GridofGPow->SetFocus();
    Scr.EnterCommitted = kEnterCommitted;
    keyAscii = 0;
}

// Follows the same conditions as Open_GPowEditor, so that Tab stops at cells an editor opens on. A
// change to one of them needs the same change in the other.
bool GaiScreen::GPowCellEditable(int row, int col) const
{
    if (col == 1 || col == 2) return true;
    // Crane, state, H and M only in a crane case, and state, H and M only on a crane row.
    if (!IsCraneCase(CurGaibuCase) || col < 3 || col > 6) return false;
    return col == 3 || S(GridofGPow->TextMatrix(row, col)) != kNotCrane;
}

// Goes to the next cell that can be edited. When the grid has no further one, NextTabStop gives a
// negative row: the current cell stays where it was and the focus leaves the grid in the direction
// of the Tab.
void GaiScreen::Tab_GPowCell(GridCell from, bool forward)
{
    int keyAscii = 0;
    const auto [row, col] = GridofGPow->NextTabStop(from.Row, from.Col, forward);
    if (row >= 0) {
        Move_AfterEnter(row, col, keyAscii);
        return;
    }
    Move_AfterEnter(from.Row, from.Col, keyAscii);
    GridofGPow->LeaveByTab(forward);
}

void GaiScreen::Store_GPowListCell(GridCell cell)
{
    // A list left without a choice changes nothing (an empty crane cell of a
    // free row would show "────").
    if (!GPowItemChosen || GridofGPow->TextMatrix(cell.Row, cell.Col) == Cmb_gm600->Text()) return;
    GridofGPow->SetTextMatrix(cell.Row, cell.Col, Cmb_gm600->Text());
    // The crane cell decides what the three cells to its right may hold, so they are renewed at
    // once.
    if (cell.Col == 3) Apply_CraneRule(cell.Row);
}

// Enter writes the chosen item and moves one column on; other keys are the list's.
void GaiScreen::Cmb_gm600_KeyPress(int& keyAscii)
{
    if (keyAscii != kKeyEnter) return;
    const GridCell c = Scr.GPowCell;
    Store_GPowListCell(c);
    // The list opens in columns 3 and 4 alone, so one column on is 4 or 5 and stays inside the
    // grid.
    Move_AfterEnter(c.Row, c.Col + 1, keyAscii);
}

bool GaiScreen::Cmb_gm600_TabKey(bool forward)
{
    const GridCell c = Scr.GPowCell;
    Store_GPowListCell(c);
    Tab_GPowCell(c, forward);
    return true;
}

void GaiScreen::Cmb_gm600_Click()
{
    // Filling the list and selecting its opening entry happen while it is still hidden and don't
    // count as a choice.
    if (Cmb_gm600->Visible()) GPowItemChosen = true;
}

void GaiScreen::Cmb_gm600_LostFocus()
{
    if (!Cmb_gm600->Visible()) return;  // closed already
    // After Enter or Tab the item is already written and GPowCell already names the next cell;
    // writing again would put the item there.
    if (Scr.EnterCommitted != kEnterCommitted) Store_GPowListCell(Scr.GPowCell);
    Scr.EnterCommitted = 0;
    CloseEditor(Cmb_gm600);
}

// The count of the shown case (and of the case the selector names) is
// rebuilt from the grid when the case is read back.
void GaiScreen::Txt_gm600_GotFocus()
{
    if (CurGaibuCase >= 0 && CurGaibuCase < kLoadCaseCount) Prj.Gaibu.LoadCount[CurGaibuCase] = 0;
    // The selector can name another case than the one shown, so its count is cleared as well.
    Prj.Gaibu.LoadCount[FocusedLoadCase(ListText(Cmb_gm60), Op_gm6[0]->Value())] = 0;
}

LoadDirection GaiScreen::ChosenLoadDirection() const
{
    if (Op_gm6[0]->Value()) return LoadDirection::Perpendicular;
    if (Op_gm6[1]->Value()) return LoadDirection::Parallel;
    return LoadDirection::None;
}

// The block's length and width as they stand in the boxes of screen 1.
LoadCellCheck GaiScreen::Check_GPowText(int row, int col, bool enter) const
{
    // The position is judged against the block size typed on the other screen, not the model's, so
    // a size just changed there counts at once. The grid's other rows are passed too, and enter
    // tells a key commit from a loss of focus.
    return Check_LoadCell(Text(Txt_gm600),
                          row,
                          col,
                          ChosenLoadDirection(),
                          ValOf(Text(kihon_.Txt_gm01_[0])),
                          ValOf(Text(kihon_.Txt_gm01_[1])),
                          GridCells(*GridofGPow),
                          enter);
}

// The colour is more than looks: Open_GPowEditor refuses a cell painted in the fixed colour, so a
// new row must be painted before it is used. Colours are set through the grid's current cell,
// which is saved and put back because the editing code depends on it.
void GaiScreen::Color_GPowRow(int row)
{
    const int savedRow = GridofGPow->Row();
    const int savedCol = GridofGPow->Col();
    GridofGPow->SetRow(row);
    for (int col = 3; col <= 6; ++col) {
        GridofGPow->SetCol(col);
        GridofGPow->SetCellBackColor(IsCraneCase(CurGaibuCase) ? kWhite : GridofGPow->BackColorFixed());
    }
    GridofGPow->SetRow(savedRow);
    GridofGPow->SetCol(savedCol);
}

// One more load row, with room for the scroll bar.
void GaiScreen::Add_GPowRow()
{
    int width = 0;
    for (int col = 0; col < GridofGPow->Cols(); ++col) width += GridofGPow->ColWidth(col);
    // With the set widths 5400 + 240 + 100 = 5740 twips, the same as Fill_GaibuCase gives a case
    // that needs the scroll bar.
    GridofGPow->SetFixedWidth(width + kScrollBarWidth + 100);
    Frm_gm6[0]->setFixedWidth(GridofGPow->width() + 12);
    GridofGPow->SetRows(GridofGPow->Rows() + 1);
    Color_GPowRow(GridofGPow->Rows() - 1);
}

void GaiScreen::Txt_gm600_KeyPress(int& keyAscii)
{
    if (keyAscii != kKeyEnter) return;
    const GridCell c = Scr.GPowCell;
    // The position in column 1 may be emptied; in the other columns an emptied cell is refused and
    // the editor stays open.
    if (c.Col != 1 && Refuse_EmptiedCell(Txt_gm600, CellText(GridofGPow, c))) {
        keyAscii = 0;
        return;
    }
    const LoadCellCheck check = Check_GPowText(c.Row, c.Col, true);
    if (check.verdict != LoadCellCheck::Verdict::Accepted) {
        Refuse_EditorText(Txt_gm600, CellText(GridofGPow, c), check.message);
        return;
    }
    GridofGPow->SetTextMatrix(c.Row, c.Col, Q(check.cellText));
    // The next cell is worked out from the row before sorting. If the sort moves the load just
    // typed, the cursor goes on by place in the grid and doesn't follow the load. A new row is
    // added first so that the target exists.
    const NextLoadCell next = Next_LoadCell(c.Row, c.Col, GridofGPow->Rows(), IsCraneCase(CurGaibuCase));
    if (next.addRow) Add_GPowRow();
    Sort_GridofGPow();
    Move_AfterEnter(next.row, next.col, keyAscii);
}

// Tab commits as Enter does, then goes to the next cell that can be typed into.
bool GaiScreen::Txt_gm600_TabKey(bool forward)
{
    const GridCell c = Scr.GPowCell;
    if (c.Col != 1 && Refuse_EmptiedCell(Txt_gm600, CellText(GridofGPow, c))) return true;
    const LoadCellCheck check = Check_GPowText(c.Row, c.Col, true);
    if (check.verdict != LoadCellCheck::Verdict::Accepted) {
        Refuse_EditorText(Txt_gm600, CellText(GridofGPow, c), check.message);
        return true;  // the editor keeps the focus
    }
    GridofGPow->SetTextMatrix(c.Row, c.Col, Q(check.cellText));
    Sort_GridofGPow();
    // Unlike Enter, Tab adds no row; past the last cell it leaves the grid.
    Tab_GPowCell(c, forward);
    return true;
}

void GaiScreen::Txt_gm600_LostFocus()
{
    // Closing the editor can bring this handler up again, and a hidden editor has nothing left to
    // commit.
    if (!Txt_gm600->Visible()) return;  // closed already
    const GridCell edited = Scr.GPowEditCell;
    if (Scr.EnterCommitted != kEnterCommitted && edited.Col != 1 &&
        Refuse_EmptiedCell(Txt_gm600, CellText(GridofGPow, edited)))
        return;
    // The number of the edited row, and the crane positions, before the write.
    const int r = Scr.GPowEditCell.Row;
    // A row gets its number only when both x and V are filled: with "2.5" and an empty V in row 3
    // the number cell stays blank. The row is taken from GPowEditCell because after Enter GPowCell
    // may already be a row further.
    const bool complete = !GridofGPow->TextMatrix(r, 1).isEmpty() && !GridofGPow->TextMatrix(r, 2).isEmpty();
    GridofGPow->SetTextMatrix(r, 0, complete ? QString::number(r) : QString());
    Fill_CranePosList();
    // Enter and Tab have checked, written and sorted already. Only an edit left in another way is
    // committed here, and a refused one returns before the editor is closed, so the typed text
    // isn't written to the grid.
    if (Scr.EnterCommitted != kEnterCommitted) {
        const LoadCellCheck check = Check_GPowText(r, Scr.GPowCell.Col, false);
        if (check.verdict != LoadCellCheck::Verdict::Accepted) {  // the editor stays, with the value held
            Refuse_EditorText(Txt_gm600, CellText(GridofGPow, Scr.GPowEditCell), check.message);
            return;
        }
        GridofGPow->SetTextMatrix(r, Scr.GPowEditCell.Col, Q(check.cellText));
        Sort_GridofGPow();
    }
    // Cleared for the next edit; left set, it would make the next loss of focus drop its text
    // without a check.
    Scr.EnterCommitted = 0;
    CloseEditor(Txt_gm600);
}
