// Chapter 7, the check by the horizontal capacity ("保有水平耐力による照査"):
// for each push direction the allowable ductility factor and the capacity at
// the elastic limit, the horizontal capacity Ra as the results window
// computed it (with the slope ratio when it is used), and Ra against the
// seismic demand kh*W. Only kh*W and the comparison are computed here, the
// comparison by the results window's rule.
#include "report/kssa.h"

#include <string>
#include <vector>

#include "common/capacity_rule.h"
#include "common/printf_text.h"
#include "common/pushover_limits.h"
#include "common/rounding.h"
#include "report/report_data.h"

namespace drosset {

namespace {

constexpr const char* kChapterFile = "QSB_07KSSA.PDT";

// Relation of a direction: index 0 when the capacity covers the demand.
constexpr const char* kRelation[2] = {"≦", "> "};
// A line about the check of a direction, in words.
constexpr const char* kNoteForm = "QSB_KSS07.PFM";
// Py as the results window stored it (4 decimals), so that Ra to 0.001 kN
// follows from it by hand.
constexpr const char* kPyFormat = "%9.4f";
// The root as Ra takes it (rounded to 6 decimals): Ra = factor x Py by hand.
constexpr const char* kFactorFormat = "%8.6f";

// The root sign over a formula: a tick and the bar from x = 620 to `barEnd`,
// its top at `top` (page units).
void RootSign(FigureFile& pzk, int top, int barEnd)
{
    pzk.Line(540, top + 100, 545, top + 95, 0, 3);
    pzk.Line(545, top + 95, 570, top + 120, 0, 3);
    pzk.Line(570, top + 120, 620, top, 0, 3);
    pzk.Line(620, top, barEnd, top, 0, 3);
}

// A formula figure: its name alone, its height, the note and the root signs
// as (top, bar end) pairs.
void WriteRootFigure(const std::filesystem::path& path, const char* sizeLine,
                     const std::vector<std::pair<int, int>>& roots)
{
    FigureFile pzk(path, path.filename().string(), sizeLine);
    pzk.Note("特性値（式）ルート");
    for (const auto& [top, barEnd] : roots) RootSign(pzk, top, barEnd);
    pzk.Close();
}

}  // namespace

static void WriteKssaForms(CReportData& job)
{
    WriteRootFigure(job.Folder / "QSB_KSS00.PZK", "46 10", {{280, 1780}});
    WriteRootFigure(job.Folder / "QSB_KSS01.PZK", "46 10", {{280, 1080}});
    WriteRootFigure(job.Folder / "QSB_KSS02.PZK", "46  6", {{80, 1780}, {280, 2330}});
    WriteRootFigure(job.Folder / "QSB_KSS03.PZK", "46  6", {{80, 1080}, {280, 1280}});

    const std::vector<std::string> legendHead = {"", "      R$Sa$Z ≧ k$Sh$ZW", ""};
    const std::vector<std::string> legendTail = {"    ここに",
                                                 "    R$Sa$Z : 保有水平耐力 (kN)",
                                                 "    k$Sh$Z : 照査用標準設計震度",
                                                 "    W  : 自重及び上載荷重 (kN)",
                                                 "   μ$Sa$Z : 許容塑性率"};
    const std::string yieldLine = "    P$Sy$Z : 弾性限度に対応する耐力 (kN)";
    std::vector<std::string> withRatio = legendHead;
    withRatio.insert(withRatio.end(), {"      R$Sa$Z =   2μ$Sa$Z - 1 + θ(μ$Sa$Z - 1)$U2$ZP$Sy$Z", ""});
    withRatio.insert(withRatio.end(), legendTail.begin(), legendTail.end());
    withRatio.insert(withRatio.end(), {"    θ : 荷重－水平変位関係における二次勾配と一次勾配との比", yieldLine, ""});
    WriteTextForm(job.Folder / "QSB_KSS00.PFM", withRatio);

    std::vector<std::string> plain = legendHead;
    plain.insert(plain.end(), {"      R$Sa$Z =   2μ$Sa$Z - 1 P$Sy$Z", ""});
    plain.insert(plain.end(), legendTail.begin(), legendTail.end());
    plain.insert(plain.end(), {yieldLine, ""});
    WriteTextForm(job.Folder / "QSB_KSS01.PFM", plain);

    WriteTextForm(job.Folder / "QSB_KSS02.PFM", {"", "      μ$Sa$Z = $01^", "", "       P$Sy$Z = $02^^^^^^ (kN)"});
    WriteTextForm(job.Folder / "QSB_KSS03.PFM",
                  {"",
                   "            ($01^^^^ - $02^^^^) x $03^^^^",
                   "       θ = ───────────────",
                   "            ($04^^^^ - $05^^^^) x $06^^^^",
                   "",
                   "          = $00^^"});
    WriteTextForm(job.Folder / "QSB_KSS04.PFM",
                  {"",
                   "      R$Sa$Z =   2μ$Sa$Z - 1 + θ(μ$Sa$Z - 1)$U2$ZP$Sy$Z",
                   "",
                   "         =   2 x $00^ - 1 + $01^^ x ($02^ - 1)$U2$Z x $03^^^^^^",
                   "",
                   "         = $05^^^^^ x $06^^^^^^",
                   "",
                   "         = $04^^^^^ (kN)",
                   ""});
    WriteTextForm(job.Folder / "QSB_KSS05.PFM",
                  {"",
                   "      R$Sa$Z =   2μ$Sa$Z - 1 P$Sy$Z",
                   "",
                   "         =   2 x $00^ - 1  x $01^^^^^^",
                   "",
                   "         = $03^^^^^ x $04^^^^^^",
                   "",
                   "         = $02^^^^^ (kN)",
                   ""});
    WriteTextForm(job.Folder / "QSB_KSS06.PFM",
                  {"     k$Sh$ZW = $00^ x $01^^^^^", "", "         = $02^^^^^ $03$04^^^^^  ・・・$05^", ""});
    // The same line for a check that the analysed range cannot settle.
    WriteTextForm(job.Folder / "QSB_KSS08.PFM",
                  {"     k$Sh$ZW = $00^ x $01^^^^^", "", "         = $02^^^^^ $03$04^^^^^  ・・・$05^^^^^^^", ""});
    WriteTextForm(job.Folder / kNoteForm, {"    " + std::string("$00") + std::string(kNoteColumns - 3, '^')});
    WriteTextForm(job.Folder / "QSB_KSS99.PFM", {""});
}

/// Ra of a direction as chapters 7 and 8 print it, to 0.001 kN: the
/// nearest to factor x Py, as the printed formula gives it by hand.
double PrintedRa(const CReportData& job, const CHsigDirection& h) { return RoundNearest(h.Ra, 3, job.RoundRule); }

void WriteKssa(CReportData& job)
{
    WriteKssaForms(job);
    const auto R = [&job](double x) { return RoundJis(x, 3, job.RoundRule); };

    ChapterFile pdt(job.Folder / kChapterFile, "保有水平耐力による照査", job.Header);
    pdt.Heading(0, "耐震性能の照査");
    pdt.PlaceOnNewPage("QSB_KSS99.PFM");
    pdt.Heading(1, "保有水平耐力による照査");
    if (job.UsesRatio())
        pdt.PlaceWithFigure("QSB_KSS00.PFM", 3, "QSB_KSS00.PZK");
    else
        pdt.PlaceWithFigure("QSB_KSS01.PFM", 3, "QSB_KSS01.PZK");

    const double demand = CapacityDemand(job.WeightW, job.KhCheck);
    for (int d = 0; d < 2; ++d) {
        const CHsigDirection& h = job.Hsig[static_cast<std::size_t>(d)];
        const bool withTheta = job.UsesRatio() && h.RRatio > 0;
        const std::vector<std::string> notes = NotesInLines(h.Notes(job.UsesRatio()));
        const std::vector<std::string> verdictNotes =
            NotesInLines(h.VerdictNotes(demand, job.UsesRatio(), FormatLine("%.3f", R(demand))));
        pdt.Heading(1, DirectionCaption(job.Basic.CalDirection, d));
        // The direction's check on one page: its notes, mu_a and Py, theta,
        // Ra and kh W with the verdict and its notes.
        const int checkForms = withTheta ? 4 : 3;
        pdt.Block(static_cast<int>(notes.size() + verdictNotes.size()) + checkForms);
        for (const std::string& note : notes) {
            pdt.Place(kNoteForm);
            pdt.Field(0, "%s", note);
        }
        pdt.Place("QSB_KSS02.PFM");
        pdt.Field(1, "%4.2f", job.Mu);
        pdt.Field(2, kPyFormat, h.Py);

        if (withTheta) {
            // theta = (Pu - Pe) x dy / ((du - dy) x Pe), as the results window
            // took it from these values (displacements to 0.1 mm)
            pdt.Place("QSB_KSS03.PFM");
            pdt.Field(1, "%7.3f", h.LoadUlt);
            pdt.Field(2, "%7.3f", h.LoadElastic);
            pdt.Field(3, "%7.1f", h.DispElastic);
            pdt.Field(4, "%7.1f", h.DispUlt);
            pdt.Field(5, "%7.1f", h.DispElastic);
            pdt.Field(6, "%7.3f", h.LoadElastic);
            pdt.Field(0, "%5.3f", h.RRatio);
            pdt.PlaceWithFigure("QSB_KSS04.PFM", 3, "QSB_KSS02.PZK");
            pdt.Field(0, "%4.2f", job.Mu);
            pdt.Field(1, "%5.3f", h.RRatio);
            pdt.Field(2, "%4.2f", job.Mu);
            pdt.Field(3, kPyFormat, h.Py);
            pdt.Field(4, "%8.3f", PrintedRa(job, h));
            pdt.Field(5, kFactorFormat, h.CapFactor);
            pdt.Field(6, kPyFormat, h.Py);
        } else {
            pdt.PlaceWithFigure("QSB_KSS05.PFM", 3, "QSB_KSS03.PZK");
            pdt.Field(0, "%4.2f", job.Mu);
            pdt.Field(1, kPyFormat, h.Py);
            pdt.Field(2, "%8.3f", PrintedRa(job, h));
            pdt.Field(3, kFactorFormat, h.CapFactor);
            pdt.Field(4, kPyFormat, h.Py);
        }

        // The results window's verdict on the values as held; printed rounded.
        // A direction without a limit is N.G. only from an upper bound of Py.
        const CapacityVerdict verdict = h.Verdict(demand, job.UsesRatio());
        const bool judged = verdict != CapacityVerdict::NotJudged;
        pdt.Place(judged ? "QSB_KSS06.PFM" : "QSB_KSS08.PFM");
        pdt.Field(0, "%s", ExactDecimals(job.KhCheck, 2, 3));
        pdt.Field(1, "%8.3f", R(job.WeightW));
        pdt.Field(2, "%8.3f", R(demand));
        pdt.Field(3, "%-2s", kRelation[CapacityCovers(h.Ra, demand) ? 0 : 1]);
        pdt.Field(4, "%8.3f", PrintedRa(job, h));
        pdt.Field(5, judged ? "%-4s" : "%-8s", VerdictMark(verdict));
        for (const std::string& note : verdictNotes) {
            pdt.Place(kNoteForm);
            pdt.Field(0, "%s", note);
        }
    }
    pdt.Close();
}

}  // namespace drosset
