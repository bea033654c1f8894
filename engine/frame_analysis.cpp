#include "engine/frame_analysis.h"

#include "common/crlf_file.h"
#include "common/printf_text.h"
#include "engine/fatal_error.h"
#include "engine/result_names.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <set>

namespace tornquil {

bool IsResultFile(std::string_view name)
{
    static const std::regex kResultName(
        "datalist2?\\.csv|pilnumber\\.qqq|kui_siji\\.csv|data_pmax[01]\\.csv|h_sig[01]\\.csv|"
        "KEKKA[01]\\.DAT|RSLT[01]\\.DAT|(Danmen|Heni)-?1[0-9]{3,}\\.csv|(D|H|jbD|jbH)-?1[0-9]{3,}\\.dat");
    return std::regex_match(name.begin(), name.end(), kResultName);
}

namespace {

/// Removes the result files in `folder` that are not in `written`; a file
/// that cannot be removed stays (nothing reads a step beyond the step table).
void RemoveEarlierResults(const std::filesystem::path& folder, const std::set<std::string>& written)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (written.count(name) == 0 && IsResultFile(name)) std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace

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
        RefuseFinePileCuts();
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

void CFrameAnalysis::RefuseFinePileCuts() const
{
    for (const auto& chain : PileList) {
        double pieces = 0.0;
        for (const CFrameMember* m : chain->FileBuzai)
            pieces += m->PileLineFlag == 1 ? m->ClearLength / ElementPitch + 1.0 : 1.0;
        if (pieces > kMaxPilePieces) {
            throw FatalInputError(
                LinePlace(chain->LineNo) + "の杭: 分割長 " + FormatLine("%.10g", ElementPitch) + " m で " +
                FormatLine("%.0f", std::ceil(pieces)) + " 個の部材に分かれ、上限 " +
                FormatLine("%.0f", kMaxPilePieces) +
                " を超えます。これより細かい分割では健全な骨組でも連立方程式の軸が計算の精度を下回ることがあり、"
                "不安定な骨組と区別できません(分割長を大きくしてください)");
        }
    }
}

void CFrameAnalysis::MarkLoadedNodes()
{
    for (CFrameNode* n : SttenList) {
        if (n->Load[0] != 0.0) {
            n->Loaded = 1;
            n->GivenH = n->Load[0];
        }
    }
}

void CFrameAnalysis::SetKuiBeta()
{
    for (std::size_t r = 0; r < PileList.size(); ++r) {
        CPile* pile = PileList[r].get();
        if (!(pile->FileBuzai.front()->NValue > 0.0)) continue;
        pile->ComputeBeta();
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

void CFrameAnalysis::WriteFlagFile(int result)
{
    const auto path = Folder / kFlagFile;
    const auto refuse = [](const std::filesystem::path& file, int error) {
        return FatalInputError(file.string() + " に書き込めません（" + SystemReason(error) + "）");
    };
    if (const int error = Outputs.Add(path, CrLfBytes(std::to_string(result) + "\n"))) throw refuse(path, error);
    std::set<std::string> written;
    for (const auto& file : Outputs.Pending()) written.insert(file.filename().string());
    std::filesystem::path failed;
    if (const int error = Outputs.Commit(&failed)) throw refuse(failed, error);
    RemoveEarlierResults(Folder, written);
}

}  // namespace tornquil
