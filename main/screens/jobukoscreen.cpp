
/*
 * Moves the superstructure inputs between the project record and the controls of tab control 2,
 * and redraws the figures as values are typed. Show fills the controls from the global Prj,
 * StoreInto reads them into whichever project it is given, and Check finds differences partly by
 * storing into a copy. The NumberBox tables pair a box index with a pattern and a field accessor,
 * so that showing, storing and comparing a box agree. The parts and the vertical widths each share
 * one group of boxes among several slots; Scr.BeamShownIndex remembers whose values the boxes
 * hold, and a change of selection stores them first.
 */
#include "main/screens/jobukoscreen.h"

#include <utility>

#include "common/run_rules.h"
#include "main/screens/core/cell_editing.h"
#include "main/screens/core/typed_values.h"

#include "main/figures/cap_beam.h"
#include "main/figures/curb.h"
#include "main/figures/horo_section.h"
#include "main/figures/jobuko_block.h"
#include "main/model/catalog.h"
#include "main/model/domaincheck.h"
#include "main/screens/core/jobuko_editing.h"
#include "main/screens/core/jobuko_tables.h"
#include "main/screens/core/rigidity.h"
#include "main/screens/frm_ei.h"
#include "platform/ui/picturebox_widget.h"
#include "platform/ui/tabcontrol.h"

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

// Boxes 6 to 14 hold BeamDim[0] to BeamDim[8], so box n belongs to BeamDim[n - 6]. Boxes 11 and 12
// are the f and g that must both be above zero before the girder-length page opens.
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

// UnitWeights is spread over three tables: entry 0 is box 15, entries 1 and 2 are here, and
// entries 3 and 4 are boxes 19 and 56. Box 16 is left out because it is a count, read with
// ValInt16 rather than through a double reference.
const std::array<NumberBox, 2> kGirderBoxes = {{
    {17, "#0.0", [](Project& p) -> double& { return p.Jobuko.UnitWeights[1]; }},
    {18, "#0.0", [](Project& p) -> double& { return p.Jobuko.UnitWeights[2]; }},
}};

// The curb widths in boxes 20 and 21 are not in this table; they live in Curb[s] and are handled
// in loops over the two sides, together with the curb pattern.
const std::array<NumberBox, 3> kDeckSurfaceBoxes = {{
    {19, "#0.0", [](Project& p) -> double& { return p.Jobuko.UnitWeights[3]; }},
    {56, "#0.0", [](Project& p) -> double& { return p.Jobuko.UnitWeights[4]; }},
    {22, "#0.000", [](Project& p) -> double& { return p.Jobuko.CurbPaveThick; }},
}};

// Indexed by the position in Cmb_gm24, so entry 1 is slot 4. Slot 3 is missing here because it has
// boxes of its own, starting at 44. Positions have to be checked against 3 before they are used as
// an index.
constexpr std::array<int, 3> kPartSlots = {1, 4, 5};  // M-φ slots of the Cmb_gm24 parts
// Width k of Cmb_gm25 uses slot 6 + k; the third width, k = 2, is in slot 8.
constexpr int kWidthSlot0 = 6;                        // slot of the first vertical-part width
constexpr int kGirderCountBox = 16;                   // Txt_gm11: 桁本数

// Reads from the global Prj, whereas StoreBoxes writes into the project it is handed. The accessor
// returns a reference into the record, which lets one table serve both directions.
template <std::size_t N>
void ShowBoxes(const std::array<NumberBox, N>& defs, std::array<ui::TextBox*, 57>& boxes)
{
    for (const NumberBox& def : defs) SetText(boxes[def.index], Shown(def.field(Prj), def.pattern));
}

template <std::size_t N>
void StoreBoxes(const std::array<NumberBox, N>& defs, const std::array<ui::TextBox*, 57>& boxes, Project& prj)
{
    // The accessor's reference is the target of the assignment, so the number goes straight into
    // the field of `prj` and not of Prj.
    for (const NumberBox& def : defs) def.field(prj) = ValOf(Text(boxes[def.index]));
}

