// The pile rows of the basic-conditions screen, GUI-free: the check of a
// typed row count, the default positions of the rows, the texts of the
// spacing grids GridofPile, and the rules of the spacing editor.
//
// Positions P of one direction (KuiSpanPara or KuiSpanPerp), in m from the
// deck's near edge: P(0) = 0 the near edge, P(1..n) the rows, P(n + 1) the
// far edge (the deck's extent in that direction). Two rows at one position
// (a double row) have exactly equal entries; positions are compared exactly.
#pragma once

#include "main/model/model.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kMaxPileRows = cal_codes::kMaxPileLines;  // rows per direction
inline constexpr double kRowMargin_m = 0.5;                    // default distance of the first row from the near edge
inline constexpr const char* kSpacingPattern = "#0.000";       // display pattern of a spacing cell

/// A number as plain text: at most 15 significant digits, no trailing
/// zeros, no digit grouping (19 -> "19", 9.5 -> "9.5").
std::string PlainNumber(double value);

// ---------------------------------------------------------------------------
// Typed row counts Txt_gm02(0), (1)

struct KuiCountCheck {
    bool goOn = false;    // the rows are laid out with `count`
    std::string text;     // the box's text afterwards
    std::string message;  // shown in an OK box with the program's title; "" none
    int16_t count = 0;    // the value of the rewritten text
};

/// The count check: empty, not numeric, negative or with decimals (up to
/// 20) are refused, and the count in force comes back (or nothing); above 20 becomes 20 with a
/// message and goes on; 0 stops silently while no rows are laid out and is
/// refused once they are (its store would drop them); 1 row of a PC pier is
/// refused, a count in force of 2 or more coming back; any other count is rewritten in
/// "#0" and goes on.
KuiCountCheck Check_KuiCount(std::string_view text, bool pcPier, int16_t countInForce);

/// The rows beyond `newCount` (up to `oldCount`) of direction `direction`
/// (0 rows along the face line, the outer index of the table; 1 across)
/// whose piles hold data: a length, a diameter, a soil layer or a
/// corrosion row. Row numbers from 1, ascending.
std::vector<int> KuiRowsHoldingData(const KuiTableType& table, int direction, int newCount, int oldCount);

/// The Yes/No question before a lowered count drops `rows` (not empty).
std::string DropKuiRowsQuestion(int direction, int newCount, const std::vector<int>& rows);

// ---------------------------------------------------------------------------
// Default positions

/// Where the first row goes when a direction of two or more rows is laid out.
enum class FirstRowRule {
    Margin,  // 0.5 m from the near edge when the rows changed, else kept
    Edge,    // on the near edge (0), always
    Kept,    // kept
};

/// Direction 0 (rows counted along the face line) or 1 (across). An RC pier
/// keeps the margin both ways; a PC pier puts the rows of the direction its
/// cap beams do not name on the edges (beams across: direction 0; beams
/// along: direction 1) and keeps them when no cap-beam option is chosen.
FirstRowRule KuiFirstRowRule(int direction, bool pcPier, bool beamsAcross, bool beamsAlong);

/// Lays the `n` rows of one direction out over the extent E:
///   n = 1: the row at mid-deck (E / 2), or the saved position just
///     after a load;
///   n >= 2: P(1) by the rule (or the saved P(1) just after a load); when
///     `changed`, rows 2..n follow at the step (E - 2 P(1)) / (n - 1),
///     rounded to 3 decimals (half to even); a row beyond E stands on E;
///     just after a load they take the saved positions;
///   P(n + 1) := E. The table is sized to 0..n + 1, entries kept.
/// `saved` is the saved copy of the table just after a load, else nullptr.
void LayOut_KuiRows(std::vector<double>& P, int n, double E, FirstRowRule rule, bool changed,
                    const std::vector<double>* saved);

/// The rows of a spacing grid: [r - 1] = {"r列目", P(r) - P(r - 1) in "#0.000"}.
std::vector<std::array<std::string, 2>> KuiRowGridTexts(const std::vector<double>& P, int n);

/// Rows r = 1..n-1 standing at the position of row r + 1.
int CoincidentRowCount(const std::vector<double>& P, int n);

/// The status-bar notice after a new deck length (direction 0, "延長") or
/// width (1, "幅") has laid the `n` rows of that direction out afresh: ""
/// when rows 1..n stand where they stood (`before`), else the words that
/// the rows were put back at their default positions.
std::string RelaidRowsNotice(int direction, const std::vector<double>& before, const std::vector<double>& after, int n);

// ---------------------------------------------------------------------------
// The spacing editor Txt_gm021(i)

struct SpacingCheck {
    enum class Verdict { Accepted, Empty, NotNumber, OutOfRange, DoubleRow };
    Verdict verdict = Verdict::Accepted;
    std::string message;     // "" when accepted
    std::string editorText;  // what the editor shows after a refusal: the spacing held
    double value = 0;        // the spacing to store when accepted
};

/// The check of spacing text `t` typed for row r (1..N) of direction i,
/// with the double-row marks KuiDoubleRow (updated as the rules say):
///   empty: "値を入力して下さい" on Enter, "適切な値を入力して下さい" on leaving;
///   not a number: "適切な値を入力して下さい";
///   range: 0 <= x and P(r-1) + x within P(r-1)..P(r+1), else
///     "0～" & (P(r+1) - P(r-1)) & "の範囲で値を入力して下さい";
///   double row: across the face line (i = 0) a row may not stand on its
///     neighbouring row (the edges do not count, save the far edge of a single
///     row): refused, mark 0 cleared. Along it (i = 1) a row standing on a
///     neighbour or an edge is accepted and marks 1 while the marks allow a
///     double row there, refused while only the other direction holds one.
/// The editor text after a refusal is the typed text (range, i = 1), the
/// previous spacing in "#0.000" (double row, i = 0) or as plain number text.
SpacingCheck Check_KuiSpacing(int i, const std::vector<double>& P, int N, int r, std::string_view t, bool onEnter,
                              std::array<int16_t, 2>& KuiDoubleRow);

/// Stores an accepted spacing of row r: P(r) := P(r-1) + spacing; returns
/// the grid cells to rewrite: row r's spacing and, below it (r < N), the
/// spacing of row r + 1, which stays where it was.
std::vector<std::pair<int, std::string>> Store_KuiSpacing(std::vector<double>& P, int N, int r, double spacing);
