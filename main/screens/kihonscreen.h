// Screen 1, the basic conditions (基本条件): job title and analysis options,
// deck shape and ground, pile rows and examined frames, corrosion, seismic
// coefficients and convergence, on the four pages of Tab_gm(0).
#pragma once

#include "main/figures/kui_plan.h"
#include "main/model/inputcheck.h"
#include "main/screens/core/binding.h"
#include "main/screens/core/switches.h"
#include "main/screens/screenwidgets.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/nvrgrid.h"
#include "platform/ui/picturebox_widget.h"

#include <QObject>
#include <array>
#include <functional>
#include <optional>

class KihonScreen : public QObject, public InputScreen, public InputScreenTexts {
    Q_OBJECT
public:
    KihonScreen(ScreenHost& host, QObject* parent = nullptr);

    // InputScreen
    void Show() override;
    bool Check() override;
    void Store() override;
    std::optional<LeaveRefusal> DroppedRow() override;

    // InputScreenTexts: the boxes the input check reads as typed.
    std::string Txt_gm01(int index) const override { return Text(Txt_gm01_[index]); }
    std::string Txt_gm02(int index) const override { return Text(Txt_gm02_[index]); }
    std::string Txt_gm03(int index) const override { return Text(Txt_gm03_[index]); }

    // Set-up at start-up.
    void Set_ConnectionLists();
    void Set_GridofPile();
    void Set_GridofFsk(ui::NvrGrid& grid);

    // Lists and grids.
    void Fill_KuiList_Fsk();
    void Fill_GridofFsk(ui::NvrGrid& grid);
    void Read_GridofFsk(ui::NvrGrid& grid);
    void Make_ExamFrameList();

    // Figures: the superstructure shape on Pic_bm1(1), the pile plan on
    // Pic_bm1(2) (its callers clear the picture before Draw_KuiPlan).
    void Draw_JobukoShape(int16_t FocusIndex);
    void Draw_KuiPlan();
    void Redraw_KuiGrid();
    void Redraw_KuiMarks(int16_t GridIndex);
    void Mark_KuiLine(int16_t GridIndex);
    void Draw_KuiPitchDims(int16_t SelY, int16_t SelX);
    /// What the plan reads of the screen now.
    figures::KuiPlanInputs PlanInputs() const;
    /// The plan's placement of its last drawing (KuiPlanScale, KuiPlanLeft, KuiPlanTop).
    const figures::KuiPlan& KuiPlan() const { return kuiPlan_; }

    /// The deck bottom level as its box holds it; none while it holds no number.
    std::optional<double> DeckBottom() const;
    /// The refusal of design depth box `index` (5 front, 6 back) holding a
    /// level above the deck bottom; "" when it lies below or is left empty.
    std::string DesignDepthAboveDeck(int index) const;

    /// The spacing grids without rows, disabled (New, Open, Import).
    void EmptyPileGrids();

    // Handlers.
    void Op_gm0_Click(int index);
    void Op_gm01_Click(int index);
    void Op_gm1_Click(int index);
    void Lbl_gm000_Click();
    void Txt_gm01_GotFocus(int index);
    void Txt_gm01_Change(int index);
    void Txt_gm01_LostFocus(int index);
    void Cmb_gm001_GotFocus(int index);
    void Txt_gm03_GotFocus(int index);
    void Txt_gm03_LostFocus(int index);
    void Txt_gm02_GotFocus(int index);
    /// The pile-row count handler; also called as a procedure (index -1:
    /// only the unlocking of the other screens).
    void Txt_gm02_LostFocus(int index);
    void GridofPile_Click(int index);
    void GridofPile_DblClick(int index);
    void GridofPile_KeyPress(int index, int& keyAscii);
    void Txt_gm021_GotFocus(int index);
    void Txt_gm021_KeyPress(int index, int& keyAscii);
    bool Txt_gm021_TabKey(int index, bool forward);
    void Txt_gm021_LostFocus(int index);
    /// A number cell of the corrosion grid takes a number, or nothing where
    /// that drops no complete row below.
    bool GridofFsk_ValidateEdit(int row, int col, const std::string& typed);
    void Cmb_gm1_Click();
    void Bt_gm11_Click(int index);
    void Bt_gm1_Click();

    /// The pile selectors of the other screens, refilled with the corrosion
    /// selector's (set by the main window).
    std::function<void()> Fill_OtherKuiLists;
    /// The load direction of the external-forces screen follows the study
    /// direction: 法線直角方向 takes the state of Op_gm0(5), then 法線平行方向
    /// that of Op_gm0(4) (set by the main window).
    std::function<void(bool perpendicular, bool parallel)> StudyDirectionFollows;
    /// The superstructure screen's inputs follow the options (set by the main window).
    std::function<void(const BasicSwitches&)> SuperstructureFollows;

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

private:
    void WireHandlers();
    /// Steps of the pile-row count handler for direction i; false when the
    /// typed count stops it.
    bool Apply_KuiCount(int i);
    void Fill_GridofPile(int i);
    void Unlock_OtherScreens();
    /// A refused spacing: the editor's text, all of it selected.
    void Refuse_Spacing(int i, const std::string& message, const std::string& text);
    void Accept_Spacing(int i, double spacing);
    /// The plan again after a stored spacing: label hidden, marks plain.
    void Redraw_PlanAfterSpacing(int i);

    void BuildPage0(QWidget* page);
    void BuildPage1(QWidget* page);
    void BuildPage2(QWidget* page);
    void BuildPage3(QWidget* page);

    ScreenHost& host_;
    figures::KuiPlan kuiPlan_{0, 0};  // placed on Pic_bm1(2) at start-up
};
