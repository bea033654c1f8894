// Screen 2's grids and lists: their set-up, fills and read-backs.

#include "main/screens/jobuko_grids.h"

#include "main/screens/core/cell_editing.h"

#include "main/model/catalog.h"
#include "main/screens/core/jobuko_editing.h"
#include "main/screens/core/jobuko_tables.h"
#include "main/screens/screenwidgets.h"

namespace {

// The member-model grids' columns, narrow enough for their M-φ boxes beside
// them under the cap-beam and girder figures.
constexpr int kBlockColumnTwips = 840;
// Seven value columns at 840 take 5880 of this, which leaves 900 for the row captions and the
// border. Fill_GridofBlock adds 240 once the rows need a scroll bar.
constexpr int kBlockGridTwips = 6780;

}  // namespace

// Holds a reference and copies nothing, so screen 1's controls must outlive this object. Their
// options and boxes are read afresh at each fill or read-back.
JobukoGrids::JobukoGrids(const KihonControls& kihon)
    : kihon_(kihon)
{
}

void JobukoGrids::Set_LinearLists()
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

void JobukoGrids::Set_GridofJijyu()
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
    // Read before column 0 is narrowed to 400. The width below is two of these cells plus 490,
    // that is the 400 of column 0 and 90 to spare.
    const int w = GridofJijyu->CellWidth();
    GridofJijyu->SetColWidth(0, 400);
    SizeGrid(GridofJijyu, 2 * w + 490, 9 * GridofJijyu->CellHeight() + 336);
}

void JobukoGrids::Set_GridofGLength()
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

