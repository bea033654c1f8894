// Result files written by test code in the engine's and the generator's
// layouts, for loads of hand-made step tables and moments.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fixtures {

struct Row {
    double disp;               // [m]
    double force;              // [kN]
    std::string bend = "M02";  // pile 2 past its elastic limit: the step files' steps stand
    std::string axial = "N00";
    double kh = 0;                              // 0: the step's own, 0.01 per step as the engine raises it
    std::optional<double> push = std::nullopt;  // along the push [m]; none: a table written without it
};

struct Header {
    double mu = 1.5;
    int rflag = 1;
    double kh = 0.25;
    double weight = 400.0;
    int end = -1;  // the engine's end code after the header values; -1: none (an older file)
};

/// "KEKKA<d>.DAT" with the header count `count` (the number of rows unless
/// given) and "RSLT<d>.DAT" in the engine's one-line form.
void WriteDirection(const std::filesystem::path& dir, int d, const std::vector<Row>& rows, int first, int ultimate,
                    const Header& header = {}, int count = -999);

/// "hoko.qqq" and "pilnumber.qqq".
void WriteCounts(const std::filesystem::path& dir, int hoko, int piles, int spans);

/// Pile and deck step files of steps 0..steps-1 of direction d: `piles`
/// piles of `pileNodes` nodes, `spans` deck spans of `spanNodes` nodes.
/// Node n of pile p at step s: position 0.5 n, moment MomentOf(d, s, p, n),
/// state n % 4; the pile's header value 3 + p. Deck spans: positions 2 n
/// from 0 in each span, moment MomentOf(d, s, 100 + span, n).
void WriteStepFiles(const std::filesystem::path& dir, int d, int steps, int piles, int pileNodes, int spans,
                    int spanNodes);
double MomentOf(int d, int s, int chain, int n);
/// The same with the moments given: moment(d, s, chain, n), chain p for
/// pile p and 100 + span for a deck span.
using MomentFunction = std::function<double(int d, int s, int chain, int n)>;
void WriteStepFiles(const std::filesystem::path& dir, int d, int steps, int piles, int pileNodes, int spans,
                    int spanNodes, const MomentFunction& moment);

/// Text as CP932-free ASCII with CR LF after every line.
void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

}  // namespace fixtures
