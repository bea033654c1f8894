// The two form sets of chapter 6 under the same names "QSB_KSIJnn.PFM": the
// driven-pile set (tip resistance 300*N*Ap*alpha in a sandy, 8*Cp*Ap*alpha in
// a clay bearing layer) and the inner-excavation set (tip resistance qd*Ap,
// qd by the installation method). A run writes one of them.
#include "report/ksij_forms.h"

#include <string>
#include <utility>
#include <vector>

#include "report/report_data.h"

namespace drosset {

namespace {

// The legend of the pull-out capacity, after its Ru lines.
const std::vector<std::string> kPullOutLegend = {"                 Ru",
                                                 "      Ra = W + ───",
                                                 "                 F",
                                                 "",
                                                 "   ここに",
                                                 "     Ru : 杭の極限支持力                                (kN)",
                                                 "     Ra : 杭の許容支持力                                (kN)",
                                                 "     As : 杭の周表面積      As = U・Li                  (m$U2$Z)",
                                                 "     U  : 杭の周長           U = π・B                   (m)",
                                                 "     B  : 杭径 (腐食後)                                  (m)",
                                                 "     Li : 層内の杭長                                     (m)",
                                                 "     Ni : 砂質土層内の平均N値                               ",
                                                 "     Cai: 粘性土層内の平均付着力                     (kN/m$U2$Z)",
                                                 "     W  : 杭の自重                                      (kN)",
                                                 "     F  : 安全率                                            ",
                                                 "",
                                                 "   ただし W は次式により算定するものとする",
                                                 "",
                                                 "      W = A・γ・L",
                                                 "",
                                                 "   ここに",
                                                 "     A  : 杭の断面積                                    (m$U2$Z)",
                                                 "     γ : 杭の単位体積重量                           (kN/m$U3$Z)",
                                                 "     L  : 杭の長さ                                       (m)",
                                                 ""};

// The units of the layer table's columns: a shaft term (N or adhesion times
// the length) is a force per metre of the pile's perimeter.
constexpr const char* kLayerUnits = ",(m),(回),(kN/m),(kN/m$U2$Z),(kN/m)";

// The head comes in by value, so it is the function's own copy and can grow in place. The shared
// legend passed as tail is only read and stays the same for the next set.
std::vector<std::string> Lines(std::vector<std::string> head, const std::vector<std::string>& tail)
{
    // Head lines stay first and keep their order. An empty tail would simply give the head back.
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The verdict lines of the push-in check: Ra against N + W.
void WritePushVerdictForms(const std::filesystem::path& f, const char* ok, const char* ng)
{
    // The forms compare nothing: the code that places them picks one. Equality belongs to O.K., so
    // Ra = 500 against 450 + 50 = 500 takes this line. Both lines number Ra, N, W and the sum $00
    // to $03, so the same values fill either. A mark's whole length is the field's width: $00^^^^^
    // is eight characters, the width that a "%8.3f" fills.
    WriteTextForm(f / ok, {"        $00^^^^^ (kN)   ≧ $01^^^^^ + $02^^^^^ = $03^^^^^ (kN)        ・・・  O.K."});
    WriteTextForm(f / ng, {"        $00^^^^^ (kN)   <  $01^^^^^ + $02^^^^^ = $03^^^^^ (kN)        ・・・  N.G."});
}

// The verdict lines of the pull-out check: Ra against |N|.
void WritePullVerdictForms(const std::filesystem::path& f, const char* ok, const char* ng)
{
    // Only one force stands on the right, because the pull-out Ra already contains the pile's
    // weight W. Adding W here as in the push-in check would count it twice, and on the wrong side.
    WriteTextForm(f / ok, {"        $00^^^^^ (kN)   ≧ $01^^^^                                    ・・・  O.K."});
    WriteTextForm(f / ng, {"        $00^^^^^ (kN)   <  $01^^^^                                    ・・・  N.G."});
}

// The characters of the layer table's six columns.
const std::vector<int> kLayerWidths = {6, 8, 10, 14, 10, 14};

// The forms both sets share: the spacer, the pile headers, and the layer
// table (a layer's row 15, the totals 16, the head 14), whose shaft terms'
// column heads `shaftHeads` give (",Li,Ni,<sand term>,Ci,<clay term>").
void WriteKsijSharedForms(const std::filesystem::path& f, const char* shaftHeads)
{
    // The four pile headers are two choices combined: 10 and 11 have the bracketed field $02, 12
    // and 13 do not, and 11 and 13 start with the extra field $03. A field keeps its number in
    // each variant, so dropping one does not renumber the others.
    const std::pair<const char*, const char*> textForms[] = {
        {"QSB_KSIJ99.PFM", ""},
        {"QSB_KSIJ10.PFM", "    杭$00列目  $01^^^^^^^^^^^^^^^^^  ($02^^^^^^^^^^^^)"},
        {"QSB_KSIJ11.PFM", "    $03^  杭$00列目  $01^^^^^^^^^^^^^^^^^  ($02^^^^^^^^^^^^)"},
        {"QSB_KSIJ12.PFM", "    杭$00列目  $01^^^^^^^^^^^^^^^^^"},
        {"QSB_KSIJ13.PFM", "    $03^  杭$00列目  $01^^^^^^^^^^^^^^^^^"}};
    // The braces turn each text into a list of one line, so the spacer 99 becomes a form with one
    // empty line and not a form with no lines.
    for (const auto& [name, line] : textForms) WriteTextForm(f / name, {line});
    // The three tables use the same x and the same widths, so that head, layer rows and totals
    // line up when placed one below the other; change them together. Only the two shaft terms are
    // totalled. With 2・Ni・Li, 4 m of sand at N = 10 adds 80 kN/m to the fourth column, and with
    // Cai・Li, 3 m of clay at 40 kN/m$U2$Z adds 120 kN/m to the sixth. The Ru lines multiply the
    // sum of both by the perimeter U.
    const std::pair<const char*, TableForm> tableForms[] = {
        {"QSB_KSIJ15.PFM",
         {.x = 5,
          .widths = kLayerWidths,
          .rows = {{"1,1,1,1,1,1", "$01 ,$02 ,$03 ,$04 ,$05 ,$06 ", "1111,1111,1111,1111,1111,1111"}}}},
        {"QSB_KSIJ16.PFM",
         {.x = 5,
          .widths = kLayerWidths,
          .rows = {{"3,3,@,1,3,1", "計,,@,$01 ,,$02 ", "1111,1111,@,1111,1111,1111"}},
          .trailingBorders = {"1111,1111,@,1111,1111,1111"}}},
        {"QSB_KSIJ14.PFM",
         {.x = 5,
          .y = 1,
          .widths = kLayerWidths,
          .rows = {{"3,3,3,3,3,3", ",層　厚,平均 N値,,付着力,", "1011,1011,1011,1011,1011,1011"},
                   {"3,3,3,3,3,3", shaftHeads, "1010,1010,1010,1010,1010,1010"},
                   {"3,3,3,3,3,3", kLayerUnits, "1110,1110,1110,1110,1110,1110"}}}}};
    for (const auto& [name, form] : tableForms) WriteTableForm(f / name, form);
}

// The formula heads of the inner-excavation set: the push-in capacity with
// the legend of qd by installation method, the pull-out capacity. `code0`:
// shaft terms Ni*Li and 0.5*Cai*Li, else 2*Ni*Li and 0.8*Cai*Li.
void WriteQdFormulaForms(const std::filesystem::path& f, bool code0)
{
    // The choice of shaft terms is fixed in the text here, while the qd legend lists the methods
    // whatever the job uses. By the legend, N = 40 and a = 4 give qd = 300/5 x 40 x 4 = 9600
    // kN/m$U2$Z for the final-driving method, and 150 x 40 = 6000 for cement milk in sand.
    WriteTextForm(f / "QSB_KSIJ00.PFM",
                  {"",
                   code0 ? "      Ru = qd・Ap + ( ΣNi・Li + Σ0.5・Cai・Li )・U"
                         : "      Ru = qd・Ap + ( Σ2・Ni・Li + Σ0.8・Cai・Li )・U",
                   "",
                   "             Ru",
                   "      Ra = ───",
                   "             F",
                   "",
                   "   ここに",
                   "     Ru : 杭の極限支持力                                (kN)",
                   "     Ra : 杭の許容支持力                                (kN)",
                   "     qd : 杭先端で支持する単位面積当たりの極限支持力 (kN/m$U2$Z)",
                   "     Ap : 杭の先端面積                                  (m$U2$Z)",
                   "     U  : 杭の周長           U = π・B                   (m)",
                   "     B  : 杭径 (腐食後)                                  (m)",
                   "     Li : 層内の杭長                                     (m)",
                   "     Ni : 砂質土層内の平均N値                               ",
                   "     Cai: 粘性土層内の平均付着力                     (kN/m$U2$Z)",
                   "     F  : 安全率                                            ",
                   "",
                   "   ただし qd は次式により算定するものとする",
                   "",
                   "       最終打撃方式                           qd = 300/5・N・a",
                   "",
                   "       セメントミルク噴出攪拌方式(砂層)       qd = 150・N",
                   "",
                   "       セメントミルク噴出攪拌方式(砂礫層)     qd = 200・N",
                   "",
                   "       コンクリート打設方式(砂礫層及び砂層)   qd = 3000",
                   "",
                   "       コンクリート打設方式(良質な砂礫層)     qd = 5000",
                   "",
                   "       コンクリート打設方式(硬質粘性土層)     qd = 3・qu",
                   "",
                   "   ここに",
                   "     N  : 杭先端地盤平均N値",
                   "     a  : 支持層への換算根入れ/杭径",
                   "     qu : 一軸圧縮強度                               (kN/m$U2$Z)",
                   ""});
    // Same shaft terms as in the push-in formula, but without qd・Ap: a pile being pulled gets
    // nothing from its tip. The legend begins directly with the fraction for Ra, so the empty last
    // line of the head is what separates the two.
    WriteTextForm(
        f / "QSB_KSIJ01.PFM",
        Lines({"",
               code0 ? "      Ru = ( ΣNi・Li + Σ0.5・Cai・Li )・U" : "      Ru = ( Σ2・Ni・Li + Σ0.8・Cai・Li )・U",
               ""},
              kPullOutLegend));
}

// The lines of qd, one form per installation method.
void WriteQdMethodForms(const std::filesystem::path& f)
{
    // Takes the method as text. The numbers follow in one of the forms 20 to 24.
    WriteTextForm(f / "QSB_KSIJ19.PFM", {"", "      qd : $00^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^", ""});
    // N and the ratio each show twice, once as input and once in the formula, and each place has
    // its own field number. Both places must be given the same value, or the printed product
    // cannot be checked by hand.
    WriteTextForm(f / "QSB_KSIJ20.PFM",
                  {"      先端地盤平均N値 $00^^      支持層への換算根入れ/杭径 $01^^^",
                   "",
                   "      qd = 300 / 5 x $02^^ x $03^^^                                = $04^^^   (kN/m$U2$Z)"});
    // For N = 30 the line reads 150 x 30 = 4500.
    WriteTextForm(f / "QSB_KSIJ21.PFM",
                  {"      先端地盤平均N値 $00^^                                      ",
                   "",
                   "      qd = 150 x $01^^                                             = $02^^^   (kN/m$U2$Z)"});
    // Differs from form 21 only in the factor, so the same three fields serve: N = 30 gives 200 x
    // 30 = 6000.
    WriteTextForm(f / "QSB_KSIJ22.PFM",
                  {"      先端地盤平均N値 $00^^                                      ",
                   "",
                   "      qd = 200 x $01^^                                             = $02^^^   (kN/m$U2$Z)"});
    // No inputs are shown, which suits the methods whose qd is a constant in the legend (3000 or
    // 5000).
    WriteTextForm(f / "QSB_KSIJ23.PFM", {"      qd = $00^^^ (kN/m$U2$Z)"});
    // The only method form based on qu instead of N: qu = 600 gives 3 x 600 = 1800.
    WriteTextForm(f / "QSB_KSIJ24.PFM",
                  {"      一軸圧縮強度 qu $00^^^ (kN/m$U2$Z)",
                   "",
                   "      qd = 3 x $01^^^                                              = $02^^^   (kN/m$U2$Z)"});
}

}  // namespace

// Of the job only the folder is used. The variants for sand and clay, with and without shaft
// friction, O.K. and N.G. are all written, and the choice is left to the code that places them.
// That code must know which set is in the folder, since a number can mean different things: 27 is
// the push-in O.K. line here, but a tip-only Ru line in the inner-excavation set.
void WriteKsijForms(CReportData& job)
{
    const std::filesystem::path& f = job.Folder;
    // Cp is the cohesion the analysis takes for a clay tip: at the middle of
    // the pile's tip element (the tip row of the layer table), not at the tip.
    WriteTextForm(f / "QSB_KSIJ00.PFM",
                  {"",
                   "  〔支持層：砂質土〕",
                   "",
                   "      Ru = 300・N・Ap・α + Σ2・Ni・As + ΣCai・As",
                   "",
                   "         = 300・N・Ap・α + ( Σ2・Ni・Li + ΣCai・Li )・U",
                   "",
                   "             Ru",
                   "      Ra = ───",
                   "             F",
                   "",
                   "   ここに",
                   "     Ru : 杭の極限支持力                                (kN)",
                   "     Ra : 杭の許容支持力                                (kN)",
                   "     N  : 杭の先端地盤のN値                                 ",
                   "     Ap : 杭の先端面積                                  (m$U2$Z)",
                   "     As : 杭の周表面積      As = U・Li                  (m$U2$Z)",
                   "     U  : 杭の周長           U = π・B                   (m)",
                   "     B  : 杭径 (腐食後)                                  (m)",
                   "     Li : 層内の杭長                                     (m)",
                   "     Ni : 砂質土層内の平均N値                               ",
                   "     Cai: 粘性土層内の平均付着力                     (kN/m$U2$Z)",
                   "     α : 杭の閉塞率         (閉端杭ではα = 1.0)           ",
                   "     F  : 安全率                                            ",
                   "",
                   "   ただし N は次式により算定するものとする",
                   "",
                   "           N$S1$Z + N$S2$Z",
                   "      N = ────",
                   "              2",
                   "",
                   "   ここに",
                   "     N$S1$Z : 杭先端でのN値",
                   "     N$S2$Z : 杭先端より上方へ杭径の4倍の範囲内の平均N値",
                   "",
                   "",
                   "",
                   "  〔支持層：粘性土〕",
                   "",
                   "      Ru = 8・Cp・Ap・α + Σ2・Ni・As + ΣCai・As",
                   "",
                   "         = 8・Cp・Ap・α + ( Σ2・Ni・Li + ΣCai・Li )・U",
                   "",
                   "             Ru",
                   "      Ra = ───",
                   "             F",
                   "",
                   "   ここに",
                   "     Cp : 杭先端の要素中央での粘着力               (kN/m$U2$Z)",
                   ""});
    // The pull-out formula is the push-in one without its tip term, so it is the same for a sandy
    // and a clay bearing layer and needs one form only.
    WriteTextForm(f / "QSB_KSIJ01.PFM",
                  Lines({"", "      Ru = Σ2・Ni・As + ΣCai・As", "", "         = ( Σ2・Ni・Li + ΣCai・Li )・U", ""},
                        kPullOutLegend));
    // The shaft terms of this set do not vary, so the column heads are plain text. They must agree
    // with the terms in the formulas of 00, 01, 17, 18 and 29.
    WriteKsijSharedForms(f, ",Li,Ni,2・Ni・Li,Ci,Cai・Li");
    // Title line for a sandy bearing layer; its numbers go into form 22 or 24.
    WriteTextForm(f / "QSB_KSIJ17.PFM", {"      Ru = 300・N・Ap・α + ( Σ2・Ni・Li + ΣCai・Li )・U"});
    // Title line for a clay bearing layer; its numbers go into form 23 or 25.
    WriteTextForm(f / "QSB_KSIJ18.PFM", {"      Ru = 8・Cp・Ap・α + ( Σ2・Ni・Li + ΣCai・Li )・U"});
    // Ap is the full circle over the diameter, and the plugging ratio is applied later, in the Ru
    // line. A diameter of 0.5 m gives π x 0.25 / 4 = 0.19635 m$U2$Z. Putting α into Ap as well
    // would reduce the tip twice.
    WriteTextForm(f / "QSB_KSIJ19.PFM",
                  {"",
                   "      閉塞率  α = $00^",
                   "",
                   "             π・B$U2$Z      π x $01^^^$U2$Z",
                   "      Ap =   ───   = ───────                           = $02^^^^^^^^^ (m$U2$Z)",
                   "               4              4",
                   ""});
    // The mean of the N value at the tip and the average above it: 30 and 20 give 25. This belongs
    // to the sandy case only, as the clay formula has no N.
    WriteTextForm(f / "QSB_KSIJ20.PFM",
                  {"             N$S1$Z + N$S2$Z     $00^ + $01^",
                   "      N  = ───── = ───────                              = $02^^",
                   "                2             2"});
    // A diameter of 0.5 m gives U = 1.571 m, which is the last factor in forms 22 and 23.
    WriteTextForm(f / "QSB_KSIJ21.PFM",
                  {"", "      U  =   π・B    = π・$00^^^                                  = $01^^^^^ (m)", ""});
    // The bracket takes the two totals of the layer table, sand then clay, in kN per metre of
    // perimeter; times U they become kN. With N = 25, Ap = 0.19635, α = 1.0, totals 100 and 50 and
    // U = 1.571, Ru = 1472.6 + 235.6 = 1708.2 kN.
    WriteTextForm(f / "QSB_KSIJ22.PFM",
                  {"      Ru = 300 x $00^^ x $01^^^^^^^^^ x $02^ + ($03^^^ +$04^^^ ) x $05^^^ = $06^^^^^ (kN)"});
    // Same field numbers as form 22 with Cp in place of N, but $00 is one character wider here, so
    // the format for it differs.
    WriteTextForm(f / "QSB_KSIJ23.PFM",
                  {"      Ru = 8 x $00^^^^ x $01^^^^^^^^^ x $02^ + ($03^^^ +$04^^^ ) x $05^^^ = $06^^^^^ (kN)"});
    // Tip resistance alone. The result stays in $06 as in form 22, and the numbers 03 to 05 of the
    // shaft part do not occur.
    WriteTextForm(f / "QSB_KSIJ24.PFM",
                  {"      Ru = 300 x $00^^ x $01^^^^^^^^^ x $02^                        = $06^^^^^ (kN)"});
    // The clay counterpart of 24, again with the result in $06.
    WriteTextForm(f / "QSB_KSIJ25.PFM",
                  {"      Ru = 8 x $00^^^^ x $01^^^^^^^^^ x $02^                        = $06^^^^^ (kN)"});
    // For pushing, the weight is a load: it is printed below Ra and not added to it, and the last
    // line states the rule Ra ≧ N + W. Ru = 1708.2 with F = 2 gives Ra = 854.1 kN.
    WriteTextForm(f / "QSB_KSIJ26.PFM",
                  {"",
                   "            Ru    $00^^^^^",
                   "      Ra = ── = ────                                          = $02^^^^^ (kN)",
                   "            F       $01",
                   "",
                   "      W  ($03^^^)                                                   = $04^^^^^ (kN)",
                   "",
                   "     許容軸方向支持力 ≧ 軸方向力 + 杭の自重                        ならば  O.K.",
                   ""});
    // The O.K. name comes first. Both arguments are plain strings, so the compiler would not
    // notice a swap that prints the wrong verdict.
    WritePushVerdictForms(f, "QSB_KSIJ27.PFM", "QSB_KSIJ28.PFM");
    // Here the weight helps, and it is added outside the fraction, so the safety factor reduces
    // only the friction: Ru = 235.6, F = 3 and W = 20 give Ra = 20 + 78.5 = 98.5 kN. U, W and Ru
    // each reappear further down under a second field number ($04, $08, $09) and need the same
    // values there.
    WriteTextForm(f / "QSB_KSIJ29.PFM",
                  {"      Ru = ( Σ2・Ni・Li + ΣCai・Li )・U",
                   "",
                   "      U  = π・B      = π・$00^^^                                  = $01^^^   (m)",
                   "",
                   "      Ru = ($02^^^ +$03^^^ ) x $04^^^                               = $05^^^   (kN)",
                   "",
                   "      W  ($06^^^)                                                   = $07^^^^^ (kN)",
                   "",
                   "                Ru               $09^^^^^",
                   "      Ra = W + ── = $08^^^^^ + ────                           = $11^^^^^ (kN)",
                   "                F                $10",
                   "",
                   "     許容軸方向支持力 ≧ 軸方向力                                   ならば  O.K.",
                   ""});
    WritePullVerdictForms(f, "QSB_KSIJ30.PFM", "QSB_KSIJ31.PFM");
}

// Besides the folder this set needs the job's skin friction code, which decides the wording of
// forms 00 and 01. The other forms do not depend on it: where the terms matter, both wordings are
// written or the text is left as a field.
void WriteKsijFormsQd(CReportData& job)
{
    const std::filesystem::path& f = job.Folder;
    // Shaft terms Ni*Li and 0.5*Cai*Li, or 2*Ni*Li and 0.8*Cai*Li.
    const bool code0 = job.Basic.SkinFrictionCode == FileCode(cal_codes::InnerFriction::SandNClayHalfC);
    WriteQdFormulaForms(f, code0);
    // Unlike the driven set, the heads of the two shaft columns are fields here, because the terms
    // depend on the skin friction code. Whoever places form 14 has to supply both texts.
    WriteKsijSharedForms(f, ",Li,Ni,$01,Ci,$02");
    // Forms 17 and 18 differ by the shaft terms, not by the bearing layer as in the driven set.
    // This one matches code0.
    WriteTextForm(f / "QSB_KSIJ17.PFM", {"      Ru = qd・Ap + ( ΣNi・Li + Σ0.5・Cai・Li )・U"});
    WriteTextForm(f / "QSB_KSIJ18.PFM", {"      Ru = qd・Ap + ( Σ2・Ni・Li + Σ0.8・Cai・Li )・U"});
    WriteQdMethodForms(f);
    // Area and perimeter share one form, and there is no plugging ratio, since the tip term is
    // just qd・Ap. The diameter is therefore filled in twice, as $00 and $02.
    WriteTextForm(f / "QSB_KSIJ25.PFM",
                  {"",
                   "",
                   "             π・B$U2$Z      π x $00^^^$U2$Z",
                   "      Ap =   ───   = ───────                          = $01^^^^^^^^^ (m$U2$Z)",
                   "               4              4",
                   "",
                   "",
                   "      U  = π・B      = π・$02^^^                                 = $03^^^   (m)",
                   ""});
    // With qd = 4500, Ap = 0.19635, shaft totals 100 and 50 and U = 1.571, Ru = 883.6 + 235.6 =
    // 1119.2 kN. The result is in $05, not in $06 as in the driven set, because there is no α
    // field.
    WriteTextForm(f / "QSB_KSIJ26.PFM",
                  {"      Ru = $00^^^^ x $01^^^^^^^^^ + ($02^^^ +$03^^^ ) x $04^^^    = $05^^^^^ (kN)"});
    // Tip resistance alone; the result keeps the number $05 and the fields 02 to 04 drop out.
    WriteTextForm(f / "QSB_KSIJ27.PFM",
                  {"      Ru = $00^^^^ x $01^^^^^^^^^                                 = $05^^^^^ (kN)"});
    // The fields are numbered as in the driven set's form 26: Ru, F, Ra, then the two of the W
    // line.
    WriteTextForm(f / "QSB_KSIJ28.PFM",
                  {"",
                   "            Ru     $00^^^^^",
                   "      Ra = ── = ────                                         = $02^^^^^ (kN)",
                   "            F       $01",
                   "",
                   "      W  ($03^^^)                                                  = $04^^^^^ (kN)",
                   "",
                   "     許容軸方向支持力 ≧ 軸方向力 + 杭の自重                        ならば  O.K.",
                   ""});
    // The same verdict lines as in the driven set, stored two numbers higher.
    WritePushVerdictForms(f, "QSB_KSIJ29.PFM", "QSB_KSIJ30.PFM");
    // Pull-out title for code0; form 32 is the one for the other shaft terms. Both must keep to
    // the wording of form 01, which is chosen by the same code.
    WriteTextForm(f / "QSB_KSIJ31.PFM", {"      Ru = ( ΣNi・Li + Σ0.5・Cai・Li )・U"});
    WriteTextForm(f / "QSB_KSIJ32.PFM", {"      Ru = ( Σ2・Ni・Li + Σ0.8・Cai・Li )・U"});
    // Field numbers as in the driven set's form 29, but the widths are not all equal: Ru in $05
    // has eight characters here and six there, so a format cannot be carried over unchecked.
    WriteTextForm(f / "QSB_KSIJ33.PFM",
                  {"",
                   "      U  = π・B      = π・$00^^^                                 = $01^^^   (m)",
                   "",
                   "      Ru = ($02^^^ +$03^^^ ) x $04^^^                              = $05^^^^^ (kN)",
                   "",
                   "      W  ($06^^^)                                                  = $07^^^^^ (kN)",
                   "",
                   "                Ru                $09^^^^^",
                   "      Ra = W + ── = $08^^^^^ + ────                          = $11^^^^^ (kN)",
                   "                F                $10",
                   "",
                   "     許容軸方向支持力 ≧ 軸方向力                                   ならば  O.K.",
                   ""});
    // Last pair of the set, again O.K. before N.G.; the driven set has these lines as 30 and 31.
    WritePullVerdictForms(f, "QSB_KSIJ34.PFM", "QSB_KSIJ35.PFM");
}

}  // namespace drosset
