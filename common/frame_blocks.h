// Block codes of the frame-model file (kFrameFile): each block starts with a
// header line "code,count"; the file ends with "9999,0".
#pragma once

#include <string>

enum class FrameBlock : int {
    Gaibu = 1110,  // run settings: method, pitch, steps, kh, checks (three lines, count = pier type)
    Zai = 1000,    // section rows
    Doso = 1001,   // soil-layer rows
    Stten = 1011,  // node rows
    // Node weights beside a working crane that take kh W although the crane's
    // H stays (transfer method; only where such a node exists): node, weight.
    CraneNodeWeight = 1021,
    Buzai = 1111,  // member rows, two lines each
    Pile = 1101,   // pile and deck-chain rows, two lines each
    // Battered piles seen from the side (their batter lies out of the frame's
    // plane, so the frame models their projection; only where such a pile
    // exists): pile record of the Pile block, batter angle (degrees).
    SideBatter = 1102,
    End = 9999,  // end of the file
};

/// The code as the file writes it.
constexpr int BlockCode(FrameBlock block) { return static_cast<int>(block); }

/// The header line of a block: "code,count".
inline std::string BlockHead(FrameBlock block, int count)
{
    return std::to_string(BlockCode(block)) + "," + std::to_string(count);
}
