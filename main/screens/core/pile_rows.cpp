/*
 * Row positions are held as distances from the near edge, while the grids show the gaps between
 * neighbours, and the code here converts between the two. A typed count is judged first, the rows
 * a lower count would lose are collected for a question, and the layout step builds the position
 * vector. A typed spacing is checked against the positions of the rows on either side and, once
 * accepted, written into that same vector. Nothing is stored in these functions: position vectors
 * and double-row marks belong to the caller and are changed in place.
 */
#include "main/screens/core/pile_rows.h"

#include "main/model/inputcheck.h"
#include "main/screens/core/controls.h"
#include "main/screens/core/typed_values.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

std::string PlainNumber(double value)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string text = buf;
    // The %.15g format keeps the sign of a negative zero, so -0.0 would otherwise appear as "-0".
    if (text == "-0") text = "0";
    return text;
}

// ---------------------------------------------------------------------------
// Counts

KuiCountCheck Check_KuiCount(std::string_view text, bool pcPier, int16_t countInForce)
{
    KuiCountCheck check;
    // A refused count gives back the count in force: the box never holds a
    // text whose store would drop the pile rows laid out.
    const std::string inForce = countInForce > 0 ? Shown(countInForce, "#0") : "";
    // Fills only the text and the message; goOn stays false and count stays 0, so a refusal lays
    // out nothing.
    auto refuse = [&](const std::string& message) {
        check.text = inForce;
        check.message = message;
        return check;
    };
    const std::string takes = RefusalText({pcPier ? 2.0 : 1.0, kMaxPileRows, 0, ""});
    if (text.empty()) return refuse(takes);
    // The whole-number test applies only up to the maximum: 3.5 is refused, while 20.5 passes on
    // to the cap below and becomes 20.
    const double v = ValOf(text);
    // A count with decimals is refused, never rounded to a whole number.
    if (!IsNumeric(text) || v < 0 || (v <= kMaxPileRows && v != std::floor(v))) return refuse(takes);
    double count = v;
    check.text = std::string(text);
    if (v > kMaxPileRows) {
        check.text = Shown(kMaxPileRows, "#0");
        check.message = "杭の最大本数は２０本までです";
        count = kMaxPileRows;
    }
    // The count is read back from its own display text, so the number stored and the number shown
    // agree; a typed "5.0" becomes "5" and 5.
    const std::string rewritten = Shown(count, "#0");
    const double rounded = ValOf(rewritten);
    if (rounded == 0) {
        if (countInForce > 0) return refuse(takes);
        return check;  // no rows yet: nothing changes
    }
    if (!run_rules::PileRowsCarryDeck(pcPier ? PierKind::Pc : PierKind::Rc, static_cast<int>(rounded))) {
        if (countInForce < 2)
            check.text.clear();  // a single row in force does not fit a PC pier either
        else
            check.text = inForce;
        check.message = kPcPileRowsMessage;
        return check;
    }
    check.goOn = true;
    check.text = rewritten;
    check.count = static_cast<int16_t>(rounded);
    return check;
}

namespace {

bool HoldsData(const KuiRecord& pile)
{
    return pile.KuiDim.Length != 0 || pile.KuiDim.Diameter != 0 || pile.KuiDoso.DosoCount > 0 ||
           pile.KuiFsk.FskCount > 0;
}

}  // namespace

// Lowering 5 rows to 3 examines rows 4 and 5. Clamping newCount at 0 keeps the search from
// starting below row 1. Within an examined row every record counts, including the one at slot 0 of
// the other direction. Rows the table does not reach are taken as holding nothing, so oldCount may
// exceed the table's size.
std::vector<int> KuiRowsHoldingData(const KuiTableType& table, int direction, int newCount, int oldCount)
{
    std::vector<int> rows;
    for (int r = std::max(newCount, 0) + 1; r <= oldCount; ++r) {
        bool held = false;
        if (direction == 0) {
            if (r < static_cast<int>(table.size()))
                for (const KuiRecord& pile : table[r]) held = held || HoldsData(pile);
        } else {
            for (const auto& row : table)
                if (r < static_cast<int>(row.size())) held = held || HoldsData(row[r]);
        }
        if (held) rows.push_back(r);
    }
    return rows;
}

