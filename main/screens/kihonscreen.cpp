
/*
 * Carries the values of screen 1 between its widgets and the project model Prj, and answers the
 * edits made on them. Show fills the widgets, Check tells whether they differ from the model, and
 * Store writes them to it without checks of its own, since the LostFocus handlers judge the typed
 * text earlier. Between Show and Store the working state lives in Scr: typed deck size, pile-row
 * counts and the pile row whose corrosion is shown. Changes of deck size, pier type or cap-beam
 * direction go through Txt_gm02_LostFocus, which lays the pile rows out. The corrosion grid shows
 * one pile row at a time, so it has to be read back before Scr.CurKuiPerp[0] moves on.
 */
#include "main/screens/kihonscreen.h"

#include "common/run_rules.h"
#include "main/figures/jobuko_shape.h"
#include "main/model/exampositions.h"
#include "main/model/helpers.h"
#include "main/screens/core/cell_editing.h"
#include "main/screens/core/copies.h"
#include "main/screens/core/kihon_tables.h"
#include "main/screens/core/pile_rows.h"
#include "main/screens/core/pile_tables.h"
#include "main/screens/core/typed_relations.h"
#include "main/screens/core/typed_values.h"
#include "platform/ui/events.h"
#include "platform/ui/statusbar.h"
#include "platform/ui/tabcontrol.h"
#include "platform/userio.h"

namespace {

constexpr int kRelaidNoticeMs = 15000;  // how long the re-laid rows' notice stands over the hints

// One table serves Show, Check and Store, so a box added here is shown, compared and stored alike.
// Show takes the entries in two passes, indices up to 4 and from 5, with the slab option set in
// between.
const std::array<NumberBox, 11> kBoxes01 = {{
    {0, "#0.000", [](Project& p) -> double& { return p.DeckLength; }},
    {1, "#0.000", [](Project& p) -> double& { return p.DeckWidth; }},
    {2, "#0.000", [](Project& p) -> double& { return p.DeckTopLevel; }},
    {3, "#0.000", [](Project& p) -> double& { return p.DeckBottomLevel; }},
    {4, "#0.000", [](Project& p) -> double& { return p.SlabWidth; }},
    {5, "#0.000", [](Project& p) -> double& { return p.DesignDepth[0]; }},
    {6, "#0.000", [](Project& p) -> double& { return p.DesignDepth[1]; }},
    {7, "#0.000", [](Project& p) -> double& { return p.SlopePos[0]; }},
    {8, "#0.000", [](Project& p) -> double& { return p.SlopePos[1]; }},
    {9, "#0.0", [](Project& p) -> double& { return p.ConcreteFck; }},
    {10, "0.000", [](Project& p) -> double& { return p.ConcreteE; }},
}};

// The ground-surface levels in the order of ScreenState::GroundLeftEmpty.
constexpr std::array<int, 6> kGroundBoxes = {2, 3, 5, 6, 7, 8};

// In the order the screen shows and stores them. IterLimit is an i16: it
// goes through a double of its own.
double iterLimitValue = 0;
const std::array<NumberBox, 15> kBoxes03 = {{
    {2, "#0.00", [](Project& p) -> double& { return p.CathodicRate; }},
    {0, "#0", [](Project& p) -> double& { return p.CathodicYears; }},
    {1, "#0", [](Project& p) -> double& { return p.ServiceLife; }},
    {3, "#0.0", [](Project& p) -> double& { return p.CtoNDenom; }},
    {4, "#0.000", [](Project& p) -> double& { return p.KhParam[0]; }},
    {5, "#0.000", [](Project& p) -> double& { return p.KhParam[1]; }},
    {6, "#0.00", [](Project& p) -> double& { return p.KhParam[2]; }},
    {12, "#0.000", [](Project& p) -> double& { return p.KhParam[3]; }},
    {7, "#0.00", [](Project& p) -> double& { return p.ConvTol[0]; }},
    {8, "#0.00", [](Project& p) -> double& { return p.ConvTol[1]; }},
    {9, "#0.00", [](Project& p) -> double& { return p.ConvTol[2]; }},
    {10, "#0", [](Project&) -> double& { return iterLimitValue; }, true},
    {11, "#0.0", [](Project& p) -> double& { return p.DivPitch; }},
    {13, "#0.00", [](Project& p) -> double& { return p.MpFactor; }},
    {14, "#0.0", [](Project& p) -> double& { return p.AllowDuctility; }},
}};

/// The model value of a box (IterLimit widened to a double).
double ValueOf(const NumberBox& def, Project& prj)
{
    if (def.integer) return prj.IterLimit;
    return def.field(prj);
}

// Takes the text as it stands; the box's LostFocus handler has judged it before.
void StoreValue(const NumberBox& def, Project& prj, const std::string& text)
{
    if (def.integer)
        prj.IterLimit = ValInt16(text);
    else
        def.field(prj) = ValOf(text);
}

// The counts of the model, not those of the screen. A direction laid out anew keeps the model
// count 0 until Store, so with 5 typed Check compares 5 with 0 and reports a difference.
std::array<int16_t, 2> ModelCounts() { return {Prj.KuiCountPara(), Prj.KuiCountPerp()}; }

}  // namespace

