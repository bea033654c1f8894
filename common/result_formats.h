// The line formats of the result files, one definition for the writer that
// prints them and the readers that check them (common/printed_fields.h).
// The engine's files are printed with printf formats; the results window's
// "RSLT%d.DAT" and "KJGRAPH.DAT" with VB patterns in 11-character fields.
#pragma once

#include <array>

namespace result_format {

// "pilnumber.qqq": pile, superstructure and connector chains.
inline constexpr char kChainCounts[] = "%11d%11d%11d\n";

// "datalist.csv": the counts, one line per node, two per member.
inline constexpr char kListCounts[] = "%d,%d\n";
inline constexpr char kListNode[] = "%d,%.3f,%.3f,%d,%d\n";  // index, X, Y, support, sub-code
inline constexpr char kListMember[] = "%d,%d,%.3f,%f,%f,%f,%f,%f,%f,%f,%f\n";
inline constexpr char kListMemberSoil[] = "%f,%d,%f\n";  // E0, Kh method, the pile's beta

// "data_pmax%d.csv": the passive coefficient and two pressure limits per member.
inline constexpr char kPressureLimits[] = "%f,%f,%f\n";

// "kui_siji.csv", per pile in the ground: codes, tip, ultimate, sums, layer rows.
inline constexpr char kBearingCodes[] = "%d,%d,%d,%d\n";
inline constexpr char kBearingTip[] = "%f,%f,%f,%f,%f,%f,%f\n";
inline constexpr char kBearingUltimate[] = "%f,%f,%f,%f\n";
inline constexpr char kBearingSums[] = "%f,%f,%f,%f,%f\n";
inline constexpr char kBearingRow[] = "%f,%f,%f,%f,%f\n";

// Step files "D", "H" (piles) and "jbD", "jbH" (other chains): a chain's
// point count (a pile's with its embedded length), then one row per point.
inline constexpr char kPileChainHead[] = "%11d%11.3f\n";
inline constexpr char kChainHead[] = "%11d\n";
inline constexpr char kForceRow[] = "  %18.3f  %18.3f  %18.3f  %18.3f %9d\n";  // position, N, S, M, state
inline constexpr char kDispRow[] = "  %18.3f  %18.3f  %18.3f  %18.3f\n";       // position, three displacements
// A member's state in kForceRow: 0 elastic, 1 yield, 2 plastic, 3 beyond the third point.
inline constexpr int kLargestMemberState = 3;

// "h_sig%d.csv": steps, check values and the end code; one row per step.
inline constexpr char kHistoryHead[] = "%d,%.3f,%d,%.3f,%.3f,%d\n";
inline constexpr char kHistoryRow[] = "%f,%f,%f,%d,%s,%s,%f,%f,%f,%f,%f,%f,%f\n";

// "KEKKA%d.DAT": the same in fixed fields; a state string longer than 30
// characters pushes the rest of its row right.
inline constexpr char kTableHead[] = "%11d%11.3f%11d%11.3f%11.3f%11d\n";
inline constexpr char kTableRow[] = "%11.6f%11.4f%11.3f%11d %-30s %-30s%11.6f\n";

// "RSLT%d.DAT" as the engine writes it: the elastic-limit (or axial-limit) and ultimate steps.
inline constexpr char kLimitSteps[] = " %10d %10d\n";

// "RSLT%d.DAT" as the results window writes it: six lines of VB patterns,
// each in an 11-character field (a value too wide drops decimals to fit).
inline constexpr int kWindowFieldWidth = 11;
inline constexpr std::array<std::array<const char*, 3>, 6> kCapacityLines = {{
    {"##0", "##0", nullptr},                 // elastic-limit step, ultimate step
    {"0.000000", "###0.0000", "###0.0000"},  // capacity factor, Py, Ra
    {"0.0", "0.000", nullptr},               // elastic limit: displacement [mm], load
    {"0.0", "0.000", nullptr},               // ultimate state: displacement [mm], load
    {"#0.000", nullptr, nullptr},            // slope ratio
    {"0", nullptr, nullptr},                 // overlay ticked
}};

// "KJGRAPH.DAT": per moment tab, the first and last step (-1: none) and the
// mode (0 none, 1 the elastic limit only, 2 the steps chosen by hand).
inline constexpr std::array<const char*, 3> kOutputChoiceLine = {"##0", "##0", "0"};
/// The steps a moment tab reports, its mode as "KJGRAPH.DAT" numbers it.
enum class OutputSteps : int {
    None = 0,
    ElasticLimit = 1,  // the elastic-limit step alone
    ChosenRange = 2,   // the steps chosen by hand
};
constexpr int Code(OutputSteps steps) { return static_cast<int>(steps); }
inline constexpr int kLargestOutputMode = Code(OutputSteps::ChosenRange);

}  // namespace result_format