template <std::size_t N>
bool BoxesDiffer(const std::array<NumberBox, N>& defs, const std::array<ui::TextBox*, 57>& boxes)
{
    bool differs = false;
    // The comparison stands left of ||, so it runs for every box even after a difference has been
    // found. Check builds its result in the same way.
    for (const NumberBox& def : defs) differs = NumberDiffers(Text(boxes[def.index]), def.field(Prj)) || differs;
    return differs;
}

QString Item(const ui::DropList* list, int index) { return list->List(index); }

}  // namespace

// The order matters. The page builders make the controls, Set_CellEditors needs the grids because
// it takes their parent widgets, and WireHandlers assigns callbacks to the editors and so has to
// follow Set_CellEditors. WireClicks can run early because it touches none of the editors made
// there.
JobukoScreen::JobukoScreen(ScreenHost& host, KihonScreen& kihon, QObject* parent)
    : QObject(parent),
      JobukoCellEditing(kihon),
      host_(host)
{
    ui::TabControl* tab = host_.ScreenTab(2);
    BuildPage0(tab->Frame(0));
    BuildPage1(tab->Frame(1));
    BuildPage2(tab->Frame(2));
    BuildPage3(tab->Frame(3));
    BuildPage4(tab->Frame(4));
    WireClicks();
    Set_LinearLists();
    Set_GridofJijyu();
    Set_GridofGLength();
    Set_GridofGLength();
    Set_GridofHoro();
    Set_GridofHoroLen();
    Set_GridofBlock();
    Set_CellEditors();
    WireHandlers();
    // Starts with the first of the three frames: 17 is shown, 18 and 16 are hidden and disabled.
    Bt_gm2_Click(0);
}

