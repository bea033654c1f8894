#include "main/screens/jobukoscreen.h"

#include "main/screens/core/cell_editing.h"
#include "main/screens/core/typed_values.h"

#include "main/figures/cap_beam.h"
#include "main/figures/curb.h"
#include "main/figures/horo_section.h"
#include "main/figures/jobuko_block.h"
#include "main/model/catalog.h"
#include "main/screens/core/jobuko_editing.h"
#include "main/screens/core/jobuko_tables.h"
#include "main/screens/core/rigidity.h"
#include "main/screens/frm_ei.h"
#include "platform/ui/picturebox_widget.h"
#include "platform/ui/tabcontrol.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Boxes of both pier types, then those of a PC pier, in the order shown.
const std::array<NumberBox, 9> kBothBoxes = {{
    {23, "#0.000", [](Project& p) -> double& { return p.Jobuko.HoroE; }},
    {25, "#0.000", [](Project& p) -> double& { return p.Jobuko.FillConcE; }},
    {24, "#0.000", [](Project& p) -> double& { return p.Jobuko.PaveThick; }},
    {0, "#0", [](Project& p) -> double& { return p.Jobuko.Apron; }},
    {1, "#0.000", [](Project& p) -> double& { return p.Jobuko.ApSlab[0]; }},
    {2, "#0.0", [](Project& p) -> double& { return p.Jobuko.ApSlab[1]; }},
    {3, "#0.000", [](Project& p) -> double& { return p.Jobuko.ApSlab[2]; }},
    {4, "#0.0", [](Project& p) -> double& { return p.Jobuko.ApSlab[3]; }},
    {5, "#0", [](Project& p) -> double& { return p.Jobuko.ApSlab[4]; }},
}};

const std::array<NumberBox, 10> kBeamBoxes = {{
    {6, "#0.000", [](Project& p) -> double& { return p.Jobuko.BeamDim[0]; }},
    {7, "#0.000", [](Project& p) -> double& { return p.Jobuko.BeamDim[1]; }},
    {8, "#0.000", [](Project& p) -> double& { return p.Jobuko.BeamDim[2]; }},
    {9, "#0.000", [](Project& p) -> double& { return p.Jobuko.BeamDim[3]; }},
    {10, "#0.000", [](Project& p) -> double& { return p.Jobuko.BeamDim[4]; }},
    {11, "#0.000", [](Project& p) -> double& { return p.Jobuko.BeamDim[5]; }},
    {12, "#0.000", [](Project& p) -> double& { return p.Jobuko.BeamDim[6]; }},
    {13, "#0.000", [](Project& p) -> double& { return p.Jobuko.BeamDim[7]; }},
    {14, "#0.000", [](Project& p) -> double& { return p.Jobuko.BeamDim[8]; }},
    {15, "#0.0", [](Project& p) -> double& { return p.Jobuko.UnitWeights[0]; }},
}};

const std::array<NumberBox, 2> kGirderBoxes = {{
    {17, "#0.0", [](Project& p) -> double& { return p.Jobuko.UnitWeights[1]; }},
    {18, "#0.0", [](Project& p) -> double& { return p.Jobuko.UnitWeights[2]; }},
}};

const std::array<NumberBox, 3> kDeckSurfaceBoxes = {{
    {19, "#0.0", [](Project& p) -> double& { return p.Jobuko.UnitWeights[3]; }},
    {56, "#0.0", [](Project& p) -> double& { return p.Jobuko.UnitWeights[4]; }},
    {22, "#0.000", [](Project& p) -> double& { return p.Jobuko.CurbPaveThick; }},
}};

// The member-model grids' columns, narrow enough for their M-φ boxes beside
// them under the cap-beam and girder figures.
constexpr int kBlockColumnTwips = 840;
constexpr int kBlockGridTwips = 6780;

constexpr std::array<int, 3> kPartSlots = {1, 4, 5};  // M-φ slots of the Cmb_gm24 parts
constexpr int kWidthSlot0 = 6;                        // slot of the first vertical-part width

template <std::size_t N>
void ShowBoxes(const std::array<NumberBox, N>& defs, std::array<ui::TextBox*, 57>& boxes)
{
    for (const NumberBox& def : defs) SetText(boxes[def.index], Shown(def.field(Prj), def.pattern));
}

template <std::size_t N>
void StoreBoxes(const std::array<NumberBox, N>& defs, const std::array<ui::TextBox*, 57>& boxes, Project& prj)
{
    for (const NumberBox& def : defs) def.field(prj) = ValOf(Text(boxes[def.index]));
}

template <std::size_t N>
bool BoxesDiffer(const std::array<NumberBox, N>& defs, const std::array<ui::TextBox*, 57>& boxes)
{
    bool differs = false;
    for (const NumberBox& def : defs) differs = NumberDiffers(Text(boxes[def.index]), def.field(Prj)) || differs;
    return differs;
}

/// The six M-φ boxes in two rows from grid row `row`, column `column` on:
/// M1..M3 (kN･m), then φ1..φ3 (10^-4 1/m); boxes[first + p] and boxes[first + 3 + p].
void AddMphiBoxes(ui::Frame* frame, QGridLayout* form, int row, std::array<ui::TextBox*, 57>& boxes, int first,
                  int column = 0)
{
    constexpr int kMphiBoxWidth = 68;  // pixels: "4000.000" under the bundled font
    const char* captions[2] = {"M (kN･m)", "φ (10⁻⁴/m)"};
    for (int line = 0; line < 2; ++line) {
        auto* boxesRow = new QHBoxLayout;
        boxesRow->addWidget(NewLabel(captions[line], frame));
        boxesRow->addStretch();
        for (int p = 0; p < 3; ++p) {
            boxes[first + 3 * line + p] = NewNumberBox(frame);
            boxes[first + 3 * line + p]->setFixedWidth(kMphiBoxWidth);
            boxesRow->addWidget(boxes[first + 3 * line + p]);
        }
        form->addLayout(boxesRow, row + line, column, 1, -1);
    }
}

/// Margins and spacing of a frame that shares the page with a figure.
QGridLayout* Tight(QGridLayout* form)
{
    form->setContentsMargins(9, 4, 9, 4);
    form->setVerticalSpacing(2);
    return form;
}

QString Item(const ui::DropList* list, int index) { return list->List(index); }

}  // namespace

JobukoScreen::JobukoScreen(ScreenHost& host, KihonScreen& kihon, QObject* parent)
    : QObject(parent),
      host_(host),
      kihon_(kihon)
{
    ui::TabControl* tab = host_.ScreenTab(2);
    BuildPage0(tab->Frame(0));
    BuildPage1(tab->Frame(1));
    BuildPage2(tab->Frame(2));
    BuildPage3(tab->Frame(3));
    BuildPage4(tab->Frame(4));
    Set_LinearLists();
    Set_GridofJijyu();
    Set_GridofGLength();
    Set_GridofGLength();
    Set_GridofHoro();
    Set_GridofHoroLen();
    Set_GridofBlock();
    Set_CellEditors();
    WireHandlers();
    Bt_gm2_Click(0);
}

// Every overlay editor lies in its grid's container, hidden and disabled.
void JobukoScreen::Set_CellEditors()
{
    auto textEditor = [](ui::FlexGrid* grid) {
        auto* editor = new ui::TextBox(grid->parentWidget());
        editor->SetAlignment(ui::Align::Right);
        editor->SetBackColor(kOverlayEditorColor);
        CloseEditor(editor);
        return editor;
    };
    Txt_gm100 = textEditor(GridofJijyu);
    for (int i = 0; i < 3; ++i) Txt_gm220[i] = textEditor(GridofBlock[i]);
    Txt_gm300 = textEditor(GridofGLength);
    Txt_gm200 = textEditor(GridofHoroLen);
    for (ui::DropList* list : Cmb_gm22) {
        list->setStyleSheet(QString("QComboBox { background: %1; }").arg(ui::ToQColor(kOverlayEditorColor).name()));
        CloseEditor(list);
    }
}

