// Chapter 1, design conditions ("基本条件"): the structure and its main
// dimensions with the frame examined, the seismic coefficient of the check, the corrosion zones of
// the piles of the frame's first line, design life and cathodic protection,
// the steel pipe piles of the studied rows and the soil layers at each pile.
// Every value is printed as the report summary holds it, but the N of clay
// typed by its cohesion, which the frame lists give.
#include "report/skjn.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "report/knt_figures.h"
#include "report/report_data.h"

namespace drosset {

namespace {

constexpr const char* kChapterFile = "QSB_01SKJN.PDT";
constexpr const char* kEmptyLineForm = "QSB_SKJ12.PFM";

std::string StructureType(const CShgnBasic& b)
{
    return std::string(b.PierType == PierKind::Pc ? "PC" : "RC") +
           (b.BatterPileFlag == FileCode(cal_codes::PierPiles::Vertical) ? "直杭式横桟橋" : "斜杭式横桟橋");
}

/// Steel grade by index; other indices have no name.
const char* GradeText(int grade)
{
    switch (grade) {
    case 0: return "SKK400";
    case 1: return "SKK490";
    default: return "";
    }
}

/// Corrosion protection by kind; other kinds have no name.
const char* ProtectionText(int kind)
{
    switch (kind) {
    case 0: return "防食なし";
    case 1: return "電気防食";
    default: return "";
    }
}

// One band of a pile's corrosion table: from `upper` down to `lower` (m).
void WriteCorrosionBand(ChapterFile& pdt, double upper, double lower, double rate, int kind)
{
    pdt.Place("QSB_SKJ04.PFM");
    pdt.Field(0, "%+7.3f", upper);
    pdt.Field(1, "%+7.3f", lower);
    pdt.Field(2, "%5.3f", rate);
    pdt.Field(3, "%s", ProtectionText(kind));
}

void WriteCorrosionRows(ChapterFile& pdt, const std::vector<CCorrosionRow>& rows)
{
    pdt.Heading(1, "腐食速度");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CCorrosionRow& row = rows[i];
        const int number = static_cast<int>(i) + 1;
        pdt.Place(kEmptyLineForm);
        pdt.Place("QSB_SKJ03.PFM");
        pdt.Field(0, "%3d", number);
        pdt.RepeatHead("QSB_SKJ03.PFM");
        pdt.Field(0, "%3d", number);
        const int zones = row.ZoneCount;
        // A limit typed above the head (a PC deck's underside above the head
        // node) bounds no part of the pile: its bands start at the head.
        const auto band = [&](double upper, double lower, double rate, int kind) {
            upper = std::min(upper, row.HeadLevel);
            if (lower < upper) WriteCorrosionBand(pdt, upper, lower, rate, kind);
        };
        if (zones == 0) {
            pdt.Place("QSB_SKJ05.PFM");
        } else {
            // Above the first zone the pile does not corrode.
            band(row.HeadLevel, row.ZoneLevel[0], 0.0, 0);
            for (int z = 1; z < zones; ++z)
                band(row.ZoneLevel[z - 1], row.ZoneLevel[z], row.ZoneRate[z - 1], row.ZoneKind[z - 1]);
            band(row.ZoneLevel[zones - 1], row.TipLevel, row.ZoneRate[zones - 1], row.ZoneKind[zones - 1]);
        }
        pdt.EndRepeatHead();
    }
}

constexpr const char* kLengthFromHeadNote = "QSB_SKJ16.PFM";

/// Whether a pile's printed length, from the frame's head node, is not the
/// length typed (from the deck's underside).
bool LengthsFromTheHead(const std::vector<CKuiData>& kuiList)
{
    constexpr double kPrinted_m = 0.0005;  // lengths print to the millimetre
    return std::any_of(kuiList.begin(), kuiList.end(), [](const CKuiData& kui) {
        return std::fabs(kui.Section.HeadExtension) >= kPrinted_m;
    });
}

// The pile table: one row per pile, two when the wall thickness changes at a joint.
void WriteKuiRows(ChapterFile& pdt, const CShgnBasic& b, const std::vector<CKuiData>& kuiList)
{
    pdt.Heading(1, "杭諸元");
    pdt.PlaceOnNewPage(kEmptyLineForm);
    pdt.Place("QSB_SKJ08.PFM");
    pdt.RepeatHead("QSB_SKJ08.PFM");
    const int n = b.KuiPerRow();
    for (int r = 0; r <= b.StudyRowSpan; ++r) {
        for (int k = 0; k < n; ++k) {
            const CKuiSection& s = kuiList.at(static_cast<std::size_t>(r * n + k)).Section;
            // Length and walls from the frame model's head: a length typed from
            // the deck's underside, and its joint, lie HeadExtension further
            // from it (nearer, where the underside lies above the head).
            const double length = s.Length + s.HeadExtension;
            const double joint = s.JointPos + s.HeadExtension;
            const bool jointed = s.JointPos > 0 && joint > 0;
            // A joint at or above the head leaves the frame's pile the lower wall only.
            const int top = s.JointPos > 0 && !jointed ? 1 : 0;
            pdt.Place(jointed ? "QSB_SKJ13.PFM" : "QSB_SKJ09.PFM");
            pdt.Field(1, "%-4s  杭  %2d列目", StudiedRowCaption(b.StudyRowSpan, r), k + 1);
            pdt.Field(2, "%s", GradeText(s.ZoneGrade[top]));
            pdt.Field(3, "%7.3f ", length);
            pdt.Field(4, "%6.3f～%6.3f  %4.1f", 0.0, jointed ? joint : length, s.ZoneThick[top]);
            pdt.Field(5, "%7.3f ", s.PosX);
            if (jointed) {
                pdt.Place("QSB_SKJ14.PFM");
                pdt.Field(2, "%s", GradeText(s.ZoneGrade[1]));
                pdt.Field(4, "%6.3f～%6.3f  %4.1f", joint, length, s.ZoneThick[1]);
            }
        }
    }
    pdt.EndRepeatHead();
    if (LengthsFromTheHead(kuiList)) pdt.Place(kLengthFromHeadNote);
}

/// The N value that the analysis gave the member of soil row j of a pile
/// whose members start at `first` in the frame lists: for clay typed by its
/// cohesion, N = 2 c X / 1000 of the member. Negative when the row keeps its
/// own N or the lists hold no such member at the row's level.
double ClayNValue(const CKuiData& kui, int j, std::size_t first, const CReportFrame& frame)
{
    const std::size_t row = static_cast<std::size_t>(j);
    if (kui.LayerN[row] != 0 || (kui.LayerC0[row] == 0 && kui.LayerKz[row] == 0)) return -1;
    // The rows run from the ground down, the pile's members from the tip up.
    const std::size_t index = first + static_cast<std::size_t>(kui.LayerCount - 1 - j);
    if (index >= frame.Members.size()) return -1;
    const CReportMember& m = frame.Members[index];
    const auto level = [&](int node) {
        return node >= 0 && static_cast<std::size_t>(node) < frame.Nodes.size()
                   ? frame.Nodes[static_cast<std::size_t>(node)].Y
                   : -1e9;
    };
    constexpr double kLevelTolerance = 0.0005;  // levels as written, 3 decimals
    if (std::fabs(std::max(level(m.NodeI), level(m.NodeJ)) - kui.LayerTop[row]) > kLevelTolerance) return -1;
    return m.NValue;
}

/// The soil values of a row as chapter 1 prints them: N, C0, kz, γ, φ, δ.
std::vector<std::string> SoilTexts(const std::string& nText, double c0, double kz, double gamma, double phi,
                                   double delta)
{
    return {nText,
            FormatPageText("%7.3f", c0),
            FormatPageText("%7.3f", kz),
            FormatPageText("%7.3f", gamma),
            FormatPageText("%6.1f", phi),
            FormatPageText("%6.1f", delta)};
}

void PlaceSoilRow(ChapterFile& pdt, int number, const std::string& levels, const std::vector<std::string>& values)
{
    pdt.Place("QSB_SKJ11.PFM");
    pdt.RowNumber(number);
    pdt.Field(1, "%s", levels);
    for (std::size_t v = 0; v < values.size(); ++v) pdt.Field(static_cast<int>(v) + 2, "%s", values[v]);
}

// The typed layers below the pile's tip, which the pile does not reach,
// under a row that says so: each with its own top and bottom, the last one
// reaching down without end ("以深" in its bottom's place). Layer numbers go
// on from `shown`. Summaries written before these layers were carried give
// none.
void WriteLayersBelowTip(ChapterFile& pdt, const CKuiData& kui, int shown)
{
    const std::size_t rows = kui.Row2BelowTip.size();
    bool headed = false;
    for (std::size_t j = 0; j < rows; ++j) {
        if (!kui.Row2BelowTip[j]) continue;
        if (!headed) {
            pdt.Place("QSB_SKJ11.PFM");
            pdt.Field(1, "%s", "（杭先端以深）");
            headed = true;
        }
        ++shown;
        const std::string levels =
            j + 1 < rows ? FormatPageText("%2d層(%+7.3f～%+7.3f)", shown, kui.Row2Top[j], kui.Row2Top[j + 1])
                         : FormatPageText("%2d層(%+7.3f～   以深)", shown, kui.Row2Top[j]);
        PlaceSoilRow(pdt,
                     shown,
                     levels,
                     SoilTexts(FormatPageText("%4.1f", kui.Row2Prop1[j]),
                               kui.Row2Prop2[j],
                               kui.Row2Prop3[j],
                               kui.Row2Gamma[j],
                               kui.Row2Phi[j],
                               kui.Row2Delta[j]));
    }
}

// The soil layers at every pile, each pile under its own table head. Clay
// typed by its cohesion shows the N that the analysis derived from it,
// marked and explained under the pile's table. The layers typed below the
// tip follow the pile's own.
void WriteLayerRows(ChapterFile& pdt, const CShgnBasic& b, const std::vector<CKuiData>& kuiList,
                    const CReportFrame& frame)
{
    pdt.Place(kEmptyLineForm);
    pdt.Heading(1, "土層諸元");
    const int n = b.KuiPerRow();
    std::size_t firstMember = 0;  // of the pile in the frame lists, which list the piles first
    for (int r = 0; r <= b.StudyRowSpan; ++r) {
        for (int k = 0; k < n; ++k) {
            const CKuiData& kui = kuiList.at(static_cast<std::size_t>(r * n + k));
            bool marked = false;
            const char* label = StudiedRowCaption(b.StudyRowSpan, r);
            pdt.Place("QSB_SKJ10.PFM");
            pdt.HeadField("%-4s  杭　%2d列目", label, k + 1);
            pdt.RepeatHead("QSB_SKJ10.PFM");
            pdt.HeadField("%-4s  杭　%2d列目", label, k + 1);
            // The soil rows of the pile's members: a layer that a joint or the
            // end of a corrosion band cuts comes as several rows, one layer as
            // typed. Rows of one layer printing the same values are printed
            // once; where they differ (the N the analysis derived for clay,
            // element by element), the part below the cut keeps its range on a
            // row of its own under the layer's number, so the layers count as
            // typed. Every typed layer has a row of its own.
            const auto printed = [&](int j) {
                const std::size_t at = static_cast<std::size_t>(j);
                const double clayN = ClayNValue(kui, j, firstMember, frame);
                return SoilTexts(clayN >= 0 ? FormatPageText("%4.1f*", clayN) : FormatPageText("%4.1f", kui.LayerN[at]),
                                 kui.LayerC0[at],
                                 kui.LayerKz[at],
                                 kui.LayerGamma[at],
                                 kui.LayerPhi[at],
                                 kui.LayerDelta[at]);
            };
            int shown = 0;
            for (int j = 0; j < kui.LayerCount;) {
                const std::vector<std::string> values = printed(j);
                int next = j + 1;
                while (next < kui.LayerCount && !kui.StartsLayer(next) && printed(next) == values) ++next;
                // A layer reaches down to the next layer's top, the last one to the pile tip.
                const double bottom =
                    next < kui.LayerCount ? kui.LayerTop[next] : Element(kui.ElemBottom, kui.ElemCount - 1);
                const bool starts = kui.StartsLayer(j);
                if (starts) ++shown;
                PlaceSoilRow(pdt,
                             shown,
                             starts ? FormatPageText("%2d層(%+7.3f～%+7.3f)", shown, kui.LayerTop[j], bottom)
                                    : FormatPageText("    (%+7.3f～%+7.3f)", kui.LayerTop[j], bottom),
                             values);
                marked |= values[0].back() == '*';
                j = next;
            }
            WriteLayersBelowTip(pdt, kui, shown);
            pdt.EndRepeatHead();
            if (marked) pdt.Place("QSB_SKJ15.PFM");
            firstMember += static_cast<std::size_t>(kui.ElemCount);
        }
    }
}

/// Battered pairs share a head: the places of heads are fewer than the piles.
bool PairsShareHeads(const CShgnBasic& b) { return b.KuiLayoutB != b.KuiCountPara || b.KuiLayoutA != b.KuiCountPerp; }

/// The arrangement counts places of pile heads; where pairs share a head the
/// line says so and gives the piles beside them.
std::string PileLayoutLine(const CShgnBasic& b)
{
    const std::string places = "    杭の配置               $08 列 ×$09 列";
    return PairsShareHeads(b) ? places + "（杭頭位置）、杭$10 列 ×$11 列" : places;
}

/// The frame the report examines, in the words of the screen that chooses
/// it (and of the check list): the direction's positions, and the pile rows
/// of the one chosen. None where the summary does not name it.
std::vector<std::string> StudiedFrameLines(const CShgnBasic& b)
{
    if (b.StudyFirstRow <= 0) return {};
    std::string rows = std::to_string(b.StudyFirstRow);
    for (int r = 1; r <= b.StudyRowSpan; ++r) rows += "," + std::to_string(b.StudyFirstRow + r);
    const char* position = b.CalDirection == StudyDirection::Perp ? "法線直角方向の検討位置　法線平行方向　杭 "
                                                                  : "法線平行方向の検討位置　法線直角方向　杭 ";
    return {std::string("    計算検討箇所           ") + position + rows + " 列目"};
}

}  // namespace

