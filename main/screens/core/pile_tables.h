// What the per-pile screens (pile dimensions, pile driving, soil) share,
// GUI-free: the pile selectors' items, the pile a pair of slots designates,
// the selector's rule for reading the shown pile back, and the comparisons
// of every pile against the saved table.
#pragma once

#include "main/model/model.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr const char* kPerpPilePrefix = "法線直角方向 杭";  // rows counted along the perpendicular direction
inline constexpr const char* kParaPilePrefix = "法線平行方向 杭";  // rows counted along the parallel direction
constexpr int kPileItemNumberAt = 9;                               // 1-based character of the row number in an item

/// prefix & n right-aligned in 4 characters & " 列目", n = 1..count.
std::vector<std::string> PileSelectorItems(const char* prefix, int count);

/// The pile (para, perp) with both in 1.. the table's size; nullptr
/// otherwise (a slot 0 would address a representative record, a stale slot
/// a pile row that no longer exists).
KuiRecord* PileAt(KuiTableType& table, int para, int perp);
const KuiRecord* PileAt(const KuiTableType& table, int para, int perp);

/// A per-pile selector's Click: the selection before the choice, the row
/// counts as typed ([0] parallel, [1] perpendicular), which slot the list
/// sets, and the chosen row number.
struct PileSelection {
    int16_t para = 0;
    int16_t perp = 0;
};
struct PileChoice {
    bool readBack = false;  // read the screen back into the pile shown so far
    PileSelection next;     // the slots afterwards
};
/// The shown pile is read back only when both slots lie inside the typed
/// counts; the chosen slot takes the row; a slot left outside its count
/// becomes 1 (a stale slot never reaches the table).
PileChoice ChoosePile(PileSelection now, const std::array<int16_t, 2>& screenCount, bool listSetsPerp,
                      int16_t chosenRow);

/// A per-pile selector's Click on a screen that shows one pile at a time in
/// boxes (pile dimensions, pile driving): the pile shown is read back
/// (`readBack`) as ChoosePile says, the slots `para` and `perp` take the
/// choice and `fill` shows the pile when a perpendicular row is set. The
/// pile shown chosen again is shown again too: a list refilled chooses its
/// first row, and the boxes must then show that pile, not what they held.
void Choose_ShownPile(int16_t& para, int16_t& perp, const std::array<int16_t, 2>& screenCount, bool listSetsPerp,
                      int16_t chosenRow, const std::function<void()>& readBack, const std::function<void()>& fill);

/// Piles 1..para x 1..perp of the table against the saved table, only when
/// both counts equal the saved counts (else no pile is compared).
/// Pile dimensions: every field the screen stores (the M-φ points too), not
/// the grade texts, which no file keeps.
bool KuiDimDiffers(const Project& prj);
/// Pile driving: the ten tip values.
bool KuiDrivingDiffers(const Project& prj);
/// Soil layers: the count, then per layer 1..count every value.
bool KuiDosoDiffers(const Project& prj);
