// Result files. Lengths and positions m, forces kN, moments kN*m, pressures
// kN/m2; the H and Heni files give displacements in mm and rotations in mrad.
#include "engine/result_files.h"

#include "common/printf_text.h"
#include "common/result_formats.h"
#include "engine/fatal_error.h"
#include "engine/frame_analysis.h"
#include "engine/soil_formulas.h"
#include "engine/step_record.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <stdexcept>

namespace tornquil {

namespace fs = std::filesystem;

namespace {

constexpr double kPerMille = 1000.0;  // m -> mm, rad -> mrad
constexpr int kRowDecimals = 3;       // D, jbD, H, jbH rows are rounded to this

/// The bytes of a file whose text is `utf8`, in one pass: ASCII as it is
/// with "\n" as CR LF, every other run of characters converted to CP932 (no
/// byte of a multi-byte character is ASCII).
std::string FileBytes(std::string_view utf8)
{
    std::string bytes;
    bytes.reserve(utf8.size() + utf8.size() / 8);
    const auto ascii = [&utf8](std::size_t k) { return static_cast<unsigned char>(utf8[k]) < 0x80; };
    std::size_t k = 0;
    while (k < utf8.size()) {
        const std::size_t start = k;
        while (k < utf8.size() && !ascii(k)) ++k;
        if (k > start) bytes += Utf8ToCp932(utf8.substr(start, k - start));
        // ASCII up to a line end, appended as one piece.
        const std::size_t piece = k;
        while (k < utf8.size() && ascii(k) && utf8[k] != '\n') ++k;
        bytes.append(utf8.substr(piece, k - piece));
        if (k < utf8.size() && utf8[k] == '\n') {
            bytes += "\r\n";
            ++k;
        }
    }
    return bytes;
}

/// The text of one result file, built with printf conversions (locale "C")
/// and lines ending in "\n"; written as CP932 with CR LF.
class ResultText {
public:
    ResultText(const CFrameAnalysis& job, fs::path path)
        : outputs_(job.Outputs),
          path_(std::move(path))
    {
    }

    /// The input that the lines appended from now on come from, named when
    /// one of their values is not finite.
    void From(std::string input) { sources_.push_back({text_.size(), std::move(input)}); }

    [[gnu::format(printf, 2, 3)]] void Printf(const char* format, ...)
    {
        va_list args;
        va_start(args, format);
        AppendPrintf(text_, format, args);
        va_end(args);
    }

    void Save() const
    {
        RefuseNonFinite();
        std::string bytes;
        try {
            bytes = FileBytes(text_);
        } catch (const std::exception& e) {
            throw FatalInputError(path_.string() + " に書き込めません: " + e.what());
        }
        if (const int error = outputs_.Add(path_, bytes))
            throw FatalInputError(path_.string() + " に書き込めません（" + SystemReason(error) + "）");
    }

private:
    /// A field that printf wrote for an infinity or a NaN: the file is not
    /// written, and the message names the input behind the value.
    void RefuseNonFinite() const
    {
        const std::size_t at = NonFiniteFieldAt(text_);
        if (at == std::string::npos) return;
        std::string input = std::string(kFrameFile) + "の値";
        for (const auto& [offset, what] : sources_)
            if (offset <= at) input = what;
        const auto line = 1 + std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        // A pile's member points to its sizes and its soil.
        const bool pile = input.rfind("杭 ", 0) == 0;
        throw FatalInputError(
            input + "から計算した値が有限ではありません(" + path_.filename().string() + " " + std::to_string(line) +
            "行目)。" + (pile ? "この杭の杭寸法画面と土質条件画面の値を見直して下さい" : "入力した値を見直して下さい"));
    }