std::string DropKuiRowsQuestion(int direction, int newCount, const std::vector<int>& rows)
{
    std::string named;
    // The separator goes before every number but the first: rows 4 and 5 give "4、5".
    for (std::size_t k = 0; k < rows.size(); ++k) named += (k > 0 ? "、" : "") + std::to_string(rows[k]);
    return std::string(direction == 0 ? "法線平行方向" : "法線直角方向") + "の杭の本数を" + std::to_string(newCount) +
           "本にすると、" + named + "列目の杭のデータ（寸法、打設条件、腐食、土質条件）が削除されます。\r" +
           "よろしいですか？";
}

// ---------------------------------------------------------------------------
// Layout

FirstRowRule KuiFirstRowRule(int direction, bool pcPier, bool beamsAcross, bool beamsAlong)
{
    // The tests run in order, so beamsAcross decides when both beam options are set, and neither
    // option matters for an RC pier.
    if (!pcPier) return FirstRowRule::Margin;
    if (beamsAcross) return direction == 0 ? FirstRowRule::Edge : FirstRowRule::Margin;
    if (beamsAlong) return direction == 0 ? FirstRowRule::Margin : FirstRowRule::Edge;
    return FirstRowRule::Kept;
}

// Example with E = 20, n = 4, the margin rule and changed rows: P(1) = 0.5, the step 19 / 3 is
// rounded to 6.333, and the rows stand at 0.5, 6.833, 13.166 and 19.499. The rounding remainder
// ends up between the last row and the far edge. With n = 0 only the far edge is written, at P(1);
// a negative n changes nothing.
void LayOut_KuiRows(std::vector<double>& P, int n, double E, FirstRowRule rule, bool changed,
                    const std::vector<double>* saved)
{
    if (n < 0) return;
    P.resize(static_cast<std::size_t>(n) + 2, 0.0);
    // Dereferences `saved`, so it may be called only after a test that the pointer is set.
    // Positions missing from a shorter saved copy read as 0.
    auto savedAt = [saved](int r) { return r < static_cast<int>(saved->size()) ? (*saved)[r] : 0.0; };
    if (n == 1) {
        // A single row stands at mid-deck; one read from a file stays where
        // the file puts it, so that opening changes no value.
        P[1] = saved ? savedAt(1) : E / 2;
    } else if (n >= 2) {
        if (rule == FirstRowRule::Edge)
            P[1] = 0;
        else if (rule == FirstRowRule::Margin && changed)
            P[1] = kRowMargin_m;
        // The saved first position must be in place before the step is computed, because the step
        // depends on P(1).
        if (saved) P[1] = savedAt(1);
        const double step = RoundHalfEven((E - 2 * P[1]) / (n - 1), 3);
        for (int r = 2; r <= n; ++r) {
            // Each row builds on the one before it, so the loop has to run upwards.
            if (changed) P[r] = P[r - 1] + step;
            // A step rounded up can overshoot: E = 20 and n = 4 from the edge give 3 x 6.667 =
            // 20.001, which is pulled back to 20. Kept positions are limited too when the deck has
            // become shorter. The saved position is assigned after this limit and so is taken
            // unaltered.
            if (P[r] > E) P[r] = E;
            if (saved) P[r] = savedAt(r);
        }
    }
    P[n + 1] = E;
}

std::vector<std::array<std::string, 2>> KuiRowGridTexts(const std::vector<double>& P, int n)
{
    // Entries the vector does not have read as 0, so a vector shorter than n still gives n grid
    // rows.
    auto at = [&P](int r) { return r >= 0 && r < static_cast<int>(P.size()) ? P[r] : 0.0; };
    std::vector<std::array<std::string, 2>> rows;
    for (int r = 1; r <= n; ++r)
        rows.push_back({std::to_string(r) + "列目", Shown(r == 1 ? at(1) : at(r) - at(r - 1), kSpacingPattern)});
    return rows;
}

int CoincidentRowCount(const std::vector<double>& P, int n)
{
    // Counts neighbouring pairs, so three rows at one position give 2. The far edge at P(n + 1) is
    // not compared.
    int c = 0;
    for (int k = 1; k < n && k + 1 < static_cast<int>(P.size()); ++k)
        if (P[k] == P[k + 1]) ++c;
    return c;
}

