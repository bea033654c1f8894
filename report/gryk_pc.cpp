// Chapter 2 for a hollow-girder (PC) deck: how the superstructure weight of
// the examined frame is built up, either on one cap beam (the frame runs
// along the cap beams) or along the girder spans (the frame crosses them).
// The weights, loads and areas printed are the report summary's; the section
// computes only the loading width, the factor p of the converted girder load
// and, across the beams, each cap beam's weight and its share in the loading
// width.
//
// The cap-beam dimensions a..g and the girder dimensions D1..D10 are held
// from index 0: CapBeamDim[k - 1] is the k-th, HoroDim[k - 1] is Dk (mm).
#include "report/gryk_pc.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/rounding.h"
#include "common/run_rules.h"
#include "report/report_data.h"
#include "report/sum_lines.h"

namespace drosset {

namespace {

constexpr const char* kSpacerForm = "QSB_GYK99.PFM";
constexpr const char* kSpanHeadForm = "QSB_GYK40.PFM";   // column heads of the converted girder loads
constexpr const char* kLoadHeadForm = "QSB_GYK41.PFM";   // column heads of the girder loads in the width
constexpr const char* kLoadTitleForm = "QSB_GYK42.PFM";  // and their title
constexpr double kMmPerM = 1000.0;
constexpr double kLongSpan = 10.0;  // m: spans of at least this length take p = 3, shorter ones p = 2
// The girder forms declare twenty lines whatever they hold.
constexpr int kGirderFormCount = 20;
// Each quantity printed in more than one place prints these decimals in all
// of them, whichever way the cap beams run; the widths are each form's.
constexpr int kUnitWeightDecimals = 3;  // the cap beams', pavement's and curbs' (kN/m3)
constexpr int kSlabWidthDecimals = 3;   // m
constexpr int kCurbWidthDecimals = 3;   // m
constexpr int kVoidAreaDecimals = 5;    // the generator's area, to 0.1 cm2 (m2)
constexpr int kCalcSpanDecimals = 2;    // KS (m), as typed and as the check list prints it
constexpr int kCrossBeamDecimals = 2;   // P1, P2 (m), the same

const std::vector<std::string> kGirderLines = {"",
                                               "",
                                               "        使用ホロー桁 : $00^^^^^^^",
                                               "",
                                               "        断面積 A",
                                               "",
                                               "               A = $01^^^^ (m$U2$Z)",
                                               "",
                                               "        ホロー桁の荷重 W",
                                               "",
                                               "               W = $02^^^^ x $03^^^^",
                                               "                 = $04^^^^ (kN/m)",
                                               "",
                                               "        中空部分の断面積 Ac",
                                               "",
                                               "              Ac = $05^^ x ( $06^^ + $11^^",
                                               "                   + $12^^ ) - $07^^$U2$Z",
                                               "                   - $08^^ x ( $09^^ / 2 )",
                                               "                 = $10^^^^ (m$U2$Z)",
                                               ""};
const std::vector<std::string> kInterConcreteLines = {"",
                                                      "        上    幅 = ($00^^^ - ($01^^ + $02^^ + $03^^ x 2",
                                                      "                   + $04^^ x $05 )) / ( $06 - 1 )",
                                                      "                 = $07^^ (m)",
                                                      "",
                                                      "        下    幅 = $08^^ -2 x $09^^",
                                                      "                 = $10^^ (m)",
                                                      "",
                                                      "        断 面 積 = $11^^ x $12^^ + $13^^$U2$Z + $14^^ x $15^^",
                                                      "                 = $16^^ (m$U2$Z)",
                                                      "",
                                                      "        荷 重 W$Sk$Z = $17^^ x $18^^",
                                                      "                 = $19^^ (kN/m)",
                                                      "",
                                                      ""};
const std::vector<std::string> kConvertedLoadLines = {
    "        換算したホロー桁の荷重",
    "",
    "             W$Shi$Z = { p x P1 + 2 x P2 - ( h1$Si$Z + h1$Sj$Z ) / 2 }",
    "                   x Ac x γ$Sh$Z / KS +W",
    "",
    "             W$Shi$Z : 第i区間の換算したホロー桁の荷重(kN/m)",
    "           P1,P2 : ホロー桁の各横桁間隔長(m)",
    "         h1$Si$Z,h1$Sj$Z : ホロー桁の両端にある受梁の長さ h1(m)",
    "              KS : 計算支間長(m)",
    "               p : SL ≧ 10 のとき p = 3     SL < 10 のとき p = 2",
    "              SL : 支間長(m)",
    "             γ$Sh$Z : ホロー桁の単位体積重量     γ$Sh$Z = $00^^^^ (kN/m$U3$Z)",
    ""};

/// The girder form without the void's dimensions: its first fifteen lines and the area.
std::vector<std::string> GirderLinesWithoutVoid()
{
    std::vector<std::string> lines(kGirderLines.begin(), kGirderLines.begin() + 15);
    lines.insert(lines.end(), {"              Ac = $10^^^^ (m$U2$Z)", ""});
    return lines;
}

std::vector<std::string> Joined(std::vector<std::string> head, const std::vector<std::string>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

/// The k-th girder dimension (1-based) in m.
double HoroM(const CPcDeckData& pc, int k) { return pc.HoroDim[static_cast<std::size_t>(k - 1)] / kMmPerM; }
/// The k-th cap-beam dimension (1-based).
double Cap(const CPcDeckData& pc, int k) { return pc.CapBeamDim[static_cast<std::size_t>(k - 1)]; }

/// p of the converted girder load by the span length SL (m).
int SpanFactor(double spanLength) { return spanLength >= kLongSpan ? 3 : 2; }

/// The curbs by their side: [0] and [1] are the sea and land sides where the
/// cap beams run across the face line, the left and right ends where they
/// run along it (as the superstructure screen and the check list name them).
std::array<const char*, 2> CurbNames(int beamDir)
{
    if (run_rules::CapBeamsAcrossFace(beamDir)) return {"海側地覆", "陸側地覆"};
    return {"左側地覆", "右側地覆"};
}

void WriteAlongForms(const std::filesystem::path& f, int beamDir)
{
    WriteTextForm(f / "QSB_GYK01.PFM",
                  {"", "", "", "", "", "", "", "", "", "                h1 = $00^^^^ (m) , h2 = $01^^^^ (m)", ""});
    WriteTextForm(f / "QSB_GYK02.PFM", {"          受梁重量 = $00^^^^ x $01^^^^ x $02"});
    WriteTextForm(f / "QSB_GYK03.PFM",
                  {"          受梁重量 = $00^^^^ x $01^^^^ x $02", "                     + $03^^^^ x $04^^^^ x $05"});
    WriteTextForm(f / "QSB_GYK04.PFM",
                  {"                     + $00^^^^ x $01^^^^ x $02",
                   "                     + ($03^^^^ + $04^^^^) /2 x $05^^^^ x $06",
                   "                     = $07^^^^ (kN)",
                   "",
                   ""});
    WriteTextForm(f / "QSB_GYK05.PFM", kInterConcreteLines);
    WriteTextForm(f / "QSB_GYK06.PFM", kGirderLines, kGirderFormCount);
    WriteTextForm(f / "QSB_GYK21.PFM", GirderLinesWithoutVoid(), kGirderFormCount);
    WriteTextForm(f / "QSB_GYK07.PFM",
                  Joined(kConvertedLoadLines,
                         {"             W$Sh1$Z = ( $01 x $02^^ + ( 2 x $03^^ - ( $04^^ + $05^^ ) / 2 )) ",
                          "                   x $06^^^^ x $07^^ / $08^^ + $09^^^ ",
                          "                 = $11^^^ (kN/m)",
                          ""}));
    WriteTextForm(f / "QSB_GYK08.PFM",
                  {"             W$Sh2$Z = ( $00 x $01^^ + ( 2 x $02^^ - ( $03^^ + $04^^ ) / 2 )) ",
                   "                   x $05^^^^ x $06^^ / $07^^ + $08^^^ ",
                   "                 = $10^^^ (kN/m)",
                   ""});
    WriteTextForm(
        f / "QSB_GYK09.PFM",
        {"", "              W$S1$Z = $00^^^^ x $01 + $02^^^^ x ($03 - 1 )", "                 = $04^^^^ (kN/m)", ""});
    WriteTextForm(
        f / "QSB_GYK10.PFM",
        {"              W$S2$Z = $00^^^^ x $01 + $02^^^^ x ($03 - 1 )", "                 = $04^^^^ (kN/m)", ""});
    WriteTextForm(f / "QSB_GYK11.PFM",
                  {"          載荷幅 = $00^^^^ - $01^^^^ / 2",
                   "                 = $02^^^^ (m)",
                   "",
                   "               W = $03^^^^ x $04^^^^ / $05^^^^",
                   "                 = $06^^^^ (kN/m)",
                   ""});
    WriteTextForm(f / "QSB_GYK12.PFM",
                  {"          載荷幅 = $00^^^^ - $01^^^^",
                   "                 = $02^^^^ (m)",
                   "",
                   "               W = ( $03^^^^ + $04^^^^ ) x $05^^^^ / ( 2 x $06^^^^ )",
                   "                 = $07^^^^ (kN/m)",
                   ""});
    WriteTextForm(f / "QSB_GYK13.PFM", {"        $00^^^^ x $01^^ = $02^^^^ (kN)", ""});
    WriteTextForm(
        f / "QSB_GYK14.PFM",
        {"", "        $00^^ x $01^^ x $02^^^ = $03^^^^ (kN/m)", "", "        $04^^^^ x $05^^ = $06^^^^ (kN)", ""});
    WriteTextForm(f / "QSB_GYK22.PFM",
                  {"",
                   "        $07^^^ x $08^^^ x $09^^^ = $10^^^^ (kN/m)",
                   "        $11^^^ x $12^^^^         = $13^^^^ (kN)",
                   ""});
    const std::array<const char*, 2> curbs = CurbNames(beamDir);
    WriteTextForm(f / "QSB_GYK16.PFM", {std::string("      a.") + curbs[0]});
    WriteTextForm(f / "QSB_GYK17.PFM", {std::string("      b.") + curbs[1]});
    WriteTextForm(f / "QSB_GYK18.PFM",
                  {"            ( $00^^ x $01^^ + $02^^$U2$Z / 2",
                   "            + ( $03^^ - $04^^ - $05^^ ) x $06^^ ) x $07^^^ x $08^^",
                   "                 = $09^^^^ (kN)",
                   ""});
    WriteTextForm(f / "QSB_GYK19.PFM",
                  {"            (( $00^^ + $01^^ ) x $02^^ + $03^^$U2$Z / 2",
                   "            + ( $04^^ + $05^^ - $06^^ - $07^^ ) x $08^^ ) x $09^^^ x $10^^",
                   "                 = $11^^^^ (kN)",
                   ""});
    WriteTextForm(f / "QSB_GYK20.PFM",
                  {"",
                   "      上部工荷重 = $00^^^^ + $01^^^^ + $02^^^^ + $03^^^^ + $04^^^^ + $05^^^^",
                   "                 = $06^^^^ (kN)",
                   ""});
}

void WriteAcrossForms(const std::filesystem::path& f, int beamDir)
{
    WriteTextForm(f / "QSB_GYK01.PFM",
                  {"",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "          受梁の1m当たりの荷重 W$Su$Z",
                   "                W$Su$Z = ($00^^^ x $01^^^ - ( $02 - 1 )",
                   "                     x ( $03^^^ + $04^^^ ) x $05^^^ ) x $06^^^",
                   "                   = $07^^^^ (kN/m)",
                   "                                                      換算幅 : $08^^^ (m)"});
    WriteTableForm(f / "QSB_GYK02.PFM",
                   {.x = 11,
                    .y = 1,
                    .widths = {10, 10, 16, 16},
                    .rows = {{"3,3,3,3", "h1 (m),h2 (m),受梁1本分の重量,換算幅での重量", "1011,1011,1011,1011"},
                             {"3,3,3,3", ",,W$Su$Z(2h1+h2) (kN),(kN)", "1110,1110,1110,1110"}}});
    WriteTableForm(
        f / "QSB_GYK03.PFM",
        {.x = 11, .widths = {10, 10, 16, 16}, .rows = {{"1,1,1,1", "$00 ,$01 ,$02 ,$03 ", "1010,1010,1010,1010"}}});
    WriteTableForm(
        f / "QSB_GYK04.PFM",
        {.x = 11, .widths = {10, 10, 16, 16}, .rows = {{"3,3,3,1", ",,合    計,$00 ", "0001,0001,1111,1111"}}});
    // The load of one gap as the generator rounds it, then spread over the
    // girders: Wk = wk x (n - 1) / n, n - 1 gaps for n girders.
    std::vector<std::string> inter = kInterConcreteLines;
    inter[11] = "        荷 重 w$Sk$Z = $17^^ x $18^^ = $22^^ (kN/m)";
    inter[12] = "              W$Sk$Z = $23^^ x ( $19 - 1 ) / $20";
    inter[13] = "                 = $21^^^ (kN/m)";
    WriteTextForm(f / "QSB_GYK05.PFM", inter);
    WriteTextForm(f / "QSB_GYK06.PFM", kGirderLines, kGirderFormCount);
    WriteTextForm(f / "QSB_GYK39.PFM", GirderLinesWithoutVoid(), kGirderFormCount);
    // The span lists' column heads are forms of their own, repeated over
    // the rows that go on to a new page.
    WriteTextForm(f / "QSB_GYK07.PFM", kConvertedLoadLines);
    WriteTextForm(f / kSpanHeadForm,
                  {"                   p     P1      P2     h1$Si$Z     h1$Sj$Z      KS     W$Sh$Z - W      W$Sh$Z",
                   "                        (m)     (m)     (m)     (m)     (m)     (kN/m)    (kN/m)"});
    WriteTextForm(f / "QSB_GYK08.PFM",
                  {"       第$00区間 $01   $02^^   $03^^   $04^^   $05^^   $06^^^   $07^^^   $08^^^^"});
    WriteTextForm(f / "QSB_GYK09.PFM",
                  {"",
                   "        ホロー桁1本当たりの換算桁間コンクリート幅 b の算定",
                   "",
                   "               b = $00^^ x ( $01 - 1 ) / $02",
                   "                 = $03^^ (m)",
                   "",
                   "        検討載荷幅からホロー桁使用本数を算定",
                   "",
                   "              n$Sh$Z = $04^^^^ / ( $05^^^ + $06^^ ) = $07^^^^^",
                   ""});
    WriteTextForm(f / kLoadTitleForm, {"        検討載荷幅に作用するホロー桁の荷重", ""});
    WriteTextForm(f / kLoadHeadForm,
                  {"                       ホロー桁 W$Sh$Z       W$Sh$Z + W$Sk$Z      (W$Sh$Z + W$Sk$Z) x n$Sh$Z ",
                   "                         (kN/m)      　 　(kN/m)　　　　　(kN/m)   "});
    WriteTextForm(f / "QSB_GYK10.PFM", {"       第$00区間         $01^^^          $02^^^^         $03^^^^"});
    const std::array<const char*, 2> curbs = CurbNames(beamDir);
    WriteTextForm(f / "QSB_GYK12.PFM", {std::string("         ") + curbs[0]});
    WriteTextForm(f / "QSB_GYK13.PFM", {std::string("         ") + curbs[1]});
    WriteTextForm(f / "QSB_GYK14.PFM",
                  {"          ( $00^^ x $01^^ + $02^^$U2$Z / 2 ",
                   "          + ( $03^^ - $04^^ - $05^^ ) x $06^^ ) x $07^^^",
                   "                   = $08^^^ (kN/m)",
                   ""});
    WriteTextForm(f / "QSB_GYK15.PFM",
                  {"          (( $00^^ + $01^^ ) x $02^^ + $03^^$U2$Z / 2 ",
                   "          + ( $04^^ + $05^^ - $06^^ - $07^^ ) x $08^^ ) x $09^^^",
                   "                   = $10^^^ (kN/m)",
                   ""});
    WriteTextForm(
        f / "QSB_GYK17.PFM",
        {"                $00^^^ x ( $01^^^ - $02^^^ - $03^^^ ) x $04^^^", "              = $05^^^ (kN/m)", ""});
    WriteTextForm(f / "QSB_GYK18.PFM",
                  {"                $00^^^ x $01^^^ x $02^^^", "              = $03^^^ (kN/m)", ""});
    // The slab and the joints row by row, each row the generator's rounded
    // weight, then their sum: one bracketed product would leave out the
    // rounding of each row.
    WriteTextForm(f / "QSB_GYK20.PFM", {"               W = ( $00^^^^ + $01^^^^ ) x $02^^^^ = $03^^^^^ (kN)"});
    WriteTextForm(f / "QSB_GYK21.PFM", {"                   ( $00^^^^ + $01^^^^ ) x $02^^^^ = $03^^^^^ (kN)"});
    WriteTextForm(f / "QSB_GYK22.PFM",
                  {"               W = ( $00^^^^ + $01^^^^ + $02^^^^ ) x $03^^^^ = $04^^^^^ (kN)"});
    WriteTextForm(f / "QSB_GYK23.PFM",
                  {"                   ( $00^^^^ + $01^^^^ + $02^^^^ ) x $03^^^^ = $04^^^^^ (kN)"});
    WriteTextForm(f / "QSB_GYK24.PFM", {"                = $00^^^^^ (kN)", ""});
    WriteTextForm(f / "QSB_GYK26.PFM", {"        ( $00^^^^ x $01^^^^ x $02^^^^ ) x $03^^^^ = $04^^^^ (kN)"});
    WriteTextForm(f / "QSB_GYK37.PFM", {"                = $00^^^^^ (kN)", ""});
    WriteTextForm(f / "QSB_GYK38.PFM",
                  {"", "      上部工荷重 = $00^^^^ + $01^^^^ + $02^^^^", "                 = $03^^^^ (kN)", ""});
}

}  // namespace

static void WritePcAlongCapBeam(CReportData& job, ChapterFile& pdt);
static void WritePcAlongGirders(CReportData& job, ChapterFile& pdt, bool edge);
static void WritePcAlongSlab(CReportData& job, ChapterFile& pdt, bool edge, double width, double frameLength);
static void WritePcAcrossCapBeams(CReportData& job, ChapterFile& pdt, double beamLength, int rows);
static void WritePcAcrossGirders(CReportData& job, ChapterFile& pdt);
static void WritePcAcrossCurbAndPavement(CReportData& job, ChapterFile& pdt, int side, int lastFrame);
static void WritePcAcrossSlab(CReportData& job, ChapterFile& pdt, int side);
static void WritePcAcrossJoints(CReportData& job, ChapterFile& pdt);

void WritePcDeckForms(CReportData& job)
{
    if (!run_rules::FrameCrossesBeams(job.PcDeck->BeamDir, job.Basic.CalDirection))
        WriteAlongForms(job.Folder, job.PcDeck->BeamDir);
    else
        WriteAcrossForms(job.Folder, job.PcDeck->BeamDir);
    WriteTextForm(job.Folder / kSpacerForm, {""});
}

// The inter-girder concrete (fields 00-18 alike in both sections): top and
// bottom width, section area and load per metre.
static void WriteInterConcreteFields(CReportData& job, ChapterFile& pdt)
{
    const CPcDeckData& pc = *job.PcDeck;
    pdt.Field(0, "%6.*f", kSlabWidthDecimals, pc.SlabWidth);
    pdt.Field(1, "%5.*f", kCurbWidthDecimals, pc.CurbWidth[0]);
    pdt.Field(2, "%5.*f", kCurbWidthDecimals, pc.CurbWidth[1]);
    pdt.Field(3, "%5.3f", HoroM(pc, 2));
    pdt.Field(4, "%5.3f", HoroM(pc, 1));
    pdt.Field(5, "%d", pc.GirderCount);
    pdt.Field(6, "%d", pc.GirderCount);
    pdt.Field(7, "%5.3f", pc.InterTopWidth);
    pdt.Field(8, "%5.3f", pc.InterTopWidth);
    pdt.Field(9, "%5.3f", HoroM(pc, 2));
    pdt.Field(10, "%5.3f", pc.InterBottomWidth);
    pdt.Field(11, "%5.3f", pc.InterTopWidth);
    pdt.Field(12, "%5.3f", pc.InterDepth);
    pdt.Field(13, "%5.3f", HoroM(pc, 2));
    pdt.Field(14, "%5.3f", HoroM(pc, 2));
    pdt.Field(15, "%5.3f", pc.InterBottomWidth);
    pdt.Field(16, "%5.3f", pc.InterArea);
    pdt.Field(17, "%5.3f", pc.InterArea);
    pdt.Field(18, "%5.3f", pc.InterUnitWeight);
}

// The hollow girder: its designation, area and weight per metre, and the void
// area (with the void's dimensions when it has one).
static void WriteGirderBlock(CReportData& job, ChapterFile& pdt, const char* formWithoutVoid)
{
    const CPcDeckData& pc = *job.PcDeck;
    const bool hasVoid = pc.HoroVoidArea != 0;
    pdt.PlaceWithFigure(hasVoid ? "QSB_GYK06.PFM" : formWithoutVoid, 4, "ZM_PCH.PZK");
    pdt.Field(0, "%-10s", job.HoroNames[pc.HoroIndex]);
    pdt.Field(1, "%7.5f", pc.HoroArea[0]);
    pdt.Field(2, "%7.5f", pc.HoroArea[0]);
    pdt.Field(3, "%7.3f", pc.HoroUnitWeight);
    pdt.Field(4, "%7.3f", pc.HoroWeight);
    if (hasVoid) {
        // The void as the girder figure draws it: D8 wide, its heights D5 (the
        // pointed top), D6 and D7 (the chamfers of D7 x D7) labelled beside it:
        //   Ac = D8 x (D5 + D6 + D7) - D7^2 - D8 x (D5 / 2)
        // (the generator's void area).
        pdt.Field(5, "%5.3f", HoroM(pc, 8));
        pdt.Field(6, "%5.3f", HoroM(pc, 5));
        pdt.Field(11, "%5.3f", HoroM(pc, 6));
        pdt.Field(12, "%5.3f", HoroM(pc, 7));
        pdt.Field(7, "%5.3f", HoroM(pc, 7));
        pdt.Field(8, "%5.3f", HoroM(pc, 8));
        pdt.Field(9, "%5.3f", HoroM(pc, 5));
    }
    pdt.Field(10, "%7.*f", kVoidAreaDecimals, pc.HoroVoidArea);
}

// A curb's weight: pattern A (0) without, pattern B with the pavement layer.
static void WriteCurbFields(CReportData& job, ChapterFile& pdt, int side, const char* formA, const char* formB,
                            const double* loadingWidth, const char* weightFormat)
{
    const CPcDeckData& pc = *job.PcDeck;
    const std::size_t s = static_cast<std::size_t>(side);
    int field = 0;
    if (pc.CurbShape[s] == 0) {
        pdt.Place(formA);
    } else {
        pdt.Place(formB);
        pdt.Field(field++, "%5.3f", pc.PaveThick);
    }
    pdt.Field(field++, "%5.3f", HoroM(pc, 4));
    pdt.Field(field++, "%5.*f", kCurbWidthDecimals, pc.CurbWidth[s]);
    pdt.Field(field++, "%5.3f", HoroM(pc, 2));
    if (pc.CurbShape[s] != 0) pdt.Field(field++, "%5.3f", pc.PaveThick);
    pdt.Field(field++, "%5.3f", HoroM(pc, 4));
    pdt.Field(field++, "%5.3f", HoroM(pc, 2));
    pdt.Field(field++, "%5.3f", HoroM(pc, 3));
    pdt.Field(field++, "%5.3f", HoroM(pc, 2));
    // The curb's weight is its area times the curb concrete's unit weight,
    // which may differ from the fill's.
    pdt.Field(field++, "%6.*f", kUnitWeightDecimals, pc.CurbUnitWeight);
    if (loadingWidth) pdt.Field(field++, "%5.3f", *loadingWidth);
    pdt.Field(field, weightFormat, pc.CurbWeight[s]);
}

void WritePcLoadAlongBeam(CReportData& job, ChapterFile& pdt)
{
    const CPcDeckData& pc = *job.PcDeck;
    const CShgnBasic& b = job.Basic;
    const int k = pc.BeamIndex;  // the examined cap beam, 0..SpanCount
    const bool edge = k == 0 || k == pc.SpanCount;
    const double frameLength = b.CalDirection == StudyDirection::Perp ? b.DeckWidth : b.DeckLength;
    // Loading width of the cap beam: half its h2 off at an edge beam, all of it inside.
    const double width = edge ? b.LoadWidth - Element(pc.CapBeamH2, k) / 2 : b.LoadWidth - Element(pc.CapBeamH2, k);

    WritePcAlongCapBeam(job, pdt);
    WritePcAlongGirders(job, pdt, edge);
    WritePcAlongSlab(job, pdt, edge, width, frameLength);

    pdt.Heading(2, "連接部重量");
    pdt.Place("QSB_GYK14.PFM");
    pdt.Field(0, "%5.3f", Cap(pc, 7));
    pdt.Field(1, "%5.3f", Element(pc.CapBeamH2, k));
    pdt.Field(2, "%6.*f", kUnitWeightDecimals, pc.BeamUnitWeight);
    pdt.Field(3, "%7.3f", pc.LineLoad[1]);
    pdt.Field(4, "%7.3f", pc.LineLoad[1]);
    pdt.Field(5, "%s", ExactDecimals(frameLength, 2, 3));
    pdt.Field(6, "%7.3f", pc.JointWeight);

    pdt.Heading(2, "舗装重量");
    pdt.Place("QSB_GYK22.PFM");  // its fields are numbered from 07
    pdt.Field(7, "%5.3f", pc.PaveThick);
    pdt.Field(8, "%5.3f", b.LoadWidth);
    pdt.Field(9, "%6.*f", kUnitWeightDecimals, pc.PaveUnitWeight);
    pdt.Field(10, "%5.3f", pc.LineLoad[2]);
    pdt.Field(11, "%5.3f", pc.LineLoad[2]);
    pdt.Field(12, "%6.3f", pc.PaveLength);
    pdt.Field(13, "%7.3f", pc.PaveWeight);

    pdt.Heading(2, "地覆重量");  // both curbs, side 0 first
    for (int side = 0; side < 2; ++side) {
        pdt.Place(side == 0 ? "QSB_GYK16.PFM" : "QSB_GYK17.PFM");
        WriteCurbFields(job, pdt, side, "QSB_GYK18.PFM", "QSB_GYK19.PFM", &width, "%7.3f");
    }

    pdt.Heading(2, "各種重量の合計");
    pdt.Place("QSB_GYK20.PFM");
    pdt.Field(0, "%7.3f", pc.CapBeamWeight);
    pdt.Field(1, "%7.3f", pc.SlabWeight);
    pdt.Field(2, "%7.3f", pc.JointWeight);
    pdt.Field(3, "%7.3f", pc.PaveWeight);
    pdt.Field(4, "%7.3f", pc.CurbWeight[0]);
    pdt.Field(5, "%7.3f", pc.CurbWeight[1]);
    pdt.Field(6, "%7.3f", pc.SuperTotal);
    job.Basic.SuperWeight = pc.SuperTotal;
}

static void WritePcAlongCapBeam(CReportData& job, ChapterFile& pdt)
{
    const CPcDeckData& pc = *job.PcDeck;
    const int k = pc.BeamIndex;
    pdt.Heading(2, "受梁重量");
    pdt.PlaceWithFigure("QSB_GYK01.PFM", 4, "ZM_PCU.PZK");
    pdt.Field(0, "%7.3f", Element(pc.CapBeamH1, k));
    pdt.Field(1, "%7.3f", Element(pc.CapBeamH2, k));
    if (pc.PartsUniform != 1) {
        pdt.Place("QSB_GYK03.PFM");
        pdt.Field(0, "%7.3f", Element(pc.PartA, 0));
        pdt.Field(1, "%7.3f", Element(pc.PartC, 0));
        pdt.Field(2, "%d", 2);  // the two end parts
        pdt.Field(3, "%7.3f", Element(pc.PartA, 4));
        pdt.Field(4, "%7.3f", Element(pc.PartC, 4));
        pdt.Field(5, "%d", pc.PartKindCount[0] - 2);
    } else {
        pdt.Place("QSB_GYK02.PFM");
        pdt.Field(0, "%7.3f", Element(pc.PartA, 0));
        pdt.Field(1, "%7.3f", Element(pc.PartC, 0));
        pdt.Field(2, "%d", pc.PartKindCount[0]);
    }
    pdt.Place("QSB_GYK04.PFM");
    pdt.Field(0, "%7.3f", Element(pc.PartA, 2));
    pdt.Field(1, "%7.3f", Element(pc.PartC, 2));
    pdt.Field(2, "%d", pc.PartKindCount[1]);
    pdt.Field(3, "%7.3f", Element(pc.PartA, 1));
    pdt.Field(4, "%7.3f", Element(pc.PartB, 1));
    pdt.Field(5, "%7.3f", Element(pc.PartC, 1));
    pdt.Field(6, "%d", pc.PartKindCount[2]);
    pdt.Field(7, "%7.3f", pc.CapBeamWeight);
}

/// `edge`: the examined cap beam is the first or the last (one span beside it).
static void WritePcAlongGirders(CReportData& job, ChapterFile& pdt, bool edge)
{
    const CPcDeckData& pc = *job.PcDeck;
    const int k = pc.BeamIndex;
    // Span slot 0 is the span after the beam (before it for the last beam), slot 1 the one before.
    const int firstSpan = k == pc.SpanCount ? k - 1 : k;
    // A cap beam beyond the girder spans has no span beside it: the
    // generator takes that span's values as 0, its length too.
    const auto p = [&](int slot) {
        const int span = firstSpan - slot;
        return SpanFactor(span < pc.SpanCount ? Element(pc.SpanLength, span) : 0.0);
    };

    pdt.Heading(2, "桁間コンクリート荷重");
    pdt.PlaceWithFigure("QSB_GYK05.PFM", 4, "ZM_PCK.PZK");
    WriteInterConcreteFields(job, pdt);
    pdt.Field(19, "%5.3f", pc.InterLoad);

    pdt.Heading(2, "ホロー桁重量");
    WriteGirderBlock(job, pdt, "QSB_GYK21.PFM");

    // Converted girder load of each span beside the beam:
    //   Wh = (p P1 + 2 P2 - (h1i + h1j) / 2) Ac gamma_h / KS + A gamma_h
    pdt.Place("QSB_GYK07.PFM");
    pdt.Field(0, "%5.3f", pc.HoroUnitWeight);
    pdt.Field(1, "%1.0f", static_cast<double>(p(0)));
    pdt.Field(2, "%5.*f", kCrossBeamDecimals, Element(pc.SpanP1, 0));
    pdt.Field(3, "%5.*f", kCrossBeamDecimals, Element(pc.SpanP2, 0));
    pdt.Field(4, "%5.3f", Element(pc.CapBeamH1, 0));
    pdt.Field(5, "%5.3f", Element(pc.CapBeamH1, 0));
    pdt.Field(6, "%7.*f", kVoidAreaDecimals, pc.HoroVoidArea);
    pdt.Field(7, "%5.3f", pc.HoroUnitWeight);
    pdt.Field(8, "%5.*f", kCalcSpanDecimals, Element(pc.CalcSpan, 0));
    pdt.Field(9, "%6.3f", pc.HoroWeight);  // W as the generator rounded it, not A x gamma again
    pdt.Field(11, "%6.3f", Element(pc.HoroConvLoad, 0));
    if (!edge) {
        pdt.Place("QSB_GYK08.PFM");
        pdt.Field(0, "%3.0f", static_cast<double>(p(1)));
        pdt.Field(1, "%5.*f", kCrossBeamDecimals, Element(pc.SpanP1, 1));
        pdt.Field(2, "%5.*f", kCrossBeamDecimals, Element(pc.SpanP2, 1));
        pdt.Field(3, "%5.3f", Element(pc.CapBeamH1, 1));
        pdt.Field(4, "%5.3f", Element(pc.CapBeamH1, 1));
        pdt.Field(5, "%7.*f", kVoidAreaDecimals, pc.HoroVoidArea);
        pdt.Field(6, "%5.3f", pc.HoroUnitWeight);
        pdt.Field(7, "%5.*f", kCalcSpanDecimals, Element(pc.CalcSpan, 1));
        pdt.Field(8, "%6.3f", pc.HoroWeight);
        pdt.Field(10, "%6.3f", Element(pc.HoroConvLoad, 1));
    }
}

/// `width`: the cap beam's loading width; `frameLength`: the frame's length.
static void WritePcAlongSlab(CReportData& job, ChapterFile& pdt, bool edge, double width, double frameLength)
{
    const CPcDeckData& pc = *job.PcDeck;
    const CShgnBasic& b = job.Basic;
    const int k = pc.BeamIndex;
    // Slab load of each span: n girders and the n - 1 gaps between them.
    pdt.Heading(2, "床版の重量");
    for (int slot = 0; slot < (edge ? 1 : 2); ++slot) {
        pdt.Place(slot == 0 ? "QSB_GYK09.PFM" : "QSB_GYK10.PFM");
        pdt.Field(0, "%7.3f", Element(pc.HoroConvLoad, slot));
        pdt.Field(1, "%d", pc.GirderCount);
        pdt.Field(2, "%7.3f", pc.InterLoad);
        pdt.Field(3, "%d", pc.GirderCount);
        pdt.Field(4, "%7.3f", Element(pc.SlabLoad, slot));
    }
    if (edge) {
        pdt.Place("QSB_GYK11.PFM");
        pdt.Field(0, "%7.3f", b.LoadWidth);
        pdt.Field(1, "%7.3f", Element(pc.CapBeamH2, k));
        pdt.Field(2, "%7.3f", width);
        pdt.Field(3, "%7.3f", width);
        pdt.Field(4, "%7.3f", Element(pc.SlabLoad, 0));
        pdt.Field(5, "%7.*f", kSlabWidthDecimals, pc.SlabWidth);
        pdt.Field(6, "%7.3f", pc.LineLoad[0]);
    } else {
        pdt.Place("QSB_GYK12.PFM");
        pdt.Field(0, "%7.3f", b.LoadWidth);
        pdt.Field(1, "%7.3f", Element(pc.CapBeamH2, k));
        pdt.Field(2, "%7.3f", width);
        pdt.Field(3, "%7.3f", Element(pc.SlabLoad, 0));
        pdt.Field(4, "%7.3f", Element(pc.SlabLoad, 1));
        pdt.Field(5, "%7.3f", width);
        pdt.Field(6, "%7.*f", kSlabWidthDecimals, pc.SlabWidth);
        pdt.Field(7, "%7.3f", pc.LineLoad[0]);
    }
    pdt.Place("QSB_GYK13.PFM");
    pdt.Field(0, "%7.3f", pc.LineLoad[0]);
    pdt.Field(1, "%s", ExactDecimals(frameLength, 2, 3));
    pdt.Field(2, "%7.3f", pc.SlabWeight);
}

void WritePcLoadAcrossBeam(CReportData& job, ChapterFile& pdt)
{
    const CPcDeckData& pc = *job.PcDeck;
    const CShgnBasic& b = job.Basic;
    // Length of a cap beam, and the pile rows under it.
    const double beamLength = b.CalDirection == StudyDirection::Perp ? b.DeckLength : b.DeckWidth;
    const int rows = b.CalDirection == StudyDirection::Perp ? b.KuiCountPara : b.KuiCountPerp;
    // The first examined frame carries the sea-side curb, the last the
    // land-side one: a pair of rows at one position is one frame.
    const int lastFrame = b.ExaminedFrames() - 1;
    const int side = pc.BeamIndex == 0 ? 0 : pc.BeamIndex == lastFrame ? 1 : -1;

    WritePcAcrossCapBeams(job, pdt, beamLength, rows);
    WritePcAcrossGirders(job, pdt);
    WritePcAcrossCurbAndPavement(job, pdt, side, lastFrame);
    WritePcAcrossSlab(job, pdt, side);
    WritePcAcrossJoints(job, pdt);

    pdt.Heading(2, "各種重量の合計");
    pdt.Place("QSB_GYK38.PFM");
    pdt.Field(0, "%7.3f", pc.CapBeamWeight);
    pdt.Field(1, "%7.3f", pc.SlabWeight);
    pdt.Field(2, "%7.3f", pc.JointWeight);
    pdt.Field(3, "%7.3f", pc.SuperTotal);
    job.Basic.SuperWeight = pc.SuperTotal;
}

static void WritePcAcrossCapBeams(CReportData& job, ChapterFile& pdt, double beamLength, int rows)
{
    CPcDeckData& pc = *job.PcDeck;  // the line loads of each beam are kept in it
    const CShgnBasic& b = job.Basic;
    // Cap beam per metre: Wu = (g x Lb - (N - 1) x (c + d) x a) x gamma
    pdt.Heading(2, "受梁重量");
    pdt.PlaceWithFigure("QSB_GYK01.PFM", 4, "ZM_PCU.PZK");
    pdt.Field(0, "%6.3f", Cap(pc, 6));
    pdt.Field(1, "%6.3f", beamLength);
    pdt.Field(2, "%3.0f", static_cast<double>(rows));
    pdt.Field(3, "%6.3f", Cap(pc, 3));
    pdt.Field(4, "%6.3f", Cap(pc, 4));
    pdt.Field(5, "%6.3f", Cap(pc, 1));
    pdt.Field(6, "%6.*f", kUnitWeightDecimals, pc.BeamUnitWeight);
    pdt.Field(7, "%7.3f", pc.LineLoad[0]);
    pdt.Field(8, "%6.3f", b.LoadWidth);

    // Each cap beam: (2 h1 + h2) x Wu, and its share in the loading width,
    // each to 3 decimals as a hand calculation rounds it: the generator's
    // connectors carry these shares, and their sum is the total read.
    pdt.Place("QSB_GYK02.PFM");
    pdt.RepeatHead("QSB_GYK02.PFM");
    const auto printed = [&job](double x) { return RoundNearest(x, 3, job.RoundRule); };
    for (int i = 0; i < pc.CapBeamCount; ++i) {
        pc.LineLoad[1] = printed((2 * Element(pc.CapBeamH1, i) + Element(pc.CapBeamH2, i)) * pc.LineLoad[0]);
        pc.LineLoad[2] = beamLength != 0 ? printed(pc.LineLoad[1] * b.LoadWidth / beamLength) : 0.0;
        pdt.Place("QSB_GYK03.PFM");
        pdt.Field(0, "%5.3f", Element(pc.CapBeamH1, i));
        pdt.Field(1, "%5.3f", Element(pc.CapBeamH2, i));
        pdt.Field(2, "%8.3f", pc.LineLoad[1]);
        pdt.Field(3, "%8.3f", pc.LineLoad[2]);
    }
    pdt.Place("QSB_GYK04.PFM");
    pdt.Field(0, "%8.3f", pc.CapBeamWeight);  // the total read: the sum of the rows
    pdt.EndRepeatHead();
}

static void WritePcAcrossGirders(CReportData& job, ChapterFile& pdt)
{
    const CPcDeckData& pc = *job.PcDeck;
    const CShgnBasic& b = job.Basic;
    // (Wh + Wk) x nh to the nearest 0.001, as a hand check gives it and the generator loads it.
    const auto printed = [&job](double x) { return RoundNearest(x, 3, job.RoundRule); };

    // Inter-girder concrete spread over the girders: Wk x (n - 1) / n.
    pdt.Heading(2, "桁間コンクリート荷重");
    pdt.PlaceWithFigure("QSB_GYK05.PFM", 4, "ZM_PCK.PZK");
    WriteInterConcreteFields(job, pdt);
    const int n = pc.GirderCount;
    pdt.Field(19, "%d", n);
    pdt.Field(20, "%d", n);
    pdt.Field(22, "%5.3f", pc.InterLoad);
    pdt.Field(23, "%5.3f", pc.InterLoad);
    pdt.Field(21, "%6.4f", n != 0 ? (n - 1) * pc.InterLoad / n : 0.0);  // no girder: no load

    pdt.Heading(2, "ホロー桁重量");
    WriteGirderBlock(job, pdt, "QSB_GYK39.PFM");

    pdt.Place("QSB_GYK07.PFM");
    pdt.Field(0, "%7.3f", pc.HoroUnitWeight);
    pdt.Place(kSpanHeadForm);
    pdt.RepeatHead(kSpanHeadForm);
    for (int i = 0; i < pc.SpanCount; ++i) {
        pdt.Place("QSB_GYK08.PFM");
        pdt.Field(0, "%2d", i + 1);
        pdt.Field(1, "%3d", SpanFactor(Element(pc.SpanLength, i)));
        pdt.Field(2, "%5.*f", kCrossBeamDecimals, Element(pc.SpanP1, i));
        pdt.Field(3, "%5.*f", kCrossBeamDecimals, Element(pc.SpanP2, i));
        pdt.Field(4, "%5.3f", Element(pc.CapBeamH1, i));
        pdt.Field(5, "%5.3f", Element(pc.CapBeamH1, i + 1));
        pdt.Field(6, "%6.*f", kCalcSpanDecimals, Element(pc.CalcSpan, i));
        pdt.Field(7, "%6.3f", Element(pc.HoroConvLoad, i) - pc.HoroWeight);
        pdt.Field(8, "%6.3f", Element(pc.HoroConvLoad, i));
    }
    pdt.EndRepeatHead();

    // Girders within the loading width: nh = LoadWidth / (D1 + b).
    pdt.Place("QSB_GYK09.PFM");
    pdt.Field(0, "%5.3f", pc.InterTopWidth);
    pdt.Field(1, "%d", pc.GirderCount);
    pdt.Field(2, "%d", pc.GirderCount);
    pdt.Field(3, "%5.3f", pc.InterConvWidth);
    pdt.Field(4, "%7.3f", b.LoadWidth);
    pdt.Field(5, "%6.3f", HoroM(pc, 1));
    pdt.Field(6, "%5.3f", pc.InterConvWidth);
    pdt.Field(7, "%7.5f", pc.HoroCountInWidth);  // the generator rounds it to 5 decimals
    pdt.Place(kLoadTitleForm);
    pdt.Place(kLoadHeadForm);
    pdt.RepeatHead(kLoadHeadForm);
    for (int i = 0; i < pc.SpanCount; ++i) {
        pdt.Place("QSB_GYK10.PFM");
        pdt.Field(0, "%3d", i + 1);
        pdt.Field(1, "%6.3f", Element(pc.HoroConvLoad, i));
        pdt.Field(2, "%7.3f", Element(pc.HoroInterLoad, i));
        pdt.Field(3, "%7.3f", printed(Element(pc.HoroInterLoad, i) * pc.HoroCountInWidth));
    }
    pdt.EndRepeatHead();
}

/// The curb of an edge frame (`side` 0 sea, 1 land, -1 none) and the pavement.
static void WritePcAcrossCurbAndPavement(CReportData& job, ChapterFile& pdt, int side, int lastFrame)
{
    const CPcDeckData& pc = *job.PcDeck;
    const CShgnBasic& b = job.Basic;
    if (side >= 0) {
        pdt.Place(kSpacerForm);
        pdt.Heading(2, "地覆荷重");
        pdt.Place(side == 0 ? "QSB_GYK12.PFM" : "QSB_GYK13.PFM");
        WriteCurbFields(job, pdt, side, "QSB_GYK14.PFM", "QSB_GYK15.PFM", nullptr, "%6.3f");
    }

    // Pavement: a frame at an edge with a pattern-B curb leaves the curb out.
    pdt.Heading(2, "舗装荷重");
    int pavedCurb = -1;
    if (pc.BeamIndex == 0 && pc.CurbShape[0] == 1)
        pavedCurb = 0;
    else if (pc.BeamIndex == lastFrame && pc.CurbShape[1] == 1)
        pavedCurb = 1;
    if (pavedCurb >= 0) {
        pdt.Place("QSB_GYK17.PFM");
        pdt.Field(0, "%6.3f", pc.PaveThick);
        pdt.Field(1, "%6.3f", b.LoadWidth);
        pdt.Field(2, "%6.*f", kCurbWidthDecimals, pc.CurbWidth[static_cast<std::size_t>(pavedCurb)]);
        pdt.Field(3, "%6.3f", HoroM(pc, 2));
        pdt.Field(4, "%6.*f", kUnitWeightDecimals, pc.PaveUnitWeight);
        pdt.Field(5, "%6.3f", pc.PaveWeight);
    } else {
        pdt.Place("QSB_GYK18.PFM");
        pdt.Field(0, "%6.3f", pc.PaveThick);
        pdt.Field(1, "%6.3f", b.LoadWidth);
        pdt.Field(2, "%6.*f", kUnitWeightDecimals, pc.PaveUnitWeight);
        pdt.Field(3, "%6.3f", pc.PaveWeight);
    }
}

static void WritePcAcrossSlab(CReportData& job, ChapterFile& pdt, int side)
{
    const CPcDeckData& pc = *job.PcDeck;
    const auto R = [&job](double x) { return RoundJis(x, 3, job.RoundRule); };

    // Slab along the deck parts: (girders and concrete + pavement [+ curb]) x
    // length. A frame has more deck parts than spans: the girder term of a
    // part is its line load less the pavement and curb, that is the load of
    // the span the part lies in (HoroInterLoad x nh).
    pdt.Heading(2, "PC床版の重量");
    const double curb = side >= 0 ? pc.CurbWeight[static_cast<std::size_t>(side)] : 0.0;
    std::vector<double> partWeights;
    for (int i = 0; i == 0 || i < pc.PartCount; ++i) {
        const double girders = R(Element(pc.PartA, i) - pc.PaveWeight - curb);  // of values held to 3 decimals
        if (side < 0) {
            pdt.Place(i == 0 ? "QSB_GYK20.PFM" : "QSB_GYK21.PFM");
            pdt.Field(0, "%7.3f", girders);
            pdt.Field(1, "%7.3f", pc.PaveWeight);
            pdt.Field(2, "%7.3f", Element(pc.PartC, i));
            pdt.Field(3, "%8.3f", Element(pc.PartD, i));
        } else {
            pdt.Place(i == 0 ? "QSB_GYK22.PFM" : "QSB_GYK23.PFM");
            pdt.Field(0, "%7.3f", girders);
            pdt.Field(1, "%7.3f", pc.PaveWeight);
            pdt.Field(2, "%7.3f", curb);
            pdt.Field(3, "%7.3f", Element(pc.PartC, i));
            pdt.Field(4, "%8.3f", Element(pc.PartD, i));
        }
        partWeights.push_back(Element(pc.PartD, i));
    }
    WriteSumLines(pdt, partWeights);
    pdt.Place("QSB_GYK24.PFM");
    pdt.Field(0, "%8.3f", pc.SlabWeight);
}

static void WritePcAcrossJoints(CReportData& job, ChapterFile& pdt)
{
    const CPcDeckData& pc = *job.PcDeck;
    const CShgnBasic& b = job.Basic;
    // Joints: (g x LoadWidth x gamma) x h2 of each cap beam, rounded beam by
    // beam to the nearest 0.001 as the generator loads them, then their sum.
    pdt.Heading(2, "連接部重量");
    std::vector<double> joints;
    for (int i = 0; i < pc.CapBeamCount; ++i) {
        const double h2 = Element(pc.CapBeamH2, i);
        joints.push_back(RoundNearest(h2 * Cap(pc, 7) * b.LoadWidth * pc.BeamUnitWeight, 3, job.RoundRule));
        pdt.Place("QSB_GYK26.PFM");
        pdt.Field(0, "%7.3f", Cap(pc, 7));
        pdt.Field(1, "%7.3f", b.LoadWidth);
        pdt.Field(2, "%7.*f", kUnitWeightDecimals, pc.BeamUnitWeight);
        pdt.Field(3, "%7.3f", h2);
        pdt.Field(4, "%7.3f", joints.back());
    }
    WriteSumLines(pdt, joints);
    pdt.Place("QSB_GYK37.PFM");
    pdt.Field(0, "%7.3f", pc.JointWeight);
}

}  // namespace drosset
