// Chapter 6, the axial bearing capacity of the piles ("支持力の算定"): for
// every step the results window chose for the piles' section forces, the
// axial force at each pile head against the pile's allowable capacity,
//   push-in   Ra = Ru / 1.5          passes when W + N <= Ra
//   pull-out  Ra = Ru / 2.5 + W      passes when |N| <= Ra
// with Ru, the shaft terms and the pile weight W as the engine computed them
// ("kui_siji.csv"). The first pile decides between the driven-pile and the
// inner-excavation forms.
//
// Every formula prints values that give its result by hand: an input
// prints exactly (typed values carry at most 3 decimals; a quantity with one
// number of decimals through the chapter, enough for every pile's value), B
// is the corroded diameter the engine used, Ap carries 10 decimals, and Ru is
// the sum of its terms from the values printed beside it, which with those
// decimals is the engine's Ru to 1e-5 kN; W prints as the engine rounded it.
#include "report/sij.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "common/cal_codes.h"
#include "common/result_formats.h"
#include "common/rounding.h"
#include "report/ksij_forms.h"
#include "report/read_steps.h"
#include "report/report_data.h"
#include "report/result_input.h"

namespace drosset {

namespace {

constexpr double kPushSafetyFactor = 1.5;
constexpr double kPullSafetyFactor = 2.5;
constexpr const char* kStepSpacerForm = "QSB_DMN00.PFM";  // written by chapter 5

const char* SenseText(bool push) { return push ? "軸方向押し込み支持力" : "軸方向引き抜き支持力"; }
const char* CorrosionText(int weightMode)
{
    return weightMode == FileCode(cal_codes::PileWeightBasis::Sound) ? "腐食前" : "腐食後";
}
double PileWeight(const CKuiBearing& b, int weightMode)
{
    return weightMode == FileCode(cal_codes::PileWeightBasis::Sound) ? b.WeightBefore : b.WeightAfter;
}

// Printed forms of the values the formulas share. Ap = pi B^2 / 4 to 10
// decimals: its rounding moves 300 N Ap alpha (or qd Ap) by 1e-6 kN at most,
// so that Ru from the printed values is the engine's Ru at 0.01 kN; Ru to
// 0.01 kN keeps Ra = Ru / F to 0.1 kN.
constexpr const char* kTipAreaFormat = "%12.10f";
constexpr const char* kUltimateFormat = "%8.2f";
constexpr const char* kWeightFormat = "%8.3f";  // W as the engine rounded it

double Printed(const std::string& text) { return std::atof(text.c_str()); }

/// A typed value (alpha; at most 3 decimals in the calculation file) with
/// its own decimals, at least `fewest`, right-aligned in `width`.
std::string TypedText(double value, int fewest, int width)
{
    return FormatLine("%*s", width, ExactDecimals(value, fewest, 3).c_str());
}

/// The shaft values as printed, Σ sand terms and Σ clay terms (kN/m) and U
/// (m), and their term (Σ + Σ) x U as a reader computes it from the page.
struct ShaftText {
    explicit ShaftText(const CKuiBearing& b)
        : sand(FormatLine("%6.1f", b.SumSand)),
          clay(FormatLine("%6.1f", b.SumClay)),
          perimeter(FormatLine("%6.3f", b.Perimeter))
    {
    }
    double Term() const { return (Printed(sand) + Printed(clay)) * Printed(perimeter); }
    void Place(ChapterFile& pdt, int first) const
    {
        pdt.Field(first, "%s", sand);
        pdt.Field(first + 1, "%s", clay);
        pdt.Field(first + 2, "%s", perimeter);
    }
    std::string sand, clay, perimeter;
};

/// B: the tip section's diameter less twice its corrosion (m).
double CorrodedDiameter(const CKuiBearing& b) { return b.Diameter - 2 * b.Corrosion; }
double TipArea(const CKuiBearing& b)
{
    const double B = CorrodedDiameter(b);
    return std::numbers::pi * B * B / 4;
}

std::string DiameterText(const CKuiBearing& b) { return ExactDecimals(CorrodedDiameter(b), 3, 6); }

/// A layer's mean value beside its length Li and its term (factor x value x
/// Li, rounded by the engine member by member), both as printed, and the
/// job's rounding rule, by which a reader's product rounds a tie.
struct LayerMean {
    double value, factor;
    std::string length, term;
    int roundRule;
};

/// The factors of a pile's shaft terms: 2 Ni Li and Cai Li for a driven
/// pile; Ni Li and 0.5 Cai Li, or 2 Ni Li and 0.8 Cai Li, by the skin-friction
/// code of an inner-excavation pile.
struct ShaftFactors {
    double sand, clay;
};
ShaftFactors FactorsOf(const CKuiBearing& b, bool driven)
{
    if (driven) return {2.0, 1.0};
    return b.SkinFrictionCode == FileCode(cal_codes::InnerFriction::SandNClayHalfC) ? ShaftFactors{1.0, 0.5}
                                                                                    : ShaftFactors{2.0, 0.8};
}

std::string LengthText(const CKuiBearing& b, std::size_t r) { return FormatLine("%6.3f", b.RowLi[r]); }
bool SandRow(const CKuiBearing& b, std::size_t r) { return b.RowSand[r] > 0; }
std::string TermText(const CKuiBearing& b, std::size_t r)
{
    return FormatLine("%7.1f", SandRow(b, r) ? b.RowSand[r] : b.RowClay[r]);
}

/// Row r of a pile's layer table as its Ni or Ci column takes it.
LayerMean RowMean(const CKuiBearing& b, std::size_t r, ShaftFactors f, int roundRule)
{
    const bool sand = SandRow(b, r);
    return {sand ? b.RowNi[r] : b.RowCi[r], sand ? f.sand : f.clay, LengthText(b, r), TermText(b, r), roundRule};
}

/// Whether `mean` as printed times factor x Li, rounded to 0.1 as a reader
/// rounds it (a tie, 25.5 x 0.5 = 12.75, by the job's rule), gives the row's
/// printed term.
bool GivesTerm(const LayerMean& r, const std::string& mean)
{
    const double li = Printed(r.length);
    if (!(r.factor * li > 0)) return true;
    return std::fabs(RoundNearest(r.factor * Printed(mean) * li, 1, r.roundRule) - Printed(r.term)) < 1e-6;
}

/// A layer mean with `decimals`: the engine's value, or where that does not
/// give the row's term, the term / (factor x Li), the mean along the layer of
/// the values the engine summed member by member (a layer of several
/// members, a clay layer whose cohesion grows with depth, a thick layer).
std::string MeanText(const LayerMean& r, int decimals)
{
    const char* format = decimals == 1 ? "%5.*f" : "%6.*f";
    const std::string text = FormatLine(format, decimals, r.value);
    if (decimals == 1 || GivesTerm(r, text)) return text;
    return FormatLine(format, decimals, Printed(r.term) / (r.factor * Printed(r.length)));
}

/// The decimals of one column of layer means (every Ni, or every Ci, of the
/// chapter): the engine's values to 0.1 when that gives every row's term,
/// else the fewest from 3 with which every row gives its term.
int MeanDecimals(const std::vector<LayerMean>& rows)
{
    for (int decimals : {1, 3, 4, 5}) {
        if (std::all_of(
                rows.begin(), rows.end(), [&](const LayerMean& r) { return GivesTerm(r, MeanText(r, decimals)); }))
            return decimals;
    }
    return 6;
}

/// The decimals of a typed value printed exactly, from `fewest` to `most`.
int ExactDecimalCount(double value, int fewest, int most)
{
    const std::string text = ExactDecimals(value, fewest, most);
    const std::size_t point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

/// Caption of an inner-excavation pile's installation method; "" outside 0..5.
const char* InstallMethodText(int method)
{
    using enum cal_codes::InnerTip;
    switch (static_cast<cal_codes::InnerTip>(method)) {
    case FinalDriving: return "最終打撃方式";
    case CementMilkSand: return "セメントミルク噴出攪拌方式(砂層)";
    case CementMilkGravel: return "セメントミルク噴出攪拌方式(砂礫層)";
    case ConcreteSandGravel: return "コンクリート打設方式(砂礫層及び砂層)";
    case ConcreteGoodGravel: return "コンクリート打設方式(良質な砂礫層)";
    case ConcreteHardClay: return "コンクリート打設方式(硬質粘性土層)";
    default: return "";
    }
}

constexpr const char* kDash4 = "────";
constexpr const char* kDash6 = "──────";

/// Axial force at the pile head: the last point of the step's series
/// (positive in pushing); a pile without points reads as 0.
double HeadAxial(const CKuiData& kui) { return kui.Series.Axial.empty() ? 0.0 : kui.Series.Axial.back(); }

/// The bearing layer (the lowest row) is clay when its adhesion is positive;
/// a pile without rows counts as sand.
bool ClayBearingLayer(const CKuiBearing& b) { return !b.RowCi.empty() && b.RowCi.back() > 0; }

/// One number format per quantity for the whole chapter, whichever pile and
/// step prints it: the Ni and Ci columns of the layer tables; the tip N of
/// driven piles in a sandy bearing layer (N1, N2 and their mean, each exact,
/// so that (N1 + N2) / 2 checks from the page); and the tip values of
/// inner-excavation piles, N, a and qu with the decimals of the page's own
/// forms (N 0.1, a and qu 0.01) or more where a pile's typed value has more,
/// and qd exact (60 N a carries up to 6 decimals), so that qd and Ru = qd Ap
/// + ... check from the page and Ru stays the engine's.
struct SijFormats {
    int roundRule = 0;  // the job's, by which a layer row's product rounds
    int sandDecimals = 1, clayDecimals = 1, tipNDecimals = 1;
    int innerNDecimals = 1, ratioDecimals = 2, quDecimals = 2, qdDecimals = 1;
};

/// Widens `decimals` to print `value` exactly (a typed value: at most 3).
void WidenFor(int& decimals, double value, int most = 3)
{
    decimals = std::max(decimals, ExactDecimalCount(value, decimals, most));
}

SijFormats ChapterSixFormats(const std::vector<CKuiData>& piles, bool driven, int roundRule)
{
    std::vector<LayerMean> sand, clay;
    SijFormats formats;
    formats.roundRule = roundRule;
    for (const CKuiData& kui : piles) {
        const CKuiBearing& b = kui.Bearing;
        for (std::size_t r = 0; r < b.RowLi.size(); ++r)
            (SandRow(b, r) ? sand : clay).push_back(RowMean(b, r, FactorsOf(b, driven), roundRule));
        if (!driven) {
            // The values each installation method prints (see WriteBearingCheckQd).
            using enum cal_codes::InnerTip;
            switch (static_cast<cal_codes::InnerTip>(b.InstallMethod)) {
            case FinalDriving:
                WidenFor(formats.innerNDecimals, b.TipN2);
                WidenFor(formats.ratioDecimals, b.TipN1);
                break;
            case CementMilkSand:
            case CementMilkGravel: WidenFor(formats.innerNDecimals, b.TipN1); break;
            case ConcreteHardClay: WidenFor(formats.quDecimals, b.TipN1); break;
            default: break;
            }
            WidenFor(formats.qdDecimals, b.TipValue, 6);
            continue;
        }
        if (ClayBearingLayer(b)) continue;  // a clay tip prints Cp
        for (double n : {b.TipN1, b.TipN2, b.TipValue}) WidenFor(formats.tipNDecimals, n, 4);
    }
    formats.sandDecimals = MeanDecimals(sand);
    formats.clayDecimals = MeanDecimals(clay);
    return formats;
}

// The pile's header: the first of the step with "$0", the others with "$1".
void PlacePileHeader(ChapterFile& pdt, bool first, bool push, bool withLayer, bool clay, const char* caption,
                     int column)
{
    const bool withCaption = caption[0] != '\0';
    std::string form;
    if (withLayer && push)
        form = withCaption ? "QSB_KSIJ11.PFM" : "QSB_KSIJ10.PFM";
    else
        form = withCaption ? "QSB_KSIJ13.PFM" : "QSB_KSIJ12.PFM";
    if (first)
        pdt.Place(form);
    else
        pdt.PlaceOnNewPage(form);
    pdt.Field(0, "%3d", column + 1);
    pdt.Field(1, "%-20s", SenseText(push));
    if (withLayer && push) pdt.Field(2, "%-15s", clay ? "支持層 : 粘性土" : "支持層 : 砂質土");
    if (withCaption) pdt.Field(3, "%-4s", caption);
}

// The layer table: thickness, mean N and sand term, or adhesion and clay
// term, with dashes in the columns the layer does not use, then the totals.
// The means print with the chapter's decimals.
void WriteLayerTable(ChapterFile& pdt, const CKuiBearing& b, const char* sandHead, const char* clayHead,
                     ShaftFactors factors, const SijFormats& formats)
{
    pdt.Place("QSB_KSIJ14.PFM");
    if (sandHead) {
        pdt.Field(1, "%s", sandHead);
        pdt.Field(2, "%s", clayHead);
    }
    pdt.RepeatHead("QSB_KSIJ14.PFM");
    if (sandHead) {
        pdt.Field(1, "%s", sandHead);
        pdt.Field(2, "%s", clayHead);
    }
    for (int k = 0; k < b.RowCount(); ++k) {
        const std::size_t r = static_cast<std::size_t>(k);
        const LayerMean row = RowMean(b, r, factors, formats.roundRule);
        pdt.Place("QSB_KSIJ15.PFM");
        pdt.Field(1, "%2d", k + 1);
        pdt.Field(2, "%s", row.length);
        if (SandRow(b, r)) {
            pdt.Field(3, "%s", MeanText(row, formats.sandDecimals));
            pdt.Field(4, "%s", row.term);
            pdt.Field(5, "%s", kDash4);
            pdt.Field(6, "%s", kDash6);
        } else {
            pdt.Field(3, "%s", kDash4);
            pdt.Field(4, "%s", kDash6);
            pdt.Field(5, "%s", MeanText(row, formats.clayDecimals));
            pdt.Field(6, "%s", row.term);
        }
    }
    pdt.Place("QSB_KSIJ16.PFM");
    pdt.Field(1, "%7.1f", b.SumSand);
    pdt.Field(2, "%7.1f", b.SumClay);
    pdt.EndRepeatHead();
    pdt.Place("QSB_KSIJ99.PFM");
}

// The pull-out capacity Ra = Ru / 2.5 + W, the same fields in both form sets.
double WritePullCapacity(ChapterFile& pdt, const CKuiBearing& b, int weightMode)
{
    const ShaftText shaft(b);
    const std::string ru = FormatLine(kUltimateFormat, shaft.Term());
    const double w = AsPrinted(kWeightFormat, PileWeight(b, weightMode));
    const double ra = Printed(ru) / kPullSafetyFactor + w;
    pdt.Field(0, "%6s", DiameterText(b));
    pdt.Field(1, "%s", shaft.perimeter);
    shaft.Place(pdt, 2);
    pdt.Field(5, "%s", ru);
    pdt.Field(6, "%-6s", CorrosionText(weightMode));
    pdt.Field(7, kWeightFormat, w);
    pdt.Field(8, kWeightFormat, w);
    pdt.Field(9, "%s", ru);
    pdt.Field(10, "%3.1f", kPullSafetyFactor);
    pdt.Field(11, "%8.1f", ra);
    return ra;
}

// The pull-out verdict: |N| <= Ra passes.
void WritePullVerdict(ChapterFile& pdt, double ra, double n, const char* okForm, const char* ngForm)
{
    pdt.Place(n <= ra ? okForm : ngForm);
    pdt.Field(0, "%8.1f", ra);
    pdt.Field(1, "%8.3f", n);
}

// The push-in capacity Ra = Ru / 1.5 of the printed Ru, and the pile's W.
double WritePushCapacity(ChapterFile& pdt, const char* form, const std::string& ru, int weightMode, double w)
{
    const double ra = Printed(ru) / kPushSafetyFactor;
    pdt.Place(form);
    pdt.Field(0, "%s", ru);
    pdt.Field(1, "%3.1f", kPushSafetyFactor);
    pdt.Field(2, "%8.1f", ra);
    pdt.Field(3, "%-6s", CorrosionText(weightMode));
    pdt.Field(4, kWeightFormat, w);
    return ra;
}

// Fields of the push-in verdict: Ra, N, W and W + N.
void WritePushTerms(ChapterFile& pdt, double ra, const char* raFormat, double n, double w)
{
    pdt.Field(0, raFormat, ra);
    pdt.Field(1, "%8.3f", n);
    pdt.Field(2, kWeightFormat, w);
    pdt.Field(3, "%8.3f", w + n);
}

}  // namespace

static void WriteSijSteps(CReportData& job, ChapterFile& pdt, int d);
static void WriteBearingCheckQd(CReportData& job, ChapterFile& pdt, int d);
static void WriteBearingCheck(CReportData& job, ChapterFile& pdt, int d);

static void ReadKuiSiji(CReportData& job)
{
    static const LineFormat kBearingCodes = CommaFormatFields(result_format::kBearingCodes);
    static const LineFormat kBearingTip = CommaFormatFields(result_format::kBearingTip);
    static const LineFormat kBearingUltimate = CommaFormatFields(result_format::kBearingUltimate);
    static const LineFormat kBearingSums = CommaFormatFields(result_format::kBearingSums);
    static const LineFormat kBearingRow = CommaFormatFields(result_format::kBearingRow);
    ResultLines in(job.Folder / kBearingFile, FieldLayout::Commas);
    for (CKuiData& kui : job.KuiList) {
        CKuiBearing& b = kui.Bearing;
        b = CKuiBearing{};
        const std::size_t first = in.size() - in.Left();
        Fields kinds = in.NextFields(kBearingCodes);
        // The engine takes a pile driven (0) or by inner excavation (1) only.
        b.DrivingType = in.CheckedCount(first, kinds.Int(), 1, cal_codes::DrivingMethod.what);
        b.SkinFrictionCode =
            in.CheckedCount(first, kinds.Int(), cal_codes::NakaboriCode.high, cal_codes::NakaboriCode.what);
        b.InstallMethod =
            in.CheckedCount(first, kinds.Int(), cal_codes::NakaboriMethod.high, cal_codes::NakaboriMethod.what);
        const int rowsAnnounced = kinds.Int();
        kinds.End();
        Fields tip = in.NextFields(kBearingTip);
        b.Diameter = tip.Real();
        b.Corrosion = tip.Real();
        b.Perimeter = tip.Real();
        tip.Skip(1);  // the steel area
        b.TipArea = tip.Real();
        b.TipValue = tip.Real();
        b.PlugRatio = tip.Real();
        tip.End();
        Fields ultimate = in.NextFields(kBearingUltimate);
        b.TipN1 = ultimate.Real();
        b.TipN2 = ultimate.Real();
        b.RuPush = ultimate.Real();
        b.RuPull = ultimate.Real();
        ultimate.End();
        Fields sums = in.NextFields(kBearingSums);
        sums.Skip(1);  // the skin friction of both soils
        b.SumSand = sums.Real();
        b.SumClay = sums.Real();
        b.WeightBefore = sums.Real();
        b.WeightAfter = sums.Real();
        sums.End();
        const int rows = in.CheckedCount(first, rowsAnnounced, static_cast<long>(in.Left()), "支持力の行数");
        for (int k = 0; k < rows; ++k) {
            Fields row = in.NextFields(kBearingRow);
            b.RowLi.push_back(row.Real());
            b.RowNi.push_back(row.Real());
            b.RowSand.push_back(row.Real());
            b.RowCi.push_back(row.Real());
            b.RowClay.push_back(row.Real());
            row.End();
        }
    }
    in.ExpectEnd();
}

static void WriteSijForms(CReportData& job)
{
    WriteTextForm(job.Folder / "QSB_SIJ00.PFM", {""});
    if (!job.KuiList.empty()) {
        const CKuiBearing& first = job.KuiList.front().Bearing;
        job.Basic.DrivingType = first.DrivingType;
        job.Basic.SkinFrictionCode = first.SkinFrictionCode;
        job.Basic.InstallMethod = first.InstallMethod;
    }
    if (job.Basic.DrivingType != FileCode(cal_codes::PileInstall::Driven))
        WriteKsijFormsQd(job);
    else
        WriteKsijForms(job);
}

void WriteSij(CReportData& job)
{
    ReadKuiSiji(job);
    WriteSijForms(job);
    bool headed = false;  // the chapter heading stands in the first file only
    for (int d = 0; d < 2; ++d) {
        if (job.PileOutput[d].Mode <= Code(result_format::OutputSteps::None)) continue;
        const std::string caption = DirectionCaption(job.Basic.CalDirection, d);
        ChapterFile pdt(job.Folder / FormatLine("QSB_06%dSIJ.PDT", d + 1), "支持力  (" + caption + ")", job.Header);
        if (!headed) {
            pdt.Heading(0, "支持力の算定");
            pdt.Place("QSB_SIJ00.PFM");
            pdt.Heading(1, "軸方向押込み力");
            pdt.Place("QSB_KSIJ00.PFM");
            pdt.Heading(1, "軸方向引抜き力");
            pdt.Place("QSB_KSIJ01.PFM");
            headed = true;
        }
        pdt.Heading(1, "(" + caption + ")");
        pdt.PlaceOnNewPage("QSB_SIJ00.PFM");
        WriteSijSteps(job, pdt, d);
        pdt.Close();
    }
}

static void WriteSijSteps(CReportData& job, ChapterFile& pdt, int d)
{
    for (int s = job.PileOutput[d].FirstStep; s <= job.PileOutput[d].LastStep; ++s) {
        ReadPileStep(job, d, s);
        pdt.Heading(2, FormatLine("ステップ%2d", s + 1));
        pdt.Place(kStepSpacerForm);
        if (job.Basic.DrivingType != FileCode(cal_codes::PileInstall::Driven))
            WriteBearingCheckQd(job, pdt, d);
        else
            WriteBearingCheck(job, pdt, d);
    }
}

static void WriteBearingCheck(CReportData& job, ChapterFile& pdt, int d)
{
    const SijFormats formats = ChapterSixFormats(job.KuiList, true, job.RoundRule);
    const int perRow = job.Basic.KuiPerRow();
    for (int i = 0; i <= job.Basic.StudyRowSpan; ++i) {
        for (int j = 0; j < perRow; ++j) {
            CKuiData& kui = job.KuiList.at(static_cast<std::size_t>(i * perRow + j));
            const CKuiBearing& b = kui.Bearing;
            double n = HeadAxial(kui);
            const bool push = n > 0;  // N = 0 counts as pulled
            const bool clay = ClayBearingLayer(b);
            PlacePileHeader(pdt, i == 0 && j == 0, push, true, clay, StudiedRowCaption(job.Basic.StudyRowSpan, i), j);
            WriteLayerTable(pdt, b, nullptr, nullptr, FactorsOf(b, true), formats);
            kui.LoadSenseHistory[d].push_back(push ? 0 : 1);
            kui.HeadAxialHistory[d].push_back(std::fabs(n));

            if (push) {
                const std::string alpha = TypedText(b.PlugRatio, 2, 4);
                const std::string area = FormatLine(kTipAreaFormat, TipArea(b));
                // Cp, rounded by the engine; or N = (N1 + N2) / 2 of typed values.
                const std::string tip = clay ? FormatLine("%7s", ExactDecimals(b.TipValue, 3, 6).c_str())
                                             : FormatLine("%5.*f", formats.tipNDecimals, b.TipValue);
                pdt.Place(clay ? "QSB_KSIJ18.PFM" : "QSB_KSIJ17.PFM");
                pdt.Place("QSB_KSIJ19.PFM");
                pdt.Field(0, "%s", alpha);
                pdt.Field(1, "%6s", DiameterText(b));
                pdt.Field(2, "%s", area);
                if (!clay) {
                    pdt.Place("QSB_KSIJ20.PFM");
                    pdt.Field(0, "%4.*f", formats.tipNDecimals, b.TipN1);
                    pdt.Field(1, "%4.*f", formats.tipNDecimals, b.TipN2);
                    pdt.Field(2, "%s", tip);
                }
                const ShaftText shaft(b);
                pdt.Place("QSB_KSIJ21.PFM");
                pdt.Field(0, "%6s", DiameterText(b));
                pdt.Field(1, "%s", shaft.perimeter);
                pdt.Place(clay ? "QSB_KSIJ23.PFM" : "QSB_KSIJ22.PFM");
                pdt.Field(0, "%s", tip);
                pdt.Field(1, "%s", area);
                pdt.Field(2, "%s", alpha);
                shaft.Place(pdt, 3);
                const double tipFactor = clay ? 8.0 : 300.0;  // 8 Cp Ap alpha, 300 N Ap alpha
                const std::string ru = FormatLine(
                    kUltimateFormat, tipFactor * Printed(tip) * Printed(area) * Printed(alpha) + shaft.Term());
                pdt.Field(6, "%s", ru);

                const double w = PileWeight(b, job.KuiWeightMode[0]);
                const double ra = WritePushCapacity(pdt, "QSB_KSIJ26.PFM", ru, job.KuiWeightMode[0], w);
                kui.AllowCapHistory[d].push_back(ra);
                const bool passes = w + n <= ra;
                pdt.Place(passes ? "QSB_KSIJ27.PFM" : "QSB_KSIJ28.PFM");
                WritePushTerms(pdt, ra, passes ? "%8.1f" : "%6.1f", n, w);
            } else {
                n = std::fabs(n);
                pdt.Place("QSB_KSIJ29.PFM");
                const double ra = WritePullCapacity(pdt, b, job.KuiWeightMode[1]);
                kui.AllowCapHistory[d].push_back(ra);
                WritePullVerdict(pdt, ra, n, "QSB_KSIJ30.PFM", "QSB_KSIJ31.PFM");
            }
        }
    }
}

static void WriteBearingCheckQd(CReportData& job, ChapterFile& pdt, int d)
{
    const SijFormats formats = ChapterSixFormats(job.KuiList, false, job.RoundRule);
    const int perRow = job.Basic.KuiPerRow();
    for (int i = 0; i <= job.Basic.StudyRowSpan; ++i) {
        for (int j = 0; j < perRow; ++j) {
            CKuiData& kui = job.KuiList.at(static_cast<std::size_t>(i * perRow + j));
            const CKuiBearing& b = kui.Bearing;
            const bool push = HeadAxial(kui) > 0;  // N = 0 counts as pulled
            const double n = std::fabs(HeadAxial(kui));
            const bool code0 = b.SkinFrictionCode == FileCode(cal_codes::InnerFriction::SandNClayHalfC);
            PlacePileHeader(pdt, i == 0 && j == 0, push, false, false, StudiedRowCaption(job.Basic.StudyRowSpan, i), j);
            WriteLayerTable(pdt,
                            b,
                            code0 ? "Ni・Li" : "2・Ni・Li",
                            code0 ? "0.5・Cai・Li" : "0.8・Cai・Li",
                            FactorsOf(b, false),
                            formats);
            kui.LoadSenseHistory[d].push_back(push ? 0 : 1);
            kui.HeadAxialHistory[d].push_back(n);

            if (push) {
                pdt.Place(code0 ? "QSB_KSIJ17.PFM" : "QSB_KSIJ18.PFM");
                pdt.Place("QSB_KSIJ19.PFM");
                pdt.Field(0, "%-36s", InstallMethodText(b.InstallMethod));
                // qd by the installation method (no form outside 0..5), each
                // value in the chapter's format of its quantity.
                const std::string qd6 = FormatLine("%6.*f", formats.qdDecimals, b.TipValue);
                using enum cal_codes::InnerTip;
                switch (static_cast<cal_codes::InnerTip>(b.InstallMethod)) {
                case FinalDriving: {
                    const std::string meanN = FormatLine("%5.*f", formats.innerNDecimals, b.TipN2);
                    const std::string ratio = FormatLine("%6.*f", formats.ratioDecimals, b.TipN1);  // a
                    pdt.Place("QSB_KSIJ20.PFM");
                    pdt.Field(0, "%s", meanN);
                    pdt.Field(1, "%s", ratio);
                    pdt.Field(2, "%s", meanN);
                    pdt.Field(3, "%s", ratio);
                    pdt.Field(4, "%s", qd6);
                    break;
                }
                case CementMilkSand:
                case CementMilkGravel: {
                    const std::string meanN = FormatLine("%5.*f", formats.innerNDecimals, b.TipN1);
                    pdt.Place(b.InstallMethod == FileCode(CementMilkSand) ? "QSB_KSIJ21.PFM" : "QSB_KSIJ22.PFM");
                    pdt.Field(0, "%s", meanN);
                    pdt.Field(1, "%s", meanN);
                    pdt.Field(2, "%s", qd6);
                    break;
                }
                case ConcreteSandGravel:
                case ConcreteGoodGravel:
                    pdt.Place("QSB_KSIJ23.PFM");
                    pdt.Field(0, "%s", qd6);
                    break;
                case ConcreteHardClay: {
                    const std::string qu = FormatLine("%6.*f", formats.quDecimals, b.TipN1);
                    pdt.Place("QSB_KSIJ24.PFM");
                    pdt.Field(0, "%s", qu);
                    pdt.Field(1, "%s", qu);
                    pdt.Field(2, "%s", qd6);
                    break;
                }
                default: break;
                }
                const std::string area = FormatLine(kTipAreaFormat, TipArea(b));
                const std::string qd = FormatLine("%7.*f", formats.qdDecimals, b.TipValue);
                const ShaftText shaft(b);
                pdt.Place("QSB_KSIJ25.PFM");
                pdt.Field(0, "%6s", DiameterText(b));
                pdt.Field(1, "%s", area);
                pdt.Field(2, "%6s", DiameterText(b));
                pdt.Field(3, "%s", shaft.perimeter);
                pdt.Place("QSB_KSIJ26.PFM");
                pdt.Field(0, "%s", qd);
                pdt.Field(1, "%s", area);
                shaft.Place(pdt, 2);
                const std::string ru = FormatLine(kUltimateFormat, Printed(qd) * Printed(area) + shaft.Term());
                pdt.Field(5, "%s", ru);

                const double w = PileWeight(b, job.KuiWeightMode[0]);
                const double ra = WritePushCapacity(pdt, "QSB_KSIJ28.PFM", ru, job.KuiWeightMode[0], w);
                kui.AllowCapHistory[d].push_back(ra);
                pdt.Place(w + n <= ra ? "QSB_KSIJ29.PFM" : "QSB_KSIJ30.PFM");
                WritePushTerms(pdt, ra, "%8.1f", n, w);
            } else {
                pdt.Place(code0 ? "QSB_KSIJ31.PFM" : "QSB_KSIJ32.PFM");
                pdt.Place("QSB_KSIJ33.PFM");
                const double ra = WritePullCapacity(pdt, b, job.KuiWeightMode[1]);
                kui.AllowCapHistory[d].push_back(ra);
                WritePullVerdict(pdt, ra, n, "QSB_KSIJ34.PFM", "QSB_KSIJ35.PFM");
            }
        }
    }
}

}  // namespace drosset
