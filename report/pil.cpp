// Chapter 5, the section forces ("断面力の算定"): for every step the results
// window chose, the displacement, moment and shear along each pile of the
// studied rows (files 1 and 2, one per push direction) and along each
// superstructure chain (files 3 and 4), each table followed by its diagram.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/printf_text.h"
#include "common/result_formats.h"
#include "common/rounding.h"
#include "report/figure_geometry.h"
#include "report/pil.h"
#include "report/pil_figures.h"
#include "report/read_steps.h"
#include "report/report_data.h"

namespace drosset {

namespace {

constexpr const char* kEmptyLineForm = "QSB_DMN00.PFM";
constexpr const char* kPileTitleForm = "QSB_DMN02.PFM";
constexpr const char* kHeadForm = "QSB_DMN03.PFM";
constexpr const char* kDeckHeadForm = "QSB_DMN05.PFM";  // the deck's table lists positions along a chain
constexpr const char* kRowForm = "QSB_DMN04.PFM";
constexpr const char* kStretchForm = "QSB_DMN06.PFM";
constexpr const char* kStepShownForm = "QSB_DMN08.PFM";  // which step, and why
constexpr const char* kLoadArmForm = "QSB_DMN09.PFM";    // where the deck's seismic load acts
constexpr int kStepShownWidth = 80;
constexpr int kBlockExtraForms = 4;  // a chain's block: its rows and four more forms

constexpr int kTableDecimals = 3;
constexpr double kSameStation = 0.0005;  // m: positions are given to the millimetre
// Along a deck with a cross fall the element pitches are a little longer
// than the nominal pitch, and its positions drift by the lengths rounded to
// the millimetre; down a pile the positions run along its axis, where a node
// left uncut a millimetre from a whole interval stands for it: a point this
// close to a whole print interval is on it (far below the smallest pitch,
// 0.1 m).
constexpr double kOnInterval_m = 0.005;

bool NearInterval(double g, double interval)
{
    if (!(g > 0) || !(interval > 0)) return false;
    return std::fabs(g - interval * std::round(g / interval)) < kOnInterval_m;
}

/// Rise per metre `grade` -> length along the members per horizontal metre.
double AlongPerLevel(double grade) { return std::sqrt(1 + grade * grade); }

// One table row: the position, then displacement, moment and shear.
void WriteSectionRow(ChapterFile& pdt, double position, const CDiagramData& series, int i)
{
    const auto at = [i](const std::vector<double>& v) {
        return static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0.0;
    };
    pdt.Place(kRowForm);
    pdt.Field(0, "%7.3f", position);
    pdt.Field(1, "%9.3f", at(series.Disp));
    pdt.Field(2, "%9.3f", at(series.Moment));
    pdt.Field(3, "%9.3f", at(series.Shear));
}

}  // namespace

double PrintInterval(double divPitch)
{
    // The element pitches the program offers, by exact comparison.
    if (divPitch == 0.5) return 1.0;
    if (divPitch == 0.4) return 0.8;
    if (divPitch == 0.3) return 0.6;
    if (divPitch == 0.2) return 0.8;
    if (divPitch == 0.1) return 1.0;
    return divPitch;
}

std::vector<CPileRow> PileTableRows(const std::vector<double>& pos, double divPitch, int rule, double pileLength)
{
    std::vector<CPileRow> rows;
    const int n = static_cast<int>(pos.size());
    if (n == 0) return rows;
    const double head = pos[n - 1];
    const double interval = PrintInterval(divPitch);
    const bool every = !(divPitch > 0);
    std::vector<double> depth(static_cast<std::size_t>(n));  // below the head, to the printed millimetre
    for (int i = 0; i < n; ++i) depth[static_cast<std::size_t>(i)] = RoundJis(head - pos[i], kTableDecimals, rule);
    std::vector<double> printed = depth;
    if (pileLength > 0 && std::fabs(depth[0] - pileLength) < kOnInterval_m) printed[0] = pileLength;
    std::vector<bool> listed(static_cast<std::size_t>(n), every);
    listed[0] = true;                                            // the tip
    listed[static_cast<std::size_t>(n - 1)] = true;              // the head
    if (n >= 2) listed[static_cast<std::size_t>(n - 2)] = true;  // the point next to the head
    for (int i = 0; i < n && !every; ++i)
        if (HasRemainder(depth[static_cast<std::size_t>(i)], interval) == 0) listed[static_cast<std::size_t>(i)] = true;
    // Each whole interval above the tip: the point nearest to it, which
    // prints its own depth (a point a millimetre off the interval prints
    // it so). One at the tip is the tip's row.
    for (int k = 1; !every && k * interval < printed[0] - kOnInterval_m; ++k) {
        const double want = k * interval;
        int nearest = n - 1;
        for (int i = 0; i < n; ++i)
            if (std::fabs(depth[static_cast<std::size_t>(i)] - want) <
                std::fabs(depth[static_cast<std::size_t>(nearest)] - want))
                nearest = i;
        const double off = std::fabs(depth[static_cast<std::size_t>(nearest)] - want);
        if (!(off < divPitch / 2) || nearest == 0) continue;
        listed[static_cast<std::size_t>(nearest)] = true;
    }
    for (int i = n - 1; i >= 0; --i)
        if (listed[static_cast<std::size_t>(i)]) rows.push_back({i, printed[static_cast<std::size_t>(i)]});
    return rows;
}

std::vector<int> DeckTableRows(const std::vector<double>& pos, double divPitch, int rule)
{
    std::vector<int> rows;
    const int n = static_cast<int>(pos.size());
    if (n == 0) return rows;
    const double interval = PrintInterval(divPitch);
    const bool every = !(divPitch > 0);
    const double length = pos[n - 1];
    // The part of the chain beyond a whole number of element pitches. A
    // length a hair short of a whole number has none: 6.6 / 0.1 is 65.999...
    // in binary, and would shift every row a pitch off the whole metres.
    double beyond = every ? 0 : length - divPitch * ToInteger(length / divPitch);
    if (!every && divPitch - beyond < kOnInterval_m) beyond -= divPitch;
    for (int j = 0; j < n; ++j) {
        const double g = j == 0 ? pos[0] : RoundJis(pos[j] - beyond, kTableDecimals, rule);
        if (!(every || j == n - 1 || HasRemainder(g, interval) == 0 || NearInterval(g, interval))) continue;
        // A point within a few millimetres of the row before or of the
        // chain's end stands for the same place (a piece of millimetres,
        // whose values are its neighbour's): the chain's ends are listed.
        if (j > 0 && j < n - 1 && !(pos[j] - pos[rows.back()] >= kOnInterval_m && pos[n - 1] - pos[j] >= kOnInterval_m))
            continue;
        if (j == n - 1 && j > 0 && !(pos[j] - pos[0] >= kSameStation)) {
            rows.back() = j;  // a chain of one place: one row
            continue;
        }
        rows.push_back(j);
    }
    return rows;
}

std::vector<std::vector<double>> LevelDistances(const std::vector<std::vector<double>>& along,
                                                const std::vector<double>& grades, const std::vector<double>& nodes,
                                                int rule)
{
    std::vector<std::vector<double>> level;
    double start = 0;  // horizontal station of the chain's first point (m)
    for (std::size_t k = 0; k < along.size(); ++k) {
        const std::vector<double>& pos = along[k];
        std::vector<double>& x = level.emplace_back();
        if (pos.empty()) continue;
        const double perLevel = AlongPerLevel(k < grades.size() ? grades[k] : 0.0);
        if (perLevel == 1) {  // level: the step file's positions are the distances
            x = pos;
            start += pos.back();
            continue;
        }
        // The step file adds up the pieces' lengths rounded to the millimetre:
        // a chain's end drifts a millimetre or so off its node.
        const double guess = start + pos.back() / perLevel;
        double end = RoundJis(guess, kTableDecimals, rule);
        double off = kOnInterval_m;
        for (double node : nodes)
            if (node > start + kSameStation && std::fabs(node - guess) < off) {
                end = node;
                off = std::fabs(node - guess);
            }
        const double length = std::max(end - start, 0.0);
        // The cuts lie whole pitches back from the chain's end; the piece
        // left at its start carries the rounding.
        for (double p : pos) x.push_back(std::min(std::max(length - (pos.back() - p) / perLevel, 0.0), length));
        x.front() = 0;  // the chain's first point is its start; its last, its end
        x.back() = length;
        start += length;
    }
    return level;
}

double DeckRowX(double x, double interval, double length)
{
    if (!NearInterval(x, interval)) return x;
    const double whole = interval * std::round(x / interval);
    return whole > 0 && whole < length - kSameStation ? whole : x;
}

static void WritePileSteps(CReportData& job, ChapterFile& pdt, int d);
static void WriteDeckSteps(CReportData& job, ChapterFile& pdt, int d);
static void WritePileTables(CReportData& job, ChapterFile& pdt);
static void LevelDeckChains(CReportData& job);
static void WriteDeckTables(CReportData& job, ChapterFile& pdt);

static void WriteDmnForms(CReportData& job)
{
    WriteTextForm(job.Folder / kEmptyLineForm, {""});
    WriteTextForm(job.Folder / "QSB_DMN01.PFM", {"  $00" + std::string(36, '^'), ""});
    // Where two rows are studied, the title names the pile's row as well.
    WriteTextForm(job.Folder / kPileTitleForm,
                  {job.Basic.StudyRowSpan > 0 ? "       $01^  杭$00列目" : "       杭$00列目"});
    WriteTableForm(job.Folder / kHeadForm,
                   {.x = 7,
                    .y = 0,
                    .widths = {10, 12, 12, 12},
                    .rows = {{"3,3,3,3", ",杭軸直角,曲げ　　　,", "1011,1011,1011,1011"},
                             {"3,3,3,3", "杭  長,方向変位,モーメント,せん断力", "1010,1010,1010,1010"},
                             {"3,3,3,3", "x (m),δ(mm),M (kN・m),S (kN)", "1110,1110,1110,1110"}}});
    WriteTableForm(job.Folder / kDeckHeadForm,
                   {.x = 7,
                    .y = 0,
                    .widths = {10, 12, 12, 12},
                    .rows = {{"3,3,3,3", "水平距離,部材軸直角,曲げ　　　,", "1011,1011,1011,1011"},
                             // x is level (across a cross fall too, as the spans are
                             // typed) from the start of the stretch the caption above names.
                             {"3,3,3,3", "始点から,方向変位,モーメント,せん断力", "1010,1010,1010,1010"},
                             {"3,3,3,3", "x (m),δ(mm),M (kN・m),S (kN)", "1110,1110,1110,1110"}}});
    WriteTableForm(job.Folder / kRowForm,
                   {.x = 7,
                    .y = 0,
                    .widths = {10, 12, 12, 12},
                    .rows = {{"1,1,1,1", "$00 ,$01 ,$02 ,$03 ", "1010,1010,1010,1010"}},
                    .trailingBorders = {"1110,1110,1110,1110"}});
    WriteTextForm(job.Folder / kStretchForm, {"       ($00^^^^ m ～ $01^^^^ m )"});
    WriteTextForm(job.Folder / "QSB_DMN07.PFM", {"     ステップ$00"});
    WriteTextForm(job.Folder / kStepShownForm, {"  $00" + std::string(kStepShownWidth - 3, '^'), ""});
    // The deck's horizontal seismic load acts at a height above its axis: the
    // moment it puts on the deck per metre is why dM/dx differs from S.
    WriteTextForm(job.Folder / kLoadArmForm,
                  {FormatPageText("  ※ 上部工の地震時水平荷重は作用高さ %.3f m で作用（分布モーメントを生じる）",
                                  job.Basic.LoadArm),
                   ""});
}

/// The words under a chapter 5 step heading: its kh and why that step is
/// shown (the elastic limit, the last step of a direction that reached
/// no limit, a step chosen by hand).
static std::string StepShownText(const CReportData& job, int d, const COutputChoice& out, int s)
{
    const CHsigDirection& h = job.Hsig[static_cast<std::size_t>(d)];
    std::string why;
    if (out.Mode == Code(result_format::OutputSteps::ElasticLimit) || s == h.ElasticStep) {
        switch (h.Basis()) {
        case CheckBasis::ElasticLimit: why = "弾性限界のステップ"; break;
        case CheckBasis::AxialLimit: why = "軸方向の限界に達したステップ（弾性限界として照査）"; break;
        case CheckBasis::NotReached: why = "弾性限界に達していないため最終ステップ"; break;
        }
        if (s == h.ElasticStep && h.Choice() == CheckStepChoice::SmallestSlope)
            why = "照査ステップ（勾配変化が最小のステップ）";
        if (s != h.ElasticStep || h.Choice() == CheckStepChoice::ResultsWindow) why = "結果画面で指定したステップ";
    } else {
        why = "結果画面で指定した出力範囲のステップ";
    }
    return FormatLine("水平震度 kh = %.3f : ", StepKh(job, d, s)) + why;
}

void WritePil(CReportData& job)
{
    ReadKjGraph(job);
    if (job.DeckOutput[0].Mode > Code(result_format::OutputSteps::None) ||
        job.DeckOutput[1].Mode > Code(result_format::OutputSteps::None))
        ReadPilNumber(job);
    WriteDmnForms(job);

    bool headed = false;  // the chapter heading stands in the first pile file only
    for (int d = 0; d < 2; ++d) {
        if (job.PileOutput[d].Mode <= Code(result_format::OutputSteps::None)) continue;
        const std::string caption = DirectionCaption(job.Basic.CalDirection, d);  // six bytes: "%-6s" adds nothing
        ChapterFile pdt(job.Folder / FormatLine("QSB_05%dPil.PDT", d + 1), "杭反力  (" + caption + ")", job.Header);
        if (!headed) {
            pdt.Heading(0, "断面力の算定");
            pdt.Place(kEmptyLineForm);
            headed = true;
        }
        pdt.Heading(1, "(" + caption + ")  杭");
        pdt.Place(kEmptyLineForm);
        WritePileSteps(job, pdt, d);
        pdt.Close();
    }
    for (int d = 0; d < 2; ++d) {
        if (job.DeckOutput[d].Mode <= Code(result_format::OutputSteps::None)) continue;
        const std::string caption = DirectionCaption(job.Basic.CalDirection, d);
        ChapterFile pdt(job.Folder / FormatLine("QSB_05%dPil.PDT", d + 3), "上部工反力  (" + caption + ")", job.Header);
        pdt.Heading(1, "(" + caption + ")  上部工");
        pdt.Place(kEmptyLineForm);
        if (job.Basic.LoadArm != 0) pdt.Place(kLoadArmForm);
        WriteDeckSteps(job, pdt, d);
        pdt.Close();
    }
}

static void WritePileSteps(CReportData& job, ChapterFile& pdt, int d)
{
    for (int s = job.PileOutput[d].FirstStep; s <= job.PileOutput[d].LastStep; ++s) {
        ReadPileStep(job, d, s);
        WritePileFigures(job, d, s);
        pdt.Heading(2, FormatLine("ステップ%2d", s + 1));
        pdt.Place(kStepShownForm);
        pdt.Field(0, "%s", StepShownText(job, d, job.PileOutput[d], s));
        WritePileTables(job, pdt);
    }
}

static void WriteDeckSteps(CReportData& job, ChapterFile& pdt, int d)
{
    for (int s = job.DeckOutput[d].FirstStep; s <= job.DeckOutput[d].LastStep; ++s) {
        ReadDeckStep(job, d, s);
        LevelDeckChains(job);
        WriteDeckFigure(job, d, s);
        pdt.Heading(2, FormatLine("ステップ%2d", s + 1));
        pdt.Place(kStepShownForm);
        pdt.Field(0, "%s", StepShownText(job, d, job.DeckOutput[d], s));
        WriteDeckTables(job, pdt);
    }
}

static void WritePileTables(CReportData& job, ChapterFile& pdt)
{
    for (std::size_t k = 0; k < job.KuiList.size(); ++k) {
        const CKuiData& kui = job.KuiList[k];
        const std::vector<double>& pos = kui.Series.Pos;
        if (k == 0)
            pdt.Place(kPileTitleForm);
        else
            pdt.PlaceOnNewPage(kPileTitleForm);
        const int perRow = std::max(job.Basic.KuiPerRow(), 1);
        pdt.Field(0, "%3d", static_cast<int>(k) % perRow + 1);
        if (job.Basic.StudyRowSpan > 0)
            pdt.Field(1, "%-4s", StudiedRowCaption(job.Basic.StudyRowSpan, static_cast<int>(k) / perRow));
        pdt.Place(kHeadForm);
        pdt.RepeatHead(kHeadForm);
        const double length = kui.Section.Length + kui.Section.HeadExtension;  // head to tip as typed
        for (const CPileRow& row : PileTableRows(pos, job.Basic.DivPitch, job.RoundRule, length))
            WriteSectionRow(pdt, row.Depth, kui.Series, row.Point);
        pdt.EndRepeatHead();
        pdt.PlaceFigure(kui.FigureName);
    }
}

/// Rise per metre of each superstructure chain as the frame model lays
/// it: the RC deck's cross fall in a frame across the face line, the
/// connecting slab's own fall on its chain (the last, where the slab is a
/// member), level otherwise.
static std::vector<double> DeckChainGrades(const CReportData& job)
{
    const bool across = job.Basic.CalDirection == StudyDirection::Perp;
    std::vector<double> grades(job.DeckChainList.size(), across && job.RcDeck ? job.RcDeck->CrossSlope / 100 : 0.0);
    if (across && job.Basic.ApSlabLength > 0 &&
        job.Basic.ApSlabSurchargeMode == FileCode(cal_codes::SlabRole::Member) && !grades.empty())
        grades.back() = job.Basic.ApSlabSlope / 100;
    return grades;
}

/// Horizontal stations (m) of the nodes on a sloped RC deck's axis, from
/// its first, and of a connecting slab's far end where the slab is a member.
static std::vector<double> DeckNodeStations(const CReportData& job)
{
    constexpr double kOnAxis_m = 0.002;  // levels are listed to the millimetre
    const bool across = job.Basic.CalDirection == StudyDirection::Perp;
    std::vector<double> stations;
    if (across && job.RcDeck && job.RcDeck->CrossSlope != 0) {
        // The deck's axis at mid-depth, rising at the cross fall from x = 0.
        const double mid = (job.Basic.DeckTopLevel + job.Basic.DeckBottomLevel) / 2,
                     grade = job.RcDeck->CrossSlope / 100;
        for (const CReportNode& node : job.Frame.Nodes)
            if (std::fabs(node.Y - (mid + grade * node.X)) < kOnAxis_m) stations.push_back(node.X);
        if (!stations.empty()) {
            const double first = *std::min_element(stations.begin(), stations.end());
            for (double& x : stations) x -= first;
        }
    }
    // The far end of a connecting slab analysed as a member, its length as typed.
    if (across && job.Basic.ApSlabLength > 0 && job.Basic.ApSlabSurchargeMode == FileCode(cal_codes::SlabRole::Member))
        stations.push_back(job.Basic.DeckWidth + job.Basic.ApSlabLength);
    return stations;
}

/// Keeps the chains' positions along their members in DeckChainAlong and
/// turns DeckChainList's into horizontal distances (LevelDistances).
static void LevelDeckChains(CReportData& job)
{
    job.DeckChainAlong.clear();
    for (const CDiagramData& chain : job.DeckChainList) job.DeckChainAlong.push_back(chain.Pos);
    const std::vector<std::vector<double>> level =
        LevelDistances(job.DeckChainAlong, DeckChainGrades(job), DeckNodeStations(job), job.RoundRule);
    for (std::size_t k = 0; k < job.DeckChainList.size(); ++k) job.DeckChainList[k].Pos = level[k];
}

static void WriteDeckTables(CReportData& job, ChapterFile& pdt)
{
    const double interval = PrintInterval(job.Basic.DivPitch);
    double offset = 0;  // level length of the chains before this one (m)
    for (std::size_t k = 0; k < job.DeckChainList.size(); ++k) {
        const CDiagramData& chain = job.DeckChainList[k];
        if (chain.Pos.empty()) continue;
        // The rows stand on the analysis's own cuts, every pitch along the members.
        const std::vector<double>& along = k < job.DeckChainAlong.size() ? job.DeckChainAlong[k] : chain.Pos;
        const std::vector<int> rows = DeckTableRows(along, job.Basic.DivPitch, job.RoundRule);
        const double length = chain.Pos.back();
        pdt.Block(static_cast<int>(rows.size()) + kBlockExtraForms);
        pdt.Place(kStretchForm);
        pdt.Field(0, "%7.3f", offset + chain.Pos.front());
        pdt.Field(1, "%7.3f", offset + length);
        pdt.Place(kDeckHeadForm);
        pdt.RepeatHead(kDeckHeadForm);
        for (int j : rows) {
            const double x = chain.Pos[static_cast<std::size_t>(j)];
            WriteSectionRow(
                pdt, j + 1 == static_cast<int>(chain.Pos.size()) ? x : DeckRowX(x, interval, length), chain, j);
        }
        pdt.EndRepeatHead();
        pdt.Place(kEmptyLineForm);
        offset += length;
    }
    pdt.PlaceFigure(job.DeckFigureName);
}

}  // namespace drosset
