// Screen 2, the superstructure (上部工): the RC deck block with its
// self-weight table and member model, the connecting slab, and for a PC
// pier the cap beams, the hollow girders, the girder lengths and the curbs,
// on the five pages of Tab_gm(1).
#pragma once

#include "main/figures/conventions.h"
#include "main/figures/horo_length.h"
#include "main/screens/core/binding.h"
#include "main/screens/core/switches.h"
#include "main/screens/kihonscreen.h"
#include "main/screens/screenwidgets.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/picturebox_widget.h"

#include <QObject>
#include <array>
#include <functional>

class JobukoScreen : public QObject, public InputScreen {
    Q_OBJECT
public:
    /// Screen 2 reads the pier type and the directions from screen 1's options.
    JobukoScreen(ScreenHost& host, KihonScreen& kihon, QObject* parent = nullptr);

    // InputScreen
    void Show() override;
    bool Check() override;
    void Store() override;
    std::optional<LeaveRefusal> DroppedRow() override;

    // Set-up at start-up; Set_HoroList and Set_BeamPartList after the
    // hollow-girder catalogue has been read.
    void Set_LinearLists();
    void Set_GridofJijyu();
    void Set_GridofGLength();
    void Set_GridofHoro();
    void Set_GridofHoroLen();
    void Set_GridofBlock();
    void Set_HoroList();
    void Set_BeamPartList();

    // Grids and lists.
    void Fill_GridofJijyu();
    void Read_GridofJijyu(Project& prj);
    void Fill_GridofHoro(int index);
    void Fill_GridofGLength();
    void Fill_BeamWidthList();
    void Fill_GridofHoroLen(int dir);
    void Fill_GridofBlock(int g, int dir);
    void Read_GridofBlock(int g, Project& prj);
    void Update_HoroLenTab();

    // Handlers.
    void Cmb_gm21_Click();
    void Cmb_gm24_Click();
    void Cmb_gm25_Click();
    void Bt_gm2_Click(int index);
    void Bt_gm21_Click(int index);
    void Bt_gm22_Click(int index);
    void GridofGLength_LostFocus();
    void Txt_gm11_GotFocus(int index);
    void Txt_gm11_LostFocus(int index);
    // In-cell editing: openings of the overlay editors, the attribute lists' commits.
    void GridofJijyu_Click();
    void GridofJijyu_DblClick();
    void GridofJijyu_KeyPress(int& keyAscii);
    void GridofBlock_Click(int index);
    void GridofBlock_GotFocus(int index);
    void GridofBlock_DblClick(int index);
    void GridofBlock_KeyPress(int index, int& keyAscii);
    void Cmb_gm22_KeyPress(int index, int& keyAscii);
    void Cmb_gm22_LostFocus(int index);
    void GridofGLength_Click();
    void GridofGLength_DblClick();
    void GridofGLength_KeyPress(int& keyAscii);
    void GridofHoroLen_Click();
    void GridofHoroLen_DblClick();
    void GridofHoroLen_KeyPress(int& keyAscii);
    void Frm_gm2_MouseMove(int index);
    void Op_gm2_Click(int index);

    // Figures. The pictures keep what is drawn; each call replaces its figure.
    void Draw_JobukoBlock(int16_t FocusIndex);
    /// The self weight of the study direction over the block drawn last;
    /// stores the range count of GridofJijyu into its table.
    void Draw_JijyuDiagram();
    void Draw_ConnectSlab(int16_t FocusIndex);  // clears Pic_bm2(1) first
    void Draw_BlockNonlinModel(int16_t FocusIndex);
    void Draw_HoroLength(int16_t Span, int16_t FocusIndex);  // clears Pic_bm2(5) first
    void Draw_Curb(int16_t FocusIndex, int16_t side);
    /// What the girder-length figure reads of span `Span` (0 where a row is missing).
    figures::HoroLengthInputs HoroLengthInputsOf(int Span, int FocusIndex) const;