// The order matters: the pages come first because wiring, grid set-up and the plan all dereference
// widgets.
KihonScreen::KihonScreen(ScreenHost& host, QObject* parent)
    : QObject(parent),
      KihonPileRows(host)
{
    ui::TabControl* tab = host_.ScreenTab(1);
    BuildPage0(tab->Frame(0));
    BuildPage1(tab->Frame(1));
    BuildPage2(tab->Frame(2));
    BuildPage3(tab->Frame(3));
    WireClicks();
    Set_ConnectionLists();
    Set_GridofFsk(*GridofFsk, host_.HintPanel());
    Set_GridofPile();
    // Replaces the empty placement {0, 0} of the base class with one that fits the picture; the
    // plan drawings and the row label in Txt_gm021_GotFocus use it.
    kuiPlan_ = figures::KuiPlan::ForPicture(*Pic_bm1[2]);
    WireHandlers();
    // The calculation method stays hidden until its label is clicked.
    Frm_gm1[1]->SetVisible(false);
    Frm_gm1[1]->SetEnabled(false);
    QWidget* window = tab->window();
    // The label belongs to the window and not to a page of the tab, so it does not go away with a
    // change of page.
    Lbl_gm000 = new ui::Label("Label1", window);
    Lbl_gm000->Move(330, 12900, 15, 45);
    Lbl_gm000->Click = [this] { Lbl_gm000_Click(); };
}

void KihonScreen::WireClicks()
{
    // Each lambda holds its own copy of i. Op_gm0_Click ignores the index and reads the options
    // afresh, so one handler suits the whole group.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8}) Op_gm0[i]->Click = [this, i] { Op_gm0_Click(i); };
    for (int i = 0; i < 2; ++i) Op_gm01[i]->Click = [this, i] { Op_gm01_Click(i); };
    for (int i : {2, 3}) Op_gm1[i]->Click = [this, i] { Op_gm1_Click(i); };
    for (int i = 0; i < 4; ++i) Bt_gm11[i]->Click = [this, i] { Bt_gm11_Click(i); };
    Cmb_gm1->Click = [this] { Cmb_gm1_Click(); };
    Bt_gm1->Click = [this] { Bt_gm1_Click(); };
}

void KihonScreen::WireHandlers()
{
    for (int i = 0; i <= 10; ++i) {
        ui::TextBox* box = Txt_gm01_[i];
        box->GotFocus = [this, i] { Txt_gm01_GotFocus(i); };
        box->DblClick = [box] { SelectAll(box); };
        box->Change = [this, i] { Txt_gm01_Change(i); };
        box->LostFocus = [this, i] { Txt_gm01_LostFocus(i); };
    }
    for (int i = 0; i <= 14; ++i) {
        ui::TextBox* box = Txt_gm03_[i];
        box->GotFocus = [this, i] { Txt_gm03_GotFocus(i); };
        box->DblClick = [box] { SelectAll(box); };
        box->LostFocus = [this, i] { Txt_gm03_LostFocus(i); };
    }
    for (int i = 0; i < 2; ++i) Cmb_gm001[i]->GotFocus = [this, i] { Cmb_gm001_GotFocus(i); };
    GridofFsk->ValidateEdit = [this](int row, int col, const QString& typed) {
        return GridofFsk_ValidateEdit(row, col, S(typed));
    };
    for (int i = 0; i < 2; ++i) {
        ui::TextBox* box = Txt_gm02_[i];
        box->GotFocus = [this, i] { Txt_gm02_GotFocus(i); };
        box->DblClick = [box] { SelectAll(box); };
        box->LostFocus = [this, i] { Txt_gm02_LostFocus(i); };
        GridofPile[i]->Click = [this, i] { GridofPile_Click(i); };
        GridofPile[i]->DblClick = [this, i] { GridofPile_DblClick(i); };
        GridofPile[i]->KeyPress = [this, i](int& key) { GridofPile_KeyPress(i, key); };
        Txt_gm021[i]->GotFocus = [this, i] { Txt_gm021_GotFocus(i); };
        Txt_gm021[i]->KeyPress = [this, i](int& key) { Txt_gm021_KeyPress(i, key); };
        Txt_gm021[i]->LostFocus = [this, i] { Txt_gm021_LostFocus(i); };
        Txt_gm021[i]->TabKey = [this, i](bool forward) { return Txt_gm021_TabKey(i, forward); };
        // Opening the editor put a row label and spacing dimensions on the plan, so cancelling has
        // to draw the plan again. The LostFocus that follows finds the editor hidden and stores
        // nothing.
        Txt_gm021[i]->Escape = [this, i] {
            CancelCellEdit(GridofPile[i], Txt_gm021[i]);
            Redraw_PlanAfterSpacing(i);
        };
        // Column 0 holds the row's label; Tab stops at the spacings in column 1.
        GridofPile[i]->SetTabStops([](int, int col) { return col == 1; });
    }
}

