// The section-force output choice of the results window ("KJGRAPH.DAT"),
// the chain counts of the engine ("pilnumber.qqq") and its step files of one
// step and direction ("D" and "H" for the piles, "jbD" and "jbH" for the
// superstructure chains). Every file is checked when it is opened: a missing file, a
// step outside the history, or a point count beyond the lines present is a
// fatal input error naming the file.
#include "report/read_steps.h"

#include <limits>
#include <string>
#include <vector>

#include "common/printf_text.h"
#include "common/result_formats.h"
#include "report/report_data.h"
#include "report/result_input.h"

namespace drosset {

namespace {

constexpr int kOutputLines = 4;  // piles d0, piles d1, superstructure d0, superstructure d1

// The lines of the files, as their writers print them.
const LineFormat kChoiceLine = PatternFields(result_format::kOutputChoiceLine, result_format::kWindowFieldWidth);
const LineFormat kCountLine = ColumnFormatFields(result_format::kChainCounts);
constexpr std::size_t kCountLines = 1;  // "pilnumber.qqq" is its one line
const LineFormat kPileHead = ColumnFormatFields(result_format::kPileChainHead);
const LineFormat kChainHead = ColumnFormatFields(result_format::kChainHead);
const LineFormat kForceRow = ColumnFormatFields(result_format::kForceRow);
const LineFormat kDispRow = ColumnFormatFields(result_format::kDispRow);

/// The step files of one step: forces and displacements of the same chains,
/// point by point. Each chain's block is its point count, then one row per
/// point from the chain's start: the displacement file repeats the count and
/// the positions, and the positions grow along the chain, so that a row
/// repeated, lost or moved is refused at the first row out of place.
class StepFilePair {
public:
    StepFilePair(const std::filesystem::path& forces, const std::filesystem::path& disps)
        : forces_(forces, FieldLayout::Columns),
          disps_(disps, FieldLayout::Columns)
    {
    }

    /// The next chain's block; `headValue`, where given, takes the header's
    /// field after the count (a pile's embedded length).
    CDiagramData Chain(const LineFormat& forceHead, double* headValue)
    {
        const std::size_t at = forces_.size() - forces_.Left();
        Fields header = forces_.NextFields(forceHead);
        const int n = forces_.CheckedCount(at, header.Int(), static_cast<long>(forces_.Left()), "点数");
        if (headValue != nullptr) *headValue = header.Real();
        header.End();
        const std::size_t dispAt = disps_.size() - disps_.Left();
        Fields dispHeader = disps_.NextFields(kChainHead);
        if (dispHeader.Int() != n)
            disps_.Refuse(dispAt, "点数が " + forces_.name() + " の " + std::to_string(n) + " と違います");
        dispHeader.End();
        CDiagramData series;
        for (int i = 0; i < n; ++i) {
            const std::size_t row = forces_.size() - forces_.Left();
            Fields force = forces_.NextFields(kForceRow);
            const std::string position = force.Text();
            const double pos = CheckedReal(position, forces_.Where(row));
            if (i > 0 && !(pos > series.Pos.back()))
                forces_.Refuse(row,
                               "位置 " + position + " が前の点より先にありません(行が重複しているか、順序が違います)");
            series.Pos.push_back(pos);
            series.Axial.push_back(force.Real());
            series.Shear.push_back(force.Real());
            series.Moment.push_back(force.Real());
            forces_.CheckedCount(row, force.Int(), result_format::kLargestMemberState, "部材の状態");  // not reported
            force.End();
            const std::size_t dispRow = disps_.size() - disps_.Left();
            Fields disp = disps_.NextFields(kDispRow);
            if (disp.Text() != position)
                disps_.Refuse(dispRow, "位置が " + forces_.name() + " の " + position + " と違います");
            disp.Real();  // axial, horizontal (reported), rotation
            series.Disp.push_back(disp.Real());
            disp.Real();
            disp.End();
        }
        return series;
    }

    /// The forces file holds a further chain's block; otherwise the count
    /// of chains taken from `countFile` is refused, naming both files.
    void ExpectChain(int taken, int count, const char* countFile, const char* what) const
    {
        if (forces_.Left() > 0) return;
        throw FatalInputError(ChainCountText(taken, count, countFile, what));
    }

    /// Once `count` chains are taken, the forces file holds no further
    /// block: the blocks left are read whole (a block out of shape is
    /// refused as the step file's) and their number refused with the count
    /// of `countFile`, naming both files.
    void ExpectNoFurtherChain(int count, const char* countFile, const char* what, const LineFormat& head)
    {
        int blocks = count;
        for (; forces_.Left() > 0; ++blocks) Chain(head, nullptr);
        if (blocks != count) throw FatalInputError(ChainCountText(blocks, count, countFile, what));
    }

    /// Both files hold no line after the last chain.
    void ExpectEnd() const
    {
        forces_.ExpectEnd();
        disps_.ExpectEnd();
    }

private:
    /// "<countFile>: <what> <count> が <forces file> の <blocks> 個と合いません".
    std::string ChainCountText(int blocks, int count, const char* countFile, const char* what) const
    {
        return std::string(countFile) + ": " + what + " " + std::to_string(count) + " が " + forces_.name() +
               " の部材列 " + std::to_string(blocks) + " 個と合いません(どちらかのファイルが壊れています)";
    }

