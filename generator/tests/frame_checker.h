// Structural checker of frame-model files ("WIN_GZT2.CAL"): blocks in their
// order with header counts matching their bodies, values per line, row
// indices in range, every member in exactly one pile or chain, CR LF line
// ends and "9999,0" last, every member with a flexible part between its
// rigid zones. Returns the problems found (empty when sound).
#pragma once

#include <string>
#include <vector>

struct FrameFileSummary {
    int sections = 0, soils = 0, nodes = 0, members = 0, chains = 0;
};

std::vector<std::string> CheckFrameFile(const std::string& bytes, FrameFileSummary* summary = nullptr);