// ---------------------------------------------------------------------------
// Lists and grids

void KihonScreen::Fill_KuiList_Fsk()
{
    FillList(Cmb_gm1, FskSelectorItems(Scr.ScreenKuiCount[1]));
    Cmb_gm1->SetListIndex(0);  // its Click fills the corrosion grid of pile row 1
    // Read after the selection, because Cmb_gm1_Click compares with the former text. The list is
    // asked again rather than entry 0 assumed: the click puts the former pile row back when
    // reading its grid would lose a row.
    Scr.LastFskKuiText = ListText(Cmb_gm1);
}

void KihonScreen::Fill_GridofFsk(ui::NvrGrid& grid)
{
    const int p = Scr.CurKuiPerp[0];
    // Pile rows count from 1, and the index must lie inside the table: with p = 5, row 0 of the
    // table needs at least 6 records. Otherwise the grid stays as it is.
    if (p < 1 || Prj.KuiTable.empty() || p >= static_cast<int>(Prj.KuiTable[0].size())) return;
    Set_GridofFsk(grid, host_.HintPanel());
    grid.SetRedraw(false);
    GridCells cells(grid);
    ::Fill_GridofFsk(cells, Prj.KuiTable[0][p].KuiFsk);
    grid.SetRedraw(true);
}

void KihonScreen::Read_GridofFsk(ui::NvrGrid& grid)
{
    // The open cell edit ends first, so that the text being typed is among the cells read. This
    // happens even when no pile row is chosen and nothing is stored.
    grid.EndEdit();
    const int p = Scr.CurKuiPerp[0];
    if (p < 1 || Prj.KuiTable.empty() || p >= static_cast<int>(Prj.KuiTable[0].size())) return;
    ::Read_GridofFsk(GridCells(grid), Prj.KuiTable[0][p].KuiFsk);
}

std::optional<LeaveRefusal> KihonScreen::DroppedRow()
{
    // The tab page that holds the corrosion grid, handed over with the refusal so that it can be
    // shown where it arose.
    constexpr int kCorrosionPage = 3;
    const int p = Scr.CurKuiPerp[0];
    if (p < 1 || Prj.KuiTable.empty() || p >= static_cast<int>(Prj.KuiTable[0].size())) return std::nullopt;
    // Looks for a grid row that Read_GridofFsk would leave out, without writing to the model. The
    // result is empty when no pile row is chosen.
    GridofFsk->EndEdit();
    return RefusalAt(GridofFsk, kCorrosionPage, FskStoredRows());
}

void KihonScreen::Make_ExamFrameList()
{
    // The screen's counts, because those of the model can be 0 until Store while the rows are
    // already laid out.
    const auto counts = Scr.ScreenKuiCount;
    Build_ExamPositions(Prj, counts, PcPier(), BeamsPerp());
    // A typed spacing can bring rows together or apart without the count handler running, so the
    // coincidence flags are worked out again here. Check_KuiSpacing gets them with the next
    // spacing.
    if (PcPier() && counts[0] > 0 && counts[1] > 0) {
        Scr.KuiDoubleRow[0] = CoincidentRowCount(Prj.KuiSpanPara, counts[0]) > 0 ? 1 : 0;
        Scr.KuiDoubleRow[1] = CoincidentRowCount(Prj.KuiSpanPerp, counts[1]) > 0 ? 1 : 0;
    }
    const auto items = ExamFrameItems(Prj, counts);
    const std::array<int16_t, 2> chosen = {Prj.ExamPosParaNo, Prj.ExamPosPerpNo};
    for (int i = 0; i < 2; ++i) {
        FillList(Cmb_gm010[i], items[i]);
        if (Cmb_gm010[i]->ListCount() == 0) continue;
        // The stored number is fitted to the new list length, as the list may be shorter than when
        // the number was stored. An empty list was skipped above.
        Cmb_gm010[i]->SetListIndex(ExamChoiceShown(chosen[i], Cmb_gm010[i]->ListCount()));
    }
    host_.Fill_ModelViewFrames();
}

// ---------------------------------------------------------------------------
// Show, check, store

