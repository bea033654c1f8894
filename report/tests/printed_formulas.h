// The checks of a report's printed formulas (a formula printed with its
// values evaluates to the result printed, to its last digit) and of its one
// weight W (the analysis loads with the W every chapter prints), read from
// the chapter and form files of a program folder. Shared by the tests of the
// samples and of the pier family.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/exchange_files.h"
#include "common/printf_text.h"
#include "generator/tests/frame_piles.h"
#include "main/model/model.h"
#include "platform/textfile.h"
#include "report/report_data.h"
#include "testsupport.h"

namespace drosset::printed_formulas {

namespace fs = std::filesystem;
inline constexpr double kPi = std::numbers::pi;

inline std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// ---- the page files -------------------------------------------------------------------

/// A form file: its lines of text (a text form), or its cell texts row by
/// row (a table form), UTF-8.
struct FormText {
    bool table = false;
    std::vector<std::string> lines;
    std::string Joined() const
    {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }
};

inline FormText ReadForm(const fs::path& path)
{
    FormText form;
    const std::vector<std::string> lines = ReadTextLines(path);
    if (lines.size() < 2) return form;
    form.table = lines[1].find(',') != std::string::npos;
    if (!form.table) {
        form.lines.assign(lines.begin() + 2, lines.end());
        return form;
    }
    // "R,C,X[,Y]", widths, then alignments, texts and borders per row.
    const int rows = std::atoi(lines[1].c_str());
    for (int r = 0; r < rows; ++r) {
        const std::size_t at = 3 + 3 * static_cast<std::size_t>(r) + 1;
        if (at < lines.size()) form.lines.push_back(lines[at]);
    }
    return form;
}

/// One placement of a form in a chapter file with the values printed in it.
struct Placement {
    std::string chapter, form;
    std::map<int, std::string> fields;
    int line = 0;             // of its placement line in the chapter file
    bool repeatHead = false;  // "$H": the head repeated after page breaks
};

inline std::vector<Placement> ReadPlacements(const fs::path& chapter)
{
    std::vector<Placement> placed;
    const std::vector<std::string> lines = ReadTextLines(chapter);
    static const std::regex place(R"(^\$([01H])\s+(\S+\.PFM)\b.*)", std::regex::icase);
    static const std::regex field(R"(^(\d\d)  (.*)$)");
    bool inPlacement = false;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::smatch m;
        if (std::regex_match(lines[i], m, place)) {
            placed.push_back({chapter.filename().string(), m[2].str(), {}, static_cast<int>(i + 1), m[1].str() == "H"});
            inPlacement = true;
        } else if (!lines[i].empty() && lines[i][0] == '$') {
            inPlacement = false;
        } else if (inPlacement && std::regex_match(lines[i], m, field)) {
            placed.back().fields[std::stoi(m[1].str())] = m[2].str();
        }
    }
    return placed;
}

// ---- checking one formula ------------------------------------------------------------

/// Evaluates the formulas of the placements of one chapter in order; state
/// that later forms use (the void area for the converted girder loads, the
/// rows a total adds up) is kept between them.
class FormulaChecker {
public:
    explicit FormulaChecker(const fs::path& folder)
        : folder_(folder)
    {
    }

    /// The value printed in field k; the test fails when it is not a number.
    double V(int k)
    {
        const std::string text = Trim(Text(k));
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size()) {
            ADD_FAILURE() << Where() << ": field " << k << " \"" << text << "\" is not a number";
            return 0;
        }
        return value;
    }
    std::string Text(int k) const
    {
        const auto found = placement_->fields.find(k);
        return found == placement_->fields.end() ? std::string() : found->second;
    }
    bool Has(int k) const { return placement_->fields.count(k) != 0; }

    /// The formula `what`, evaluated by hand to `value`, against the result
    /// printed in field `k`: equal to its last printed digit (a value half
    /// way between two printed ones may go either way).
    void Expect(const char* what, double value, int k)
    {
        const std::string printed = Trim(Text(k));
        const auto dot = printed.find('.');
        const int decimals = dot == std::string::npos ? 0 : static_cast<int>(printed.size() - dot - 1);
        const double halfUnit = 0.5 * std::pow(10.0, -decimals);
        ++checks_[what];
        // A tie may go either way: allowed to the binary noise of the values' size.
        const double noise = 16 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(value), std::fabs(V(k)));
        EXPECT_LE(std::fabs(value - V(k)), halfUnit * (1 + 1e-9) + 1e-12 + noise)
            << Where() << ": " << what << " gives " << FormatLine("%.7f", value) << " by hand, the page prints "
            << printed;
    }

    /// A value a formula takes from a table printed before it: one of the
    /// values that table printed (none printed: nothing to compare).
    void ExpectPrintedBefore(const char* what, double value, const std::vector<double>& printed)
    {
        ++checks_[what];
        if (printed.empty()) return;
        EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [value](double p) { return p == value; }))
            << Where() << ": " << what << " " << FormatLine("%.3f", value) << " is none of the values printed for it";
    }

    std::string Where() const
    {
        return placement_->chapter + ":" + std::to_string(placement_->line) + " " + placement_->form;
    }

    /// Checks one placement; false when its form has no check here.
    bool Check(const Placement& p, const FormText& form);

    std::map<std::string, int> checks_;  // checks made, by formula