// Every overlay editor lies in its grid's container, hidden and disabled.
void JobukoScreen::Set_CellEditors()
{
    auto textEditor = [](ui::FlexGrid* grid) {
        // The editor is made a sibling of the grid, not its child, so its position is given in the
        // same coordinates as the grid's own.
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
    // These lists already exist at this point, unlike the text editors above; they only get the
    // editor colour and are closed.
    for (ui::DropList* list : Cmb_gm22) {
        list->setStyleSheet(QString("QComboBox { background: %1; }").arg(ui::ToQColor(kOverlayEditorColor).name()));
        CloseEditor(list);
    }
}

void JobukoScreen::WireClicks()
{
    // The index is captured by value because the callback outlives the loop; a reference to `i`
    // would dangle. The same holds for the other loops that attach handlers.
    for (int i = 0; i < 2; ++i) Bt_gm22[i]->Click = [this, i] { Bt_gm22_Click(i); };
    GridofGLength->LostFocus = [this] { GridofGLength_LostFocus(); };
    for (int i = 0; i < 3; ++i) Bt_gm2[i]->Click = [this, i] { Bt_gm2_Click(i); };
    Cmb_gm24->Click = [this] { Cmb_gm24_Click(); };
    Cmb_gm25->Click = [this] { Cmb_gm25_Click(); };
    for (int i = 0; i < 4; ++i) Bt_gm21[i]->Click = [this, i] { Bt_gm21_Click(i); };
    Cmb_gm21->Click = [this] { Cmb_gm21_Click(); };
}

void JobukoScreen::WireHandlers()
{
    for (int i = 0; i <= 56; ++i) {
        ui::TextBox* box = Txt_gm11[i];
        // An index without a box holds a null pointer and is passed over.
        if (!box) continue;
        box->GotFocus = [this, i] { Txt_gm11_GotFocus(i); };
        box->DblClick = [box] { SelectAll(box); };
        box->LostFocus = [this, i] { Txt_gm11_LostFocus(i); };
    }
    // Enter checks the girder count as leaving the box does.
    Txt_gm11[kGirderCountBox]->KeyPress = [this](int& key) {
        if (key != kKeyEnter) return;
        // The key comes by reference, so zeroing it gives the caller 0 in place of Enter. It is
        // cleared before the check, which may put up a message.
        key = 0;
        Txt_gm11_LostFocus(kGirderCountBox);
    };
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
        // Text that is not a number is caught before Tab_AfterCommit is called, so it is neither
        // committed nor left behind by moving to the next cell.
        Txt_gm220[i]->TabKey = [this, i, grid](bool forward) {
            if (NotANumber(Text(Txt_gm220[i]), "#0.00", CellText(grid, Scr.JobukoEditCell))) {
                ShowRefusal(kBadValueMessage);  // the editor keeps the text to be mended
                return true;
            }
            // The commit passed along is the LostFocus handler itself, so leaving a cell by Tab
            // stores its value by the same path as leaving it with the mouse.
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
    // Tab stops only in columns 4 to 8 of this grid; the other grids let it stop in every cell.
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
    // These are the frames that Frm_gm2_MouseMove has cases for. A frame added here needs a case
    // there, or it falls to the default and changes nothing.
    for (int f : {0, 1, 15, 2, 3, 22, 7, 23, 8})
        Frm_gm2[f]->MouseMove = [this, f](int, int, double, double) { Frm_gm2_MouseMove(f); };
    for (int i = 0; i < 4; ++i) {
        Op_gm2[i]->Click = [this, i] { Op_gm2_Click(i); };
    }
}

// Judges by the texts now in GridofGLength, not by lengths already stored, so the page can open or
// close while rows are being edited. When the rows do not suffice the page is only disabled; the
// length grid keeps its contents.
void JobukoScreen::Update_HoroLenTab()
{
    ui::TabControl* tab = host_.ScreenTab(2);
    if (!HoroLenTabUsable(GridCells(*GridofGLength), Prj, Scr.ScreenKuiCount, kihon_.PcPier())) {
        tab->SetTabEnabled(3, false);
        return;
    }
    tab->SetTabEnabled(3, true);
    // The direction index is 0 when the cap beams run perpendicular and 1 otherwise. StudyDir
    // counts the other way round, with 1 for perpendicular, so the two must not be swapped.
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
    // Page 0 stays open for an RC pier in any case, and for a PC pier as long as there is a
    // connecting slab, that is, when SlabWidth is not 0.
    tab->SetTabEnabled(0, !(pc && Prj.SlabWidth == 0));

    Fill_GridofJijyu();
    // The nine common boxes are shown in two parts, entries 0 to 3 here and 4 to 8 below. An entry
    // added to kBothBoxes must be added to one of these lists too, or it would be stored and
    // compared without ever having been shown.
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
        // A section number past the end of the list falls back to the last entry: with 10 entries
        // and HoroSectNo 12, entry 9 is shown.
        Cmb_gm21->SetText(
            Item(Cmb_gm21, Prj.HoroSectNo < Cmb_gm21->ListCount() ? Prj.HoroSectNo : Cmb_gm21->ListCount() - 1));
        const int16_t mode = Prj.Jobuko.BeamSectMode;
        // A stored mode other than 0 and 1 selects the third option.
        Op_gm21[mode == 0 ? 0 : mode == 1 ? 1 : 2]->SetValue(true);
        Op_gm21[Prj.Jobuko.HoroJoint == 0 ? 3 : 4]->SetValue(true);

        // Slot 3 has fixed boxes from 44 on. The boxes from 32 on are shared by the three parts
        // and show the one selected in Cmb_gm24; with no selection the index is negative and they
        // are left alone.
        ShowSlot(44, 3);
        const int part = Cmb_gm24->ListIndex();
        if (part >= 0 && part < 3) ShowSlot(32, kPartSlots[part]);
        Cmb_gm23[0]->SetText(Item(Cmb_gm23[0], Prj.Jobuko.BlockModel.BeamAttr[0]));
        Cmb_gm23[1]->SetText(Item(Cmb_gm23[1], Prj.Jobuko.BlockModel.BeamAttr[1]));
        Fill_BeamWidthList();
        SetText(Txt_gm11[16], Shown(Prj.Jobuko.HoroPerGirder, "#0"));
        ShowBoxes(kGirderBoxes, Txt_gm11);

        // Reads f and g back from boxes 11 and 12, so this has to come after the ShowBoxes call
        // for kBeamBoxes.
        if (ValOf(Text(Txt_gm11[11])) > 0 && ValOf(Text(Txt_gm11[12])) > 0) {
            tab->SetTabEnabled(3, pc);
            Fill_GridofHoroLen(kihon_.BeamsPerp() ? 0 : 1);
            Draw_HoroLength(1, 0);
        }

        ShowBoxes(kDeckSurfaceBoxes, Txt_gm11);
        for (int s = 0; s < 2; ++s) {
            SetText(Txt_gm11[20 + s], Shown(Prj.Jobuko.Curb[s].Width, "#0.000"));
            // Side s owns options 2s and 2s + 1. Side 1 with a pattern other than 0 therefore
            // selects Op_gm2[3].
            Op_gm2[Prj.Jobuko.Curb[s].Pattern == 0 ? 2 * s : 2 * s + 1]->SetValue(true);
        }
        Fill_GridofJijyu();
    }

    // The figures the screen opens with (the block's ends Fill_GridofJijyu).
    Draw_ConnectSlab(-1);
    figures::Draw_BeamLength(*Pic_bm2[2], -1);
    Draw_BlockNonlinModel(-1);
}

std::optional<LeaveRefusal> JobukoScreen::DroppedRow()
{
    constexpr int kBlockPage = 0;
    // Has to agree with StoreInto, which reads GridofJijyu only under the same condition.
    if (!kihon_.RcPier()) return std::nullopt;  // the self weights are stored for an RC pier only
    return RefusalAt(GridofJijyu, kBlockPage, JijyuStoredRows());
}

// Store passes Prj and Check passes a copy, so everything here must be written through `prj`; a
// write to Prj would make a mere check change the project. For a pier that is not PC the early
// return leaves the cap-beam, girder and curb data of the project as they were.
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
    // Only the first two of the three options are passed; the third is what remains when neither
    // is on.
    prj.Jobuko.BeamSectMode = ThreeWay(Op_gm21[0]->Value(), Op_gm21[1]->Value());
    prj.Jobuko.HoroJoint = TwoWayElse(Op_gm21[3]->Value());
    ::Read_GridofGLength(GridCells(*GridofGLength), prj);

    auto& model = prj.Jobuko.BlockModel;
    StoreSlot(44, 3, prj);
    const int part = ListCode(Cmb_gm24);
    // Only the part on screen has to be stored, because Cmb_gm24_Click put the others into Prj
    // when the selection moved on. The bound keeps a code without a part from indexing past the
    // three entries of kPartSlots.
    if (part < 3) StoreSlot(32, kPartSlots[part], prj);
    model.BeamAttr[0] = ListCode(Cmb_gm23[0]);
    model.BeamAttr[1] = ListCode(Cmb_gm23[1]);
    const std::vector<std::string> widths = Items(Cmb_gm25);
    // The limit is applied before the cast, so a long list cannot overflow the 16-bit count.
    // Widths beyond kMaxVertWidths are not stored.
    model.VertWidthCount = static_cast<int16_t>(std::min<std::size_t>(widths.size(), kMaxVertWidths));
    // With an empty list the count becomes 0, and the stored widths and their slots are left
    // untouched.
    if (!widths.empty()) {
        const int k = ListCode(Cmb_gm25);
        if (k < model.VertWidthCount) StoreSlot(50, kWidthSlot0 + k, prj);
        for (int i = 0; i < model.VertWidthCount; ++i) model.VertWidth[i] = ValOf(widths[i]);
    }

    prj.HoroSectNo = ListCode(Cmb_gm21);
    prj.Jobuko.HoroPerGirder = ValInt16(Text(Txt_gm11[16]));
    StoreBoxes(kGirderBoxes, Txt_gm11, prj);
    GridCells lengths(*GridofHoroLen);
    // The direction is taken from the project's BeamDir, not from the option button that Show
    // asks. It selects which of the two ScreenKuiCount entries goes with the length grid.
    const int dir = run_rules::CapBeamsAcrossFace(prj.BeamDir) ? 0 : 1;
    ::Read_GridofHoroLen(lengths, prj, Scr.ScreenKuiCount[dir]);
    Cal_GirderSpans(prj, dir);  // with the h just read
    StoreBoxes(kDeckSurfaceBoxes, Txt_gm11, prj);
    for (int s = 0; s < 2; ++s) {
        prj.Jobuko.Curb[s].Width = ValOf(Text(Txt_gm11[20 + s]));
        prj.Jobuko.Curb[s].Pattern = TwoWayElse(Op_gm2[2 * s]->Value());
    }
}

