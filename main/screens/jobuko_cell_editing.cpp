// Screen 2's in-cell editing: the grids' overlay editors and attribute lists,
// opened from a click or a key and committed on Enter, Tab or leaving.

#include "main/screens/jobuko_cell_editing.h"

#include "main/screens/core/cell_editing.h"
#include "main/screens/core/typed_values.h"

#include "main/screens/core/jobuko_editing.h"
#include "main/screens/core/jobuko_tables.h"
#include "main/screens/screenwidgets.h"

void JobukoCellEditing::GridofJijyu_Click()
{
    Draw_JobukoBlock(-1);
    Draw_JijyuDiagram();
}

void JobukoCellEditing::GridofJijyu_DblClick()
{
    Scr.JobukoCell = {static_cast<int16_t>(GridofJijyu->Row()), static_cast<int16_t>(GridofJijyu->Col())};
    Scr.JobukoEditCell = Scr.JobukoCell;
    SetText(Txt_gm100, S(GridofJijyu->Text()));
    OpenOverEditor(GridofJijyu, Txt_gm100);
    Scr.CellEditMode = kOpenedByDoubleClick;
}

void JobukoCellEditing::GridofJijyu_KeyPress(int& keyAscii)
{
    GridofJijyu_DblClick();
    const GridCell c = Scr.JobukoCell;
    SetText(Txt_gm100, KeyedEditorText(keyAscii, S(GridofJijyu->TextMatrix(c.Row, c.Col))));
    CaretAtEnd(Txt_gm100);
    Scr.CellEditMode = KeyedEditMode(EditedGrid::Jijyu);
    keyAscii = 0;
}

namespace {

bool AttributeColumn(int col) { return col >= 3 && col <= 5; }

/// The refusal of an editor over a cell shown with `pattern`: what the cell
/// takes, from `low` (kAnySign: either sign).
std::string CellRefusal(const char* pattern, double low = 0) { return RefusalText(PatternRange(pattern, low)); }

}  // namespace

void JobukoCellEditing::GridofBlock_Click(int index)
{
    ui::FlexGrid* grid = GridofBlock[index];
    Scr.JobukoCell = {static_cast<int16_t>(grid->Row()), static_cast<int16_t>(grid->Col())};
    Scr.JobukoEditCell = Scr.JobukoCell;
    Draw_BlockNonlinModel(Scr.JobukoCell.Col);
}

void JobukoCellEditing::GridofBlock_GotFocus(int)
{
    Draw_BlockNonlinModel(Scr.JobukoCell.Col);  // the column of the last click
}

void JobukoCellEditing::GridofBlock_DblClick(int index)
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

void JobukoCellEditing::GridofBlock_KeyPress(int index, int& keyAscii)
{
    GridofBlock_DblClick(index);
    const GridCell c = Scr.JobukoCell;
    // An attribute cell's list opens on the cell's item: a key chooses none.
    if (!AttributeColumn(c.Col))
        SetText(Txt_gm220[index], KeyedEditorText(keyAscii, S(GridofBlock[index]->TextMatrix(c.Row, c.Col))));
    Scr.CellEditMode = KeyedEditMode(EditedGrid::Block);
    keyAscii = 0;
}

// Any character key writes the shown item and moves one column on; typed
// letters never choose an item.
void JobukoCellEditing::Cmb_gm22_KeyPress(int index, int& keyAscii)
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

void JobukoCellEditing::Cmb_gm22_LostFocus(int index)
{
    if (!Cmb_gm22[index]->Visible()) return;  // committed and closed already
    const GridCell c = Scr.JobukoEditCell;
    GridofBlock[index]->SetTextMatrix(c.Row, c.Col, Cmb_gm22[index]->Text());
    CloseEditor(Cmb_gm22[index]);
    Draw_BlockNonlinModel(-1);
}

void JobukoCellEditing::GridofGLength_Click()
{
    Scr.GLengthCell = {static_cast<int16_t>(GridofGLength->Row()), static_cast<int16_t>(GridofGLength->Col())};
}

void JobukoCellEditing::GridofGLength_DblClick()
{
    Scr.GLengthCell = {static_cast<int16_t>(GridofGLength->Row()), static_cast<int16_t>(GridofGLength->Col())};
    Scr.GLengthEditCell = Scr.GLengthCell;
    SetText(Txt_gm300, S(GridofGLength->Text()));
    OpenOverEditor(GridofGLength, Txt_gm300);
    Scr.CellEditMode = kOpenedByDoubleClick;
}

// The key goes into the editor only: a cell shows a value once its commit
// has accepted it.
void JobukoCellEditing::GridofGLength_KeyPress(int& keyAscii)
{
    GridofGLength_DblClick();
    SetText(Txt_gm300, KeyedEditorText(keyAscii, S(GridofGLength->Text())));
    CaretAtEnd(Txt_gm300);
    Scr.CellEditMode = KeyedEditMode(EditedGrid::GLength);
    keyAscii = 0;
}

namespace {

bool GirderLengthColumn(int col) { return col >= 4 && col <= 8; }  // L1, L2, P1, P2, P3

}  // namespace

