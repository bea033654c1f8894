// Screen 3, the pile dimensions (杭寸法): the seven pile settings of the pier
// and the section and material data of one pile at a time, typed or picked
// from the steel-pile catalogue, on the page of Tab_gm(2).
#pragma once

#include "main/screens/core/binding.h"
#include "main/screens/screenwidgets.h"
#include "platform/ui/controls.h"

#include <QObject>
#include <array>
#include <functional>

class KuiSunScreen : public QObject, public InputScreen {
    Q_OBJECT
public:
    explicit KuiSunScreen(ScreenHost& host, QObject* parent = nullptr);

    // InputScreen
    void Show() override;
    bool Check() override;
    void Store() override;

    // Set-up at start-up (before the steel-pile catalogue is read).
    void Set_SteelGradeLists();
    void Set_KuiModelList();

    // Lists and the shown pile.
    void Fill_KuiList_Dim();
    void Fill_KuiDiaList();
    void Fill_KuiThickList();
    void Fill_KuiDim();
    void Read_KuiDim();

    // Handlers.
    void Cmb_gm30_Click(int index);
    void Bt_gm31_Click(int index);
    void Bt_gm3_Click(int index);
    void Chk_gm03_Click();
    void Cmb_gm32_Click(int index);
    void Cmb_gm32_LostFocus(int index);
    void Cmb_gm33_Click();
    void Op_gm3_Click(int index);
    void Txt_gm2_LostFocus(int index);
    /// The joint within the pile (boxes 0, 6) and the typed M-φ rising
    /// (10..15): a refusal gives the box its value back. True when refused.
    bool Refuse_PileRelation(int index);

    /// The superstructure screen's girder-length tab follows a committed
    /// diameter of a PC pier (set by the main window).
    std::function<void()> Update_HoroLenTab;

    // Controls (the established names; arrays by their index).
    std::array<ui::OptionButton*, 15> Op_gm3{};
    std::array<ui::DropList*, 2> Cmb_gm30{};
    std::array<ui::CommandButton*, 8> Bt_gm31{};  // 0..3 of Cmb_gm30(0), 4..7 of Cmb_gm30(1)
    std::array<ui::CommandButton*, 2> Bt_gm3{};
    std::array<ui::DropList*, 2> Cmb_gm31{};
    std::array<ui::TextBox*, 16> Txt_gm2{};
    ui::CheckBox* Chk_gm03;
    std::array<ui::DropList*, 3> Cmb_gm32{};
    ui::DropList* Cmb_gm33;
    std::array<ui::Label*, 23> Lbl_gm2{};  // 11, 12: of the boxes 7, 9; 13..22: the M-φ captions
    std::array<ui::Frame*, 10> Frm_gm3{};
    std::array<QWidget*, 2> Pic_bm3{};

    // Remembered by the catalogue check box.
    std::string KuiCatDiaText;
    std::array<std::string, 2> KuiCatThickText{};
    std::array<std::string, 2> KuiDimListText{};

private:
    void Build(QWidget* page);
    void HideSettingsNotTaken();
    /// The seven pile settings as the options give them, into `prj`.
    void StoreSettings(Project& prj) const;
    /// Selects the first item of `list` whose Val equals `value`.
    static void SelectValue(ui::DropList* list, double value);

    ScreenHost& host_;
};
