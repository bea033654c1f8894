/*
 * Reports, as Japanese messages, where a project file disagrees with what the run derives or
 * copies from its catalogues. DerivedDifferences derives a copy of the project, has the writer
 * turn that copy into file lines, and passes the two projects or the two sets of lines to the
 * checks, which append to one message list. The catalogue checks work on text: they find a block
 * by its "$" comment and compare its fields by position. Section values, spans and the slab are
 * compared as printed, not as doubles, so a different spelling of the same number raises no
 * message. Derivation must precede writing, and writing the catalogue checks.
 */
#include "main/model/derived_check.h"

#include "common/derived_values.h"
#include "common/field_domains.h"
#include "common/run_rules.h"
#include "main/model/exampositions.h"
#include "main/model/writer.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

using derived_values::Written;

// Both sides of a span are printed with this before they are compared, so lengths that print alike
// count as equal: 12.001 and 12.002 both give 12.00.
constexpr const char* kSpanPattern = "#0.00";  // HoroLen, m

/// The value fields of a writer's line: its texts before the "$" comment.
std::vector<std::string> Fields(std::string_view line)
{
    const std::size_t comment = line.find('$');
    // Without a "$", find returns npos and substr keeps the whole line. A line that starts with
    // "$" becomes empty and yields no fields.
    line = line.substr(0, comment);
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        // Runs of spaces count as one separator, so "12  3.5 $x" gives "12" and "3.5". Other white
        // space is not a separator and would stay inside a field.
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ') ++at;
        fields.emplace_back(line.substr(start, at - start));
    }
    return fields;
}

/// A field's text as `pattern` prints its value (the file may spell it otherwise).
std::string Respelled(const std::string& text, const char* pattern)
{
    // Text that does not start with a number becomes 0 here, since strtod reports no error through
    // a null end pointer.
    return Written(std::strtod(text.c_str(), nullptr), pattern);
}

/// The index of the first line that ends with the comment `comment`.
std::optional<std::size_t> LineWithComment(const std::vector<std::string>& lines, std::string_view comment)
{
    // The match is on the end of the line, so values may stand before the comment, but trailing
    // spaces after it prevent a match.
    for (std::size_t n = 0; n < lines.size(); ++n)
        if (lines[n].size() >= comment.size() &&
            std::string_view(lines[n]).substr(lines[n].size() - comment.size()) == comment)
            return n;
    return std::nullopt;
}

/// Per pile block of "$杭寸法" (file order), the index of its first catalogue
/// line, none where the block has no catalogue lines.
std::vector<std::optional<std::size_t>> CatalogueLines(const std::vector<std::string>& lines)
{
    std::vector<std::optional<std::size_t>> blocks;
    bool inSection = false;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        if (line.starts_with("$杭寸法")) inSection = true;
        if (line.starts_with("$杭打設")) break;
        // The heading shares the "$杭" prefix, so it is skipped here; otherwise it would open a
        // block of its own and shift the pile numbering.
        if (!inSection || line.starts_with("$杭寸法")) continue;
        // This must be tested before the shorter "$杭", which it also matches. The stored index is
        // the line after the comment and may equal lines.size() when the comment ends the file;
        // LineValues then returns no values.
        if (line.starts_with("$杭諸元")) {
            if (!blocks.empty()) blocks.back() = n + 1;
        } else if (line.starts_with("$杭")) {
            // A new pile starts without an index and keeps none unless a "$杭諸元" line follows
            // before the next pile.
            blocks.emplace_back();
        }
    }
    return blocks;
}

std::string ValuesText(const std::vector<std::string>& values)
{
    std::string text;
    for (const std::string& v : values) text += (text.empty() ? "" : " ") + v;
    return text;
}

/// The written fields of `count` lines from `from`, each respelled by its pattern.
std::vector<std::string> LineValues(const std::vector<std::string>& lines, std::size_t from, int count,
                                    const std::vector<const char*>& patterns)
{
    std::vector<std::string> values;
    // Lines past the end are left out, so a file that ends early gives a shorter list, which
    // compares as different from a full one. The pattern is picked by the running count of values
    // across lines: with 8 patterns, value 9 takes pattern 0 again, which is the start of the
    // second line if the first holds 8 fields.
    for (int k = 0; k < count && from + k < lines.size(); ++k)
        for (const std::string& field : Fields(lines[from + k]))
            values.push_back(Respelled(field, patterns[values.size() % patterns.size()]));
    return values;
}

