// The section model of the model view: one pile row of the pier cut as a
// plane section, as a table of nodes (m; x along the section in the
// coordinate of the pile-row positions, y the elevation) and a table of
// members between them. Built from the project model alone (no Qt).
#pragma once

#include "main/model/model.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/// Member types of the section model.
enum DanMemberType : int16_t {
    kDanDeck = 0,        // deck outline, dotted outline of a pile's part inside the deck
    kDanPileTip = 1,     // pile from its head to its tip
    kDanPileSeabed = 2,  // pile from its head to the design seabed
    kDanSectMark = 3,    // mark across a pile where its section changes
};

/// Line styles (the picture box's DrawStyle numbers).
constexpr int16_t kDanSolid = 0, kDanDotted = 2, kDanDashDot = 3;

struct DanMemberRec {
    int16_t DrawStyle = 0;
    int16_t Type = 0;
    int NodeI = 0;  // node numbers
    int NodeJ = 0;
    bool operator==(const DanMemberRec&) const = default;
};

struct DanModel {
    std::vector<double> NodeX, NodeY;  // m
    std::vector<DanMemberRec> Members;
    int16_t RowIndex = 0;  // pile-row subscript of the section
    /// KuiNodes[i], i = 1..N: the tip node of pile i (its head node is one
    /// less); -1 for a pile that could not be built (batter of +-90 degrees).
    std::vector<int> KuiNodes = std::vector<int>(1, -1);

    int NodeCount() const { return static_cast<int>(NodeX.size()); }
    int MemberCount() const { return static_cast<int>(Members.size()); }
    /// The pile count of the section (N).
    int KuiCount() const { return static_cast<int>(KuiNodes.size()) - 1; }
};

/// The pile count of a section: KuiCountPerp perpendicular to the face line,
/// KuiCountPara parallel to it.
int SectionKuiCount(const Project& prj, bool perpendicular);

/// The record of pile i (1..N) of the section through pile row `rowIndex`:
/// KuiTable(row)(i) perpendicular, KuiTable(i)(row) parallel. Null when the
/// table has no such record.
const KuiRecord* SectionKui(const Project& prj, bool perpendicular, int rowIndex, int i);

/// Builds the section of pile row `rowIndex` (1 .. the row count of the
/// section's direction) perpendicular or parallel to the face line. A row
/// outside the project's tables gives an empty model (nothing to draw).
/// The tables grow as needed; a pile battered by +-90 degrees is left out.
/// A battered pile leans in the section that holds its batter (KuiTiltDir 0
/// across the face line, 1 along it) and stands plumb, its projection, in
/// the other.
DanModel Build_DanModel(const Project& prj, bool perpendicular, int rowIndex);

/// The entries of the model view's frame list: for a perpendicular section
/// one per parallel pile row, "法線平行方向　杭" + the row right-aligned in
/// 20 characters + "  列目" (rows 1..rowCount[0]); for a parallel section
/// "法線直角方向　杭" … for rows 1..rowCount[1].
std::vector<std::string> SectionRowItems(bool perpendicular, const std::array<int16_t, 2>& rowCount);

/// The pile row an entry stands for: entry k (from 0) is row k + 1; a text
/// that is no entry gives row 1.
int SectionRowOfItem(const std::vector<std::string>& items, const std::string& text);
