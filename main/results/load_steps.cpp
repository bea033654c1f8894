// What the results window reads as it opens: the study direction and the
// chain counts, the pile and deck step files of every step, the report modes.
#include "main/results/load_steps.h"

#include "common/cal_codes.h"
#include "common/exchange_files.h"
#include "common/result_formats.h"
#include "main/model/helpers.h"
#include "main/model/model.h"
#include "main/results/result_lines.h"
#include "main/results/results_data.h"

#include "platform/textfile.h"
#include "platform/userio.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr int kField = 11;
// Node lines of the step files: position 1-20, axial force 21-40, shear
// 41-60, moment 61-80, state 81-90.
constexpr int kPosColumn = 1, kAxialColumn = 21, kShearColumn = 41, kMomColumn = 61, kStateColumn = 81;
constexpr int kValueWidth = 20, kStateWidth = 10;
constexpr int kNodeLineLength = kStateColumn - 1 + kStateWidth;

std::string StepSuffix(int d, int s) { return (d == 0 ? "1" : "-1") + Format_Zero3(s) + ".dat"; }

/// Reads `count` node lines into nodes first..first+count-1 of direction d,
/// positions shifted by `offset`.
void ReadNodes(ResultLines& file, MomentStep& step, int d, int first, int count, double offset)
{
    const std::size_t size = static_cast<std::size_t>(first + count);
    step.Pos[d].resize(size);
    step.Mom[d].resize(size);
    step.NodeState[d].resize(size);
    double before = 0.0;
    static const std::vector<PrintedField> kRow = ColumnFormatFields(result_format::kForceRow);
    for (int n = first; n < first + count; ++n) {
        file.Next();
        file.ExpectPrinted(kRow);  // only the writer's spelling ("%18.3f", "%9d")
        const double position = file.Real(kPosColumn, kValueWidth);
        // Positions grow along a chain: a line repeated or out of order.
        if (n > first && !(position > before)) {
            file.Fail("位置 " + file.Trimmed(kPosColumn, kValueWidth) +
                      " が前の節点より先にありません(行が重複しているか、順序が違います)");
        }
        before = position;
        step.Pos[d][n] = position + offset;
        file.Real(kAxialColumn, kValueWidth);  // not shown, but in its columns
        file.Real(kShearColumn, kValueWidth);
        step.Mom[d][n] = file.Real(kMomColumn, kValueWidth);
        step.NodeState[d][n] = file.Int(kStateColumn, kStateWidth);
        if (step.NodeState[d][n] < 0 || step.NodeState[d][n] > result_format::kLargestMemberState)
            file.Fail("部材の状態 " + std::to_string(step.NodeState[d][n]) + " が 0～" +
                      std::to_string(result_format::kLargestMemberState) + " の範囲外です");
        file.Ends(kNodeLineLength);
    }
}

/// A chain's header in the step files: its node count in 11 characters,
/// followed by the pile's embedded length where `withLength`.
int16_t ChainHeader(ResultLines& file, bool withLength, double* length)
{
    static const std::vector<PrintedField> kPileHead = ColumnFormatFields(result_format::kPileChainHead);
    static const std::vector<PrintedField> kHead = ColumnFormatFields(result_format::kChainHead);
    file.Next();
    file.ExpectPrinted(withLength ? kPileHead : kHead);
    const int16_t nodes = file.Int(1, kField);
    if (withLength) *length = file.Real(1 + kField, kField);
    file.Ends(withLength ? 2 * kField : kField);
    return nodes;
}

/// A chain's node count from the header just taken. Each node takes a line
/// of its own, so a count beyond the lines that follow, or a negative one,
/// is a damaged file: refused at the header, before anything is sized by it.
int16_t CheckedNodeCount(const ResultLines& file, int16_t nodes)
{
    if (nodes < 0 || static_cast<std::size_t>(nodes) > file.LinesLeft()) {
        file.Fail("節点数 " + std::to_string(nodes) + " は不正です(0 以上で、後に続く " +
                  std::to_string(file.LinesLeft()) + " 行まで)");
    }
    return nodes;
}

MomentStep& StepBlock(MomentChain& chain, int s)
{
    if (s < 0 || static_cast<std::size_t>(s) >= chain.Steps.size()) {
        throw ResultFileError("ステップ " + std::to_string(s) + " の曲げモーメントを入れる場所がありません");
    }
    return chain.Steps[static_cast<std::size_t>(s)];
}

}  // namespace