void JobukoScreen::Store() { StoreInto(Prj); }

// Returns true when a store would change something. Most inputs are compared one by one with Prj;
// what the controls cannot be compared for directly is found by a trial store further down.
bool JobukoScreen::Check()
{
    // The grid is compared with the table of the slot that Scr reports as shown, since it holds
    // one direction's self weights at a time.
    bool differs = JijyuDiffers(GridCells(*GridofJijyu), Prj.Jobuko.Jijyu[Scr.ShownJijyuSlot()]);
    differs = BoxesDiffer(kBothBoxes, Txt_gm11) || differs;
    if (Prj.PierType == PierKind::Pc) {
        differs = BoxesDiffer(kBeamBoxes, Txt_gm11) || differs;
        differs = GLengthDiffers(GridCells(*GridofGLength), Prj) || differs;
        differs = ThreeWay(Op_gm21[0]->Value(), Op_gm21[1]->Value()) != Prj.Jobuko.BeamSectMode || differs;
        const int16_t sect = Prj.HoroSectNo;
        // Compares the list's text with the entry at the stored number. A stored number below zero
        // counts as a difference whatever the text is.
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
    // Prj itself stays unchanged here, so the lines below can compare old with new. For a pier
    // that is not PC the joint comes out equal, because StoreInto returns before it writes it.
    StoreInto(stored);
    differs = stored.Jobuko.HoroJoint != Prj.Jobuko.HoroJoint || differs;
    differs = !(stored.Jobuko.BlockModel == Prj.Jobuko.BlockModel) || differs;
    if (kihon_.PcPier()) {
        const int dir = run_rules::CapBeamsAcrossFace(Prj.BeamDir) ? 0 : 1;
        differs = HoroLenDiffers(GridCells(*GridofHoroLen), Prj, Scr.ScreenKuiCount[dir]) || differs;
    }
    return differs;
}

// ---------------------------------------------------------------------------
// Figures

void JobukoScreen::Draw_JobukoBlock(int16_t FocusIndex)
{
    // The returned centre is kept because Draw_JijyuDiagram places its diagram by it on the same
    // picture. The block therefore has to be drawn before the self weights.
    blockCentre_ = figures::Draw_JobukoBlock(*Pic_bm2[0], FocusIndex);
}

void JobukoScreen::Draw_JijyuDiagram()
{
    figures::JijyuDiagramInputs in;
    // Row 0 holds the headings. The flag records whether column 1 has any text, so that an empty
    // upper limit is not mistaken for a typed 0.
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
    // Replaces the centre left by the block figure, so Draw_JobukoBlock has to run again before a
    // self-weight diagram is drawn. The slab figure takes the value of box 5 as typed, stored or
    // not.
    blockCentre_ = figures::CentreOf(*Pic_bm2[1]);
    figures::Draw_ConnectSlab(*Pic_bm2[1], FocusIndex, ValOf(Text(Txt_gm11[5])));
}

void JobukoScreen::Draw_BlockNonlinModel(int16_t FocusIndex)
{
    figures::Draw_BlockNonlinModel(*Pic_bm2[6], FocusIndex);
}

// A span lies between two neighbouring rows. For Span 1 the length comes from row 1 of
// GridofHoroLen, the diameters from BeamRows[1] and BeamRows[2], and the heights from rows 1 and 2
// of GridofGLength.
figures::HoroLengthInputs JobukoScreen::HoroLengthInputsOf(int Span, int FocusIndex) const
{
    figures::HoroLengthInputs in;
    const auto cell = [](const ui::FlexGrid* grid, int row, int col) {
        // A position outside the grid gives an empty text instead of a read out of range. This
        // matters for the last span, whose second row may not exist, and for a FocusIndex of -1,
        // which gets an empty caption.
        const bool inside = row >= 0 && row < grid->Rows() && col >= 0 && col < grid->Cols();
        return inside ? S(grid->TextMatrix(row, col)) : std::string();
    };
    const auto diameter = [](int row) {
        const auto& rows = Prj.Jobuko.BeamRows;
        // The size is cast to int so that a negative row is compared as a signed number.
        return row >= 0 && row < static_cast<int>(rows.size()) ? rows[row].Width : 0.0;
    };
    in.SL = ValOf(cell(GridofHoroLen, Span, 1));
    in.D1 = diameter(Span);
    in.D2 = diameter(Span + 1);
    in.H1 = ValOf(cell(GridofGLength, Span, 1));
    in.H2 = ValOf(cell(GridofGLength, Span + 1, 1));
    // FocusIndex is a column of GridofHoroLen here, and the caption is that column's heading in
    // row 0.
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
    // Options 1 and 3 are the second choice of side 0 and side 1. Patterns and widths are read
    // from the controls, so the figure shows what is typed before it is stored.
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
        // Frame 0 shows picture 0, frame 1 picture 1 and frame 15 picture 6; the other two of the
        // three are hidden. Nothing is redrawn.
        const int shown = index == 0 ? 0 : index == 1 ? 1 : 6;
        for (int p : {0, 1, 6}) Pic_bm2[p]->setVisible(p == shown);
        break;
    }
    case 2: figures::Draw_BeamLength(*Pic_bm2[2], -1); break;
    case 3: figures::Draw_BeamSection(*Pic_bm2[2], -1); break;
    case 22:
    case 7:
        // The side is kept in CurbSide so that box 22, which belongs to neither side, later draws
        // the side last pointed at.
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
    // Remembered so that the step buttons go on from the entry chosen in the list.
    Scr.HoroListIndex = static_cast<int16_t>(index);
    HoroSectionPic->Cls();
    Fill_GridofHoro(index);
    figures::Draw_HoroSectionOfEdition(
        *HoroSectionPic, Catalogues().HoroEdition(), figures::HoroSectionOf(Catalogues().HoroCatalog(), index));
}

