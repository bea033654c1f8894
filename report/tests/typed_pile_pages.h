// The report prints the pile as typed: chapter 3's section table gives each
// pile of the frame in pieces along its axis that add up to its typed axis
// length (or, for a pile the frame sees from the side, its modelled pieces
// with the axis length printed beside them), and chapter 6 weighs the steel
// of that axis length. Read from the chapter files with its own arithmetic.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "report/tests/printed_formulas.h"

namespace drosset::typed_pile_pages {

namespace fs = std::filesystem;

/// A pile of the examined frame as typed, in the frame's order of its piles.
struct TypedSteel {
    std::string name;      // for the messages
    double axis = 0;       // m, head node to tip along the axis
    double batter = 0;     // degrees
    bool sideOn = false;   // the frame sees the batter from the side
    double diameter = 0;   // mm
    double upperWall = 0;  // mm, above the joint
    double lowerWall = 0;  // mm, below it
    double joint = 0;      // m from the head node along the axis; 0: none
};

inline constexpr double kSteel_kNm3 = 77.0;  // unit weight of steel

/// Weight of the steel of `p` before corrosion [kN]: the wall above the joint
/// down to it, the wall below it from there to the tip.
inline double SteelWeight(const TypedSteel& p)
{
    const auto area = [&](double wall) {
        const double d = p.diameter / 1000.0, t = wall / 1000.0;
        return printed_formulas::kPi / 4.0 * (d * d - (d - 2.0 * t) * (d - 2.0 * t));
    };
    const double upper = p.joint > 0 ? std::min(p.joint, p.axis) : p.axis;
    return kSteel_kNm3 * (area(p.upperWall) * upper + area(p.lowerWall) * (p.axis - upper));
}

inline std::string Metres(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

/// Whether a field among `placed`, beside the pieces' rows, prints `length`
/// to the millimetre (a length found from printed levels may differ from it
/// by a millimetre).
inline bool PrintsLength(const std::vector<printed_formulas::Placement>& placed, double length)
{
    static const std::regex number(R"(\d+\.\d{3}(?!\d))");
    for (const printed_formulas::Placement& p : placed)
        if (p.form != "QSB_SGN12.PFM")  // the pieces' own rows
            for (const auto& [k, text] : p.fields)
                for (auto m = std::sregex_iterator(text.begin(), text.end(), number); m != std::sregex_iterator(); ++m)
                    if (std::fabs(std::atof(m->str().c_str()) - length) <= 0.0015) return true;
    return false;
}

/// Chapter 3's pieces of each pile (QSB_SGN12 rows under the pile's
/// QSB_SGN11 head) against the typed axis lengths.
inline std::vector<std::string> SectionTableFaults(const fs::path& folder, const std::vector<TypedSteel>& piles)
{
    const fs::path chapter = folder / "QSB_03SHGN.PDT";
    if (!fs::exists(chapter)) return {};
    // Each pile's placements, from its head to the next pile's.
    std::vector<std::vector<printed_formulas::Placement>> blocks;
    for (printed_formulas::Placement& p : printed_formulas::ReadPlacements(chapter)) {
        if (p.form == "QSB_SGN11.PFM" && !p.repeatHead) blocks.emplace_back();
        if (!blocks.empty()) blocks.back().push_back(std::move(p));
    }
    if (blocks.size() != piles.size())
        return {"chapter 3 lists " + std::to_string(blocks.size()) + " piles, the frame's typed piles are " +
                std::to_string(piles.size())};
    std::vector<std::string> faults;
    for (std::size_t k = 0; k < piles.size(); ++k) {
        const TypedSteel& pile = piles[k];
        double sum = 0;
        int rows = 0;
        for (const printed_formulas::Placement& p : blocks[k])
            if (p.form == "QSB_SGN12.PFM") {
                sum += std::atof(printed_formulas::Field(p, 1).c_str());
                ++rows;
            }
        const double rounding = 0.0005 * rows + 1e-6;  // each piece to the millimetre
        if (std::fabs(sum - pile.axis) <= rounding) continue;
        // Seen from the side: the modelled pieces, with the axis length beside them.
        const double projected = pile.axis * std::cos(printed_formulas::kPi * pile.batter / 180.0);
        if (pile.sideOn && std::fabs(sum - projected) <= rounding && PrintsLength(blocks[k], pile.axis)) continue;
        faults.push_back("chapter 3, " + pile.name + ": its pieces add up to " + Metres(sum) + " m, typed " +
                         Metres(pile.axis) + " m along its axis" +
                         (pile.sideOn ? " (battered " + Metres(pile.batter) + " deg, seen from the side)" : ""));
    }
    return faults;
}

/// Chapter 6's W before corrosion of each pile of each step (the field after
/// "腐食前" under the pile's head, QSB_KSIJ10 to 13) against the steel of the
/// typed axis length.
inline std::vector<std::string> WeightFaults(const fs::path& folder, const std::vector<TypedSteel>& piles)
{
    std::vector<std::string> faults;
    if (piles.empty()) return faults;
    for (const char* name : {"QSB_061SIJ.PDT", "QSB_062SIJ.PDT"}) {
        const fs::path chapter = folder / name;
        if (!fs::exists(chapter)) continue;
        int headed = -1;  // pile heads met so far, less one
        std::vector<bool> told(piles.size(), false);
        for (const printed_formulas::Placement& p : printed_formulas::ReadPlacements(chapter)) {
            const std::string& form = p.form;
            if (!p.repeatHead && (form == "QSB_KSIJ10.PFM" || form == "QSB_KSIJ11.PFM" || form == "QSB_KSIJ12.PFM" ||
                                  form == "QSB_KSIJ13.PFM"))
                ++headed;
            if (headed < 0) continue;
            const std::size_t k = static_cast<std::size_t>(headed) % piles.size();  // every step lists every pile
            for (const auto& [field, text] : p.fields) {
                if (printed_formulas::Trim(text) != "腐食前" || told[k]) continue;
                const double printed = std::atof(printed_formulas::Field(p, field + 1).c_str());
                const double want = SteelWeight(piles[k]);
                // The analysis weighs sections whose areas it keeps to 1e-6 m2.
                if (std::fabs(printed - want) <= 2e-4 * want + 0.002) continue;
                faults.push_back(
                    std::string(name) + ", " + piles[k].name + ": W " + Metres(printed) +
                    " kN, the steel of its typed " + Metres(piles[k].axis) + " m weighs " + Metres(want) + " kN" +
                    (piles[k].sideOn ? " (battered " + Metres(piles[k].batter) + " deg, seen from the side)" : ""));
                told[k] = true;
            }
        }
    }
    return faults;
}

}  // namespace drosset::typed_pile_pages
