// Screen 4, the pile driving (打設条件): how the piles are installed, the
// pile weight of the bearing calculation, the tip treatment of an
// inner-excavated pile, and the ten tip values of one pile at a time, on the
// page of Tab_gm(3).
#pragma once

#include "main/screens/core/binding.h"
#include "main/screens/screenwidgets.h"
#include "platform/ui/controls.h"

#include <QObject>
#include <array>

class SekoScreen : public QObject, public InputScreen {
    Q_OBJECT
public:
    explicit SekoScreen(ScreenHost& host, QObject* parent = nullptr);

    // InputScreen
    void Show() override;
    bool Check() override;
    void Store() override;

    // Lists and the shown pile.
    void Fill_KuiList_Driving();
    void Fill_KuiDriving();
    void Read_KuiDriving();

    // Handlers.
    void Op_gm4_Click(int index);
    void Cmb_gm40_Click(int index);
    void Bt_gm41_Click(int index);
    void Bt_gm4_Click(int index);
    void Txt_gm3_LostFocus(int index);

    // Controls (the established names; arrays by their index).
    std::array<ui::OptionButton*, 17> Op_gm4{};
    std::array<ui::Frame*, 10> Frm_gm4{};
    std::array<ui::DropList*, 2> Cmb_gm40{};
    std::array<ui::CommandButton*, 8> Bt_gm41{};  // 0..3 of Cmb_gm40(0), 4..7 of Cmb_gm40(1)
    std::array<ui::CommandButton*, 2> Bt_gm4{};
    std::array<ui::TextBox*, 10> Txt_gm3{};
    std::array<ui::Label*, 10> Lbl_gm3{};   // the caption of each box
    std::array<ui::Label*, 6> Lbl_gm4qd{};  // the tip formula of options 7..12
    std::array<std::string, 2> KuiDrivingListText{};

private:
    void Build(QWidget* page);
    ScreenHost& host_;
};
