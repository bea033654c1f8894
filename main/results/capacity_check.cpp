/*
 * Works out one load direction's check from the step tables in ResultsData and turns it into
 * texts, colours and file lines, without widgets. A choice in the step list enters at Choose_Step,
 * which stores the step and, on the check panel, has Calc_CapacityCheck write the factor, Py and
 * Ra back into the direction. The verdict, the notes and the file lines read those stored values,
 * so the check must have run after the last change of the elastic-limit or ultimate step. Steps
 * count from 0, while the tables keep the origin at element 0, so step k stands at element k + 1.
 */
#include "main/results/capacity_check.h"

#include "common/capacity_rule.h"
#include "common/result_formats.h"
#include "main/model/helpers.h"
#include "platform/textfile.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

namespace fs = std::filesystem;

namespace {

constexpr int kFieldWidth = result_format::kWindowFieldWidth;  // RSLT fields

struct StateEntry {
    const char* bend;
    RgbColor color;
    const char* axial;
};
// The index is the state digit, shared by both columns: digit 1 reads 降伏域 for bending and 押込み for
// axial force. The order must follow the digits in the state strings.
constexpr StateEntry kStates[] = {
    {"弾性域", kColorBlack, ""},
    {"降伏域", kColorBlue, "押込み"},
    {"塑性域", kColorDarkGreen, "引抜き"},
    {"地中部塑性", kColorRed, ""},
};
constexpr int kStateCodes = 4;
// One less than the bending codes, as the last entry has no axial text.
constexpr int kAxialCodes = 3;

/// The digit at 0-based position i of a state string; -1 when there is none
/// or it is no digit.
int StateDigit(const std::string& states, std::size_t i)
{
    if (i >= states.size() || states[i] < '0' || states[i] > '9') return -1;
    return states[i] - '0';
}

/// kh x W as the check panel prints it.
std::string DemandText(const ResultsData& data)
{
    return VbFormat(CapacityDemand(data.WeightW, data.KhCheck), "###0.0");
}

}  // namespace

// e is the element, one above the step number, and must already lie within the tables; Choose_Step
// takes it from StepElement.
StepReadouts Step_Readouts(const ResultsData& data, int d, int e)
{
    const KekkaRec& rec = data.KekkaData[d];
    // The force's size, as the curve and the report show it in both directions.
    return {VbFormat(rec.StepKh[e], "#0.000"),
            VbFormat(rec.Force[e], "#0.000"),
            VbFormat(kMetreToMm * rec.PushDisp[e], "#0.000"),
            VbFormat(rec.SlopeRatio[e], "#0.000")};
}

std::string BendStateText(int code)
{
    if (code >= 0 && code < kStateCodes) return kStates[code].bend;
    return std::to_string(code);
}

RgbColor BendStateColor(int code) { return code >= 0 && code < kStateCodes ? kStates[code].color : kColorBlack; }

std::string AxialStateText(int code) { return code > 0 && code < kAxialCodes ? kStates[code].axial : ""; }

std::vector<PileStateRow> Pile_StateRows(const std::string& bend, const std::string& axial)
{
    std::vector<PileStateRow> rows;
    // Character 0 is the letter, so "M0120" gives four rows. Adding 1 to g, not subtracting 1 from
    // the size, keeps an empty string from wrapping round; it gives no rows.
    for (std::size_t g = 0; g + 1 < bend.size(); ++g) {
        PileStateRow row;
        row.Label = "杭" + std::to_string(g + 1);
        const int b = StateDigit(bend, g + 1);
        const int a = StateDigit(axial, g + 1);
        // A character that is no digit is shown as it stands, and its b of -1 gives black below.
        row.State = b >= 0 ? BendStateText(b) : std::string(1, bend[g + 1]);
        // Digit 0 adds nothing, nor does an axial string too short for this pile (-1). Bending 1
        // with axial 2 reads "降伏域+引抜き"; an axial 3, which has no text, is added as "+3".
        if (a > 0) {
            const std::string axialText = AxialStateText(a);
            row.State += "+" + (axialText.empty() ? std::to_string(a) : axialText);
        }
        row.Color = BendStateColor(b);
        rows.push_back(row);
    }
    return rows;
}

// Py 100, dy 10, Pu 130 and du 20 give r = (30 × 10) / (10 × 100) = 0.3.
double Calc_RRatio(double Py, double dy, double Pu, double du, bool sameStep)
{
    return CapacitySlopeRatio(Py, dy, Pu, du, sameStep);
}

