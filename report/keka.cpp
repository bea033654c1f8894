// Chapter 8, the results summary ("計算結果一覧"): the check by the horizontal
// capacity of both push directions, and, for each direction whose pile output
// the results window switched on, every pile's axial force against its
// capacity at every reported step, as chapters 7 and 6 decided them.
#include <string>
#include <vector>

#include "common/capacity_rule.h"
#include "common/printf_text.h"
#include "common/pushover_limits.h"
#include "common/rounding.h"
#include "report/report_data.h"

namespace drosset {

namespace {

constexpr const char* kChapterFile = "QSB_08KEKA.PDT";
constexpr const char* kSpacerForm = "QSB_RLT00.PFM";
constexpr const char* kRelation[2] = {"≦", "> "};
// A line about the check of a direction, in words: "右方向  弾性限界に…".
constexpr const char* kNoteForm = "QSB_RLT02.PFM";
constexpr int kNoteWidth = 88;

}  // namespace

void CReportData::WriteKekaForms()
{
    const std::filesystem::path& f = Folder;
    WriteTextForm(f / kSpacerForm, {""});
    WriteTableForm(
        f / "QSB_RLT01.PFM",
        {.x = 4, .widths = {28, 28}, .rows = {{"3,3", "$01,$02", "1111,1111"}, {"3,3", "$03,$04", "1111,1111"}}});
    WriteTextForm(f / kNoteForm, {"    $00" + std::string(kNoteWidth - 3, '^')});
    WriteTableForm(f / "QSB_RLT10.PFM", {.x = 4, .widths = {10, 10, 36}, .rows = {{"2,@,@", " $00,@,@", "1111,@,@"}}});
    WriteTableForm(f / "QSB_RLT11.PFM",
                   {.x = 4, .widths = {10, 10, 36}, .rows = {{"3,3,3", "$00,$01,$02", "1111,1111,1111"}}});
}

void CReportData::WriteKeka()
{
    WriteKekaForms();
    const auto R = [this](double x) { return RoundJis(x, 3, RoundRule); };

    ChapterFile pdt(Folder / kChapterFile, "計算結果一覧", Header);
    pdt.Heading(0, "計算結果一覧");
    pdt.Place(kSpacerForm);

    pdt.Heading(1, "保有水平耐力による照査");
    pdt.Place(kSpacerForm);
    pdt.Place("QSB_RLT01.PFM");
    pdt.Field(1, "%-6s", DirectionCaption(Basic.CalDirection, 0));
    pdt.Field(2, "%-6s", DirectionCaption(Basic.CalDirection, 1));
    const double demand = CapacityDemand(WeightW, KhCheck);
    for (int d = 0; d < 2; ++d) {
        const CHsigDirection& h = Hsig[static_cast<std::size_t>(d)];
        pdt.Field(
            3 + d, "%8.3f %-3sRa = %8.3f", R(demand), kRelation[CapacityCovers(h.Ra, demand) ? 0 : 1], PrintedRa(h));
    }
    // What each check rests on and what ended each direction; a check that
    // the analysed range cannot settle says so.
    pdt.Place(kSpacerForm);
    for (int d = 0; d < 2; ++d) {
        const CHsigDirection& h = Hsig[static_cast<std::size_t>(d)];
        std::vector<std::string> notes = h.Notes(UseRFlag != 0);
        for (std::string& note : h.VerdictNotes(demand, UseRFlag != 0, FormatLine("%.3f", R(demand))))
            notes.push_back(std::move(note));
        for (const std::string& note : notes) {
            pdt.Place(kNoteForm);
            pdt.Field(0, "%-6s  %s", DirectionCaption(Basic.CalDirection, d), note);
        }
    }
    pdt.Place(kSpacerForm);

    pdt.Heading(1, "支持力の検討");
    pdt.Place(kSpacerForm);
    const int perRow = Basic.KuiPerRow();
    for (int d = 0; d < 2; ++d) {
        const COutputChoice& out = PileOutput[static_cast<std::size_t>(d)];
        if (out.Mode <= 0) continue;
        pdt.Heading(2, DirectionCaption(Basic.CalDirection, d));
        pdt.Place(kSpacerForm);
        for (int s = out.FirstStep; s <= out.LastStep; ++s) {
            const std::size_t j = static_cast<std::size_t>(s - out.FirstStep);
            pdt.Block(static_cast<int>(KuiList.size()) + 2);
            pdt.Place("QSB_RLT10.PFM");
            pdt.Field(0, "ステップ%d", s + 1);
            for (int g = 0; g <= Basic.StudyRowSpan; ++g) {
                for (int c = 0; c < perRow; ++c) {
                    const CKuiData& kui = KuiList.at(static_cast<std::size_t>(g * perRow + c));
                    const bool pull = kui.LoadSenseHistory[d].at(j) != 0;
                    const double n = kui.HeadAxialHistory[d].at(j);
                    const double ra = kui.AllowCapHistory[d].at(j);
                    pdt.Place("QSB_RLT11.PFM");
                    pdt.Field(0, "杭%2d列目", c + 1);
                    pdt.Field(1, "%s", pull ? "引き抜き" : "押し込み");
                    if (pull) {
                        pdt.Field(2, "%8.3f %s Ra = %8.3f", n, kRelation[ra >= n ? 0 : 1], ra);
                    } else {
                        // The pushing demand adds the pile's weight in the corrosion state of the push-in check.
                        const double w = KuiWeightMode[0] != 0 ? kui.Bearing.WeightAfter : kui.Bearing.WeightBefore;
                        const double pushing = n + w;
                        pdt.Field(2, "%8.3f %s Ra = %8.3f", pushing, kRelation[pushing > ra ? 1 : 0], ra);
                    }
                }
            }
            pdt.Place(kSpacerForm);
        }
    }
    pdt.Close();
}

}  // namespace drosset
