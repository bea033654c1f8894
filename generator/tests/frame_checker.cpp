/*
 * Checks the text of a frame file line by line and returns the problems found, an empty list when
 * it passes. The bytes are first cut into CR LF lines, then one cursor walks them front to back in
 * the fixed block order, so each read depends on the reads before it taking the right number of
 * lines. Counts from earlier blocks bound the indexes in later ones: members point at nodes,
 * sections and soils, pile records at members. The problem list is also the stop signal, since the
 * loops end once it holds an entry.
 */
#include "frame_checker.h"

#include "common/frame_blocks.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

struct Block {
    int code;
    int valuesPerLine;  // values on each body line (first line of a two-line record)
    int indexColumn;    // 1-based column that repeats the row index, 0 for none
};

// In these three blocks the row index is the last value, so the column equals the line width.
constexpr Block kZai{BlockCode(FrameBlock::Zai), 19, 19};
constexpr Block kDoso{BlockCode(FrameBlock::Doso), 11, 11};
constexpr Block kStten{BlockCode(FrameBlock::Stten), 8, 8};

std::vector<std::string> SplitValues(const std::string& line)
{
    std::vector<std::string> values;
    std::stringstream in(line);
    std::string value;
    while (std::getline(in, value, ',')) values.push_back(value);
    // getline yields nothing after a final comma, so the empty last value is added here: "1,2,"
    // counts as three values.
    if (!line.empty() && line.back() == ',') values.push_back("");
    return values;
}

bool IsInteger(const std::string& text)
{
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtol(text.c_str(), &end, 10);
    // Text left after the number fails, so "1.0" and "3x" are not integers.
    return *end == '\0';
}

// Good for one Run only, as the cursor never goes back to the start.
class Checker {
public:
    explicit Checker(const std::string& bytes) { SplitLines(bytes); }

    std::vector<std::string> Run(FrameFileSummary& s)
    {
        // Bad line ends stop the check before any block is read.
        if (!problems_.empty()) return problems_;
        const int pierType = Header(BlockCode(FrameBlock::Gaibu));
        if (pierType != 0 && pierType != 1) Problem("GAIBU count is the pier type 0 or 1");
        Values(Next(), 15, "GAIBU line 2");
        Values(Next(), 8, "GAIBU line 3");
        s.sections = Rows(kZai);
        s.soils = Rows(kDoso);
        std::vector<std::vector<std::string>> nodes;
        // Node rows are kept because the member check needs their coordinates.
        s.nodes = Rows(kStten, &nodes);
        s.members = Header(BlockCode(FrameBlock::Buzai));
        // A member takes two lines, its 11 values and then its 5 loads.
        for (int m = 0; m < s.members && ok(); ++m) {
            const auto v = Values(Next(), 11, "Buzai member " + std::to_string(m));
            if (v.size() == 11) {
                InRange(v[0], s.nodes, "start node of member " + std::to_string(m));
                InRange(v[1], s.nodes, "end node of member " + std::to_string(m));
                InRange(v[2], s.sections, "section of member " + std::to_string(m));
                InRange(v[3], s.soils, "soil of member " + std::to_string(m));
                // ok() proves that both node indexes are in range and that every node row was read
                // at full width, so the lookups stay inside the vectors.
                if (ok()) KeepsAFlexiblePart(m, nodes[std::atoi(v[0].c_str())], nodes[std::atoi(v[1].c_str())], v);
            }
            Values(Next(), 5, "Buzai loads of member " + std::to_string(m));
        }
        s.chains = Header(BlockCode(FrameBlock::Pile));
        std::vector<int> owners(s.members, 0);
        for (int c = 0; c < s.chains && ok(); ++c) {
            const auto head = Values(Next(), 9, "Pile record " + std::to_string(c));
            const auto list = SplitValues(Next());
            // The eighth head value is the length of the list on the next line: "3" fits "0,1,2".
            if (head.size() == 9 && std::atoi(head[7].c_str()) != static_cast<int>(list.size()))
                Problem("Pile record " + std::to_string(c) + " lists " + std::to_string(list.size()) +
                        " members, its head says " + head[7]);
            for (const std::string& m : list)
                if (InRange(m, s.members, "member of Pile record " + std::to_string(c))) ++owners[std::atoi(m.c_str())];
        }
        // Every member must be listed exactly once over all pile records; 0 means left out, 2
        // means shared or repeated.
        for (int m = 0; m < s.members && ok(); ++m)
            if (owners[m] != 1)
                Problem("member " + std::to_string(m) + " belongs to " + std::to_string(owners[m]) + " chains");
        // Piles battered out of the frame's plane, where there are any:
        // a pile record and its batter each.
        if (ok() && pos_ < lines_.size() && SplitValues(lines_[pos_]).size() == 2 &&
            lines_[pos_].rfind(std::to_string(BlockCode(FrameBlock::SideBatter)) + ",", 0) == 0) {
            // The test above only peeks, so Header still reads this line; without the block it
            // stays for the end check.
            const int rows = Header(BlockCode(FrameBlock::SideBatter));
            for (int r = 0; r < rows && ok(); ++r) {
                const auto v = Values(Next(), 2, "side batter row " + std::to_string(r));
                if (v.size() == 2) InRange(v[0], s.chains, "pile record of side batter row " + std::to_string(r));
            }
        }
        if (ok()) {
            if (Next() != BlockHead(FrameBlock::End, 0)) Problem("the file does not end with 9999,0");
            if (pos_ != lines_.size()) Problem("lines after 9999,0");
        }
        return problems_;
    }

private:
    void SplitLines(const std::string& bytes)
    {
        std::size_t start = 0;
        while (start < bytes.size()) {
            const std::size_t lf = bytes.find('\n', start);
            if (lf == std::string::npos) {
                Problem("last line has no CR LF");
                return;
            }
            // The lf == start test comes first so that an LF at the very start does not read
            // before the buffer.
            if (lf == start || bytes[lf - 1] != '\r')
                Problem("line " + std::to_string(lines_.size() + 1) + " ends without CR");
            lines_.push_back(bytes.substr(start, lf > start ? lf - start - 1 : 0));
            start = lf + 1;
        }
    }

