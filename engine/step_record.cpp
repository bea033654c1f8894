// Acceptance and recording of the load steps of a direction: the step
// histories, the elastic-limit, axial-limit and ultimate step markers, the
// state strings and the pile-head force sums.
#include "engine/step_record.h"

#include "engine/hinges.h"
#include "engine/pile_springs.h"

#include <cmath>

namespace tornquil {

namespace {
constexpr int kStepsWithoutPeakTest = 10;  // steps 0..10 are accepted even when the head moves back
}

bool IsPileChain(const CFrameAnalysis& job, const CPile& pile)
{
    return !pile.Buzai.empty() && pile.Buzai.front()->NValue > 0.0;
}

double MeanHeadDisplacement(const CFrameAnalysis& job)
{
    double sum = 0.0;
    int count = 0;
    for (const auto& pile : job.PileList) {
        if (!IsPileChain(job, *pile)) continue;
        sum += pile->Buzai.back()->NodeJ->Disp[0];
        ++count;
    }
    return sum / count;  // the frame method refuses a model without a pile in the ground
}

void ClearHistories(CFrameAnalysis& job)
{
    job.LoadHistory.clear();
    job.DispHistory.clear();
    job.PushDispHistory.clear();
    job.IterHistory.clear();
    job.KhHistory.clear();
    job.BendStateHistory.clear();
    job.AxialStateHistory.clear();
    job.AppliedSumV.clear();
    job.AppliedSumH.clear();
    job.AppliedSumM.clear();
    job.HeadSumV.clear();
    job.HeadSumH.clear();
    job.HeadSumM.clear();
}

bool CheckPeak(const CFrameAnalysis& job, bool converged, int step, double meanDisp, double prevDisp, double loadSign)
{
    // Later steps must push the pile heads further than the previous step did.
    // Heads that the vertical load has pushed against the load (a battered
    // frame under an eccentric deck) come back towards zero first: moving
    // along the load is pushing them further, though their distance shrinks.
    const bool backAlongTheLoad = loadSign * prevDisp < 0.0 && loadSign * meanDisp > loadSign * prevDisp;
    if (step > kStepsWithoutPeakTest && std::fabs(prevDisp) >= std::fabs(meanDisp) && !backAlongTheLoad) return false;
    return converged;
}

int RecordStep(CFrameAnalysis& job, int step, int iteration)
{
    // Horizontal load of the step: node loads and the members' equivalent end loads.
    double P = 0.0;
    for (const auto& node : job.NodeList) P += node->Load[0];
    for (const CFrameMember* m : job.BuzaiList) P += m->EqLoad[0] + m->EqLoad[3];

    const double delta = MeanHeadDisplacement(job);
    if (std::fabs(delta) > kDisplacementStop) return -1;

    job.LoadHistory.push_back(std::fabs(P));
    job.DispHistory.push_back(std::fabs(delta));
    job.PushDispHistory.push_back(job.Job.DirSign * delta);
    job.IterHistory.push_back(iteration);
    job.KhHistory.push_back(std::fabs(job.Job.KhCurrent));

    // Per pile: the largest member state, PlasticInGround when a member in the
    // ground is the first on the way from the tip to become plastic; and the
    // head axial state.
    std::vector<PileBending> bend(job.PileList.size(), PileBending::Elastic);
    std::vector<int> axial(job.PileList.size(), 0);
    int pileCount = 0;
    for (size_t r = 0; r < job.PileList.size(); ++r) {
        CPile& pile = *job.PileList[r];
        RefreshHinge(*pile.Buzai.front());
        if (!IsPileChain(job, pile)) continue;
        ++pileCount;
        for (const CFrameMember* m : pile.Buzai) {
            const auto s = static_cast<PileBending>(m->HingeState);
            if (s > bend[r])
                bend[r] = (s == PileBending::Plastic && m->NValue > 0.0) ? PileBending::PlasticInGround : s;
        }
        axial[r] = pile.AxialState;
    }
    bool elastic = false, axialLimit = false, ultimate = false;
    std::string bendText = "M";
    for (int r = 0; r < pileCount; ++r) {
        elastic = elastic || bend[r] >= PileBending::Plastic;
        axialLimit = axialLimit || axial[r] > 0;
        ultimate = ultimate || bend[r] == PileBending::PlasticInGround;
        bendText += std::to_string(Code(bend[r]));
    }
    if (job.ElasticLimitStep == -1 && elastic) job.ElasticLimitStep = step;
    if (job.AxialLimitStep == -1 && axialLimit) job.AxialLimitStep = step;
    if (job.UltimateStep == -1 && ultimate) job.UltimateStep = step;
    job.BendStateHistory.push_back(bendText);

    std::string axialText = "N";
    for (const auto& pile : job.PileList) {
        if (pile->IsPileChain()) axialText += std::to_string(pile->AxialState);
    }
    job.AxialStateHistory.push_back(axialText);
    return 0;
}

void SumHeadForces(CFrameAnalysis& job)
{
    // Pile-head forces (global x, y, moment at end j of the head member) and the
    // end moments of the other chains.
    double H = 0.0, V = 0.0, M = 0.0;
    for (const auto& pile : job.PileList) {
        const CFrameMember& head = *pile->Buzai.back();
        if (IsPileChain(job, *pile)) {
            H += head.GlobalEndForce[3];
            V += head.GlobalEndForce[4];
            M -= head.GlobalEndForce[5];
        } else {
            M += pile->Buzai.front()->GlobalEndForce[2];
            M -= head.GlobalEndForce[5];
        }
    }
    job.HeadSumV.push_back(V);
    job.HeadSumH.push_back(H);
    job.HeadSumM.push_back(M);
}

}  // namespace tornquil
