// Screen 1's controls on the four pages of Tab_gm(0), and what builds them
// and sets up their lists and grids. The builders only make and place the
// controls; what a control does is wired by the screen (kihonscreen.cpp).
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/nvrgrid.h"
#include "platform/ui/picturebox_widget.h"

#include <array>

namespace ui {
class StatusBar;
}

struct KihonControls {
    // The options the other screens follow.
    bool PcPier() const { return Op_gm0[0]->Value(); }
    bool RcPier() const { return Op_gm0[1]->Value(); }
    bool StudyPerp() const { return Op_gm0[5]->Value(); }
    bool BeamsPerp() const { return Op_gm1[2]->Value(); }
    bool BeamsPara() const { return Op_gm1[3]->Value(); }

    // Controls (the established names; arrays by their index).
    ui::TextBox* Txt_gm00;
    std::array<ui::OptionButton*, 9> Op_gm0{};
    std::array<ui::TextBox*, 11> Txt_gm01_{};
    std::array<ui::OptionButton*, 2> Op_gm01{};
    std::array<ui::DropList*, 2> Cmb_gm001{};
    std::array<ui::TextBox*, 2> Txt_gm02_{};
    std::array<ui::FlexGrid*, 2> GridofPile{};
    std::array<ui::TextBox*, 2> Txt_gm021{};    // spacing editors over GridofPile(i)
    ui::Label* Lbl_gm01;                        // the edited row's label in the pile plan
    std::array<ui::OptionButton*, 4> Op_gm1{};  // (2) and (3)
    std::array<ui::DropList*, 2> Cmb_gm010{};
    std::array<ui::Label*, 112> Lbl_gm1{};  // (110), (111): the captions of Cmb_gm010(0), (1)
    /// Below the window's first size: a click reveals the calculation method.
    ui::Label* Lbl_gm000;
    std::array<ui::TextBox*, 15> Txt_gm03_{};
    ui::CheckBox* Chk_gm10;
    ui::DropList* Cmb_gm1;
    std::array<ui::CommandButton*, 4> Bt_gm11{};
    ui::CommandButton* Bt_gm1;
    ui::NvrGrid* GridofFsk;
    std::array<ui::Frame*, 23> Frm_gm1{};
    std::array<ui::PictureBoxWidget*, 3> Pic_bm1{};  // (1) and (2); (0) is no figure

    // Set-up at start-up.
    void Set_ConnectionLists();
    void Set_GridofPile();
    /// The corrosion grid, its column hints in `hintPanel`.
    void Set_GridofFsk(ui::NvrGrid& grid, ui::StatusBar* hintPanel);

protected:
    void BuildPage0(QWidget* page);
    void BuildPage1(QWidget* page);
    void BuildPage2(QWidget* page);
    void BuildPage3(QWidget* page);
};
