/*
 * Sets up, releases and commits the state that the job's steps share, and finds piles in the plan
 * grid. The arenas own the records, while the lists hold plain pointers into them, so a pointer is
 * good only until FreeModel. Piles are stored row by row as KuiIndex defines, and the lookups and
 * the pile wording depend on that order. CommitOutputs comes last, once the outputs have been
 * written.
 */
#include "generator/pier_model.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/exchange_files.h"
#include "common/rounding.h"
#include "common/run_sets.h"
#include "platform/run_mark.h"

// A case index of -1 means no examined case; 0 would not do, since it is a valid index. Both M–φ
// lists get their full size here, so a table can be addressed before any point is given.
CPierModel::CPierModel()
{
    CaseIndexPerp.fill(-1);
    CaseIndexPara.fill(-1);
    MphiMoment.assign(kMphiTableCount, {-1.0, -1.0, -1.0});
    MphiCurv.assign(kMphiTableCount, {-1.0, -1.0, -1.0});
}

// Both kinds of input are marked before the commit, so an unreadable one throws while the outputs
// are still temporary.
void CPierModel::CommitOutputs()
{
    // The set names the calculation file it was made from (the run lock
    // keeps it as it was read) and the catalogues installed beside it, whose
    // editions the file's values and the report's names come from.
    std::string whyNot;
    const std::optional<MarkedFile> input = MarkOfFile(Folder / kCalFile, &whyNot);
    if (!input) throw std::runtime_error(std::string(kCalFile) + ": 読めません（" + whyNot + "）");
    std::vector<MarkedFile> inputs = {*input};
    for (const std::string& name : CatalogueFiles()) {
        std::error_code ec;
        // The link itself is tested, not its target: a missing catalogue is skipped, but a broken
        // link goes on to MarkOfFile.
        if (!std::filesystem::exists(std::filesystem::symlink_status(Folder / name, ec))) continue;
        const std::optional<MarkedFile> catalogue = MarkOfFile(Folder / name, &whyNot);
        if (!catalogue) throw std::runtime_error(name + ": 読めません（" + whyNot + "）");
        inputs.push_back(*catalogue);
    }
    std::filesystem::path failed;
    // A nonzero result is the system error code, and failed then names the file for the message.
    if (const int error = Outputs.CommitMarked(Folder / kFrameMarkFile, IsFrameSetFile, &failed, inputs))
        throw std::runtime_error(failed.string() + " ファイルを作成できません（" + SystemReason(error) + "）");
}

void CPierModel::FreeModel()
{
    Piles.clear();
    HeadListPerp.clear();
    HeadListPara.clear();
    for (auto& list : JijyuNodes) list.clear();
    for (auto& list : DeckSpans) list.clear();
    SlabMember = nullptr;
    SlabEndNode = nullptr;
    Sections.clear();
    SoilRows.clear();
    Nodes.clear();
    Members.clear();
    DeckChains.clear();
    DeckMembers.clear();
    BeamDeckNodes.clear();
    ConnectorChains.clear();
    DeckWeightRows.clear();
    PaveEdgeNodes = {nullptr, nullptr};
    Beam.reset();
    Gaibu.reset();
    // Clearing an arena destroys its records, so the lists above are emptied first.
    kuiArena_.Clear();
    zoneArena_.Clear();
    specArena_.Clear();
    layerArena_.Clear();
    nodeArena_.Clear();
    memberArena_.Clear();
    spanArena_.Clear();
    sectionArena_.Clear();
}

// The leading :: reaches the free function; without it the member's own name would hide it.
double CPierModel::RoundJis(double x, int decimals) const { return ::RoundJis(x, decimals, Cal.RoundMethod); }

// With 4 piles per row, row 2 and column 1 give 2 * 4 + 1 = 9, counting from 0.
int CPierModel::KuiIndex(int row, int column) const { return row * Cal.KuiCountPerp + column; }

// Row and column are checked separately because a column past the end of its row could still give
// a valid index, that of a pile in the next row.
CKui& CPierModel::Pile(int row, int column) const
{
    if (row < 0 || row >= Cal.KuiCountPara || column < 0 || column >= Cal.KuiCountPerp)
        throw std::runtime_error("pile row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                                 " lies outside the pile grid of " + std::to_string(Cal.KuiCountPara) + " x " +
                                 std::to_string(Cal.KuiCountPerp) + " piles");
    return *Piles.at(KuiIndex(row, column));
}

std::vector<CKui*> CPierModel::FramePiles() const
{
    std::vector<CKui*> piles;
    if (Cal.CalDirection == StudyDirection::Perp) {
        for (int r = Cal.ExamPerp.First; r <= Cal.ExamPerp.First + Cal.ExamPerp.Extra; ++r)
            for (int c = 0; c < Cal.KuiCountPerp; ++c) piles.push_back(&Pile(r, c));
    } else {
        for (int c = Cal.ExamPara.First; c <= Cal.ExamPara.First + Cal.ExamPara.Extra; ++c)
            for (int r = 0; r < Cal.KuiCountPara; ++r) piles.push_back(&Pile(r, c));
    }
    return piles;
}

// Finds the pile by address and reverses KuiIndex: index 9 with 4 per row is row 3, column 2,
// counted from 1. An unlisted pile gets the bare word, as does a column count of 0, which could
// not be divided by.
std::string CPierModel::PileWords(const CKui& kui) const
{
    const auto at = std::find(Piles.begin(), Piles.end(), &kui);
    if (at == Piles.end() || Cal.KuiCountPerp <= 0) return "杭";
    const int index = static_cast<int>(at - Piles.begin());
    return "法線平行方向 " + std::to_string(index / Cal.KuiCountPerp + 1) + " 列目・法線直角方向 " +
           std::to_string(index % Cal.KuiCountPerp + 1) + " 列目の杭";
}
