// The levels the study-condition figures print are the frame model's: every
// tip level printed beside a pile or in the figure's table is the level of a
// pile tip of the frame-model file, every joint level that of a node of a
// pile, and a design seabed printed for a row lies below every pile head
// (the heads stand in the deck). Its own reading of the figure files, apart
// from the writer's.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/printf_text.h"
#include "common/report_pages.h"
#include "generator/tests/frame_piles.h"
#include "platform/files.h"

namespace study_levels {

/// A record of a figure file: a text with its place and text (CP932), a
/// "# mark ... pile ..." note (the texts after it, past a leader, label that
/// pile), or a line or arc.
struct FigureRecord {
    enum Kind { kText, kMark, kLine } kind = kText;
    int x = 0, y = 0;
    std::string text;
};

/// The records of figure file `bytes` in file order, past its two head lines.
inline std::vector<FigureRecord> FigureRecords(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        std::size_t end = bytes.find('\n', from);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        from = end + 1;
    }
    std::vector<FigureRecord> records;
    for (std::size_t k = 2; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        int x = 0, y = 0;
        if (line.rfind("# mark ", 0) == 0)
            records.push_back({FigureRecord::kMark, 0, 0, ""});
        else if (line.rfind("L ", 0) == 0 || line.rfind("P ", 0) == 0)
            records.push_back({FigureRecord::kLine, 0, 0, ""});
        else if (std::sscanf(line.c_str(), "K %d %d", &x, &y) == 2 && k + 1 < lines.size())
            records.push_back({FigureRecord::kText, x, y, lines[++k]});
    }
    return records;
}

/// A printed level ("-28.685", "3.015 " or "+3.015"): its value; otherwise
/// (a pile number, a caption) nothing.
inline bool Level(const std::string& text, double& value)
{
    static const std::regex level(R"(\s*[-+]?\d+\.\d{3}\s*)");
    if (!std::regex_match(text, level)) return false;
    value = std::atof(text.c_str());
    return true;
}

/// The tip, joint and seabed levels figure file `bytes` prints: beside the
/// piles (a note, then "継手位置" and its level, or the tip's level), and in
/// its tables (a head, then the values on its row).
struct PrintedLevels {
    std::vector<double> tips, joints, seabeds;
};

inline void ReadPrintedLevels(const std::string& bytes, PrintedLevels& printed)
{
    const std::string joint = ToCp932("継手位置"), tip = ToCp932("杭先端"), seabed = ToCp932("設計海底面");
    const std::vector<FigureRecord> records = FigureRecords(bytes);
    const auto text = [&records](std::size_t k) {
        return k < records.size() && records[k].kind == FigureRecord::kText ? &records[k] : nullptr;
    };
    double value = 0;
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (records[k].kind == FigureRecord::kMark) {  // a pile's own labels, past its leader
            std::size_t first = k + 1;
            while (first < records.size() && records[first].kind == FigureRecord::kLine) ++first;
            if (!text(first)) continue;
            if (text(first)->text == joint) {
                if (text(first + 1) && Level(text(first + 1)->text, value)) printed.joints.push_back(value);
            } else if (Level(text(first)->text, value)) {
                printed.tips.push_back(value);
            }
            continue;
        }
        const FigureRecord* head = text(k);
        if (!head) continue;
        std::vector<double>* row = head->text == joint    ? &printed.joints
                                   : head->text == tip    ? &printed.tips
                                   : head->text == seabed ? &printed.seabeds
                                                          : nullptr;
        if (!row) continue;  // a joint's label beside its pile has its level on the line below: no row
        for (std::size_t r = k + 1; text(r) && text(r)->y == head->y; ++r)
            if (Level(text(r)->text, value)) row->push_back(value);
    }
}

/// Every printed level of the study-condition figures in `folder`
/// ("ZM_KNT%d.PZK" and their table pages) that is not the frame model's,
/// one message each.
inline std::vector<std::string> StudyLevelFaults(const std::filesystem::path& folder, const std::string& frameBytes)
{
    constexpr double kPrinted_m = 0.0015;  // three decimals printed, the file's millimetres
    const frame_piles::FramePiles frame = frame_piles::ReadFramePiles(frameBytes);
    if (!frame.fault.empty()) return {frame.fault};
    std::vector<std::string> faults;
    for (int row = 0; row < 2; ++row)
        for (const char* page : {"ZM_KNT%d.PZK", "ZM_KNT%dT.PZK"}) {
            char name[32];
            std::snprintf(name, sizeof name, page, row);
            if (!std::filesystem::exists(folder / name)) continue;
            PrintedLevels printed;
            ReadPrintedLevels(ReadFileBytes(folder / name).value_or(""), printed);
            const auto near = [&](double v, bool tipsOnly) {
                for (std::size_t c = 0; c < frame.chains.size(); ++c) {
                    if (std::fabs(frame.Tip(c).z - v) <= kPrinted_m) return true;
                    if (tipsOnly) continue;
                    for (const int m : frame.chains[c])
                        if (std::fabs(frame.Node(frame.Of(m).j).z - v) <= kPrinted_m) return true;
                }
                return false;
            };
            const auto level = [](double v) { return FormatLine("%.3f", v); };
            for (const double v : printed.tips)
                if (!near(v, true)) faults.push_back(std::string(name) + ": tip " + level(v) + " is no pile's tip");
            for (const double v : printed.joints)
                if (!near(v, false))
                    faults.push_back(std::string(name) + ": joint " + level(v) + " is no node of a pile");
            for (const double v : printed.seabeds)
                for (std::size_t c = 0; c < frame.chains.size(); ++c)
                    if (v >= frame.Head(c).z) {
                        faults.push_back(std::string(name) + ": seabed " + level(v) + " at or above a pile head (" +
                                         level(frame.Head(c).z) + ")");
                        break;
                    }
        }
    return faults;
}

}  // namespace study_levels
