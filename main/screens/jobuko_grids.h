// Screen 2's grids and lists: their set-up, fills and read-backs, on the
// screen's controls and screen 1's options. The block figure a fill redraws
// is the screen's, through the function it overrides.
#pragma once

#include "main/model/model.h"
#include "main/screens/jobuko_controls.h"
#include "main/screens/kihon_controls.h"

#include <cstdint>

class JobukoGrids : public JobukoControls {
public:
    /// The grids read the pier type and the directions from screen 1's options.
    explicit JobukoGrids(const KihonControls& kihon);
    virtual ~JobukoGrids() = default;

    // Set-up at start-up; Set_HoroList and Set_BeamPartList after the
    // hollow-girder catalogue has been read.
    void Set_LinearLists();
    void Set_GridofJijyu();
    void Set_GridofGLength();
    void Set_GridofHoro();
    void Set_GridofHoroLen();
    void Set_GridofBlock();
    void Set_HoroList();
    void Set_BeamPartList();

    // Grids and lists.
    void Fill_GridofJijyu();
    void Read_GridofJijyu(Project& prj);
    void Fill_GridofHoro(int index);
    void Fill_GridofGLength();
    void Fill_BeamWidthList();
    void Fill_GridofHoroLen(int dir);
    void Fill_GridofBlock(int g, int dir);
    void Read_GridofBlock(int g, Project& prj);

    /// The deck block on Pic_bm2(0), the screen's figure.
    virtual void Draw_JobukoBlock(int16_t FocusIndex) = 0;

protected:
    /// The six M-φ boxes from `firstBox` on from, and into, M-φ slot `slot`
    /// of the block model.
    void ShowSlot(int firstBox, int slot);
    void StoreSlot(int firstBox, int slot, Project& prj);

    const KihonControls& kihon_;
};
