// Preparation of the chains: ground length, analysis members (the file
// members, or pieces of about the pitch p), rigid-zone faces.
#include "engine/subdivide.h"

#include "engine/fatal_error.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tornquil {

namespace {
constexpr double kLengthTol = 0.001;  // [m], every length comparison
// [m] The least flexible length a cut leaves on either side of it, on piles
// and decks alike. A shorter one is a rounding remnant: of the millimetre
// lengths (a chain's rounded lengths add up a millimetre more or less than
// its axis), or of pitches added to a rigid zone's length (1e-17 m). It
// would make a piece of a millimetre, or one of rigid zone only that leaves
// its node without stiffness, so the cut moves one pitch on, or is not made.
constexpr double kRemnant = 1.5 * kLengthTol;

/// Distance from node i of each file member of a pile chain to the first
/// point at a whole number of pitches p from the chain's head, measured
/// along the pile's own axis (the members' unrounded lengths). Summing the
/// millimetre lengths instead drifts down a battered pile, a millimetre or so
/// every few members, until the cuts miss the whole metres from the head.
std::vector<double> PileGridOffsets(const CPile& chain, double p, const JobValues& job)
{
    double axis = 0.0;  // tip to head [m]
    for (const CFrameMember* m : chain.FileBuzai) axis += m->RawLength;
    std::vector<double> offsets;
    double fromTip = 0.0;
    for (const CFrameMember* m : chain.FileBuzai) {
        const double toHead = axis - fromTip;
        offsets.push_back(job.Round(toHead - p * std::floor(toHead / p), 3));
        fromTip += m->RawLength;
    }
    return offsets;
}
}  // namespace

void PrepareKui(CFrameAnalysis& job)
{
    // Length from the tip to the top of the highest embedded member.
    for (auto& pile : job.PileList) {
        if (!pile->IsPileChain()) continue;
        double above = 0.0;
        for (auto it = pile->FileBuzai.rbegin(); it != pile->FileBuzai.rend(); ++it) {
            if ((*it)->NValue > 0.0) break;
            above += (*it)->RawLength;
        }
        pile->GroundLength = job.Job.Round(pile->TotalLength - above, 3);
    }
}

void UseFileMembers(CFrameAnalysis& job)
{
    for (auto& m : job.FileBuzaiList) {
        job.BuzaiList.push_back(m.get());
        job.PileList[m->PileIndex]->AddBuzai(m.get());
    }
}

/// Lists a piece of the subdivision as an analysis member of its chain.
static CFrameMember* AddPiece(CFrameAnalysis& job, CFrameMember* piece)
{
    // The cut positions never join a node to itself; a piece of no length
    // would have no direction.
    if (!(piece->RawLength > 0.0)) {
        throw FatalInputError(LineText(job.PileList[piece->PileIndex]->LineNo) + "杭・部材列 " +
                              std::to_string(piece->PileIndex) + " の分割で長さ 0 の部材ができました");
    }
    job.BuzaiList.push_back(piece);
    job.PileList[piece->PileIndex]->AddBuzai(piece);
    return piece;
}

