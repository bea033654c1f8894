/*
 * Supports the report readers and chapters with page-text formatting, choice of the report's own
 * files, and values derived from the job records. Long notes pass through NotesInLines and
 * NoteLines to BrokenLines, which does the wrapping. The record methods compute from fields that
 * must be filled first: layer tops from the soil rows, the head series from Series, and the next
 * step and notes from the step history. BuildHeadSeries stores its result in the pile, so it has
 * to run again whenever Series is replaced, as ReadPileStep does for each pile.
 */
#include "report/report_data.h"

#include "common/program_run.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "common/datafile.h"
#include "common/printf_text.h"
#include "common/run_rules.h"

namespace drosset {

namespace {

// Designations of catalogue edition 0, then of the later editions, by slot.
const std::vector<const char*> kHoroNames16 = {"H5- 8-350",
                                               "H5- 9-375",
                                               "H5-10-400",
                                               "H5-11-425",
                                               "H5-12-450",
                                               "H5-13-500",
                                               "H5-14-550",
                                               "H5-15-600",
                                               "H7- 8-350",
                                               "H7- 9-375",
                                               "H7-10-400",
                                               "H7-11-425",
                                               "H7-12-450",
                                               "H7-13-500",
                                               "H7-14-550",
                                               "H7-15-600"};
// The position in the list is the slot, so the order must stay as it is: the last three H5 names
// stand behind the H7 block. "H7- 8-350" is slot 14 here but slot 8 in the 16-name list, so a slot
// means nothing without its edition.
const std::vector<const char*> kHoroNames31 = {
    "H5- 8-350", "H5- 9-400", "H5-10-400", "H5-11-450", "H5-12-450", "H5-13-450", "H5-14-450", "H5-15-500",
    "H5-16-500", "H5-17-550", "H5-18-600", "H5-19-650", "H5-20-700", "H5-21-750", "H7- 8-350", "H7- 9-400",
    "H7-10-400", "H7-11-450", "H7-12-450", "H7-13-450", "H7-14-450", "H7-15-500", "H7-16-550", "H7-17-550",
    "H7-18-600", "H7-19-650", "H7-20-700", "H7-21-750", "H5-20-900", "H5-16-650", "H5-18-800"};

}  // namespace

int PilesUnderCapBeam(const CShgnBasic& b, const CPcDeckData& pc)
{
    return run_rules::CapBeamsAcrossFace(pc.BeamDir) ? b.KuiLayoutA : b.KuiLayoutB;
}

std::string MissingFileText(const std::string& name, const std::string& reason)
{
    return ReportInputFailure(name, reason);
}

std::string ExactDecimals(double value, int fewest, int most)
{
    // With 2 to 4 decimals, 0.02 scales to 2 and stops at once as "0.02", while 0.8862 gives 88.62
    // and 886.2, fails both tests and is printed with four. `most` itself needs no test, because
    // the fallback prints with it anyway.
    for (int decimals = fewest; decimals < most; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        // The tolerance applies to the scaled value and absorbs binary rounding: a decimal such as
        // 0.015 has no exact double, so a comparison for equality could miss it.
        if (std::fabs(value * scale - std::round(value * scale)) < 1e-6) return FormatLine("%.*f", decimals, value);
    }
    return FormatLine("%.*f", most, value);
}

std::vector<std::string> BrokenLines(const std::string& text, std::size_t columns,
                                     const std::vector<std::string>& marks)
{
    const std::string continued = "  ";
    // Japanese characters mostly take three bytes in UTF-8 but two in CP932, so the size of the
    // UTF-8 text would overstate the columns used.
    const auto width = [](const std::string& utf8) { return ToCp932(utf8).size(); };
    std::vector<std::string> lines = {""};
    const auto breakLine = [&] {
        while (!lines.back().empty() && lines.back().back() == ' ') lines.back().pop_back();
        lines.push_back(continued);
    };
    for (std::size_t start = 0; start < text.size();) {
        // A piece runs through the nearest mark, whichever of them comes first, or to the end of
        // the text where none is left.
        std::size_t end = text.size();
        for (const std::string& mark : marks) {
            const std::size_t at = text.find(mark, start);
            if (at != std::string::npos) end = std::min(end, at + mark.size());
        }
        std::string piece = text.substr(start, end - start);
        start = end;
        // With 10 columns, "あいう、えお" splits after "、" into 8 and 4 columns; 12 do not fit, so "えお"
        // moves to a second line behind the indent. A line holding no more than the indent is not
        // broken, since a new one would offer no more room.
        if (lines.back().size() > continued.size() && width(lines.back() + piece) > columns) breakLine();
        // A piece wider than a whole line: as many characters as fit, at least one.
        while (width(lines.back() + piece) > columns) {
            std::size_t cut = 0;
            for (std::size_t next = 0; next < piece.size(); cut = next) {
                // Bytes of the form 10xxxxxx continue a UTF-8 character, so `next` stops only at
                // character boundaries. `cut` takes its value only after the width test has passed
                // and so keeps the longest prefix that fits.
                ++next;
                while (next < piece.size() && (static_cast<unsigned char>(piece[next]) & 0xC0) == 0x80) ++next;
                if (width(lines.back() + piece.substr(0, next)) > columns) break;
            }
            // Not even one character fits behind the text already on this line, so the same piece
            // is tried again on a fresh one.
            if (cut == 0 && lines.back().size() > continued.size()) {
                breakLine();
                continue;
            }
            if (cut == 0) break;  // not one character fits: the line goes over
            lines.back() += piece.substr(0, cut);
            // Blanks at the cut are dropped so that they do not add to the indent of the next
            // line. If only blanks remain, the search returns npos and the whole piece is erased.
            piece.erase(0, piece.find_first_not_of(' ', cut));
            breakLine();
        }
        lines.back() += piece;
    }
    return lines;
}

std::vector<std::string> NoteLines(const std::string& note, std::size_t columns)
{
    return BrokenLines(note, columns, {"：", "、", "）"});
}

std::vector<std::string> NotesInLines(const std::vector<std::string>& notes, std::size_t columns)
{
    std::vector<std::string> lines;
    // An empty note still takes one empty line, because BrokenLines starts with one.
    for (const std::string& note : notes)
        for (std::string& line : NoteLines(note, columns)) lines.push_back(std::move(line));
    return lines;
}

bool CKuiData::StartsLayer(int p) const
{
    if (p <= 0) return true;
    if (static_cast<std::size_t>(p) >= LayerTop.size()) return false;
    // m: the generator makes one node of levels 1.5 mm apart (a layer top
    // beside a joint), and both lists print levels to the millimetre.
    constexpr double kSameLevel = 0.002;
    const double top = LayerTop[static_cast<std::size_t>(p)];
    // With typed tops at -3.2 and -8.0, a row beginning at -5.0 matches neither and continues the
    // layer above. Without typed tops, only row 0 starts a layer.
    return std::any_of(Row2Top.begin(), Row2Top.end(), [top](double v) { return std::fabs(v - top) < kSameLevel; });
}

std::vector<double> CKuiData::LayerTops() const
{
    std::vector<double> tops;
    for (int p = 0; p < LayerCount && static_cast<std::size_t>(p) < LayerTop.size(); ++p)
        if (StartsLayer(p)) tops.push_back(LayerTop[static_cast<std::size_t>(p)]);
    return tops;
}

std::optional<NextStep> CHsigDirection::Next() const
{
    // Entry 0 is the unloaded state, no step.
    if (Kh.empty() || Load.empty()) return std::nullopt;
    // The check above keeps `size() - 1` from wrapping around on an empty history. One that holds
    // just the unloaded state passes empty spans.
    return Next_Step(End,
                     std::span<const double>(Kh.data() + 1, Kh.size() - 1),
                     std::span<const double>(Load.data() + 1, Load.size() - 1));
}

std::vector<std::string> CHsigDirection::Notes(bool usesRatio) const
{
    return CheckNotes(Limits, LastKh(), ElasticStep, UltStep, Smallest, End, usesRatio);
}

const char* DirectionCaption(StudyDirection calDirection, int d) { return PushWords(calDirection, d); }

const char* StudiedRowCaption(int studyRowSpan, int r)
{
    if (studyRowSpan == 0) return "";
    return r == 0 ? "前列" : "後列";
}

HoroNameTable::HoroNameTable(int edition)
    : names_(edition == 0 ? kHoroNames16 : kHoroNames31)
{
}

std::string HoroNameTable::operator[](int slot) const
{
    if (slot < 0 || slot >= size()) return "";
    return names_[static_cast<std::size_t>(slot)];
}

void CKuiData::BuildHeadSeries()
{
    const std::size_t n = Series.Pos.size();
    // Clearing first removes the previous step's values, also when the new Series is empty.
    HeadSeries = CDiagramData{};
    if (n == 0) return;
    const double length = Series.Pos[n - 1];
    for (std::size_t i = 0; i < n; ++i) {
        // Positions 0, 4, 10 from the tip become 0, 6, 10 from the head, and the values are taken
        // in reverse with them. This relies on Series starting at position 0 and growing. A value
        // list shorter than Pos is filled with 0.
        const std::size_t from = n - 1 - i;
        HeadSeries.Pos.push_back(length - Series.Pos[from]);
        HeadSeries.Disp.push_back(from < Series.Disp.size() ? Series.Disp[from] : 0.0);
        HeadSeries.Moment.push_back(from < Series.Moment.size() ? Series.Moment[from] : 0.0);
        HeadSeries.Shear.push_back(from < Series.Shear.size() ? Series.Shear[from] : 0.0);
    }
}

double StepKh(const CReportData& job, int d, int s)
{
    const std::vector<double>& kh = job.Hsig[static_cast<std::size_t>(d)].Kh;  // entry s + 1 is step s
    const std::size_t entry = static_cast<std::size_t>(s) + 1;
    // The sign test is needed because step -1 would otherwise land on entry 0, the unloaded state,
    // and lower steps would wrap to huge indices. The direction is not checked and must be 0 or 1.
    return s >= 0 && entry < kh.size() ? kh[entry] : 0.0;
}

CReportData::CReportData(std::filesystem::path folder)
    : Folder(std::move(folder))
{
}

bool IsReportFile(std::string_view name)
{
    // This exclusion must come before the extension tests, since "QSB_00CHCK.PDT" would otherwise
    // count as a report file by its ".PDT".
    if (name.starts_with("CHK") || name == "QSB_00CHCK.PDT") return false;
    return name == kReportMarkFile || HasExtension(name, ".PDT") || HasExtension(name, ".PFM") ||
           HasExtension(name, ".PZK");
}

}  // namespace drosset
