// The job of one engine run: reads the frame model, prepares the piles and
// analyses the frame in both directions by the model's calculation method.
#pragma once

#include "engine/job_values.h"
#include "engine/progress.h"
#include "engine/records.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tornquil {

inline constexpr const char* kFrameFile = "WIN_GZT2.CAL";
inline constexpr const char* kFlagFile = "CAL_FLG";

class CFrameAnalysis {
public:
    /// folder: where the frame-model file is read and the results are written.
    explicit CFrameAnalysis(std::filesystem::path folder, ProgressSink* progress = nullptr);

    /// The whole job; throws FatalInputError for a model it cannot analyse.
    void Run();

    // Reading and preparation
    void ReadFrameFile();
    void PrepareKui();
    void SubdivideKui();
    void UseFileMembers();
    void MarkLoadedNodes();
    void CountHinges();
    void SetKuiBeta();
    void ComputeKuiCapacity();
    void SetFileMemberSubgrade();
    void WriteModelLists();

    // Per direction
    void SetSubgradeCoefficients();
    void SetKuiDirection(int d);

    // Calculation methods: 0 when both directions ran to their ends, -1 when cancelled.
    int RunFrame();
    int RunTransferFrame();
    int RunTransfer();

    void WriteFlagFile(int result) const;

    std::filesystem::path Folder;
    ProgressSink* Progress;
    JobValues Job;

    std::vector<std::unique_ptr<CZai>> ZaiList;
    std::vector<std::unique_ptr<CDoso>> DosoList;
    std::vector<CStten*> SttenList;                  // file nodes, owned by NodeList
    std::vector<std::unique_ptr<CStten>> NodeList;   // file nodes, then made nodes
    std::vector<std::unique_ptr<CBuzai>> FileBuzaiList;
    std::vector<CBuzai*> BuzaiList;                  // analysis members
    std::vector<std::unique_ptr<CPile>> PileList;
    std::vector<CStten*> PileSpringNodes;

    int CalcMethod = 0;
    int MaxIterations = 0;
    int DofCount = 0;
    double ElementPitch = 0.0;
    double KhStart = 0.0;
    double KhStep = 0.0;
    double CheckMu = 0.0;
    int CheckRFlag = 0;
    int ElasticLimitStep = -1, AxialLimitStep = -1, UltimateStep = -1;
    double CheckKh = 0.0;
    double CheckWeight = 0.0;
    double Tolerance[3] = {};
    int MaxSteps = 0;

private:
    CBuzai* AddPiece(CBuzai* piece);
    std::vector<std::unique_ptr<CBuzai>> pieces_;   // members made by the subdivision
    ProgressSink silent_;
};

}  // namespace tornquil
