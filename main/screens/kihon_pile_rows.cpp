// Screen 1's pile rows: the counts of each direction, their spacing grids
// and the grids' editors.

#include "main/screens/kihon_pile_rows.h"

#include "main/model/exampositions.h"
#include "main/model/helpers.h"
#include "main/screens/core/cell_editing.h"
#include "main/screens/core/pile_rows.h"
#include "main/screens/core/pile_tables.h"
#include "main/screens/core/typed_values.h"
#include "main/screens/screenwidgets.h"
#include "platform/ui/events.h"
#include "platform/ui/tabcontrol.h"
#include "platform/userio.h"

KihonPileRows::KihonPileRows(ScreenHost& host)
    : host_(host)
{
}

// ----- The pile plan

figures::KuiPlanInputs KihonPileRows::PlanInputs() const
{
    figures::KuiPlanInputs in;
    in.ScreenDeckLength = Scr.ScreenDeckLength;
    in.ScreenDeckWidth = Scr.ScreenDeckWidth;
    in.ScreenSlabWidth = Scr.ScreenSlabWidth;
    in.ScreenKuiCount = Scr.ScreenKuiCount;
    in.KuiSpanPara = Prj.KuiSpanPara;
    in.KuiSpanPerp = Prj.KuiSpanPerp;
    in.GridPileRow = Scr.GridPileRow;
    in.pcPier = Op_gm0[0]->Value();
    in.beamsAcross = Op_gm1[2]->Value();
    // Cap beams belong to a PC pier: an RC pier never gets strips, also while
    // the direction frame is still enabled from a PC pier shown before.
    in.beamFrameShown = in.pcPier && Frm_gm1[11]->Enabled() && Frm_gm1[11]->Visible();
    return in;
}

void KihonPileRows::Draw_KuiPlan() { kuiPlan_.Draw_KuiPlan(*Pic_bm1[2], PlanInputs()); }

void KihonPileRows::Redraw_KuiGrid() { kuiPlan_.Redraw_KuiGrid(*Pic_bm1[2], PlanInputs()); }

void KihonPileRows::Redraw_KuiMarks(int16_t) { kuiPlan_.Redraw_KuiMarks(*Pic_bm1[2], PlanInputs()); }

void KihonPileRows::Mark_KuiLine(int16_t GridIndex) { kuiPlan_.Mark_KuiLine(*Pic_bm1[2], PlanInputs(), GridIndex); }

void KihonPileRows::Draw_KuiPitchDims(int16_t SelY, int16_t SelX)
{
    kuiPlan_.Draw_KuiPitchDims(*Pic_bm1[2], PlanInputs(), SelY, SelX);
}

// ----- Pile-row counts: Txt_gm02

void KihonPileRows::Txt_gm02_GotFocus(int index) { SelectAll(Txt_gm02_[index]); }

void KihonPileRows::Txt_gm02_LostFocus(int index)
{
    if ((index == 0 || index == 1) && !Apply_KuiCount(index)) return;
    Unlock_OtherScreens();
}