// Moves the shared boxes from one part to another. The values of the part being left go into Prj
// at once, without waiting for Store.
void JobukoScreen::Cmb_gm24_Click()
{
    const int i = ListCode(Cmb_gm24);
    if (i == Scr.BeamShownIndex[0] || i >= 3) return;
    // The old part is stored before ShowSlot overwrites its boxes. Going from part 0 to part 2
    // stores the boxes into slot 1 and then shows slot 5. A negative index means that no part has
    // been shown yet, so there is nothing to save.
    if (Scr.BeamShownIndex[0] >= 0) StoreSlot(32, kPartSlots[Scr.BeamShownIndex[0]], Prj);
    ShowSlot(32, kPartSlots[i]);
    Scr.BeamShownIndex[0] = static_cast<int16_t>(i);
}

void JobukoScreen::Cmb_gm25_Click()
{
    const int i = ListCode(Cmb_gm25);
    if (i == Scr.BeamShownIndex[1] || i >= kMaxVertWidths) return;
    // The same exchange for the vertical widths: going from width 0 to width 2 stores the boxes
    // into slot 6 and shows slot 8. The index must be updated last, because the store needs the
    // old one.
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
    // Buttons 0 and 1 are alternatives, exactly one of them being enabled; button 2 is not
    // switched here.
    Bt_gm2[1]->SetEnabled(switches.crossesBeams);
    Bt_gm2[0]->SetEnabled(!switches.crossesBeams);
    Frm_gm2[19]->SetEnabled(switches.crossesBeams);
    Frm_gm2[19]->SetVisible(switches.crossesBeams);
}