    // The text editors' commits: Enter into the current cell and on to the
    // next, leaving into the cell the editor was opened on.
    void Txt_gm100_KeyPress(int& keyAscii);
    void Txt_gm100_LostFocus();
    void Txt_gm200_KeyPress(int& keyAscii);
    void Txt_gm200_LostFocus();
    void Txt_gm220_KeyPress(int index, int& keyAscii);
    void Txt_gm220_LostFocus(int index);
    void Txt_gm300_KeyPress(int& keyAscii);
    void Txt_gm300_LostFocus();

    /// The deck-block inputs and the cap-beam section switches follow the
    /// basic-conditions options (screen 1's option switches).
    void Follow_BasicSwitches(const BasicSwitches& switches);

    // Controls (the established names; arrays by their index).
    std::array<ui::TextBox*, 57> Txt_gm11{};
    std::array<ui::OptionButton*, 5> Op_gm21{};
    std::array<ui::OptionButton*, 4> Op_gm2{};
    ui::DropList* Cmb_gm20;
    ui::DropList* Cmb_gm21;
    std::array<ui::DropList*, 3> Cmb_gm22{};  // attribute lists over GridofBlock(i)
    ui::TextBox* Txt_gm100;                   // overlay editors: self weights,
    std::array<ui::TextBox*, 3> Txt_gm220{};  // member lengths over GridofBlock(i),
    ui::TextBox* Txt_gm300;                   // cap-beam heights,
    ui::TextBox* Txt_gm200;                   // girder lengths
    std::array<ui::DropList*, 2> Cmb_gm23{};
    ui::DropList* Cmb_gm24;
    ui::DropList* Cmb_gm25;
    std::array<ui::CommandButton*, 3> Bt_gm2{};
    std::array<ui::CommandButton*, 4> Bt_gm21{};
    std::array<ui::CommandButton*, 2> Bt_gm22{};
    ui::FlexGrid* GridofJijyu;
    std::array<ui::FlexGrid*, 3> GridofBlock{};
    ui::FlexGrid* GridofGLength;
    std::array<ui::FlexGrid*, 2> GridofHoro{};
    ui::FlexGrid* GridofHoroLen;
    std::array<ui::Frame*, 24> Frm_gm2{};
    std::array<ui::PictureBoxWidget*, 7> Pic_bm2{};
    ui::PictureBoxWidget* HoroSectionPic = nullptr;  // Pic_bm2(3), the hollow-girder section
    int16_t CurbSide = 0;                            // side the curb figure shows: 0 sea, 1 land

private:
    bool Tab_AfterCommit(ui::FlexGrid* grid, ui::ControlBase* editor, GridCell edited, GridCell& current, bool forward,
                         const std::function<void()>& commit);
    void Set_CellEditors();
    void WireHandlers();
    /// The row checks of the self-weight editor on the current cell; false
    /// (after the message) when they refuse `text`.
    bool Check_JijyuRow(const std::string& text);
    bool Keep_JijyuRange(GridCell cell, const std::string& text);
    /// Enter on the girder-length or cap-beam editor: a non-negative number
    /// into the current cell `cell` in `pattern`, which moves on to
    /// next(cell) with the grid's focus; false (after the message) when refused.
    bool Enter_Length(ui::FlexGrid* grid, ui::TextBox* editor, GridCell& cell, const char* pattern,
                      const std::function<GridCell(GridCell)>& next);

    void BuildPage0(QWidget* page);
    void BuildPage1(QWidget* page);
    void BuildPage2(QWidget* page);
    void BuildPage3(QWidget* page);
    void BuildPage4(QWidget* page);
    /// The controls into `prj`, as the store does (the check stores into a
    /// copy to find what a store would change).
    void StoreInto(Project& prj);
    void ShowSlot(int firstBox, int slot);
    void StoreSlot(int firstBox, int slot, Project& prj);
    int StudyDir() const { return kihon_.StudyPerp() ? 1 : 0; }

    ScreenHost& host_;
    KihonScreen& kihon_;
    figures::Centre blockCentre_{};  // centre of the block or slab figure drawn last
};
