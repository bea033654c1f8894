// The nodes and members of a frame-model file ("WIN_GZT2.CAL") as the tests
// of the whole chain look at them: node coordinates, member ends, lengths and
// rigid zones.
#pragma once

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/textfile.h"

namespace frame_members {

struct FileNode {
    double along, z;  // m: the frame's own coordinate (X, or Y in the parallel direction), level
};

struct FileMember {
    std::size_t nodeI, nodeJ;
    double length, rigidI, rigidJ;  // m, length from the node coordinates
};

struct FileFrame {
    std::vector<FileNode> nodes;
    std::vector<FileMember> members;
};

/// Reads the node block (1011) and the member block (1111, two lines a
/// member) of a frame-model file; other blocks are skipped by their counts.
inline FileFrame ReadFrame(const std::filesystem::path& file)
{
    FileFrame frame;
    int block = 0, left = 0;
    bool secondLine = false;
    for (const std::string& line : ReadTextLines(file).ToStrings()) {
        std::vector<double> v;
        std::string token;
        for (char ch : line + ",") {
            if (ch == ',') {
                v.push_back(token.empty() ? 0.0 : std::stod(token));
                token.clear();
            } else {
                token += ch;
            }
        }
        if (left == 0) {
            if (v.size() == 2) {
                block = static_cast<int>(v[0]);
                left = static_cast<int>(v[1]);
                secondLine = false;
            }
            continue;
        }
        if (block == 1011) {
            frame.nodes.push_back({v.at(0), v.at(1)});
            --left;
        } else if (block == 1111) {
            if (!secondLine) {
                const auto i = static_cast<std::size_t>(v.at(0)), j = static_cast<std::size_t>(v.at(1));
                const FileNode& a = frame.nodes.at(i);
                const FileNode& b = frame.nodes.at(j);
                frame.members.push_back({i, j, std::hypot(a.along - b.along, a.z - b.z), v.at(4), v.at(5)});
            } else {
                --left;
            }
            secondLine = !secondLine;
        } else {
            --left;
        }
    }
    return frame;
}

/// The members of a frame-model file.
inline std::vector<FileMember> FrameMembers(const std::filesystem::path& file) { return ReadFrame(file).members; }

}  // namespace frame_members
