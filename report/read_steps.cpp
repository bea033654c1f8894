// The section-force output choice of the results window ("KJGRAPH.DAT"),
// the chain counts of the engine ("pilnumber.qqq") and its step files of one
// step and direction ("D" and "H" for the piles, "jbD" and "jbH" for the
// superstructure chains). Every file is checked when it is opened: a missing file, a
// step outside the history, or a point count beyond the lines present is a
// fatal input error naming the file.
#include <limits>
#include <string>
#include <vector>

#include "common/printf_text.h"
#include "report/report_data.h"
#include "report/result_input.h"

namespace drosset {

namespace {

constexpr int kOutputLines = 4;  // piles d0, piles d1, superstructure d0, superstructure d1

/// Name of a step file: the prefix, the direction sign (1, -1), the step in
/// at least three digits and ".dat" ("D1005.dat", "H-1012.dat").
std::string StepFileName(const char* prefix, int d, int step)
{
    const char* pad = step < 10 ? "00" : step < 100 ? "0" : "";
    return FormatLine("%s%d%s%d.dat", prefix, d == 0 ? 1 : -1, pad, step);
}

}  // namespace

void CReportData::ReadKjGraph()
{
    ResultLines in(Folder / kOutputChoiceFile);
    for (int line = 0; line < kOutputLines; ++line) {
        const int d = line % 2;
        COutputChoice& choice = line < 2 ? PileOutput[d] : DeckOutput[d];
        Fields f = in.NextFields();
        choice.FirstStep = f.Int();
        choice.LastStep = f.Int();
        choice.Mode = f.Int();
        const CHsigDirection& h = Hsig[static_cast<std::size_t>(d)];
        if (choice.Mode == 1) choice.FirstStep = choice.LastStep = h.ElasticStep;  // the elastic limit alone
        if (choice.Mode <= 0 || choice.FirstStep > choice.LastStep) continue;      // no step reported
        // Every reported step needs its step files; the history has steps 0..n-1.
        const long last = h.StepCount() - 1;
        in.CheckedCount(static_cast<std::size_t>(line), choice.FirstStep, last, "ステップ");
        in.CheckedCount(static_cast<std::size_t>(line), choice.LastStep, last, "ステップ");
    }
}

void CReportData::ReadPileStep(int d, int s)
{
    ResultLines forces(Folder / StepFileName("D", d, s));
    ResultLines disps(Folder / StepFileName("H", d, s));
    for (CKuiData& kui : KuiList) {
        const std::size_t head = forces.size() - forces.Left();
        Fields header = forces.NextFields();
        const int n = forces.CheckedCount(head, header.Int(), static_cast<long>(forces.Left()), "点数");
        kui.EmbedTop = header.Real();
        disps.Next();  // the pile's header there repeats the count
        CDiagramData& series = kui.Series;
        series = CDiagramData{};
        for (int i = 0; i < n; ++i) {
            Fields force = forces.NextFields();
            series.Pos.push_back(force.Real());
            series.Axial.push_back(force.Real());
            series.Shear.push_back(force.Real());
            series.Moment.push_back(force.Real());
            Fields disp = disps.NextFields();
            disp.Text();
            disp.Text();
            series.Disp.push_back(disp.Real());
        }
        kui.BuildHeadSeries();
    }
}

void CReportData::ReadPilNumber()
{
    ResultLines in(Folder / kPileCountFile);
    Fields f = in.NextFields();
    f.Int();  // pile chains: one block each in the "D" and "H" files, as KuiList
    // A count beyond the blocks present ends the step file early (ReadDeckStep).
    DeckChainCount = in.CheckedCount(0, f.Int(), std::numeric_limits<int>::max(), "上部工の部材列数");
}

void CReportData::ReadDeckStep(int d, int s)
{
    ResultLines forces(Folder / StepFileName("jbD", d, s));
    ResultLines disps(Folder / StepFileName("jbH", d, s));
    std::vector<CDiagramData> chains;
    for (int c = 0; c < DeckChainCount; ++c) {
        const std::size_t head = forces.size() - forces.Left();
        Fields header = forces.NextFields();
        const int n = forces.CheckedCount(head, header.Int(), static_cast<long>(forces.Left()), "点数");
        disps.Next();  // the chain's header there repeats the count
        CDiagramData& chain = chains.emplace_back();
        for (int i = 0; i < n; ++i) {
            Fields force = forces.NextFields();
            chain.Pos.push_back(force.Real());
            force.Text();  // the axial force is not reported
            chain.Shear.push_back(force.Real());
            chain.Moment.push_back(force.Real());
            Fields disp = disps.NextFields();
            disp.Text();
            disp.Text();
            chain.Disp.push_back(disp.Real());
        }
    }
    DeckChainList = std::move(chains);
}

}  // namespace drosset