std::string KuiStepFileName(int d, int s) { return "D" + StepSuffix(d, s); }

std::string JobuStepFileName(int d, int s) { return "jbD" + StepSuffix(d, s); }

bool Read_QqqFiles(const fs::path& folder, ResultsData& data)
{
    try {
        ResultLines hoko(folder / kDirectionFile, kOneLine);
        hoko.Next();
        const std::optional<StudyDirection> direction = ToStudyDirection(hoko.Int(1, kField));
        if (!direction)
            hoko.Fail(std::string(cal_codes::CalDirection.what) + " " + std::to_string(hoko.Int(1, kField)) + " が " +
                      std::to_string(cal_codes::CalDirection.low) + "～" +
                      std::to_string(cal_codes::CalDirection.high) + " の範囲外です");
        data.HokoFlag = *direction;
        hoko.Ends(kField);
        hoko.ExpectEnd();

        ResultLines counts(folder / kPileCountFile, kOneLine);
        counts.Next();
        const int16_t piles = counts.Int(1, kField);
        const int16_t spans = counts.Int(12, kField);
        const int16_t others = counts.Int(23, kField);
        counts.Ends(3 * kField);
        counts.ExpectEnd();
        if (piles < 0 || piles > kMaxResultPiles) {
            counts.Fail("杭の本数 " + std::to_string(piles) + " が 0～" + std::to_string(kMaxResultPiles) +
                        " の範囲外です");
        }
        if (spans < 0) counts.Fail("上部工の部材列数 " + std::to_string(spans) + " が負です");
        if (others < 0) counts.Fail("その他の部材列数 " + std::to_string(others) + " が負です");
        data.KuiCount = piles;
        data.JbSpanCount = spans;
        data.JbOtherCount = others;
        return true;
    } catch (const std::runtime_error& e) {  // ResultFileError, TextFileError
        Show_ResultLoadFailure(e);
        return false;
    }
}

void Alloc_MomentArrays(ResultsData& data)
{
    const std::size_t blocks = static_cast<std::size_t>(std::max(data.StepRows[0], data.StepRows[1])) + 1;
    const auto fresh = [&](MomentChain& chain) {
        chain = MomentChain{};
        chain.ChainStepRows[0] = data.StepRows[0];
        chain.ChainStepRows[1] = data.StepRows[1];
        chain.Steps.assign(blocks, MomentStep{});
    };
    data.KuiMoment.resize(static_cast<std::size_t>(std::max<int16_t>(data.KuiCount, 0)));
    for (MomentChain& pile : data.KuiMoment) fresh(pile);
    fresh(data.JobuMoment);
    data.JbNodeCount = 0;
    data.JbLastNode = -1;
}