private:
    const fs::path folder_;
    const Placement* placement_ = nullptr;
    // Kept between placements.
    std::vector<double> rows_;   // results of the rows that a sum adds up
    std::vector<double> terms_;  // terms of the sum lines printed since
    double sandFactor_ = 2, clayFactor_ = 1, sandSum_ = 0, claySum_ = 0;
    double capBeam_ = 0;                                             // PC deck along the beams: the terms so far
    double voidArea_ = 0, girderWeight_ = 0, girderUnitWeight_ = 0;  // Ac, W, gamma_h
    double perGirderFill_ = 0, girdersInWidth_ = 0;                  // Wk, nh
    std::vector<double> spanGirders_;                                // (Wh + Wk) x nh of each span, as printed
    std::vector<double> curbs_;                                      // the curbs' weights, as printed
    double capBeamLoad_ = 0;                                         // Wu (kN/m)
};

/// A value printed as "m.mmm×10$Ue$Z": the value and half its last unit.
inline std::pair<double, double> MantissaValue(const std::string& text)
{
    static const std::regex form(R"(^\s*(-?[0-9.]+)×10\$U(-?\d+)\$Z\s*$)");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return {std::nan(""), 0};
    const std::string mantissa = m[1].str();
    const auto dot = mantissa.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
    const double scale = std::pow(10.0, std::stoi(m[2].str()));
    return {std::stod(mantissa) * scale, 0.5 * std::pow(10.0, -decimals) * scale};
}

/// The check of the sum lines since the last total: their terms are the
/// rows printed before them, in order, and they add up to the total.
inline void ExpectTotal(FormulaChecker& c, const char* what, std::vector<double>& rows, std::vector<double>& terms,
                        int k)
{
    double sum = 0;
    for (double t : terms) sum += t;
    c.Expect(what, sum, k);
    if (!rows.empty()) {
        EXPECT_EQ(terms.size(), rows.size()) << c.Where() << ": a term for every row";
        for (std::size_t i = 0; i < std::min(rows.size(), terms.size()); ++i)
            EXPECT_DOUBLE_EQ(terms[i], rows[i]) << c.Where() << ": term " << i + 1 << " is row " << i + 1;
    }
    rows.clear();
    terms.clear();
}

