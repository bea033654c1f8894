// Builds frame models for the tests: from a fixture or from the text of a
// frame-model file, read by the engine's own reader.
#pragma once

#include "common/frame_blocks.h"
#include "engine/frame_analysis.h"
#include "engine/read_frame.h"
#include "frame_builder.h"
#include "testsupport.h"

#include <memory>
#include <string>
#include <vector>

namespace tornquil::test {

/// Writes `text` (lines separated by "\n") as "WIN_GZT2.CAL" with CR LF.
inline void WriteFrameFile(const std::filesystem::path& dir, const std::string& text)
{
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    testsupport::WriteBytes(dir / kFrameFile, crlf);
}

/// A job whose frame model has been read from `text`.
struct ReadModel {
    explicit ReadModel(const std::string& text)
    {
        WriteFrameFile(dir.path(), text);
        job = std::make_unique<CFrameAnalysis>(dir.path());
        ReadFrameFile(*job);
    }
    CFrameAnalysis& operator*() { return *job; }
    CFrameAnalysis* operator->() { return job.get(); }

    testsupport::TempDir dir;
    std::unique_ptr<CFrameAnalysis> job;
};

inline std::string ReadText(const std::filesystem::path& file)
{
    std::string text = testsupport::ReadBytes(file);
    std::string out;
    for (char c : text) {
        if (c != '\r') out += c;
    }
    return out;
}

/// Settings block: pitch p, rounding rule 0, the given C->N denominator and
/// wall-friction rule.
inline std::string Gaibu(double pitch, double ctoN = 0.0, int wallRule = 0, int passive = 0, double selfWeight = 0.0)
{
    char line[256];
    std::snprintf(line,
                  sizeof line,
                  "0,%f,0,%f,0,50,10,0.000000,0.010000,1.000000,2.000000,3.000000,%d,%d,%d",
                  pitch,
                  ctoN,
                  static_cast<int>(selfWeight),
                  passive,
                  wallRule);
    return BlockHead(FrameBlock::Gaibu, 0) + "\n" + line + "\n1.000,1.000,1.000,1.000,3.000,0,0.250,1000.000\n";
}

/// One vertical chain (a pile with tip code 2 unless given) through the
/// elevations `ys` (tip first) at x = 0; member k uses soil row soil[k].
/// A chain with tip code 0 (a deck's) gets a pile of one member beside it.
struct Chain {
    std::vector<double> ys;
    std::vector<double> xs;  // of the nodes (none: all at 0)
    std::vector<int> soil;
    double rigidIFirst = 0.0, rigidJLast = 0.0;
    double loadI2 = 0.0, loadJ2 = 0.0;  // on the first member
    int tipCode = 2;
    std::string pileValues = "0,0,0,10.000,10.000,1.000";
    std::vector<std::string> sections;             // Zai rows (none: one PipeRow())
    std::vector<int> section;                      // Zai row of member k (none: row 0)
    std::vector<std::pair<double, double>> rigid;  // rigid zones of member k (none: the two above)
    double load2 = 0.0;                            // on every member (none: loadI2/loadJ2 on the first)
};

inline std::string PipeRow(double D = 1.0, double t = 0.012, double c = 0.0, double sy = 235000.0)
{
    char line[256];
    std::snprintf(line, sizeof line, "0,%.3f,%.3f,0,0,0,0,200000000,%.6f,%.3f,0,0,0,0,0,0,0,0,0", D, t, c, sy);
    return line;
}

inline std::string ChainModel(const Chain& ch, double pitch, const std::vector<std::string>& soilRows,
                              double ctoN = 0.0, int passive = 0)
{
    std::string s = Gaibu(pitch, ctoN, 0, passive);
    const std::vector<std::string> zai = ch.sections.empty() ? std::vector<std::string>{PipeRow()} : ch.sections;
    s += BlockHead(FrameBlock::Zai, static_cast<int>(zai.size())) + "\n";
    for (size_t k = 0; k < zai.size(); ++k) s += WithRowIndex(zai[k], k) + "\n";
    s += BlockHead(FrameBlock::Doso, static_cast<int>(soilRows.size())) + "\n";
    for (size_t k = 0; k < soilRows.size(); ++k) s += WithRowIndex(soilRows[k], k) + "\n";
    // A deck chain needs a pile beside it: one member from 10 m below its
    // first node up to it, 10 m away, listed last.
    const bool deck = ch.tipCode <= 0;
    const size_t nodes = ch.ys.size() + (deck ? 2 : 0);
    s += BlockHead(FrameBlock::Stten, static_cast<int>(nodes)) + "\n";
    for (size_t k = 0; k < nodes; ++k) {
        const bool pile = k >= ch.ys.size();
        const double y = pile ? ch.ys.front() - (k == ch.ys.size() ? 10.0 : 0.0) : ch.ys[k];
        char line[128];
        const double x = pile ? 10.0 : k < ch.xs.size() ? ch.xs[k] : 0.0;
        std::snprintf(line, sizeof line, "%f,%f,%d,0,0,0,0,%zu", x, y, k == 0 ? 2 : 3, k);
        s += std::string(line) + "\n";
    }
    const size_t members = ch.ys.size() - 1;
    s += BlockHead(FrameBlock::Buzai, static_cast<int>(members + (deck ? 1 : 0))) + "\n";
    for (size_t k = 0; k < members; ++k) {
        char line[256];
        std::snprintf(line,
                      sizeof line,
                      "%zu,%zu,%d,%d,%.3f,%.3f,1,0.000,0,0,0\n%.3f,%.3f,%.3f,%.3f,0.000",
                      k,
                      k + 1,
                      k < ch.section.size() ? ch.section[k] : 0,
                      ch.soil[k],
                      k < ch.rigid.size() ? ch.rigid[k].first
                      : k == 0            ? ch.rigidIFirst
                                          : 0.0,
                      k < ch.rigid.size() ? ch.rigid[k].second
                      : k + 1 == members  ? ch.rigidJLast
                                          : 0.0,
                      0.0,
                      0.0,
                      k == 0 ? ch.loadI2 : ch.load2,
                      k == 0 ? ch.loadJ2 : ch.load2);
        s += std::string(line) + "\n";
    }
    if (deck) {
        char line[128];
        std::snprintf(line,
                      sizeof line,
                      "%zu,%zu,0,0,0.000,0.000,1,0.000,0,0,0\n0.000,0.000,0.000,0.000,0.000\n",
                      nodes - 2,
                      nodes - 1);
        s += line;
    }
    s += BlockHead(FrameBlock::Pile, deck ? 2 : 1) + "\n" + ch.pileValues + "," + std::to_string(ch.tipCode) + "," +
         std::to_string(members) + ",1\n";
    for (size_t k = 0; k < members; ++k) s += (k ? "," : "") + std::to_string(k);
    if (deck) s += "\n" + ch.pileValues + ",2,1,1\n" + std::to_string(members);
    s += "\n" + BlockHead(FrameBlock::End, 0) + "\n";
    return s;
}

// Soil rows: N, E0, Kh, method, c, grad, base, gamma, phi, delta.
inline const char* kSand = "10,0,0,1,0,0,0,8,30,0,0";
inline const char* kAir = "0,0,0,0,0,0,0,0,0,0,1";

}  // namespace tornquil::test
