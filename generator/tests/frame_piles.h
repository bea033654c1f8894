// The piles of a frame-model file ("WIN_GZT2.CAL") are the piles typed: each
// pile chain runs straight from its tip (the first member's start) to its
// head (the last member's end), member after member, every node between the
// two and none over another, so that its pieces add up to its length; its
// head stands where its pile is typed and its tip where the typed length and
// batter put it (a pile the frame sees from the side as its projection). Its
// own reading of the file and its own geometry, apart from the writer's and
// the engine's.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace frame_piles {

/// The comma-separated values of a line, as text.
inline std::vector<std::string> Values(const std::string& line)
{
    std::vector<std::string> values;
    std::stringstream in(line);
    std::string value;
    while (std::getline(in, value, ',')) values.push_back(value);
    return values;
}

struct Point {
    double x, z;
};
struct Member {
    int i, j;
};

/// The nodes, members and pile chains of a frame-model file, as read here.
struct FramePiles {
    std::vector<Point> nodes;
    std::vector<Member> members;
    std::vector<std::vector<int>> chains;  // each pile's members from its tip up (deck chains left out)
    std::vector<int> chainNumbers;         // each pile chain's place among all chains, from 1
    std::vector<int> tipCodes;             // each pile chain's tip: 1 to 3 a pile's, -1 a PC deck's connector
    double heldVerticalLoad = 0;           // vertical loads at nodes held vertically (kN): their supports carry them
    std::string fault;                     // why the file does not read; empty when it does

    const Point& Node(int k) const { return nodes[static_cast<std::size_t>(k)]; }
    const Member& Of(int k) const { return members[static_cast<std::size_t>(k)]; }
    /// Pile c's tip and head: its first member's start and last member's end.
    const Point& Tip(std::size_t c) const { return Node(Of(chains[c].front()).i); }
    const Point& Head(std::size_t c) const { return Node(Of(chains[c].back()).j); }
    /// The chains of piles (connectors left out), in the file's order.
    std::vector<std::size_t> Piles() const
    {
        std::vector<std::size_t> piles;
        for (std::size_t c = 0; c < chains.size(); ++c)
            if (tipCodes[c] > 0) piles.push_back(c);
        return piles;
    }
};

/// Whether a node of support code `support` and sub-code `subCode` is held
/// vertically: fixed (0), rotation free (1), or two free with x and rotation
/// free (2, sub-code 0).
inline bool HeldVertically(int support, int subCode) { return support <= 1 || (support == 2 && subCode == 0); }

/// Reads frame-model file `bytes` (CR LF lines) as far as its pile chains.
inline FramePiles ReadFramePiles(const std::string& bytes)
{
    FramePiles frame;
    std::vector<std::string> lines;
    std::stringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    std::size_t at = 0;
    const auto next = [&]() -> std::vector<std::string> {
        return at < lines.size() ? Values(lines[at++]) : std::vector<std::string>{};
    };
    const auto count = [](const std::vector<std::string>& head) {
        return head.size() == 2 ? std::atoi(head[1].c_str()) : -1;
    };
    const auto refuse = [&frame](const std::string& why) {
        frame.fault = "frame file: " + why;
        return frame;
    };

    // Header block (three lines), sections, soils, then the nodes.
    at = 3;
    for (int block = 0; block < 2; ++block) {
        const int rows = count(next());
        if (rows < 0) return refuse("a block head is missing");
        at += static_cast<std::size_t>(rows);
    }
    const int nodeCount = count(next());
    for (int n = 0; n < nodeCount; ++n) {
        const auto v = next();
        if (v.size() < 2) return refuse("node " + std::to_string(n) + " unreadable");
        frame.nodes.push_back({std::atof(v[0].c_str()), std::atof(v[1].c_str())});
        if (v.size() >= 6 && HeldVertically(std::atoi(v[2].c_str()), std::atoi(v[3].c_str())))
            frame.heldVerticalLoad += std::atof(v[5].c_str());
    }
    const int memberCount = count(next());
    for (int m = 0; m < memberCount; ++m) {
        const auto v = next();
        next();  // its loads
        const int i = v.size() >= 2 ? std::atoi(v[0].c_str()) : -1, j = v.size() >= 2 ? std::atoi(v[1].c_str()) : -1;
        if (i < 0 || j < 0 || i >= nodeCount || j >= nodeCount)
            return refuse("member " + std::to_string(m) + " unreadable");
        frame.members.push_back({i, j});
    }
    const int chains = count(next());
    for (int c = 0; c < chains; ++c) {
        const auto head = next();
        const auto list = next();
        if (head.size() < 9) return refuse("pile record " + std::to_string(c) + " unreadable");
        const int tipCode = std::atoi(head[6].c_str());
        if (tipCode == 0) continue;  // a deck chain: no tip
        std::vector<int> chain;
        for (const std::string& m : list) {
            const int k = std::atoi(m.c_str());
            if (k < 0 || k >= memberCount) return refuse("pile record " + std::to_string(c) + " names member " + m);
            chain.push_back(k);
        }
        if (chain.empty()) continue;
        frame.chains.push_back(chain);
        frame.chainNumbers.push_back(c + 1);
        frame.tipCodes.push_back(tipCode);
    }
    return frame;
}