namespace {

// A piece of file member m from a to b; the end values of m go to the first
// and the last piece only.
CFrameMember* MakePiece(CFrameAnalysis& job, const CFrameMember& m, const CPile& chain, CFrameNode* a, CFrameNode* b,
                        bool first, bool last)
{
    CFrameMember::Ends e{m.RigidI, m.RigidJ, m.HingeFlag, m.Angle, m.Flag9, m.ReleaseI, m.ReleaseJ};
    e.rigidI = first ? m.RigidI : 0.0;
    e.releaseI = first ? m.ReleaseI : 0;
    e.rigidJ = last ? m.RigidJ : 0.0;
    e.releaseJ = last ? m.ReleaseJ : 0;
    CFrameMember* piece = job.Pieces.Add(a, b, m.Zai, m.Doso, e, job.Job);
    piece->PileIndex = m.PileIndex;
    piece->LineNo = m.LineNo;
    piece->IsPile = chain.IsPileChain() ? 1 : 0;
    return piece;
}

// Distributed loads of m interpolated at the distances a, b from node i,
// over its own length (not the one rounded to the millimetre: on a sloped
// member the pieces would carry another load than m).
void SetPieceLoads(CFrameMember& piece, const CFrameMember& m, double a, double b)
{
    auto at = [&](double vi, double vj, double t) { return vi + (vj - vi) * t / m.RawLength; };
    piece.LoadI1 = at(m.LoadI1, m.LoadJ1, a);
    piece.LoadJ1 = at(m.LoadI1, m.LoadJ1, b);
    piece.LoadI2 = at(m.LoadI2, m.LoadJ2, a);
    piece.LoadJ2 = at(m.LoadI2, m.LoadJ2, b);
    piece.LoadArm = m.LoadArm;
}

double DistanceFromI(const CFrameMember& m, const CFrameNode* n)
{
    return std::hypot(n->X - m.NodeI->X, n->Y - m.NodeI->Y);
}

// Where the cuts of the chain being cut stand.
struct ChainCursor {
    const CPile* chain = nullptr;
    double s = 0.0;                // distance from node i of the member to its first cut
    std::vector<double> pileGrid;  // the chain's offsets, when it is a pile
    std::size_t memberOfChain = 0;
};

// Sets cursor.s to the distance from node i of m to its first cut.
void FindFirstCut(const CFrameAnalysis& job, const CFrameMember& m, const CPile& chain, ChainCursor& cursor)
{
    const double p = job.ElementPitch;
    double& s = cursor.s;
    if (&chain != cursor.chain) {
        // The first cut lies at the remainder of the chain length / p.
        cursor.chain = &chain;
        cursor.memberOfChain = 0;
        cursor.pileGrid = chain.IsPileChain() ? PileGridOffsets(chain, p, job.Job) : std::vector<double>{};
        const double k = std::floor(chain.TotalLength / p);
        s = job.Job.Round(chain.TotalLength - k * p, 3);
    }
    // On a pile every member takes its first cut from the pile's axis,
    // so that the cuts stay whole pitches from the head.
    const auto own = std::find(chain.FileBuzai.begin(), chain.FileBuzai.end(), &m);
    const bool onGrid = !cursor.pileGrid.empty() && own != chain.FileBuzai.end();
    if (onGrid) s = cursor.pileGrid[static_cast<std::size_t>(own - chain.FileBuzai.begin())];
    if ((cursor.memberOfChain == 0 || onGrid) && m.RigidI > 0.0) {
        s -= m.RigidI;
        for (int i = 0; i < 10 && !(s > 0.0); ++i) s += p;
    }
    ++cursor.memberOfChain;
    // An offset of 0 would make a piece of zero length, a remnant one a
    // piece of a millimetre. (A negative one, carried past a deck's rigid
    // zone, is taken up by the cut loop.)
    if (s >= 0.0 && s < kRemnant) s += p;
}

struct CutsMade {
    CFrameNode* lastNode;  // the node the final piece starts from (node i when no cut was made)
    // A point of the pitch grid on m that was not cut, as it would leave
    // a remnant: its distance to node j, from which the grid goes on.
    double remnantToJ;
};

// Cuts m at the pitch grid starting s from node i, up to the final piece.
CutsMade CutMember(CFrameAnalysis& job, CFrameMember& m, const CPile& chain, double s)
{
    const double p = job.ElementPitch;
    const double L = m.Length;
    const double ux = (m.NodeJ->X - m.NodeI->X) / L, uy = (m.NodeJ->Y - m.NodeI->Y) / L;
    const double xlo = std::fmin(m.NodeI->X, m.NodeJ->X), xhi = std::fmax(m.NodeI->X, m.NodeJ->X);
    const double ylo = std::fmin(m.NodeI->Y, m.NodeJ->Y), yhi = std::fmax(m.NodeI->Y, m.NodeJ->Y);
    auto addPiece = [&](CFrameNode* from, CFrameNode* to) {
        CFrameMember* piece = AddPiece(job, MakePiece(job, m, chain, from, to, from == m.NodeI, false));
        SetPieceLoads(*piece, m, DistanceFromI(m, from), DistanceFromI(m, to));
    };

    const double remnant = kRemnant;
    CutsMade made{m.NodeI, -1.0};
    CFrameNode*& prev = made.lastNode;
    double& remnantToJ = made.remnantToJ;
    const bool cut = m.ClearLength > p + kLengthTol || m.ClearLength > s + kLengthTol;
    if (!cut) return made;
    CFrameNode* last = nullptr;
    for (int j = 0; j < (L - m.RigidI - m.RigidJ) / p; ++j) {
        const double t = j * p + s + m.RigidI;
        if (!(t < L)) break;
        const double px = m.NodeI->X + t * ux, py = m.NodeI->Y + t * uy;
        const double dJ = job.Job.Round(std::hypot(m.NodeJ->X - px, m.NodeJ->Y - py), 3);
        // A cut carried over from the member before may fall behind
        // node i (a rigid zone at that member's end), inside the rigid
        // zone at i or a remnant past it, or a remnant before the
        // rigid zone at j: a cut is made only where it leaves more
        // than a remnant of flexible length on both sides.
        if (!(t - m.RigidI > remnant)) {
            if (t > 0.0) remnantToJ = dJ;
            continue;
        }
        if (!(dJ - m.RigidJ > remnant)) {
            remnantToJ = dJ;
            break;
        }
        remnantToJ = -1.0;
        const bool isLast = dJ - m.RigidJ <= p + kLengthTol;
        if (!isLast && (px < xlo || px > xhi || py < ylo || py > yhi)) break;
        CFrameNode* q = job.Nodes.Add(px, py, 3, 0);
        job.NodeList.push_back(q);
        if (isLast) {
            last = q;
            break;
        }
        addPiece(prev, q);
        prev = q;
    }
    if (last != nullptr) {
        addPiece(prev, last);
        prev = last;
    }
    return made;
}

}  // namespace

