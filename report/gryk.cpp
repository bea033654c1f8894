// Chapter 2, external forces ("外力の算定"): the superstructure weight, the
// connecting slab, the surcharge, the concentrated loads and the crane's
// horizontal load of the examined frame, then the vertical and horizontal
// totals that chapter 4 reads. Inputs are printed as the report summary holds
// them; the chapter computes only the surcharge load and the two totals.
#include "report/gryk.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/frame_codes.h"
#include "common/rounding.h"
#include "common/run_rules.h"
#include "report/gryk_pc.h"
#include "report/pc_figures.h"
#include "report/report_data.h"
#include "report/sum_lines.h"

namespace drosset {

namespace {

constexpr const char* kChapterFile = "QSB_02GRYK.PDT";
constexpr const char* kSpacerForm = "QSB_GYK99.PFM";
constexpr const char* kCraneNoteForm = "QSB_GKT03.PFM";
constexpr const char* kKeptCraneForm = "QSB_GKT04.PFM";  // written where it is placed
constexpr const char* kLoadArmForm = "QSB_GYK69.PFM";
constexpr const char* kCraneAtRestForm = "QSB_GYK70.PFM";

/// Name of a load condition; codes without a name give "".
const char* LoadCondName(int code)
{
    switch (code) {
    case 0: return "常時";
    case 1: return "地震時";
    case 2: return "クレーン時";
    case 3: return "クレーン + 地震時";
    case 4: return "牽引時";
    case 5: return "接岸時";
    default: return "";
    }
}

bool IsCraneCondition(int code) { return code == 2 || code == 3; }

/// Whether the pushover leaves out the crane's horizontal load: the frame
/// methods load every node that carries a weight with kh times that weight
/// in place of its horizontal load; the transfer method keeps it.
bool CraneHorizontalLeftOut(const CShgnBasic& b)
{
    return IsCraneCondition(b.LoadCond) && b.HorizontalTotal != 0 && b.CalcMethod != Code(CalculationMethod::Transfer);
}

void WriteLoadForms(const std::filesystem::path& f)
{
    WriteTextForm(f / "QSB_GYK51.PFM",
                  {"       連接版自重 = ($00^^ x $01^^^ + $02^^ x $03^^^) x $04^^^^ x $05^^^^",
                   "                  = $06^^^^ (kN)",
                   ""});
    WriteTextForm(f / "QSB_GYK52.PFM",
                  {"       連接版自重 = ($00^^ x $01^^^ + $02^^ x $03^^^) x $04^^^^ / 2 x $05^^^^",
                   "                  = $06^^^^ (kN)",
                   ""});
    WriteTextForm(f / "QSB_GYK63.PFM",
                  {"       連接版荷重 = ($00^^ x $01^^^ + $02^^ x $03^^^) x $04^^^^ x (1 + $09^$U2$Z)$U0.5$Z x $05^^^^",
                   "                  = $06^^^^ (kN)",
                   ""});
    WriteTextForm(
        f / "QSB_GYK64.PFM",
        {"       連接版荷重 = ($00^^ x $01^^^ + $02^^ x $03^^^) x $04^^^^ / 2 x (1 + $09^$U2$Z)$U0.5$Z x $05^^^^",
         "                  = $06^^^^ (kN)",
         ""});
    WriteTextForm(f / "QSB_GYK53.PFM",
                  {"",
                   "       1.上載荷重                 $01^^^^ (kN/m$U2$Z)",
                   "         $02^^^^ x $03^^^^ x $04^^^^ = $05^^^^^ (kN)",
                   ""});
    WriteTextForm(f / "QSB_GYK65.PFM",
                  {"",
                   "       1.上載荷重                 $01^^^^ (kN/m$U2$Z)",
                   "         $02^^^^ x $03^^^^ x $04^^^^ x (1 + $09^$U2$Z)$U0.5$Z = $05^^^^^ (kN)",
                   ""});
    WriteTextForm(f / "QSB_GYK67.PFM",
                  {"",
                   "       1.上載荷重                 $01^^^^ (kN/m$U2$Z)",
                   "         $02^^^^ x $03^^^^ x ($04^^^^ + $06^^^^ x (1 + $08^$U2$Z)$U0.5$Z) = $05^^^^^ (kN)",
                   ""});
    WriteTextForm(f / "QSB_GYK68.PFM",
                  {"",
                   "       1.上載荷重                 $01^^^^ (kN/m$U2$Z)",
                   "         $02^^^^ x $03^^^^ x ($04^^^^ x (1 + $09^$U2$Z)$U0.5$Z + $06^^^^ x (1 + $08^$U2$Z)$U0.5$Z)",
                   "           = $05^^^^^ (kN)",
                   ""});
    WriteTextForm(f / "QSB_GYK54.PFM", {"       2.集中荷重                 $00^^^^^ (kN)", ""});
    WriteTextForm(f / "QSB_GYK55.PFM", {"       2.集中荷重"});
    WriteTextForm(f / kOneLoadForm, {"              $99 $00^^^^^"});
    WriteTextForm(f / "QSB_GYK56.PFM", {"              $99 $00^^^^^ + $01^^^^^"});
    WriteTextForm(f / "QSB_GYK57.PFM", {"              $99 $00^^^^^ + $01^^^^^ + $02^^^^^"});
    WriteTextForm(f / "QSB_GYK58.PFM", {"              $99 $00^^^^^ + $01^^^^^ + $02^^^^^ + $03^^^^^"});
    WriteTextForm(f / "QSB_GYK59.PFM", {"              $99 $00^^^^^ + $01^^^^^ + $02^^^^^ + $03^^^^^ + $04^^^^^"});
    WriteTextForm(f / "QSB_GYK60.PFM",
                  {"              $99 $00^^^^^ + $01^^^^^ + $02^^^^^ + $03^^^^^ + $04^^^^^ + $05^^^^^"});
    WriteTextForm(f / "QSB_GYK61.PFM", {"                = $00^^^^^ (kN)", ""});
    WriteTextForm(f / "QSB_GYK62.PFM", {"       3.クレーン水平荷重         $00^^^^^ (kN)", ""});
    WriteTextForm(f / kCraneAtRestForm,
                  {"       3.クレーン水平荷重         $00^^^^^ (kN)",
                   "         ※ 休止時のクレーンは水平荷重を作用させない（鉛直荷重のみ）",
                   ""});
    WriteTextForm(f / kLoadArmForm,
                  {"      $01地震時のモーメント       作用高さ $00^^^^ (m)",
                   "         上部工の地震時水平荷重は作用高さで作用（分布モーメントを生じる）",
                   ""});
    WriteTextForm(f / "QSB_GKT00.PFM",
                  {"",
                   "          $01鉛直力",
                   "",
                   "              鉛直力 = $02^^^^^ + $03^^^^^ + $04^^^^^$99$05^^^^^",
                   "                     = $06^^^^^ (kN)",
                   ""});
    WriteTextForm(f / "QSB_GKT01.PFM", {"          $00水平力", "", "              水平力 = $01^^^^ (kN)", ""});
    WriteTextForm(f / "QSB_GKT99.PFM", {""});
    WriteTextForm(f / kCraneNoteForm,
                  {"", "       ※ クレーン水平荷重は弾塑性解析では作用させない（重量は kh・W に含む）"});
}

void WriteTotalForms(const std::filesystem::path& f)
{
    WriteTableForm(f / "QSB_GKT02.PFM",
                   {.x = 9,
                    .widths = {22, 14, 14},
                    .rows = {{"3,3,3", "検  討  条  件,鉛直力 (kN),水平力 (kN)", "1111,1111,1111"},
                             {"3,1,1", "$00,$01 ,$02 ", "1111,1111,1111"}}});
}

}  // namespace

static void WriteGrykForms(CReportData& job);
static void WriteGrykBody(CReportData& job, ChapterFile& pdt);
static void WriteRcDeckLoad(CReportData& job, ChapterFile& pdt);
static void WriteSlabAndLoads(CReportData& job, ChapterFile& pdt);
static void WriteLoadTotals(CReportData& job, ChapterFile& pdt);

void WriteGryk(CReportData& job)
{
    WriteGrykForms(job);
    ChapterFile pdt(job.Folder / kChapterFile, "外力の算定", job.Header);
    WriteGrykBody(job, pdt);
    pdt.Close();
}

static void WriteGrykForms(CReportData& job)
{
    const std::filesystem::path& f = job.Folder;
    if (!job.RcDeck) {
        WritePcDeckForms(job);
        WriteLoadForms(f);
        WriteTotalForms(f);
        return;
    }
    // The weight row by row, B x (qi + qj) / 2 x L each, then their sum:
    // each row is the generator's rounded weight, the total their sum.
    WriteTextForm(f / "QSB_GYK03.PFM",
                  {"       上部工荷重 = Σ B x ( q$Si$Z + q$Sj$Z ) / 2 x L$00",
                   "         B : 載荷幅 (m)   q$Si$Z, q$Sj$Z : 区間両端の床版自重 (kN/m$U2$Z)",
                   "         L : 区間の水平長 (m)$01",
                   ""});
    WriteTextForm(f / "QSB_GYK01.PFM", {"         $00^^^ x ( $01^^^ + $02^^^ ) / 2 x $03^^^ = $04^^^^^ (kN)"});
    WriteTextForm(f / "QSB_GYK02.PFM",
                  {"         $00^^^ x ( $01^^^ + $02^^^ ) / 2 x $03^^^ x (1 + $05^$U2$Z)$U0.5$Z = $04^^^^^ (kN)"});
    WriteTextForm(f / "QSB_GYK99.PFM", {""});
    WriteLoadForms(f);
    WriteTotalForms(f);
}

static void WriteGrykBody(CReportData& job, ChapterFile& pdt)
{
    pdt.Heading(0, "荷重条件");
    pdt.Place(kSpacerForm);
    pdt.Heading(1, "上部工");
    pdt.Place(kSpacerForm);
    if (job.RcDeck) {
        WriteRcDeckLoad(job, pdt);
    } else {
        WritePcFigures(job);
        if (!run_rules::FrameCrossesBeams(job.PcDeck->BeamDir, job.Basic.CalDirection))
            WritePcLoadAlongBeam(job, pdt);
        else
            WritePcLoadAcrossBeam(job, pdt);
    }
    WriteSlabAndLoads(job, pdt);
    WriteLoadTotals(job, pdt);
}

// The deck rows of the summary (L48: qi, qj, the length along the deck, the
// weight B (qi + qj) / 2 x length, rounded) and their sum. Across the face
// line the generator measures the length along the cross fall i, so the row
// prints the level length and the factor (1 + i^2)^0.5 it used.
static void WriteRcDeckLoad(CReportData& job, ChapterFile& pdt)
{
    const CRcDeckData& rc = *job.RcDeck;
    pdt.Heading(2, "上部工荷重");
    pdt.Place(kSpacerForm);
    const bool sloped = rc.CrossSlope != 0 && job.Basic.CalDirection == StudyDirection::Perp;
    const double grade = std::fabs(rc.CrossSlope) / 100;  // squared: the sign does not matter
    const double slopeFactor = sloped ? std::sqrt(1 + grade * grade) : 1.0;
    pdt.Place("QSB_GYK03.PFM");
    pdt.Field(0, "%s", sloped ? " x (1 + i$U2$Z)$U0.5$Z" : "");
    pdt.Field(1, "%s", sloped ? "   i : 勾配" : "");
    for (const std::array<double, 4>& row : rc.RcRow) {
        pdt.Place(sloped ? "QSB_GYK02.PFM" : "QSB_GYK01.PFM");
        pdt.Field(0, "%6.3f", job.Basic.LoadWidth);
        pdt.Field(1, "%6.3f", row[0]);
        pdt.Field(2, "%6.3f", row[1]);
        pdt.Field(3, "%6.3f", row[2] / slopeFactor);  // level length (m), to the millimetre
        pdt.Field(4, "%8.3f", row[3]);
        if (sloped) pdt.Field(5, "%s", ExactDecimals(grade, 2, 5));
    }
    std::vector<double> weights;
    for (const std::array<double, 4>& row : rc.RcRow) weights.push_back(row[3]);
    WriteSumLines(pdt, weights);
    pdt.Place("QSB_GYK61.PFM");
    pdt.Field(0, "%8.3f", rc.RcWeight);
    job.Basic.SuperWeight = rc.RcWeight;  // the weight read: the sum of the rows
}

static void WriteSlabAndLoads(CReportData& job, ChapterFile& pdt)
{
    CShgnBasic& b = job.Basic;
    const bool across = b.CalDirection == StudyDirection::Perp;  // examined frame across the face line

    if (b.ApSlabLength > 0 && (across || b.ApSlabWeight > 0)) {
        pdt.Heading(1, "連接版");
        pdt.Place(kSpacerForm);
        pdt.Heading(2, "連接版自重");
        pdt.Place(kSpacerForm);
        const bool sloped = b.ApSlabSlope != 0;
        // Across the face line the slab as a load on the far node (mode 1)
        // weighs half, as along the face line.
        const bool half = !across || b.ApSlabSurchargeMode == FileCode(cal_codes::SlabRole::Load);
        if (half)
            pdt.Place(sloped ? "QSB_GYK64.PFM" : "QSB_GYK52.PFM");
        else
            pdt.Place(sloped ? "QSB_GYK63.PFM" : "QSB_GYK51.PFM");
        pdt.Field(0, "%5.3f", b.ApSlabThick);
        pdt.Field(1, "%6.3f", b.ApSlabUnitWeight);
        pdt.Field(2, "%5.3f", b.ApPaveThick);
        pdt.Field(3, "%6.3f", b.ApPaveUnitWeight);
        pdt.Field(4, "%7.3f", b.ApSlabLength);
        if (sloped) pdt.Field(9, "%s", ExactDecimals(std::fabs(b.ApSlabSlope) / 100, 2, 5));  // squared
        pdt.Field(5, "%7.3f", across ? b.LoadWidth : b.DeckLength);
        pdt.Field(6, "%7.3f", b.ApSlabWeight);
    }

    pdt.Heading(1, "荷重条件");

    // Surcharge over the loading width times the loaded length Ls (m): the
    // deck at its cross fall, the connecting slab when it carries the
    // surcharge at its own fall, as the frame's members are loaded.
    const double deckLength = across ? b.DeckWidth : b.DeckLength;
    const double slabLength =
        across && b.ApSlabLength > 0 && b.ApSlabSurchargeMode == FileCode(cal_codes::SlabRole::Member) ? b.ApSlabLength
                                                                                                       : 0.0;
    const bool sloped = b.PierType == PierKind::Rc && across && job.RcDeck->CrossSlope != 0;
    const double slope = sloped ? job.RcDeck->CrossSlope / 100 : 0.0;
    const double slabSlope = b.ApSlabSlope / 100;
    const double qB = b.Surcharge * b.LoadWidth;
    const bool slabOwnFall = slabLength > 0 && slabSlope != slope;
    // On a sloped length the area grows by sqrt(1 + slope^2).
    // Rounded as a hand calculation of the printed formula rounds it (as the
    // generator loads the frame with it).
    if (slabOwnFall)
        b.SurchargeLoad = RoundNearest(
            qB * (deckLength * std::sqrt(slope * slope + 1) + slabLength * std::sqrt(slabSlope * slabSlope + 1)),
            3,
            job.RoundRule);
    else
        b.SurchargeLoad = RoundNearest(sloped ? qB * (deckLength + slabLength) * std::sqrt(slope * slope + 1)
                                              : qB * (deckLength + slabLength),
                                       3,
                                       job.RoundRule);
    pdt.Place(slabOwnFall ? (sloped ? "QSB_GYK68.PFM" : "QSB_GYK67.PFM")
                          : (sloped ? "QSB_GYK65.PFM" : "QSB_GYK53.PFM"));
    pdt.Field(1, "%7.3f", b.Surcharge);
    pdt.Field(2, "%7.3f", b.Surcharge);
    pdt.Field(3, "%7.3f", b.LoadWidth);
    pdt.Field(4, "%7.3f", slabOwnFall ? deckLength : deckLength + slabLength);
    if (slabOwnFall) {
        pdt.Field(6, "%7.3f", slabLength);
        pdt.Field(8, "%s", ExactDecimals(std::fabs(slabSlope), 2, 5));  // squared: the sign does not matter
    }
    if (sloped) pdt.Field(9, "%s", ExactDecimals(std::fabs(slope), 2, 5));
    pdt.Field(5, "%8.3f", b.SurchargeLoad);

    // Concentrated loads: lines of six terms, then the rest; the total is the value read.
    const int n = b.ConcLoadCount;
    if (n < 2) {
        pdt.Place("QSB_GYK54.PFM");
        pdt.Field(0, "%8.3f", b.ConcLoadTotal);
    } else {
        pdt.Place("QSB_GYK55.PFM");
        std::vector<double> loads;
        for (int k = 0; k < n; ++k) loads.push_back(b.ConcLoad.at(static_cast<std::size_t>(k)));
        WriteSumLines(pdt, loads);
        pdt.Place("QSB_GYK61.PFM");
        pdt.Field(0, "%8.3f", b.ConcLoadTotal);
    }

    if (IsCraneCondition(b.LoadCond)) {
        // The crane loads' horizontal load the frame carries: none of a crane at rest.
        pdt.Place(b.CranesAtRest > 0 ? kCraneAtRestForm : "QSB_GYK62.PFM");
        pdt.Field(0, "%8.3f", b.CraneHorizontal[b.LoadCond - 2]);
    }

    // The deck's horizontal seismic load acting at a height above its axis:
    // the moment it puts on the deck grows with kh, so its height is printed.
    if (b.LoadArm != 0) {
        pdt.Place(kLoadArmForm);
        pdt.Field(1, "%-3s", FormatLine(" %d.", IsCraneCondition(b.LoadCond) ? 4 : 3));
        pdt.Field(0, "%7.3f", b.LoadArm);
    }
}

static void WriteLoadTotals(CReportData& job, ChapterFile& pdt)
{
    CShgnBasic& b = job.Basic;
    job.ItemCounter = 1;
    pdt.Heading(1, "荷重の集計");
    pdt.Place("QSB_GKT00.PFM");
    pdt.Field(1, "%-3s", FormatLine(" %d.", job.ItemCounter++));
    pdt.Field(2, "%8.3f", b.SuperWeight);
    pdt.Field(3, "%8.3f", b.ConcLoadTotal);
    pdt.Field(4, "%8.3f", b.SurchargeLoad);
    double slabFactor = 0;  // 1 when the connecting slab's weight is added
    if (b.ApSlabLength > 0 || b.ApSlabWeight > 0) {
        pdt.Field(99, "%-3s", " + ");
        pdt.Field(5, "%8.3f", b.ApSlabWeight);
        slabFactor = 1;
    } else {
        pdt.Field(99, "%-3s", "   ");
        pdt.Field(5, "%-3s", "   ");
    }
    b.VerticalTotal =
        RoundJis(((b.SuperWeight + b.ConcLoadTotal) + b.SurchargeLoad) + slabFactor * b.ApSlabWeight, 3, job.RoundRule);
    pdt.Field(6, "%8.3f", b.VerticalTotal);

    if (IsCraneCondition(b.LoadCond)) {
        pdt.Place("QSB_GKT01.PFM");
        pdt.Field(0, "%-3s", FormatLine(" %d.", job.ItemCounter++));
        b.HorizontalTotal = b.CraneHorizontal[b.LoadCond - 2];
        pdt.Field(1, "%8.3f", b.HorizontalTotal);
    }

    pdt.Place("QSB_GKT02.PFM");
    pdt.Field(0, "%-18s", LoadCondName(b.LoadCond));
    pdt.Field(1, "%9.3f", b.VerticalTotal);
    pdt.Field(2, "%9.3f", b.HorizontalTotal);
    if (CraneHorizontalLeftOut(b)) {
        // A crane load standing where the frame has no weight keeps its
        // horizontal load at every step: kh times nothing cannot replace it.
        const double kept = RoundJis(b.CraneKeptHorizontal, 3, job.RoundRule);
        const bool someLeftOut = kept < RoundJis(b.HorizontalTotal, 3, job.RoundRule);
        if (someLeftOut) pdt.Place(kCraneNoteForm);
        if (kept != 0.0) {
            std::vector<std::string> lines;
            if (!someLeftOut) lines.emplace_back();  // the space the other note leaves
            lines.push_back(std::string("       ※ ") + (someLeftOut ? "ただし" : "") +
                            "鉛直荷重のない載荷点のクレーン水平荷重 $00^^^^^ (kN) は");
            lines.emplace_back("         弾塑性解析の各ステップに一定のまま作用させる");
            WriteTextForm(job.Folder / kKeptCraneForm, lines);
            pdt.Place(kKeptCraneForm);
            pdt.Field(0, "%8.3f", kept);
        }
    }
    pdt.Place("QSB_GKT99.PFM");
}

}  // namespace drosset
