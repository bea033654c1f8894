// Small frame models for the analysis tests, written as frame-model text.
#pragma once

#include "common/frame_blocks.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace tornquil::test {

/// A section or soil row with its last field made its index, as the
/// generator writes it.
inline std::string WithRowIndex(const std::string& row, size_t index)
{
    return row.substr(0, row.rfind(',') + 1) + std::to_string(index);
}


struct FrameNode {
    double x, y;
    int support = 3, sub = 0;
    double H = 0.0, V = 0.0, M = 0.0;  // horizontal load, vertical load (weight), moment
};

struct FrameMember {
    int i, j, zai, soil;
    int hinge = 0;  // 1: follows its moment-curvature relation
    double rigidI = 0.0, rigidJ = 0.0;
    int flag9 = 0, releaseI = 0, releaseJ = 0;
};

struct FrameChain {
    std::vector<int> members;  // tip first for a pile
    int tipCode = 2;           // 0: superstructure chain
};

struct FrameModel {
    // Settings
    int calcMethod = 0;
    int maxSteps = 50, maxIterations = 10;
    double khStart = 0.0, khStep = 0.01;
    double tolerance = 0.001;  // %, all three sums
    double mpFactor = 1.0;
    int dirCaption = 0;
    double pitch = 0.0;             // element pitch of the pile subdivision [m]; 0: none
    double pressureFactor = 1.0;    // factor on the lateral pressure limits (sand and clay)
    std::vector<std::string> zai;   // section rows
    std::vector<std::string> soil;  // soil rows
    std::vector<FrameNode> nodes;
    std::vector<std::pair<int, double>> craneNodeWeights;  // node, weight beside its crane; none: no block
    std::vector<FrameMember> members;
    std::vector<FrameChain> chains;

    std::string Text() const
    {
        char line[512];
        std::string s = BlockHead(FrameBlock::Gaibu, 0) + "\n";
        std::snprintf(line,
                      sizeof line,
                      "%d,%f,0,0,%d,%d,%d,%f,%f,1,%f,%f,0,0,0\n",
                      calcMethod,
                      pitch,
                      dirCaption,
                      maxSteps,
                      maxIterations,
                      khStart,
                      khStep,
                      pressureFactor,
                      pressureFactor);
        s += line;
        std::snprintf(
            line, sizeof line, "%f,%f,%f,%f,3.000,0,0.250,1000.000\n", tolerance, tolerance, tolerance, mpFactor);
        s += line;
        s += BlockHead(FrameBlock::Zai, static_cast<int>(zai.size())) + "\n";
        for (size_t k = 0; k < zai.size(); ++k) s += WithRowIndex(zai[k], k) + "\n";
        s += BlockHead(FrameBlock::Doso, static_cast<int>(soil.size())) + "\n";
        for (size_t k = 0; k < soil.size(); ++k) s += WithRowIndex(soil[k], k) + "\n";
        s += BlockHead(FrameBlock::Stten, static_cast<int>(nodes.size())) + "\n";
        for (size_t k = 0; k < nodes.size(); ++k) {
            const FrameNode& n = nodes[k];
            std::snprintf(
                line, sizeof line, "%f,%f,%d,%d,%f,%f,%f,%zu\n", n.x, n.y, n.support, n.sub, n.H, n.V, n.M, k);
            s += line;
        }
        if (!craneNodeWeights.empty()) {
            s += BlockHead(FrameBlock::CraneNodeWeight, static_cast<int>(craneNodeWeights.size())) + "\n";
            for (const auto& [node, weight] : craneNodeWeights) {
                std::snprintf(line, sizeof line, "%d,%f\n", node, weight);
                s += line;
            }
        }
        s += BlockHead(FrameBlock::Buzai, static_cast<int>(members.size())) + "\n";
        for (const auto& m : members) {
            std::snprintf(line,
                          sizeof line,
                          "%d,%d,%d,%d,%f,%f,%d,0,%d,%d,%d\n0,0,0,0,0\n",
                          m.i,
                          m.j,
                          m.zai,
                          m.soil,
                          m.rigidI,
                          m.rigidJ,
                          m.hinge,
                          m.flag9,
                          m.releaseI,
                          m.releaseJ);
            s += line;
        }
        s += BlockHead(FrameBlock::Pile, static_cast<int>(chains.size())) + "\n";
        for (const auto& c : chains) {
            // driven pile, tip N values 50, 50, factor 1
            std::snprintf(line, sizeof line, "0,0,0,50,50,1,%d,%zu,1\n", c.tipCode, c.members.size());
            s += line;
            for (size_t k = 0; k < c.members.size(); ++k) s += (k ? "," : "") + std::to_string(c.members[k]);
            s += "\n";
        }
        s += BlockHead(FrameBlock::End, 0) + "\n";
        return s;
    }
};

/// Pipe section row: D, t [m], E [kN/m2], yield stress [kN/m2], relation model.
inline std::string PipeSection(double D, double t, double E, double sy, int model = 0)
{
    char line[256];
    std::snprintf(line, sizeof line, "0,%f,%f,0,0,0,0,%f,0,%f,%d,0,0,0,0,0,0,0,0", D, t, E, sy, model);
    return line;
}

/// Section with given area A [m2] and second moment I [m4] (outer diameter D).
inline std::string GivenSection(double D, double A, double I, double E = 2.0e8, double sy = 235000.0)
{
    char line[256];
    std::snprintf(line, sizeof line, "2,%f,0.010,%f,%f,0,0,%f,0,%f,0,0,0,0,0,0,0,0,0", D, A, I, E, sy);
    return line;
}

/// Sand given by its coefficient of horizontal subgrade reaction Kh [kN/m3] and N value.
inline std::string SandLayer(double kh, double N = 50.0)
{
    char line[256];
    std::snprintf(line, sizeof line, "%f,0,%f,0,0,0,0,8,30,0,0", N, kh);
    return line;
}

inline const char* kNoSoil = "0,0,0,0,0,0,0,0,0,0,1";

}  // namespace tornquil::test