void CheckPileCatalogues(const Project& run, const std::vector<std::string>& file, const std::vector<std::string>& ran,
                         std::vector<std::string>& out)
{
    const auto fileBlocks = CatalogueLines(file), runBlocks = CatalogueLines(ran);
    // The lower bound of 1 keeps the division and remainder below defined when there are no piles
    // in that direction.
    const int perp = std::max<int>(run.KuiCountPerp(), 1);
    for (std::size_t b = 0; b < fileBlocks.size() && b < runBlocks.size(); ++b) {
        // A pile whose file block has no catalogue lines gives no section values to compare.
        if (!fileBlocks[b]) continue;
        // Blocks run through j first, and both indices start at 1: with perp 3, block 4 is pile i
        // = 2, j = 2.
        const int i = static_cast<int>(b) / perp + 1, j = static_cast<int>(b) % perp + 1;
        const std::string pile = run_rules::PileWords(i, j) + "の杭寸法画面の「カタログ値を用いる」";
        const std::vector<std::string> given = LineValues(file, *fileBlocks[b], 2, {"#0.0"});
        // The file carries catalogue values but the writer put out none for this pile, so there is
        // nothing to compare with and the message gives the diameter and both wall thicknesses
        // instead.
        if (!runBlocks[b]) {
            const KuiDimRecord& dim = run.KuiTable[i][j].KuiDim;
            out.push_back(pile + ": カタログに杭径 " + Written(dim.Diameter, "0.0") + " mm・肉厚 " +
                          Written(dim.Thick[0], "0.0") + "/" + Written(dim.Thick[1], "0.0") +
                          " mm の断面がありません。カタログ値を用いず、杭径と肉厚から計算します（ファイルの断面性能 " +
                          ValuesText(given) + " は使いません）");
            continue;
        }
        const std::vector<std::string> wanted = LineValues(ran, *runBlocks[b], 2, {"#0.0"});
        if (given != wanted)
            out.push_back(pile + "の断面性能 " + ValuesText(given) + " がカタログの " + ValuesText(wanted) +
                          " と異なります。カタログの値で計算します");
    }
}

void CheckGirderCatalogue(const std::vector<std::string>& file, const std::vector<std::string>& ran,
                          std::vector<std::string>& out)
{
    constexpr std::string_view kSectionLine = "$ホロー桁の使用断面形状";
    const auto inFile = LineWithComment(file, kSectionLine), inRun = LineWithComment(ran, kSectionLine);
    // Both sides need the section comment; a file or run without it has no girder block to
    // compare.
    if (!inFile || !inRun) return;
    const std::vector<const char*> dims = {"#0"};
    // One pattern per column of a property line, two decimals for the first four and one for the
    // last four; both property lines reuse the set.
    const std::vector<const char*> props = {"##0.00", "##0.00", "##0.00", "##0.00", "##0.0", "##0.0", "##0.0", "##0.0"};
    // The line after the comment holds the dimensions and the next two the properties. A
    // difference in dimensions alone still raises the message, which marks it with "寸法・" but lists
    // just the property values.
    const bool dimsDiffer = LineValues(file, *inFile + 1, 1, dims) != LineValues(ran, *inRun + 1, 1, dims);
    const std::vector<std::string> given = LineValues(file, *inFile + 2, 2, props);
    const std::vector<std::string> wanted = LineValues(ran, *inRun + 2, 2, props);
    if (dimsDiffer || given != wanted)
        out.push_back(std::string("上部工画面の「ホロー桁の断面性能」: ファイルの") + (dimsDiffer ? "寸法・" : "") +
                      "断面性能 " + ValuesText(given) + " が選んだ断面のカタログの " + ValuesText(wanted) +
                      " と異なります。カタログの値で計算します");
}

/// The examined frame of each study direction as its file lines give it,
/// against the frames the pile rows make (field_domains::ExamFrameFault).
void CheckExaminedFrames(const Project& read, const std::vector<std::string>& file, std::vector<std::string>& out)
{
    // The two directions cross over: the parallel one takes its positions and count from the Perp
    // members, the perpendicular one from the Para members. The positions come from the project as
    // read.
    const struct {
        std::string_view comment;
        const std::vector<double>& positions;
        int count;
        bool everyRowAtOnePlace;
    } directions[] = {{"$法線平行方向の検討位置", read.KuiSpanPerp, read.KuiCountPerp(), true},
                      {"$法線直角方向の検討位置", read.KuiSpanPara, read.KuiCountPara(), false}};
    for (const auto& d : directions) {
        const auto at = LineWithComment(file, d.comment);
        if (!at || *at + 1 >= file.size()) continue;
        const std::vector<std::string> f = Fields(file[*at]);
        // Four numbers are needed before the comment, since f[0] to f[3] are read below; the line
        // after the comment is passed as the caption.
        if (f.size() < 4) continue;
        const field_domains::ExamFrameGiven given{std::atoi(f[0].c_str()),
                                                  std::atoi(f[1].c_str()),
                                                  std::atoi(f[2].c_str()),
                                                  std::atoi(f[3].c_str()),
                                                  file[*at + 1]};
        const std::vector<field_domains::ExamFrame> frames =
            field_domains::ExamFrames(d.positions, d.count, d.everyRowAtOnePlace);
        bool captionWrong = false;
        const std::string fault =
            field_domains::ExamFrameFault(given, frames, d.count, d.everyRowAtOnePlace, captionWrong);
        // An index past the pier's frames is the domain notice's to name
        // (DomainRefusals): no frame is rebuilt for it.
        if (fault.empty() || given.chosen < 0 || given.chosen >= static_cast<int>(frames.size())) continue;
        out.push_back(
            run_rules::Words(run_rules::kExaminedFrame) + fault + "。杭列の位置から決まる検討位置「" +
            field_domains::FrameCaption(d.everyRowAtOnePlace, frames[static_cast<std::size_t>(given.chosen)].rows) +
            "」で計算します");
    }
}