inline bool FormulaChecker::Check(const Placement& p, const FormText& form)
{
    placement_ = &p;
    const std::string& f = p.form;
    const std::string text = form.Joined();
    const auto has = [&](const char* s) { return text.find(s) != std::string::npos; };
    const auto root = [](double x) { return std::sqrt(x); };
    auto& c = *this;

    // --- Chapter 2: loads and their totals.
    if (f == "QSB_GKT00.PFM") {
        const double slab = Trim(Text(99)) == "+" ? V(5) : 0.0;
        Expect("鉛直力", V(2) + V(3) + V(4) + slab, 6);
    } else if (f == "QSB_GYK53.PFM") {
        Expect("上載荷重", V(2) * V(3) * V(4), 5);
    } else if (f == "QSB_GYK65.PFM") {
        Expect("上載荷重", V(2) * V(3) * V(4) * root(1 + V(9) * V(9)), 5);
    } else if (f == "QSB_GYK67.PFM") {
        Expect("上載荷重", V(2) * V(3) * (V(4) + V(6) * root(1 + V(8) * V(8))), 5);
    } else if (f == "QSB_GYK68.PFM") {
        Expect("上載荷重", V(2) * V(3) * (V(4) * root(1 + V(9) * V(9)) + V(6) * root(1 + V(8) * V(8))), 5);
    } else if (f == "QSB_GYK51.PFM" || f == "QSB_GYK52.PFM" || f == "QSB_GYK63.PFM" || f == "QSB_GYK64.PFM") {
        double w = (V(0) * V(1) + V(2) * V(3)) * V(4) * V(5);
        if (f == "QSB_GYK52.PFM" || f == "QSB_GYK64.PFM") w /= 2;
        if (f == "QSB_GYK63.PFM" || f == "QSB_GYK64.PFM") w *= root(1 + V(9) * V(9));
        Expect("連接版", w, 6);
    } else if (f == "QSB_GYK55.PFM") {
        rows_.clear();
        terms_.clear();
    } else if (f == "QSB_GYK56.PFM" || f == "QSB_GYK57.PFM" || f == "QSB_GYK58.PFM" || f == "QSB_GYK59.PFM" ||
               f == "QSB_GYK60.PFM" || f == "QSB_GYK66.PFM") {
        for (const auto& [k, value] : p.fields)
            if (k != 99) terms_.push_back(V(k));
    } else if (f == "QSB_GYK61.PFM" || (f == "QSB_GYK24.PFM" && has("(kN)")) || (f == "QSB_GYK37.PFM" && has("(kN)"))) {
        ExpectTotal(c,
                    f == "QSB_GYK61.PFM"   ? "合計 (荷重)"
                    : f == "QSB_GYK24.PFM" ? "PC床版"
                                           : "連接部",
                    rows_,
                    terms_,
                    0);
    }
    // RC deck: B x (qi + qj) / 2 x L [x (1 + i^2)^0.5] row by row.
    else if (f == "QSB_GYK03.PFM" && has("上部工荷重 = Σ")) {
        rows_.clear();
        terms_.clear();
    } else if ((f == "QSB_GYK01.PFM" || f == "QSB_GYK02.PFM") && has("( $01^^^ + $02^^^ ) / 2")) {
        const double slope = f == "QSB_GYK02.PFM" ? root(1 + V(5) * V(5)) : 1.0;
        Expect("上部工荷重 (RC)", V(0) * (V(1) + V(2)) / 2 * V(3) * slope, 4);
        rows_.push_back(V(4));
    }
    // The former RC deck form: the first row's values times the loading width.
    else if ((f == "QSB_GYK01.PFM" || f == "QSB_GYK02.PFM") && has("上部工荷重 = ( $00")) {
        const double slope = f == "QSB_GYK02.PFM" ? root(1 + V(3) * V(3)) : 1.0;
        Expect("上部工荷重 (RC)", V(0) * V(1) * V(2) * slope, f == "QSB_GYK02.PFM" ? 4 : 3);
    }
    // PC deck across the cap beams.
    else if (f == "QSB_GYK01.PFM" && has("W$Su$Z")) {
        Expect("受梁 Wu", (V(0) * V(1) - (V(2) - 1) * (V(3) + V(4)) * V(5)) * V(6), 7);
        capBeamLoad_ = V(7);
    } else if (f == "QSB_GYK02.PFM" && form.table) {
        EXPECT_TRUE(has("(kN)")) << Where() << ": the cap-beam table's heads give the unit";
        rows_.clear();
        terms_.clear();
    } else if (f == "QSB_GYK03.PFM" && form.table) {
        Expect("受梁 Wu(2h1+h2)", capBeamLoad_ * (2 * V(0) + V(1)), 2);
        terms_.push_back(V(3));
    } else if (f == "QSB_GYK04.PFM" && form.table) {
        ExpectTotal(c, "受梁 合計", rows_, terms_, 0);
    } else if (f == "QSB_GYK05.PFM") {
        Expect("桁間 上幅", (V(0) - (V(1) + V(2) + V(3) * 2 + V(4) * V(5))) / (V(6) - 1), 7);
        Expect("桁間 下幅", V(8) - 2 * V(9), 10);
        Expect("桁間 断面積", V(11) * V(12) + V(13) * V(13) + V(14) * V(15), 16);
        if (Has(21)) {  // across: the load of one gap, then per girder
            Expect("桁間 w", V(17) * V(18), 22);
            EXPECT_EQ(Text(22), Text(23)) << Where();
            Expect("桁間 Wk", V(23) * (V(19) - 1) / V(20), 21);
            perGirderFill_ = V(21);
        } else {
            Expect("桁間 Wk", V(17) * V(18), 19);
        }
    } else if ((f == "QSB_GYK06.PFM" || f == "QSB_GYK21.PFM" || f == "QSB_GYK39.PFM") && has("ホロー桁の荷重")) {
        Expect("ホロー桁 W", V(2) * V(3), 4);
        girderWeight_ = V(4);
        voidArea_ = V(10);
        if (Has(5)) Expect("中空部 Ac", V(5) * (V(6) + V(11) + V(12)) - V(7) * V(7) - V(8) * (V(9) / 2), 10);
    } else if (f == "QSB_GYK07.PFM" && has("W$Shi$Z :")) {
        girderUnitWeight_ = V(0);
        if (Has(11))  // along: the converted load of the span after the beam
            Expect("換算ホロー桁 Wh", (V(1) * V(2) + (2 * V(3) - (V(4) + V(5)) / 2)) * V(6) * V(7) / V(8) + V(9), 11);
    } else if (f == "QSB_GYK08.PFM" && has("W$Sh2$Z")) {
        Expect("換算ホロー桁 Wh", (V(0) * V(1) + (2 * V(2) - (V(3) + V(4)) / 2)) * V(5) * V(6) / V(7) + V(8), 10);
    } else if (f == "QSB_GYK08.PFM" && has("区間")) {
        Expect("換算ホロー桁 Wh - W",
               (V(1) * V(2) + 2 * V(3) - (V(4) + V(5)) / 2) * voidArea_ * girderUnitWeight_ / V(6),
               7);
        Expect("換算ホロー桁 Wh", girderWeight_ + V(7), 8);
    } else if (f == "QSB_GYK09.PFM" && has("n$Sh$Z")) {
        spanGirders_.clear();
        Expect("換算桁間幅 b", V(0) * (V(1) - 1) / V(2), 3);
        Expect("ホロー桁使用本数 nh", V(4) / (V(5) + V(6)), 7);
        girdersInWidth_ = V(7);
    } else if (f == "QSB_GYK10.PFM" && has("区間")) {
        Expect("Wh + Wk", V(1) + perGirderFill_, 2);
        Expect("(Wh + Wk) x nh", V(2) * girdersInWidth_, 3);
        spanGirders_.push_back(V(3));
    } else if ((f == "QSB_GYK09.PFM" || f == "QSB_GYK10.PFM") && has("x ($03 - 1 )")) {
        Expect("床版 W1", V(0) * V(1) + V(2) * (V(3) - 1), 4);
    } else if (f == "QSB_GYK14.PFM" && has("$08^^^ (kN/m)")) {
        Expect("地覆 A", (V(0) * V(1) + V(2) * V(2) / 2 + (V(3) - V(4) - V(5)) * V(6)) * V(7), 8);
        curbs_.push_back(V(8));
    } else if (f == "QSB_GYK15.PFM" && has("$10^^^ (kN/m)")) {
        Expect("地覆 B", ((V(0) + V(1)) * V(2) + V(3) * V(3) / 2 + (V(4) + V(5) - V(6) - V(7)) * V(8)) * V(9), 10);
        curbs_.push_back(V(10));
    } else if (f == "QSB_GYK17.PFM" && has("$05^^^ (kN/m)")) {
        Expect("舗装", V(0) * (V(1) - V(2) - V(3)) * V(4), 5);
    } else if (f == "QSB_GYK18.PFM" && has("$03^^^ (kN/m)")) {
        Expect("舗装", V(0) * V(1) * V(2), 3);
    } else if ((f == "QSB_GYK20.PFM" || f == "QSB_GYK21.PFM") && has("( $00^^^^ + $01^^^^ ) x $02^^^^ =")) {
        if (f == "QSB_GYK20.PFM") rows_.clear(), terms_.clear();
        Expect("PC床版 区間", (V(0) + V(1)) * V(2), 3);
        ExpectPrintedBefore("PC床版 (Wh + Wk) x nh", V(0), spanGirders_);
        rows_.push_back(V(3));
    } else if ((f == "QSB_GYK22.PFM" || f == "QSB_GYK23.PFM") && has("+ $02^^^^ ) x $03^^^^ =")) {
        if (f == "QSB_GYK22.PFM") rows_.clear(), terms_.clear();
        Expect("PC床版 区間", (V(0) + V(1) + V(2)) * V(3), 4);
        ExpectPrintedBefore("PC床版 (Wh + Wk) x nh", V(0), spanGirders_);
        ExpectPrintedBefore("PC床版 地覆", V(2), curbs_);
        rows_.push_back(V(4));
    } else if (f == "QSB_GYK26.PFM" && has("= $04")) {
        if (rows_.empty() || !terms_.empty()) rows_.clear(), terms_.clear();
        Expect("連接部 受梁", V(0) * V(1) * V(2) * V(3), 4);
        rows_.push_back(V(4));
    } else if (f == "QSB_GYK38.PFM") {
        Expect("上部工荷重 (PC)", V(0) + V(1) + V(2), 3);
    }
    // PC deck along the cap beams.
    else if (f == "QSB_GYK01.PFM" && has("h1 = $00")) {
        capBeam_ = 0;
    } else if (f == "QSB_GYK02.PFM" && has("受梁重量")) {
        capBeam_ = V(0) * V(1) * V(2);
    } else if (f == "QSB_GYK03.PFM" && has("受梁重量")) {
        capBeam_ = V(0) * V(1) * V(2) + V(3) * V(4) * V(5);
    } else if (f == "QSB_GYK04.PFM" && has("/2 x")) {
        Expect("受梁重量", capBeam_ + V(0) * V(1) * V(2) + (V(3) + V(4)) / 2 * V(5) * V(6), 7);
    } else if (f == "QSB_GYK11.PFM") {
        Expect("載荷幅", V(0) - V(1) / 2, 2);
        Expect("床版 W", V(3) * V(4) / V(5), 6);
    } else if (f == "QSB_GYK12.PFM" && has("載荷幅")) {
        Expect("載荷幅", V(0) - V(1), 2);
        Expect("床版 W", (V(3) + V(4)) * V(5) / (2 * V(6)), 7);
    } else if (f == "QSB_GYK13.PFM" && has("= $02")) {
        Expect("床版の重量", V(0) * V(1), 2);
    } else if (f == "QSB_GYK14.PFM" && has("= $06")) {
        Expect("連接部 (kN/m)", V(0) * V(1) * V(2), 3);
        Expect("連接部", V(4) * V(5), 6);
    } else if (f == "QSB_GYK22.PFM" && has("= $13")) {
        Expect("舗装 (kN/m)", V(7) * V(8) * V(9), 10);
        Expect("舗装", V(11) * V(12), 13);
    } else if (f == "QSB_GYK18.PFM" && has("$09^^^^ (kN)")) {
        Expect("地覆 A", (V(0) * V(1) + V(2) * V(2) / 2 + (V(3) - V(4) - V(5)) * V(6)) * V(7) * V(8), 9);
    } else if (f == "QSB_GYK19.PFM" && has("$11^^^^ (kN)")) {
        Expect(
            "地覆 B", ((V(0) + V(1)) * V(2) + V(3) * V(3) / 2 + (V(4) + V(5) - V(6) - V(7)) * V(8)) * V(9) * V(10), 11);
    } else if (f == "QSB_GYK20.PFM" && has("上部工荷重")) {
        Expect("上部工荷重 (PC)", V(0) + V(1) + V(2) + V(3) + V(4) + V(5), 6);
    }
    // --- Chapter 3: the soil springs print the seismic value 2 Kh.
    else if (f == "QSB_SGN50.PFM") {
        EXPECT_TRUE(has(",2・Kh,")) << Where() << ": the head names the value printed";
    } else if (f == "QSB_SGN51.PFM") {
        const std::string method = Trim(Text(10));
        EXPECT_FALSE(method.empty()) << Where() << ": every spring names its method";
        if (method == "Kh = 1500・N" || method == "qu→N→1500・N") {
            const auto [kh, halfUnit] = MantissaValue(Text(3));
            ++checks_["2・Kh = 2・1500・N"];
            EXPECT_LE(std::fabs(2 * 1500 * V(2) - kh), halfUnit * (1 + 1e-9))
                << Where() << ": 2 x 1500 x " << Trim(Text(2)) << " against " << Text(3);
        }
    }
    // --- Chapter 6: bearing capacity.
    else if (f == "QSB_KSIJ14.PFM") {
        // The heads of the two term columns: "2・Ni・Li" or "Ni・Li", "Cai・Li", "0.5・..", "0.8・..".
        std::string heads = form.lines.size() > 1 ? form.lines[1] : "";
        for (int k : {1, 2}) heads = std::regex_replace(heads, std::regex("\\$0" + std::to_string(k)), Text(k));
        sandFactor_ = heads.find(",2・Ni・Li,") != std::string::npos ? 2 : 1;
        clayFactor_ = heads.find("0.5・Cai") != std::string::npos   ? 0.5
                      : heads.find("0.8・Cai") != std::string::npos ? 0.8
                                                                    : 1;
        sandSum_ = claySum_ = 0;
    } else if (f == "QSB_KSIJ15.PFM") {
        if (Trim(Text(3)) != "────") {
            Expect("2・Ni・Li", sandFactor_ * V(3) * V(2), 4);
            sandSum_ += V(4);
        }
        if (Trim(Text(5)) != "────") {
            Expect("Cai・Li", clayFactor_ * V(5) * V(2), 6);
            claySum_ += V(6);
        }
    } else if (f == "QSB_KSIJ16.PFM") {
        Expect("Σ2・Ni・Li", sandSum_, 1);
        Expect("ΣCai・Li", claySum_, 2);
    } else if (f == "QSB_KSIJ19.PFM" && has("Ap =")) {
        Expect("Ap", kPi * V(1) * V(1) / 4, 2);
    } else if (f == "QSB_KSIJ20.PFM" && has("N$S1$Z + N$S2$Z")) {
        Expect("N", (V(0) + V(1)) / 2, 2);
    } else if (f == "QSB_KSIJ21.PFM" && has("U  =")) {
        Expect("U", kPi * V(0), 1);
    } else if (f == "QSB_KSIJ22.PFM" && has("Ru = 300")) {
        Expect("Ru", 300 * V(0) * V(1) * V(2) + (V(3) + V(4)) * V(5), 6);
    } else if (f == "QSB_KSIJ23.PFM" && has("Ru = 8")) {
        Expect("Ru", 8 * V(0) * V(1) * V(2) + (V(3) + V(4)) * V(5), 6);
    } else if (f == "QSB_KSIJ20.PFM" && has("300 / 5")) {
        Expect("qd", 300.0 / 5 * V(2) * V(3), 4);
    } else if ((f == "QSB_KSIJ21.PFM" || f == "QSB_KSIJ22.PFM") && has("qd = ")) {
        Expect("qd", (f == "QSB_KSIJ21.PFM" ? 150 : 200) * V(1), 2);
    } else if (f == "QSB_KSIJ24.PFM" && has("qd = 3 x")) {
        Expect("qd", 3 * V(1), 2);
    } else if (f == "QSB_KSIJ25.PFM" && has("Ap =")) {
        Expect("Ap", kPi * V(0) * V(0) / 4, 1);
        Expect("U", kPi * V(2), 3);
    } else if (f == "QSB_KSIJ26.PFM" && has("Ru = $00")) {
        Expect("Ru", V(0) * V(1) + (V(2) + V(3)) * V(4), 5);
    } else if ((f == "QSB_KSIJ26.PFM" || f == "QSB_KSIJ28.PFM") && has("Ra = ──")) {
        Expect("Ra = Ru / F", V(0) / V(1), 2);
    } else if (f.starts_with("QSB_KSIJ") && has("・・・") && has("+ $02^^^^^ = $03")) {  // Ra against N + W
        Expect("N + W", V(1) + V(2), 3);
    } else if ((f == "QSB_KSIJ29.PFM" || f == "QSB_KSIJ33.PFM") && has("Ra = W +")) {
        Expect("U", kPi * V(0), 1);
        Expect("Ru", (V(2) + V(3)) * V(4), 5);
        EXPECT_EQ(Trim(Text(7)), Trim(Text(8))) << Where() << ": the W of Ra = W + Ru / F is the W above";
        Expect("Ra = W + Ru / F", V(8) + V(9) / V(10), 11);
    }
    // --- Chapter 7: horizontal capacity.
    else if (f == "QSB_KSS03.PFM") {
        Expect("θ", (V(1) - V(2)) * V(3) / ((V(4) - V(5)) * V(6)), 0);
    } else if (f == "QSB_KSS04.PFM") {
        Expect("√(2μa - 1 + θ(μa - 1)²)", root(2 * V(0) - 1 + V(1) * (V(2) - 1) * (V(2) - 1)), 5);
        EXPECT_EQ(Trim(Text(6)), Trim(Text(3))) << Where() << ": the Py of both lines";
        Expect("Ra", V(5) * V(6), 4);
    } else if (f == "QSB_KSS05.PFM") {
        Expect("√(2μa - 1)", root(2 * V(0) - 1), 3);
        EXPECT_EQ(Trim(Text(4)), Trim(Text(1))) << Where() << ": the Py of both lines";
        Expect("Ra", V(3) * V(4), 2);
    } else if (f == "QSB_KSS06.PFM" || f == "QSB_KSS08.PFM") {  // judged, or not in the analysed range
        Expect("khW", V(0) * V(1), 2);
    } else {
        return false;
    }
    return true;
}

