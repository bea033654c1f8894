// Frame quantities and shared steps of the two pile-cap beam deck builders
// (frame across the cap beams, frame along a cap beam).
#pragma once

#include <string>
#include <vector>

#include "generator/pier_model.h"

/// The examined frame of a deck: direction 0 runs along X (a pile row),
/// direction 1 along Y (a pile column).
struct BeamFrame {
    int direction = 0;                                // Index(Cal.CalDirection): 0 the frame runs along x, 1 along y
    double cross = 0.0;                               // the frame's common cross coordinate (Y in 0, X in 1)
    double length = 0.0;                              // deck length along the frame (m)
    double crossLength = 0.0;                         // deck length across the frame (m)
    double tributaryWidth = 0.0;                      // width of deck the frame carries (m)
    int examNo = 0;                                   // examined position number
    int firstLine = 0;                                // first pile line of the examined position
    int examCount = 0;                                // examined positions of the direction
    int crossLineCount = 0;                           // pile lines across the frame
    std::vector<CKui*> piles;                         // pile p of the frame, in order along it
    const std::vector<CFrameNode*>* heads = nullptr;  // distinct pile heads along the frame

    /// Coordinate of a node along the frame (X in direction 0, Y in 1).
    double Along(const CFrameNode& node) const { return direction == 0 ? node.X : node.Y; }
    CFrameNode* Head(int p) const { return piles.at(p)->HeadNode; }
    int PileCount() const { return static_cast<int>(piles.size()); }
    bool First() const { return examNo == 0; }
    bool Last() const { return examNo == examCount - 1; }
};

/// The cap beam's dimensions a to g (m). Along the beam: b the pile-head part
/// at each end, e the pile-head part over each interior pile, c a haunch and
/// d the general part between two piles. Across it: f the depth of its
/// horizontal part at the pile heads, a the reduction of that depth outside
/// the pile-head parts, g the height of its vertical part.
struct CapBeamDims {
    double depthReduction = 0.0;  // a
    double endHeadPart = 0.0;     // b
    double haunch = 0.0;          // c
    double generalPart = 0.0;     // d
    double innerHeadPart = 0.0;   // e
    double headDepth = 0.0;       // f
    double verticalHeight = 0.0;  // g
};

CapBeamDims CapBeamDimsOf(const CBeamSection& beam);

BeamFrame BeamFrameOf(const CPierModel& model);

/// A new node of the frame at along-coordinate s and elevation z.
CFrameNode* DeckNode(CPierModel& model, const BeamFrame& frame, double s, double z);

/// Adds a working crane load's H and V to the crane share of its node, apart
/// for the crane in operation and under earthquake. Other loads add nothing.
void AddCraneShare(CCraneShare& share, const CGaibuLoad& load);

/// Adds load g to a deck node: H and M only when the crane state lets them
/// act; a crane load's part is also kept apart in the node's crane share,
/// whatever other loads stand on the node.
void ReceiveLoad(CFrameNode& node, const CGaibuLoad& load);

/// Makes the frame's pile heads nodes of the deck chain, walking both in
/// order: a head inside a member splits it there, a head at a member's end
/// takes that node's place. A split member's table 3/4 intensities are kept
/// on both parts with `keepIntensities`, interpolated at the head otherwise.
/// Returns the index of the first head the walk did not place.
int JoinPileHeads(CPierModel& model, const BeamFrame& frame, bool keepIntensities);

/// Refuses a frame whose pile heads from `p` on, those JoinPileHeads left,
/// the deck does not reach: a head at the deck's far end was joined as the
/// last member's end, any other would leave its pile standing free. `deck`
/// names the deck in the message.
void RequireHeadsJoined(const CPierModel& model, const BeamFrame& frame, int p, const std::string& deck);

/// Puts the concentrated loads of a case, in order of position, on the deck
/// members (in order along the frame). A load inside a member splits it, zone
/// kept, at a new load node (LoadPoint 1); a load at a member's end acts on that
/// node, marked as a load point when `markNodes`. Positions within half a
/// millimetre are one place (SamePlace).
void PlaceConcentratedLoads(CPierModel& model, const BeamFrame& frame, const std::vector<CGaibuLoad>& loads,
                            bool markNodes);

/// Weight of slab and pavement of the connecting slab per m2 (kN/m2) and the
/// length factor of its cross fall.
double SlabAreaWeight(const CPierModel& model);
double SlabSlopeFactor(const CPierModel& model);
/// The surcharge per metre (kN/m) that makes the deck members, and the
/// connecting slab member that carries it, carry the surcharge as printed.
double SurchargeLineFor(const CPierModel& model, int direction);

/// Steps every deck builder takes once its members stand (the deck not empty):
/// the frame's cross coordinate on every deck node, the connecting slab as a
/// load on the far node (direction 0, slab as a load), crane totals of the
/// deck nodes, and the members' lengths rounded to mm.
void FinishDeckNodes(CPierModel& model, const BeamFrame& frame);

/// The steps both builders end with: cross coordinate, connecting slab as a
/// load, crane totals, lengths, surcharge, deck chains, far end and
/// connecting slab as a member, W, and the deck node list. `alongBeam` picks
/// the chain rule of the frame along a cap beam (new chain at the head node
/// itself) and leaves out the connector chains.
void FinishBeamDeck(CPierModel& model, const BeamFrame& frame, bool alongBeam);

/// Deck chains for the Pile block: a new chain at every distinct pile head
/// of the frame (`sameNode`: the head node itself, otherwise any node at the
/// head's position) and at every load node after the first member.
void RecordDeckChains(CPierModel& model, const BeamFrame& frame, bool sameNode);

/// Far end of a deck along X (direction 0): its support from the sea-side
/// joint and, when the connecting slab is a member, that member from the far
/// node to the slab's end, loaded with slab, pavement and surcharge over the
/// tributary width (kN/m), appended to the deck with a chain of its own.
void JoinConnectingSlab(CPierModel& model, double cross, double tributaryWidth);