void JobukoCellEditing::GridofHoroLen_Click()
{
    // A refused length took the focus back: its editor still stands over
    // the cell it was opened on, which the cells keep designating.
    if (Txt_gm200->Visible()) return;
    Scr.HoroLenCell = {static_cast<int16_t>(GridofHoroLen->Row()), static_cast<int16_t>(GridofHoroLen->Col())};
    Scr.HoroLenEditCell = Scr.HoroLenCell;
    Draw_HoroLength(Scr.HoroLenCell.Row, Scr.HoroLenCell.Col);
}

void JobukoCellEditing::GridofHoroLen_DblClick()
{
    if (!GirderLengthColumn(GridofHoroLen->Col())) return;  // SL, GL and KS are derived
    Scr.HoroLenCell = {static_cast<int16_t>(GridofHoroLen->Row()), static_cast<int16_t>(GridofHoroLen->Col())};
    Scr.HoroLenEditCell = Scr.HoroLenCell;
    SetText(Txt_gm200, S(GridofHoroLen->Text()));
    OpenOverEditor(GridofHoroLen, Txt_gm200);
    Scr.CellEditMode = kOpenedByDoubleClick;
    Draw_HoroLength(Scr.HoroLenCell.Row, Scr.HoroLenCell.Col);
}

void JobukoCellEditing::GridofHoroLen_KeyPress(int& keyAscii)
{
    if (!GirderLengthColumn(GridofHoroLen->Col())) return;
    GridofHoroLen_DblClick();
    SetText(Txt_gm200, KeyedEditorText(keyAscii, S(GridofHoroLen->Text())));
    Scr.CellEditMode = KeyedEditMode(EditedGrid::HoroLen);
    keyAscii = 0;
}

// ----- Editor commits

// Tab in an editor commits it as leaving it does; an editor the commit left
// open holds a refused text and keeps the focus. Otherwise Tab goes on from
// the edited cell.
bool JobukoCellEditing::Tab_AfterCommit(ui::FlexGrid* grid, ui::ControlBase* editor, GridCell edited, GridCell& current,
                                        bool forward, const std::function<void()>& commit)
{
    commit();
    if (editor->Visible()) return true;
    current = Tab_FromCell(grid, edited, forward);
    return true;
}

bool JobukoCellEditing::Check_JijyuRow(const std::string& text)
{
    const GridCell c = Scr.JobukoCell;
    // The block's extent along the study direction, as typed on screen 1.
    const double extent = ValOf(Text(kihon_.Txt_gm01_[Scr.PerpJijyuShown() ? 1 : 0]));
    const std::string above = c.Row > 1 ? S(GridofJijyu->TextMatrix(c.Row - 1, 1)) : std::string();
    const JijyuRowRefusal refusal = ::Check_JijyuRow(c.Row, c.Col, text, above, extent);
    if (refusal == JijyuRowRefusal::None) return true;
    if (refusal == JijyuRowRefusal::NotFromTop) {
        // The row cannot be typed: the editor closes, the grid takes the focus.
        ShowRefusal(JijyuRowMessage(refusal, Scr.CurDirNo));
        SelectAll(Txt_gm100);
        Txt_gm100->SetVisible(false);
        GridofJijyu->SetFocus();
    } else {
        Refuse_EditorText(Txt_gm100, CellText(GridofJijyu, c), JijyuRowMessage(refusal, Scr.CurDirNo));
    }
    return false;
}

// An emptied bound takes its range out: refused while the range has a
// weight, the editor showing the bound before; a range without weight goes
// whole (its weight cell is emptied too, and the ranges below move up).
bool JobukoCellEditing::Keep_JijyuRange(GridCell c, const std::string& text)
{
    if (JijyuBoundEmptyingDropsWeight(c.Col, text, S(GridofJijyu->TextMatrix(c.Row, 2)))) {
        Refuse_EditorText(Txt_gm100, CellText(GridofJijyu, c), kRowHoldsValuesMessage);
        return false;
    }
    if (c.Col == 1 && text.empty()) GridofJijyu->SetTextMatrix(c.Row, 2, "");
    return true;
}

