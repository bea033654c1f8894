// Records of the frame model: section rows, soil rows, nodes, members and
// chains (piles and superstructure chains). Lengths m, forces kN, moments
// kN*m, stresses and moduli kN/m2.
#pragma once

#include "common/cal_codes.h"
#include "common/frame_codes.h"
#include "engine/angles.h"
#include "engine/element.h"
#include "engine/fatal_error.h"
#include "engine/job_values.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tornquil {

/// "WIN_GZT2.CAL n行目", line n of the frame-model file.
std::string LinePlace(int lineNo);
/// "WIN_GZT2.CAL n行目: ", the start of a message about line n of the file.
std::string LineText(int lineNo);

/// Values 1..n of one split line of the frame-model file; value k of a line
/// is Value(k), 0 beyond the values the line has.
struct CLineRecord {
    std::vector<double> values;
    int LineNo = 0;  // line of the file, from 1; 0 for values made in code
    double Value(int k) const { return k >= 1 && k <= static_cast<int>(values.size()) ? values[k - 1] : 0.0; }
    /// Truncated toward zero; a value beyond int is a FatalInputError.
    int IntValue(int k) const;
    int Count() const { return static_cast<int>(values.size()); }
    /// Value k as the code `to` makes of it; a code that no program writes is
    /// a FatalInputError naming the line, `what` and the `allowed` codes.
    template <class Code>
    Code CodeValue(int k, std::optional<Code> (*to)(int), const char* what, const char* allowed) const
    {
        const int code = IntValue(k);
        const std::optional<Code> value = to(code);
        if (!value) {
            throw FatalInputError(LineText(LineNo) + what + " " + std::to_string(code) + " は扱えません(" + allowed +
                                  ")");
        }
        return *value;
    }
};

/// Section and material row (Zai values 1..12).
class CSectionData {
public:
    CSectionData(const CLineRecord& v, const JobValues& job);

    int LineNo = 0;  // frame-model line of the row
    SectionKind Kind = SectionKind::PipeFromDt;
    int AuxCode = 0;  // 0 pile row, 1 deck row
    NonlinearModel NLCode = NonlinearModel::Bilinear;
    double Diameter = 0.0, Thick = 0.0;  // pipe D, t; rectangle b, h
    double Value7 = 0.0;                 // unit weight of the pile material [kN/m3]
    double E = 0.0;
    double Area = 0.0, Inertia = 0.0;
    /// Area of the section without corrosion [m2]: the pipe of D and t where
    /// corrosion changed Area, else Area itself (the sound pile weight).
    double SoundArea = 0.0;
    double Corrosion = 0.0;  // taken off the outer surface
    double YieldStress = 0.0;
    double Ny = 0.0, My = 0.0, My2 = 0.0, PhiY = 0.0;
    double Mp = 0.0;  // full plastic moment Zp * yield stress [kN*m], without axial force
    double Z = 0.0, Zp = 0.0;
    double MomentPt[3] = {}, CurvPt[3] = {};  // model-3 table
};

/// Soil row (Doso values 1..10).
class CSoilLayer {
public:
    CSoilLayer(const CLineRecord& v, int wallFrictionRule);

    /// How Kh is found; nothing for a code no program writes.
    std::optional<cal_codes::KhMethod> Method() const { return cal_codes::KhMethodOfFrameCode(KhMethod); }

    double Kh = 0.0;
    double NValue = 0.0;
    double Cohesion = 0.0, CohesionGrad = 0.0, CohesionBase = 0.0;
    double E0 = 0.0;
    double UnitWeight = 0.0;
    double Phi = 0.0, WallFriction = 0.0;  // degrees
    int KhMethod = 0;                      // as the frame-model file codes it (cal_codes::FrameKhCode), kept as read
};

/// Node. Dof flags: 1 free, 0 fixed; the numbering replaces them by equation
/// numbers from 1.
class CFrameNode {
public:
    CFrameNode(double x, double y, int supportCode, int subCode);
    void SetDofFlags();