bool KihonPileRows::Apply_KuiCount(int i)
{
    const bool loaded = App.KuiCountLoaded == -1;  // just after a project was read
    ui::TextBox* box = Txt_gm02_[i];
    // Just after a load no rows of this project are laid out yet.
    const KuiCountCheck check = Check_KuiCount(Text(box), PcPier(), loaded ? int16_t{0} : Scr.ScreenKuiCount[i]);
    SetText(box, check.text);
    if (!check.message.empty()) ShowRefusal(check.message);
    if (!check.goOn) {
        // Back to a count to mend; an emptied box (no count in force) is left as it is.
        if (!check.message.empty() && !check.text.empty()) box->TakeFocusBack();
        return false;
    }
    // A lowered count drops the piles of the rows beyond it: asked first when they hold data.
    if (!loaded && check.count < Scr.ScreenKuiCount[i]) {
        const std::vector<int> rows = KuiRowsHoldingData(Prj.KuiTable, i, check.count, Scr.ScreenKuiCount[i]);
        if (!rows.empty() && Ui().MessageBox(DropKuiRowsQuestion(i, check.count, rows),
                                             App.AppTitle,
                                             MsgButtons::YesNo,
                                             MsgIcon::Question) != MsgAnswer::Yes) {
            SetText(box, Shown(Scr.ScreenKuiCount[i], "#0"));
            return false;
        }
    }

    const bool changed = check.count != Scr.ScreenKuiCount[i] || Scr.KuiCountRedo != 0 ||
                         Scr.TypedDeckLength != Scr.ScreenDeckLength || Scr.TypedDeckWidth != Scr.ScreenDeckWidth;
    int16_t& modelCount = Prj.KuiCount[i];
    Scr.ScreenKuiCount[i] = loaded ? std::clamp<int16_t>(modelCount, 0, kMaxPileRows) : check.count;
    if (Scr.KuiCountRedo == -1) modelCount = 0;
    Scr.KuiCountRedo = 0;
    if (!Text(Txt_gm02_[0]).empty() && !Text(Txt_gm02_[1]).empty())
        for (ui::FlexGrid* grid : GridofPile) grid->SetEnabled(true);

    // Rebuild of the direction. Outside a load its model count stays 0
    // until the screen is committed, so every later run rebuilds it again.
    const int n = Scr.ScreenKuiCount[i];
    double& E = i == 0 ? Scr.ScreenDeckLength : Scr.ScreenDeckWidth;
    const double typed = i == 0 ? Scr.TypedDeckLength : Scr.TypedDeckWidth;
    if (modelCount != n || loaded || typed != E) {
        if (!loaded) modelCount = 0;
        if (loaded) E = i == 0 ? Prj.DeckLength : Prj.DeckWidth;
        if (typed != E) E = typed;
        std::vector<double>& P = i == 0 ? Prj.KuiSpanPara : Prj.KuiSpanPerp;
        const std::vector<double>& saved = i == 0 ? Prj.KuiSpanParaSaved : Prj.KuiSpanPerpSaved;
        LayOut_KuiRows(
            P, n, E, KuiFirstRowRule(i, PcPier(), BeamsPerp(), BeamsPara()), changed, loaded ? &saved : nullptr);
        Fill_GridofPile(i);
        if (!loaded && (i == 0 || Scr.ScreenKuiCount[0] > 0))
            Resize_KuiTable(Prj.KuiTable, Scr.ScreenKuiCount[0], Scr.ScreenKuiCount[1]);
    }

    if (Scr.ScreenKuiCount[0] > 0 && Scr.ScreenKuiCount[1] > 0) {
        std::array<int, 2> coincident{};
        for (int d = 0; d < 2; ++d) {
            coincident[d] = CoincidentRowCount(d == 0 ? Prj.KuiSpanPara : Prj.KuiSpanPerp, Scr.ScreenKuiCount[d]);
            Scr.KuiDoubleRow[d] = coincident[d] > 0 ? 1 : 0;
        }
        if (PcPier()) {
            Frm_gm1[11]->SetEnabled(true);
            Op_gm1[2]->SetEnabled(true);
            Op_gm1[3]->SetEnabled(true);
            // The girder spans lie between the distinct positions of the
            // rows the cap beams do not name.
            const int d = BeamsPerp() ? 0 : 1;
            Prj.HoroLen.resize(static_cast<std::size_t>(Scr.ScreenKuiCount[d]));
            Prj.HoroSpanCount = static_cast<int16_t>(Scr.ScreenKuiCount[d] - coincident[d] - 1);
        }
        Fill_KuiList_Fsk();
        if (Fill_OtherKuiLists) Fill_OtherKuiLists();
        Make_ExamFrameList();
    }

    Pic_bm1[2]->Cls();
    Draw_KuiPlan();
    // Just after a load the rows across are not laid out yet when the rows
    // along are: the run for direction 1 draws the grid.
    if (!(i == 0 && loaded)) Redraw_KuiGrid();
    return true;
}

void KihonPileRows::Fill_GridofPile(int i)
{
    ui::FlexGrid* grid = GridofPile[i];
    const int n = Scr.ScreenKuiCount[i];
    if (n >= 2) SizeGrid(grid, 2 * grid->CellWidth() + (n < 7 ? 120 : 360), grid->Height());
    grid->SetRows(n + 1);
    const auto rows = KuiRowGridTexts(i == 0 ? Prj.KuiSpanPara : Prj.KuiSpanPerp, n);
    for (int r = 1; r <= n; ++r) {
        grid->SetTextMatrix(r, 0, Q(rows[r - 1][0]));
        grid->SetTextMatrix(r, 1, Q(rows[r - 1][1]));
    }
}

void KihonPileRows::EmptyPileGrids()
{
    for (int i = 0; i < 2; ++i) {
        CloseEditor(Txt_gm021[i]);
        GridofPile[i]->SetRows(1);
        GridofPile[i]->SetEnabled(false);
    }
    Lbl_gm01->SetVisible(false);
    Scr.KuiDoubleRow = {0, 0};
}

