// Screen 1, the basic conditions (基本条件): job title and analysis options,
// deck shape and ground, pile rows and examined frames, corrosion, seismic
// coefficients and convergence, on the four pages of Tab_gm(0).
#pragma once

#include "main/model/inputcheck.h"
#include "main/screens/core/binding.h"
#include "main/screens/core/switches.h"
#include "main/screens/kihon_pile_rows.h"
#include "main/screens/screenwidgets.h"
#include "platform/ui/nvrgrid.h"

#include <QObject>
#include <array>
#include <functional>
#include <optional>

/// The controls are KihonControls', the pile rows and the pile plan
/// KihonPileRows'; the screen wires them to its handlers.
class KihonScreen : public QObject, public InputScreen, public InputScreenTexts, public KihonPileRows {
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

    // Lists and grids.
    void Fill_KuiList_Fsk() override;
    void Fill_GridofFsk(ui::NvrGrid& grid);
    void Read_GridofFsk(ui::NvrGrid& grid);
    void Make_ExamFrameList() override;

    // Figures: the superstructure shape on Pic_bm1(1); the pile plan is KihonPileRows'.
    void Draw_JobukoShape(int16_t FocusIndex);

    /// The deck bottom level as its box holds it; none while it holds no number.
    std::optional<double> DeckBottom() const;
    /// The refusal of design depth box `index` (5 front, 6 back) holding a
    /// level above the deck bottom; "" when it lies below or is left empty.
    std::string DesignDepthAboveDeck(int index) const;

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
    /// A number cell of the corrosion grid takes a number, or nothing where
    /// that drops no complete row below.
    bool GridofFsk_ValidateEdit(int row, int col, const std::string& typed);
    void Cmb_gm1_Click();
    void Bt_gm11_Click(int index);
    void Bt_gm1_Click();

    /// The load direction of the external-forces screen follows the study
    /// direction: 法線直角方向 takes the state of Op_gm0(5), then 法線平行方向
    /// that of Op_gm0(4) (set by the main window).
    std::function<void(bool perpendicular, bool parallel)> StudyDirectionFollows;
    /// The superstructure screen's inputs follow the options (set by the main window).
    std::function<void(const BasicSwitches&)> SuperstructureFollows;

private:
    /// The page builders' controls to their handlers, right after building.
    void WireClicks();
    void WireHandlers();
};