void KihonScreen::Show()
{
    SetText(Txt_gm00, Prj.JobName);
    (Prj.PierType == PierKind::Pc ? Op_gm0[0] : Op_gm0[1])->SetValue(true);
    using cal_codes::AnalysisMethod;
    (Prj.CalMethod == FileCode(AnalysisMethod::Frame)              ? Op_gm0[2]
     : Prj.CalMethod == FileCode(AnalysisMethod::TransferAndFrame) ? Op_gm0[3]
                                                                   : Op_gm0[8])
        ->SetValue(true);
    // With any other code in the model both options stay as they were.
    if (Prj.RoundMethod == FileCode(cal_codes::RoundRule::HalfUp))
        (Op_gm0[6])->SetValue(true);
    else if (Prj.RoundMethod == FileCode(cal_codes::RoundRule::HalfEven))
        (Op_gm0[7])->SetValue(true);
    (Prj.CalDirection == StudyDirection::Perp ? Op_gm0[5] : Op_gm0[4])->SetValue(true);

    // The deck size goes in before the pile counts below: Txt_gm01_Change copies it to
    // Scr.TypedDeckLength and Scr.TypedDeckWidth, from which Apply_KuiCount lays the rows out.
    for (const NumberBox& def : kBoxes01)
        if (def.index <= 4) SetText(Txt_gm01_[def.index], Shown(def.field(Prj), def.pattern));
    (Prj.SlabMode == FileCode(cal_codes::SlabRole::Member) ? Op_gm01[0] : Op_gm01[1])->SetValue(true);
    for (const NumberBox& def : kBoxes01)
        if (def.index >= 5) SetText(Txt_gm01_[def.index], Shown(def.field(Prj), def.pattern));
    for (int i = 0; i < 2; ++i) Cmb_gm001[i]->SetText(Cmb_gm001[i]->List(Prj.SlabJoint[i]));

    SetText(Txt_gm02_[0], Shown(Prj.KuiCountPara(), "#0"));
    SetText(Txt_gm02_[1], Shown(Prj.KuiCountPerp(), "#0"));
    (run_rules::CapBeamsAcrossFace(Prj.BeamDir) ? Op_gm1[2] : Op_gm1[3])->SetValue(true);

    // Just after a project was read, the rows are laid out from the model's counts. The redo flag
    // is cleared first, since a leftover -1 would make Apply_KuiCount set the count just read to
    // 0. The load flag falls after both directions, because the run for direction 1 needs it too;
    // from then on a lost focus counts as a typed edit.
    if (App.KuiCountLoaded == -1) {
        Scr.KuiCountRedo = 0;
        Txt_gm02_LostFocus(0);
        Txt_gm02_LostFocus(1);
        App.KuiCountLoaded = 0;
    }
    if (Prj.KuiCountPara() > 0 && Prj.KuiCountPerp() > 0) Make_ExamFrameList();
    const std::array<int16_t, 2> counts = ModelCounts();
    const std::array<int16_t, 2> stored = {Prj.ExamPosParaNo, Prj.ExamPosPerpNo};
    for (int i = 0; i < 2; ++i) {
        ui::DropList* list = Cmb_gm010[i];
        if (counts[i] <= 0 || list->ListCount() == 0) continue;
        const int at = ExamChoiceShown(stored[i], list->ListCount());
        // A negative index is passed on as it is. Otherwise the entry stays chosen if the list
        // shows its text, and the first entry is taken if not: with at = 2 and the text of another
        // entry showing, the list goes to 0.
        if (at < 0)
            list->SetListIndex(at);
        else
            list->SetListIndex(list->Text() == list->List(at) ? at : 0);
    }

    for (const NumberBox& def : kBoxes03) SetText(Txt_gm03_[def.index], Shown(ValueOf(def, Prj), def.pattern));
    Chk_gm10->SetValue(Prj.ThetaMethod == FileCode(cal_codes::ThetaRule::Zero) ? 1 : 0);
    // Runs once the options and counts are in place, as it derives from them which lists, pages
    // and cap-beam options are enabled. With the load flag at 0 and both counts above 0 it also
    // runs the count handler for direction 0.
    Op_gm0_Click(0);
    // The corrosion rows as stored, not as last typed.
    if (Scr.CurKuiPerp[0] > 0) Fill_GridofFsk(*GridofFsk);
}