CapacityCheckView Calc_CapacityCheck(ResultsData& data, int d)
{
    const KekkaRec& rec = data.KekkaData[d];
    const int y = StepElement(data, d, data.ElasticStep[d]);
    const int u = StepElement(data, d, data.UltStep[d]);
    const double mu = data.Mu;
    const std::string muText = VbFormat(mu, "0.0");

    CapacityCheckView view;
    // Stays 0 when the ratio is not used, which drops the (mu - 1)^2 term from the factor.
    double r = 0.0;
    if (data.UsesRatio()) {
        // From the loads and displacements as the results file writes them
        // (0.001 kN, 0.1 mm) and the report prints them, and itself as
        // written, so that the factor follows from the page by hand.
        const auto& line = result_format::kCapacityLines;
        // line[2] and line[3] are the patterns Rslt_FileLines writes these two points with,
        // displacement first and force second; the indices here must follow any change there.
        r = AsWritten(Calc_RRatio(AsWritten(rec.Force[y], line[2][1]),
                                  AsWritten(kMetreToMm * rec.Disp[y], line[2][0]),
                                  AsWritten(rec.Force[u], line[3][1]),
                                  AsWritten(kMetreToMm * rec.Disp[u], line[3][0]),
                                  data.UltStep[d] == data.ElasticStep[d]),
                      line[4][0]);
        data.RRatio[d] = r;
        // With mu 1.5 and r 0.3 this is "2×1.5-1+0.300×(1.5-1)", the square being left to
        // ShowExponent.
        view.Radicand = "2×" + muText + "-1+" + VbFormat(r, "0.000") + "×(" + muText + "-1)";
        view.ShowExponent = true;
    } else {
        view.Radicand = "2×" + muText + "-1";
    }
    data.CapFactor[d] = CapacityFactor(mu, r);
    data.Py[d] = rec.Force[y];
    data.Ra[d] = CapacityFactorInRa(data.CapFactor[d]) * data.Py[d];

    const double demand = CapacityDemand(data.WeightW, data.KhCheck);
    // Py and W to the 0.001 written (as the report prints them), so that Ra and
    // kh x W, to 0.1, follow from the panel's own numbers.
    view.PyText = VbFormat(data.Py[d], "###0.000");
    view.RaText = VbFormat(data.Ra[d], "###0.0");
    view.KhText = VbFormat(data.KhCheck, "0.00");
    view.WeightText = VbFormat(data.WeightW, "###0.000");
    view.DemandText = DemandText(data);
    view.Judgement = CapacityCovers(data.Ra[d], demand) ? "≦" : "＞";
    // Reads Ra and CapFactor back from data, so it must come after they are set above. The sign
    // compares two numbers only; the verdict also weighs what Py rests on.
    view.Verdict = Direction_Verdict(data, d);
    view.RaColor = view.Verdict == CapacityVerdict::Ok   ? kColorBlue
                   : view.Verdict == CapacityVerdict::Ng ? kColorRed
                                                         : kColorBlack;
    return view;
}

CheckBasis Direction_Basis(const ResultsData& data, int d)
{
    if (data.Limits[d].LastStep < 0) return CheckBasis::ElasticLimit;
    return Check_Basis(data.Limits[d]);
}

std::optional<NextStep> Direction_NextStep(const ResultsData& data, int d)
{
    const KekkaRec& rec = data.KekkaData[d];
    // StepCount includes the origin: 5 rows read give 6, hence 5 steps. Without the max, a
    // StepCount of 0 would turn -1 into a huge size in the cast.
    const std::size_t rows = std::min(
        {static_cast<std::size_t>(std::max(0, rec.StepCount - 1)), rec.StepKh.size() - 1, rec.Force.size() - 1});
    // Element 0 is the origin, no step.
    return Next_Step(data.End[d],
                     std::span<const double>(rec.StepKh.data() + 1, rows),
                     std::span<const double>(rec.Force.data() + 1, rows));
}

CapacityVerdict Direction_Verdict(const ResultsData& data, int d)
{
    // Uses the same CapacityFactorInRa as Ra itself, so that the bound and Ra compare on one
    // factor.
    const std::optional<double> raBound =
        Ra_Bound(Direction_NextStep(data, d), CapacityFactorInRa(data.CapFactor[d]), data.UsesRatio());
    return Capacity_Verdict(Direction_Basis(data, d), data.Ra[d], CapacityDemand(data.WeightW, data.KhCheck), raBound);
}

std::vector<std::string> Direction_Notes(const ResultsData& data, int d)
{
    const PushoverLimits& limits = data.Limits[d];
    if (limits.LastStep < 0) return {};
    const double lastKh = data.KekkaData[d].StepKh[static_cast<std::size_t>(limits.LastStep) + 1];
    const SmallestSlope smallest{data.MinSlopeStep[d], data.MinSlopeRatio[d]};
    std::vector<std::string> notes =
        CheckNotes(limits, lastKh, data.ElasticStep[d], data.UltStep[d], smallest, data.End[d], data.UsesRatio());
    // The verdict's lines follow those on the limits, and quote the demand in the very text the
    // panel shows.
    for (std::string& line : VerdictNotes(Direction_Verdict(data, d),
                                          Direction_Basis(data, d),
                                          data.End[d],
                                          Direction_NextStep(data, d),
                                          CapacityFactorInRa(data.CapFactor[d]),
                                          DemandText(data)))
        notes.push_back(std::move(line));
    return notes;
}

