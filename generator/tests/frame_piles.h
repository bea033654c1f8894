// The piles of a frame-model file ("WIN_GZT2.CAL") are the piles typed: each
// pile chain runs straight from its tip (the first member's start) to its
// head (the last member's end), member after member, every node between the
// two and none over another, so that its pieces add up to its length. Its
// own reading of the file, apart from the writer's and the engine's.
#pragma once

#include <cmath>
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

/// The faults of the pile chains of frame-model file `bytes` (CR LF lines):
/// empty when every pile is straight from tip to head. A file whose blocks
/// do not read gives one fault saying so.
inline std::vector<std::string> PileChainFaults(const std::string& bytes)
{
    constexpr double kTolerance_m = 0.0015;  // the file gives positions to the millimetre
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

    // Header block (three lines), sections, soils, then the nodes.
    at = 3;
    for (int block = 0; block < 2; ++block) {
        const int rows = count(next());
        if (rows < 0) return {"frame file: a block head is missing"};
        at += static_cast<std::size_t>(rows);
    }
    struct Point {
        double x, z;
    };
    std::vector<Point> nodes;
    const int nodeCount = count(next());
    for (int n = 0; n < nodeCount; ++n) {
        const auto v = next();
        if (v.size() < 2) return {"frame file: node " + std::to_string(n) + " unreadable"};
        nodes.push_back({std::atof(v[0].c_str()), std::atof(v[1].c_str())});
    }
    struct Member {
        int i, j;
    };
    std::vector<Member> members;
    const int memberCount = count(next());
    for (int m = 0; m < memberCount; ++m) {
        const auto v = next();
        next();  // its loads
        const int i = v.size() >= 2 ? std::atoi(v[0].c_str()) : -1, j = v.size() >= 2 ? std::atoi(v[1].c_str()) : -1;
        if (i < 0 || j < 0 || i >= nodeCount || j >= nodeCount)
            return {"frame file: member " + std::to_string(m) + " unreadable"};
        members.push_back({i, j});
    }

    std::vector<std::string> faults;
    const int chains = count(next());
    for (int c = 0; c < chains; ++c) {
        const auto head = next();
        const auto list = next();
        if (head.size() < 9) return {"frame file: pile record " + std::to_string(c) + " unreadable"};
        if (std::atoi(head[6].c_str()) == 0) continue;  // a deck chain: no tip
        std::vector<int> chain;
        for (const std::string& m : list) {
            const int k = std::atoi(m.c_str());
            if (k < 0 || k >= memberCount)
                return {"frame file: pile record " + std::to_string(c) + " names member " + m};
            chain.push_back(k);
        }
        if (chain.empty()) continue;
        const std::string pile = "pile chain " + std::to_string(c + 1);
        const Point tip = nodes[static_cast<std::size_t>(members[static_cast<std::size_t>(chain.front())].i)];
        const Point top = nodes[static_cast<std::size_t>(members[static_cast<std::size_t>(chain.back())].j)];
        const double length = std::hypot(top.x - tip.x, top.z - tip.z);
        if (!(length > kTolerance_m)) {
            faults.push_back(pile + ": its head lies on its tip");
            continue;
        }
        const double axisX = (top.x - tip.x) / length, axisZ = (top.z - tip.z) / length;
        double reached = 0, pieces = 0;  // along the axis from the tip
        for (std::size_t k = 0; k < chain.size(); ++k) {
            const Member& m = members[static_cast<std::size_t>(chain[k])];
            if (k > 0 && m.i != members[static_cast<std::size_t>(chain[k - 1])].j)
                faults.push_back(pile + ": member " + std::to_string(chain[k]) +
                                 " does not start where the one below ends");
            const Point& a = nodes[static_cast<std::size_t>(m.i)];
            const Point& b = nodes[static_cast<std::size_t>(m.j)];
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

}  // namespace frame_piles