bool KihonScreen::Check()
{
    // Differences are gathered rather than returned at the first one, so the corrosion grid at the
    // end is read back whatever was found before it.
    bool differs = false;
    auto note = [&differs](bool d) { differs = differs || d; };

    note(Text(Txt_gm00) != Prj.JobName);
    note((Op_gm0[0]->Value() ? PierKind::Pc : PierKind::Rc) != Prj.PierType);
    note(TwoWayDiffers(Op_gm0[6]->Value(), Prj.RoundMethod));
    note((Op_gm0[5]->Value() ? StudyDirection::Perp : StudyDirection::Para) != Prj.CalDirection);
    // Fields the store writes are compared too, so that no edit is lost unasked.
    note(ThreeWay(Op_gm0[2]->Value(), Op_gm0[3]->Value()) != Prj.CalMethod);
    for (const NumberBox& def : kBoxes01) note(NumberDiffers(Text(Txt_gm01_[def.index]), def.field(Prj)));
    note(TwoWayDiffers(Op_gm01[0]->Value(), Prj.SlabMode));
    for (int i = 0; i < 2; ++i) note(ItemIndex(Items(Cmb_gm001[i]), ListText(Cmb_gm001[i])) != Prj.SlabJoint[i]);

    const std::array<int16_t, 2> counts = ModelCounts();
    for (int i = 0; i < 2; ++i) {
        // With a different count the spacings have no common rows to compare, so the count alone
        // settles this direction.
        if (NumberDiffers(Text(Txt_gm02_[i]), counts[i])) {
            note(true);
            continue;
        }
        note(i == 0 ? SpacingsDiffer(Prj.KuiSpanPara, Prj.KuiSpanParaSaved, counts[0])
                    : SpacingsDiffer(Prj.KuiSpanPerp, Prj.KuiSpanPerpSaved, counts[1]));
    }
    note(TwoWayDiffers(Op_gm1[2]->Value(), Prj.BeamDir));
    // Uses the same conversion as Store, so what is compared is the number Store would write.
    note(ExamChoiceStored(Items(Cmb_gm010[0]), ListText(Cmb_gm010[0]), Prj.ExamPosParaNo) != Prj.ExamPosParaNo);
    note(ExamChoiceStored(Items(Cmb_gm010[1]), ListText(Cmb_gm010[1]), Prj.ExamPosPerpNo) != Prj.ExamPosPerpNo);

    for (const NumberBox& def : kBoxes03) note(NumberDiffers(Text(Txt_gm03_[def.index]), ValueOf(def, Prj)));
    // The box works inversely: ticked gives 0, clear gives 1, as in Store.
    note((Chk_gm10->Value() == 0 ? 1 : 0) != Prj.ThetaMethod);

    // Check is not purely a comparison: it writes the shown corrosion into Prj.KuiTable, marks
    // that in ReadBackDone, and compares with the separate copy KuiTableSaved. Store sets the mark
    // back to 0.
    Scr.ReadBackDone = -1;
    Read_GridofFsk(*GridofFsk);
    // The two tables are compared up to one count, so they must cover the same number of pile
    // rows.
    if (Prj.SavedKuiCountPerp == Prj.KuiCountPerp())
        note(FskDiffers(Prj.KuiTable, Prj.KuiTableSaved, Prj.KuiCountPerp()));
    return differs;
}

void KihonScreen::Store()
{
    Prj.JobName = Text(Txt_gm00);
    // With neither option set the model keeps its pier type; the study direction below follows the
    // same rule.
    Prj.PierType = Op_gm0[0]->Value() ? PierKind::Pc : Op_gm0[1]->Value() ? PierKind::Rc : Prj.PierType;
    Prj.CalMethod = ThreeWay(Op_gm0[2]->Value(), Op_gm0[3]->Value());
    Prj.RoundMethod = TwoWayKept(Op_gm0[6]->Value(), Op_gm0[7]->Value(), Prj.RoundMethod);
    Prj.CalDirection = Op_gm0[5]->Value()   ? StudyDirection::Perp
                       : Op_gm0[4]->Value() ? StudyDirection::Para
                                            : Prj.CalDirection;
    for (const NumberBox& def : kBoxes01) def.field(Prj) = ValOf(Text(Txt_gm01_[def.index]));
    // An emptied box is stored as the number 0, which is also a valid level, so it is noted apart
    // whether the box was empty. Entry 2, for example, belongs to box 5.
    for (std::size_t k = 0; k < kGroundBoxes.size(); ++k)
        Scr.GroundLeftEmpty[k] = Text(Txt_gm01_[kGroundBoxes[k]]).empty();
    Prj.SlabMode = TwoWayElse(Op_gm01[0]->Value());
    for (int i = 0; i < 2; ++i) Prj.SlabJoint[i] = ItemIndex(Items(Cmb_gm001[i]), ListText(Cmb_gm001[i]));
    // Puts the typed counts into the model, ending the time in which Apply_KuiCount holds a
    // changed direction at 0 and rebuilds it on each run.
    Prj.KuiCountPara() = ValInt16(Text(Txt_gm02_[0]));
    Prj.KuiCountPerp() = ValInt16(Text(Txt_gm02_[1]));
    Prj.BeamDir = TwoWayKept(Op_gm1[2]->Value(), Op_gm1[3]->Value(), Prj.BeamDir);

    // Stores the choice twice, as its number and as the entry's text. If the number lies outside
    // the list, the text stored before is kept.
    auto storeExam = [](const ui::DropList* list, int16_t& number, std::string& rows) {
        const std::vector<std::string> items = Items(list);
        number = ExamChoiceStored(items, ListText(list), number);
        if (number >= 0 && number < static_cast<int>(items.size())) rows = items[number];
    };
    storeExam(Cmb_gm010[0], Prj.ExamPosParaNo, Prj.ExamPosParaRows);
    storeExam(Cmb_gm010[1], Prj.ExamPosPerpNo, Prj.ExamPosPerpRows);

    for (const NumberBox& def : kBoxes03) StoreValue(def, Prj, Text(Txt_gm03_[def.index]));
    Prj.ThetaMethod = Chk_gm10->Value() == 0 ? 1 : 0;
    Scr.ReadBackDone = 0;
}

