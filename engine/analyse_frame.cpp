// The steps of one engine run in their order: read, prepare, analyse by the
// model's calculation method, commit the results.
#include "engine/analyse_frame.h"

#include "common/crlf_file.h"
#include "common/exchange_files.h"
#include "common/printf_text.h"
#include "common/run_sets.h"
#include "engine/capacity.h"
#include "engine/fatal_error.h"
#include "engine/frame_method.h"
#include "engine/pile_springs.h"
#include "engine/read_frame.h"
#include "engine/subdivide.h"
#include "engine/subgrade.h"
#include "engine/transfer_method.h"
#include "engine/write_results.h"
#include "platform/run_mark.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tornquil {

void AnalyseFrame(CFrameAnalysis& job)
{
    ReadFrameFile(job);
    // A frame model of another run, or one cut short, is not analysed.
    if (const std::string fault = FrameSetFault(job.Folder); !fault.empty()) throw FatalInputError(fault);
    PrepareKui(job);
    if (job.ElementPitch > 0.0) {
        double pieces = 0.0;
        for (const auto& m : job.FileBuzaiList) pieces += m->ClearLength / job.ElementPitch + 1.0;
        if (pieces > kMaxPieces) {
            throw FatalInputError(std::string(kFrameFile) + ": 杭の分割長 " + FormatLine("%.10g", job.ElementPitch) +
                                  " m で部材の分割数が " + FormatLine("%.0f", std::ceil(pieces)) + " になり、上限 " +
                                  FormatLine("%.0f", kMaxPieces) + " を超えます(部材の長さと分割長を確認してください)");
        }
        RefuseFinePileCuts(job);
        SubdivideKui(job);
    } else {
        UseFileMembers(job);
    }
    MarkLoadedNodes(job);
    CountHinges(job);
    SetKuiBeta(job);
    ComputeKuiCapacity(job);
    SetFileMemberSubgrade(job);
    WriteModelLists(job);

    int result = 0;
    switch (job.CalcMethod) {
    case CalculationMethod::Frame: result = RunFrame(job); break;
    case CalculationMethod::TransferFrame: result = RunTransferFrame(job); break;
    case CalculationMethod::Transfer: result = RunTransfer(job); break;
    }
    WriteFlagFile(job, result);
}

void RefuseFinePileCuts(const CFrameAnalysis& job)
{
    for (const auto& chain : job.PileList) {
        double pieces = 0.0;
        for (const CFrameMember* m : chain->FileBuzai)
            pieces += m->PileLineFlag == 1 ? m->ClearLength / job.ElementPitch + 1.0 : 1.0;
        if (pieces > kMaxPilePieces) {
            throw FatalInputError(
                LinePlace(chain->LineNo) + "の杭: 分割長 " + FormatLine("%.10g", job.ElementPitch) + " m で " +
                FormatLine("%.0f", std::ceil(pieces)) + " 個の部材に分かれ、上限 " +
                FormatLine("%.0f", kMaxPilePieces) +
                " を超えます。これより細かい分割では健全な骨組でも連立方程式の軸が計算の精度を下回ることがあり、"
                "不安定な骨組と区別できません(分割長を大きくしてください)");
        }
    }
}

void MarkLoadedNodes(CFrameAnalysis& job)
{
    for (CFrameNode* n : job.SttenList) {
        if (n->Load[0] != 0.0) {
            n->Loaded = 1;
            n->GivenH = n->Load[0];
        }
    }
}

void SetKuiBeta(CFrameAnalysis& job)
{
    for (std::size_t r = 0; r < job.PileList.size(); ++r) {
        CPile* pile = job.PileList[r].get();
        if (!(pile->FileBuzai.front()->NValue > 0.0)) continue;
        ComputeBeta(*pile);
        // Beta 0: no layer of the embedded part adds to the mean alpha E0,
        // and a road-bridge Kh over sqrt(D / beta) would be 0.
        const auto roadBridge = [](const CFrameMember* m) {
            const auto method = m->Doso->Method();
            return m->NValue > 0.0 &&
                   (method == cal_codes::KhMethod::RoadBridgeN || method == cal_codes::KhMethod::RoadBridgeE0);
        };
        if (pile->Beta == 0.0 && std::any_of(pile->FileBuzai.begin(), pile->FileBuzai.end(), roadBridge)) {
            throw FatalInputError(
                "杭 " + std::to_string(r + 1) +
                ": 地中部に N 値を入力した層も「E0値→Kh値(道路橋示方書)」で E0 を入力した層もなく"
                "(粘着力から求める N 値は数えません)、杭の特性値 β が求まらないため、道路橋示方書による Kh 値を"
                "計算できません。地中部のいずれかの層に N 値か E0 を入力するか、道路橋示方書による層の "
                "Kh値の計算方法をほかの方法にしてください");
        }
        for (CFrameMember* m : pile->FileBuzai) m->PileBeta = pile->Beta;
        for (CFrameMember* m : pile->Buzai) m->PileBeta = pile->Beta;
    }
}

void ComputeKuiCapacity(CFrameAnalysis& job)
{
    for (auto& pile : job.PileList) {
        if (pile->FileBuzai.front()->NValue > 0.0) ComputeCapacity(*pile);
    }
}

void WriteFlagFile(CFrameAnalysis& job, int result)
{
    const auto path = job.Folder / kFlagFile;
    const auto refuse = [](const std::filesystem::path& file, int error) {
        return FatalInputError(file.string() + " に書き込めません（" + SystemReason(error) + "）");
    };
    if (const int error = job.Outputs.Add(path, CrLfBytes(std::to_string(result) + "\n"))) throw refuse(path, error);
    // The results name the frame model they were computed from (the run
    // lock keeps it as it was read); the earlier run's result files that
    // this one did not write go.
    std::string whyNot;
    const std::optional<MarkedFile> input = MarkOfFile(job.Folder / kFrameFile, &whyNot);
    if (!input) throw FatalInputError(std::string(kFrameFile) + ": 読めません（" + whyNot + "）");
    // The results window's set was made from the results replaced now: its
    // mark goes once this set stands whole, so that a commit that fails
    // leaves the earlier run whole with it.
    std::filesystem::path failed;
    if (const int error = job.Outputs.CommitMarked(
            job.Folder / kResultMarkFile, IsResultSetFile, &failed, {*input}, {job.Folder / kWindowMarkFile}))
        throw refuse(failed, error);
}

}  // namespace tornquil