    double X = 0.0, Y = 0.0;  // Y is the elevation
    double Disp[3] = {};      // u along X, v downward, rotation
    double Dof[3] = {};
    int Index = -1;  // position among the file nodes; -1 for made nodes
    int SupportCode = 3, SubCode = 0;
    double Load[3] = {};  // horizontal, vertical, moment
    int InFrame = 0;
    int Loaded = 0;
    double GivenH = 0.0;        // the horizontal load as read (kN), on a loaded node
    double SharedWeight = 0.0;  // weight beside a crane on a loaded node that still takes kh W (kN)
};

/// Asks the processor to bring `bytes` from `p` on into its cache ahead of
/// their use (a hint: it changes no value).
inline void FetchAhead(const void* p, std::size_t bytes, bool forWriting = false)
{
    // One address in every cache line from p's to that of its last byte.
    constexpr std::size_t kLine = 64;
    const char* const c = static_cast<const char*>(p);
    for (std::size_t at = 0; at < bytes + kLine - 1; at += kLine) {
        if (forWriting)
            __builtin_prefetch(c + at, 1);
        else
            __builtin_prefetch(c + at);
    }
}

/// Member. On pile elements NodeI is the lower node.
class CFrameMember {
public:
    struct Ends {
        double rigidI = 0.0, rigidJ = 0.0;
        int hingeFlag = 0;
        double angle = 0.0;  // batter angle [degrees]
        MemberKind flag9 = MemberKind::PileElement;
        int releaseI = 0, releaseJ = 0;
    };
    CFrameMember(CFrameNode* nodeI, CFrameNode* nodeJ, CSectionData* zai, CSoilLayer* doso, const Ends& ends,
                 const JobValues& job);

    bool Embedded() const { return NValue > 0.0; }
    /// In soil for the transfer-matrix methods: a sand or clay member.
    bool InSoil() const { return NValue > 0.0 || Cohesion > 0.0; }

    // Every iteration walks all members several times (matrices, section
    // forces, hinges, axial springs). What those passes read or write lies
    // here together, at the start of the object, in the order they use it,
    // with the force matrix's inputs and kept cells right after: a member's
    // values spread over its kilobytes would each cost a fetch from memory
    // once the model outgrows the cache.
    CFrameNode* NodeI;
    CFrameNode* NodeJ;
    CSectionData* Zai;
    const JobValues* Job;
    int HingeFlag = 0;
    int HingeState = 0;
    int IsPile = 0;
    int PileIndex = -1;
    double NValue = -1.0;
    double KhBase = -1.0, KhCur = -1.0;
    double EA = 0.0, EI = 0.0, EACur = 0.0, EICur = 0.0, ECur = 0.0;
    double Beta = -1.0;
    double BetaKh = 0.0;    // KhCur of which ComputeBeta last made Beta
    bool BetaMade = false;  // Beta holds ComputeBeta's value for BetaKh
    double StepIncr[3] = {};
    double Length = 0.0, RawLength = 0.0;
    double RigidI = 0.0, RigidJ = 0.0;
    double CosA = 0.0, SinA = 0.0;
    double LoadI1 = 0.0, LoadJ1 = 0.0, LoadI2 = 0.0, LoadJ2 = 0.0;
    double SeisLoadI1 = 0.0, SeisLoadJ1 = 0.0, SeisLoadI2 = 0.0, SeisLoadJ2 = 0.0;
    double LoadMoment = 0.0;  // distributed moment of the seismic load [kN*m/m]
    double EqLoadLocal[6] = {};

    // Plastic hinges: curvature phi [1/m] of the governing moment, yield
    // moment and curvature under the axial force, curvature of the plateau.
    double Curvature = 0.0;
    double AxialRatio = 0.0;  // n = |N| / Ny as the relations use it
    double MyN = 0.0, PhiYN = 0.0, PhiU = 0.0;
    double MpLimit = 0.0;
    double PressLimitTop = 0.0, PressLimitBottom = 0.0;  // lateral pressure limits [kN/m2]

    // Section forces
    double LocalDisp[6] = {};
    double SectionForce[6] = {};
    double EndForce[6] = {};
    double GlobalEndForce[6] = {};  // end forces in global axes: i (x, y, M), j (x, y, M)
    double FaceDisp[2][3] = {};
    double FaceForce[2][3] = {};

    CElementMatrix ForceMatrix, StiffMatrix;