// Step 15 of the count handler: both counts above 0 unlock the pile layout's
// last page; numeric as well, the other screens.
void KihonPileRows::Unlock_OtherScreens()
{
    const std::string para = Text(Txt_gm02_[0]), perp = Text(Txt_gm02_[1]);
    if (ValOf(para) <= 0 || ValOf(perp) <= 0) return;
    host_.ScreenTab(1)->SetTabEnabled(3, true);
    if (IsNumeric(para) && IsNumeric(perp)) host_.EnableOtherScreens();
}

// ----- Spacing grids GridofPile(i) and their editors Txt_gm021(i)

void KihonPileRows::GridofPile_Click(int index)
{
    Scr.GridPileRow[index] = static_cast<int16_t>(GridofPile[index]->Row());
}

void KihonPileRows::GridofPile_DblClick(int index)
{
    if (Text(Txt_gm02_[index]).empty()) return;  // no rows to edit yet
    ui::FlexGrid* grid = GridofPile[index];
    SetText(Txt_gm021[index], S(grid->TextMatrix(grid->Row(), 1)));
    OpenOverEditor(grid, Txt_gm021[index]);
    Scr.GridPileRow[index] = static_cast<int16_t>(grid->Row());
    Scr.CellEditMode = kOpenedByDoubleClick;
}

void KihonPileRows::GridofPile_KeyPress(int index, int& keyAscii)
{
    GridofPile_DblClick(index);
    if (!Txt_gm021[index]->Visible()) return;  // no editor opened
    const int r = Scr.GridPileRow[index];
    SetText(Txt_gm021[index], KeyedEditorText(keyAscii, S(GridofPile[index]->TextMatrix(r, 1))));
    Scr.CellEditMode = KeyedEditMode(EditedGrid::Pile);
    keyAscii = 0;
}

void KihonPileRows::Txt_gm021_GotFocus(int index)
{
    const int r = Scr.GridPileRow[index];
    // The edited row's label on its line in the plan, in cyan on black: in
    // the widest gap between the piles of the line, clear of the marks and
    // of the dimensions outside the deck.
    Lbl_gm01->SetVisible(false);
    Lbl_gm01->SetCaption(GridofPile[index]->TextMatrix(r, 0));
    const double points = Lbl_gm01->font().pointSizeF() > 0 ? Lbl_gm01->font().pointSizeF() : 9;
    const double W = Lbl_gm01->Caption().size() * 20 * points;
    const double H = 20 * points;
    const double scale = kuiPlan_.KuiPlanScale, left = kuiPlan_.KuiPlanLeft, top = kuiPlan_.KuiPlanTop;
    auto at = [](const std::vector<double>& P, int k) { return k >= 0 && k < static_cast<int>(P.size()) ? P[k] : 0.0; };
    // The middle of the widest gap between positions 0 .. n + 1 of P.
    auto widestGap = [&at](const std::vector<double>& P, int n) {
        int widest = 0;
        for (int k = 1; k <= n; ++k)
            if (at(P, k + 1) - at(P, k) > at(P, widest + 1) - at(P, widest)) widest = k;
        return (at(P, widest) + at(P, widest + 1)) / 2;
    };
    double x, y;
    if (index == 0) {
        x = left + scale * widestGap(Prj.KuiSpanPerp, Scr.ScreenKuiCount[1]) - W / 2;
        y = top + scale * at(Prj.KuiSpanPara, r) - H / 2;
    } else {
        // inside the deck: the spacings along the sea side stand up to its edge
        x = std::max(left + 100, left + scale * at(Prj.KuiSpanPerp, r) - W / 2);
        y = top + scale * widestGap(Prj.KuiSpanPara, Scr.ScreenKuiCount[0]) - H / 2;
    }
    Lbl_gm01->Move(static_cast<int>(x), static_cast<int>(y), static_cast<int>(W), static_cast<int>(H));
    Lbl_gm01->SetForeColor(ui::Rgb(0, 255, 255));
    Lbl_gm01->SetBackColor(ui::Rgb(0, 0, 0));
    Lbl_gm01->SetVisible(true);

    if (index == 0)
        Draw_KuiPitchDims(static_cast<int16_t>(r), 0);
    else
        Draw_KuiPitchDims(0, static_cast<int16_t>(r));
    SelectByEditMode(Txt_gm021[index], Scr.CellEditMode);
    Mark_KuiLine(static_cast<int16_t>(index));
}

void KihonPileRows::Refuse_Spacing(int i, const std::string& message, const std::string& text)
{
    Refuse_EditorText(Txt_gm021[i], text, message);
}

void KihonPileRows::Accept_Spacing(int i, double spacing)
{
    std::vector<double>& P = i == 0 ? Prj.KuiSpanPara : Prj.KuiSpanPerp;
    for (const auto& [row, text] : Store_KuiSpacing(P, Scr.ScreenKuiCount[i], Scr.GridPileRow[i], spacing))
        GridofPile[i]->SetTextMatrix(row, 1, Q(text));
}

