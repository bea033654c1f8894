// Screen 2, the superstructure (上部工): the RC deck block with its
// self-weight table and member model, the connecting slab, and for a PC
// pier the cap beams, the hollow girders, the girder lengths and the curbs,
// on the five pages of Tab_gm(1).
#pragma once

#include "main/figures/conventions.h"
#include "main/figures/horo_length.h"
#include "main/screens/core/binding.h"
#include "main/screens/core/switches.h"
#include "main/screens/jobuko_cell_editing.h"
#include "main/screens/kihonscreen.h"
#include "main/screens/screenwidgets.h"

#include <QObject>
#include <array>
#include <functional>

/// The controls are JobukoControls', the grids JobukoGrids', the in-cell
/// editing JobukoCellEditing'; the screen wires them to its handlers.
class JobukoScreen : public QObject, public InputScreen, public JobukoCellEditing {
    Q_OBJECT
public:
    /// Screen 2 reads the pier type and the directions from screen 1's options.
    JobukoScreen(ScreenHost& host, KihonScreen& kihon, QObject* parent = nullptr);

    // InputScreen
    void Show() override;
    bool Check() override;
    void Store() override;
    std::optional<LeaveRefusal> DroppedRow() override;

    /// The girder-length tab follows the pier and the rows examined.
    void Update_HoroLenTab() override;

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
    /// The girder count just typed leaves a joint that parts the girders'
    /// flanges (field_domains::GirdersFitDeck); otherwise the refusal says how
    /// many fit, the box gets its value back and keeps the focus. True when refused.
    bool Refuse_GirdersNotFitting();
    void Frm_gm2_MouseMove(int index);
    void Op_gm2_Click(int index);

    // Figures. The pictures keep what is drawn; each call replaces its figure.
    void Draw_JobukoBlock(int16_t FocusIndex) override;
    /// The self weight of the study direction over the block drawn last;
    /// stores the range count of GridofJijyu into its table.
    void Draw_JijyuDiagram() override;
    void Draw_ConnectSlab(int16_t FocusIndex);  // clears Pic_bm2(1) first
    void Draw_BlockNonlinModel(int16_t FocusIndex) override;
    void Draw_HoroLength(int16_t Span, int16_t FocusIndex) override;  // clears Pic_bm2(5) first
    void Draw_Curb(int16_t FocusIndex, int16_t side);
    /// What the girder-length figure reads of span `Span` (0 where a row is missing).
    figures::HoroLengthInputs HoroLengthInputsOf(int Span, int FocusIndex) const;

    /// The deck-block inputs and the cap-beam section switches follow the
    /// basic-conditions options (screen 1's option switches).
    void Follow_BasicSwitches(const BasicSwitches& switches);

    int16_t CurbSide = 0;  // side the curb figure shows: 0 sea, 1 land

private:
    void Set_CellEditors();
    /// The page builders' controls to their handlers, right after building.
    void WireClicks();
    void WireHandlers();

    /// The controls into `prj`, as the store does (the check stores into a
    /// copy to find what a store would change).
    void StoreInto(Project& prj);
    int StudyDir() const { return kihon_.StudyPerp() ? 1 : 0; }

    ScreenHost& host_;
    figures::Centre blockCentre_{};  // centre of the block or slab figure drawn last
};