/// A text form that prints a formula with values: some line has an "=" and
/// the form has fields on both sides of an "=" (the "= result" may stand on
/// a line of its own). Forms that only print values beside their symbols
/// ("μa = 1.30", "Py = ..." one per line) are listed with the reason.
inline bool PrintsAFormula(const FormText& form)
{
    if (form.table) return false;
    static const std::regex token(R"(\$\d\d)");
    int fields = 0;
    bool fieldAfterEquals = false;
    for (const std::string& line : form.lines) {
        const std::ptrdiff_t n =
            std::distance(std::sregex_iterator(line.begin(), line.end(), token), std::sregex_iterator());
        fields += static_cast<int>(n);
        const auto eq = line.find('=');
        if (eq != std::string::npos && std::regex_search(line.substr(eq), token)) fieldAfterEquals = true;
    }
    return fieldAfterEquals && fields >= 2;
}

// Forms that print values with "=" but no formula of them.
inline const std::map<std::string, const char*> kNoFormula = {
    {"QSB_KSS02.PFM", "μa and Py, one value a line"},
    {"QSB_GKT01.PFM", "the item number and the horizontal total"},
};

// ---- one weight, chapter 8's Ra, chapter 1 -------------------------------------------------

inline std::vector<Placement> PlacementsOf(const fs::path& chapter, const std::string& form)
{
    std::vector<Placement> found;
    if (!fs::exists(chapter)) return found;
    for (Placement& p : ReadPlacements(chapter))
        if (p.form == form) found.push_back(std::move(p));
    return found;
}