    // Values of the preparation and the load steps
    int LineNo = 0;  // frame-model line of the file member (pieces keep it)
    CSoilLayer* Doso;
    int PileLineFlag = -1;
    int ReleaseI = 0, ReleaseJ = 0;
    double InitLength = 0.0, ClearLength = 0.0;
    double Angle = 0.0;
    double KhSeismic = -1.0;
    double ZaiValue7 = 0.0;
    double LoadArm = 0.0;
    double BatterSin = 0.0, BatterCos = 0.0;
    double EqLoad[6] = {};
    double Dof[6] = {};
    double Cohesion = 0.0, CohesionGrad = 0.0;
    double PileBeta = 0.0;
    MemberKind Flag9 = MemberKind::PileElement;

    // Member loads
    double SpanLoad[3][6] = {};
    double CohesionMid = 0.0, Qu = 0.0;
    double KhByDir[2] = {};
    double Kp[2] = {};

    // Bearing limits
    double SandFriction = 0.0, ClayFriction = 0.0;
    double GroupCohesion = 0.0;  // first member of a layer group: the group's mean adhesion [kN/m2]
};

/// Pile chain (a tip condition) or superstructure chain (deck or connector),
/// members from the first node (a pile's tip) to the last (its head).
class CPile {
public:
    CPile(const CLineRecord& v, const JobValues& job);

    void AddFileBuzai(CFrameMember* m);
    void AddBuzai(CFrameMember* m);
    bool IsPileChain() const { return IsPileTip(TipCode); }

    const JobValues* Job;
    int LineNo = 0;  // frame-model line of the chain's first row
    int DrivingMethod = 0, NakaboriMethod = 0, NakaboriCode = 0;
    int BuzaiCount = 0, FileBuzaiCount = 0, EmbeddedCount = 0;
    ChainTip TipCode = ChainTip::Deck;
    double TotalLength = 0.0, EmbeddedLength = 0.0;
    double DriveValue[3] = {};
    std::vector<CFrameMember*> FileBuzai, Buzai, EmbeddedBuzai;
    /// Batter out of the frame's plane (degrees; 0 for a pile in the plane):
    /// the frame models the pile's projection, the pile's steel runs along
    /// the axis, 1 / cos of this longer.
    double SideBatter = 0.0;
    int HingeCount = 0;
    double GroundLength = -999.0;

    double Perimeter = 0.0, SteelArea = 0.0, TipArea = 0.0;
    /// Self weights [kN]: of the sections as analysed (corroded), and of the
    /// sound sections before corrosion.
    double PileWeight = 0.0, PileWeightSound = 0.0;
    double FrictionSum = 0.0, SandFrictionSum = 0.0, ClayFrictionSum = 0.0;
    double TipResistance = 0.0;
    double PushUltimate = 0.0, PullUltimate = 0.0;
    double YieldLoad[2] = {};
    double PushCapacity = 0.0, PullCapacity = 0.0;
    int LayerGroupCount = 0;

    double Beta = 0.0, BetaDepth = 0.0;
    double MinDiameter = 1.0e10;
    double AxialFactor = 0.0;
    double AxialSpringSoil = 0.0, AxialSpringSeries = 0.0, AxialSpring = 0.0;
    int AxialState = 0;

    // Transfer-matrix methods: F (state at the spring node -> tip, 4 x 4), the
    // lateral stiffness at the spring node and the 3 x 3 spring in global axes
    // (x, y, rotation).
    double PileTransfer[16] = {};
    double SpringHH = 0.0, SpringHM = 0.0, SpringMM = 0.0;
    double SpringMatrix[9] = {};
    // The spring node's solved displacements and the force the frame passes
    // to the pile there (global x, y, rotation).
    double SpringNodeDisp[3] = {}, SpringNodeForce[3] = {};

    /// UpdateAxialState's sums over the members, and the modulus it last
    /// gave every member's EACur (none given while EStarGiven is false).
    struct StepValues {
        bool SumsMade = false;
        double Le = 0.0, Ae = 0.0, EAe = 0.0, Lf = 0.0, Af = 0.0;
        bool EStarGiven = false;
        double EStar = 0.0;
    };
    StepValues Step;
    /// Forgets what UpdateAxialState keeps through the iterations of a load
    /// step; called as a step is committed, since the members' lengths, kh
    /// and axial rigidities change only between steps.
    void ForgetStepValues() { Step = {}; }
};

}  // namespace tornquil