/// The faults of the pile chains of frame-model file `bytes` (CR LF lines):
/// empty when every pile is straight from tip to head. A file whose blocks
/// do not read gives one fault saying so.
inline std::vector<std::string> PileChainFaults(const std::string& bytes)
{
    constexpr double kTolerance_m = 0.0015;  // the file gives positions to the millimetre
    const FramePiles frame = ReadFramePiles(bytes);
    if (!frame.fault.empty()) return {frame.fault};
    std::vector<std::string> faults;
    for (std::size_t c = 0; c < frame.chains.size(); ++c) {
        const std::vector<int>& chain = frame.chains[c];
        const std::string pile = "pile chain " + std::to_string(frame.chainNumbers[c]);
        const Point tip = frame.Tip(c);
        const Point top = frame.Head(c);
        const double length = std::hypot(top.x - tip.x, top.z - tip.z);
        if (!(length > kTolerance_m)) {
            faults.push_back(pile + ": its head lies on its tip");
            continue;
        }
        const double axisX = (top.x - tip.x) / length, axisZ = (top.z - tip.z) / length;
        double reached = 0, pieces = 0;  // along the axis from the tip
        for (std::size_t k = 0; k < chain.size(); ++k) {
            const Member& m = frame.Of(chain[k]);
            if (k > 0 && m.i != frame.Of(chain[k - 1]).j)
                faults.push_back(pile + ": member " + std::to_string(chain[k]) +
                                 " does not start where the one below ends");
            const Point& a = frame.Node(m.i);
            const Point& b = frame.Node(m.j);
            pieces += std::hypot(b.x - a.x, b.z - a.z);
            const double along = (b.x - tip.x) * axisX + (b.z - tip.z) * axisZ;
            const double aside = std::fabs((b.x - tip.x) * axisZ - (b.z - tip.z) * axisX);
            if (aside > kTolerance_m)
                faults.push_back(pile + ": node " + std::to_string(m.j) + " lies " + std::to_string(aside) +
                                 " m off the line from tip to head");
            if (!(along > reached + kTolerance_m / 2) || along > length + kTolerance_m)
                faults.push_back(pile + ": node " + std::to_string(m.j) + " at " + std::to_string(along) +
                                 " m from the tip, after a node at " + std::to_string(reached) + " m (head at " +
                                 std::to_string(length) + " m)");
            reached = std::max(reached, along);
        }
        if (std::fabs(pieces - length) > kTolerance_m * static_cast<double>(chain.size()))
            faults.push_back(pile + ": its pieces add up to " + std::to_string(pieces) + " m, tip to head " +
                             std::to_string(length) + " m");
    }
    return faults;
}

/// A pile of the examined frame as typed, in the frame's order of its piles
/// (row by row across the face line, column by column along it).
struct TypedPile {
    std::string name;         // for the messages
    double head = 0;          // m, the head's plan position in the frame's plane
    double length = 0;        // m, the typed length
    double batter = 0;        // degrees; + leans the tip to + in the batter's plane
    bool inPlane = true;      // the batter lies in the frame's plane; else the frame sees it from the side
    bool fromSoffit = false;  // the typed length starts at the deck's underside
    double deckBottom = 0;    // m, the deck's underside at the pile
};

inline double Radians(double degrees) { return std::acos(-1.0) * degrees / 180.0; }

/// Axis length of typed pile `p` whose head node stands at level `headLevel`:
/// its typed length, and with a length from the deck's underside the axis
/// from the head down to it [m], less the axis up to it where the head lies
/// below the underside: the tip stays where it was typed.
inline double AxisLength(const TypedPile& p, double headLevel)
{
    const double inDeck = p.fromSoffit ? (headLevel - p.deckBottom) / std::cos(Radians(p.batter)) : 0.0;
    return p.length + inDeck;
}

/// The faults of the frame-model file's piles against the typed piles: each
/// pile chain's head at its pile's plan position, and its tip where the
/// typed pile puts it, along its axis in the batter's plane; a pile seen
/// from the side is its projection, plumb under its head and its axis x
/// cos t long. With PileChainFaults (each chain straight, tip to head, its
/// pieces adding up) this holds every node of the pile on the typed axis.
inline std::vector<std::string> TypedPileFaults(const std::string& bytes, const std::vector<TypedPile>& typed)
{
    constexpr double kTolerance_m = 0.0015;  // the file gives positions to the millimetre
    const FramePiles frame = ReadFramePiles(bytes);
    if (!frame.fault.empty()) return {frame.fault};
    const std::vector<std::size_t> piles = frame.Piles();
    if (piles.size() != typed.size())
        return {"the frame has " + std::to_string(piles.size()) + " pile chains, the frame's piles typed are " +
                std::to_string(typed.size())};
    std::vector<std::string> faults;
    const auto text = [](double v) {
        char printed[32];
        std::snprintf(printed, sizeof printed, "%.3f", v);
        return std::string(printed);
    };
    for (std::size_t k = 0; k < typed.size(); ++k) {
        const TypedPile& p = typed[k];
        const std::size_t c = piles[k];
        const std::string pile = "pile chain " + std::to_string(frame.chainNumbers[c]) + " (" + p.name + ")";
        const Point head = frame.Head(c);
        const Point tip = frame.Tip(c);
        if (std::fabs(head.x - p.head) > kTolerance_m)
            faults.push_back(pile + ": its head stands at " + text(head.x) + " m, typed at " + text(p.head) + " m");
        const double axis = AxisLength(p, head.z);
        const double t = Radians(p.batter);
        const Point want{head.x + (p.inPlane ? axis * std::sin(t) : 0.0), head.z - axis * std::cos(t)};
        if (std::hypot(tip.x - want.x, tip.z - want.z) > kTolerance_m)
            faults.push_back(pile + ": its tip stands at (" + text(tip.x) + ", " + text(tip.z) + "), the typed pile (" +
                             text(axis) + " m battered " + text(p.batter) +
                             (p.inPlane ? " deg in the frame's plane" : " deg, seen from the side") + ") puts it at (" +
                             text(want.x) + ", " + text(want.z) + ")");
    }
    return faults;
}

}  // namespace frame_piles