void JobukoCellEditing::Txt_gm100_KeyPress(int& keyAscii)
{
    if (keyAscii != kKeyEnter) return;
    const std::string text = Text(Txt_gm100);
    const std::string held = CellText(GridofJijyu, Scr.JobukoCell);
    // A bound below 0 is refused here as on leaving; a negative weight has
    // its own message below.
    if (Scr.JobukoCell.Col == 1 ? NotAnEmptyOrNonNegativeNumber(text, "#0.00", held) : NotANumber(text, "0.00", held)) {
        Refuse_EditorText(Txt_gm100, held, CellRefusal("#0.00"));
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
        Refuse_EditorText(Txt_gm100, CellText(GridofJijyu, c), kNegativeWeightMessage);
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

void JobukoCellEditing::Txt_gm100_LostFocus()
{
    // Hidden by the refusal of a row that cannot be typed yet: only closes.
    if (Scr.EnterCommitted != kEnterCommitted && Txt_gm100->Visible()) {
        const std::string text = Text(Txt_gm100);
        if (NotAnEmptyOrNonNegativeNumber(text, "#0.00", CellText(GridofJijyu, Scr.JobukoEditCell))) {
            Refuse_EditorText(Txt_gm100, CellText(GridofJijyu, Scr.JobukoEditCell), CellRefusal("#0.00"));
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

bool JobukoCellEditing::Enter_Length(ui::FlexGrid* grid, ui::TextBox* editor, GridCell& cell, const char* pattern,
                                     const std::function<GridCell(GridCell)>& next)
{
    const std::string text = Text(editor);
    if (NotANonNegativeNumber(text, pattern, CellText(grid, cell))) {
        Refuse_EditorText(editor, CellText(grid, cell), CellRefusal(pattern));
        return false;
    }
    grid->SetTextMatrix(cell.Row, cell.Col, Q(CommittedCellText(text, pattern)));
    cell = next(cell);
    grid->SetRow(cell.Row);
    grid->SetCol(cell.Col);
    grid->SetFocus();
    return true;
}

void JobukoCellEditing::Txt_gm200_KeyPress(int& keyAscii)
{
    if (keyAscii != kKeyEnter) return;
    const auto next = [this](GridCell c) { return Next_HoroLenCell(c, GridofHoroLen->Rows(), GridofHoroLen->Cols()); };
    if (!Enter_Length(GridofHoroLen, Txt_gm200, Scr.HoroLenCell, "#0.00", next)) return;
    Txt_gm200_LostFocus();
    keyAscii = 0;
}

void JobukoCellEditing::Txt_gm200_LostFocus()
{
    if (!Txt_gm200->Visible()) return;  // committed and closed already
    const std::string text = Text(Txt_gm200);
    if (NotANonNegativeNumber(text, "#0.00", CellText(GridofHoroLen, Scr.HoroLenEditCell))) {
        Refuse_EditorText(Txt_gm200, CellText(GridofHoroLen, Scr.HoroLenEditCell), CellRefusal("#0.00"));
        return;
    }
    const GridCell c = Scr.HoroLenEditCell;
    GridofHoroLen->SetTextMatrix(c.Row, c.Col, Q(CommittedCellText(text, "#0.00")));
    Draw_HoroLength(Scr.HoroLenCell.Row, 0);
    CloseEditor(Txt_gm200);
}

void JobukoCellEditing::Txt_gm220_KeyPress(int index, int& keyAscii)
{
    if (keyAscii != kKeyEnter) return;
    const std::string text = Text(Txt_gm220[index]);
    if (NotANumber(text, "#0.00", CellText(GridofBlock[index], Scr.JobukoCell))) {
        Refuse_EditorText(
            Txt_gm220[index], CellText(GridofBlock[index], Scr.JobukoCell), CellRefusal("#0.00", kAnySign));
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

void JobukoCellEditing::Txt_gm220_LostFocus(int index)
{
    if (!Txt_gm220[index]->Visible()) return;  // committed and closed already
    if (Scr.EnterCommitted != kEnterCommitted) {
        const std::string text = Text(Txt_gm220[index]);
        const GridCell c = Scr.JobukoEditCell;
        if (Refuse_EmptiedCell(Txt_gm220[index], CellText(GridofBlock[index], c))) return;
        if (NotANumber(text, "#0.00", CellText(GridofBlock[index], c)))
            ShowRefusal(CellRefusal("#0.00", kAnySign));  // the cell keeps its value
        else
            GridofBlock[index]->SetTextMatrix(c.Row, c.Col, Q(CommittedCellText(text, "#0.00")));
    }
    Scr.EnterCommitted = 0;
    CloseEditor(Txt_gm220[index]);
    Draw_BlockNonlinModel(-1);
}

void JobukoCellEditing::Txt_gm300_KeyPress(int& keyAscii)
{
    if (keyAscii != kKeyEnter) return;
    const auto next = [this](GridCell c) { return Next_GLengthCell(c, GridofGLength->Rows()); };
    if (!Enter_Length(GridofGLength, Txt_gm300, Scr.GLengthCell, "#0.000", next)) return;
    Txt_gm300_LostFocus();
    keyAscii = 0;
}

void JobukoCellEditing::Txt_gm300_LostFocus()
{
    if (!Txt_gm300->Visible()) return;  // committed and closed already
    const std::string text = Text(Txt_gm300);
    if (NotANonNegativeNumber(text, "#0.000", CellText(GridofGLength, Scr.GLengthEditCell))) {
        Refuse_EditorText(Txt_gm300, CellText(GridofGLength, Scr.GLengthEditCell), CellRefusal("#0.000"));
        return;
    }
    const GridCell c = Scr.GLengthEditCell;
    GridofGLength->SetTextMatrix(c.Row, c.Col, Q(CommittedCellText(text, "#0.000")));
    CloseEditor(Txt_gm300);
    if (kihon_.PcPier()) Update_HoroLenTab();
}
