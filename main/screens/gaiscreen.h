// Screen 6, the other external forces (他外力): the concentrated loads, the
// surcharge and the moment option of each load case, the berthing and
// traction forces, the crane, the uplift and the load direction, on the page
// of Tab_gm(5).
#pragma once

#include "main/screens/core/binding.h"
#include "main/screens/core/gaibu_tables.h"
#include "main/screens/kihonscreen.h"
#include "main/screens/screenwidgets.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"

#include <QObject>
#include <array>

class QGridLayout;

class GaiScreen : public QObject, public InputScreen {
    Q_OBJECT
public:
    /// Screen 6 stores the load case for the study direction of screen 1.
    GaiScreen(ScreenHost& host, KihonScreen& kihon, QObject* parent = nullptr);

    // InputScreen
    void Show() override;
    bool Check() override;
    void Store() override;
    std::optional<LeaveRefusal> DroppedRow() override;

    // Set-up, lists and the shown load case.
    void Set_GridofGPow();
    void Fill_LoadCaseList();
    void Fill_GaibuCase();
    void Read_GaibuCase();
    void Sort_GridofGPow();
    void Fill_GPowCellList(int kind);
    void Fill_CranePosList();

    // Handlers.
    void Cmb_gm60_Click();
    void Bt_gm61_Click(int index);
    void Op_gm6_Click(int index);
    void Bt_gm6_Click();
    void Cmb_gm61_Click();
    void Txt_gm5_GotFocus(int index);
    void Txt_gm5_LostFocus(int index);
    // In-cell editing of the load grid.
    void GridofGPow_Click();
    void GridofGPow_DblClick();
    void GridofGPow_KeyPress(int& keyAscii);
    void Cmb_gm600_KeyPress(int& keyAscii);
    bool Cmb_gm600_TabKey(bool forward);
    void Cmb_gm600_LostFocus();
    void Cmb_gm600_Click();
    void Txt_gm600_GotFocus();
    void Txt_gm600_KeyPress(int& keyAscii);
    bool Txt_gm600_TabKey(bool forward);
    void Txt_gm600_LostFocus();

    int16_t CurGaibuCase = 0;       // the load case shown
    int16_t LoadListBusy = 0;       // 10 while the case list is rebuilt
    int16_t CranePosShown = 0;      // the crane position last chosen
    bool GPowItemChosen = false;    // the user chose an item in Cmb_gm600 since it opened
    int16_t LoadCaseListIndex = 0;  // position the navigation buttons last reached

    // Controls (the established names; arrays by their index).
    std::array<ui::Frame*, 10> Frm_gm6{};
    ui::DropList* Cmb_gm60;
    std::array<ui::CommandButton*, 4> Bt_gm61{};
    ui::FlexGrid* GridofGPow;
    ui::TextBox* Txt_gm600;
    ui::DropList* Cmb_gm600;
    std::array<ui::TextBox*, 4> Txt_gm6D{};
    std::array<ui::TextBox*, 8> Txt_gm5{};  // 0..5 and 7
    std::array<ui::Label*, 11> Lbl_gm6{};
    ui::CheckBox* Chk_gm60;
    ui::CommandButton* Bt_gm6;
    std::array<ui::OptionButton*, 8> Op_gm6{};
    std::array<ui::OptionButton*, 2> Op_gm61{};
    ui::DropList* Cmb_gm61;
    std::array<QWidget*, 2> Pic_bm6{};

private:
    /// The grid of the shown case shows a row its read-back would drop.
    bool DropsShownRow() const;
    void Build(QWidget* page);
    /// The loads of the cases: the case list, the load grid with its
    /// editors, the surcharge and the moment option (Frm_gm6(0)).
    void Build_LoadFrame(QWidget* page);
    /// The berthing, crane, uplift and load-direction frames.
    void Build_SettingFrames(QWidget* page);
    /// Caption Lbl_gm6(label) and number box Txt_gm5(index) in `row` of `form`.
    void Add_NumberRow(int index, const char* caption, QWidget* frame, QGridLayout* form, int row, int label);
    void WireHandlers();
    /// The editor DblClick opened over the current cell, or none.
    enum class OpenedEditor { None, Text, List };
    OpenedEditor Open_GPowEditor();
    /// Columns 4 to 6 of row r after its crane cell changed.
    void Apply_CraneRule(int row);
    LoadDirection ChosenLoadDirection() const;
    LoadCellCheck Check_GPowText(int row, int col, bool enter) const;
    void Add_GPowRow();
    void Move_AfterEnter(int row, int col, int& keyAscii);
    /// A cell of the load grid the user can open an editor on.
    bool GPowCellEditable(int row, int col) const;
    /// After a Tab commit in cell `from`: the next (previous) cell that can be
    /// typed into, or, past the last (first), the control after (before) the grid.
    void Tab_GPowCell(GridCell from, bool forward);
    /// The list editor's item into its cell (crane cells apply the crane rule).
    void Store_GPowListCell(GridCell cell);
    void Color_GPowRow(int row);
    ScreenHost& host_;
    KihonScreen& kihon_;
};
