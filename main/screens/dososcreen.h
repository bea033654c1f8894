// Screen 5, the soil conditions (土質条件): the soil layers of one pile at a
// time in the layer grid, the virtual-ground and correction-coefficient
// commands, and the hidden project-wide α and negative-friction settings,
// on the page of Tab_gm(4).
#pragma once

#include "main/screens/core/binding.h"
#include "main/screens/screenwidgets.h"
#include "platform/ui/controls.h"
#include "platform/ui/nvrgrid.h"

#include <QObject>
#include <QPointer>
#include <array>

#include "main/screens/frm_doso.h"

class DosoScreen : public QObject, public InputScreen {
    Q_OBJECT
public:
    /// The ground-surface command reads the deck and ground levels and the
    /// deck gradient as screens 1 and 2 stored them.
    explicit DosoScreen(ScreenHost& host, QObject* parent = nullptr);
    ~DosoScreen() override;

    // InputScreen
    void Show() override;
    bool Check() override;
    void Store() override;
    std::optional<LeaveRefusal> DroppedRow() override;

    // Set-up at start-up.
    void Set_GridofDoso(ui::NvrGrid& grid);

    // Lists and the layer grid of the shown pile.
    void Fill_KuiList_Doso();
    void Fill_GridofDoso(ui::NvrGrid& grid);
    void Read_GridofDoso(ui::NvrGrid& grid);
    /// The layer rows again from the model, without the set-up (after the
    /// correction coefficients changed how δ is shown).
    void Refill_GridofDoso(ui::NvrGrid& grid);

    // Handlers.
    void Cmb_gm50_Click(int index);
    void Bt_gm51_Click(int index);
    void Bt_gm5_Click(int index);
    void Txt_gm4_LostFocus(int index);
    bool GridofDoso_ValidateEdit(int row, int col, const std::string& typed);

    /// The correction-coefficient dialog while it is open.
    FrmDoso* Dialog() const { return dialog_; }

    // Controls (the established names; arrays by their index).
    std::array<ui::DropList*, 2> Cmb_gm50{};      // (0) parallel, (1) perpendicular rows
    std::array<ui::CommandButton*, 8> Bt_gm51{};  // 0..3 of Cmb_gm50(0), 4..7 of Cmb_gm50(1)
    std::array<ui::CommandButton*, 4> Bt_gm5{};
    ui::NvrGrid* GridofDoso;
    std::array<ui::Frame*, 4> Frm_gm05{};
    std::array<ui::TextBox*, 2> Txt_gm4{};
    std::array<ui::OptionButton*, 2> Op_gm5{};
    QWidget* Pic_bm5;
    std::array<std::string, 2> KuiDosoListText{};

private:
    void Build(QWidget* page);
    /// Bt_gm5(0), (1): the shown pile's layers to the other piles of its
    /// parallel row, or the shown parallel row's to the other rows.
    void Copy_Soil(bool perpendicular);
    /// Bt_gm5(2): the virtual ground surface of every pile as the top of its
    /// first layer.
    void Cal_GroundSurface();

    ScreenHost& host_;
    QPointer<FrmDoso> dialog_;
};