namespace {

/// The chains of a step file as its own headers count them; nothing when the
/// file does not split into chains.
std::optional<int> ChainsInFile(const fs::path& path, bool withLength)
{
    try {
        ResultLines file(path);
        int chains = 0;
        double length = 0.0;
        while (!file.AtEnd()) {
            const int16_t nodes = CheckedNodeCount(file, ChainHeader(file, withLength, &length));
            for (int n = 0; n < nodes; ++n) file.Next();
            ++chains;
        }
        return chains;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

/// A step file that failed but splits whole into another number of chains
/// than "pilnumber.qqq" gives is sound: the count is at fault, and the
/// failure names that file. Otherwise the step file's own failure stands.
void NameTheCountAtFault(const fs::path& stepFile, bool piles, int expected)
{
    const std::optional<int> chains = ChainsInFile(stepFile, piles);
    if (!chains || *chains == expected) return;
    const std::string what = piles ? "杭の本数 " : "上部工とその他の部材列数の和 ";
    throw ResultFileError(std::string(kPileCountFile) + " 1行目: " + what + std::to_string(expected) + " が " +
                          stepFile.filename().string() + " の" + (piles ? "杭" : "部材列") + "の数 " +
                          std::to_string(*chains) + " と違います");
}

}  // namespace

namespace {

void Read_KuiStepChains(const fs::path& folder, ResultsData& data, int d, int s)
{
    ResultLines file(folder / KuiStepFileName(d, s));
    for (MomentChain& pile : data.KuiMoment) {
        double length = 0.0;
        const int16_t nodes = CheckedNodeCount(file, ChainHeader(file, true, &length));
        pile.NodeCount = nodes;
        pile.LastNode = static_cast<int16_t>(nodes - 1);
        pile.HeadValue = length;
        MomentStep& step = StepBlock(pile, s);
        step.Pos[d].clear();
        step.Mom[d].clear();
        step.NodeState[d].clear();
        ReadNodes(file, step, d, 0, nodes, 0.0);
    }
    file.ExpectEnd();
}

void Read_JobuStepChains(const fs::path& folder, ResultsData& data, int d, int s)
{
    ResultLines file(folder / JobuStepFileName(d, s));
    MomentStep& step = StepBlock(data.JobuMoment, s);
    step.Pos[d].clear();
    step.Mom[d].clear();
    step.NodeState[d].clear();
    int n = 0;
    double offset = 0.0;  // each span starts where the one before it ended
    for (int span = 0; span < data.JbSpanCount; ++span) {
        const int16_t count = CheckedNodeCount(file, ChainHeader(file, false, nullptr));
        // The window counts the deck's nodes in 16 bits.
        if (n + count > std::numeric_limits<int16_t>::max()) {
            file.Fail("節点数 " + std::to_string(count) + " は不正です(" + std::to_string(n) +
                      " 節点の後、上部工の節点は合わせて " + std::to_string(std::numeric_limits<int16_t>::max()) +
                      " まで)");
        }
        ReadNodes(file, step, d, n, count, offset);
        n += count;
        if (count > 0) offset = step.Pos[d][static_cast<std::size_t>(n - 1)];
    }
    // The connector chains follow the deck's: not shown, but in their place.
    MomentStep others;
    for (int chain = 0; chain < data.JbOtherCount; ++chain) {
        const int16_t count = CheckedNodeCount(file, ChainHeader(file, false, nullptr));
        ReadNodes(file, others, d, 0, count, 0.0);
    }
    file.ExpectEnd();
    data.JbNodeCount = static_cast<int16_t>(n);
    data.JbLastNode = static_cast<int16_t>(n - 1);
    data.JobuMoment.NodeCount = data.JbNodeCount;
    data.JobuMoment.LastNode = data.JbLastNode;
}

}  // namespace

void Read_KuiStepFile(const fs::path& folder, ResultsData& data, int d, int s)
{
    try {
        Read_KuiStepChains(folder, data, d, s);
    } catch (const ResultFileError&) {
        NameTheCountAtFault(folder / KuiStepFileName(d, s), true, data.KuiCount);
        throw;
    }
}

void Read_JobuStepFile(const fs::path& folder, ResultsData& data, int d, int s)
{
    try {
        Read_JobuStepChains(folder, data, d, s);
    } catch (const ResultFileError&) {
        NameTheCountAtFault(folder / JobuStepFileName(d, s), false, data.JbSpanCount + data.JbOtherCount);
        throw;
    }
}

bool Read_StepFiles(const fs::path& folder, ResultsData& data)
{
    try {
        for (int d = 0; d < 2; ++d) {
            for (int s = 0; s < data.StepRows[d]; ++s) {
                Read_KuiStepFile(folder, data, d, s);
                Read_JobuStepFile(folder, data, d, s);
            }
        }
        return true;
    } catch (const std::runtime_error& e) {  // ResultFileError, TextFileError
        Show_ResultLoadFailure(e);
        return false;
    }
}

void Read_GlfData(const fs::path& folder, ResultsData& data)
{
    int16_t modes[kMomentTabs];
    try {
        ResultLines file(folder / "GLF_DATA", kOneLine);
        file.Next();
        for (int t = 0; t < kMomentTabs; ++t) {
            modes[t] = file.Int(1 + kField * t, kField);
            if (modes[t] < 0 || modes[t] > result_format::kLargestOutputMode)
                file.Fail("出力の指定 " + std::to_string(modes[t]) + " は不正です(0～" +
                          std::to_string(result_format::kLargestOutputMode) + ")");
        }
        file.Ends(kField * kMomentTabs);
        file.ExpectEnd();
    } catch (const MissingFileError&) {
        // Installed with the program; without it every tab reports the elastic limit.
        std::fill(std::begin(modes), std::end(modes), int16_t{1});
    } catch (const std::runtime_error& e) {  // ResultFileError, TextFileError
        std::fill(std::begin(modes), std::end(modes), int16_t{1});
        Ui().MessageBox(
            std::string(kReportModesReset) + "\n" + e.what(), App.AppTitle, MsgButtons::Ok, MsgIcon::Exclamation);
    }
    std::copy(std::begin(modes), std::end(modes), data.ReportMode);
}