inline std::string Field(const Placement& p, int k)
{
    const auto found = p.fields.find(k);
    return found == p.fields.end() ? std::string() : Trim(found->second);
}

/// The chapter 2 total is the W of chapter 7's kh W and of chapter 4's
/// captions, and chapter 4's step loads are kh times it, each to its printed
/// digits; chapter 8 prints chapter 7's kh W.
inline void ExpectOneWeight(const fs::path& folder)
{
    const std::vector<Placement> totals = PlacementsOf(folder / "QSB_02GRYK.PDT", "QSB_GKT00.PFM");
    ASSERT_EQ(totals.size(), 1u);
    const std::string printedW = Field(totals[0], 6);
    const double W = std::atof(printedW.c_str());

    std::vector<std::string> demands;  // a direction judged (KSS06) or not in the analysed range (KSS08)
    for (const Placement& p : ReadPlacements(folder / "QSB_07KSSA.PDT")) {
        if (p.form != "QSB_KSS06.PFM" && p.form != "QSB_KSS08.PFM") continue;
        EXPECT_EQ(Field(p, 1), printedW) << "chapter 7: kh W = " << Field(p, 0) << " x " << Field(p, 1);
        demands.push_back(Field(p, 2));
    }
    EXPECT_EQ(demands.size(), 2u);
    for (const Placement& p : PlacementsOf(folder / "QSB_08KEKA.PDT", "QSB_RLT01.PFM"))
        for (int d = 0; d < 2 && d < static_cast<int>(demands.size()); ++d)
            EXPECT_EQ(Field(p, 3 + d).substr(0, demands[static_cast<std::size_t>(d)].size()),
                      demands[static_cast<std::size_t>(d)])
                << "chapter 8 prints chapter 7's kh W: " << Field(p, 3 + d);

    static const std::regex caption(R"(〔自重及び上載荷重  W = ([0-9.]+) \(kN\)〕)");
    for (const char* figure : {"ZM_HSG0.PZK", "ZM_HSG1.PZK"}) {
        bool found = false;
        for (const std::string& line : ReadTextLines(folder / figure).ToStrings()) {
            std::smatch m;
            if (!std::regex_search(line, m, caption)) continue;
            found = true;
            EXPECT_NEAR(std::stod(m[1].str()), W, 0.05 + 1e-9) << figure << ": W against chapter 2's " << printedW;
        }
        EXPECT_TRUE(found) << figure << ": a caption naming W the pier's weight";
    }

    // The analysis loads with W: its first step's load is kh times W to the
    // last digit a load is printed with (3 decimals), and the vertical loads
    // it applies add up to W to its last printed digit. A load on a node held
    // vertically (a held deck end) goes straight into its support, outside
    // the applied sum; the frame file gives it.
    const frame_piles::FramePiles frame = frame_piles::ReadFramePiles(testsupport::ReadBytes(folder / kFrameFile));
    EXPECT_EQ(frame.fault, "");
    for (int d = 0; d < 2; ++d) {
        const std::vector<std::string> lines = ReadTextLines(folder / FormatLine("h_sig%d.csv", d));
        ASSERT_GE(lines.size(), 2u);
        double load = 0, kh = 0, vertical = 0;
        ASSERT_EQ(std::sscanf(lines[1].c_str(), "%*f,%lf,%lf,%*d,%*[^,],%*[^,],%*f,%lf", &load, &kh, &vertical), 3)
            << lines[1];
        EXPECT_NEAR(load, kh * W, 0.0005 + 1e-9)
            << "direction " << d << ": step 1 loads " << load << " at kh " << kh << ", W printed " << printedW;
        EXPECT_NEAR(vertical + frame.heldVerticalLoad, W, 0.0005 + 1e-9)
            << "direction " << d << ": the analysis loads with W = " << vertical << " + " << frame.heldVerticalLoad
            << " on held nodes, the report prints " << printedW;
    }

    static const std::regex step(R"(^\s*([0-9.]+) \(\s*([0-9.]+)\)\s*$)");
    int steps = 0;
    for (const Placement& p : PlacementsOf(folder / "QSB_04HSIG.PDT", "QSB_HSG02.PFM")) {
        std::smatch m;
        const std::string text = p.fields.count(1) ? p.fields.at(1) : "";
        if (!std::regex_match(text, m, step)) {
            ADD_FAILURE() << "chapter 4 step \"" << text << "\"";
            continue;
        }
        const double kh = std::stod(m[1].str()), load = std::stod(m[2].str());
        EXPECT_NEAR(load, kh * W, 0.05 + kh * 0.0005 + 1e-9) << "chapter 4: " << text << " is kh x " << printedW;
        ++steps;
    }
    EXPECT_GT(steps, 0);
}

