// Chapter 3, the data of the frame model ("各種諸元"): the section constants
// of the superstructure members (an RC slab, or cap beams and hollow
// girders), of the steel pipe piles element by element, the frame-model
// figure, the Kh methods, and the lists of the frame as the analysis used
// it: nodes, supports, members, soil springs and soil-reaction limits.
#include "report/sgn.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "common/cal_codes.h"
#include "common/printf_text.h"
#include "common/rounding.h"
#include "common/run_rules.h"
#include "common/steel_grade.h"
#include "report/frame_figure.h"
#include "report/read_datalist.h"
#include "report/report_data.h"

namespace drosset {

namespace {

constexpr const char* kChapterFile = "QSB_03SHGN.PDT";
constexpr const char* kSpacer = "QSB_SGN99.PFM";
constexpr const char* kTwoDirectionsNote = "QSB_SGN62.PFM";  // under the upper-limit list
constexpr const char* kSectionHead = "QSB_SGN00.PFM";
constexpr const char* kSectionRow = "QSB_SGN01.PFM";
constexpr const char* kSectionTitle = "QSB_SGN02.PFM";

constexpr const char* kByGradeNote = "QSB_SGN13.PFM";
constexpr const char* kSideOnNote = "QSB_SGN14.PFM";
constexpr const char* kByGradeMark = "*";
constexpr double kCmPerM = 100;
constexpr double kCm2PerM2 = 1e4;
constexpr double kCm4PerM4 = 1e8;

// A level of the pile table, to the millimetre.
constexpr const char* kLevelFormat = "%+7.3f";

/// The length of a pile piece between two printed levels, along the pile
/// tilted `tiltDegrees` from the vertical: (top - bottom) / cos(tilt). From
/// the levels as printed, so that the printed length follows from them
/// (the piece's own length may differ by a rounding of its ends).
double LengthBetween(const std::string& top, const std::string& bottom, double tiltDegrees)
{
    const double rise = std::strtod(top.c_str(), nullptr) - std::strtod(bottom.c_str(), nullptr);
    return rise / std::cos(tiltDegrees * std::numbers::pi / 180);
}

/// The batter the frame models: none where the frame sees the pile from the
/// side (it stands the pile's projection).
double ModelledTilt(const CKuiSection& s) { return s.SideOn ? 0.0 : s.TiltAngle; }

/// v as mantissa times a power of ten with the exponent e, in the report's notation.
std::string Mantissa(const char* format, double v, int e) { return FormatPageText(format, v / IntPow(10.0, e), e); }

std::string Mantissa(double v, int e) { return Mantissa("%5.3f×10$U%d$Z", v, e); }

/// Whether the steel grade gives element k's yield stress.
/// Summaries written before the column lack it for every element: none by grade.
bool ByGrade(const CKuiData& kui, int k) { return !kui.ElemYieldByGrade.empty() && Element(kui.ElemYieldByGrade, k); }

/// Element k's yield stress (kN/m2) as its section row gives it, marked
/// where the steel grade gives it; blank where the summary lacks it.
std::string YieldText(const CKuiData& kui, int k)
{
    if (k < 0 || static_cast<std::size_t>(k) >= kui.ElemYield.size()) return "";
    return ExactDecimals(kui.ElemYield[static_cast<std::size_t>(k)], 0, 3) + (ByGrade(kui, k) ? kByGradeMark : " ");
}

const char* KhMethodName(int method)
{
    switch (method) {
    case 0: return "Kh値直接入力";
    case 1: return "Kh = 1500・N";
    case 2: return "横山の図";
    case 3: return "N値→Kh値(道示)";
    case 4: return "E0 →Kh値(道示)";
    case 5: return "qu→N→1500・N";  // clay typed by its cohesion
    default: return "";
    }
}

const char* SupportName(const CReportNode& node)
{
    switch (node.Support) {
    case 0: return " 固           定 ";
    case 1: return " ピ           ン ";
    case 2: return node.SupportSub != 0 ? "鉛 直 ロ ー ラ ー" : "水 平 ロ ー ラ ー";
    default: return " 自           由 ";
    }
}

/// A row of the section table: a name, width and thickness (m), area (cm2),
/// second moment (cm4) and modulus (kN/m2) with their exponents.
struct SectionRow {
    std::string name;
    double width, thick, area, inertia;
    int inertiaExp;
    double modulus;
    int modulusExp;
};

void WriteSectionRow(ChapterFile& pdt, const SectionRow& row, bool dashes = false)
{
    pdt.Place(kSectionRow);
    pdt.Field(0, "%s", row.name);
    if (dashes) {
        pdt.Field(1, "%s", "――――");
        pdt.Field(2, "%s", "――――");
        // The girders' area holds four significant figures, as the
        // generator rounds it (14180 for 1625 x 8.72642); printed in the
        // column's one format.
        pdt.Field(3, "%8.1f", row.area);
    } else {
        pdt.Field(1, "%7.3f", row.width);
        pdt.Field(2, "%7.3f", row.thick);
        pdt.Field(3, "%8.1f", row.area);
    }
    pdt.Field(4, "%s", Mantissa(row.inertia, row.inertiaExp));
    pdt.Field(5, "%s", Mantissa(row.modulus, row.modulusExp));
}

SectionRow PcSection(const CPcDeckData& pc, int i, const char* name)
{
    return {name,
            Element(pc.SectB, i),
            Element(pc.SectT, i),
            Element(pc.SectA, i),
            Element(pc.SectI, i),
            Element(pc.SectIExp, i),
            Element(pc.SectE, i),
            Element(pc.SectEExp, i)};
}

void WriteSectionTableForms(const std::filesystem::path& folder)
{
    WriteTextForm(folder / kSpacer, {""});
    WriteTableForm(
        folder / kSectionHead,
        {.x = 4,
         .y = 1,
         .widths = {14, 10, 10, 10, 12, 12},
         .rows = {{"3,3,3,3,3,3", ",幅,厚さ,断面積 A,断面二次 I,弾性係数 E", "1011,1011,1011,1011,1011,1011"},
                  {"3,3,3,3,3,3", ",,,,モーメント,", "1010,1010,1010,1010,1010,1010"},
                  {"3,3,3,3,3,3", ",(m),(m),(cm$U2$Z),(cm$U4$Z),(kN/m$U2$Z)", "1110,1110,1110,1110,1110,1110"}}});
    WriteTableForm(folder / kSectionRow,
                   {.x = 4,
                    .widths = {14, 10, 10, 10, 12, 12},
                    .rows = {{"3,1,1,1,1,1", "$00,$01 ,$02 ,$03 ,$04 ,$05 ", "1111,1111,1111,1111,1111,1111"}},
                    .trailingBorders = {"1111,1111,1111,1111,1111,1111"}});
    WriteTextForm(folder / kSectionTitle, {"     上部工の諸定数                     $00^^^^^^^^^^^^^^^^^^^^^^^^^^^"});
}

}  // namespace

static void WriteRcSectionTable(CReportData& job, ChapterFile& pdt);
static void WritePcSectionTable(CReportData& job, ChapterFile& pdt);
static void WritePileSectionTable(CReportData& job, ChapterFile& pdt);
static void WriteFrameLists(CReportData& job, ChapterFile& pdt);
static void WriteSideOnNote(CReportData& job, ChapterFile& pdt, const CKuiData& kui);

static void WriteRcSectionForms(CReportData& job) { WriteSectionTableForms(job.Folder); }

static void WritePcSectionForms(CReportData& job)
{
    WriteSectionTableForms(job.Folder);
    WriteTextForm(job.Folder / "QSB_SGN04.PFM", {"     ホロー桁の諸元"});
    WriteTableForm(job.Folder / "QSB_SGN05.PFM",
                   {.x = 5,
                    .widths = {26, 12, 12, 12},
                    .rows = {{"3,3,3,3", ",コンクリート,PC鋼材,場所打ち", "1011,1011,1011,1011"},
                             {"3,3,3,3", ",総断面,換算断面,換算断面", "1110,1110,1110,1110"},
                             {"3,1,1,1", "主  桁  上  縁      (cm),$01 ,$02 ,$03 ", "1111,1111,1111,1111"},
                             {"3,1,1,1", "断    面    積     (cm$U2$Z),$11 ,$12 ,$13 ", "1111,1111,1111,1111"},
                             {"3,1,1,1", "断面二次モーメント (cm$U4$Z),$21 ,$22 ,$23 ", "1111,1111,1111,1111"}}});
}

static void WritePileSectionForms(CReportData& job)
{
    WriteTextForm(job.Folder / "QSB_SGN10.PFM", {"     各層での杭の諸定数", ""});
    // The section of each element with the yield stress its section row
    // gives the analysis.
    const std::vector<int> widths = {23, 10, 9, 8, 8, 11, 9};
    WriteTableForm(job.Folder / "QSB_SGN11.PFM",
                   {.x = 2,
                    .y = 1,
                    .widths = widths,
                    .rows = {{"3,3,3,3,3,3,3",
                              "$00,層内杭長 L,杭径 D,厚み t,断面積,断面二次 I,降伏応力",
                              "1011,1011,1011,1011,1011,1011,1011"},
                             {"3,3,3,3,3,3,3", ",,,,A,モーメント,σy", "1010,1010,1010,1010,1010,1010,1010"},
                             {"3,3,3,3,3,3,3",
                              ",(m),(mm),(mm),(cm$U2$Z),(cm$U4$Z),(kN/m$U2$Z)",
                              "1110,1110,1110,1110,1110,1110,1110"}}});
    WriteTableForm(
        job.Folder / "QSB_SGN12.PFM",
        {.x = 2,
         .widths = widths,
         .rows = {{"3,1,1,1,1,1,1", "$00,$01 ,$02 ,$03 ,$04 ,$05 ,$06 ", "1111,1111,1111,1111,1111,1111,1111"}},
         .trailingBorders = {"1111,1111,1111,1111,1111,1111,1111"}});
    WriteTextForm(job.Folder / kByGradeNote,
                  {"",
                   FormatPageText("    %s : 杭タイプの材質による σy (SKK400 %.0f, SKK490 %.0f kN/m$U2$Z)",
                                  kByGradeMark,
                                  GradeYieldStress(0),
                                  GradeYieldStress(1))});
    // The note under a pile the frame sees from the side, only where there is one.
    if (std::any_of(job.KuiList.begin(), job.KuiList.end(), [](const CKuiData& kui) { return kui.Section.SideOn; }))
        WriteTextForm(job.Folder / kSideOnNote,
                      {"", "    $00" + std::string(66, '^'), "    $01" + std::string(66, '^'), ""});
}

static void WriteFrameListForms(CReportData& job)
{
    WriteTableForm(job.Folder / "QSB_SGN20.PFM",
                   {.x = 6,
                    .y = 0,
                    .widths = {6, 10, 10, 6, 10, 10},
                    .rows = {{"3,3,@,3,3,@", "番号,節点座標,@,番号,節点座標,@", "1011,1111,@,1011,1111,@"},
                             {"3,3,3,3,3,3", ",x 座標,y 座標,,x 座標,y 座標", "1110,1111,1111,1110,1111,1111"}}});
    WriteTableForm(job.Folder / "QSB_SGN21.PFM",
                   {.x = 6,
                    .widths = {6, 10, 10, 6, 10, 10},
                    .rows = {{"1,1,1,1,1,1", "$00 ,$01 ,$02 ,$03 ,$04 ,$05 ", "1111,1111,1111,1111,1111,1111"}}});
    WriteTableForm(job.Folder / "QSB_SGN30.PFM",
                   {.x = 6, .y = 0, .widths = {6, 28}, .rows = {{"3,3", "番号,結 合 条 件", "1111,1111"}}});
    WriteTableForm(
        job.Folder / "QSB_SGN31.PFM",
        {.x = 6, .widths = {6, 28}, .rows = {{"1,3", "$00 ,$01", "1111,1111"}}, .trailingBorders = {"1111,1111"}});
    WriteTableForm(
        job.Folder / "QSB_SGN40.PFM",
        {.x = 6,
         .y = 0,
         .widths = {6, 6, 6, 12, 14, 14},
         .rows = {{"3,3,@,3,3,3", "部材,節  点,@,弾性係数,断 面 積,断面二次 I", "1011,1111,@,1011,1011,1011"},
                  {"3,3,3,3,3,3",
                   "番号,i,j,E (kN/m$U2$Z),A (m$U2$Z),モーメント(m$U4$Z)",
                   "1110,1111,1111,1110,1110,1110"}}});
    WriteTableForm(job.Folder / "QSB_SGN41.PFM",
                   {.x = 6,
                    .widths = {6, 6, 6, 12, 14, 14},
                    .rows = {{"1,1,1,1,1,1", "$01 ,$02 ,$03 ,$04 ,$05 ,$06 ", "1111,1111,1111,1111,1111,1111"}},
                    .trailingBorders = {"1111,1111,1111,1111,1111,1111"}});
    WriteTableForm(job.Folder / "QSB_SGN50.PFM",
                   {.x = 2,
                    .y = 0,
                    .widths = {5, 16, 6, 10, 12, 12, 12},
                    .rows = {{"3,3,3,3,3,@,@",
                              "部材,Kh値の計算方法,N 値,E$S0$Z値,水平方向地盤反力バネ係数(kN/m$U3$Z),@,@",
                              "1011,1011,1011,1011,1111,@,@"},
                             {"3,3,3,3,3,3,3",
                              "番号,,(回),(kN/m$U2$Z),2・Kh,in batter,out batter",
                              "1110,1110,1110,1110,1111,1111,1111"}}});
    // The list prints the seismic values that the analysis uses: twice the
    // coefficient of the method. Where a road-bridge coefficient takes the
    // pile's beta, what each layer adds to the mean alpha E0 over 1/beta: its
    // own N value (2800 N) or E0 (4 E0); an N derived from the cohesion adds
    // nothing, though an N-to-Kh row of such a layer prints E0 = 2800 N.
    std::vector<std::string> note = {"", "  2・Kh : 地震時の値", "         (上の計算方法による常時の値 Kh の 2 倍)"};
    const auto roadBridge = [](const CReportMember& m) {
        const auto method = cal_codes::KhMethodOfFrameCode(m.KhMethod);
        return m.Kh > 0 && (method == cal_codes::KhMethod::RoadBridgeN || method == cal_codes::KhMethod::RoadBridgeE0);
    };
    if (std::any_of(job.Frame.Members.begin(), job.Frame.Members.end(), roadBridge)) {
        note.insert(note.end(),
                    {"  βの算定に用いる α$Si$Z・E$S0i$Z (1/βまでの平均 αE$S0$Z に各層が加える値):",
                     "         N値の層 2800N (土層諸元のN値), E$S0$Z値→Kh値の層 4E$S0$Z,",
                     "         粘着力から求めたN値 (土層諸元の *) の層 0",
                     "  β : 杭の特性値 (1/m)。1/β までの平均 αE$S0$Z による Kh から求めた β が",
                     "      もとの β に一致する値 (不動点) で、β の等しい部材ごとに次のとおり:"});
        // The members of one pile lie one after the other and share its beta:
        // a run of members of one beta (neighbouring piles of one beta run
        // together), printed where a road-bridge Kh takes it, as the frame
        // list carries it, rounded once.
        const std::vector<CReportMember>& members = job.Frame.Members;
        for (std::size_t k = 0; k < members.size();) {
            std::size_t end = k + 1;
            while (end < members.size() && members[end].Beta == members[k].Beta) ++end;
            int first = -1, last = -1;
            bool takes = false;
            for (std::size_t q = k; q < end; ++q) {
                if (!(members[q].Kh > 0)) continue;
                if (first < 0) first = static_cast<int>(q) + 1;
                last = static_cast<int>(q) + 1;
                takes |= roadBridge(members[q]);
            }
            if (takes && members[k].Beta > 0)
                note.push_back(FormatPageText("         部材 %3d～%3d : β = %.6f", first, last, members[k].Beta));
            k = end;
        }
    }
    WriteTextForm(job.Folder / "QSB_SGN52.PFM", note);
    WriteTableForm(
        job.Folder / "QSB_SGN51.PFM",
        {.x = 2,
         .widths = {5, 16, 6, 10, 12, 12, 12},
         .rows = {{"1,3,1,1,1,1,1", "$01 ,$10,$02 ,$06 ,$03 ,$04 ,$05 ", "1111,1111,1111,1111,1111,1111,1111"}}});
    // The head's last border line carries five codes for its four columns, as
    // the form has always been written.
    PageFile limits(job.Folder / "QSB_SGN60.PFM");
    for (const char* line : {"QSB_SGN60.PFM",
                             "2,4,6,0",
                             "6,16,18,18",
                             "3,3,3,@",
                             "部材,受働土圧係数,地盤反力度の上限値 P$SHU$Z (kN/m$U2$Z),@",
                             "1011,1011,1111,@",
                             "3,3,3,3",
                             "番号,Kp,上  層,下  層",
                             "1110,1110,1111,1111,1111"})
        limits.Text(line);
    limits.Close();
    WriteTableForm(
        job.Folder / "QSB_SGN61.PFM",
        {.x = 6, .widths = {6, 16, 18, 18}, .rows = {{"1,1,1,1", "$01 ,$02 ,$03 ,$04 ", "1111,1111,1111,1111"}}});
    WriteKhMethodForms(job);
}

void WriteShgnChapter(CReportData& job)
{
    if (job.Frame.Members.empty()) ReadDataList(job);
    WriteFrameFigure(job);
    if (job.Basic.PierType == PierKind::Rc)
        WriteRcSectionForms(job);
    else
        WritePcSectionForms(job);
    WritePileSectionForms(job);
    WriteFrameListForms(job);

    ChapterFile pdt(job.Folder / kChapterFile, "各種諸元", job.Header);
    pdt.Heading(0, "各種諸元");
    pdt.Place(kSpacer);
    pdt.Heading(1, "上部工の諸元");
    pdt.Place(kSpacer);
    if (job.Basic.PierType == PierKind::Rc)
        WriteRcSectionTable(job, pdt);
    else
        WritePcSectionTable(job, pdt);
    pdt.Place(kSpacer);
    WritePileSectionTable(job, pdt);
    WriteFrameLists(job, pdt);
    pdt.Close();
}

static void WriteRcSectionTable(CReportData& job, ChapterFile& pdt)
{
    const CRcDeckData rc = job.RcDeck ? *job.RcDeck : CRcDeckData{};
    pdt.Place(kSectionTitle);
    pdt.Place(kSectionHead);
    pdt.RepeatHead(kSectionHead);
    WriteSectionRow(pdt,
                    {"RC 床版",
                     rc.RcSlabWidth,
                     rc.RcSlabThick,
                     rc.RcSlabArea,
                     rc.RcSlabInertia,
                     rc.RcSlabInertiaExp,
                     rc.RcSlabModulus,
                     rc.RcSlabModulusExp});
    pdt.EndRepeatHead();
}

static void WritePcSectionTable(CReportData& job, ChapterFile& pdt)
{
    const CPcDeckData pc = job.PcDeck ? *job.PcDeck : CPcDeckData{};
    if (!run_rules::FrameCrossesBeams(pc.BeamDir, job.Basic.CalDirection)) {
        // The frame runs along the cap beam: its three sections.
        pdt.Place(kSectionTitle);
        pdt.Place(kSectionHead);
        pdt.RepeatHead(kSectionHead);
        WriteSectionRow(pdt, PcSection(pc, 0, "受梁(杭 頭 部)"));
        WriteSectionRow(pdt, PcSection(pc, 1, "受梁(一 般 部)"));
        WriteSectionRow(pdt, PcSection(pc, 2, "受梁(ハンチ部)"));
        pdt.EndRepeatHead();
        return;
    }
    // Across the cap beams: the hollow girder's sections, then the members.
    pdt.Place("QSB_SGN04.PFM");
    pdt.Place(kSpacer);
    pdt.Place("QSB_SGN05.PFM");
    // The girder's values come in m, m2 and m4, the cast-in-place section's
    // in cm, cm2 and cm4; the table shows all of them in cm.
    pdt.Field(1, "%10.1f", pc.HoroYTop[0] * kCmPerM);
    pdt.Field(2, "%10.1f", pc.HoroYTop[1] * kCmPerM);
    pdt.Field(3, "%10.1f", pc.CastYTop);
    pdt.Field(11, "%10.0f", pc.HoroArea[0] * kCm2PerM2);
    pdt.Field(12, "%10.0f", pc.HoroArea[1] * kCm2PerM2);
    pdt.Field(13, "%10.0f", pc.CastArea);
    pdt.Field(21, "%10.0f", pc.HoroInertia[0] * kCm4PerM4);
    pdt.Field(22, "%10.0f", pc.HoroInertia[1] * kCm4PerM4);
    pdt.Field(23, "%10.0f", pc.CastInertia);
    pdt.Place(kSpacer);
    pdt.Place(kSpacer);
    pdt.Place(kSectionTitle);
    pdt.Field(0, "%s", FormatPageText("ホロー桁使用本数 : %.5f", pc.HoroCountInWidth));  // as the generator rounds it
    pdt.Place(kSectionHead);
    pdt.RepeatHead(kSectionHead);
    WriteSectionRow(pdt, PcSection(pc, 0, "ホ ロ ー 桁"), true);
    WriteSectionRow(pdt, PcSection(pc, 1, "受梁(水 平 部)"));
    for (int i = 2; i < static_cast<int>(pc.SectB.size()); ++i)
        WriteSectionRow(pdt, PcSection(pc, i, "受梁(鉛 直 部)"));
    pdt.EndRepeatHead();
}

static void WritePileSectionTable(CReportData& job, ChapterFile& pdt)
{
    pdt.Heading(1, "鋼管杭の諸元");
    pdt.Place(kSpacer);
    pdt.Place("QSB_SGN10.PFM");
    const int perGroup = job.Basic.KuiPerRow();
    bool marked = false;  // a yield stress printed is the steel grade's
    for (int g = 0; g <= job.Basic.StudyRowSpan; ++g) {
        for (int c = 0; c < perGroup; ++c) {
            const std::size_t index = static_cast<std::size_t>(g * perGroup + c);
            if (index >= job.KuiList.size()) break;
            const CKuiData& kui = job.KuiList[index];
            const char* name = StudiedRowCaption(job.Basic.StudyRowSpan, g);  // "%-4s": blanks where one row is studied
            pdt.Place("QSB_SGN11.PFM");
            pdt.Field(0, "%-4s  杭%2d列目", name, c + 1);
            pdt.RepeatHead("QSB_SGN11.PFM");
            pdt.Field(0, "%-4s  杭%2d列目", name, c + 1);
            for (int k = 0; k < kui.ElemCount; ++k) {
                pdt.Place("QSB_SGN12.PFM");
                const std::string top = FormatLine(kLevelFormat, Element(kui.ElemTop, k));
                const std::string bottom = FormatLine(kLevelFormat, Element(kui.ElemBottom, k));
                pdt.Field(0, "%2d層(%s～%s)", k + 1, top, bottom);
                pdt.Field(1, "%6.3f", LengthBetween(top, bottom, ModelledTilt(kui.Section)));
                pdt.Field(2, "%7.2f", Element(kui.ElemDiameter, k));
                pdt.Field(3, "%5.2f", Element(kui.ElemThick, k));
                pdt.Field(4, "%6.1f", Element(kui.ElemArea, k));
                pdt.Field(5, "%10.1f", Element(kui.ElemInertia, k));
                pdt.Field(6, "%s", YieldText(kui, k));
                marked |= ByGrade(kui, k);
            }
            pdt.EndRepeatHead();
            if (kui.Section.SideOn && kui.ElemCount > 0) WriteSideOnNote(job, pdt, kui);
        }
    }
    if (marked) pdt.Place(kByGradeNote);
}

// Under the pieces of a pile the frame sees from the side: its batter, and
// its length along the axis from the modelled head-to-tip height.
static void WriteSideOnNote(CReportData& job, ChapterFile& pdt, const CKuiData& kui)
{
    const std::string head = FormatLine(kLevelFormat, Element(kui.ElemTop, 0));
    const std::string tip = FormatLine(kLevelFormat, Element(kui.ElemBottom, kui.ElemCount - 1));
    const double height = LengthBetween(head, tip, 0);
    const double tilt = std::fabs(kui.Section.TiltAngle);
    pdt.Place(kSideOnNote);
    pdt.Field(0, "%s", FormatPageText("※ 骨組面外に %.1f 度傾斜: 骨組では鉛直に投影、層内杭長は投影長", tilt));
    pdt.Field(1,
              "%s",
              FormatPageText("   杭軸方向の長さ = %.3f / cos %.1f度 = %.3f (m)",
                             height,
                             tilt,
                             LengthBetween(head, tip, kui.Section.TiltAngle)));
}

/// The spring list and the list of the ground reaction's upper limits, a row
/// per member in the ground.
static void WriteSoilLists(CReportData& job, ChapterFile& pdt)
{
    const std::vector<CReportMember>& members = job.Frame.Members;
    pdt.Heading(1, "水平方向地盤反力バネ係数リスト");
    pdt.PlaceOnNewPage(kSpacer);
    pdt.Place("QSB_SGN50.PFM");
    pdt.RepeatHead("QSB_SGN50.PFM");
    // N to 0.1, or to the 0.001 when an N derived from the cohesion needs it
    // (so that Kh = 1500 N checks by hand): one format for the whole column.
    const bool tenths = std::all_of(members.begin(), members.end(), [](const CReportMember& m) {
        return !(m.Kh > 0) || std::fabs(m.NValue * 10 - std::round(m.NValue * 10)) < 1e-6;
    });
    for (std::size_t k = 0; k < members.size(); ++k) {
        const CReportMember& m = members[k];
        if (!(m.Kh > 0)) continue;
        pdt.Place("QSB_SGN51.PFM");
        pdt.Field(1, "%3d", static_cast<int>(k) + 1);
        pdt.Field(10, "%s", KhMethodName(m.KhMethod));
        pdt.Field(2, tenths ? "%5.1f" : "%5.3f", m.NValue);
        pdt.Field(6, "%8.1f", m.E0);
        pdt.Field(3, "%s", Mantissa(m.Kh, m.KhExp));
        if (m.Kh != m.KhIn) {
            pdt.Field(4, "%s", Mantissa(m.KhIn, m.KhInExp));
            pdt.Field(5, "%s", Mantissa(m.KhOut, m.KhOutExp));
        } else {  // no batter correction
            pdt.Field(4, "%s", "─────");
            pdt.Field(5, "%s", "─────");
        }
    }
    pdt.EndRepeatHead();
    pdt.Place("QSB_SGN52.PFM");
    pdt.Place(kSpacer);

    pdt.Heading(1, "地盤反力度の上限値リスト");
    pdt.PlaceOnNewPage(kSpacer);
    pdt.Place("QSB_SGN60.PFM");
    pdt.RepeatHead("QSB_SGN60.PFM");
    for (std::size_t k = 0; k < members.size(); ++k) {
        const CReportMember& m = members[k];
        if (!(m.Kh > 0)) continue;
        pdt.Place("QSB_SGN61.PFM");
        pdt.Field(1, "%2d", static_cast<int>(k) + 1);
        if (m.Kp[0] != m.Kp[1]) {
            pdt.Field(2, "%7.3f /%7.3f", m.Kp[0], m.Kp[1]);
            pdt.Field(3, "%8.1f /%8.1f", m.PhuUpper[0], m.PhuUpper[1]);
            pdt.Field(4, "%8.1f /%8.1f", m.PhuLower[0], m.PhuLower[1]);
        } else {
            pdt.Field(2, "%7.3f", m.Kp[0]);
            pdt.Field(3, "%8.1f", m.PhuUpper[0]);
            pdt.Field(4, "%8.1f", m.PhuLower[0]);
        }
    }
    pdt.EndRepeatHead();
    // A member with a value per push direction (a battered pile) says which is which.
    if (std::any_of(
            members.begin(), members.end(), [](const CReportMember& m) { return m.Kh > 0 && m.Kp[0] != m.Kp[1]; })) {
        WriteTextForm(job.Folder / kTwoDirectionsNote,
                      {"",
                       "      ※ 値が2つの欄: " + std::string(DirectionCaption(job.Basic.CalDirection, 0)) + " / " +
                           DirectionCaption(job.Basic.CalDirection, 1)});
        pdt.Place(kTwoDirectionsNote);
    }
    pdt.Place(kSpacer);
}

static void WriteFrameLists(CReportData& job, ChapterFile& pdt)
{
    // Each sheet, the close-ups too, under the figure's caption.
    for (const std::string& figure : job.FrameFigureFiles) {
        pdt.Caption(1, "解析モデル図");
        pdt.PlaceFigure(figure);
    }
    pdt.Heading(1, "Kh値の計算方法");
    pdt.PlaceOnNewPage(kSpacer);
    pdt.PlaceWithFigure("QSB_SGN70.PFM", 3, "QSB_SGN70.PZK");
    pdt.Place("QSB_SGN71.PFM");
    pdt.Place("QSB_SGN72.PFM");

    const std::vector<CReportNode>& nodes = job.Frame.Nodes;
    pdt.Heading(1, "節点座標入力リスト");
    pdt.PlaceOnNewPage(kSpacer);
    pdt.Place("QSB_SGN20.PFM");
    pdt.RepeatHead("QSB_SGN20.PFM");
    for (std::size_t i = 0; i < nodes.size(); i += 2) {  // two nodes per row
        pdt.Place("QSB_SGN21.PFM");
        pdt.Field(0, "%2d", nodes[i].Number + 1);
        pdt.Field(1, "%8.3f", nodes[i].X);
        pdt.Field(2, "%8.3f", nodes[i].Y);
        if (i + 1 < nodes.size()) {
            pdt.Field(3, "%2d", nodes[i + 1].Number + 1);
            pdt.Field(4, "%8.3f", nodes[i + 1].X);
            pdt.Field(5, "%8.3f", nodes[i + 1].Y);
        }
    }
    pdt.EndRepeatHead();
    pdt.Place(kSpacer);

    pdt.Heading(1, "結合条件");
    pdt.Place(kSpacer);
    pdt.Place("QSB_SGN30.PFM");
    pdt.RepeatHead("QSB_SGN30.PFM");
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].Support == 3) continue;  // free
        pdt.Place("QSB_SGN31.PFM");
        pdt.Field(0, "%3d", static_cast<int>(i) + 1);
        pdt.Field(1, "%-17s", SupportName(nodes[i]));
    }
    pdt.EndRepeatHead();
    pdt.Place(kSpacer);

    const std::vector<CReportMember>& members = job.Frame.Members;
    pdt.Heading(1, "部材諸元リスト");
    pdt.PlaceOnNewPage(kSpacer);
    pdt.Place("QSB_SGN40.PFM");
    pdt.RepeatHead("QSB_SGN40.PFM");
    for (std::size_t k = 0; k < members.size(); ++k) {
        const CReportMember& m = members[k];
        pdt.Place("QSB_SGN41.PFM");
        pdt.Field(1, "%3d", static_cast<int>(k) + 1);
        pdt.Field(2, "%3d", m.NodeI + 1);
        pdt.Field(3, "%3d", m.NodeJ + 1);
        pdt.Field(4, "%s", Mantissa("%3.1f×10$U%d$Z", m.E, m.EExp));
        // A and I as E: a mantissa and a power of ten on every row, one
        // notation down each column whatever the member's size.
        pdt.Field(5, "%s", Mantissa(m.A, m.AExp));
        pdt.Field(6, "%s", Mantissa(m.I, m.IExp));
    }
    pdt.EndRepeatHead();
    pdt.Place(kSpacer);

    WriteSoilLists(job, pdt);
}

}  // namespace drosset