    bool ok() const { return problems_.empty(); }
    void Problem(const std::string& text) { problems_.push_back(text); }

    // Past the end this returns an empty line, and reports it only if nothing else was reported,
    // so callers need no end check.
    std::string Next()
    {
        if (pos_ >= lines_.size()) {
            if (ok()) Problem("file ends early");
            return {};
        }
        return lines_[pos_++];
    }

    int Header(int code)
    {
        const auto v = SplitValues(Next());
        if (v.size() != 2 || !IsInteger(v[0]) || !IsInteger(v[1]) || std::atoi(v[0].c_str()) != code) {
            // pos_ has already moved on, so it equals the 1-based number of the line just read.
            if (ok())
                Problem("expected the header of block " + std::to_string(code) + " at line " + std::to_string(pos_));
            return 0;
        }
        const int count = std::atoi(v[1].c_str());
        if (count < 0) Problem("negative count in block " + std::to_string(code));
        // A bad header or negative count gives 0, which keeps the callers' loops and the owners
        // vector valid.
        return count < 0 ? 0 : count;
    }

    std::vector<std::string> Values(const std::string& line, int expected, const std::string& what)
    {
        const auto v = SplitValues(line);
        if (ok() && static_cast<int>(v.size()) != expected)
            Problem(what + " has " + std::to_string(v.size()) + " values, not " + std::to_string(expected));
        // The values come back even when their number is wrong, so callers test the size or ok()
        // before indexing.
        return v;
    }

    /// The rows of block b; their values into `rows` when given.
    int Rows(const Block& b, std::vector<std::vector<std::string>>* rows = nullptr)
    {
        const int count = Header(b.code);
        for (int r = 0; r < count && ok(); ++r) {
            const auto v =
                Values(Next(), b.valuesPerLine, "row " + std::to_string(r) + " of block " + std::to_string(b.code));
            if (rows) rows->push_back(v);
            if (ok() && std::atoi(v[b.indexColumn - 1].c_str()) != r)
                Problem("row " + std::to_string(r) + " of block " + std::to_string(b.code) + " carries index " +
                        v[b.indexColumn - 1]);
        }
        // This is the count from the header, even when the loop stopped early.
        return count;
    }

    /// The engine analyses a member between its rigid zones: at least the
    /// millimetre to which the file gives them.
    void KeepsAFlexiblePart(int m, const std::vector<std::string>& i, const std::vector<std::string>& j,
                            const std::vector<std::string>& member)
    {
        const double length = std::hypot(std::atof(j[0].c_str()) - std::atof(i[0].c_str()),
                                         std::atof(j[1].c_str()) - std::atof(i[1].c_str()));
        // Nodes at (0,0) and (3,4) are 5 m apart; rigid zones of 0.5 and 0.3 leave 4.2 m.
        const double clear = length - std::atof(member[4].c_str()) - std::atof(member[5].c_str());
        // The 1e-9 lets a gap of exactly one millimetre pass despite rounding, and the negated
        // comparison also catches NaN.
        if (!(clear > 0.001 - 1e-9))
            Problem("member " + std::to_string(m) + " has " + std::to_string(clear) + " m between its rigid zones");
    }

    // Valid indexes run from 0 to count - 1. Unlike Values, this reports even after an earlier
    // problem, so one member can yield several messages.
    bool InRange(const std::string& text, int count, const std::string& what)
    {
        const int i = std::atoi(text.c_str());
        if (!IsInteger(text) || i < 0 || i >= count) {
            Problem(what + " " + text + " not in 0.." + std::to_string(count - 1));
            return false;
        }
        return true;
    }

    std::vector<std::string> lines_;
    std::size_t pos_ = 0;
    std::vector<std::string> problems_;
};

}  // namespace

// `summary` may be null. It is filled even when problems are found, and then holds only the counts
// read before the check stopped.
std::vector<std::string> CheckFrameFile(const std::string& bytes, FrameFileSummary* summary)
{
    FrameFileSummary s;
    auto problems = Checker(bytes).Run(s);
    if (summary) *summary = s;
    return problems;
}
