// Screen 2's controls on the five pages of Tab_gm(1).

#include "main/screens/jobuko_controls.h"

#include "main/figures/cap_beam.h"
#include "main/figures/curb.h"
#include "main/figures/horo_length.h"
#include "main/figures/horo_section.h"
#include "main/figures/jobuko_block.h"
#include "main/screens/screenwidgets.h"
#include "platform/ui/picturebox_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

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
        // The column span of -1 runs to the layout's last column, so both lines use the full width
        // from `column` on, however many columns the frame has.
        form->addLayout(boxesRow, row + line, column, 1, -1);
    }
}

/// Margins and spacing of a frame that shares the page with a figure.
QGridLayout* Tight(QGridLayout* form)
{
    // Changes the layout it is given and returns the same pointer, so a call can wrap a layout as
    // it is created and pass it straight on.
    form->setContentsMargins(9, 4, 9, 4);
    form->setVerticalSpacing(2);
    return form;
}
}  // namespace

// Three columns: the block frame fills column 0 over both rows, the slab frame and the figures
// share row 0, and the member model lies under those two. The indexes of Txt_gm11 are spread over
// the five builders, which together fill 0 to 56 once each.
void JobukoControls::BuildPage0(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    Frm_gm2[0] = NewFrame("ブロック諸元", page);
    auto* block = new QGridLayout(Frm_gm2[0]);
    // The two number rows take layout rows 0 and 1, so the caption starts at row 2. Another entry
    // here would mean moving everything below it down.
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
    // Must follow AddNumberRows, which creates boxes 1 to 5; before it these entries are null.
    for (int i = 1; i <= 5; ++i) Txt_gm11[i]->setFixedWidth(64);  // the slab's values are short; room for the figure

    Frm_gm2[15] = NewFrame("上部工断面性能", page);
    auto* model = new QGridLayout(Frm_gm2[15]);
    GridofBlock[0] = new ui::FlexGrid(Frm_gm2[15]);
    model->addWidget(GridofBlock[0], 0, 0, Qt::AlignLeft | Qt::AlignTop);
    // Boxes 26 to 31, the range ShowSlot and StoreSlot use for grid 0. They take rows 1 and 2,
    // below the grid.
    AddMphiBoxes(Frm_gm2[15], model, 1, Txt_gm11, 26);
    // Given a parent but added to no layout, so it can be placed freely over a cell of the grid; a
    // layout would fix its position.
    Cmb_gm22[0] = new ui::DropList(Frm_gm2[15]);
    Cmb_gm22[0]->SetVisible(false);  // the in-cell list of the attribute columns

    // The block, slab and member-model figures at one place, one shown at a time.
    for (int p : {0, 1, 6}) {
        // The temporary name string lives until the whole call has returned, so c_str() stays
        // valid inside it.
        Pic_bm2[p] = NewFigurePicture(("Pic_bm2_" + std::to_string(p)).c_str(),
                                      page,
                                      figures::kBlockPictureWidthTwips,
                                      figures::kBlockPictureHeightTwips);
        // All three go into the same layout cell, which QGridLayout allows. They would lie on top
        // of each other if more than one were visible.
        grid->addWidget(Pic_bm2[p], 0, 2, Qt::AlignRight | Qt::AlignTop);
    }
    grid->addWidget(Frm_gm2[0], 0, 0, 2, 1);
    grid->addWidget(Frm_gm2[1], 0, 1);
    grid->addWidget(Frm_gm2[15], 1, 1, 1, 2);
    // Leaves picture 0 as the one shown at first.
    Pic_bm2[1]->setVisible(false);
    Pic_bm2[6]->setVisible(false);
    // Spare width goes to the slab frame's column, while the figure keeps its size at the right
    // edge.
    grid->setColumnStretch(1, 1);
}

