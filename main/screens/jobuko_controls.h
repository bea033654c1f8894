// Screen 2's controls on the five pages of Tab_gm(1), and what builds them.
// The builders only make and place the controls; what a control does is
// wired by the screen (jobukoscreen.cpp).
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/picturebox_widget.h"

#include <array>

struct JobukoControls {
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

protected:
    void BuildPage0(QWidget* page);
    void BuildPage1(QWidget* page);
    void BuildPage2(QWidget* page);
    void BuildPage3(QWidget* page);
    void BuildPage4(QWidget* page);
};
