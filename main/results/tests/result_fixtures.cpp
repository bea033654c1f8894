/*
 * Builds result files as fixed-width text in a directory the caller chooses. The step table, count
 * and step file writers format their rows first and hand them to one line writer, which sets the
 * line ends. Moments come from a function of direction, step, chain and node, so a test can
 * compute the value it expects to read back.
 */
#include "result_fixtures.h"

#include "common/printf_text.h"
#include "testsupport.h"

namespace fixtures {

namespace fs = std::filesystem;

void WriteLines(const fs::path& file, const std::vector<std::string>& lines)
{
    std::string bytes;
    // The last line gets its CR LF too; an empty list writes an empty file.
    for (const std::string& line : lines) bytes += line + "\r\n";
    testsupport::WriteBytes(file, bytes);
}

void WriteDirection(const fs::path& dir, int d, const std::vector<Row>& rows, int first, int ultimate,
                    const Header& header, int count)
{
    // -999 stands for "not given", so a test can still write a count that disagrees with the rows.
    if (count == -999) count = static_cast<int>(rows.size());
    std::vector<std::string> table{
        FormatLine("%11d%11.3f%11d%11.3f%11.3f", count, header.mu, header.rflag, header.kh, header.weight)};
    if (header.end >= 0) table[0] += FormatLine("%11d", header.end);
    constexpr double kKhPerStep = 0.01;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const Row& r = rows[k];
        // A zero kh means 0.01 times the one-based row number, 0.03 for the third row, so a
        // literal zero cannot be written.
        const double kh = r.kh != 0 ? r.kh : kKhPerStep * static_cast<double>(k + 1);
        table.push_back(
            FormatLine("%11.6f%11.4f%11.3f%11d %-30s %-30s", r.disp, r.force, kh, 3, r.bend.c_str(), r.axial.c_str()));
        if (r.push) table.back() += FormatLine("%11.6f", *r.push);
    }
    WriteLines(dir / ("KEKKA" + std::to_string(d) + ".DAT"), table);
    WriteLines(dir / ("RSLT" + std::to_string(d) + ".DAT"), {FormatLine(" %10d %10d", first, ultimate)});
}

void WriteCounts(const fs::path& dir, int hoko, int piles, int spans)
{
    WriteLines(dir / "hoko.qqq", {FormatLine("%11d", hoko)});
    WriteLines(dir / "pilnumber.qqq", {FormatLine("%11d%11d%11d", piles, spans, 0)});
}

// The digits tell the source: direction 1, step 2, chain 101, node 3 gives -101023.125. Values
// stay distinct below 10 nodes and 100 steps, and .125 survives the three decimals unrounded.
double MomentOf(int d, int s, int chain, int n) { return (d == 0 ? 1 : -1) * (1000.0 * chain + 10.0 * s + n + 0.125); }

namespace {

std::string NodeLine(double pos, double mom, int state)
{
    return FormatLine("  %18.3f  %18.3f  %18.3f  %18.3f %9d", pos, 1.5, -2.5, mom, state);
}

std::string StepName(const char* prefix, int d, int s)
{
    // Step 12 of prefix D gives D1012.dat for direction 0 and D-1012.dat for direction 1.
    return FormatLine("%s%s%03d.dat", prefix, d == 0 ? "1" : "-1", s);
}

}  // namespace

void WriteStepFiles(const fs::path& dir, int d, int steps, int piles, int pileNodes, int spans, int spanNodes)
{
    WriteStepFiles(dir, d, steps, piles, pileNodes, spans, spanNodes, MomentOf);
}

void WriteStepFiles(const fs::path& dir, int d, int steps, int piles, int pileNodes, int spans, int spanNodes,
                    const MomentFunction& moment)
{
    for (int s = 0; s < steps; ++s) {
        std::vector<std::string> pile, deck;
        for (int p = 0; p < piles; ++p) {
            pile.push_back(FormatLine("%11d%11.3f", pileNodes, 3.0 + p));
            for (int n = 0; n < pileNodes; ++n) pile.push_back(NodeLine(0.5 * n, moment(d, s, p, n), n % 4));
        }
        for (int span = 0; span < spans; ++span) {
            deck.push_back(FormatLine("%11d", spanNodes));
            for (int n = 0; n < spanNodes; ++n) {
                deck.push_back(NodeLine(2.0 * n, moment(d, s, 100 + span, n), n % 4));
            }
        }
        WriteLines(dir / StepName("D", d, s), pile);
        WriteLines(dir / StepName("jbD", d, s), deck);
    }
}

}  // namespace fixtures