// The cap-beam figure (333 x 267 pixels) stands top right; the two input
// frames and the three buttons beside it, the stacked sub-frames below in
// one band, their M-φ boxes beside their grids.
void JobukoControls::BuildPage1(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(4);
    Frm_gm2[2] = NewFrame("受梁－桁長諸元", page);
    auto* length = Tight(new QGridLayout(Frm_gm2[2]));
    // Five rows, 0 to 4, then the button in row 5. The empty row 6 takes the spare height, so the
    // inputs stay together at the top.
    AddNumberRows(
        Frm_gm2[2], length, 0, Txt_gm11, {{6, "a (m)"}, {7, "b (m)"}, {8, "c (m)"}, {9, "d (m)"}, {10, "e (m)"}});
    Bt_gm22[1] = new ui::CommandButton("曲げ剛性の算定", Frm_gm2[2]);
    length->addWidget(Bt_gm22[1], 5, 0, 1, 2);
    length->setRowStretch(6, 1);

    Frm_gm2[3] = NewFrame("受梁－断面諸元", page);
    auto* section = Tight(new QGridLayout(Frm_gm2[3]));
    AddNumberRows(Frm_gm2[3], section, 0, Txt_gm11, {{11, "f (m)"}, {12, "g (m)"}});
    // A local frame without an entry in Frm_gm2: code that shows or hides frames by index reaches
    // it through its parent, Frm_gm2[3].
    auto* hFrame = NewFrame("h の寸法", Frm_gm2[3]);
    GridofGLength = new ui::FlexGrid(hFrame);
    auto* hLayout = new QVBoxLayout(hFrame);
    hLayout->setContentsMargins(6, 2, 6, 4);
    hLayout->addWidget(GridofGLength);
    section->addWidget(hFrame, 2, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    section->setRowStretch(3, 1);
    // i and the dimension after it lie below the frame's edge: kept, not seen.
    for (int index : {13, 14}) {
        // Created although hidden, so that Txt_gm11 has no null entry at 13 and 14 for code that
        // reads the boxes by index.
        Txt_gm11[index] = NewNumberBox(Frm_gm2[3]);
        Txt_gm11[index]->setVisible(false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    const char* captions[3] = {"受梁-桁長の断面性能", "受梁-断面の断面性能", "その他の設定"};
    for (int i = 0; i < 3; ++i) {
        Bt_gm2[i] = new ui::CommandButton(QString::fromUtf8(captions[i]), page);
        buttons->addWidget(Bt_gm2[i]);
    }

    // The three stacked sub-frames.
    Frm_gm2[17] = NewFrame("受梁－桁長の断面性能", page);
    auto* partModel = Tight(new QGridLayout(Frm_gm2[17]));
    GridofBlock[1] = new ui::FlexGrid(Frm_gm2[17]);
    // The three rows match what stands to the right: the part list in row 0 and the two M-φ lines
    // in rows 1 and 2. With a span of one, the grid's height would push those lines down.
    partModel->addWidget(GridofBlock[1], 0, 0, 3, 1, Qt::AlignLeft | Qt::AlignTop);
    Cmb_gm24 = new ui::DropList(Frm_gm2[17]);
    partModel->addWidget(Cmb_gm24, 0, 1, Qt::AlignLeft);
    // Boxes 32 to 37. Fill_GridofBlock does not load them with the grid, since their values depend
    // on the part selected in Cmb_gm24 just above.
    AddMphiBoxes(Frm_gm2[17], partModel, 1, Txt_gm11, 32, 1);
    // Like the list on the first page, it belongs to the frame but to no layout, so it can lie
    // over a cell of GridofBlock[1].
    Cmb_gm22[1] = new ui::DropList(Frm_gm2[17]);
    Cmb_gm22[1]->SetVisible(false);

    Frm_gm2[18] = NewFrame("受梁－断面の断面性能", page);
    auto* sectModel = new QHBoxLayout(Frm_gm2[18]);
    sectModel->setContentsMargins(9, 2, 9, 4);
    // Frames 20 and 21 are children of frame 18, so they appear and disappear with it and need no
    // switching of their own.
    Frm_gm2[20] = NewFrame("受梁(水平部)の断面性能", Frm_gm2[18]);
    auto* horizontal = Tight(new QGridLayout(Frm_gm2[20]));
    Cmb_gm23[0] = new ui::DropList(Frm_gm2[20]);
    horizontal->addWidget(NewLabel("属性", Frm_gm2[20]), 0, 0);
    horizontal->addWidget(Cmb_gm23[0], 0, 1);
    // Boxes 44 to 49 for the horizontal part; the vertical part follows with 50 to 55. Both start
    // at row 1, below the row of lists.
    AddMphiBoxes(Frm_gm2[20], horizontal, 1, Txt_gm11, 44);
    Frm_gm2[21] = NewFrame("受梁(鉛直部)の断面性能", Frm_gm2[18]);
    auto* vertical = Tight(new QGridLayout(Frm_gm2[21]));
    // Fill_BeamWidthList fills this list and disables it when its item list stopped at a zero
    // width.
    Cmb_gm25 = new ui::DropList(Frm_gm2[21]);
    Cmb_gm23[1] = new ui::DropList(Frm_gm2[21]);
    vertical->addWidget(NewLabel("幅 (m)", Frm_gm2[21]), 0, 0);
    vertical->addWidget(Cmb_gm25, 0, 1);
    vertical->addWidget(NewLabel("属性", Frm_gm2[21]), 0, 2);
    vertical->addWidget(Cmb_gm23[1], 0, 3);
    AddMphiBoxes(Frm_gm2[21], vertical, 1, Txt_gm11, 50);
    sectModel->addWidget(Frm_gm2[20]);
    sectModel->addWidget(Frm_gm2[21]);

    Frm_gm2[16] = NewFrame("その他設定", page);
    auto* other = Tight(new QGridLayout(Frm_gm2[16]));
    Frm_gm2[4] = NewFrame("単位体積重量", Frm_gm2[16]);
    AddNumberRows(Frm_gm2[4], Tight(new QGridLayout(Frm_gm2[4])), 0, Txt_gm11, {{15, "単位体積重量 (kN/m3)"}});
    Frm_gm2[10] = NewFrame("受梁(水平部)の断面のとり方", Frm_gm2[16]);
    auto* sectMode = new QVBoxLayout(Frm_gm2[10]);
    sectMode->setContentsMargins(9, 2, 9, 4);
    sectMode->setSpacing(0);
    const char* modes[3] = {"連接部 + 杭頭部の長さを使用", "連接部 + 一般部の長さを使用", "連接部の長さを使用"};
    // Op_gm21 holds two separate questions: 0 to 2 are how the section is taken, 3 and 4 the rigid
    // or pinned joint below. A loop over the whole array would mix them.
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
    // Spans both rows, so the three options stand beside the unit weight and the joint frames,
    // which are stacked in column 0.
    other->addWidget(Frm_gm2[10], 0, 1, 2, 1);

    Pic_bm2[2] =
        NewFigurePicture("Pic_bm2_2", page, figures::kCapBeamPictureWidthTwips, figures::kCapBeamPictureHeightTwips);
    grid->addWidget(Frm_gm2[2], 0, 0);
    grid->addWidget(Frm_gm2[3], 0, 1);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->addWidget(Pic_bm2[2], 0, 2, 2, 1, Qt::AlignRight | Qt::AlignTop);
    // The three frames share one cell across the full width, so they are alternatives for the same
    // band. None is hidden here, unlike the spare figures of the first page.
    for (int f : {17, 18, 16}) grid->addWidget(Frm_gm2[f], 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    // The shared band takes the spare height, and the inputs and buttons above keep theirs.
    grid->setRowStretch(2, 1);
}

void JobukoControls::BuildPage2(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    Frm_gm2[11] = NewFrame("断面性能", page);
    auto* section = new QGridLayout(Frm_gm2[11]);
    section->addWidget(NewLabel("名称", Frm_gm2[11]), 0, 0);
    Cmb_gm21 = new ui::DropList(Frm_gm2[11]);
    section->addWidget(Cmb_gm21, 0, 1, 1, 2);
    auto* steps = new QHBoxLayout;
    // Makes the four buttons and places them in `steps`. The callback is empty because the
    // builders wire nothing. The call has to come before the spacing and the girder count to keep
    // the buttons on the left.
    Bt_gm21 = NewStepButtons(Frm_gm2[11], steps, [](int) {});
    steps->addSpacing(12);  // the girder count beside the buttons leaves room for the figure
    steps->addWidget(NewLabel("桁本数 (本)", Frm_gm2[11]));
    Txt_gm11[16] = NewNumberBox(Frm_gm2[11]);
    steps->addWidget(Txt_gm11[16]);
    section->addLayout(steps, 1, 1, 1, 3);
    const char* titles[2] = {"コンクリート総断面", "ＰＣ鋼材換算断面"};
    for (int j = 0; j < 2; ++j) {
        // Each half takes two of the four columns: j = 0 starts at column 0 and j = 1 at column 2,
        // the title in row 2 and its grid in row 3.
        section->addWidget(NewLabel(titles[j], Frm_gm2[11]), 2, j * 2, 1, 2);
        GridofHoro[j] = new ui::FlexGrid(Frm_gm2[11]);
        section->addWidget(GridofHoro[j], 3, j * 2, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    }

    // Tighter than the other frames: the three stand beside the figure's full height.
    Tight(section);
    Frm_gm2[5] = NewFrame("単位体積重量", page);
    AddNumberRows(Frm_gm2[5],
                  Tight(new QGridLayout(Frm_gm2[5])),
                  0,
                  Txt_gm11,
                  {{17, "ホロー桁 (kN/m3)"}, {18, "桁間コンクリート (kN/m3)"}});
    Frm_gm2[12] = NewFrame("ヤング係数", page);
    // The indexes are not consecutive: 24 is the pavement thickness on the first page.
    AddNumberRows(Frm_gm2[12],
                  Tight(new QGridLayout(Frm_gm2[12])),
                  0,
                  Txt_gm11,
                  {{23, "ホロー桁 (kN/mm2)"}, {25, "桁間コンクリート (kN/mm2)"}});

    HoroSectionPic =
        NewFigurePicture("Pic_bm2_3", page, figures::kHoroPictureWidthTwips, figures::kHoroPictureHeightTwips);
    figures::Set_HoroSectionPicture(*HoroSectionPic);  // its user unit
    // Two names for one widget. Anything that replaces the picture has to set both, or the drawing
    // and the indexed access would part.
    Pic_bm2[3] = HoroSectionPic;
    // the section's values on the left, its figure beside them
    grid->addWidget(Frm_gm2[11], 0, 0);
    grid->addWidget(Frm_gm2[5], 1, 0);
    grid->addWidget(Frm_gm2[12], 2, 0);
    // Spans the three frames and the empty row 3. That row has the stretch, so the figure's extra
    // height goes there instead of pulling the frames apart.
    grid->addWidget(Pic_bm2[3], 0, 1, 4, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->setVerticalSpacing(2);
    // Column 2 is empty and takes the spare width, which keeps the figure close beside the values.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
}

// The girder-length figure (715 x 165 pixels) across the top, the grids below.
void JobukoControls::BuildPage3(QWidget* page)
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
    // Boxes 38 to 43, which is 26 + 6 * 2, the start Fill_GridofBlock and Read_GridofBlock work
    // out for grid 2. Moving them means changing that formula as well.
    AddMphiBoxes(Frm_gm2[19], model, 1, Txt_gm11, 38, 1);
    // The in-cell list for GridofBlock[2], hidden and outside the layout like the other two.
    Cmb_gm22[2] = new ui::DropList(Frm_gm2[19]);
    Cmb_gm22[2]->SetVisible(false);
    Pic_bm2[5] = NewFigurePicture(
        "Pic_bm2_5", page, figures::kHoroLengthPictureWidthTwips, figures::kHoroLengthPictureHeightTwips);
    figures::Set_FigurePicture(
        *Pic_bm2[5], figures::kHoroLengthPictureWidthTwips, figures::kHoroLengthPictureHeightTwips, true);
    // The figure spans both columns, so its width does not widen column 0, where the length grid
    // stands.
    grid->addWidget(Pic_bm2[5], 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(Frm_gm2[13], 1, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(Frm_gm2[19], 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
}

// The curb inputs in one column beside the curb figure (367 x 333 pixels).
void JobukoControls::BuildPage4(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(4);
    const char* sides[2] = {"海側地覆", "陸側地覆"};
    for (int s = 0; s < 2; ++s) {
        // The side index drives every array here: s = 0 uses frames 22 and 7, box 20 and options 0
        // and 1; s = 1 uses frames 23 and 8, box 21 and options 2 and 3.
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
    // Kept in a local variable, with no index in Frm_gm2; its box is still reached as
    // Txt_gm11[22].
    ui::Frame* curb = NewFrame("地覆", page);
    AddNumberRows(curb, Tight(new QGridLayout(curb)), 0, Txt_gm11, {{22, "舗装厚 (m)"}});
    Frm_gm2[9] = NewFrame("単位体積重量", page);
    // Box 56 is the last entry of Txt_gm11, after the M-φ boxes that end at 55, so the two unit
    // weights are not neighbours in the array.
    AddNumberRows(
        Frm_gm2[9], Tight(new QGridLayout(Frm_gm2[9])), 0, Txt_gm11, {{19, "地覆 (kN/m3)"}, {56, "舗装 (kN/m3)"}});
    Pic_bm2[4] = NewFigurePicture("Pic_bm2_4", page, figures::kCurbPictureWidthTwips, figures::kCurbPictureHeightTwips);
    figures::Set_FigurePicture(*Pic_bm2[4], figures::kCurbPictureWidthTwips, figures::kCurbPictureHeightTwips, true);
    grid->addWidget(curb, 2, 0);
    grid->addWidget(Frm_gm2[9], 3, 0);
    // Spans the four input rows and the empty row 4, whose stretch takes up the figure's extra
    // height so that the frames stay packed at the top.
    grid->addWidget(Pic_bm2[4], 0, 1, 5, 1, Qt::AlignRight | Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(4, 1);
}
