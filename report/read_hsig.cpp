// The results of the pushover analysis that chapters 4, 5, 7 and 8 rest on:
// the step history of each push direction "h_sig%d.csv" (the engine's) and
// its capacity summary "RSLT%d.DAT" in the six-line form the results window
// writes when it closes. A missing file, a summary still in the engine's
// one-line form (a file that ends early), a step count the file does not
// hold, or a summary that does not follow from its history is a fatal input
// error.
#include "report/read_hsig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/cal_codes.h"
#include "common/capacity_rule.h"
#include "common/datafile.h"
#include "common/printf_text.h"
#include "common/result_formats.h"
#include "report/report_data.h"
#include "report/result_input.h"

namespace drosset {

namespace {

// Lines of the capacity summary as the results window writes them: the
// steps, the capacity, the elastic-limit and ultimate points, the slope
// ratio and the overlay switch (not read).
constexpr std::size_t kRsltLines = result_format::kCapacityLines.size();
// Fields of a line of the step history after the state strings: the applied
// and the head forces (H, V, M each), not reported.
constexpr int kHistoryForceFields = 6;

LineFormat CapacityLine(std::size_t line)
{
    return PatternFields(result_format::kCapacityLines[line], result_format::kWindowFieldWidth);
}

/// A state string such as "M0120": the letter, then one digit 0-3 per pile
/// of the frame; anything else is refused naming the line.
CStateRow StateRow(const std::string& text, char letter, std::optional<int> piles, const std::string& where)
{
    const std::optional<std::vector<int>> digits = StateDigits(text, letter, piles);
    if (!digits || digits->empty())
        throw FatalInputError(where + ": 状態 \"" + LineTextShown(text) + "\" は \"" + std::string(1, letter) +
                              "\" と杭" + (piles ? " " + std::to_string(*piles) + " 本" : std::string()) +
                              "の状態(0～3)ではありません");
    CStateRow row;
    row.Digits = *digits;
    row.Count = static_cast<int>(row.Digits.size());
    return row;
}

}  // namespace

static void ReadHsigFile(CReportData& job, int d);
static void ReadRsltFile(CReportData& job, int d);

void ReadHsig(CReportData& job)
{
    for (int d = 0; d < 2; ++d) {
        ReadHsigFile(job, d);
        ReadRsltFile(job, d);
    }
}

static void ReadHsigFile(CReportData& job, int d)
{
    static const LineFormat kHead = CommaFormatFields(result_format::kHistoryHead);
    static const LineFormat kRow = CommaFormatFields(result_format::kHistoryRow);
    ResultLines in(job.Folder / HsigFile(d), FieldLayout::Commas);
    Fields header = in.NextFields(kHead);
    const int rows = in.CheckedCount(0, header.Int(), static_cast<long>(in.Left()), "ステップ数");
    job.Mu = header.Real();
    job.UseRFlag = in.CheckedCount(0, header.Int(), cal_codes::ThetaMethod.high, cal_codes::ThetaMethod.what);
    job.KhCheck = header.Real();
    job.WeightW = header.Real();
    CHsigDirection& h = job.Hsig[static_cast<std::size_t>(d)];
    // Absent from files written before it: unknown.
    const int end = in.CheckedCount(0, header.OptionalInt().value_or(0), kLastDirectionEnd, "終了の種類");
    h.End = DirectionEndOf(end);
    header.End();
    // One state digit per pile of the frame: the piles of the summary, or
    // (read alone) those of the first step.
    std::optional<int> piles;
    if (!job.KuiList.empty()) piles = static_cast<int>(job.KuiList.size());

    const double mm_per_m = 1000.0;
    // The curve as the results window reads it from its step table (loads
    // to 0.0001 kN, displacements along the push in m), for its slope ratios.
    std::vector<double> tableLoad{0.0}, tableDisp_m{0.0};
    h.Disp = {0.0};  // the unloaded state
    h.Load = {0.0};
    h.Kh = {0.0};
    h.Iter = {0};
    h.BendRows = {CStateRow{}};
    h.AxialRows = {CStateRow{}};
    for (int k = 1; k <= rows; ++k) {
        const std::string where = in.Where(static_cast<std::size_t>(k));
        Fields row = in.NextFields(kRow);
        const double size = row.Real();
        h.Load.push_back(row.Real());
        h.Kh.push_back(row.Real());
        h.Iter.push_back(row.Int());
        h.BendRows.push_back(StateRow(row.Text(), 'M', piles, where));
        piles = h.BendRows.back().Count;
        h.AxialRows.push_back(StateRow(row.Text(), 'N', piles, where));
        row.Skip(kHistoryForceFields);
        // Along the push, negative where the heads stand against it; a file
        // written without it gives the size alone.
        const std::optional<double> push = row.OptionalReal();
        row.End();
        if (push && std::fabs(*push) != size)
            throw FatalInputError(in.name() + " " + std::to_string(in.LineNumber(static_cast<std::size_t>(k))) +
                                  "行目: 押し方向の変位 " + FormatLine("%f", *push) + " の大きさが変位 " +
                                  FormatLine("%f", size) + " と違います");
        h.Disp.push_back(push.value_or(size) * mm_per_m);
        tableLoad.push_back(AsPrinted("%.4f", h.Load.back()));
        tableDisp_m.push_back(push.value_or(size));
        // Each step raises |kh| by one increment: a line repeated or out of order.
        if (k > 1 && std::fabs(h.Kh[k]) <= std::fabs(h.Kh[k - 1]))
            throw FatalInputError(in.name() + " " + std::to_string(in.LineNumber(static_cast<std::size_t>(k))) +
                                  "行目: ステップ " + std::to_string(k) +
                                  " の kh が前のステップより大きくありません(行が重複しているか、順序が違います)");
    }
    if (in.Left() > 0)
        in.Refuse(static_cast<std::size_t>(rows) + 1,
                  "ステップ数 " + std::to_string(rows) + " の後に行があります(「" +
                      LineTextShown(in[static_cast<std::size_t>(rows) + 1]) + "」)");

    std::vector<int> bend, axial;
    for (int k = 1; k <= rows; ++k) {
        const auto largest = [](const CStateRow& r) {
            return r.Digits.empty() ? 0 : *std::max_element(r.Digits.begin(), r.Digits.end());
        };
        bend.push_back(largest(h.BendRows[static_cast<std::size_t>(k)]));
        axial.push_back(largest(h.AxialRows[static_cast<std::size_t>(k)]));
    }
    h.Limits = Find_PushoverLimits(bend, axial);
    h.Smallest = Find_SlopeRatios(tableLoad, tableDisp_m).Smallest;
}

namespace {

/// A value of the summary with the half unit of its last written decimal:
/// what its writer's rounding may have moved it by.
struct SummaryValue {
    double value = 0;
    double halfUnit = 0;
    std::string text;
};

static SummaryValue TakeSummaryValue(Fields& fields)
{
    SummaryValue w;
    w.value = fields.Real();
    w.text = fields.LastText();
    const std::size_t point = w.text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(w.text.size() - point - 1);
    w.halfUnit = 0.5 * std::pow(10.0, -decimals);
    return w;
}

/// `written` and `exact` differ by no more than `allowed` (the half units of
/// the written values it rests on), plus a last-digit slack of the
/// arithmetic.
static bool SummaryAgrees(double written, double exact, double allowed)
{
    constexpr double kArithmeticSlack = 1e-12;
    return std::fabs(written - exact) <= allowed + kArithmeticSlack * std::max(std::fabs(written), std::fabs(exact));
}

/// The summary of direction d, written when the results window closed, as its
/// history "h_sig%d.csv" gives it: the two points and Py are the history's at
/// the summary's steps, θ follows from the two points (0 when unused), the
/// factor from mu and θ, Ra from the factor and Py. Each may differ from the
/// value it follows from by what the written precisions allow; any other
/// value is refused naming its line and field.
struct SummaryValues {
    SummaryValue factor, py, ra, dispElastic, loadElastic, dispUlt, loadUlt, ratio;
};

static void CheckSummaryFollowsHistory(const ResultLines& in, const CReportData& job, int d, const SummaryValues& w)
{
    const CHsigDirection& h = job.Hsig[static_cast<std::size_t>(d)];
    const std::string history = HsigFile(d);
    // The history's values: metres and kN to six decimals; displacements as sizes in mm.
    constexpr double kHistoryHalfUnit = 0.5e-6;
    constexpr double kHistoryMmPerM = 1000.0;
    // The window writes a point's load from its step table, where the load
    // stands to 0.0001 kN: rounded twice (1611.650490 -> 1611.6505 -> 1611.651).
    constexpr double kTableLoadHalfUnit = 0.5e-4;
    const auto refusePoint = [&](std::size_t line,
                                 int field,
                                 const char* state,
                                 const char* quantity,
                                 const SummaryValue& value,
                                 int step,
                                 double exact,
                                 const char* exactFormat) {
        in.Refuse(line,
                  "欄 " + std::to_string(field) + " の" + state + "の" + quantity + " " + value.text + " は " +
                      history + " の" + state + "のステップ " + std::to_string(step) + " の" + quantity + " " +
                      FormatLine(exactFormat, exact) + " と合いません");
    };
    struct Point {
        std::size_t line;
        const char* state;
        int step;
        const SummaryValue& disp;
        const SummaryValue& load;
    };
    for (const Point& p : {Point{2, "弾性限界", h.ElasticStep, w.dispElastic, w.loadElastic},
                           Point{3, "終局", h.UltStep, w.dispUlt, w.loadUlt}}) {
        const auto e = static_cast<std::size_t>(p.step) + 1;  // entry 0: the unloaded state
        const double disp = std::fabs(h.Disp[e]);
        if (!SummaryAgrees(p.disp.value, disp, p.disp.halfUnit + kHistoryHalfUnit * kHistoryMmPerM))
            refusePoint(p.line, 1, p.state, "変位", p.disp, p.step, disp, "%.3f");
        if (!SummaryAgrees(p.load.value, h.Load[e], p.load.halfUnit + kTableLoadHalfUnit + kHistoryHalfUnit))
            refusePoint(p.line, 2, p.state, "荷重", p.load, p.step, h.Load[e], "%f");
    }
    const double load = h.Load[static_cast<std::size_t>(h.ElasticStep) + 1];
    if (!SummaryAgrees(w.py.value, load, w.py.halfUnit + kHistoryHalfUnit))
        in.Refuse(1,
                  "欄 2 の Py " + w.py.text + " は " + history + " の弾性限界のステップ " +
                      std::to_string(h.ElasticStep) + " の荷重 " + FormatLine("%f", load) + " と合いません");

    // θ from the two points as written, and itself written to its decimals.
    if (!job.UsesRatio()) {
        if (w.ratio.value != 0.0)
            in.Refuse(4,
                      "欄 1 の θ " + w.ratio.text + " は、" + history +
                          " 1行目が θ を用いない指定なので 0 でなければなりません");
    } else {
        const double r = CapacitySlopeRatio(
            w.loadElastic.value, w.dispElastic.value, w.loadUlt.value, w.dispUlt.value, h.UltStep == h.ElasticStep);
        if (!SummaryAgrees(w.ratio.value, r, w.ratio.halfUnit))
            in.Refuse(4,
                      "欄 1 の θ " + w.ratio.text + " は弾性限界の点(" + w.dispElastic.text + ", " +
                          w.loadElastic.text + ")と終局の点(" + w.dispUlt.text + ", " + w.loadUlt.text +
                          ")から求まる " + FormatLine("%.6f", r) + " と合いません");
    }

    const double factor = CapacityFactor(job.Mu, w.ratio.value);
    if (!SummaryAgrees(w.factor.value, factor, w.factor.halfUnit))
        in.Refuse(1,
                  "欄 1 の耐力係数 " + w.factor.text + " は √(2μa-1+θ(μa-1)²) = " + FormatLine("%.6f", factor) +
                      "(μa " + FormatLine("%.3f", job.Mu) + ", θ " + w.ratio.text + ")と合いません");

    // Ra takes the factor rounded on its own, which may differ from the
    // factor as written by a whole unit of its last decimal.
    const double factorUnit = 2.0 * w.factor.halfUnit;
    const double ra = w.factor.value * w.py.value;
    if (!SummaryAgrees(w.ra.value,
                       ra,
                       w.ra.halfUnit + factorUnit * (std::fabs(w.py.value) + w.py.halfUnit) +
                           std::fabs(w.factor.value) * w.py.halfUnit))
        in.Refuse(1,
                  "欄 3 の Ra " + w.ra.text + " は耐力係数 " + w.factor.text + " × Py " + w.py.text + " = " +
                      FormatLine("%.4f", ra) + " と合いません");
}

}  // namespace

static void ReadRsltFile(CReportData& job, int d)
{
    const ResultLines in(job.Folder / RsltFile(d), FieldLayout::Columns, kRsltLines);
    // The engine's one-line form carries the steps only: the results window
    // has not been closed since the analysis. The file is there, but short.
    if (in.size() < kRsltLines)
        throw FatalInputError(in.name() + ": ファイルが途中で終わっています(" + std::to_string(in.size()) + "行)");

    CHsigDirection& h = job.Hsig[static_cast<std::size_t>(d)];
    // Steps of the history (0 .. its last), as the results window keeps them.
    const long last = std::max(h.StepCount() - 1, 0);
    // A step beyond the history: this summary or the history is not of the run.
    const auto historyStep = [&](int step, const char* what) {
        if (step < 0 || step > last)
            in.Refuse(0,
                      std::string(what) + " " + std::to_string(step) + " が " + HsigFile(d) + " のステップ(0～" +
                          std::to_string(last) + ")にありません(どちらかのファイルが壊れています)");
        return step;
    };
    Fields steps = in.FieldsOf(0, CapacityLine(0));
    h.ElasticStep = historyStep(steps.Int(), "弾性限界のステップ");
    h.UltStep = historyStep(steps.Int(), "終局のステップ");
    steps.End();
    // The window keeps the ultimate step at or after the elastic limit.
    if (h.UltStep < h.ElasticStep)
        in.Refuse(0,
                  "終局のステップ " + std::to_string(h.UltStep) + " が弾性限界のステップ " +
                      std::to_string(h.ElasticStep) + " より前です");
    SummaryValues w;
    Fields capacity = in.FieldsOf(1, CapacityLine(1));
    w.factor = TakeSummaryValue(capacity);
    w.py = TakeSummaryValue(capacity);
    w.ra = TakeSummaryValue(capacity);
    capacity.End();
    // The factor is a square root: never negative.
    if (w.factor.value < 0.0) in.Refuse(1, "耐力係数 " + FormatLine("%f", w.factor.value) + " が負です");
    h.CapFactor = w.factor.value;
    h.Py = w.py.value;
    h.Ra = h.CapFactor * h.Py;
    Fields elastic = in.FieldsOf(2, CapacityLine(2));
    w.dispElastic = TakeSummaryValue(elastic);
    w.loadElastic = TakeSummaryValue(elastic);
    elastic.End();
    h.DispElastic = w.dispElastic.value;
    h.LoadElastic = w.loadElastic.value;
    Fields ultimate = in.FieldsOf(3, CapacityLine(3));
    w.dispUlt = TakeSummaryValue(ultimate);
    w.loadUlt = TakeSummaryValue(ultimate);
    ultimate.End();
    h.DispUlt = w.dispUlt.value;
    h.LoadUlt = w.loadUlt.value;
    Fields ratio = in.FieldsOf(4, CapacityLine(4));
    w.ratio = TakeSummaryValue(ratio);
    ratio.End();
    h.RRatio = w.ratio.value;
    Fields overlay = in.FieldsOf(5, CapacityLine(5));
    in.CheckedCount(5, overlay.Int(), 1, "重ね描きの指定");
    overlay.End();
    if (in.size() > kRsltLines)
        in.Refuse(kRsltLines,
                  "「" + LineTextShown(in[kRsltLines]) + "」は余分な行です(" + std::to_string(kRsltLines) +
                      " 行のファイルです)");
    if (h.StepCount() > 0) CheckSummaryFollowsHistory(in, job, d, w);
}

}  // namespace drosset