void SubdivideKui(CFrameAnalysis& job)
{
    const double p = job.ElementPitch;
    ChainCursor cursor;
    double& s = cursor.s;

    for (auto& owned : job.FileBuzaiList) {
        CFrameMember& m = *owned;
        CPile& chain = *job.PileList[m.PileIndex];

        if (m.PileLineFlag != 1) {  // not cut; no distributed loads
            AddPiece(job, MakePiece(job, m, chain, m.NodeI, m.NodeJ, true, true));
            continue;
        }

        FindFirstCut(job, m, chain, cursor);
        const CutsMade made = CutMember(job, m, chain, s);
        CFrameNode* prev = made.lastNode;

        // The final piece carries the end-j values of m.
        CFrameMember* final = AddPiece(job, MakePiece(job, m, chain, prev, m.NodeJ, prev == m.NodeI, true));
        SetPieceLoads(*final, m, DistanceFromI(m, prev), m.RawLength);

        // The next cut lies a pitch past the last one: past this member's end
        // by p - d after a cut (or a point left out as a remnant, d from it),
        // by s - d on a member too short to cut (the chain's first, a short
        // piece between two levels), so that the cuts keep their whole
        // pitches from the head along the whole chain.
        const double d = job.Job.Round(final->RawLength, 3);
        if (made.remnantToJ >= 0.0) {
            s = job.Job.Round(p - made.remnantToJ, 3);
        } else if (final->NodeI == m.NodeI) {  // no cut made
            s = job.Job.Round(s - d, 3);
            if (s < 0.0) s = 0.0;
        } else {
            s = job.Job.Round(p - d, 3);
        }
    }
}

void CountHinges(CFrameAnalysis& job)
{
    for (auto& pile : job.PileList) {
        for (const CFrameMember* m : pile->Buzai) {
            if (m->RigidI > 0.0) ++pile->HingeCount;
            if (m->RigidJ > 0.0) ++pile->HingeCount;
        }
    }
}

}  // namespace tornquil
