/*
 * Stateless helpers for grid cells: one turns a key code into the editor's opening text, the
 * others judge an emptied cell, choose the edit mode and format the crane columns.
 */
#include "main/screens/core/cell_editing.h"

#include "main/screens/core/controls.h"
#include "main/screens/core/gaibu_tables.h"

std::string KeyedEditorText(int keyAscii, const std::string& cellText)
{
    if (keyAscii == kKeyEnter) return cellText;
    // Enter is 13, below the blank, so it has to be tested first; other control codes, and
    // negative ones, open an empty editor.
    if (keyAscii < ' ') return {};
    // The character in UTF-8 (KeyPress codes stay below U+10000).
    const auto code = static_cast<unsigned>(keyAscii);
    if (code < 0x80) return std::string(1, static_cast<char>(code));
    // Code 0xE9 gives the two bytes C3 A9.
    if (code < 0x800) return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
    // Code 0x3042 gives E3 81 82.
    return {static_cast<char>(0xE0 | (code >> 12)),
            static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
            static_cast<char>(0x80 | (code & 0x3F))};
}

bool EmptiedValue(const std::string& typed, const std::string& before)
{
    return typed.find_first_not_of(' ') == std::string::npos && before.find_first_not_of(' ') != std::string::npos;
}

int16_t KeyedEditMode(EditedGrid grid) { return grid == EditedGrid::GPow ? kOpenedByDoubleClick : kOpenedByKey; }

std::array<std::string, 3> CraneRowTexts(bool craneRow, int craneState, double H, double M)
{
    if (!craneRow) return {kNotCrane, kNotCrane, kNotCrane};
    return {craneState != 0 ? "作業時" : "休止時", Shown(H, "##0.000"), Shown(M, "##0.000")};
}
