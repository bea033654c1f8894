// In-cell editing of the input grids, GUI-free: what an overlay editor
// holds when a key typed on its grid opens it, how it was opened, and the
// crane rule of the load grid.
#pragma once

#include <array>
#include <string>

/// The grids edited through overlay editors.
enum class EditedGrid {
    Jijyu,    // self weights, Txt_gm100
    Block,    // member model, Txt_gm220 (number columns)
    GLength,  // cap-beam heights, Txt_gm300
    HoroLen,  // girder lengths, Txt_gm200
    GPow,     // loads, Txt_gm600 (number columns)
    Pile,     // pile-row spacings, Txt_gm021
};

/// How the open editor was opened (CellEditMode): its focus selects the
/// whole text after a double-click, puts the caret after the text after a
/// typed key.
enum CellEditModes : int16_t { kOpenedByDoubleClick = 10, kOpenedByKey = 20 };

/// EnterCommitted: an Enter commit has stored the editor's text; its
/// LostFocus skips its own commit once.
inline constexpr int16_t kEnterCommitted = 10;

inline constexpr int kKeyEnter = 13;

/// The text a text editor gets when key `keyAscii` typed on its grid opens
/// it: Enter brings the cell's text (it types nothing, so the cell keeps its
/// value); a character is the text as typed, so that one that starts no
/// number is refused with the typed-value message, as in a box.
std::string KeyedEditorText(int keyAscii, const std::string& cellText);

/// An editor left empty over a cell that held a value: refused as a text
/// that is no number is (an empty value cell would be read back as 0).
/// Key columns, whose emptying takes the row out, have their own rule.
bool EmptiedValue(const std::string& typed, const std::string& before);

/// CellEditMode after a key typed on the grid opened an editor: the load
/// grid keeps its double-click mode, the others mark the key.
int16_t KeyedEditMode(EditedGrid grid);

/// Columns 4, 5, 6 (state, H, M) of load row r when its crane cell (column
/// 3) changes: "作業時"/"休止時" by the stored crane state, H and M of the
/// stored load in "##0.000" for a crane row; kNotCrane in all three otherwise.
std::array<std::string, 3> CraneRowTexts(bool craneRow, int craneState, double H, double M);