    OutputSet& outputs_;
    fs::path path_;
    std::string text_;
    std::vector<std::pair<std::size_t, std::string>> sources_;  // text offset, input
};

/// "杭 2: WIN_GZT2.CAL 12行目の部材(断面 5行目)": the file member a member
/// comes from, and its section row; a pile's member names its pile first, as
/// the main window turns "杭 n: " into the screens' words.
std::string MemberInput(const CFrameMember& m)
{
    const std::string pile = m.IsPile != 0 && m.PileIndex >= 0 ? "杭 " + std::to_string(m.PileIndex + 1) + ": " : "";
    return pile + LinePlace(m.LineNo) + "の部材(断面 " + std::to_string(m.Zai->LineNo) + "行目)";
}

/// "WIN_GZT2.CAL 40行目の杭・部材列": the chain a row belongs to.
std::string ChainInput(const CPile& chain) { return LinePlace(chain.LineNo) + "の杭・部材列"; }

/// One row of a chain block: an end of a member or the inner face of one of
/// its rigid zones.
struct ChainRow {
    double position;      // from the chain's first node [m]
    const double* force;  // N, S, M
    const double* disp;   // along the axis, across it [m], rotation [rad]
    const CFrameMember* member;
    bool firstEnd;  // end i of the chain's first member
};

std::vector<ChainRow> ChainRows(const CPile& chain, const JobValues& job)
{
    std::vector<ChainRow> rows;
    if (chain.Buzai.empty()) return rows;
    const CFrameMember* first = chain.Buzai.front();
    rows.push_back({0.0, &first->EndForce[0], &first->LocalDisp[0], first, true});
    // Down a pile the positions run along its axis (the pieces' own lengths),
    // where the cuts lie whole pitches from the head: adding up the lengths
    // rounded to the millimetre would drift a millimetre or so off them down
    // a battered pile.
    const bool alongAxis = chain.IsPileChain();
    double position = 0.0;
    for (const CFrameMember* m : chain.Buzai) {
        const double length = alongAxis ? m->RawLength : m->Length;
        if (m->RigidI > 0.0) rows.push_back({position + m->RigidI, m->FaceForce[0], m->FaceDisp[0], m, false});
        if (m->RigidJ > 0.0) {
            rows.push_back({position + length - m->RigidJ, m->FaceForce[1], m->FaceDisp[1], m, false});
        }
        position += length;
        rows.push_back({position, &m->EndForce[3], &m->LocalDisp[3], m, false});
    }
    // A pile's rows are read as depths below its head (the last row): each
    // stands at the head's position less its own distance from the head, both
    // to the millimetre, so that the depth read is the row's own.
    if (alongAxis) {
        const double head = rows.back().position;
        const double headRow = job.Round(head, kRowDecimals);
        for (ChainRow& row : rows) row.position = headRow - job.Round(head - row.position, kRowDecimals);
    }
    return rows;
}

}  // namespace

std::string StepFileName(std::string_view prefix, int dirSign, int step, std::string_view extension)
{
    const char* pad = step < 10 ? "00" : step < 100 ? "0" : "";
    char middle[64];
    std::snprintf(middle, sizeof middle, "%d%s%d", dirSign, pad, step);
    return std::string(prefix) + middle + std::string(extension);
}

void WriteModelListFiles(const CFrameAnalysis& job)
{
    const JobValues& jv = job.Job;

    ResultText pileCounts(job, job.Folder / kPileCountFile);
    int piles = 0, decks = 0, others = 0;
    for (const auto& chain : job.PileList) {
        if (chain->IsPileChain())
            ++piles;
        else if (chain->TipCode == ChainTip::Deck)
            ++decks;
        else
            ++others;  // connector chains
    }
    pileCounts.Printf(result_format::kChainCounts, piles, decks, others);

    // The frame as read, before the subdivision.
    ResultText frame(job, job.Folder / "datalist.csv");
    frame.Printf(
        result_format::kListCounts, static_cast<int>(job.SttenList.size()), static_cast<int>(job.FileBuzaiList.size()));
    for (const CFrameNode* n : job.SttenList) {
        frame.Printf(result_format::kListNode, n->Index, n->X, n->Y, n->SupportCode, n->SubCode);
    }
    for (const auto& m : job.FileBuzaiList) {
        const CSectionData& z = *m->Zai;
        const CSoilLayer& soil = *m->Doso;
        frame.From(MemberInput(*m));
        frame.Printf(result_format::kListMember,
                     m->NodeI->Index,
                     m->NodeJ->Index,
                     z.E,
                     z.Area,
                     z.Inertia,
                     m->NValue,
                     jv.SoilFactor[0] * m->KhSeismic,
                     m->KhByDir[0],
                     m->KhByDir[1],
                     soil.Phi,
                     soil.WallFriction);
        // A road-bridge Kh from N takes E0 = 2800 N of the member's own N
        // (one from the cohesion varies down the layer); the layer keeps the
        // last member's. Then the pile's beta [1/m] its road-bridge Kh takes
        // (0 off the piles and above the ground).
        const double e0 = soil.Method() == cal_codes::KhMethod::RoadBridgeN ? kE0PerN * m->NValue : soil.E0;
        frame.Printf(result_format::kListMemberSoil, e0, soil.KhMethod, m->PileBeta);
    }

    // Depth from the head to the lower end of each embedded analysis member
    // with its pressure limits (still 0 here: they are set per direction).
    ResultText depths(job, job.Folder / "datalist2.csv");
    for (const auto& chain : job.PileList) {
        if (!chain->IsPileChain()) continue;
        depths.From(ChainInput(*chain));
        depths.Printf("\n");
        double depth = 0.0;
        for (auto it = chain->Buzai.rbegin(); it != chain->Buzai.rend(); ++it) {
            const CFrameMember& m = **it;
            depth += m.Length;
            if (m.NValue > 0.0) depths.Printf("%f,%f,%f\n", depth, m.PressLimitTop, m.PressLimitBottom);
        }
    }

    // Bearing data of every chain whose first file member is in the ground.
    ResultText bearing(job, job.Folder / kBearingFile);
    for (const auto& chain : job.PileList) {
        const CPile& p = *chain;
        if (p.FileBuzai.empty() || !(p.FileBuzai.front()->NValue > 0.0)) continue;
        // The tip section's D and corrosion: the section whose corroded
        // diameter gives the perimeter and tip area written beside them.
        const CSectionData& tip = *p.FileBuzai.front()->Zai;
        bearing.Printf(
            result_format::kBearingCodes, p.DrivingMethod, p.NakaboriCode, p.NakaboriMethod, p.LayerGroupCount);
        bearing.Printf(result_format::kBearingTip,
                       tip.Diameter,
                       tip.Corrosion,
                       p.Perimeter,
                       p.SteelArea,
                       p.TipArea,
                       p.TipResistance,
                       p.DriveValue[2]);
        bearing.Printf(
            result_format::kBearingUltimate, p.DriveValue[0], p.DriveValue[1], p.PushUltimate, p.PullUltimate);
        // The pile's weight before corrosion, then after it.
        bearing.Printf(result_format::kBearingSums,
                       p.FrictionSum,
                       p.SandFrictionSum,
                       p.ClayFrictionSum,
                       p.PileWeightSound,
                       p.PileWeight);
        // One row per layer group, from the highest embedded member down to
        // the tip; its adhesion is the one its clay term took.
        int top = static_cast<int>(p.FileBuzai.size()) - 1;
        while (top >= 0 && !(p.FileBuzai[top]->NValue > 0.0)) --top;
        for (int k = top; k >= 0; --k) {
            const CFrameMember& m = *p.FileBuzai[k];
            if (!(m.InitLength > 0.0)) continue;
            bearing.Printf(
                result_format::kBearingRow, m.InitLength, m.NValue, m.SandFriction, m.GroupCohesion, m.ClayFriction);
        }
    }

    frame.Save();
    pileCounts.Save();
    depths.Save();
    bearing.Save();
}

void WritePmaxList(const CFrameAnalysis& job, int d)
{
    char name[64];
    std::snprintf(name, sizeof name, "data_pmax%d.csv", d);
    ResultText limits(job, job.Folder / name);
    for (const auto& m : job.FileBuzaiList) {
        limits.From(MemberInput(*m));
        limits.Printf(result_format::kPressureLimits, m->Kp[d], m->PressLimitTop, m->PressLimitBottom);
    }
    limits.Save();
}

void WriteStepResults(const CFrameAnalysis& job, int step, int iteration, const MomentState& stateOf)
{
    const int sign = job.Job.DirSign < 0.0 ? -1 : 1;
    const auto file = [&](const char* prefix, const char* extension) {
        return ResultText(job, job.Folder / StepFileName(prefix, sign, step, extension));
    };
    ResultText danmen = file("Danmen", ".csv"), heni = file("Heni", ".csv");
    ResultText pileForces = file("D", ".dat"), pileDisps = file("H", ".dat");
    ResultText chainForces = file("jbD", ".dat"), chainDisps = file("jbH", ".dat");
    const auto R = [&](double x) { return job.Job.Round(x, kRowDecimals); };

    danmen.Printf("%f,%d\n", job.Job.KhCurrent, iteration);
    heni.Printf("%f,%d\n", job.Job.KhCurrent, iteration);
    double deckStation = 0.0;  // length of the superstructure chains written so far (m)
    for (size_t c = 0; c < job.PileList.size(); ++c) {
        const CPile& chain = *job.PileList[c];
        const std::vector<ChainRow> rows = ChainRows(chain, job.Job);
        const int span = static_cast<int>(c) + 1;
        danmen.From(ChainInput(chain));
        heni.From(ChainInput(chain));

        danmen.Printf("%dスパン,N,S,M", span);
        if (chain.IsPileChain()) {
            danmen.Printf(",%.3f,%.3f,%.3f", chain.PushCapacity, chain.PullCapacity, chain.AxialSpring);
        }
        danmen.Printf("\n");
        heni.Printf("%dスパン,v,u,a\n", span);
        for (const ChainRow& row : rows) {
            const double* f = row.force;
            const double* u = row.disp;
            if (row.firstEnd) {
                danmen.Printf(",%f,%f,%f\n", f[0], f[1], f[2]);
                heni.Printf(",%f,%f,%f\n", u[0] * kPerMille, u[1] * kPerMille, u[2] * kPerMille);
                continue;
            }
            const CFrameMember& m = *row.member;
            if (m.PileLineFlag != 0) {
                danmen.Printf(",%f,%f,%f,%d,%f,%f", f[0], f[1], f[2], m.HingeState, m.ECur, m.MpLimit);
            } else {
                danmen.Printf(",%f,%f,%f\n", f[0], f[1], f[2]);  // a line end, then the "\n" below
            }
            heni.Printf(",%f,%f,%f", u[0] * kPerMille, u[1] * kPerMille, u[2] * kPerMille);
            if (m.KhCur > 0.0) {
                danmen.Printf(",%f", m.KhCur);
                heni.Printf(",%f", m.KhCur);
            }
            danmen.Printf("\n");
            heni.Printf("\n");
        }

        // Piles (first analysis member in the ground): axial force and moment
        // with the opposite sign, so that compression and the moment of a pile
        // read positive.
        const bool pile = IsPileChain(job, chain);
        ResultText& forces = pile ? pileForces : chainForces;
        ResultText& disps = pile ? pileDisps : chainDisps;
        const int count = static_cast<int>(rows.size());
        forces.From(ChainInput(chain));
        disps.From(ChainInput(chain));
        if (pile)
            forces.Printf(result_format::kPileChainHead, count, chain.GroundLength);
        else
            forces.Printf(result_format::kChainHead, count);
        disps.Printf(result_format::kChainHead, count);
        const double flip = pile ? -1.0 : 1.0;
        // The superstructure chains lie end to end: their positions are rounded
        // as stations along the superstructure, so that the rounded lengths of
        // the chains add up to the rounded station of their end.
        const bool deck = !pile && chain.TipCode == ChainTip::Deck;
        const double start = deck ? deckStation : 0.0;
        const auto position = [&](double p) { return deck ? R(start + p) - R(start) : R(p); };
        if (deck && !rows.empty()) deckStation += rows.back().position;
        for (const ChainRow& row : rows) {
            const double* f = row.force;
            const double* u = row.disp;
            forces.Printf(result_format::kForceRow,
                          position(row.position),
                          R(flip * f[0]),
                          R(f[1]),
                          R(flip * f[2]),
                          stateOf(*row.member, f[2]));
            disps.Printf(result_format::kDispRow,
                         position(row.position),
                         R(u[0] * kPerMille),
                         R(u[1] * kPerMille),
                         R(u[2] * kPerMille));
        }
    }

    danmen.Save();
    heni.Save();
    pileForces.Save();
    pileDisps.Save();
    chainForces.Save();
    chainDisps.Save();
}

LimitSteps DirectionLimitSteps(const DirectionHistory& h)
{
    const int last = static_cast<int>(h.Load.size()) - 1;
    LimitSteps s;
    s.First = h.ElasticLimitStep >= 0 ? h.ElasticLimitStep : (h.AxialLimitStep == -1 ? 0 : h.AxialLimitStep);
    s.Ultimate = h.UltimateStep == -1 ? last : h.UltimateStep;
    return s;
}

int WriteDirectionResults(const CFrameAnalysis& job, int d, const DirectionHistory& h)
{
    const size_t n = h.Load.size();
    if (n == 0) return 1;
    for (size_t size : {h.Disp.size(),
                        h.PushDisp.size(),
                        h.Kh.size(),
                        h.Iter.size(),
                        h.BendState.size(),
                        h.AxialState.size(),
                        h.AppliedSumH.size(),
                        h.AppliedSumV.size(),
                        h.AppliedSumM.size(),
                        h.HeadSumH.size(),
                        h.HeadSumV.size(),
                        h.HeadSumM.size()}) {
        if (size < n) throw std::logic_error("step histories of unequal length");
    }
    const int steps = static_cast<int>(n);
    ResultText history(job, job.Folder / HsigFile(d));
    const int end = static_cast<int>(h.End);
    history.Printf(result_format::kHistoryHead, steps, job.CheckMu, job.CheckRFlag, job.CheckKh, job.CheckWeight, end);
    for (size_t k = 0; k < n; ++k) {
        history.Printf(result_format::kHistoryRow,
                       h.Disp[k],
                       h.Load[k],
                       h.Kh[k],
                       h.Iter[k],
                       h.BendState[k].c_str(),
                       h.AxialState[k].c_str(),
                       h.AppliedSumH[k],
                       h.AppliedSumV[k],
                       h.AppliedSumM[k],
                       h.HeadSumH[k],
                       h.HeadSumV[k],
                       h.HeadSumM[k],
                       h.PushDisp[k]);
    }

    // Fixed columns; a state string longer than 30 characters pushes the rest right.
    ResultText table(job, job.Folder / KekkaFile(d));
    table.Printf(result_format::kTableHead, steps, job.CheckMu, job.CheckRFlag, job.CheckKh, job.CheckWeight, end);
    for (size_t k = 0; k < n; ++k) {
        table.Printf(result_format::kTableRow,
                     h.Disp[k],
                     h.Load[k],
                     h.Kh[k],
                     h.Iter[k],
                     h.BendState[k].c_str(),
                     h.AxialState[k].c_str(),
                     h.PushDisp[k]);
    }

    ResultText limits(job, job.Folder / RsltFile(d));
    const LimitSteps s = DirectionLimitSteps(h);
    limits.Printf(result_format::kLimitSteps, s.First, s.Ultimate);

    history.Save();
    table.Save();
    limits.Save();
    return 0;
}

}  // namespace tornquil
