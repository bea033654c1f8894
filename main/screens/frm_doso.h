// The dialog "各補正係数の設定": the correction coefficients of the soil
// calculation, the passive-pressure formula and the rule for the wall
// friction angle δ. Modeless, in front of the main window that owns it; OK
// closes it, stores the values and rewrites the soil screen's layer grid.
#pragma once

#include "platform/ui/controls.h"

#include <QDialog>
#include <array>
#include <functional>

/// What the dialog does to the soil screen's layer grid: read it into the
/// model before the factors are stored (δ's rule changes how it is read),
/// and show it again after OK.
struct SoilGridActions {
    std::function<void()> read;
    std::function<void()> refill;
};

class FrmDoso : public QDialog {
    Q_OBJECT
public:
    explicit FrmDoso(SoilGridActions soil_grid, QWidget* parent = nullptr);

    void Show_DosoFactors();
    void Store_DosoFactors();
    void Op_gm5_Click(int index);
    void Txt_gm4_LostFocus(int index);
    void C_Exit_Click();

    ui::Frame* Frm_gm05_0;
    std::array<ui::Frame*, 4> Frm_gm05{};
    std::array<ui::Label*, 5> Lbl_gm5{};
    std::array<ui::TextBox*, 3> Txt_gm4{};
    std::array<ui::OptionButton*, 2> Op_gm5{};
    std::array<QWidget*, 2> Pic_bm5{};
    std::array<ui::OptionButton*, 2> Op_gm50{};
    ui::CommandButton* C_Exit;

protected:
    /// Every way of closing unloads through the store (there is no close box).
    void done(int result) override;

private:
    SoilGridActions soil_grid_;
    bool unloaded_ = false;
    ui::TextBox* refused_ = nullptr;  // the box whose text was refused last
};