void JobukoGrids::Set_GridofHoro()
{
    for (int j = 0; j < 2; ++j) {
        ui::FlexGrid* grid = GridofHoro[j];
        grid->SetCols(2);
        // The catalogue's columns become rows here: names in column 0, values in column 1, and no
        // heading row, hence zero fixed rows.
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

void JobukoGrids::Set_GridofHoroLen()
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
    // Nine cells across and five down. Fill_GridofHoroLen repeats this formula, so change both
    // together.
    SizeGrid(GridofHoroLen, 9 * GridofHoroLen->CellWidth() + 243, 5 * GridofHoroLen->CellHeight() + 160);
}

void JobukoGrids::Set_GridofBlock()
{
    const char* headings[7] = {
        "i端剛域長", "j端剛域長", "部材1属性", "部材2属性", "部材3属性", "部材1長さ", "部材2長さ"};
    for (ui::FlexGrid* grid : GridofBlock) {
        grid->SetCols(kBlockGridCols);
        grid->SetRows(2);
        grid->SetFixedCols(1);
        grid->SetFixedRows(1);
        // Taken from the present width, so a second call would narrow the column by another 100.
        grid->SetColWidth(0, grid->ColWidth(0) - 100);
        for (int c = 1; c <= 7; ++c) {
            grid->SetTextMatrix(0, c, QString::fromUtf8(headings[c - 1]));
            grid->SetColWidth(c, kBlockColumnTwips);
        }
        grid->SetRowHeight(0, 480);  // the headings take two lines
        grid->setWordWrap(true);
        grid->setTextElideMode(Qt::ElideNone);
        // Tall enough for the heading and three data rows. RowHeight(1) can be asked for because
        // SetRows(2) has already made that row.
        SizeGrid(grid, kBlockGridTwips, grid->RowHeight(0) + 3 * grid->RowHeight(1) + 60);
    }
}

void JobukoGrids::Set_HoroList()
{
    std::vector<std::string> names;
    // Names go in from entry 0 without gaps, so a list index is also the catalogue index. The slot
    // limit is the one Fill_GridofHoro checks.
    for (int i = 0; i < Catalogues().HoroCount() && i < kHoroCatalogSlots; ++i)
        names.push_back(Catalogues().HoroCatalog()[i].Name);
    FillList(Cmb_gm21, names);
    Cmb_gm21->SetListIndex(0);
}

void JobukoGrids::Set_BeamPartList()
{
    FillList(Cmb_gm24, {"杭頭部", "一般部", "ハンチ部"});
    // Set before the selection below: -1 matches no list entry, so no part counts as shown yet
    // when the first one is selected.
    Scr.BeamShownIndex[0] = -1;
    Cmb_gm24->SetListIndex(0);
}

void JobukoGrids::Fill_GridofJijyu()
{
    // The set-up runs again on each fill, which restores the rows, the headings and the height
    // before the table's values go in.
    Set_GridofJijyu();
    JijyuTable& table = Prj.Jobuko.Jijyu[Scr.ShownJijyuSlot()];
    GridCells cells(*GridofJijyu);
    ::Fill_GridofJijyu(cells, table);
    // Wide enough for its columns and the vertical scroll bar under our font
    // (the classic 2306 / 2546 twips cut the weights off).
    const int columns = GridofJijyu->ColWidth(0) + GridofJijyu->ColWidth(1) + GridofJijyu->ColWidth(2);
    SizeGrid(GridofJijyu, columns + 360, GridofJijyu->Height());
    // Comes last, when the grid is filled. The call is pure virtual at this level, so a fill must
    // not run from this class's constructor.
    Draw_JobukoBlock(-1);
}

void JobukoGrids::Read_GridofJijyu(Project& prj)
{
    // The closing value comes from screen 1: box 1 while the perpendicular table is shown,
    // otherwise box 0. The slot follows the screen state, but the table written is that of the
    // `prj` passed in.
    const double closing = Scr.PerpJijyuShown() ? ValOf(Text(kihon_.Txt_gm01_[1])) : ValOf(Text(kihon_.Txt_gm01_[0]));
    ::Read_GridofJijyu(GridCells(*GridofJijyu), prj.Jobuko.Jijyu[Scr.ShownJijyuSlot()], closing);
}

void JobukoGrids::Fill_GridofHoro(int index)
{
    // An index outside the slots, such as -1 for no selection, leaves both grids as they are.
    if (index < 0 || index >= kHoroCatalogSlots) return;
    for (int j = 0; j < 2; ++j) {
        GridCells cells(*GridofHoro[j]);
        ::Fill_GridofHoro(cells, j, Catalogues().HoroCatalog()[index]);
    }
}

void JobukoGrids::Fill_GridofGLength()
{
    GridCells cells(*GridofGLength);
    ::Fill_GridofGLength(cells, Prj);
    const int n = Prj.Jobuko.BeamCount;
    // Counts the heading with the beams: 4 beams make 5 rows and keep the narrow width, 5 beams
    // make 6 and get 240 more. The height stays as set up.
    SizeGrid(GridofGLength, 2 * GridofGLength->CellWidth() + (n + 1 < 6 ? 120 : 360), GridofGLength->Height());
}

void JobukoGrids::Fill_BeamWidthList()
{
    const BeamWidthList list = BeamWidthItems(Prj, Scr.ScreenKuiCount, kihon_.BeamsPara(), kihon_.BeamsPerp());
    FillList(Cmb_gm25, list.items);
    // The items are already in the list at this point, but it is disabled with nothing selected
    // here, and BeamShownIndex[1] keeps its old value.
    if (list.stoppedAtZero) {
        Cmb_gm25->SetEnabled(false);
        return;
    }
    Cmb_gm25->SetEnabled(true);
    Scr.BeamShownIndex[1] = -1;
    if (Cmb_gm25->ListCount() > 0) Cmb_gm25->SetListIndex(0);
}

void JobukoGrids::Fill_GridofHoroLen(int dir)
{
    GridCells cells(*GridofHoroLen);
    ::Fill_GridofHoroLen(cells, Prj, dir);
    // The count comes from screen 1's pile count for a nonzero `dir`, otherwise from the project's
    // examined positions. Five keep the set-up width, six add 240.
    const int tested = dir != 0 ? Scr.ScreenKuiCount[1] : Prj.ExamPosCount[0];
    SizeGrid(GridofHoroLen,
             9 * GridofHoroLen->CellWidth() + (tested > 5 ? 483 : 243),
             5 * GridofHoroLen->CellHeight() + 160);
}

void JobukoGrids::Fill_GridofBlock(int g, int dir)
{
    const int rows = BlockGridRows(kihon_.RcPier(), g, dir > 0, kihon_.BeamsPerp(), Prj.ExamPosCount);
    GridCells cells(*GridofBlock[g]);
    ::Fill_GridofBlock(cells, Prj.Jobuko.BlockModel, g, rows);
    SizeGrid(
        GridofBlock[g], rows >= 6 ? kBlockGridTwips + 240 : kBlockGridTwips, GridofBlock[g]->Height());  // a scroll bar
    // Boxes start at 26 for grid 0 and 38 for grid 2. Grid 1's, from 32, are left out because they
    // go with the part chosen in Cmb_gm24.
    if (g == 0 || g == 2) ShowSlot(26 + 6 * g, g);
}

void JobukoGrids::Read_GridofBlock(int g, Project& prj)
{
    ::Read_GridofBlock(GridCells(*GridofBlock[g]), prj.Jobuko.BlockModel, g);
    // Mirrors the condition and the box formula in Fill_GridofBlock; the two must change together,
    // or values would land in another slot.
    if (g == 0 || g == 2) StoreSlot(26 + 6 * g, g, prj);
}

void JobukoGrids::ShowSlot(int firstBox, int slot)
{
    const auto& model = Prj.Jobuko.BlockModel;
    // A slot outside the model is ignored and the boxes keep their text.
    if (slot < 0 || slot >= static_cast<int>(model.MphiM.size())) return;
    for (int p = 0; p < 3; ++p) {
        // M fills the first three boxes and φ the next three: slot 0 from box 26 uses 26 to 28 for
        // M and 29 to 31 for φ.
        SetText(Txt_gm11[firstBox + p], Shown(model.MphiM[slot][p], "#0.000"));
        SetText(Txt_gm11[firstBox + 3 + p], Shown(model.MphiPhi[slot][p], "#0.000"));
    }
}

void JobukoGrids::StoreSlot(int firstBox, int slot, Project& prj)
{
    auto& model = prj.Jobuko.BlockModel;
    if (slot < 0 || slot >= static_cast<int>(model.MphiM.size())) return;
    for (int p = 0; p < 3; ++p) {
        // The number is taken from the box's text, so a value shown by ShowSlot comes back with
        // three decimals: 1.2341 is stored as 1.234.
        model.MphiM[slot][p] = ValOf(Text(Txt_gm11[firstBox + p]));
        model.MphiPhi[slot][p] = ValOf(Text(Txt_gm11[firstBox + 3 + p]));
    }
}