/// Every Ra that chapter 8 prints is Ru / F (W + Ru / F in pulling) of the
/// values that chapter 6 prints, to its last digit.
inline void ExpectChapterEightRa(const fs::path& folder)
{
    std::vector<double> byHand;
    std::map<std::string, FormText> forms;
    for (const char* chapter : {"QSB_061SIJ.PDT", "QSB_062SIJ.PDT"})
        for (const Placement& p : ReadPlacements(folder / chapter)) {
            if (!forms.count(p.form)) forms[p.form] = ReadForm(folder / p.form);
            const std::string text = forms[p.form].Joined();
            const auto v = [&](int k) { return std::atof(Field(p, k).c_str()); };
            if (text.find("Ra = ──") != std::string::npos)
                byHand.push_back(v(0) / v(1));
            else if (text.find("Ra = W +") != std::string::npos)
                byHand.push_back(v(8) + v(9) / v(10));
        }
    ASSERT_FALSE(byHand.empty());
    static const std::regex ra(R"(Ra = +(-?[0-9.]+)\s*$)");
    int checked = 0;
    for (const Placement& p : PlacementsOf(folder / "QSB_08KEKA.PDT", "QSB_RLT11.PFM")) {
        std::smatch m;
        const std::string text = Field(p, 2);
        if (!std::regex_search(text, m, ra)) continue;
        const double printed = std::stod(m[1].str());
        const bool found = std::any_of(
            byHand.begin(), byHand.end(), [&](double x) { return std::fabs(x - printed) <= 0.0005 + 1e-9; });
        EXPECT_TRUE(found) << "chapter 8: Ra = " << m[1].str() << " is no Ru / F of chapter 6";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}


/// Checks every placement of the chapters in `folder`; returns the checks made.
inline std::map<std::string, int> CheckChapters(const fs::path& folder, const std::vector<fs::path>& chapters)
{
    std::map<std::string, int> checks;
    std::map<std::string, FormText> forms;
    for (const fs::path& chapter : chapters) {
        FormulaChecker checker(folder);
        for (const Placement& p : ReadPlacements(chapter)) {
            if (!forms.count(p.form)) forms[p.form] = ReadForm(folder / p.form);
            const FormText& form = forms[p.form];
            const bool checked = checker.Check(p, form);
            if (!checked && PrintsAFormula(form) && !kNoFormula.count(p.form))
                ADD_FAILURE() << chapter.filename() << ":" << p.line << " " << p.form
                              << " prints a formula with values that this test does not check:\n"
                              << form.Joined();
        }
        for (const auto& [what, n] : checker.checks_) checks[what] += n;
    }
    return checks;
}
}  // namespace drosset::printed_formulas