void JobukoScreen::WireHandlers()
{
    for (int i = 0; i <= 56; ++i) {
        ui::TextBox* box = Txt_gm11[i];
        if (!box) continue;
        box->GotFocus = [this, i] { Txt_gm11_GotFocus(i); };
        box->DblClick = [box] { SelectAll(box); };
        box->LostFocus = [this, i] { Txt_gm11_LostFocus(i); };
    }
    GridofJijyu->Click = [this] { GridofJijyu_Click(); };
    GridofJijyu->DblClick = [this] { GridofJijyu_DblClick(); };
    GridofJijyu->KeyPress = [this](int& key) { GridofJijyu_KeyPress(key); };
    for (int i = 0; i < 3; ++i) {
        GridofBlock[i]->Click = [this, i] { GridofBlock_Click(i); };
        GridofBlock[i]->GotFocus = [this, i] { GridofBlock_GotFocus(i); };
        GridofBlock[i]->DblClick = [this, i] { GridofBlock_DblClick(i); };
        GridofBlock[i]->KeyPress = [this, i](int& key) { GridofBlock_KeyPress(i, key); };
        Cmb_gm22[i]->KeyPress = [this, i](int& key) { Cmb_gm22_KeyPress(i, key); };
        Cmb_gm22[i]->LostFocus = [this, i] { Cmb_gm22_LostFocus(i); };
        Txt_gm220[i]->GotFocus = [this, i] { SelectByEditMode(Txt_gm220[i], Scr.CellEditMode); };
        Txt_gm220[i]->KeyPress = [this, i](int& key) { Txt_gm220_KeyPress(i, key); };
        Txt_gm220[i]->LostFocus = [this, i] { Txt_gm220_LostFocus(i); };
        // Tab goes through every cell of the member rows, the attribute lists included.
        GridofBlock[i]->SetTabStops([](int, int) { return true; });
        ui::FlexGrid* grid = GridofBlock[i];
        Txt_gm220[i]->TabKey = [this, i, grid](bool forward) {
            if (NotANumber(Text(Txt_gm220[i]))) {
                ShowRefusal(kBadValueMessage);  // the editor keeps the text to be mended
                return true;
            }
            return Tab_AfterCommit(
                grid, Txt_gm220[i], Scr.JobukoEditCell, Scr.JobukoCell, forward, [this, i] { Txt_gm220_LostFocus(i); });
        };
        Cmb_gm22[i]->TabKey = [this, i, grid](bool forward) {
            return Tab_AfterCommit(
                grid, Cmb_gm22[i], Scr.JobukoEditCell, Scr.JobukoCell, forward, [this, i] { Cmb_gm22_LostFocus(i); });
        };
    }
    GridofJijyu->SetTabStops([](int, int) { return true; });
    GridofGLength->SetTabStops([](int, int) { return true; });
    GridofHoroLen->SetTabStops([](int, int col) { return col >= 4 && col <= 8; });  // L1 .. P3
    Txt_gm100->TabKey = [this](bool forward) {
        return Tab_AfterCommit(
            GridofJijyu, Txt_gm100, Scr.JobukoEditCell, Scr.JobukoCell, forward, [this] { Txt_gm100_LostFocus(); });
    };
    Txt_gm200->TabKey = [this](bool forward) {
        return Tab_AfterCommit(
            GridofHoroLen, Txt_gm200, Scr.HoroLenEditCell, Scr.HoroLenCell, forward, [this] { Txt_gm200_LostFocus(); });
    };
    Txt_gm300->TabKey = [this](bool forward) {
        return Tab_AfterCommit(
            GridofGLength, Txt_gm300, Scr.GLengthEditCell, Scr.GLengthCell, forward, [this] { Txt_gm300_LostFocus(); });
    };
    GridofGLength->Click = [this] { GridofGLength_Click(); };
    GridofGLength->DblClick = [this] { GridofGLength_DblClick(); };
    GridofGLength->KeyPress = [this](int& key) { GridofGLength_KeyPress(key); };
    GridofHoroLen->Click = [this] { GridofHoroLen_Click(); };
    GridofHoroLen->DblClick = [this] { GridofHoroLen_DblClick(); };
    GridofHoroLen->KeyPress = [this](int& key) { GridofHoroLen_KeyPress(key); };
    Txt_gm100->KeyPress = [this](int& key) { Txt_gm100_KeyPress(key); };
    Txt_gm100->LostFocus = [this] { Txt_gm100_LostFocus(); };
    for (ui::TextBox* editor : {Txt_gm300, Txt_gm200})
        editor->GotFocus = [editor] { SelectByEditMode(editor, Scr.CellEditMode); };
    Txt_gm200->KeyPress = [this](int& key) { Txt_gm200_KeyPress(key); };
    Txt_gm200->LostFocus = [this] { Txt_gm200_LostFocus(); };
    Txt_gm300->KeyPress = [this](int& key) { Txt_gm300_KeyPress(key); };
    Txt_gm300->LostFocus = [this] { Txt_gm300_LostFocus(); };
    for (int f : {0, 1, 15, 2, 3, 22, 7, 23, 8})
        Frm_gm2[f]->MouseMove = [this, f](int, int, double, double) { Frm_gm2_MouseMove(f); };
    for (int i = 0; i < 4; ++i) {
        Op_gm2[i]->Click = [this, i] { Op_gm2_Click(i); };
    }
}

// ---------------------------------------------------------------------------
// Layout

void JobukoScreen::BuildPage0(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    Frm_gm2[0] = NewFrame("ブロック諸元", page);
    auto* block = new QGridLayout(Frm_gm2[0]);
    AddNumberRows(Frm_gm2[0], block, 0, Txt_gm11, {{24, "舗装厚 (m)"}, {0, "上部工勾配 (％)"}});
    // The list beside the caption takes no part in any value: kept, not shown.
    Cmb_gm20 = new ui::DropList(Frm_gm2[0]);
    Cmb_gm20->SetVisible(false);
    block->addWidget(NewLabel("RC床版自重", Frm_gm2[0]), 2, 0, 1, 2);
    GridofJijyu = new ui::FlexGrid(Frm_gm2[0]);
    block->addWidget(GridofJijyu, 3, 0, 1, 2, Qt::AlignLeft);
    Bt_gm22[0] = new ui::CommandButton("曲げ剛性の算定", Frm_gm2[0]);
    block->addWidget(Bt_gm22[0], 4, 0, 1, 2);
    block->setRowStretch(5, 1);  // room to spare goes below, the caption staying over its grid
    Bt_gm22[0]->Click = [this] { Bt_gm22_Click(0); };

    Frm_gm2[1] = NewFrame("連接版諸元", page);
    AddNumberRows(Frm_gm2[1],
                  Tight(new QGridLayout(Frm_gm2[1])),
                  0,
                  Txt_gm11,
                  {{1, "連接版厚さ (m)"},
                   {2, "連接版自重 (kN/m3)"},
                   {3, "連接版舗装厚 (m)"},
                   {4, "舗装自重 (kN/m3)"},
                   {5, "連接版勾配 (％)"}});
    for (int i = 1; i <= 5; ++i) Txt_gm11[i]->setFixedWidth(64);  // the slab's values are short; room for the figure

    Frm_gm2[15] = NewFrame("上部工断面性能", page);
    auto* model = new QGridLayout(Frm_gm2[15]);
    GridofBlock[0] = new ui::FlexGrid(Frm_gm2[15]);
    model->addWidget(GridofBlock[0], 0, 0, Qt::AlignLeft | Qt::AlignTop);
    AddMphiBoxes(Frm_gm2[15], model, 1, Txt_gm11, 26);
    Cmb_gm22[0] = new ui::DropList(Frm_gm2[15]);
    Cmb_gm22[0]->SetVisible(false);  // the in-cell list of the attribute columns

    // The block, slab and member-model figures at one place, one shown at a time.
    for (int p : {0, 1, 6}) {
        Pic_bm2[p] = NewFigurePicture(("Pic_bm2_" + std::to_string(p)).c_str(),
                                      page,
                                      figures::kBlockPictureWidthTwips,
                                      figures::kBlockPictureHeightTwips);
        grid->addWidget(Pic_bm2[p], 0, 2, Qt::AlignRight | Qt::AlignTop);
    }
    grid->addWidget(Frm_gm2[0], 0, 0, 2, 1);
    grid->addWidget(Frm_gm2[1], 0, 1);
    grid->addWidget(Frm_gm2[15], 1, 1, 1, 2);
    Pic_bm2[1]->setVisible(false);
    Pic_bm2[6]->setVisible(false);
    grid->setColumnStretch(1, 1);
}

