// Checks that what one page of the report prints agrees with what another
// page, or the input check list, prints of the same thing, read from the
// chapter, form and check-list files of a program folder. Shared by the
// tests of the samples and of the pier family.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/pushover_limits.h"
#include "platform/textfile.h"
#include "report/tests/printed_formulas.h"

namespace drosset::pages_agree {

namespace fs = std::filesystem;
using printed_formulas::Field;
using printed_formulas::Placement;
using printed_formulas::ReadPlacements;

/// The lines of the check list's pages, in page order.
inline std::vector<std::string> CheckListLines(const fs::path& folder)
{
    std::vector<std::string> lines;
    for (int page = 0;; ++page) {
        const fs::path form = folder / ("CHKLIST" + std::to_string(page) + ".PFM");
        if (!fs::exists(form)) break;
        for (const std::string_view line : ReadTextLines(form)) lines.emplace_back(line);
    }
    return lines;
}

/// The places the check list gives the pile rows of `direction`
/// ("法線平行方向", "法線直角方向") under "杭配置位置（列間隔）", one distance
/// from the row before per row: rows at a distance 0 from the row before
/// (a battered pair) stand at one place. -1 when the list gives none.
inline int CheckListRowPlaces(const fs::path& folder, const std::string& direction)
{
    static const std::regex distance(R"(^\s*(-?[0-9]+\.[0-9]+)\s+\(m\)\s*$)");
    const std::vector<std::string> lines = CheckListLines(folder);
    bool listed = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        listed = listed || lines[i].find("杭配置位置（列間隔）") != std::string::npos;
        if (!listed || printed_formulas::Trim(lines[i]) != direction) continue;
        int places = 0, rows = 0;
        for (std::size_t k = i + 1; k < lines.size(); ++k) {
            std::smatch m;
            if (!std::regex_match(lines[k], m, distance)) break;
            if (rows++ == 0 || std::stod(m[1].str()) > 0) ++places;
        }
        return places;
    }
    return -1;
}

/// The check list's count of piles in `direction` ("法線平行方向の杭の列数
/// 20 (本)"); -1 when it is not printed.
inline int CheckListPileCount(const fs::path& folder, const std::string& direction)
{
    const std::string label = direction + "の杭の列数";
    for (const std::string& line : CheckListLines(folder)) {
        const std::size_t at = line.find(label);
        if (at == std::string::npos || line.find("(本)") == std::string::npos) continue;
        const std::size_t digits = line.find_first_of("0123456789", at + label.size());
        return digits == std::string::npos ? -1 : std::atoi(line.c_str() + digits);
    }
    return -1;
}

/// Chapter 1's pile arrangement "n 列 × m 列" stands under the plan size
/// "length (延長) × width (幅)": n places of rows along the length, m across
/// it, as the check list places the rows of each direction. Where battered
/// pairs share heads the places are fewer than the piles: then the line
/// names them places of heads and gives the check list's pile counts beside
/// them; else it gives nothing more.
inline void ExpectPileLayoutAsCheckList(const fs::path& folder)
{
    const int along = CheckListRowPlaces(folder, "法線平行方向");
    const int across = CheckListRowPlaces(folder, "法線直角方向");
    const int pilesAlong = CheckListPileCount(folder, "法線平行方向");
    const int pilesAcross = CheckListPileCount(folder, "法線直角方向");
    ASSERT_GT(pilesAlong, 0) << "check list: piles along the face line";
    ASSERT_GT(pilesAcross, 0) << "check list: piles across the face line";
    const bool shared = pilesAlong != along || pilesAcross != across;
    const std::vector<std::string> form = ReadTextLines(folder / "QSB_SKJ00.PFM");
    const auto layout = std::find_if(
        form.begin(), form.end(), [](const std::string& line) { return line.find("杭の配置") != std::string::npos; });
    ASSERT_NE(layout, form.end()) << "QSB_SKJ00.PFM: 杭の配置";
    EXPECT_EQ(layout->find("（杭頭位置）") != std::string::npos, shared)
        << "chapter 1: " << *layout << "; the check list has " << pilesAlong << " x " << pilesAcross << " piles on "
        << along << " x " << across << " places";
    ASSERT_GT(along, 0) << "check list: rows along the face line";
    ASSERT_GT(across, 0) << "check list: rows across the face line";
    int checked = 0;
    for (const Placement& p : ReadPlacements(folder / "QSB_01SKJN.PDT")) {
        if (p.form != "QSB_SKJ00.PFM") continue;
        EXPECT_EQ(Field(p, 8), std::to_string(along))
            << "chapter 1: 杭の配置 " << Field(p, 8) << " 列 × " << Field(p, 9) << " 列 under " << Field(p, 6)
            << " m (延長) × " << Field(p, 7) << " m (幅); the check list places " << along << " rows along, " << across
            << " across";
        EXPECT_EQ(Field(p, 9), std::to_string(across)) << "chapter 1: 杭の配置, rows across the face line";
        EXPECT_EQ(Field(p, 10), shared ? std::to_string(pilesAlong) : "") << "chapter 1: 杭の配置, piles along";
        EXPECT_EQ(Field(p, 11), shared ? std::to_string(pilesAcross) : "") << "chapter 1: 杭の配置, piles across";
        ++checked;
    }
    EXPECT_EQ(checked, 1);
}