static void WriteSkjnForms(CReportData& job);
static void WriteSkjnBody(CReportData& job, ChapterFile& pdt);

void WriteSkjn(CReportData& job)
{
    WriteSkjnForms(job);
    ChapterFile pdt(job.Folder / kChapterFile, "基本条件", job.Header);
    WriteSkjnBody(job, pdt);
    pdt.Close();
}

static void WriteSkjnForms(CReportData& job)
{
    const std::filesystem::path& f = job.Folder;
    std::vector<std::string> shape = {"",
                                      "　　桟橋の構造形式         $00^^^^^^^^^^^^^^^^^^^^^^^^^^^^^",
                                      "    上部工天端高           $01^^^^ m",
                                      "    設計水深　前面         $02^^^^ m",
                                      "    設計水深　背面         $03^^^^ m",
                                      "    法勾配開始位置         $04^^^^ m",
                                      "    法勾配終点位置         $05^^^^ m",
                                      "    平面形状               $06^^^^ m (延長) ×$07^^^^ m (幅)",
                                      PileLayoutLine(job.Basic)};
    for (const std::string& line : StudiedFrameLines(job.Basic)) shape.push_back(line);
    shape.push_back("");
    WriteTextForm(f / "QSB_SKJ00.PFM", shape);
    WriteTextForm(f / "QSB_SKJ01.PFM", {"　" + std::string(37, ' ') + "$00^^", ""});
    WriteTextForm(f / "QSB_SKJ03.PFM", {"    杭$00列目"});
    WriteTextForm(f / "QSB_SKJ04.PFM", {"          $00^^^^ ～ $01^^^^   $02^^ mm/年   $03^^^^^^^^^^^^^"});
    WriteTextForm(f / "QSB_SKJ05.PFM", {"          腐食なし"});
    WriteTextForm(f / "QSB_SKJ06.PFM", {"　" + std::string(46, ' ') + "$00 年"});
    WriteTextForm(f / "QSB_SKJ07.PFM", {"　" + std::string(47, ' ') + "$00^^"});

    // The pile table: head, a row, and the rows above and below a joint.
    const std::vector<int> kuiWidths = {18, 8, 10, 22, 10};
    WriteTableForm(f / "QSB_SKJ08.PFM",
                   {.x = 4,
                    .y = 0,
                    .widths = kuiWidths,
                    .rows = {{"3,3,3,3,3", "鋼  管  杭,材質,杭  長,肉厚(mm),配置位置", "1111,1111,1111,1111,1111"}}});
    const auto kuiRow = [&](const std::string& borders) {
        return TableForm{.x = 4,
                         .widths = kuiWidths,
                         .rows = {{"3,3,1,3,1", "$01,$02,$03,$04,$05", borders}},
                         .trailingBorders = {borders}};
    };
    WriteTableForm(f / "QSB_SKJ09.PFM", kuiRow("1111,1111,1111,1111,1111"));
    WriteTableForm(f / "QSB_SKJ13.PFM", kuiRow("1011,1011,1011,1011,1011"));
    WriteTableForm(f / "QSB_SKJ14.PFM", kuiRow("1110,1110,1110,1110,1110"));
    if (LengthsFromTheHead(job.KuiList))
        WriteTextForm(f / kLengthFromHeadNote,
                      {"    ※ 杭長・肉厚の範囲は骨組の杭頭の節点から杭先端まで測った長さで、",
                       "       上部工下端から入力した杭全長とは、杭頭から上部工下端までの長さだけ異なります"});

    // The soil table: a two-line head and one row per layer.
    const std::vector<int> layerWidths = {24, 8, 10, 10, 10, 8, 8};
    WriteTableForm(f / "QSB_SKJ10.PFM",
                   {.x = 4,
                    .y = 1,
                    .widths = layerWidths,
                    .rows = {{"3,3,3,3,3,3,3", "$00,N 値,C0,kz,γ,φ,δ", "1011,1011,1011,1011,1011,1011,1011"},
                             {"3,3,3,3,3,3,3",
                              ",(回),(kN/m$U2$Z),(kN/m$U3$Z),(kN/m$U3$Z),(度),(度)",
                              "1110,1110,1110,1110,1110,1110,1110"}}});
    WriteTableForm(
        f / "QSB_SKJ11.PFM",
        {.x = 4,
         .widths = layerWidths,
         .rows = {{"3,1,1,1,1,1,1", "$01,$02 ,$03 ,$04 ,$05 ,$06 ,$07 ", "1111,1111,1111,1111,1111,1111,1111"}},
         .trailingBorders = {"1111,1111,1111,1111,1111,1111,1111"}});
    WriteTextForm(f / kEmptyLineForm, {""});
    WriteTextForm(f / "QSB_SKJ15.PFM",
                  {"    * : 粘着力から求めたN値  N = 2・C・X / 1000",
                   "        (C : 要素中央の粘着力 (kN/m$U2$Z), X : qu = N/X の分母の値)"});
}