// The cap-beam figure (333 x 267 pixels) stands top right; the two input
// frames and the three buttons beside it, the stacked sub-frames below in
// one band, their M-φ boxes beside their grids.
void JobukoScreen::BuildPage1(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(4);
    Frm_gm2[2] = NewFrame("受梁－桁長諸元", page);
    auto* length = Tight(new QGridLayout(Frm_gm2[2]));
    AddNumberRows(
        Frm_gm2[2], length, 0, Txt_gm11, {{6, "a (m)"}, {7, "b (m)"}, {8, "c (m)"}, {9, "d (m)"}, {10, "e (m)"}});
    Bt_gm22[1] = new ui::CommandButton("曲げ剛性の算定", Frm_gm2[2]);
    length->addWidget(Bt_gm22[1], 5, 0, 1, 2);
    length->setRowStretch(6, 1);
    Bt_gm22[1]->Click = [this] { Bt_gm22_Click(1); };

    Frm_gm2[3] = NewFrame("受梁－断面諸元", page);
    auto* section = Tight(new QGridLayout(Frm_gm2[3]));
    AddNumberRows(Frm_gm2[3], section, 0, Txt_gm11, {{11, "f (m)"}, {12, "g (m)"}});
    auto* hFrame = NewFrame("h の寸法", Frm_gm2[3]);
    GridofGLength = new ui::FlexGrid(hFrame);
    auto* hLayout = new QVBoxLayout(hFrame);
    hLayout->setContentsMargins(6, 2, 6, 4);
    hLayout->addWidget(GridofGLength);
    section->addWidget(hFrame, 2, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    section->setRowStretch(3, 1);
    GridofGLength->LostFocus = [this] { GridofGLength_LostFocus(); };
    // i and the dimension after it lie below the frame's edge: kept, not seen.
    for (int index : {13, 14}) {
        Txt_gm11[index] = NewNumberBox(Frm_gm2[3]);
        Txt_gm11[index]->setVisible(false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    const char* captions[3] = {"受梁-桁長の断面性能", "受梁-断面の断面性能", "その他の設定"};
    for (int i = 0; i < 3; ++i) {
        Bt_gm2[i] = new ui::CommandButton(QString::fromUtf8(captions[i]), page);
        buttons->addWidget(Bt_gm2[i]);
        Bt_gm2[i]->Click = [this, i] { Bt_gm2_Click(i); };
    }

    // The three stacked sub-frames.
    Frm_gm2[17] = NewFrame("受梁－桁長の断面性能", page);
    auto* partModel = Tight(new QGridLayout(Frm_gm2[17]));
    GridofBlock[1] = new ui::FlexGrid(Frm_gm2[17]);
    partModel->addWidget(GridofBlock[1], 0, 0, 3, 1, Qt::AlignLeft | Qt::AlignTop);
    Cmb_gm24 = new ui::DropList(Frm_gm2[17]);
    partModel->addWidget(Cmb_gm24, 0, 1, Qt::AlignLeft);
    AddMphiBoxes(Frm_gm2[17], partModel, 1, Txt_gm11, 32, 1);
    Cmb_gm22[1] = new ui::DropList(Frm_gm2[17]);
    Cmb_gm22[1]->SetVisible(false);
    Cmb_gm24->Click = [this] { Cmb_gm24_Click(); };

    Frm_gm2[18] = NewFrame("受梁－断面の断面性能", page);
    auto* sectModel = new QHBoxLayout(Frm_gm2[18]);
    sectModel->setContentsMargins(9, 2, 9, 4);
    Frm_gm2[20] = NewFrame("受梁(水平部)の断面性能", Frm_gm2[18]);
    auto* horizontal = Tight(new QGridLayout(Frm_gm2[20]));
    Cmb_gm23[0] = new ui::DropList(Frm_gm2[20]);
    horizontal->addWidget(NewLabel("属性", Frm_gm2[20]), 0, 0);
    horizontal->addWidget(Cmb_gm23[0], 0, 1);
    AddMphiBoxes(Frm_gm2[20], horizontal, 1, Txt_gm11, 44);
    Frm_gm2[21] = NewFrame("受梁(鉛直部)の断面性能", Frm_gm2[18]);
    auto* vertical = Tight(new QGridLayout(Frm_gm2[21]));
    Cmb_gm25 = new ui::DropList(Frm_gm2[21]);
    Cmb_gm23[1] = new ui::DropList(Frm_gm2[21]);
    vertical->addWidget(NewLabel("幅 (m)", Frm_gm2[21]), 0, 0);
    vertical->addWidget(Cmb_gm25, 0, 1);
    vertical->addWidget(NewLabel("属性", Frm_gm2[21]), 0, 2);
    vertical->addWidget(Cmb_gm23[1], 0, 3);
    AddMphiBoxes(Frm_gm2[21], vertical, 1, Txt_gm11, 50);
    sectModel->addWidget(Frm_gm2[20]);
    sectModel->addWidget(Frm_gm2[21]);
    Cmb_gm25->Click = [this] { Cmb_gm25_Click(); };

    Frm_gm2[16] = NewFrame("その他設定", page);
    auto* other = Tight(new QGridLayout(Frm_gm2[16]));
    Frm_gm2[4] = NewFrame("単位体積重量", Frm_gm2[16]);
    AddNumberRows(Frm_gm2[4], Tight(new QGridLayout(Frm_gm2[4])), 0, Txt_gm11, {{15, "単位体積重量 (kN/m3)"}});
    Frm_gm2[10] = NewFrame("受梁(水平部)の断面のとり方", Frm_gm2[16]);
    auto* sectMode = new QVBoxLayout(Frm_gm2[10]);
    sectMode->setContentsMargins(9, 2, 9, 4);
    sectMode->setSpacing(0);
    const char* modes[3] = {"連接部 + 杭頭部の長さを使用", "連接部 + 一般部の長さを使用", "連接部の長さを使用"};
    for (int i = 0; i < 3; ++i) {
        Op_gm21[i] = new ui::OptionButton(QString::fromUtf8(modes[i]), Frm_gm2[10]);
        sectMode->addWidget(Op_gm21[i]);
    }
    Frm_gm2[14] = NewFrame("ホロー桁との結合条件", Frm_gm2[16]);
    auto* joint = new QHBoxLayout(Frm_gm2[14]);
    joint->setContentsMargins(9, 2, 9, 4);
    Op_gm21[3] = new ui::OptionButton("剛結", Frm_gm2[14]);
    Op_gm21[4] = new ui::OptionButton("ピン", Frm_gm2[14]);
    joint->addWidget(Op_gm21[3]);
    joint->addWidget(Op_gm21[4]);
    other->addWidget(Frm_gm2[4], 0, 0);
    other->addWidget(Frm_gm2[14], 1, 0);
    other->addWidget(Frm_gm2[10], 0, 1, 2, 1);

    Pic_bm2[2] =
        NewFigurePicture("Pic_bm2_2", page, figures::kCapBeamPictureWidthTwips, figures::kCapBeamPictureHeightTwips);
    grid->addWidget(Frm_gm2[2], 0, 0);
    grid->addWidget(Frm_gm2[3], 0, 1);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->addWidget(Pic_bm2[2], 0, 2, 2, 1, Qt::AlignRight | Qt::AlignTop);
    for (int f : {17, 18, 16}) grid->addWidget(Frm_gm2[f], 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
}

void JobukoScreen::BuildPage2(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    Frm_gm2[11] = NewFrame("断面性能", page);
    auto* section = new QGridLayout(Frm_gm2[11]);
    section->addWidget(NewLabel("名称", Frm_gm2[11]), 0, 0);
    Cmb_gm21 = new ui::DropList(Frm_gm2[11]);
    section->addWidget(Cmb_gm21, 0, 1, 1, 2);
    auto* steps = new QHBoxLayout;
    Bt_gm21 = NewStepButtons(Frm_gm2[11], steps, [this](int i) { Bt_gm21_Click(i); });
    steps->addSpacing(12);  // the girder count beside the buttons leaves room for the figure
    steps->addWidget(NewLabel("桁本数 (本)", Frm_gm2[11]));
    Txt_gm11[16] = NewNumberBox(Frm_gm2[11]);
    steps->addWidget(Txt_gm11[16]);
    section->addLayout(steps, 1, 1, 1, 3);
    const char* titles[2] = {"コンクリート総断面", "ＰＣ鋼材換算断面"};
    for (int j = 0; j < 2; ++j) {
        section->addWidget(NewLabel(titles[j], Frm_gm2[11]), 2, j * 2, 1, 2);
        GridofHoro[j] = new ui::FlexGrid(Frm_gm2[11]);
        section->addWidget(GridofHoro[j], 3, j * 2, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    }
    Cmb_gm21->Click = [this] { Cmb_gm21_Click(); };

    // Tighter than the other frames: the three stand beside the figure's full height.
    Tight(section);
    Frm_gm2[5] = NewFrame("単位体積重量", page);
    AddNumberRows(Frm_gm2[5],
                  Tight(new QGridLayout(Frm_gm2[5])),
                  0,
                  Txt_gm11,
                  {{17, "ホロー桁 (kN/m3)"}, {18, "桁間コンクリート (kN/m3)"}});
    Frm_gm2[12] = NewFrame("ヤング係数", page);
    AddNumberRows(Frm_gm2[12],
                  Tight(new QGridLayout(Frm_gm2[12])),
                  0,
                  Txt_gm11,
                  {{23, "ホロー桁 (kN/mm2)"}, {25, "桁間コンクリート (kN/mm2)"}});

    HoroSectionPic =
        NewFigurePicture("Pic_bm2_3", page, figures::kHoroPictureWidthTwips, figures::kHoroPictureHeightTwips);
    figures::Set_HoroSectionPicture(*HoroSectionPic);  // its user unit
    Pic_bm2[3] = HoroSectionPic;
    // the section's values on the left, its figure beside them
    grid->addWidget(Frm_gm2[11], 0, 0);
    grid->addWidget(Frm_gm2[5], 1, 0);
    grid->addWidget(Frm_gm2[12], 2, 0);
    grid->addWidget(Pic_bm2[3], 0, 1, 4, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
}

// The girder-length figure (715 x 165 pixels) across the top, the grids below.
void JobukoScreen::BuildPage3(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(4);
    Frm_gm2[13] = NewFrame("桁長諸元", page);
    GridofHoroLen = new ui::FlexGrid(Frm_gm2[13]);
    auto* lengths = new QVBoxLayout(Frm_gm2[13]);
    lengths->setContentsMargins(9, 2, 9, 4);
    lengths->addWidget(GridofHoroLen);
    Frm_gm2[19] = NewFrame("ホロー桁の断面性能", page);
    auto* model = Tight(new QGridLayout(Frm_gm2[19]));
    GridofBlock[2] = new ui::FlexGrid(Frm_gm2[19]);
    model->addWidget(GridofBlock[2], 0, 0, 3, 1, Qt::AlignLeft | Qt::AlignTop);
    AddMphiBoxes(Frm_gm2[19], model, 1, Txt_gm11, 38, 1);
    Cmb_gm22[2] = new ui::DropList(Frm_gm2[19]);
    Cmb_gm22[2]->SetVisible(false);
    Pic_bm2[5] = NewFigurePicture(
        "Pic_bm2_5", page, figures::kHoroLengthPictureWidthTwips, figures::kHoroLengthPictureHeightTwips);
    figures::Set_FigurePicture(
        *Pic_bm2[5], figures::kHoroLengthPictureWidthTwips, figures::kHoroLengthPictureHeightTwips, true);
    grid->addWidget(Pic_bm2[5], 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(Frm_gm2[13], 1, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(Frm_gm2[19], 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
}

// The curb inputs in one column beside the curb figure (367 x 333 pixels).
void JobukoScreen::BuildPage4(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(4);
    const char* sides[2] = {"海側地覆", "陸側地覆"};
    for (int s = 0; s < 2; ++s) {
        Frm_gm2[22 + s] = NewFrame(sides[s], page);
        auto* side = Tight(new QGridLayout(Frm_gm2[22 + s]));
        AddNumberRows(Frm_gm2[22 + s], side, 0, Txt_gm11, {{20 + s, "幅 (m)"}});
        Frm_gm2[7 + s] = NewFrame("形状", Frm_gm2[22 + s]);
        auto* shape = new QHBoxLayout(Frm_gm2[7 + s]);
        shape->setContentsMargins(9, 2, 9, 4);
        for (int k = 0; k < 2; ++k) {
            Op_gm2[2 * s + k] = new ui::OptionButton(k == 0 ? "パターンA" : "パターンB", Frm_gm2[7 + s]);
            shape->addWidget(Op_gm2[2 * s + k]);
        }
        side->addWidget(Frm_gm2[7 + s], 1, 0, 1, 2);
        grid->addWidget(Frm_gm2[22 + s], s, 0);
    }
    ui::Frame* curb = NewFrame("地覆", page);
    AddNumberRows(curb, Tight(new QGridLayout(curb)), 0, Txt_gm11, {{22, "舗装厚 (m)"}});
    Frm_gm2[9] = NewFrame("単位体積重量", page);
    AddNumberRows(
        Frm_gm2[9], Tight(new QGridLayout(Frm_gm2[9])), 0, Txt_gm11, {{19, "地覆 (kN/m3)"}, {56, "舗装 (kN/m3)"}});
    Pic_bm2[4] = NewFigurePicture("Pic_bm2_4", page, figures::kCurbPictureWidthTwips, figures::kCurbPictureHeightTwips);
    figures::Set_FigurePicture(*Pic_bm2[4], figures::kCurbPictureWidthTwips, figures::kCurbPictureHeightTwips, true);
    grid->addWidget(curb, 2, 0);
    grid->addWidget(Frm_gm2[9], 3, 0);
    grid->addWidget(Pic_bm2[4], 0, 1, 5, 1, Qt::AlignRight | Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(4, 1);
}

// ---------------------------------------------------------------------------
// Set-up

void JobukoScreen::Set_LinearLists()
{
    for (ui::DropList* list : Cmb_gm22) {
        FillList(list, LinearItems());
        list->SetListIndex(0);
    }
    for (ui::DropList* list : Cmb_gm23) {
        FillList(list, LinearItems());
        list->SetText("線形");
    }
}

void JobukoScreen::Set_GridofJijyu()
{
    GridofJijyu->SetRows(kJijyuShownRows + 1);
    GridofJijyu->SetCols(3);
    GridofJijyu->SetFixedRows(1);
    GridofJijyu->SetFixedCols(1);
    for (int c = 0; c < 3; ++c) GridofJijyu->SetFixedAlignment(c, ui::CellAlign::CenterCenter);
    GridofJijyu->SetTextMatrix(0, 1, "(m)");
    GridofJijyu->SetTextMatrix(0, 2, "(kN/m2)");
    GridofJijyu->SetColWidth(1, 900);
    GridofJijyu->SetColWidth(2, 900);
    const int w = GridofJijyu->CellWidth();
    GridofJijyu->SetColWidth(0, 400);
    SizeGrid(GridofJijyu, 2 * w + 490, 9 * GridofJijyu->CellHeight() + 336);
}

void JobukoScreen::Set_GridofGLength()
{
    GridofGLength->SetRows(5);
    GridofGLength->SetCols(2);
    GridofGLength->SetFixedRows(1);
    GridofGLength->SetFixedCols(1);
    GridofGLength->SetColAlignment(0, ui::CellAlign::CenterCenter);
    GridofGLength->SetFixedAlignment(0, ui::CellAlign::CenterCenter);
    GridofGLength->SetFixedAlignment(1, ui::CellAlign::CenterCenter);
    GridofGLength->SetTextMatrix(0, 0, "杭列");
    GridofGLength->SetTextMatrix(0, 1, "h(m)");
    SizeGrid(GridofGLength, 2 * GridofGLength->CellWidth() + 120, 5 * GridofGLength->CellHeight() + 170);
}

void JobukoScreen::Set_GridofHoro()
{
    for (int j = 0; j < 2; ++j) {
        ui::FlexGrid* grid = GridofHoro[j];
        grid->SetCols(2);
        grid->SetRows(kHoroPropColumns);
        grid->SetFixedRows(0);
        grid->SetFixedCols(1);
        grid->SetColAlignment(0, ui::CellAlign::CenterCenter);
        grid->SetFixedAlignment(0, ui::CellAlign::CenterCenter);
        for (int k = 0; k < kHoroPropColumns; ++k) grid->SetTextMatrix(k, 0, QString::fromUtf8(HoroPropNames(j)[k]));
        grid->SetColWidth(0, 1100);
        grid->SetColWidth(1, 1100);
        grid->SetColAlignment(1, ui::CellAlign::RightCenter);
        SizeGrid(grid, grid->ColWidth(0) + grid->ColWidth(1) + 60, kHoroPropColumns * grid->RowHeight(0) + 60);
    }
}

void JobukoScreen::Set_GridofHoroLen()
{
    GridofHoroLen->SetCols(9);
    GridofHoroLen->SetRows(2);
    GridofHoroLen->SetFixedRows(1);
    GridofHoroLen->SetFixedCols(1);
    GridofHoroLen->SetColAlignment(0, ui::CellAlign::CenterCenter);
    const char* headings[8] = {"SL", "GL", "KS", "L1", "L2", "P1", "P2", "P3"};
    for (int c = 1; c <= 8; ++c) {
        GridofHoroLen->SetTextMatrix(0, c, headings[c - 1]);
        GridofHoroLen->SetColWidth(c, 700);
    }
    GridofHoroLen->SetColWidth(0, 700);
    for (int c = 0; c <= 8; ++c) GridofHoroLen->SetFixedAlignment(c, ui::CellAlign::CenterCenter);
    SizeGrid(GridofHoroLen, 9 * GridofHoroLen->CellWidth() + 243, 5 * GridofHoroLen->CellHeight() + 160);
}

void JobukoScreen::Set_GridofBlock()
{
    const char* headings[7] = {
        "i端剛域長", "j端剛域長", "部材1属性", "部材2属性", "部材3属性", "部材1長さ", "部材2長さ"};
    for (ui::FlexGrid* grid : GridofBlock) {
        grid->SetCols(kBlockGridCols);
        grid->SetRows(2);
        grid->SetFixedCols(1);
        grid->SetFixedRows(1);
        grid->SetColWidth(0, grid->ColWidth(0) - 100);
        for (int c = 1; c <= 7; ++c) {
            grid->SetTextMatrix(0, c, QString::fromUtf8(headings[c - 1]));
            grid->SetColWidth(c, kBlockColumnTwips);
        }
        grid->SetRowHeight(0, 480);  // the headings take two lines
        grid->setWordWrap(true);
        grid->setTextElideMode(Qt::ElideNone);
        SizeGrid(grid, kBlockGridTwips, grid->RowHeight(0) + 3 * grid->RowHeight(1) + 60);
    }
}

void JobukoScreen::Set_HoroList()
{
    std::vector<std::string> names;
    for (int i = 0; i < HoroCount && i < kHoroCatalogSlots; ++i) names.push_back(HoroCatalog[i].Name);
    FillList(Cmb_gm21, names);
    Cmb_gm21->SetListIndex(0);
}

void JobukoScreen::Set_BeamPartList()
{
    FillList(Cmb_gm24, {"杭頭部", "一般部", "ハンチ部"});
    Scr.BeamShownIndex[0] = -1;
    Cmb_gm24->SetListIndex(0);
}

// ---------------------------------------------------------------------------
// Grids and lists

void JobukoScreen::Fill_GridofJijyu()
{
    Set_GridofJijyu();
    JijyuTable& table = Prj.Jobuko.Jijyu[Scr.CurDirNo == 1 ? 1 : 2];
    GridCells cells(*GridofJijyu);
    ::Fill_GridofJijyu(cells, table);
    // Wide enough for its columns and the vertical scroll bar under our font
    // (the classic 2306 / 2546 twips cut the weights off).
    const int columns = GridofJijyu->ColWidth(0) + GridofJijyu->ColWidth(1) + GridofJijyu->ColWidth(2);
    SizeGrid(GridofJijyu, columns + 360, GridofJijyu->Height());
    Draw_JobukoBlock(-1);
}

void JobukoScreen::Read_GridofJijyu(Project& prj)
{
    const double closing = Scr.CurDirNo == 1 ? ValOf(kihon_.Txt_gm01(1)) : ValOf(kihon_.Txt_gm01(0));
    ::Read_GridofJijyu(GridCells(*GridofJijyu), prj.Jobuko.Jijyu[Scr.CurDirNo == 1 ? 1 : 2], closing);
}

void JobukoScreen::Fill_GridofHoro(int index)
{
    if (index < 0 || index >= kHoroCatalogSlots) return;
    for (int j = 0; j < 2; ++j) {
        GridCells cells(*GridofHoro[j]);
        ::Fill_GridofHoro(cells, j, HoroCatalog[index]);
    }
}

void JobukoScreen::Fill_GridofGLength()
{
    GridCells cells(*GridofGLength);
    ::Fill_GridofGLength(cells, Prj);
    const int n = Prj.Jobuko.BeamCount;
    SizeGrid(GridofGLength, 2 * GridofGLength->CellWidth() + (n + 1 < 6 ? 120 : 360), GridofGLength->Height());
}

void JobukoScreen::Fill_BeamWidthList()
{
    const BeamWidthList list = BeamWidthItems(Prj, Scr.ScreenKuiCount, kihon_.BeamsPara(), kihon_.BeamsPerp());
    FillList(Cmb_gm25, list.items);
    if (list.stoppedAtZero) {
        Cmb_gm25->SetEnabled(false);
        return;
    }
    Cmb_gm25->SetEnabled(true);
    Scr.BeamShownIndex[1] = -1;
    if (Cmb_gm25->ListCount() > 0) Cmb_gm25->SetListIndex(0);
}

void JobukoScreen::Fill_GridofHoroLen(int dir)
{
    GridCells cells(*GridofHoroLen);
    ::Fill_GridofHoroLen(cells, Prj, dir);
    const int tested = dir != 0 ? Scr.ScreenKuiCount[1] : Prj.ExamPosCount[0];
    SizeGrid(GridofHoroLen,
             9 * GridofHoroLen->CellWidth() + (tested > 5 ? 483 : 243),
             5 * GridofHoroLen->CellHeight() + 160);
}

void JobukoScreen::Fill_GridofBlock(int g, int dir)
{
    const int rows = BlockGridRows(kihon_.RcPier(), g, dir > 0, kihon_.BeamsPerp(), Prj.ExamPosCount);
    GridCells cells(*GridofBlock[g]);
    ::Fill_GridofBlock(cells, Prj.Jobuko.BlockModel, g, rows);
    SizeGrid(
        GridofBlock[g], rows >= 6 ? kBlockGridTwips + 240 : kBlockGridTwips, GridofBlock[g]->Height());  // a scroll bar
    if (g == 0 || g == 2) ShowSlot(26 + 6 * g, g);
}

void JobukoScreen::Read_GridofBlock(int g, Project& prj)
{
    ::Read_GridofBlock(GridCells(*GridofBlock[g]), prj.Jobuko.BlockModel, g);
    if (g == 0 || g == 2) StoreSlot(26 + 6 * g, g, prj);
}

void JobukoScreen::ShowSlot(int firstBox, int slot)
{
    const auto& model = Prj.Jobuko.BlockModel;
    if (slot < 0 || slot >= static_cast<int>(model.MphiM.size())) return;
    for (int p = 0; p < 3; ++p) {
        SetText(Txt_gm11[firstBox + p], Shown(model.MphiM[slot][p], "#0.000"));
        SetText(Txt_gm11[firstBox + 3 + p], Shown(model.MphiPhi[slot][p], "#0.000"));
    }
}

void JobukoScreen::StoreSlot(int firstBox, int slot, Project& prj)
{
    auto& model = prj.Jobuko.BlockModel;
    if (slot < 0 || slot >= static_cast<int>(model.MphiM.size())) return;
    for (int p = 0; p < 3; ++p) {
        model.MphiM[slot][p] = ValOf(Text(Txt_gm11[firstBox + p]));
        model.MphiPhi[slot][p] = ValOf(Text(Txt_gm11[firstBox + 3 + p]));
    }
}

void JobukoScreen::Update_HoroLenTab()
{
    ui::TabControl* tab = host_.ScreenTab(2);
    if (!HoroLenTabUsable(GridCells(*GridofGLength), Prj, Scr.ScreenKuiCount, kihon_.PcPier())) {
        tab->SetTabEnabled(3, false);
        return;
    }
    tab->SetTabEnabled(3, true);
    Fill_GridofHoroLen(kihon_.BeamsPerp() ? 0 : 1);
    Draw_HoroLength(1, 0);
}

// ---------------------------------------------------------------------------
// Show, check, store

void JobukoScreen::Show()
{
    ui::TabControl* tab = host_.ScreenTab(2);
    const bool pc = kihon_.PcPier();
    for (int page : {1, 2, 4}) tab->SetTabEnabled(page, pc);
    tab->SetTabEnabled(0, !(pc && Prj.SlabWidth == 0));

    Fill_GridofJijyu();
    ShowBoxes(std::array<NumberBox, 4>{kBothBoxes[0], kBothBoxes[1], kBothBoxes[2], kBothBoxes[3]}, Txt_gm11);
    Frm_gm2[1]->SetEnabled(Prj.SlabWidth != 0);
    ShowBoxes(std::array<NumberBox, 5>{kBothBoxes[4], kBothBoxes[5], kBothBoxes[6], kBothBoxes[7], kBothBoxes[8]},
              Txt_gm11);

    const int d = StudyDir();
    if (kihon_.RcPier()) {
        Fill_GridofBlock(0, d);
    } else {
        Fill_GridofBlock(1, d);
        Fill_GridofBlock(2, d);
    }

    if (pc) {
        ShowBoxes(kBeamBoxes, Txt_gm11);
        Fill_GridofGLength();
        Cmb_gm21->SetText(
            Item(Cmb_gm21, Prj.HoroSectNo < Cmb_gm21->ListCount() ? Prj.HoroSectNo : Cmb_gm21->ListCount() - 1));
        const int16_t mode = Prj.Jobuko.BeamSectMode;
        Op_gm21[mode == 0 ? 0 : mode == 1 ? 1 : 2]->SetValue(true);
        Op_gm21[Prj.Jobuko.HoroJoint == 0 ? 3 : 4]->SetValue(true);

        ShowSlot(44, 3);
        const int part = Cmb_gm24->ListIndex();
        if (part >= 0 && part < 3) ShowSlot(32, kPartSlots[part]);
        Cmb_gm23[0]->SetText(Item(Cmb_gm23[0], Prj.Jobuko.BlockModel.BeamAttr[0]));
        Cmb_gm23[1]->SetText(Item(Cmb_gm23[1], Prj.Jobuko.BlockModel.BeamAttr[1]));
        Fill_BeamWidthList();
        SetText(Txt_gm11[16], Shown(Prj.Jobuko.HoroPerGirder, "#0"));
        ShowBoxes(kGirderBoxes, Txt_gm11);

        if (ValOf(Text(Txt_gm11[11])) > 0 && ValOf(Text(Txt_gm11[12])) > 0) {
            tab->SetTabEnabled(3, pc);
            Fill_GridofHoroLen(kihon_.BeamsPerp() ? 0 : 1);
            Draw_HoroLength(1, 0);
        }

        ShowBoxes(kDeckSurfaceBoxes, Txt_gm11);
        for (int s = 0; s < 2; ++s) {
            SetText(Txt_gm11[20 + s], Shown(Prj.Jobuko.Curb[s].Width, "#0.000"));
            Op_gm2[Prj.Jobuko.Curb[s].Pattern == 0 ? 2 * s : 2 * s + 1]->SetValue(true);
        }
        Fill_GridofJijyu();
    }

    // The figures the screen opens with (the block's ends Fill_GridofJijyu).
    Draw_ConnectSlab(-1);
    figures::Draw_BeamLength(*Pic_bm2[2], -1);
    Draw_BlockNonlinModel(-1);
}

void JobukoScreen::StoreInto(Project& prj)
{
    StoreBoxes(kBothBoxes, Txt_gm11, prj);
    if (kihon_.RcPier()) {
        Read_GridofJijyu(prj);
        Read_GridofBlock(0, prj);
    } else {
        Read_GridofBlock(1, prj);
        Read_GridofBlock(2, prj);
    }
    if (!kihon_.PcPier()) return;

    StoreBoxes(kBeamBoxes, Txt_gm11, prj);
    prj.Jobuko.BeamSectMode = ThreeWay(Op_gm21[0]->Value(), Op_gm21[1]->Value());
    prj.Jobuko.HoroJoint = TwoWayElse(Op_gm21[3]->Value());
    ::Read_GridofGLength(GridCells(*GridofGLength), prj);

    auto& model = prj.Jobuko.BlockModel;
    StoreSlot(44, 3, prj);
    const int part = ListCode(Cmb_gm24);
    if (part < 3) StoreSlot(32, kPartSlots[part], prj);
    model.BeamAttr[0] = ListCode(Cmb_gm23[0]);
    model.BeamAttr[1] = ListCode(Cmb_gm23[1]);
    const std::vector<std::string> widths = Items(Cmb_gm25);
    model.VertWidthCount = static_cast<int16_t>(std::min<std::size_t>(widths.size(), kMaxVertWidths));
    if (!widths.empty()) {
        const int k = ListCode(Cmb_gm25);
        if (k < model.VertWidthCount) StoreSlot(50, kWidthSlot0 + k, prj);
        for (int i = 0; i < model.VertWidthCount; ++i) model.VertWidth[i] = ValOf(widths[i]);
    }

    prj.HoroSectNo = ListCode(Cmb_gm21);
    prj.Jobuko.HoroPerGirder = ValInt16(Text(Txt_gm11[16]));
    StoreBoxes(kGirderBoxes, Txt_gm11, prj);
    GridCells lengths(*GridofHoroLen);
    const int dir = prj.BeamDir != 0 ? 1 : 0;
    ::Read_GridofHoroLen(lengths, prj, Scr.ScreenKuiCount[dir]);
    Cal_GirderSpans(prj, dir);  // with the h just read
    StoreBoxes(kDeckSurfaceBoxes, Txt_gm11, prj);
    for (int s = 0; s < 2; ++s) {
        prj.Jobuko.Curb[s].Width = ValOf(Text(Txt_gm11[20 + s]));
        prj.Jobuko.Curb[s].Pattern = TwoWayElse(Op_gm2[2 * s]->Value());
    }
}

void JobukoScreen::Store() { StoreInto(Prj); }

bool JobukoScreen::Check()
{
    bool differs = JijyuDiffers(GridCells(*GridofJijyu), Prj.Jobuko.Jijyu[Scr.CurDirNo == 1 ? 1 : 2]);
    differs = BoxesDiffer(kBothBoxes, Txt_gm11) || differs;
    if (Prj.PierType == 0) {
        differs = BoxesDiffer(kBeamBoxes, Txt_gm11) || differs;
        differs = GLengthDiffers(GridCells(*GridofGLength), Prj) || differs;
        differs = ThreeWay(Op_gm21[0]->Value(), Op_gm21[1]->Value()) != Prj.Jobuko.BeamSectMode || differs;
        const int16_t sect = Prj.HoroSectNo;
        differs = Item(Cmb_gm21, sect) != Cmb_gm21->Text() || sect < 0 || differs;
        differs = NumberDiffers(Text(Txt_gm11[16]), Prj.Jobuko.HoroPerGirder) || differs;
        differs = BoxesDiffer(kGirderBoxes, Txt_gm11) || differs;
        differs = BoxesDiffer(kDeckSurfaceBoxes, Txt_gm11) || differs;
        for (int s = 0; s < 2; ++s) {
            differs = NumberDiffers(Text(Txt_gm11[20 + s]), Prj.Jobuko.Curb[s].Width) || differs;
            differs = TwoWayDiffers(Op_gm2[2 * s]->Value(), Prj.Jobuko.Curb[s].Pattern) || differs;
        }
    }
    // What else the store writes: the joint, the member model and the girder
    // lengths. A store into a copy shows what it would change.
    Project stored = Prj;
    StoreInto(stored);
    differs = stored.Jobuko.HoroJoint != Prj.Jobuko.HoroJoint || differs;
    differs = !(stored.Jobuko.BlockModel == Prj.Jobuko.BlockModel) || differs;
    if (kihon_.PcPier()) {
        const int dir = Prj.BeamDir != 0 ? 1 : 0;
        differs = HoroLenDiffers(GridCells(*GridofHoroLen), Prj, Scr.ScreenKuiCount[dir]) || differs;
    }
    return differs;
}

// ---------------------------------------------------------------------------
// Figures

void JobukoScreen::Draw_JobukoBlock(int16_t FocusIndex)
{
    blockCentre_ = figures::Draw_JobukoBlock(*Pic_bm2[0], FocusIndex);
}

void JobukoScreen::Draw_JijyuDiagram()
{
    figures::JijyuDiagramInputs in;
    for (int r = 1; r < GridofJijyu->Rows(); ++r) {
        const std::string upper = S(GridofJijyu->TextMatrix(r, 1));
        in.rows.push_back({!upper.empty(), ValOf(upper), ValOf(S(GridofJijyu->TextMatrix(r, 2)))});
    }
    in.CurDirNo = Scr.CurDirNo;
    in.ScreenDeckWidth = Scr.ScreenDeckWidth;
    in.ScreenDeckLength = Scr.ScreenDeckLength;
    figures::Draw_JijyuDiagram(*Pic_bm2[0], blockCentre_, in, Prj.Jobuko.Jijyu);
}

void JobukoScreen::Draw_ConnectSlab(int16_t FocusIndex)
{
    Pic_bm2[1]->Cls();
    blockCentre_ = figures::CentreOf(*Pic_bm2[1]);
    figures::Draw_ConnectSlab(*Pic_bm2[1], FocusIndex, ValOf(Text(Txt_gm11[5])));
}

void JobukoScreen::Draw_BlockNonlinModel(int16_t FocusIndex)
{
    figures::Draw_BlockNonlinModel(*Pic_bm2[6], FocusIndex);
}

figures::HoroLengthInputs JobukoScreen::HoroLengthInputsOf(int Span, int FocusIndex) const
{
    figures::HoroLengthInputs in;
    const auto cell = [](const ui::FlexGrid* grid, int row, int col) {
        const bool inside = row >= 0 && row < grid->Rows() && col >= 0 && col < grid->Cols();
        return inside ? S(grid->TextMatrix(row, col)) : std::string();
    };
    const auto diameter = [](int row) {
        const auto& rows = Prj.Jobuko.BeamRows;
        return row >= 0 && row < static_cast<int>(rows.size()) ? rows[row].Width : 0.0;
    };
    in.SL = ValOf(cell(GridofHoroLen, Span, 1));
    in.D1 = diameter(Span);
    in.D2 = diameter(Span + 1);
    in.H1 = ValOf(cell(GridofGLength, Span, 1));
    in.H2 = ValOf(cell(GridofGLength, Span + 1, 1));
    in.caption = cell(GridofHoroLen, 0, FocusIndex);
    return in;
}

void JobukoScreen::Draw_HoroLength(int16_t Span, int16_t FocusIndex)
{
    Pic_bm2[5]->Cls();
    figures::Draw_HoroLength(*Pic_bm2[5], HoroLengthInputsOf(Span, FocusIndex), FocusIndex);
}

void JobukoScreen::Draw_Curb(int16_t FocusIndex, int16_t side)
{
    figures::CurbInputs in;
    in.patternB = {Op_gm2[1]->Value(), Op_gm2[3]->Value()};
    in.width = {ValOf(Text(Txt_gm11[20])), ValOf(Text(Txt_gm11[21]))};
    in.beamsAcross = kihon_.BeamsPerp();
    figures::Draw_Curb(*Pic_bm2[4], FocusIndex, side, in);
}

// Over a frame of inputs: its figure. The block page shows the picture of
// the frame (as drawn last); the cap-beam frames redraw theirs each time.
void JobukoScreen::Frm_gm2_MouseMove(int index)
{
    switch (index) {
    case 0:
    case 1:
    case 15: {
        const int shown = index == 0 ? 0 : index == 1 ? 1 : 6;
        for (int p : {0, 1, 6}) Pic_bm2[p]->setVisible(p == shown);
        break;
    }
    case 2: figures::Draw_BeamLength(*Pic_bm2[2], -1); break;
    case 3: figures::Draw_BeamSection(*Pic_bm2[2], -1); break;
    case 22:
    case 7:
        CurbSide = 0;
        Draw_Curb(-1, CurbSide);
        break;
    case 23:
    case 8:
        CurbSide = 1;
        Draw_Curb(-1, CurbSide);
        break;
    default: break;
    }
}

// A shape option draws its own side; the side kept for the pavement box stays.
void JobukoScreen::Op_gm2_Click(int index) { Draw_Curb(-1, index < 2 ? 0 : 1); }

// ---------------------------------------------------------------------------
// Handlers

void JobukoScreen::Cmb_gm21_Click()
{
    const int index = ListCode(Cmb_gm21);
    if (index >= Cmb_gm21->ListCount()) return;  // no entry: no catalogue section to show
    Scr.HoroListIndex = static_cast<int16_t>(index);
    HoroSectionPic->Cls();
    Fill_GridofHoro(index);
    figures::Draw_HoroSectionOfEdition(*HoroSectionPic, HoroEdition, figures::HoroSectionOf(HoroCatalog, index));
}

void JobukoScreen::Cmb_gm24_Click()
{
    const int i = ListCode(Cmb_gm24);
    if (i == Scr.BeamShownIndex[0] || i >= 3) return;
    if (Scr.BeamShownIndex[0] >= 0) StoreSlot(32, kPartSlots[Scr.BeamShownIndex[0]], Prj);
    ShowSlot(32, kPartSlots[i]);
    Scr.BeamShownIndex[0] = static_cast<int16_t>(i);
}

void JobukoScreen::Cmb_gm25_Click()
{
    const int i = ListCode(Cmb_gm25);
    if (i == Scr.BeamShownIndex[1] || i >= kMaxVertWidths) return;
    if (Scr.BeamShownIndex[1] >= 0) StoreSlot(50, kWidthSlot0 + Scr.BeamShownIndex[1], Prj);
    ShowSlot(50, kWidthSlot0 + i);
    Scr.BeamShownIndex[1] = static_cast<int16_t>(i);
}

void JobukoScreen::Follow_BasicSwitches(const BasicSwitches& switches)
{
    // The RC deck block: its section inputs and member model.
    Frm_gm2[0]->SetEnabled(switches.blockInputs);
    Frm_gm2[15]->SetEnabled(switches.blockInputs);
    for (int i = 26; i <= 31; ++i) Txt_gm11[i]->SetEnabled(switches.blockInputs);
    GridofBlock[0]->SetEnabled(switches.blockInputs);
    GridofBlock[0]->SetVisible(switches.blockInputs);
    // Across the cap beams the horizontal part is a section of its own;
    // along them the member model takes the cap beam's lengths.
    Frm_gm2[10]->SetEnabled(switches.crossesBeams);
    for (int i = 0; i < 3; ++i) Op_gm21[i]->SetEnabled(switches.crossesBeams);
    Bt_gm2[1]->SetEnabled(switches.crossesBeams);
    Bt_gm2[0]->SetEnabled(!switches.crossesBeams);
    Frm_gm2[19]->SetEnabled(switches.crossesBeams);
    Frm_gm2[19]->SetVisible(switches.crossesBeams);
}

void JobukoScreen::Bt_gm2_Click(int index)
{
    const std::array<int, 3> frames = {17, 18, 16};
    for (int i = 0; i < 3; ++i) {
        Frm_gm2[frames[i]]->SetVisible(i == index);
        Frm_gm2[frames[i]]->SetEnabled(i == index);
    }
}

void JobukoScreen::Bt_gm21_Click(int index)
{
    if (Cmb_gm21->ListCount() == 0) return;  // a step on an empty list does nothing
    Scr.HoroListIndex = static_cast<int16_t>(StepIndex(index, Scr.HoroListIndex, Cmb_gm21->ListCount()));
    Cmb_gm21->SetListIndex(Scr.HoroListIndex);
}

void JobukoScreen::Bt_gm22_Click(int index)
{
    RigidityInputs in;
    in.pavement = ValOf(Text(Txt_gm11[24]));
    in.a = ValOf(Text(Txt_gm11[6]));
    in.f = ValOf(Text(Txt_gm11[11]));
    in.g = ValOf(Text(Txt_gm11[12]));
    in.sectModeFG = Op_gm21[0]->Value();
    in.sectModeFGA = Op_gm21[1]->Value();
    in.widthItems = Items(Cmb_gm25);
    JobukoEI = Cal_jobukoEI(index, Prj, in, TributaryWidth);
    FrmEI dialog(JobukoEI, Prj.CalDirection, Prj.BeamDir, Cmb_gm21->window());
    dialog.exec();
}

void JobukoScreen::GridofGLength_LostFocus()
{
    if (ValOf(Text(Txt_gm11[11])) > 0 && ValOf(Text(Txt_gm11[12])) > 0) {
        if (kihon_.PcPier()) Fill_GridofHoroLen(kihon_.BeamsPerp() ? 0 : 1);
        Draw_HoroLength(1, 0);
    }
}

// ----- Typed values: Txt_gm11

void JobukoScreen::Txt_gm11_GotFocus(int index)
{
    // The M-φ boxes of the cap beam and the girder (32..55) keep their
    // selection; every other box selects all.
    if (index < 32 || index > 55) SelectAll(Txt_gm11[index]);
    // The figure of the box's quantity.
    if (index == 0 || index == 24) Draw_JobukoBlock(static_cast<int16_t>(index));
    if (index >= 1 && index <= 5) Draw_ConnectSlab(static_cast<int16_t>(index));
    if (index >= 20 && index <= 22) {
        if (index < 22) CurbSide = static_cast<int16_t>(index - 20);
        Draw_Curb(static_cast<int16_t>(index - 20), CurbSide);
    }
}

void JobukoScreen::Txt_gm11_LostFocus(int index)
{
    const auto check = [index](std::string_view text, std::string_view entered) {
        return Check_JobukoValue(index, text, entered);
    };
    if (!Check_TypedBox(Txt_gm11[index], check)) return;
    if (index == 0) Draw_JobukoBlock(0);
    if (index == 5) Draw_ConnectSlab(5);
    // The girder lengths need the cap-beam section f and g (PC pier).
    const bool sectionGiven = ValOf(Text(Txt_gm11[11])) > 0 && ValOf(Text(Txt_gm11[12])) > 0;
    host_.ScreenTab(2)->SetTabEnabled(3, sectionGiven && kihon_.PcPier());
}

// ----- In-cell editing

void JobukoScreen::GridofJijyu_Click()
{
    Draw_JobukoBlock(-1);
    Draw_JijyuDiagram();
}

void JobukoScreen::GridofJijyu_DblClick()
{
    Scr.JobukoCell = {static_cast<int16_t>(GridofJijyu->Row()), static_cast<int16_t>(GridofJijyu->Col())};
    Scr.JobukoEditCell = Scr.JobukoCell;
    SetText(Txt_gm100, S(GridofJijyu->Text()));
    OpenOverEditor(GridofJijyu, Txt_gm100);
    Scr.CellEditMode = kOpenedByDoubleClick;
}

void JobukoScreen::GridofJijyu_KeyPress(int& keyAscii)
{
    GridofJijyu_DblClick();
    const GridCell c = Scr.JobukoCell;
    SetText(Txt_gm100, KeyedEditorText(EditedGrid::Jijyu, keyAscii, S(GridofJijyu->TextMatrix(c.Row, c.Col))));
    CaretAtEnd(Txt_gm100);
    Scr.CellEditMode = KeyedEditMode(EditedGrid::Jijyu);
    keyAscii = 0;
}

namespace {

bool AttributeColumn(int col) { return col >= 3 && col <= 5; }

}  // namespace

void JobukoScreen::GridofBlock_Click(int index)
{
    ui::FlexGrid* grid = GridofBlock[index];
    Scr.JobukoCell = {static_cast<int16_t>(grid->Row()), static_cast<int16_t>(grid->Col())};
    Scr.JobukoEditCell = Scr.JobukoCell;
    Draw_BlockNonlinModel(Scr.JobukoCell.Col);
}

void JobukoScreen::GridofBlock_GotFocus(int)
{
    Draw_BlockNonlinModel(Scr.JobukoCell.Col);  // the column of the last click
}

void JobukoScreen::GridofBlock_DblClick(int index)
{
    ui::FlexGrid* grid = GridofBlock[index];
    Scr.JobukoCell = {static_cast<int16_t>(grid->Row()), static_cast<int16_t>(grid->Col())};
    Scr.JobukoEditCell = Scr.JobukoCell;
    if (AttributeColumn(grid->Col())) {
        // The item equal to the cell's text; the one shown last when none is.
        Cmb_gm22[index]->SetText(grid->Text());
        OpenOverEditor(grid, Cmb_gm22[index], 240);
    } else {
        SetText(Txt_gm220[index], S(grid->Text()));
        OpenOverEditor(grid, Txt_gm220[index]);
    }
    Scr.CellEditMode = kOpenedByDoubleClick;
}

void JobukoScreen::GridofBlock_KeyPress(int index, int& keyAscii)
{
    GridofBlock_DblClick(index);
    const GridCell c = Scr.JobukoCell;
    // An attribute cell's list opens on the cell's item: a key chooses none.
    if (!AttributeColumn(c.Col))
        SetText(Txt_gm220[index],
                KeyedEditorText(EditedGrid::Block, keyAscii, S(GridofBlock[index]->TextMatrix(c.Row, c.Col))));
    Scr.CellEditMode = KeyedEditMode(EditedGrid::Block);
    keyAscii = 0;
}

// Any character key writes the shown item and moves one column on; typed
// letters never choose an item.
void JobukoScreen::Cmb_gm22_KeyPress(int index, int& keyAscii)
{
    ui::FlexGrid* grid = GridofBlock[index];
    GridCell& c = Scr.JobukoCell;
    grid->SetTextMatrix(c.Row, c.Col, Cmb_gm22[index]->Text());
    c.Col = static_cast<int16_t>(c.Col + 1);
    grid->SetRow(c.Row);
    grid->SetCol(c.Col);
    grid->SetFocus();
    Cmb_gm22_LostFocus(index);
    keyAscii = 0;
}

void JobukoScreen::Cmb_gm22_LostFocus(int index)
{
    if (!Cmb_gm22[index]->Visible()) return;  // committed and closed already
    const GridCell c = Scr.JobukoEditCell;
    GridofBlock[index]->SetTextMatrix(c.Row, c.Col, Cmb_gm22[index]->Text());
    CloseEditor(Cmb_gm22[index]);
    Draw_BlockNonlinModel(-1);
}

void JobukoScreen::GridofGLength_Click()
{
    Scr.GLengthCell = {static_cast<int16_t>(GridofGLength->Row()), static_cast<int16_t>(GridofGLength->Col())};
}

void JobukoScreen::GridofGLength_DblClick()
{
    Scr.GLengthCell = {static_cast<int16_t>(GridofGLength->Row()), static_cast<int16_t>(GridofGLength->Col())};
    Scr.GLengthEditCell = Scr.GLengthCell;
    SetText(Txt_gm300, S(GridofGLength->Text()));
    OpenOverEditor(GridofGLength, Txt_gm300);
    Scr.CellEditMode = kOpenedByDoubleClick;
}

// The key goes into the editor only: a cell shows a value once its commit
// has accepted it.
void JobukoScreen::GridofGLength_KeyPress(int& keyAscii)
{
    GridofGLength_DblClick();
    SetText(Txt_gm300, KeyedEditorText(EditedGrid::GLength, keyAscii, S(GridofGLength->Text())));
    CaretAtEnd(Txt_gm300);
    Scr.CellEditMode = KeyedEditMode(EditedGrid::GLength);
    keyAscii = 0;
}

namespace {

bool GirderLengthColumn(int col) { return col >= 4 && col <= 8; }  // L1, L2, P1, P2, P3

}  // namespace

void JobukoScreen::GridofHoroLen_Click()
{
    // A refused length took the focus back: its editor still stands over
    // the cell it was opened on, which the cells keep designating.
    if (Txt_gm200->Visible()) return;
    Scr.HoroLenCell = {static_cast<int16_t>(GridofHoroLen->Row()), static_cast<int16_t>(GridofHoroLen->Col())};
    Scr.HoroLenEditCell = Scr.HoroLenCell;
    Draw_HoroLength(Scr.HoroLenCell.Row, Scr.HoroLenCell.Col);
}

void JobukoScreen::GridofHoroLen_DblClick()
{
    if (!GirderLengthColumn(GridofHoroLen->Col())) return;  // SL, GL and KS are derived
    Scr.HoroLenCell = {static_cast<int16_t>(GridofHoroLen->Row()), static_cast<int16_t>(GridofHoroLen->Col())};
    Scr.HoroLenEditCell = Scr.HoroLenCell;
    SetText(Txt_gm200, S(GridofHoroLen->Text()));
    OpenOverEditor(GridofHoroLen, Txt_gm200);
    Scr.CellEditMode = kOpenedByDoubleClick;
    Draw_HoroLength(Scr.HoroLenCell.Row, Scr.HoroLenCell.Col);
}

void JobukoScreen::GridofHoroLen_KeyPress(int& keyAscii)
{
    if (!GirderLengthColumn(GridofHoroLen->Col())) return;
    GridofHoroLen_DblClick();
    SetText(Txt_gm200, KeyedEditorText(EditedGrid::HoroLen, keyAscii, S(GridofHoroLen->Text())));
    Scr.CellEditMode = KeyedEditMode(EditedGrid::HoroLen);
    keyAscii = 0;
}

// ----- Editor commits

// Tab in an editor commits it as leaving it does; an editor the commit left
// open holds a refused text and keeps the focus. Otherwise Tab goes on from
// the edited cell.
bool JobukoScreen::Tab_AfterCommit(ui::FlexGrid* grid, ui::ControlBase* editor, GridCell edited, GridCell& current,
                                   bool forward, const std::function<void()>& commit)
{
    commit();
    if (editor->Visible()) return true;
    current = Tab_FromCell(grid, edited, forward);
    return true;
}

bool JobukoScreen::Check_JijyuRow(const std::string& text)
{
    const GridCell c = Scr.JobukoCell;
    // The block's extent along the study direction, as typed on screen 1.
    const double extent = ValOf(kihon_.Txt_gm01(Scr.CurDirNo == 1 ? 1 : 0));
    const std::string above = c.Row > 1 ? S(GridofJijyu->TextMatrix(c.Row - 1, 1)) : std::string();
    const JijyuRowRefusal refusal = ::Check_JijyuRow(c.Row, c.Col, text, above, extent);
    if (refusal == JijyuRowRefusal::None) return true;
    ShowRefusal(JijyuRowMessage(refusal, Scr.CurDirNo));
    if (refusal == JijyuRowRefusal::NotFromTop) {
        // The row cannot be typed: the editor closes, the grid takes the focus.
        SelectAll(Txt_gm100);
        Txt_gm100->SetVisible(false);
        GridofJijyu->SetFocus();
    } else {
        SelectAll(Txt_gm100);
    }
    return false;
}

// An emptied bound takes its range out: refused while the range has a
// weight, the editor showing the bound before; a range without weight goes
// whole (its weight cell is emptied too, and the ranges below move up).
bool JobukoScreen::Keep_JijyuRange(GridCell c, const std::string& text)
{
    if (JijyuBoundEmptyingDropsWeight(c.Col, text, S(GridofJijyu->TextMatrix(c.Row, 2)))) {
        ShowRefusal(kRowHoldsValuesMessage);
        SetText(Txt_gm100, S(GridofJijyu->TextMatrix(c.Row, c.Col)));
        SelectAll(Txt_gm100);
        Txt_gm100->TakeFocusBack();
        return false;
    }
    if (c.Col == 1 && text.empty()) GridofJijyu->SetTextMatrix(c.Row, 2, "");
    return true;
}

void JobukoScreen::Txt_gm100_KeyPress(int& keyAscii)
{
    if (keyAscii != kKeyEnter) return;
    const std::string text = Text(Txt_gm100);
    if (NotANumber(text)) {
        ShowRefusal(kBadValueMessage);
        return;
    }
    if (!Check_JijyuRow(text)) {
        if (!Txt_gm100->Visible()) keyAscii = 0;
        return;
    }
    if (Scr.JobukoCell.Col == 2 && Refuse_EmptiedCell(Txt_gm100, CellText(GridofJijyu, Scr.JobukoCell))) {
        keyAscii = 0;
        return;
    }
    if (!Keep_JijyuRange(Scr.JobukoCell, text)) {
        keyAscii = 0;
        return;
    }
    GridCell& c = Scr.JobukoCell;
    const std::string cell = CommittedCellText(text, "0.00");
    // A negative weight is refused before it reaches the cell.
    if (c.Col == 2 && ValOf(cell) < 0) {
        ShowRefusal(kNegativeWeightMessage);
        SelectAll(Txt_gm100);
        keyAscii = 0;
        return;
    }
    GridofJijyu->SetTextMatrix(c.Row, c.Col, Q(cell));
    const NextJijyuCell next = Next_JijyuCell(c, GridofJijyu->Rows());
    if (next.grows) GridofJijyu->SetRows(GridofJijyu->Rows() + 1);
    c = next.cell;
    GridCells cells(*GridofJijyu);
    Pack_GridofJijyu(cells);
    GridofJijyu->SetRow(c.Row);
    GridofJijyu->SetCol(c.Col);
    Scr.EnterCommitted = kEnterCommitted;
    GridofJijyu->SetFocus();
    keyAscii = 0;
}

void JobukoScreen::Txt_gm100_LostFocus()
{
    // Hidden by the refusal of a row that cannot be typed yet: only closes.
    if (Scr.EnterCommitted != kEnterCommitted && Txt_gm100->Visible()) {
        const std::string text = Text(Txt_gm100);
        if (NotAnEmptyOrNonNegativeNumber(text)) {
            ShowRefusal(kBadValueMessage);
            Txt_gm100->TakeFocusBack();
            return;
        }
        if (!Check_JijyuRow(text)) {
            Txt_gm100->TakeFocusBack();  // nothing when the refusal closed it
            return;
        }
        const GridCell edited = Scr.JobukoEditCell;
        if (edited.Col == 2 && Refuse_EmptiedCell(Txt_gm100, CellText(GridofJijyu, edited))) return;
        if (!Keep_JijyuRange(Scr.JobukoEditCell, text)) return;
        const GridCell c = Scr.JobukoEditCell;
        GridofJijyu->SetTextMatrix(c.Row, c.Col, Q(CommittedCellText(text, "#0.00")));
        GridCells cells(*GridofJijyu);
        Pack_GridofJijyu(cells);
    }
    Scr.EnterCommitted = 0;
    CloseEditor(Txt_gm100);
    Draw_JobukoBlock(-1);
    Draw_JijyuDiagram();
}

bool JobukoScreen::Enter_Length(ui::FlexGrid* grid, ui::TextBox* editor, GridCell& cell, const char* pattern,
                                const std::function<GridCell(GridCell)>& next)
{
    const std::string text = Text(editor);
    if (NotANonNegativeNumber(text)) {
        ShowRefusal(kBadValueMessage);
        return false;
    }
    grid->SetTextMatrix(cell.Row, cell.Col, Q(CommittedCellText(text, pattern)));
    cell = next(cell);
    grid->SetRow(cell.Row);
    grid->SetCol(cell.Col);
    grid->SetFocus();
    return true;
}

void JobukoScreen::Txt_gm200_KeyPress(int& keyAscii)
{
    if (keyAscii != kKeyEnter) return;
    const auto next = [this](GridCell c) { return Next_HoroLenCell(c, GridofHoroLen->Rows(), GridofHoroLen->Cols()); };
    if (!Enter_Length(GridofHoroLen, Txt_gm200, Scr.HoroLenCell, "#0.00", next)) return;
    Txt_gm200_LostFocus();
    keyAscii = 0;
}

void JobukoScreen::Txt_gm200_LostFocus()
{
    if (!Txt_gm200->Visible()) return;  // committed and closed already
    const std::string text = Text(Txt_gm200);
    if (NotANonNegativeNumber(text)) {
        ShowRefusal(kBadValueMessage);
        Txt_gm200->TakeFocusBack();
        return;
    }
    const GridCell c = Scr.HoroLenEditCell;
    GridofHoroLen->SetTextMatrix(c.Row, c.Col, Q(CommittedCellText(text, "#0.00")));
    Draw_HoroLength(Scr.HoroLenCell.Row, 0);
    CloseEditor(Txt_gm200);
}

void JobukoScreen::Txt_gm220_KeyPress(int index, int& keyAscii)
{
    if (keyAscii != kKeyEnter) return;
    const std::string text = Text(Txt_gm220[index]);
    if (NotANumber(text)) {
        ShowRefusal(kBadValueMessage);  // the editor stays open, the cell keeps its value
        return;
    }
    ui::FlexGrid* grid = GridofBlock[index];
    GridCell& c = Scr.JobukoCell;
    if (Refuse_EmptiedCell(Txt_gm220[index], CellText(grid, c))) {
        keyAscii = 0;
        return;
    }
    grid->SetTextMatrix(c.Row, c.Col, Q(CommittedCellText(text, "#0.00")));
    c = Next_BlockCell(c, grid->Rows(), grid->Cols());
    grid->SetRow(c.Row);
    grid->SetCol(c.Col);
    grid->SetFocus();
    Scr.EnterCommitted = kEnterCommitted;
    Txt_gm220_LostFocus(index);
    keyAscii = 0;
}

void JobukoScreen::Txt_gm220_LostFocus(int index)
{
    if (!Txt_gm220[index]->Visible()) return;  // committed and closed already
    if (Scr.EnterCommitted != kEnterCommitted) {
        const std::string text = Text(Txt_gm220[index]);
        const GridCell c = Scr.JobukoEditCell;
        if (Refuse_EmptiedCell(Txt_gm220[index], CellText(GridofBlock[index], c))) return;
        if (NotANumber(text))
            ShowRefusal(kBadValueMessage);  // the cell keeps its value
        else
            GridofBlock[index]->SetTextMatrix(c.Row, c.Col, Q(CommittedCellText(text, "#0.00")));
    }
    Scr.EnterCommitted = 0;
    CloseEditor(Txt_gm220[index]);
    Draw_BlockNonlinModel(-1);
}

void JobukoScreen::Txt_gm300_KeyPress(int& keyAscii)
{
    if (keyAscii != kKeyEnter) return;
    const auto next = [this](GridCell c) { return Next_GLengthCell(c, GridofGLength->Rows()); };
    if (!Enter_Length(GridofGLength, Txt_gm300, Scr.GLengthCell, "#0.000", next)) return;
    Txt_gm300_LostFocus();
    keyAscii = 0;
}

void JobukoScreen::Txt_gm300_LostFocus()
{
    if (!Txt_gm300->Visible()) return;  // committed and closed already
    const std::string text = Text(Txt_gm300);
    if (NotANonNegativeNumber(text)) {
        ShowRefusal(kBadValueMessage);  // the editor stays open
        Txt_gm300->TakeFocusBack();
        return;
    }
    const GridCell c = Scr.GLengthEditCell;
    GridofGLength->SetTextMatrix(c.Row, c.Col, Q(CommittedCellText(text, "#0.000")));
    CloseEditor(Txt_gm300);
    if (kihon_.PcPier()) Update_HoroLenTab();
}