StepChoice Choose_Step(ResultsData& data, int d, int k)
{
    const int e = StepElement(data, d, k);
    // Taken back from e, so that a k outside the table is stored as the step actually shown.
    k = e - 1;
    const auto step = static_cast<int16_t>(k);
    StepChoice choice;
    choice.Readouts = Step_Readouts(data, d, e);
    choice.MarkerElement = e;
    if (data.RsltPanelMode[d] != Code(ResultPanel::PileStates)) {
        data.ElasticStep[d] = step;
        choice.Shown = StepChoice::Panel::Check;
        choice.Check = Calc_CapacityCheck(data, d);
        return choice;
    }
    if (data.UltSetMode[d] != Code(UltimateSetting::Off)) {
        data.UltStep[d] = step;
        // With the elastic limit at step 4, choosing 2 stores 4 and asks the caller to select 4.
        // Rows stay empty here; choosing step 4 then passes this test and fills them.
        if (data.UltStep[d] < data.ElasticStep[d]) {
            data.UltStep[d] = data.ElasticStep[d];
            choice.Shown = StepChoice::Panel::Redirect;
            choice.RedirectStep = data.UltStep[d];
            return choice;
        }
    } else {
        data.CurStep[d] = step;
    }
    choice.Shown = StepChoice::Panel::PileStates;
    choice.Rows = Pile_StateRows(data.KekkaData[d].BendState[e], data.KekkaData[d].AxialState[e]);
    return choice;
}

PanelSwitch Show_CheckPanel(ResultsData& data, int d)
{
    // Choose_Step tells the panels apart by this mode, so it is set before the caller selects the
    // returned step.
    data.RsltPanelMode[d] = Code(ResultPanel::CapacityCheck);
    // A direction without a limit is checked at its last step, a lower bound.
    const bool reached = Direction_Basis(data, d) != CheckBasis::NotReached;
    return {"水平保有耐力の照査", reached ? "弾性限界位置" : "最終ステップ（下限値）", data.ElasticStep[d]};
}

PanelSwitch Show_PileStatePanel(ResultsData& data, int d)
{
    data.RsltPanelMode[d] = Code(ResultPanel::PileStates);
    if (data.UltSetMode[d] != Code(UltimateSetting::Off)) return {"各杭の状態", "終局状態", data.UltStep[d]};
    return {"各杭の状態", "現在の位置", data.CurStep[d]};
}

PanelSwitch Set_UltSetMode(ResultsData& data, int d, bool on)
{
    data.UltSetMode[d] = Code(on ? UltimateSetting::On : UltimateSetting::Off);
    if (on) return {"", "終局状態", data.UltStep[d]};
    // CurStep is not written here; it follows when the returned step goes through Choose_Step.
    return {"", "現在の位置", data.ElasticStep[d]};
}

std::string Format_Fit(double value, std::string pattern, int width)
{
    std::string text = VbFormat(value, pattern);
    // 12345.678 in "0.000" at width 8 takes nine characters, so the pattern becomes "0.00" and
    // 12345.68 fits. Once the point is gone nothing more can be dropped, and the loop ends even if
    // the text is still too long.
    for (std::size_t point = pattern.find('.'); static_cast<int>(text.size()) > width && point != std::string::npos;
         point = pattern.find('.')) {
        pattern.pop_back();  // one decimal less; the point goes with the last one
        if (pattern.size() == point + 1) pattern.pop_back();
        text = VbFormat(value, pattern);
    }
    return Format_Right(value, pattern, width);
}

std::vector<std::string> Rslt_FileLines(const ResultsData& data, int d, bool overlayTicked)
{
    const KekkaRec& rec = data.KekkaData[d];
    const int y = StepElement(data, d, data.ElasticStep[d]), u = StepElement(data, d, data.UltStep[d]);
    const auto& line = result_format::kCapacityLines;
    // l and f pick the pattern by line and field. ReadDirection checks these lines against the
    // same patterns when the file is loaded again, so their order and field counts must agree with
    // kCapacityLines.
    const auto F = [&](double value, std::size_t l, std::size_t f) {
        return Format_Fit(value, line[l][f], kFieldWidth);
    };
    return {
        F(data.ElasticStep[d], 0, 0) + F(data.UltStep[d], 0, 1),
        F(data.CapFactor[d], 1, 0) + F(data.Py[d], 1, 1) + F(data.Ra[d], 1, 2),
        F(kMetreToMm * rec.Disp[y], 2, 0) + F(rec.Force[y], 2, 1),
        F(kMetreToMm * rec.Disp[u], 3, 0) + F(rec.Force[u], 3, 1),
        F(data.RRatio[d], 4, 0),
        F(overlayTicked ? 1 : 0, 5, 0),
    };
}
