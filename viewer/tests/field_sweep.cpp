/*
 * Answers one question about a named project field: why would changing it not matter to the run
 * for this pier? The name is split into a kind, with its indices blanked, and the list of those
 * indices. The kind is looked up first in a table that needs no project, then in one whose rows
 * test the project, and last come rules that depend on the indices. The first reason found is
 * returned, so the order of the checks decides the wording. An empty optional means that no rule
 * here applies.
 */
#include "viewer/tests/field_sweep.h"

#include "main/model/exampositions.h"
#include "main/model/inputcheck.h"

#include <algorithm>
#include <array>

namespace field_sweep {
namespace {

// Searching backwards from position 0 can only match at the very start, so the rest of the text is
// not scanned.
bool Starts(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

/// The load case the run examines (GaibuCaseNo in the study direction's range).
int ExaminedCase(const Project& p)
{
    // The adjustment writes GaibuCaseNo in place, so it is made on a copy and the caller's project
    // keeps its own number.
    Project copy = p;
    Adjust_GaibuCaseNo(copy);
    return copy.GaibuCaseNo;
}

bool CraneCase(int c) { return c == 2 || c == 3 || c == 8 || c == 9; }

/// A reason that holds for a field kind whatever the pier: fields no screen
/// lets the user type (the model's settings without an input control, kept
/// from "NEWFILE.QSB" from file to file), and fields of load cases the
/// pushover never runs (the cases each external force is used in, as the
/// model defines them).
struct KindReason {
    // Compared as a whole with what FieldKind returns, so indices are written as empty
    // parentheses, as in "KuiTable()().EdgeDist()".
    const char* kind;
    const char* reason;
};
constexpr const char* kNoControl = "no input control: kept from NEWFILE.QSB from file to file";
constexpr const char* kOldCrane = "no input control: the crane loads of files of version 21000 or lower";
constexpr const char* kHidden = "on the soil screen's frame that the main window hides and disables";
constexpr const char* kUplift = "the uplift of the ordinary case (常時), which the pushover does not run";
// The size must equal the number of rows. A size left too large would add rows with a null kind,
// which the string comparison in UnusedReason must not meet.
constexpr std::array<KindReason, 35> kKindReasons = {{
    {"DesignMethod", kNoControl},
    {"MaterialFactor", kNoControl},
    {"CoefRowA()", kNoControl},
    {"CoefRowB()", kNoControl},
    {"StructFactor()", kNoControl},
    {"KhRowFlag()", kNoControl},
    {"KhRowValue()", kNoControl},
    {"SeisMethod", kNoControl},
    {"DesignKh", kNoControl},
    {"RegionKh", kNoControl},
    {"GroundFactor", kNoControl},
    {"ImportanceFactor", kNoControl},
    {"LoadWidthMode", kNoControl},
    {"LoadWidth", kNoControl},
    {"StressCheckMethod", kNoControl},
    {"Jobuko.CurbMode", kNoControl},
    {"KuiTable()().EffThick()", kNoControl},
    {"KuiTable()().RebarRatio()", kNoControl},
    {"KuiTable()().EdgeDist()", kNoControl},
    {"Gaibu.CraneState()", kOldCrane},
    {"Gaibu.CranePosMode()", kOldCrane},
    {"Gaibu.CranePos()", kOldCrane},
    {"Gaibu.CraneH()", kOldCrane},
    {"Gaibu.CraneEqState()", kOldCrane},
    {"Gaibu.CraneEqPosMode()", kOldCrane},
    {"Gaibu.CraneEqPos()", kOldCrane},
    {"Gaibu.CraneEqH()", kOldCrane},
    {"NegFriction", kHidden},
    {"KhAlpha()", kHidden},
    {"KuiTable()().SkinFriction", "on no screen: the soil screen leaves it out"},
    {"KuiTable()().BearingLayer()", "on no screen: the soil screen leaves it out"},
    {"KuiTable()().CatalogFlag", "the catalogue switch: the section it chose is stored either way"},
    {"Gaibu.SeaUnitWeight", kUplift},
    {"Gaibu.WaveHeight", kUplift},
    {"Gaibu.WaveFormula", kUplift},
}};

/// A reason that holds for a field kind on a pier of some configuration.
struct ConfigReason {
    const char* kind;
    // `at` holds the field's indices and may be empty, so a predicate that reads one checks for
    // that first.
    bool (*applies)(const Project& p, const std::vector<int>& at);
    const char* reason;
};
// A row counts only if its predicate holds; otherwise the search goes on. The Jijyu rows compare a
// 1-based table number with the 0-based direction: with direction index 0, table 1 is in use and
// table 2 gets the reason.
const ConfigReason kConfigReasons[] = {
    {"Gaibu.Traction",
     [](const Project&, const std::vector<int>&) { return true; },
     "the traction case (牽引時), which the pushover does not run"},
    {"Gaibu.BerthForce",
     [](const Project&, const std::vector<int>&) { return true; },
     "the berthing case (接岸時), which the pushover does not run"},
    {"Gaibu.BerthMode",
     [](const Project&, const std::vector<int>&) { return true; },
     "the berthing case (接岸時), which the pushover does not run"},
    {"BeamDir",
     [](const Project& p, const std::vector<int>&) { return p.PierType == PierKind::Rc; },
     "the cap beams' direction of a PC pier: this pier is RC"},
    {"SlabMode",
     [](const Project& p, const std::vector<int>&) { return p.SlabWidth == 0; },
     "no connecting slab: its width is 0"},
    {"SlabJoint()",
     [](const Project& p, const std::vector<int>&) { return p.SlabWidth == 0; },
     "no connecting slab: its width is 0"},
    {"Jobuko.ApSlab()",
     [](const Project& p, const std::vector<int>&) { return p.SlabWidth == 0; },
     "no connecting slab: its width is 0"},
    {"ExamPosParaNo",
     [](const Project& p, const std::vector<int>&) { return p.CalDirection == StudyDirection::Perp; },
     "the examined frame of the other study direction (法線平行方向)"},
    {"ExamPosPerpNo",
     [](const Project& p, const std::vector<int>&) { return p.CalDirection != StudyDirection::Perp; },
     "the examined frame of the other study direction (法線直角方向)"},
    {"KuiTiltDir",
     [](const Project& p, const std::vector<int>&) {
         // A single pile with a non-zero angle anywhere in the table is enough to make the
         // direction matter, whether or not it stands in the examined frame.
         for (const auto& row : p.KuiTable)
             for (const KuiRecord& k : row)
                 if (k.KuiDim.TiltAngle != 0) return false;
         return true;
     },
     "the batter direction of a pier without battered piles"},
    {"Jobuko.Jijyu().Upper()",
     [](const Project& p, const std::vector<int>& at) { return !at.empty() && at[0] != Index(p.CalDirection) + 1; },
     "the self-weight table of the other study direction"},
    {"Jobuko.Jijyu().Weight()",
     [](const Project& p, const std::vector<int>& at) { return !at.empty() && at[0] != Index(p.CalDirection) + 1; },
     "the self-weight table of the other study direction"},
};

}  // namespace

std::optional<std::string> UnusedReason(const std::string& field, const Project& p)
{
    const std::string kind = FieldKind(field);
    for (const KindReason& r : kKindReasons)
        if (kind == r.kind) return r.reason;
    const std::vector<int> at = FieldIndices(field);
    for (const ConfigReason& r : kConfigReasons)
        if (kind == r.kind && r.applies(p, at)) return r.reason;
    // Row 0 holds each pile column's corrosion, which the frame's piles share.
    if (Starts(field, "KuiTable(") && at.size() >= 2 && at[0] > 0) {
        // Piles are matched by their wording, so the position must be put into words by PileWords
        // just as the frame's list has them.
        const std::vector<std::string> frame = FramePileWords(p);
        if (std::find(frame.begin(), frame.end(), PileWords(at[0], at[1])) == frame.end())
            return "a pile outside the frame examined";
    }
    // The switches repeat every six cases: if case 8 is examined, 8 % 6 = 2, so CaseFlag(2) gets
    // no reason here and the other switches do.
    if (kind == "CaseFlag()" && !at.empty() && at[0] != ExaminedCase(p) % 6)
        return "the switch of a load case the run does not examine";
    // From here on the first index is a load case number; Gaibu fields without an index have no
    // further rule.
    if (!Starts(field, "Gaibu.") || at.empty()) return std::nullopt;
    const int c = at[0];
    // This must come before the arrays below are read with `u`: a negative case would turn into a
    // huge index.
    if (c < 0 || c >= kLoadCaseCount) return std::nullopt;
    const auto u = static_cast<std::size_t>(c);
    // Past this line `c` is the examined case, so the remaining rules speak of that case alone.
    if (c != ExaminedCase(p)) return "a load case the run does not examine";
    if (kind == "Gaibu.UpliftFlag()" && c != 0 && c != 6)
        return "the uplift of the ordinary case (常時) only: the screen stores 0 in any other case";
    // The flag and the height are each judged by the other: with flag 1 and height 0 only the flag
    // gets a reason, with both 0 each does.
    if (kind == "Gaibu.MomentFlag()" && p.Gaibu.MomentHeight[u] == 0)
        return "the seismic moment acts at its height, which is 0";
    if (kind == "Gaibu.MomentHeight()" && p.Gaibu.MomentFlag[u] == 0)
        return "the height of a seismic moment that is not applied";
    const bool craneColumn = kind == "Gaibu.Loads().H()" || kind == "Gaibu.Loads().M()" ||
                             kind == "Gaibu.Loads().CraneFlag()" || kind == "Gaibu.Loads().CraneState()";
    if (craneColumn && !CraneCase(c)) return "a crane column of a case without cranes: the screen stores it 0";
    // CraneFlag is left out because it is the switch that decides for the other three columns. The
    // second index is the load's number, and `at` throws if it is out of range.
    if (craneColumn && at.size() >= 2 && kind != "Gaibu.Loads().CraneFlag()" &&
        p.Gaibu.Loads[u].CraneFlag.at(static_cast<std::size_t>(at[1])) == 0)
        return "a crane column of a load that is no crane load: the screen stores it 0";
    return std::nullopt;
}

}  // namespace field_sweep