// ---------------------------------------------------------------------------
// Figures

void KihonScreen::Draw_JobukoShape(int16_t FocusIndex) { figures::Draw_JobukoShape(*Pic_bm1[1], FocusIndex); }

// ---------------------------------------------------------------------------
// Handlers

void KihonScreen::Op_gm0_Click(int)
{
    // The rows along the face line follow the pier type (a PC pier puts them
    // on the edges), and the cap-beam options come back for a PC pier.
    if (Scr.ScreenKuiCount[1] > 0 && Scr.ScreenKuiCount[0] > 0 && App.KuiCountLoaded == 0) Txt_gm02_LostFocus(0);
    // Worked out after the count handler above, which may just have enabled the cap-beam options
    // again; the block further down then has the last word.
    const BasicSwitches s =
        Op_gm0Switches({PcPier(), RcPier(), Op_gm0[4]->Value(), Op_gm0[5]->Value(), Op_gm1[2]->Value()});
    Scr.CurDirNo = s.curDirNo;
    // The examined positions of the chosen study direction only.
    Cmb_gm010[0]->SetEnabled(s.examParaList);
    Lbl_gm1[110]->SetEnabled(s.examParaList);
    Cmb_gm010[1]->SetEnabled(s.examPerpList);
    Lbl_gm1[111]->SetEnabled(s.examPerpList);
    // The cap-beam, girder-section and deck-surface pages exist for a PC pier.
    for (int page : {1, 2, 4}) host_.ScreenTab(2)->SetTabEnabled(page, s.pcPages);
    // Both callbacks are set from outside and may be empty, so each is tested before its call.
    if (SuperstructureFollows) SuperstructureFollows(s);
    // The load direction of the external-forces screen follows.
    if (StudyDirectionFollows) StudyDirectionFollows(Op_gm0[5]->Value(), Op_gm0[4]->Value());
    // This side just disables. Enabling is left to Apply_KuiCount, which does it for a PC pier
    // once both counts are above 0.
    if (!s.beamDirection) {
        Frm_gm1[11]->SetEnabled(false);
        Op_gm1[2]->SetEnabled(false);
        Op_gm1[3]->SetEnabled(false);
    }
    Draw_JobukoShape(-1);
}

void KihonScreen::Op_gm01_Click(int)
{
    // The slab's joint to the land matters only when the slab is a member.
    Cmb_gm001[1]->SetEnabled(Op_gm01[0]->Value());
}

// A new cap-beam direction lays both directions out afresh.
void KihonScreen::Op_gm1_Click(int index)
{
    if (index != 2 && index != 3) return;
    if (!Text(Txt_gm02_[0]).empty() && !Text(Txt_gm02_[1]).empty()) {
        for (int i = 0; i < 2; ++i) {
            // Set anew for each direction, because Apply_KuiCount clears it. The value -1 forces a
            // fresh layout although the count is the same, and sets the model count to 0; during a
            // load that would wipe the count just read, hence 0.
            Scr.KuiCountRedo = App.KuiCountLoaded == -1 ? 0 : -1;
            Txt_gm02_LostFocus(i);
        }
    }
    // Drawn here as well, since with an empty count box the loop above did not run and the plan
    // would still show the old cap-beam direction.
    Pic_bm1[2]->Cls();
    Draw_KuiPlan();
    Redraw_KuiGrid();
    // Index -1 skips the count step and goes straight to the unlocking of the other screens.
    Txt_gm02_LostFocus(-1);
}

void KihonScreen::Lbl_gm000_Click()
{
    // The only way to the calculation method; nothing hides it again.
    Frm_gm1[1]->SetVisible(true);
    Frm_gm1[1]->SetEnabled(true);
}

// ----- Deck shape, ground, concrete: Txt_gm01

void KihonScreen::Txt_gm01_GotFocus(int index)
{
    SelectAll(Txt_gm01_[index]);
    Draw_JobukoShape(figures::JobukoShapeFocusOfBox(static_cast<int16_t>(index)));
}

void KihonScreen::Txt_gm01_Change(int)
{
    // Runs while the user types, so for 25.5 the typed length passes through 2 and 25. The rows
    // are not laid out before Txt_gm01_LostFocus; until then Scr.TypedDeckLength may differ from
    // Scr.ScreenDeckLength, which is how Apply_KuiCount notices a new deck size.
    const std::string length = Text(Txt_gm01_[0]);
    const std::string width = Text(Txt_gm01_[1]);
    Scr.TypedDeckLength = ValOf(length);
    Scr.TypedDeckWidth = ValOf(width);
    Scr.ScreenSlabWidth = ValOf(Text(Txt_gm01_[4]));
    // The pile layout needs the deck; nothing locks it again.
    if (Scr.TypedDeckLength > 0 && Scr.TypedDeckWidth > 0 && IsNumeric(length) && IsNumeric(width))
        host_.ScreenTab(1)->SetTabEnabled(2, true);
}