    ResultLines forces_;
    ResultLines disps_;
};

/// Name of a step file: the prefix, the direction sign (1, -1), the step in
/// at least three digits and ".dat" ("D1005.dat", "H-1012.dat").
std::string StepFileName(const char* prefix, int d, int step)
{
    const char* pad = step < 10 ? "00" : step < 100 ? "0" : "";
    return FormatLine("%s%d%s%d.dat", prefix, d == 0 ? 1 : -1, pad, step);
}

}  // namespace

void ReadKjGraph(CReportData& job)
{
    ResultLines in(job.Folder / kOutputChoiceFile, FieldLayout::Columns, kOutputLines);
    for (int line = 0; line < kOutputLines; ++line) {
        const int d = line % 2;
        COutputChoice& choice = line < 2 ? job.PileOutput[d] : job.DeckOutput[d];
        Fields f = in.NextFields(kChoiceLine);
        choice.FirstStep = f.Int();
        choice.LastStep = f.Int();
        choice.Mode =
            in.CheckedCount(static_cast<std::size_t>(line), f.Int(), result_format::kLargestOutputMode, "出力の指定");
        f.End();
        const CHsigDirection& h = job.Hsig[static_cast<std::size_t>(d)];
        // A step of the history (0 .. its last), or -1 where the list shows none.
        for (const int step : {choice.FirstStep, choice.LastStep})
            if (step < -1 || step > h.StepCount() - 1)
                in.Refuse(static_cast<std::size_t>(line),
                          "ステップ " + std::to_string(step) + " は " + HsigFile(d) + " のステップ(-1～" +
                              std::to_string(h.StepCount() - 1) + ")にありません");
        if (choice.Mode == Code(result_format::OutputSteps::ElasticLimit))
            choice.FirstStep = choice.LastStep = h.ElasticStep;
        if (choice.Mode <= Code(result_format::OutputSteps::None) || choice.FirstStep > choice.LastStep)
            continue;  // no step reported
        // Every reported step needs its step files; the history has steps 0..n-1.
        const long last = h.StepCount() - 1;
        in.CheckedCount(static_cast<std::size_t>(line), choice.FirstStep, last, "ステップ");
        in.CheckedCount(static_cast<std::size_t>(line), choice.LastStep, last, "ステップ");
    }
    in.ExpectEnd();
}

/// Fills every pile of KuiList from the step files of step s, direction d
/// ("D" and "H" files): Series, HeadSeries and EmbedTop.
void ReadPileStep(CReportData& job, int d, int s)
{
    StepFilePair files(job.Folder / StepFileName("D", d, s), job.Folder / StepFileName("H", d, s));
    for (CKuiData& kui : job.KuiList) {
        files.ExpectChain(
            static_cast<int>(&kui - job.KuiList.data()), static_cast<int>(job.KuiList.size()), kShgnFile, "杭の数");
        kui.Series = files.Chain(kPileHead, &kui.EmbedTop);
        kui.BuildHeadSeries();
    }
    files.ExpectNoFurtherChain(static_cast<int>(job.KuiList.size()), kShgnFile, "杭の数", kPileHead);
    files.ExpectEnd();
}

/// The number of superstructure chains ("pilnumber.qqq", its second value).
void ReadPilNumber(CReportData& job)
{
    ResultLines in(job.Folder / kPileCountFile, FieldLayout::Columns, kCountLines);
    Fields f = in.NextFields(kCountLine);
    // Pile chains: one block each in the "D" and "H" files, as KuiList.
    const int piles = f.Int();
    if (piles != static_cast<int>(job.KuiList.size()))
        in.Refuse(0,
                  "杭の数 " + std::to_string(piles) + " が " + kShgnFile + " の杭の数 " +
                      std::to_string(job.KuiList.size()) + " と違います(どちらかのファイルが壊れています)");
    // A count beyond the blocks present ends the step file early (ReadDeckStep).
    job.DeckChainCount = in.CheckedCount(0, f.Int(), std::numeric_limits<int>::max(), "上部工の部材列数");
    job.ConnectorChainCount = in.CheckedCount(0, f.Int(), std::numeric_limits<int>::max(), "その他の部材列数");
    f.End();
    in.ExpectEnd();
}

/// Fills DeckChainList from the step files of step s, direction d ("jbD"
/// and "jbH" files): Pos, Disp, Moment and Shear of every chain.
void ReadDeckStep(CReportData& job, int d, int s)
{
    StepFilePair files(job.Folder / StepFileName("jbD", d, s), job.Folder / StepFileName("jbH", d, s));
    std::vector<CDiagramData> chains;
    for (int c = 0; c < job.DeckChainCount; ++c) {
        files.ExpectChain(c, job.DeckChainCount, kPileCountFile, "上部工の部材列数");
        CDiagramData chain = files.Chain(kChainHead, nullptr);
        chain.Axial.clear();  // the axial force is not reported
        chains.push_back(std::move(chain));
    }
    // The connector chains follow the superstructure's: not reported, but in their place.
    for (int c = 0; c < job.ConnectorChainCount; ++c) {
        files.ExpectChain(
            job.DeckChainCount + c, job.DeckChainCount + job.ConnectorChainCount, kPileCountFile, "部材列数");
        files.Chain(kChainHead, nullptr);
    }
    files.ExpectNoFurtherChain(job.DeckChainCount + job.ConnectorChainCount, kPileCountFile, "部材列数", kChainHead);
    files.ExpectEnd();
    job.DeckChainList = std::move(chains);
}

}  // namespace drosset
