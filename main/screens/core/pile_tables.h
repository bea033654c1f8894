// What the per-pile screens (pile dimensions, pile driving, soil) share,
// GUI-free: the pile selectors' items, the pile a pair of slots designates,
// the selector's rule for reading the shown pile back, and the comparisons
// of every pile against the saved table.
#pragma once

#include "main/model/model.h"

#include <array>
#include <cstdint>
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

/// Piles 1..para x 1..perp of the table against the saved table, only when
/// both counts equal the saved counts (else no pile is compared).
/// Pile dimensions: every field the screen stores (the M-φ points too), not
/// the grade texts, which no file keeps.
bool KuiDimDiffers(const Project& prj);
/// Pile driving: the ten tip values.
bool KuiDrivingDiffers(const Project& prj);
/// Soil layers: the count, then per layer 1..count every value.
bool KuiDosoDiffers(const Project& prj);