// The two lists take the figure's focus indices 10 and 11; the text boxes get theirs from
// JobukoShapeFocusOfBox.
void KihonScreen::Cmb_gm001_GotFocus(int index) { Draw_JobukoShape(static_cast<int16_t>(index + 10)); }

std::string KihonScreen::DesignDepthAboveDeck(int index) const
{
    // Returns the refusal text, or an empty string when there is nothing to refuse. With the deck
    // bottom at 1.5, a depth of 2.0 is refused, while 1.5 and -10 pass. A bottom that is not a
    // number refuses nothing.
    if (index != 5 && index != 6) return {};
    const double depth = ValOf(Text(Txt_gm01_[index]));
    const std::optional<double> bottom = DeckBottom();
    if (depth == 0 || !bottom || depth <= *bottom) return {};  // 0: the box left empty
    return DesignDepthAboveDeckText(index - 5, depth, *bottom);
}

std::optional<double> KihonScreen::DeckBottom() const
{
    const std::string text = Text(Txt_gm01_[3]);
    // No value, rather than 0, for a text that is not a number: 0 is a possible level and would be
    // compared with the depths.
    if (!IsNumeric(text)) return std::nullopt;
    return ValOf(text);
}

void KihonScreen::Txt_gm01_LostFocus(int index)
{
    ui::TextBox* box = Txt_gm01_[index];
    const std::string entered = S(box->EnteredText());
    const TypedCheck check =
        FittingFileColumn(Check_ShapeValue(index, Text(box), entered), entered, BoxRange(BoxArray::Txt_gm01, index));
    // Leaving the box without a change stops here, before the layout below, so passing through
    // does not cost the typed spacings.
    if (check.outcome == TypedCheck::Outcome::Unchanged) return;
    // Written back before the verdict is looked at: a refused entry also gets the text the check
    // chose, and DesignDepthAboveDeck reads the box itself.
    SetText(box, check.text);
    if (!check.Accepted()) {
        ShowRefusal(check.message);
        box->TakeFocusBack();
        return;
    }
    if (const std::string above = DesignDepthAboveDeck(index); !above.empty()) {
        // The number is valid by itself but does not fit the deck, so the text from before the
        // edit comes back.
        SetText(box, S(box->EnteredText()));
        ShowRefusal(above);
        box->TakeFocusBack();
        return;
    }
    Scr.TypedDeckLength = ValOf(Text(Txt_gm01_[0]));
    Scr.TypedDeckWidth = ValOf(Text(Txt_gm01_[1]));
    Scr.ScreenSlabWidth = ValOf(Text(Txt_gm01_[4]));
    Draw_JobukoShape(-1);
    Pic_bm1[2]->Cls();
    Draw_KuiPlan();
    // A new deck length or width lays the rows out afresh, and says so
    // where typed spacings are lost (the next box's hint does not hide it).
    if (ValOf(Text(Txt_gm02_[0])) > 0 && ValOf(Text(Txt_gm02_[1])) > 0) {
        // Real copies, since the count handler rewrites these vectors in place. The pointers taken
        // afterwards see the new positions, and the notice comes from comparing the two.
        const std::array<std::vector<double>, 2> before = {Prj.KuiSpanPara, Prj.KuiSpanPerp};
        Txt_gm02_LostFocus(0);
        Txt_gm02_LostFocus(1);
        const std::array<const std::vector<double>*, 2> after = {&Prj.KuiSpanPara, &Prj.KuiSpanPerp};
        std::string notice;
        for (int d = 0; d < 2; ++d) notice += RelaidRowsNotice(d, before[d], *after[d], Scr.ScreenKuiCount[d]);
        if (!notice.empty() && host_.HintPanel()) host_.HintPanel()->showMessage(Q(notice), kRelaidNoticeMs);
    }
}

// ----- Corrosion, seismic coefficients, convergence: Txt_gm03

void KihonScreen::Txt_gm03_GotFocus(int index) { SelectAll(Txt_gm03_[index]); }

void KihonScreen::Txt_gm03_LostFocus(int index)
{
    // A refused text ends the handler here, so the relation between the two boxes below is judged
    // on accepted values.
    if (!Check_TypedBox(Txt_gm03_[index],
                        BoxRange(BoxArray::Txt_gm03, index),
                        [index](std::string_view text, std::string_view entered) {
                            return Check_SettingValue(index, text, entered);
                        }))
        return;
    // Boxes 0 and 1: the protected years within the service life.
    if (index <= 1)
        Refuse_BrokenRelation(Txt_gm03_[index], ProtectedYearsRefusal(Text(Txt_gm03_[0]), Text(Txt_gm03_[1])));
}