/// `text` without its blanks, half-width and full-width.
inline std::string WithoutBlanks(std::string text)
{
    for (const std::string blank : {" ", "　"})
        for (std::size_t at = text.find(blank); at != std::string::npos; at = text.find(blank))
            text.erase(at, blank.size());
    return text;
}

/// Chapter 1 names the frame it examines in the words of the check list's
/// 計算検討箇所 (the screen's: the direction's positions, then the pile rows
/// of the frame chosen), blanks aside, so that a checker compares the
/// chapter's piles with the check list's rows they are.
inline void ExpectStudiedFrameAsCheckList(const fs::path& folder)
{
    const std::vector<std::string> lines = CheckListLines(folder);
    const auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("計算検討箇所") != std::string::npos;
    });
    ASSERT_TRUE(heading != lines.end() && heading + 1 != lines.end()) << "check list: 計算検討箇所";
    const std::string listed = WithoutBlanks(*(heading + 1));
    const std::vector<std::string> form = ReadTextLines(folder / "QSB_SKJ00.PFM");
    const auto named = std::find_if(form.begin(), form.end(), [](const std::string& line) {
        return line.find("計算検討箇所") != std::string::npos;
    });
    ASSERT_NE(named, form.end()) << "QSB_SKJ00.PFM: 計算検討箇所; the check list has " << *(heading + 1);
    EXPECT_EQ("計算検討箇所" + listed, WithoutBlanks(*named)) << "chapter 1 against the check list";
}

/// Chapter 1's soil table lists each layer once: a row that goes on with the
/// layer above it (no layer number of its own) never prints the soil of the
/// row above (a joint or the end of a corrosion band cuts a member, not the
/// layer). Two typed layers may hold the same soil.
inline void ExpectSoilLayersOnce(const fs::path& folder)
{
    std::vector<std::string> above;  // of the pile's row before, none at a pile's head
    for (const Placement& p : ReadPlacements(folder / "QSB_01SKJN.PDT")) {
        if (p.form == "QSB_SKJ10.PFM" && !p.repeatHead) above.clear();
        if (p.form != "QSB_SKJ11.PFM") continue;
        std::vector<std::string> values;
        for (int k = 2; k <= 7; ++k) values.push_back(Field(p, k));
        const bool goesOn = Field(p, 1).find("層") == std::string::npos;
        if (goesOn) {
            EXPECT_NE(values, above) << "chapter 1 (QSB_01SKJN.PDT:" << p.line << "): " << Field(p, 1)
                                     << " prints the soil of the row above it";
        }
        above = values;
    }
}