void CheckSpans(const Project& read, const Project& run, std::vector<std::string>& out)
{
    if (read.PierType != PierKind::Pc) return;
    const std::string grid = "上部工画面の「受梁－桁長諸元」";
    // With different counts the rows would not pair up, so the count alone is reported and the
    // lengths are left uncompared.
    if (read.HoroSpanCount != run.HoroSpanCount) {
        out.push_back(grid + "の区間の数 " + std::to_string(read.HoroSpanCount) + " が杭列の位置から導かれる " +
                      std::to_string(run.HoroSpanCount) + " と異なります");
        return;
    }
    constexpr std::array<std::pair<const char*, double HoroLenRow::*>, 3> kColumns = {
        {{"SL", &HoroLenRow::SL}, {"GL", &HoroLenRow::GL}, {"KS", &HoroLenRow::KS}}};
    // Span rows start at 1, and both vectors bound the loop because the count by itself does not
    // guarantee that many rows.
    for (int s = 1; s <= read.HoroSpanCount && s < static_cast<int>(read.HoroLen.size()) &&
                    s < static_cast<int>(run.HoroLen.size());
         ++s)
        for (const auto& [name, column] : kColumns) {
            const std::string given = Written(read.HoroLen[s].*column, kSpanPattern);
            const std::string wanted = Written(run.HoroLen[s].*column, kSpanPattern);
            if (given != wanted)
                out.push_back(grid + "の区間 " + std::to_string(s) + " の「" + name + "」 " + given +
                              " m が杭列の位置と受梁から導かれる " + wanted + " m と異なります");
        }
}

}  // namespace

std::vector<std::string> DerivedDifferences(const Project& read, const std::vector<std::string>& fileLines)
{
    std::vector<std::string> out;
    // The run as the screens make it: the frames and girder spans rebuilt
    // from the pile rows, the pier's form from the batter angles; the
    // writer derives the slab and copies the catalogues.
    Project run = read;
    // Works on the copy, so `read` keeps the file's values for the comparisons below.
    Derive_FileValues(run);
    std::vector<std::string> ran;
    try {
        ran = Build_ProjectFileLines(run, 0.0F);
    } catch (const ProjectFieldError&) {
        return out;  // a value no writer can write: the save and the run say so themselves
    }
    if (read.BatterPileFlag != run.BatterPileFlag)
        out.push_back(run_rules::Words(run_rules::kPileBatter) + "から決まる桟橋の形状: ファイルの " +
                      std::to_string(read.BatterPileFlag) + " を " + std::to_string(run.BatterPileFlag) + "（" +
                      (run.BatterPileFlag != 0 ? "斜杭式" : "直杭式") + "）とします");
    CheckExaminedFrames(read, fileLines, out);
    // The slab is compared for an RC pier, while CheckSpans returns at once unless the pier is PC.
    // The thickness is computed from `read`, whose own SlabThick still holds the file's value.
    if (read.PierType == PierKind::Rc) {
        const std::string given = Written(read.Jobuko.SlabThick, field_pattern::kSlabThick);
        const std::string wanted = Written(RcSlabThick(read), field_pattern::kSlabThick);
        if (given != wanted)
            out.push_back("上部工画面の「床版厚」 " + given + " m が上部工天端高・上部工下端高・舗装厚から導かれる " +
                          wanted + " m と異なります");
    }
    CheckSpans(read, run, out);
    CheckGirderCatalogue(fileLines, ran, out);
    // Takes `run` for the pile count across and for the diameter and thicknesses named when the
    // catalogue has no matching section.
    CheckPileCatalogues(run, fileLines, ran, out);
    return out;
}
