// The tables above the study-condition figure: each pile's joint and tip
// levels, the soil-layer tops pile by pile, and the named levels that have
// no room beside their lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "report/knt_model.h"
#include "report/report_data.h"

namespace drosset::knt {

inline constexpr int kCellPad = 16;    // between a table cell's rule and its text, across
inline constexpr int kRowHeight = 78;  // of a table row at the small size
inline constexpr int kTableGap = 40;   // between two bands of the table

/// The one smaller size the figure falls back to where its own has no room;
/// the levels' tables are laid out at it too.
inline constexpr int kStudySmallSize = 44;

/// The levels labelled once each on the figure (deck, seabed, virtual
/// ground surface), as bits of KntForms::namedLevels.
enum NamedLevel : unsigned {
    kDeckTop = 1u << 0,
    kDeckSoffit = 1u << 1,
    kFrontLevel = 1u << 2,  // the left label: front depth, or the virtual ground surface across the face line
    kBackDepth = 1u << 3,
    kBackGround = 1u << 4,   // the virtual ground surface behind the slope
    kSeabedAlong = 1u << 5,  // the seabed's line along the face line, where it lies off the drawing
};

/// How the levels are shown: beside their marks, or, where the figure has
/// no room for them, in the tables above the drawing.
struct KntForms {
    bool pileTable = false;    // joint and tip levels in the table, pile numbers under the tips
    bool levelTable = false;   // the soil-layer tops of each pile in the table too
    unsigned namedLevels = 0;  // the named levels listed in a table of their own
    bool batterTable = false;  // the batter angles in the piles' table too (the piles numbered under their tips)

    bool Any() const { return pileTable || levelTable || namedLevels != 0 || batterTable; }
    bool operator==(const KntForms&) const = default;
    KntForms Joined(const KntForms& other) const
    {
        const bool levels = levelTable || other.levelTable;
        const bool batter = batterTable || other.batterTable;
        return {pileTable || other.pileTable || levels || batter, levels, namedLevels | other.namedLevels, batter};
    }
};

/// A table above the drawing: a head column and one column per pile (or
/// run of piles), in as many bands as the sheet's width needs.
struct PileTable {
    std::vector<std::string> heads;
    std::vector<std::vector<std::string>> columns;  // one text per head
    int headWidth = 0, columnWidth = 0, perBand = 1;
    int top = 0;    // page y of its first band's top rule
    int right = 0;  // page x of its right rule where it stands beside the drawing; 0 centred above it

    int Bands() const
    {
        return static_cast<int>((columns.size() + static_cast<std::size_t>(perBand) - 1) /
                                static_cast<std::size_t>(perBand));
    }
    int BandHeight() const { return static_cast<int>(heads.size()) * kRowHeight; }
    int Bottom() const { return top + Bands() * (BandHeight() + kTableGap); }

    /// Widths from the texts, and the columns shared evenly among as few
    /// bands as the sheet's width needs.
    void Layout(int tableTop);

    /// Laid in one band with its right rule at page x `tableRight`, beside the drawing.
    void LayoutBeside(int tableTop, int tableRight);
    int Width() const { return headWidth + perBand * columnWidth; }
};

/// The batter angle each pile of row i's figure is marked with ("14ﾟ", its
/// size without a sign: the mark shows the side), empty for a pile drawn
/// without a batter mark (vertical, or seen from the side as its projection).
std::vector<std::string> BatterAngles(const CReportData& job, const CKntFigure& fig, int i);

/// The tables of row i's figure in the forms given: the joint and tip
/// level of each pile, with the batter table its batter angle too
/// (`batterAngles`, one text per pile, empty for a pile drawn without one);
/// with the level table, each pile's layer tops too,
/// piles of the same layer tops side by side sharing one column; the named
/// levels that have no room beside their lines, one row each.
std::vector<PileTable> MakePileTables(const CReportData& job, const CKntFigure& fig, int i, const KntForms& forms,
                                      const std::vector<std::string>& batterAngles = {});

}  // namespace drosset::knt