/// Chapter 4 says in words, above each direction's steps, what chapter 7
/// says of that direction before its check: where the elastic limit was
/// reached, whether the step the ★ marks is the ultimate state, and what
/// ended the analysis.
inline void ExpectChapterFourSaysWhatChapterSevenSays(const fs::path& folder)
{
    std::vector<std::string> four, seven;
    for (const Placement& p : ReadPlacements(folder / "QSB_04HSIG.PDT"))
        if (p.form == "QSB_HSG04.PFM") four.push_back(Field(p, 0));
    // Chapter 7's lines before each direction's check; those after its
    // verdict (why it fails or cannot be judged) run up to the next heading.
    const std::vector<std::string> sevenLines = ReadTextLines(folder / "QSB_07KSSA.PDT");
    bool afterVerdict = false;
    int lineNo = 0;
    for (const Placement& p : ReadPlacements(folder / "QSB_07KSSA.PDT")) {
        for (; lineNo < p.line && lineNo < static_cast<int>(sevenLines.size()); ++lineNo)
            if (sevenLines[static_cast<std::size_t>(lineNo)].starts_with("$M")) afterVerdict = false;
        if (p.form == "QSB_KSS06.PFM" || p.form == "QSB_KSS08.PFM") afterVerdict = true;
        if (p.form == "QSB_KSS07.PFM" && !afterVerdict) seven.push_back(Field(p, 0));
    }
    EXPECT_FALSE(seven.empty()) << "chapter 7 says how far each direction went";
    EXPECT_EQ(four, seven) << "chapter 4's lines in words against chapter 7's";

    // The slope ratio in chapter 4's words is chapter 7's: named only where
    // chapter 7's capacity uses it, and "θ = 0" only for a direction whose
    // capacity chapter 7 works out without a θ of its own.
    bool usesRatio = false;
    std::vector<std::vector<std::string>> notes(1);  // chapter 4's, per direction
    std::vector<bool> ratioShown(1, false);          // chapter 7 prints a θ, per direction
    for (const Placement& p : ReadPlacements(folder / "QSB_04HSIG.PDT")) {
        if (p.form == "QSB_HSG04.PFM") notes.back().push_back(Field(p, 0));
        // Each direction's legend follows its notes.
        if (p.form == "QSB_HSG03.PFM" || p.form == "QSB_HSG05.PFM" || p.form == "QSB_HSG06.PFM") notes.emplace_back();
    }
    for (const Placement& p : ReadPlacements(folder / "QSB_07KSSA.PDT")) {
        usesRatio = usesRatio || p.form == "QSB_KSS00.PFM";
        if (p.form == "QSB_KSS03.PFM") ratioShown.back() = true;
        if (p.form == "QSB_KSS06.PFM" || p.form == "QSB_KSS08.PFM") ratioShown.push_back(false);
    }
    for (std::size_t d = 0; d < notes.size(); ++d)
        for (const std::string& note : notes[d]) {
            if (note.find("θ") == std::string::npos) continue;
            EXPECT_TRUE(usesRatio) << "chapter 4: \"" << note << "\" where chapter 7's capacity has no θ";
            EXPECT_NE(note.find("θ = 0"), std::string::npos) << "chapter 4: " << note;
            EXPECT_FALSE(d < ratioShown.size() && ratioShown[d])
                << "chapter 4: \"" << note << "\" where chapter 7 works out a θ for the direction";
        }
}

/// Chapter 5's deck tables give x from the start of the stretch their
/// caption names ("( 10.500 m ～ 20.000 m )": x runs 0 to 9.500), and their
/// head says so: no reader takes x = 0.000 under that caption for 0 m of
/// the deck.
inline void ExpectDeckPositionsFromTheStretchStart(const fs::path& folder)
{
    const printed_formulas::FormText head = printed_formulas::ReadForm(folder / "QSB_DMN05.PFM");
    for (const char* chapter : {"QSB_053Pil.PDT", "QSB_054Pil.PDT"}) {
        if (!fs::exists(folder / chapter)) continue;
        EXPECT_NE(head.Joined().find("始点から"), std::string::npos)
            << "QSB_DMN05.PFM: the head of x says where x counts from:\n"
            << head.Joined();
        double from = 0, to = 0;
        std::vector<double> xs;
        const auto stretchEnds = [&] {
            if (xs.empty()) return;
            EXPECT_EQ(xs.front(), 0.0) << chapter << ": the stretch from " << from << " m starts at x = 0";
            EXPECT_NEAR(xs.back(), to - from, 0.0015) << chapter << ": the stretch " << from << " ～ " << to << " m";
            xs.clear();
        };
        for (const Placement& p : ReadPlacements(folder / chapter)) {
            if (p.form == "QSB_DMN06.PFM") {
                stretchEnds();
                from = std::atof(Field(p, 0).c_str());
                to = std::atof(Field(p, 1).c_str());
            } else if (p.form == "QSB_DMN04.PFM") {
                xs.push_back(std::atof(Field(p, 0).c_str()));
            }
        }
        stretchEnds();
    }
}

}  // namespace drosset::pages_agree