void JobukoScreen::Bt_gm2_Click(int index)
{
    // The position is the button index: button 0 brings up frame 17, button 1 frame 18 and button
    // 2 frame 16.
    const std::array<int, 3> frames = {17, 18, 16};
    for (int i = 0; i < 3; ++i) {
        Frm_gm2[frames[i]]->SetVisible(i == index);
        Frm_gm2[frames[i]]->SetEnabled(i == index);
    }
}

void JobukoScreen::Bt_gm21_Click(int index)
{
    if (Cmb_gm21->ListCount() == 0) return;  // a step on an empty list does nothing
    // Steps from the index that Cmb_gm21_Click also sets, so picking an entry and stepping can be
    // mixed freely.
    Scr.HoroListIndex = static_cast<int16_t>(StepIndex(index, Scr.HoroListIndex, Cmb_gm21->ListCount()));
    Cmb_gm21->SetListIndex(Scr.HoroListIndex);
}

// Calculates the rigidities from the dimensions and options now on the screen, with Prj supplying
// the rest. The boxes read are 24 for the pavement and 6, 11 and 12 for a, f and g, so a value
// counts here before it is stored.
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
    const JobukoEIRecord sections = Cal_jobukoEI(index, Prj, in, Scr.TributaryWidth);
    FrmEI dialog(sections, Prj.CalDirection, Prj.BeamDir, Cmb_gm21->window());
    // The dialog is modal: exec returns only when it is closed, so the sections and the dialog can
    // live on the stack.
    dialog.exec();
}

