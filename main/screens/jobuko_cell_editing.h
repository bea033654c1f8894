// Screen 2's in-cell editing: the grids' overlay editors and attribute lists,
// opened from a click or a key and committed on Enter, Tab or leaving. The
// figures and the girder-length tab an edit redraws are the screen's,
// through the functions it overrides.
#pragma once

#include "main/screens/core/binding.h"
#include "main/screens/jobuko_grids.h"

#include <cstdint>
#include <functional>
#include <string>

class JobukoCellEditing : public JobukoGrids {
public:
    using JobukoGrids::JobukoGrids;

    // In-cell editing: openings of the overlay editors, the attribute lists' commits.
    void GridofJijyu_Click();
    void GridofJijyu_DblClick();
    void GridofJijyu_KeyPress(int& keyAscii);
    void GridofBlock_Click(int index);
    void GridofBlock_GotFocus(int index);
    void GridofBlock_DblClick(int index);
    void GridofBlock_KeyPress(int index, int& keyAscii);
    void Cmb_gm22_KeyPress(int index, int& keyAscii);
    void Cmb_gm22_LostFocus(int index);
    void GridofGLength_Click();
    void GridofGLength_DblClick();
    void GridofGLength_KeyPress(int& keyAscii);
    void GridofHoroLen_Click();
    void GridofHoroLen_DblClick();
    void GridofHoroLen_KeyPress(int& keyAscii);

    // The text editors' commits: Enter into the current cell and on to the
    // next, leaving into the cell the editor was opened on.
    void Txt_gm100_KeyPress(int& keyAscii);
    void Txt_gm100_LostFocus();
    void Txt_gm200_KeyPress(int& keyAscii);
    void Txt_gm200_LostFocus();
    void Txt_gm220_KeyPress(int index, int& keyAscii);
    void Txt_gm220_LostFocus(int index);
    void Txt_gm300_KeyPress(int& keyAscii);
    void Txt_gm300_LostFocus();

    // What an edit redraws, the screen's.
    virtual void Draw_JijyuDiagram() = 0;
    virtual void Draw_BlockNonlinModel(int16_t FocusIndex) = 0;
    virtual void Draw_HoroLength(int16_t Span, int16_t FocusIndex) = 0;
    virtual void Update_HoroLenTab() = 0;

protected:
    bool Tab_AfterCommit(ui::FlexGrid* grid, ui::ControlBase* editor, GridCell edited, GridCell& current, bool forward,
                         const std::function<void()>& commit);

private:
    /// The row checks of the self-weight editor on the current cell; false
    /// (after the message) when they refuse `text`.
    bool Check_JijyuRow(const std::string& text);
    bool Keep_JijyuRange(GridCell cell, const std::string& text);
    /// Enter on the girder-length or cap-beam editor: a non-negative number
    /// into the current cell `cell` in `pattern`, which moves on to
    /// next(cell) with the grid's focus; false (after the message) when refused.
    bool Enter_Length(ui::FlexGrid* grid, ui::TextBox* editor, GridCell& cell, const char* pattern,
                      const std::function<GridCell(GridCell)>& next);
};