static void WriteSkjnBody(CReportData& job, ChapterFile& pdt)
{
    const CShgnBasic& b = job.Basic;
    pdt.Heading(0, "基本条件");
    pdt.Place(kEmptyLineForm);

    pdt.Heading(1, "形状寸法");
    pdt.Place("QSB_SKJ00.PFM");
    pdt.Field(0, "%s", StructureType(b));
    pdt.Field(1, "%+7.3f", b.DeckTopLevel);
    pdt.Field(2, "%+7.3f", b.DesignDepthFront);
    pdt.Field(3, "%+7.3f", b.DesignDepthBack);
    pdt.Field(4, "%+7.3f", b.SlopeStart);
    pdt.Field(5, "%+7.3f", b.SlopeEnd);
    pdt.Field(6, "%7.3f", b.DeckLength);
    pdt.Field(7, "%7.3f", b.DeckWidth);
    // The rows along the length first, as the plan size above gives length x width.
    pdt.Field(8, "%3d", b.KuiLayoutB);
    pdt.Field(9, "%3d", b.KuiLayoutA);
    if (PairsShareHeads(b)) {
        pdt.Field(10, "%3d", b.KuiCountPara);
        pdt.Field(11, "%3d", b.KuiCountPerp);
    }

    pdt.Heading(1, "照査用設計震度");
    pdt.Place("QSB_SKJ01.PFM");
    pdt.Field(0, "%5.3f", b.KhDesign);

    WriteCorrosionRows(pdt, job.CorrosionRows);

    pdt.Place(kEmptyLineForm);
    pdt.Heading(1, "耐用年数");
    pdt.Place("QSB_SKJ06.PFM");
    pdt.Field(0, "%3d", b.DesignLife);
    pdt.Heading(1, "電気防食の耐用年数");
    pdt.Place("QSB_SKJ06.PFM");
    pdt.Field(0, "%3d", b.ProtectLife);
    pdt.Heading(1, "電気防食率");
    pdt.Place("QSB_SKJ07.PFM");
    pdt.Field(0, "%4.2f", b.ProtectRate);

    WriteKuiRows(pdt, b, job.KuiList);
    WriteLayerRows(pdt, b, job.KuiList, job.Frame);

    pdt.Caption(1, "検討条件図");
    for (int i = 0; i <= (b.StudyRowSpan == 1 ? 1 : 0); ++i) {
        const std::filesystem::path figure = job.Folder / FormatLine("ZM_KNT%d.PZK", i);
        pdt.PlaceFigure(figure.filename().string());
        if (PageWritten(KntTablePage(figure))) pdt.PlaceFigure(KntTablePage(figure).filename().string());
    }
}

}  // namespace drosset
