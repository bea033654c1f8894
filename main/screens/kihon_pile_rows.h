// Screen 1's pile rows: the counts of each direction, their spacing grids and
// the grids' editors, and the pile plan on Pic_bm1(2) that they redraw. What
// else of the screen a count changes (the corrosion selector, the examined
// frames) the screen gives through the two functions it overrides.
#pragma once

#include "main/figures/kui_plan.h"
#include "main/screens/kihon_controls.h"

#include <cstdint>
#include <functional>

class ScreenHost;

class KihonPileRows : public KihonControls {
public:
    explicit KihonPileRows(ScreenHost& host);
    virtual ~KihonPileRows() = default;

    // Lists the pile rows fill, the screen's.
    virtual void Fill_KuiList_Fsk() = 0;
    virtual void Make_ExamFrameList() = 0;

    // The pile plan on Pic_bm1(2) (its callers clear the picture before Draw_KuiPlan).
    void Draw_KuiPlan();
    void Redraw_KuiGrid();
    void Redraw_KuiMarks(int16_t GridIndex);
    void Mark_KuiLine(int16_t GridIndex);
    void Draw_KuiPitchDims(int16_t SelY, int16_t SelX);
    /// What the plan reads of the screen now.
    figures::KuiPlanInputs PlanInputs() const;
    /// The plan's placement of its last drawing (KuiPlanScale, KuiPlanLeft, KuiPlanTop).
    const figures::KuiPlan& KuiPlan() const { return kuiPlan_; }

    /// The spacing grids without rows, disabled (New, Open, Import).
    void EmptyPileGrids();

    // Handlers.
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

    /// The pile selectors of the other screens, refilled with the corrosion
    /// selector's (set by the main window).
    std::function<void()> Fill_OtherKuiLists;

protected:
    /// The plan again after a stored spacing: label hidden, marks plain.
    void Redraw_PlanAfterSpacing(int i);

    ScreenHost& host_;
    figures::KuiPlan kuiPlan_{0, 0};  // placed on Pic_bm1(2) at start-up

private:
    /// Steps of the pile-row count handler for direction i; false when the
    /// typed count stops it.
    bool Apply_KuiCount(int i);
    void Fill_GridofPile(int i);
    void Unlock_OtherScreens();
    /// A refused spacing: the editor's text, all of it selected.
    void Refuse_Spacing(int i, const std::string& message, const std::string& text);
    void Accept_Spacing(int i, double spacing);
};
