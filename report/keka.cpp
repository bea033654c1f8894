// Chapter 8, the results summary ("計算結果一覧"): the check by the horizontal
// capacity of both push directions, and, for each direction whose pile output
// the results window switched on, every pile's axial force against its
// capacity at every reported step, as chapters 7 and 6 decided them, closed
// by a line naming the piles past their capacity at the check step.
#include "report/keka.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/capacity_rule.h"
#include "common/printf_text.h"
#include "common/pushover_limits.h"
#include "common/result_formats.h"
#include "common/rounding.h"
#include "report/kssa.h"
#include "report/report_data.h"

namespace drosset {

namespace {

constexpr const char* kChapterFile = "QSB_08KEKA.PDT";
constexpr const char* kSpacerForm = "QSB_RLT00.PFM";
constexpr const char* kRelation[2] = {"≦", "> "};
// A line about the check of a direction, in words: "右方向  弾性限界に…".
constexpr const char* kNoteForm = "QSB_RLT02.PFM";
constexpr int kNoteWidth = 88;
constexpr int kNoteCaption = 8;  // "%-6s  ": the direction before a note of the capacity check

/// A pile's axial force against its allowable capacity at one reported
/// step, as chapter 6 judged it: pulling |N| against Ra = Ru / 2.5 + W,
/// pushing N + W (the weight of the push-in check) against Ra = Ru / 1.5.
struct BearingRow {
    bool pull = false;
    double demand = 0, ra = 0;  // kN
    bool Exceeds() const { return pull ? !(ra >= demand) : demand > ra; }
};

BearingRow BearingAt(const CKuiData& kui, int d, std::size_t j, int pushWeightMode)
{
    BearingRow row{kui.LoadSenseHistory[d].at(j) != 0, kui.HeadAxialHistory[d].at(j), kui.AllowCapHistory[d].at(j)};
    if (!row.pull)
        row.demand += pushWeightMode != FileCode(cal_codes::PileWeightBasis::Sound) ? kui.Bearing.WeightAfter
                                                                                    : kui.Bearing.WeightBefore;
    return row;
}

/// The piles named in `exceeding` (per studied row, the columns), as the
/// rows above name them: "杭 2, 5, 10列目", with "前列"/"後列" when two rows
/// are studied.
std::string PileNames(const std::vector<std::vector<int>>& exceeding)
{
    std::string names;
    for (std::size_t g = 0; g < exceeding.size(); ++g) {
        const std::vector<int>& columns = exceeding[g];
        if (columns.empty()) continue;
        if (!names.empty()) names += "、";
        const std::string row = StudiedRowCaption(static_cast<int>(exceeding.size()) - 1, static_cast<int>(g));
        names += row.empty() ? "杭" : row + " 杭";
        for (std::size_t k = 0; k < columns.size(); ++k) names += FormatLine(k == 0 ? "%2d" : ", %d", columns[k] + 1);
        names += "列目";
    }
    return names;
}

/// A bearing row's pile: "杭 3列目", and where two rows are studied its row
/// before it ("前列 杭 3列目"), so that the two piles of one place read apart.
std::string PileRowName(int studyRowSpan, int g, int c)
{
    const std::string row = StudiedRowCaption(studyRowSpan, g);
    return (row.empty() ? "" : row + " ") + FormatLine("杭%2d列目", c + 1);
}

/// The lines under a direction's bearing rows: which piles exceed their
/// allowable capacity at the check step, or that none does.
std::vector<std::string> BearingVerdictLines(int checkStep, const std::vector<std::vector<int>>& exceeding)
{
    const std::string step = FormatLine("照査ステップ（第%dステップ）", checkStep + 1);
    const std::string names = PileNames(exceeding);
    if (names.empty()) return {step + "では全ての杭の軸方向力が許容支持力以内です（支持力 O.K.）"};
    return BrokenLines(step + "で許容支持力を超える杭：" + names + "（支持力 N.G.）", kNoteWidth, {", ", "、"});
}

}  // namespace

static void WriteKekaForms(CReportData& job)
{
    const std::filesystem::path& f = job.Folder;
    WriteTextForm(f / kSpacerForm, {""});
    WriteTableForm(
        f / "QSB_RLT01.PFM",
        {.x = 4, .widths = {28, 28}, .rows = {{"3,3", "$01,$02", "1111,1111"}, {"3,3", "$03,$04", "1111,1111"}}});
    WriteTextForm(f / kNoteForm, {"    $00" + std::string(kNoteWidth - 3, '^')});
    // The pile's column holds its row's caption too where two rows are studied.
    const std::vector<int> widths = {job.Basic.StudyRowSpan > 0 ? 16 : 10, 10, 36};
    WriteTableForm(f / "QSB_RLT10.PFM", {.x = 4, .widths = widths, .rows = {{"2,@,@", " $00,@,@", "1111,@,@"}}});
    WriteTableForm(f / "QSB_RLT11.PFM",
                   {.x = 4, .widths = widths, .rows = {{"3,3,3", "$00,$01,$02", "1111,1111,1111"}}});
}

void WriteKeka(CReportData& job)
{
    WriteKekaForms(job);
    const auto R = [&job](double x) { return RoundJis(x, 3, job.RoundRule); };

    ChapterFile pdt(job.Folder / kChapterFile, "計算結果一覧", job.Header);
    pdt.Heading(0, "計算結果一覧");
    pdt.Place(kSpacerForm);

    pdt.Heading(1, "保有水平耐力による照査");
    pdt.Place(kSpacerForm);
    pdt.Place("QSB_RLT01.PFM");
    pdt.Field(1, "%-6s", DirectionCaption(job.Basic.CalDirection, 0));
    pdt.Field(2, "%-6s", DirectionCaption(job.Basic.CalDirection, 1));
    const double demand = CapacityDemand(job.WeightW, job.KhCheck);
    for (int d = 0; d < 2; ++d) {
        const CHsigDirection& h = job.Hsig[static_cast<std::size_t>(d)];
        pdt.Field(3 + d,
                  "%8.3f %-3sRa = %8.3f",
                  R(demand),
                  kRelation[CapacityCovers(h.Ra, demand) ? 0 : 1],
                  PrintedRa(job, h));
    }
    // What each check rests on and what ended each direction; a check that
    // the analysed range cannot settle says so.
    pdt.Place(kSpacerForm);
    for (int d = 0; d < 2; ++d) {
        const CHsigDirection& h = job.Hsig[static_cast<std::size_t>(d)];
        std::vector<std::string> notes = h.Notes(job.UsesRatio());
        for (std::string& note : h.VerdictNotes(demand, job.UsesRatio(), FormatLine("%.3f", R(demand))))
            notes.push_back(std::move(note));
        // The caption on a note's first line; its further lines under its text.
        for (const std::string& note : notes) {
            const std::vector<std::string> lines = NoteLines(note, static_cast<std::size_t>(kNoteWidth - kNoteCaption));
            for (std::size_t k = 0; k < lines.size(); ++k) {
                pdt.Place(kNoteForm);
                pdt.Field(0, "%-6s  %s", k == 0 ? DirectionCaption(job.Basic.CalDirection, d) : "", lines[k]);
            }
        }
    }
    pdt.Place(kSpacerForm);

    pdt.Heading(1, "支持力の検討");
    pdt.Place(kSpacerForm);
    const int perRow = job.Basic.KuiPerRow();
    for (int d = 0; d < 2; ++d) {
        const COutputChoice& out = job.PileOutput[static_cast<std::size_t>(d)];
        if (out.Mode <= Code(result_format::OutputSteps::None)) continue;
        const CHsigDirection& h = job.Hsig[static_cast<std::size_t>(d)];
        std::vector<std::vector<int>> exceeding(static_cast<std::size_t>(job.Basic.StudyRowSpan + 1));
        pdt.Heading(2, DirectionCaption(job.Basic.CalDirection, d));
        pdt.Place(kSpacerForm);
        for (int s = out.FirstStep; s <= out.LastStep; ++s) {
            const std::size_t j = static_cast<std::size_t>(s - out.FirstStep);
            pdt.Block(static_cast<int>(job.KuiList.size()) + 2);
            pdt.Place("QSB_RLT10.PFM");
            pdt.Field(0, "ステップ%d", s + 1);
            for (int g = 0; g <= job.Basic.StudyRowSpan; ++g) {
                for (int c = 0; c < perRow; ++c) {
                    const CKuiData& kui = job.KuiList.at(static_cast<std::size_t>(g * perRow + c));
                    const BearingRow row = BearingAt(kui, d, j, job.KuiWeightMode[0]);
                    pdt.Place("QSB_RLT11.PFM");
                    pdt.Field(0, "%s", PileRowName(job.Basic.StudyRowSpan, g, c));
                    pdt.Field(1, "%s", row.pull ? "引き抜き" : "押し込み");
                    pdt.Field(2, "%8.3f %s Ra = %8.3f", row.demand, kRelation[row.Exceeds() ? 1 : 0], row.ra);
                    if (s == h.ElasticStep && row.Exceeds()) exceeding[static_cast<std::size_t>(g)].push_back(c);
                }
            }
            pdt.Place(kSpacerForm);
        }
        // The bearing verdict of the check step (the step of chapter 7's Py),
        // which the capacity check above does not include.
        if (h.ElasticStep < out.FirstStep || h.ElasticStep > out.LastStep) {
            pdt.Place(kNoteForm);
            pdt.Field(0, "照査ステップ（第%dステップ）は結果画面で指定した出力範囲にありません", h.ElasticStep + 1);
        } else {
            for (const std::string& line : BearingVerdictLines(h.ElasticStep, exceeding)) {
                pdt.Place(kNoteForm);
                pdt.Field(0, "%s", line);
            }
        }
        pdt.Place(kSpacerForm);
    }
    pdt.Close();
}

}  // namespace drosset