void JobukoScreen::GridofGLength_LostFocus()
{
    // The lengths depend on the cap-beam section, so nothing is refilled or drawn until both f and
    // g are above zero.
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
        // Boxes 20 and 21 each choose their own side, while box 22 keeps the side shown last.
        // Entering box 21 draws dimension 1 on side 1; entering box 22 after that draws dimension
        // 2, still on side 1.
        if (index < 22) CurbSide = static_cast<int16_t>(index - 20);
        Draw_Curb(static_cast<int16_t>(index - 20), CurbSide);
    }
}

bool JobukoScreen::Refuse_GirdersNotFitting()
{
    ui::TextBox* box = Txt_gm11[kGirderCountBox];
    // A count left as it was is not examined, so merely passing through the box does not raise a
    // refusal.
    if (!kihon_.PcPier() || box->Text() == box->EnteredText()) return false;
    // The girders as the run check weighs them, with the section and the
    // curbs the screen shows.
    Project typed = Prj;
    typed.HoroSectNo = ListCode(Cmb_gm21);
    typed.Jobuko.HoroPerGirder = ValInt16(Text(box));
    for (int s = 0; s < 2; ++s) typed.Jobuko.Curb[s].Width = ValOf(Text(Txt_gm11[20 + s]));
    // The trial project is moved because it is not used again. Without a girder unit there is
    // nothing to judge, and the count is accepted.
    const std::optional<field_domains::GirderUnit> unit = GirderUnitOf(std::move(typed));
    const std::string refusal = unit ? GirderFitRefusal(*unit) : "";
    if (refusal.empty()) return false;
    // The old value goes back before the message appears. Should the message cost the box its
    // focus, the check runs again, finds the text equal to the entered one and does not refuse a
    // second time.
    SetText(box, S(box->EnteredText()));
    ShowRefusal(refusal);
    box->TakeFocusBack();
    return true;
}

void JobukoScreen::Txt_gm11_LostFocus(int index)
{
    const auto check = [index](std::string_view text, std::string_view entered) {
        return Check_JobukoValue(index, text, entered);
    };
    // A refused value ends the handler here, so neither the figures nor the state of the
    // girder-length page follow it.
    if (!Check_TypedBox(Txt_gm11[index], BoxRange(BoxArray::Txt_gm11, index), check)) return;
    if (index == kGirderCountBox && Refuse_GirdersNotFitting()) return;
    if (index == 0) Draw_JobukoBlock(0);
    if (index == 5) Draw_ConnectSlab(5);
    // The girder lengths need the cap-beam section f and g (PC pier).
    const bool sectionGiven = ValOf(Text(Txt_gm11[11])) > 0 && ValOf(Text(Txt_gm11[12])) > 0;
    // Evaluated after every accepted box, not just after f and g. With f = 1.2 and g = 0 the page
    // is closed; it opens once both are above zero and the pier is PC.
    host_.ScreenTab(2)->SetTabEnabled(3, sectionGiven && kihon_.PcPier());
}
