#include "engine/frame_analysis.h"

#include "common/crlf_file.h"
#include "common/printf_text.h"
#include "engine/fatal_error.h"

#include <cmath>
#include <cstdio>

namespace tornquil {


CFrameAnalysis::CFrameAnalysis(std::filesystem::path folder, ProgressSink* progress)
    : Folder(std::move(folder)),
      Progress(progress != nullptr ? progress : &silent_)
{
}

void CFrameAnalysis::Run()
{
    ReadFrameFile();
    PrepareKui();
    if (ElementPitch > 0.0) {
        double pieces = 0.0;
        for (const auto& m : FileBuzaiList) pieces += m->ClearLength / ElementPitch + 1.0;
        if (pieces > kMaxPieces) {
            throw FatalInputError(std::string(kFrameFile) + ": 杭の分割長 " + FormatLine("%.10g", ElementPitch) +
                                  " m で部材の分割数が " + FormatLine("%.0f", std::ceil(pieces)) + " になり、上限 " +
                                  FormatLine("%.0f", kMaxPieces) + " を超えます(部材の長さと分割長を確認してください)");
        }
        SubdivideKui();
    } else {
        UseFileMembers();
    }
    MarkLoadedNodes();
    CountHinges();
    SetKuiBeta();
    ComputeKuiCapacity();
    SetFileMemberSubgrade();
    WriteModelLists();

    int result = 0;
    switch (CalcMethod) {
    case CalculationMethod::Frame: result = RunFrame(); break;
    case CalculationMethod::TransferFrame: result = RunTransferFrame(); break;
    case CalculationMethod::Transfer: result = RunTransfer(); break;
    }
    WriteFlagFile(result);
}

void CFrameAnalysis::MarkLoadedNodes()
{
    for (CFrameNode* n : SttenList) {
        if (n->Load[0] != 0.0) n->Loaded = 1;
    }
}

void CFrameAnalysis::SetKuiBeta()
{
    for (auto& pile : PileList) {
        if (!(pile->FileBuzai.front()->NValue > 0.0)) continue;
        pile->ComputeBeta();
        for (CFrameMember* m : pile->FileBuzai) m->PileBeta = pile->Beta;
        for (CFrameMember* m : pile->Buzai) m->PileBeta = pile->Beta;
    }
}

void CFrameAnalysis::ComputeKuiCapacity()
{
    for (auto& pile : PileList) {
        if (pile->FileBuzai.front()->NValue > 0.0) pile->ComputeCapacity();
    }
}

void CFrameAnalysis::SetFileMemberSubgrade()
{
    // Subgrade values of the embedded file members, as the model list prints them.
    for (auto& m : FileBuzaiList) m->SetSubgrade();
}

void CFrameAnalysis::WriteFlagFile(int result) const
{
    const auto path = Folder / kFlagFile;
    WriteCrLfFile<FatalInputError>(path, std::to_string(result) + "\n", path.string() + " に書き込めません");
}

}  // namespace tornquil