void KihonPileRows::Redraw_PlanAfterSpacing(int i)
{
    Lbl_gm01->SetVisible(false);
    Pic_bm1[2]->Cls();
    Draw_KuiPlan();
    Redraw_KuiMarks(static_cast<int16_t>(i));
}

void KihonPileRows::Txt_gm021_KeyPress(int index, int& keyAscii)
{
    if (keyAscii != kKeyEnter) return;
    const int N = Scr.ScreenKuiCount[index];
    const int r = Scr.GridPileRow[index];
    if (r < 1 || r > N) {  // no data row: the editor only closes
        CloseEditor(Txt_gm021[index]);
        return;
    }
    const SpacingCheck check = Check_KuiSpacing(
        index, index == 0 ? Prj.KuiSpanPara : Prj.KuiSpanPerp, N, r, Text(Txt_gm021[index]), true, Scr.KuiDoubleRow);
    using Verdict = SpacingCheck::Verdict;
    if (check.verdict == Verdict::Empty || check.verdict == Verdict::NotNumber) {
        Refuse_Spacing(index, check.message, check.editorText);  // the editor stays open
        return;
    }
    keyAscii = 0;
    if (check.verdict != Verdict::Accepted) {
        Refuse_Spacing(index, check.message, check.editorText);
        return;
    }
    Accept_Spacing(index, check.value);
    Scr.GridPileRow[index] = static_cast<int16_t>(r < N ? r + 1 : 1);  // after the last row, the first
    GridofPile[index]->SetRow(Scr.GridPileRow[index]);
    GridofPile[index]->SetFocus();
    Redraw_PlanAfterSpacing(index);
    Scr.EnterCommitted = kEnterCommitted;
    CloseEditor(Txt_gm021[index]);
}

// Tab stores the spacing as leaving the editor does, then goes to the next
// row's spacing; a refused text keeps the editor.
bool KihonPileRows::Txt_gm021_TabKey(int index, bool forward)
{
    ui::TextBox* editor = Txt_gm021[index];
    const int N = Scr.ScreenKuiCount[index];
    const int r = Scr.GridPileRow[index];
    if (r >= 1 && r <= N) {
        const SpacingCheck check = Check_KuiSpacing(
            index, index == 0 ? Prj.KuiSpanPara : Prj.KuiSpanPerp, N, r, Text(editor), false, Scr.KuiDoubleRow);
        using Verdict = SpacingCheck::Verdict;
        if (check.verdict != Verdict::Accepted) {
            Refuse_Spacing(index, check.message, check.editorText);
            return true;
        }
        Accept_Spacing(index, check.value);
        Scr.EnterCommitted = kEnterCommitted;  // its LostFocus only closes it
    } else {
        CloseEditor(editor);  // no data row: nothing to store, the editor just closes
        ui::events::Forget(editor);
    }
    Scr.GridPileRow[index] = Tab_FromCell(GridofPile[index], {static_cast<int16_t>(r), 1}, forward).Row;
    return true;
}

void KihonPileRows::Txt_gm021_LostFocus(int index)
{
    ui::TextBox* editor = Txt_gm021[index];
    if (!editor->Visible() && Scr.EnterCommitted != kEnterCommitted) return;  // closed by Esc
    const std::string t = Text(editor);
    if (t.empty() || !IsNumeric(t)) {
        const int r = Scr.GridPileRow[index];
        Refuse_EditorText(editor, S(GridofPile[index]->TextMatrix(r, 1)), kBadValueMessage);
        return;
    }
    if (Scr.EnterCommitted != kEnterCommitted) {
        const int N = Scr.ScreenKuiCount[index];
        const int r = Scr.GridPileRow[index];
        if (r < 1 || r > N) {  // no data row: the editor only closes
            CloseEditor(editor);
            return;
        }
        const SpacingCheck check =
            Check_KuiSpacing(index, index == 0 ? Prj.KuiSpanPara : Prj.KuiSpanPerp, N, r, t, false, Scr.KuiDoubleRow);
        if (check.verdict != SpacingCheck::Verdict::Accepted) {
            Refuse_Spacing(index, check.message, check.editorText);
            return;
        }
        Accept_Spacing(index, check.value);
        GridofPile[index]->SetFocus();
    }
    Scr.EnterCommitted = 0;
    if (Scr.ScreenKuiCount[0] > 0 && Scr.ScreenKuiCount[1] > 0) {
        Make_ExamFrameList();
        Redraw_PlanAfterSpacing(index);
    }
    CloseEditor(editor);
}