std::string RelaidRowsNotice(int direction, const std::vector<double>& before, const std::vector<double>& after, int n)
{
    bool moved = false;
    // A row present in only one of the two vectors counts as moved. The far edge is left out,
    // since it follows the deck's extent even when no row moves.
    for (int r = 1; r <= n; ++r) {
        const bool was = r < static_cast<int>(before.size()), is = r < static_cast<int>(after.size());
        if (was != is || (was && before[r] != after[r])) moved = true;
    }
    if (!moved) return {};
    const char* field = direction == 0 ? "「延長」" : "「幅」";
    const char* rows = direction == 0 ? "法線平行方向" : "法線直角方向";
    return std::string(field) + "が変わったため、" + rows + "の杭列を等間隔に並べ直しました。列間隔を確かめて下さい。";
}

// ---------------------------------------------------------------------------
// Spacing editor

SpacingCheck Check_KuiSpacing(int i, const std::vector<double>& P, int N, int r, std::string_view t, bool onEnter,
                              std::array<int16_t, 2>& KuiDoubleRow)
{
    using Verdict = SpacingCheck::Verdict;
    // Position 0, the near edge, and any entry the vector lacks read as 0.
    auto at = [&P](int k) { return k >= 0 && k < static_cast<int>(P.size()) ? P[k] : 0.0; };
    const double below = at(r - 1), above = at(r + 1);
    const double previous = at(r) - below;
    SpacingCheck check;
    check.editorText = PlainNumber(previous);  // a refused text gives way to the spacing held
    // What the cell takes: up to the next row's place.
    const std::string takes = RefusalText({0, above - below, PatternDecimals(kSpacingPattern), ""});
    if (t.empty()) {
        check.verdict = Verdict::Empty;
        check.message = onEnter ? "値を入力して下さい" : takes;
        return check;
    }
    // A spacing with more decimals than the grid shows would be rounded by
    // the file: refused like a text that is not a number.
    if (!IsNumeric(t) || RoundedByPattern(t, kSpacingPattern, check.editorText)) {
        check.verdict = Verdict::NotNumber;
        check.message = takes;
        return check;
    }
    const double x = ValOf(t);
    // Q is the position the row would take. Both limits belong to the range: with neighbours at 2
    // and 5, spacings 0 and 3 pass the range test and are then judged as coinciding positions.
    const double Q = below + x;

    if (x < 0 || Q < below || Q > above) {
        check.verdict = Verdict::OutOfRange;
        check.message = PlainNumber(below - below) + "～" + PlainNumber(above - below) + "の範囲で値を入力して下さい";
        return check;
    }

    if (i == 0) {
        // Rows along the face line never share a position; the edges do not
        // count, except the far edge of a single row.
        bool coincides;
        // Row 1 is not compared with the near edge, nor the last of several rows with the far
        // edge. This branch comes first so that a single row, where at(2) is the far edge, is
        // still compared with it.
        if (r == 1)
            coincides = Q == at(2);
        else if (r == N)
            coincides = Q == at(N - 1);
        else
            coincides = Q == below || Q == above;
        if (coincides) {
            check.verdict = Verdict::DoubleRow;
            check.message = "同じ位置に配置することはできません";
            check.editorText = Shown(previous, "#0.000");
            KuiDoubleRow[0] = 0;
            return check;
        }
    } else {
        const bool coincides = Q == below || Q == above;
        // Marks (0, 0) become (0, 1) and the row is accepted. Once mark 1 is set neither branch
        // applies and further double rows pass; marks (1, 0) lead to the refusal. Moving a row
        // away again does not clear a mark here.
        if (coincides && KuiDoubleRow[0] == 0 && KuiDoubleRow[1] == 0) {
            KuiDoubleRow[1] = 1;
        } else if (coincides && KuiDoubleRow[1] == 0 && KuiDoubleRow[0] == 1) {
            check.verdict = Verdict::DoubleRow;
            check.message = "同じ位置に配置することはできません";
            check.editorText = PlainNumber(previous);
            return check;
        }
    }
    check.value = x;
    // The text was preset to the held spacing for the refusals, so acceptance has to empty it.
    check.editorText.clear();
    return check;
}

std::vector<std::pair<int, std::string>> Store_KuiSpacing(std::vector<double>& P, int N, int r, double spacing)
{
    if (static_cast<int>(P.size()) < N + 2) P.resize(static_cast<std::size_t>(N) + 2, 0.0);
    std::vector<std::pair<int, std::string>> cells;
    if (r < 1 || r > N) return cells;
    cells.emplace_back(r, Shown(spacing, "#0.000"));
    P[r] = spacing + P[r - 1];
    if (r < N) cells.emplace_back(r + 1, Shown(P[r + 1] - P[r], "#0.000"));
    return cells;
}