// ----- Corrosion grid and selector

bool KihonScreen::GridofFsk_ValidateEdit(int row, int col, const std::string& typed)
{
    if (!Check_NumberCell(*GridofFsk, row, col, typed)) return false;
    // Applies to a changed text in column 2. Typing the same level again is let through, so a
    // value already in the grid does not hold the user in the cell.
    if (const std::string refusal = CorrosionLevelRefusal(GridCells(*GridofFsk), row, typed, Scr.CurKuiPerp[0]);
        col == 2 && typed != S(GridofFsk->CellText(row, col)) && !refusal.empty()) {
        ShowRefusal(refusal);
        return false;
    }
    // Matters when a cell is emptied: it tells whether the row still holds other numbers or
    // choices, which decides both the test below and the message shown.
    const bool holdsValues = OtherNumbersHeld(*GridofFsk, row, col) || FskRowHoldsChoices(GridCells(*GridofFsk), row);
    // Accepts a text that is not empty, a column without a number format, and an emptied cell that
    // costs no rows.
    if (!typed.empty() || GridofFsk->ColFormat(col).isEmpty() ||
        !FskEmptyingDropsRows(GridCells(*GridofFsk), row, holdsValues))
        return true;
    // The row or the rows below would not be read back.
    ShowRefusal(holdsValues ? kRowHoldsValuesMessage : kRowsBelowMessage);
    return false;
}

void KihonScreen::Cmb_gm1_Click()
{
    const std::string text = ListText(Cmb_gm1);
    // The same entry again needs no work, except when no pile row is chosen yet and the grid has
    // still to be filled. This also ends the nested call if putting the former text back below
    // raises Click again.
    if (Scr.CurKuiPerp[0] != 0 && text == Scr.LastFskKuiText) return;
    // The corrosion lives in the representative record (0)(j): one slot.
    const PileChoice choice =
        ChoosePile({1, Scr.CurKuiPerp[0]}, {1, Scr.ScreenKuiCount[1]}, true, SelectorRowNumber(text, 3));
    // The grid still belongs to the former pile row, so it is stored before the index changes.
    // Going from row 2 to row 4 reads the grid into record 2, then fills it from record 4; the
    // other order would write row 2's data into row 4.
    if (choice.readBack) {
        GridofFsk->EndEdit();
        if (FirstDroppedRow(GridCells(*GridofFsk), FskStoredRows())) {
            // The shown pile row stays, with the row it would lose named.
            Cmb_gm1->SetText(Q(Scr.LastFskKuiText));
            Refuse_DroppedRow(GridofFsk, FskStoredRows());
            return;
        }
        Read_GridofFsk(*GridofFsk);
    }
    Scr.CurKuiPerp[0] = choice.next.perp;
    if (Scr.CurKuiPerp[0] > 0) Fill_GridofFsk(*GridofFsk);
    Scr.LastFskKuiText = text;
}

void KihonScreen::Bt_gm11_Click(int index)
{
    if (Cmb_gm1->ListCount() == 0) return;  // a step on an empty list does nothing
    // From the position the buttons last reached, not the entry shown.
    const int16_t before = Scr.KuiFskListIndex;
    Scr.KuiFskListIndex = static_cast<int16_t>(StepIndex(index, Scr.KuiFskListIndex, Cmb_gm1->ListCount()));
    Cmb_gm1->SetListIndex(Scr.KuiFskListIndex);
    // Cmb_gm1_Click may have put the former pile row back. If a step from 1 to 2 is refused, the
    // list stands at 1 and the remembered position returns to 1, so the next step starts there.
    if (Cmb_gm1->ListIndex() != Scr.KuiFskListIndex) Scr.KuiFskListIndex = before;  // the step was refused
}

void KihonScreen::Bt_gm1_Click()
{
    // A list without pile rows names none: the copy then does nothing.
    const int16_t shown = SelectorRowNumber(ListText(Cmb_gm1), 3);
    // Ended before the test, so that the text still being typed is part of what is judged and
    // copied.
    GridofFsk->EndEdit();
    if (shown > 0 && Refuse_DroppedRow(GridofFsk, FskStoredRows())) return;  // the copy would leave that row out
    if (!AskCopy("全部の杭の腐食データを現在表示している腐食データにコピーします。", "データのコピー")) return;
    // The shown grid is stored in its own record first, because the copy takes the data from the
    // table; without this step the other pile rows would get the values from before the latest
    // edits. Nothing is written until the question above is answered with yes.
    Scr.CurKuiPerp[0] = shown;
    Read_GridofFsk(*GridofFsk);
    Copy_Corrosion(Prj.KuiTable, Scr.CurKuiPerp[0], Scr.ScreenKuiCount[1]);
}
