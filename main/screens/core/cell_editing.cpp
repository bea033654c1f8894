#include "main/screens/core/cell_editing.h"

#include "main/screens/core/controls.h"
#include "main/screens/core/gaibu_tables.h"

std::string KeyedEditorText(EditedGrid grid, int keyAscii, const std::string& cellText)
{
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    const bool minusTaken = grid != EditedGrid::HoroLen && grid != EditedGrid::Pile;
    if (digit || keyAscii == '.' || (keyAscii == '-' && minusTaken)) return std::string(1, static_cast<char>(keyAscii));
    if (keyAscii == kKeyEnter) return cellText;
    return {};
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
