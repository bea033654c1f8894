// The frame that moves values between the input screens 1 to 6 and the
// project model: Show_Screen fills a screen's controls, Commit_Screen checks
// the screen shown against the model (the change flags) and stores it.
//
// Each screen is one InputScreen, registered under its number; the frame
// dispatches to it and keeps the state the screens share (screen shown, the
// read-back hand-over, the per-pile selections, the typed pile-row counts).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

/// A cell of a grid (row, column), heading row and column 0.
struct GridCell {
    int16_t Row = 0;
    int16_t Col = 0;
};

/// State of the input screens, one instance (`Scr`) for the program.
struct ScreenState {
    int16_t CurScreen = -1;                   // screen shown, 1..7; -1 none (start-up, New, Open, Import)
    int16_t ReadBackDone = 0;                 // -1 between a check that read the screen back and its store
    std::array<int16_t, 5> CurKuiPerp{};      // per screen: selected perpendicular pile row, 0 none
    std::array<int16_t, 3> CurKuiPara{};      // per screen: selected parallel pile row, 0 none
    std::array<int16_t, 2> ScreenKuiCount{};  // pile-row counts as typed: [0] parallel, [1] perpendicular
    // Deck extents (m) the pile-row positions were last laid out for; the
    // pile plan draws with them. 0 after New.
    double ScreenDeckLength = 0, ScreenDeckWidth = 0;
    // Deck length, width and connecting-slab width (m) as last typed.
    double TypedDeckLength = 0, TypedDeckWidth = 0, ScreenSlabWidth = 0;
    std::array<int16_t, 2> GridPileRow{1, 1};       // current rows of GridofPile(0), (1)
    int16_t KuiCountRedo = 0;                       // request flag of the pile-row count handler
    int16_t CurDirNo = 1;                           // self-weight table shown: 1 perpendicular, 2 parallel study
    std::string LastFskKuiText;                     // corrosion selector's text when its grid was last filled
    std::array<int16_t, 2> BeamShownIndex{-1, -1};  // M-φ entry shown of Cmb_gm24 / Cmb_gm25

    std::array<int16_t, 2> KuiDoubleRow{};  // 1: two rows of a direction share a position
    // The ground-surface levels of the basic-conditions screen (deck top,
    // bottom, design water depth in front and behind, slope start and end)
    // left empty when it last stored them: the model holds 0 for them, the
    // ground-surface command takes them as not entered.
    std::array<bool, 6> GroundLeftEmpty{};
    // Load width of the examined frame (m): [0] used when CalDirection is
    // not 0, [1] otherwise; derived from the pile spacings as the
    // superstructure screen is shown (Cal_TributaryWidth), 0 until then.
    std::array<double, 2> TributaryWidth{};

    // In-cell editing (cell_editing.h)
    int16_t CellEditMode = 0;    // how the open editor was opened
    int16_t EnterCommitted = 0;  // an Enter commit stored the editor's text
    // Current cell (moved by the Enter commits) and edit cell (where the
    // editor was opened) of the grids with overlay editors.
    GridCell JobukoCell, JobukoEditCell;    // GridofBlock(0..2) and GridofJijyu
    GridCell GLengthCell, GLengthEditCell;  // GridofGLength
    GridCell HoroLenCell, HoroLenEditCell;  // GridofHoroLen
    GridCell GPowCell, GPowEditCell;        // GridofGPow

    /// The perpendicular study's self-weight table is shown (CurDirNo 1);
    /// any other code shows the parallel study's.
    bool PerpJijyuShown() const { return CurDirNo == 1; }
    /// The slot of Prj.Jobuko.Jijyu the table shown edits.
    int ShownJijyuSlot() const { return PerpJijyuShown() ? 1 : 2; }

    // Kept positions of the navigation buttons' lists
    int16_t KuiFskListIndex = 0;  // Cmb_gm1
    int16_t HoroListIndex = 0;    // Cmb_gm21
};

extern ScreenState Scr;

/// Why a screen may not be left: a row it shows that its store would drop.
struct LeaveRefusal {
    int page = 0;                 // the page of the screen's tab control the row is on
    std::string message;          // names the row and the cell it lacks
    std::function<void()> focus;  // puts the focus on that cell (the page shown)
};

/// One input screen's case of the three whole-screen procedures.
class InputScreen {
public:
    virtual ~InputScreen() = default;
    /// Model into every control.
    virtual void Show() = 0;
    /// True when a control differs from the model (or handler-written data
    /// from its saved copy). Every comparison runs; read-backs happen here.
    virtual bool Check() = 0;
    /// Controls into the model.
    virtual void Store() = 0;
    /// A row shown that Store would drop (a value typed without its key or
    /// list cell); nothing when the store keeps all the screen shows.
    virtual std::optional<LeaveRefusal> DroppedRow() { return std::nullopt; }
};

class ScreenBinding {
public:
    static constexpr int kScreens = 7;

    /// Screen `number` (1..6) is `screen`; nullptr removes it.
    void Register(int number, InputScreen* screen);

    /// Check_ScreenChange, Store_Screen, then Set_BatterFlag, for Scr.CurScreen.
    void Commit_Screen();
    /// A difference sets ModifiedSinceSave and ModifiedSinceCal to -1.
    void Check_ScreenChange(int screen);
    void Store_Screen(int screen);
    void Show_Screen(int screen);
    /// Why screen `screen` may not be left now, if it may not.
    std::optional<LeaveRefusal> Refusal_ToLeave(int screen) const;

private:
    InputScreen* At(int screen) const;
    std::array<InputScreen*, kScreens + 1> screens_{};
};
