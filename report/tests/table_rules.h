// Rules on the report's tables, read from the chapter and form files of a
// program folder: a pile's section-force table covers the pile its diagram
// shows (a row at the head, at the tip and at each print interval between)
// and each of its rows prints its point's own x,
// the superstructure's tables stand on the typed spans, a table prints each
// of its quantities with one number of decimals, and
// the quantities named below print in one number form throughout the report.
// Shared by the tests of the samples and of the pier family.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "report/tests/printed_formulas.h"

namespace drosset::table_rules {

namespace fs = std::filesystem;
using printed_formulas::Placement;
using printed_formulas::ReadPlacements;

/// The distance between the rows a section-force table prints for element
/// pitch `pitch` (m): a whole metre, or the least multiple of the pitch the
/// screens' pitches print on a grid of their own.
inline double RowInterval(double pitch)
{
    struct Row {
        double pitch, interval;
    };
    static constexpr Row kIntervals[] = {{0.5, 1.0}, {0.4, 0.8}, {0.3, 0.6}, {0.2, 0.8}, {0.1, 1.0}};
    for (const Row& row : kIntervals)
        if (std::fabs(row.pitch - pitch) < 1e-9) return row.interval;
    return pitch;
}

/// The x of each pile table of chapter file `chapter`, table by table.
inline std::vector<std::vector<double>> PileTables(const fs::path& chapter)
{
    std::vector<std::vector<double>> tables;
    for (const Placement& p : ReadPlacements(chapter)) {
        if (p.form == "QSB_DMN02.PFM") tables.emplace_back();
        if (p.form != "QSB_DMN04.PFM" || tables.empty()) continue;
        const std::string x = printed_formulas::Field(p, 0);
        tables.back().push_back(std::atof(x.c_str()));
    }
    return tables;
}

/// Every pile's section-force table has a row at the head (x = 0), its last
/// row deepest (the tip), and a row at each multiple of the print interval
/// of element pitch `pitch` between them; a row a few millimetres off
/// ("2.999" for 3, a point down a battered pile) stands for the multiple.
/// Where `tipLengths` (the piles' lengths from head to tip as typed, m) is
/// given, each table's last row prints one of them.
/// Faults name the chapter file, the table and the depth without a row.
inline std::vector<std::string> PileTableFaults(const fs::path& folder, double pitch,
                                                const std::vector<double>& tipLengths = {})
{
    constexpr double kPrinted_m = 1e-6;  // a length printed to the millimetre, read back
    // A row this close to a multiple stands for it (the drift of lengths
    // added up from millimetres down a long battered pile); the pitches are
    // 0.1 m at least. A tip as close is the multiple's own row.
    constexpr double kStandsFor_m = 0.005 + 0.0005;
    const double interval = RowInterval(pitch);
    std::vector<std::string> faults;
    for (const char* name : {"QSB_051Pil.PDT", "QSB_052Pil.PDT"}) {
        if (!fs::exists(folder / name)) continue;
        int number = 0;
        for (const std::vector<double>& xs : PileTables(folder / name)) {
            ++number;
            const std::string table = std::string(name) + " table " + std::to_string(number);
            if (xs.empty()) {
                faults.push_back(table + ": no rows");
                continue;
            }
            if (xs.front() != 0) faults.push_back(table + ": first row at x = " + std::to_string(xs.front()));
            const double tip = xs.back();
            for (double x : xs)
                if (x > tip) faults.push_back(table + ": a row at x = " + std::to_string(x) + " below the last one");
            const bool typedTip = std::any_of(tipLengths.begin(), tipLengths.end(), [tip](double length) {
                return std::fabs(tip - length) < 0.0005 + kPrinted_m;  // the length to the printed millimetre
            });
            if (!tipLengths.empty() && !typedTip) {
                char text[32];
                std::snprintf(text, sizeof text, "%.3f", tip);
                faults.push_back(table + ": the tip prints " + text + ", no pile's typed length");
            }
            for (int k = 1; k * interval < tip - kStandsFor_m; ++k) {
                const double want = k * interval;
                const auto nearest = std::min_element(xs.begin(), xs.end(), [want](double a, double b) {
                    return std::fabs(a - want) < std::fabs(b - want);
                });
                if (std::fabs(*nearest - want) <= kStandsFor_m) continue;
                faults.push_back(table + ": no row at x = " + std::to_string(want) + " (pile to " +
                                 std::to_string(tip) + " m, " + std::to_string(xs.size()) + " rows)");
                break;
            }
        }
    }
    return faults;
}

/// The depths below the head of each pile chain's points in the forces step
/// file of direction `d` (0, 1) with the lowest step in `folder`: a block per
/// chain, its point count and embedded length, then a row per point from
/// the tip up, its position first. Empty where no step file is there.
inline std::vector<std::vector<double>> PileChainDepths(const fs::path& folder, int d)
{
    for (int step = 0; step < 1000; ++step) {
        char name[32];
        std::snprintf(name, sizeof name, "D%d%03d.dat", d == 0 ? 1 : -1, step);
        if (!fs::exists(folder / name)) continue;
        std::vector<std::vector<double>> chains;
        std::ifstream in(folder / name);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream head(line);
            int count = 0;
            if (!(head >> count)) break;
            std::vector<double> pos;
            for (int i = 0; i < count && std::getline(in, line); ++i) pos.push_back(std::atof(line.c_str()));
            std::vector<double>& depths = chains.emplace_back();
            for (double p : pos) depths.push_back(pos.back() - p);
        }
        return chains;
    }
    return {};
}

/// Each row of a pile's section-force table prints its point's own x: the
/// depth below the head of one of that pile's points in the step files, to
/// the printed millimetre (the pile tables follow the step files' chains
/// in order, step after step). The last row, the tip, may print the typed
/// length instead (PileTableFaults). Faults name the chapter file, the
/// table and the x no point has.
inline std::vector<std::string> PileRowPointFaults(const fs::path& folder)
{
    constexpr double kPrinted_m = 0.0005 + 1e-6;  // a depth to the printed millimetre
    std::vector<std::string> faults;
    for (int d = 0; d < 2; ++d) {
        const std::string name = "QSB_05" + std::to_string(d + 1) + "Pil.PDT";
        if (!fs::exists(folder / name)) continue;
        const std::vector<std::vector<double>> chains = PileChainDepths(folder, d);
        if (chains.empty()) {
            faults.push_back(name + ": no step file of its piles");
            continue;
        }
        std::size_t number = 0;
        for (const std::vector<double>& xs : PileTables(folder / name)) {
            const std::vector<double>& depths = chains[number++ % chains.size()];
            for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
                const double x = xs[i];
                if (std::any_of(
                        depths.begin(), depths.end(), [x](double at) { return std::fabs(x - at) < kPrinted_m; }))
                    continue;
                char text[32];
                std::snprintf(text, sizeof text, "%.3f", x);
                faults.push_back(name + " table " + std::to_string(number) + ": the row at x = " + text +
                                 " stands on no point of its pile");
                break;
            }
        }
    }
    return faults;
}

/// A superstructure table of chapter 5: its stretch as its caption prints
/// it ("( 2.000 m ～ 4.500 m )") and the x of its rows.
struct DeckTable {
    double from = 0, to = 0;
    std::vector<double> xs;
};

/// The superstructure tables of chapter file `chapter`, in their order.
inline std::vector<DeckTable> DeckTables(const fs::path& chapter)
{
    std::vector<DeckTable> tables;
    for (const Placement& p : ReadPlacements(chapter)) {
        if (p.form == "QSB_DMN06.PFM") {
            DeckTable& t = tables.emplace_back();
            t.from = std::atof(printed_formulas::Field(p, 0).c_str());
            t.to = std::atof(printed_formulas::Field(p, 1).c_str());
        } else if (p.form == "QSB_DMN04.PFM" && !p.repeatHead && !tables.empty()) {
            tables.back().xs.push_back(std::atof(printed_formulas::Field(p, 0).c_str()));
        }
    }
    return tables;
}

/// Every superstructure table of chapter 5 matches the typed spans.
/// `typedStations` are the deck's nodes as typed, in horizontal metres from
/// the deck's start (its ends, the pile heads of the frame, the loads, the
/// connecting slab's end): each stretch starts where the one before it ended
/// (the first at 0) and ends on one of them; its rows start at x = 0, rise
/// by more than a millimetre (no piece of a millimetre), and end at the
/// stretch's length; a row within a few millimetres of a whole print
/// interval of element pitch `pitch` prints that interval ("1.001" stands
/// for 1 m but prints another place). Faults name the chapter file, the
/// table and what it prints.
inline std::vector<std::string> DeckTableFaults(const fs::path& folder, double pitch,
                                                const std::vector<double>& typedStations)
{
    constexpr double kPrinted_m = 0.0005 + 1e-6;  // a typed place to the printed millimetre
    constexpr double kPiece_m = 0.001 + 1e-6;     // rows this close stand for a piece of a millimetre
    // As the pile tables' rows, 5 mm; printed to the millimetre, a row 5 mm
    // off may lie a little farther.
    constexpr double kStandsFor_m = 0.0045;
    const double interval = RowInterval(pitch);
    const auto text = [](double x) {
        char t[32];
        std::snprintf(t, sizeof t, "%.3f", x);
        return std::string(t);
    };
    const auto typed = [&](double x) {
        return std::any_of(
            typedStations.begin(), typedStations.end(), [x](double at) { return std::fabs(x - at) < kPrinted_m; });
    };
    std::vector<std::string> faults;
    for (const char* name : {"QSB_053Pil.PDT", "QSB_054Pil.PDT"}) {
        if (!fs::exists(folder / name)) continue;
        double end = 0;  // where the table before ended, within one step
        int number = 0;
        for (const DeckTable& t : DeckTables(folder / name)) {
            ++number;
            const std::string table = std::string(name) + " table " + std::to_string(number) + " (" + text(t.from) +
                                      " ～ " + text(t.to) + ")";
            if (!(t.from == 0 || std::fabs(t.from - end) < 1e-6))
                faults.push_back(table + ": starts at " + text(t.from) + ", the table before ends at " + text(end));
            end = t.to;
            if (!typed(t.to)) faults.push_back(table + ": ends at " + text(t.to) + ", no typed place");
            if (t.xs.empty() || t.xs.front() != 0) {
                faults.push_back(table + ": no row at x = 0");
                continue;
            }
            if (std::fabs(t.xs.back() - (t.to - t.from)) > kPrinted_m)
                faults.push_back(table + ": the last row prints " + text(t.xs.back()) + ", the stretch is " +
                                 text(t.to - t.from) + " long");
            for (std::size_t i = 1; i < t.xs.size(); ++i)
                if (!(t.xs[i] - t.xs[i - 1] > kPiece_m))
                    faults.push_back(table + ": rows " + text(t.xs[i - 1]) + " and " + text(t.xs[i]));
            for (std::size_t i = 1; i + 1 < t.xs.size(); ++i) {
                const double whole = interval * std::round(t.xs[i] / interval);
                const double off = std::fabs(t.xs[i] - whole);
                if (whole > 0 && off > 1e-6 && off < kStandsFor_m)
                    faults.push_back(table + ": the row at x = " + text(whole) + " prints " + text(t.xs[i]));
            }
        }
    }
    return faults;
}

/// The decimals of a printed number ("12.340" 3, "41" 0); -1 for a text
/// that is no plain number.
inline int Decimals(const std::string& text)
{
    static const std::regex number(R"(^-?[0-9]+(\.([0-9]+))?$)");
    std::smatch m;
    if (!std::regex_match(text, m, number)) return -1;
    return m[2].matched ? static_cast<int>(m[2].length()) : 0;
}

/// In every table of the chapters (a run of placements of one table form,
/// its head repeated after page breaks between them), each field prints
/// its numbers with one number of decimals. Faults name the chapter, the
/// form, the field and two values that differ.
inline std::vector<std::string> DecimalsFaults(const fs::path& folder, const std::vector<fs::path>& chapters)
{
    std::vector<std::string> faults;
    std::map<std::string, bool> isTable;  // form -> whether it is a table form
    const auto tableForm = [&](const std::string& form) {
        const auto known = isTable.find(form);
        if (known != isTable.end()) return known->second;
        const bool table = fs::exists(folder / form) && printed_formulas::ReadForm(folder / form).table;
        isTable[form] = table;
        return table;
    };
    for (const fs::path& chapter : chapters) {
        std::string runForm;
        std::map<int, std::pair<int, std::string>> seen;  // field -> decimals and the value that set them
        std::set<std::string> told;                       // one fault per form and field in a chapter
        for (const Placement& p : ReadPlacements(chapter)) {
            if (p.repeatHead) continue;
            if (p.form != runForm) {
                runForm = tableForm(p.form) ? p.form : "";
                seen.clear();
            }
            if (runForm.empty()) continue;
            for (const auto& [k, raw] : p.fields) {
                const std::string value = printed_formulas::Trim(raw);
                const int decimals = Decimals(value);
                if (decimals < 0) continue;
                const auto first = seen.emplace(k, std::make_pair(decimals, value)).first;
                const std::string key = runForm + " " + std::to_string(k);
                if (first->second.first == decimals || told.count(key)) continue;
                told.insert(key);
                faults.push_back(chapter.filename().string() + " " + runForm + " field " + std::to_string(k) + ": " +
                                 first->second.second + " and " + value + " (line " + std::to_string(p.line) + ")");
            }
        }
    }
    return faults;
}

/// The number form of a printed value: its decimals, and whether it stands
/// as a mantissa times a power of ten ("2.924×10$U-2$Z"); "" for a text that
/// is no number (a dash, a word).
inline std::string NumberForm(const std::string& text)
{
    static const std::regex power(R"(^(-?[0-9]+(\.[0-9]+)?)×10\$U-?[0-9]+\$Z$)");
    std::smatch m;
    if (std::regex_match(text, m, power)) return std::to_string(Decimals(m[1].str())) + " decimals ×10^e";
    const int decimals = Decimals(text);
    return decimals < 0 ? "" : std::to_string(decimals) + " decimals";
}

/// A quantity printed by `form` in `fields`, where the form's text holds
/// `formHas` (the form names of chapter 6 stand for other texts in the
/// other form set).
struct Quantity {
    const char* name;
    const char* form;
    std::vector<int> fields;
    const char* formHas;
};

/// Quantities that one reader compares from pile to pile and from row to
/// row: the layer means of chapter 6, the tip N of a driven pile with N1,
/// N2, their mean and the mean in Ru, the tip values of an inner-excavation
/// pile (N, a, qu and qd wherever qd is printed), the member list's E, A
/// and I, and the quantities a PC deck's chapter 2 prints in more than one
/// formula (slab and curb widths, unit weights, the void area, KS, P1, P2).
inline const std::vector<Quantity>& OneFormQuantities()
{
    static const std::vector<Quantity> quantities = {
        {"Ni", "QSB_KSIJ15.PFM", {3}, ""},
        {"Ci", "QSB_KSIJ15.PFM", {5}, ""},
        {"tip N", "QSB_KSIJ20.PFM", {0, 1, 2}, "N$S1$Z + N$S2$Z"},
        {"tip N", "QSB_KSIJ22.PFM", {0}, "Ru = 300"},
        {"N of qd", "QSB_KSIJ20.PFM", {0, 2}, "qd = 300 / 5"},
        {"N of qd", "QSB_KSIJ21.PFM", {0, 1}, "qd = 150"},
        {"N of qd", "QSB_KSIJ22.PFM", {0, 1}, "qd = 200"},
        {"a", "QSB_KSIJ20.PFM", {1, 3}, "qd = 300 / 5"},
        {"qu", "QSB_KSIJ24.PFM", {0, 1}, "qd = 3 x"},
        {"qd", "QSB_KSIJ20.PFM", {4}, "qd = 300 / 5"},
        {"qd", "QSB_KSIJ21.PFM", {2}, "qd = 150"},
        {"qd", "QSB_KSIJ22.PFM", {2}, "qd = 200"},
        {"qd", "QSB_KSIJ23.PFM", {0}, "qd = $00"},
        {"qd", "QSB_KSIJ24.PFM", {2}, "qd = 3 x"},
        {"qd", "QSB_KSIJ26.PFM", {0}, "Ru = $00"},
        {"E", "QSB_SGN41.PFM", {4}, ""},
        {"A", "QSB_SGN41.PFM", {5}, ""},
        {"I", "QSB_SGN41.PFM", {6}, ""},
        // A PC deck's chapter 2, along the cap beams or across them.
        {"PC slab width", "QSB_GYK05.PFM", {0}, "上    幅"},
        {"PC slab width", "QSB_GYK11.PFM", {5}, "載荷幅 = $00^^^^ - $01^^^^ / 2"},
        {"PC slab width", "QSB_GYK12.PFM", {6}, "( 2 x $06^^^^ )"},
        {"curb width", "QSB_GYK05.PFM", {1, 2}, "上    幅"},
        {"curb width", "QSB_GYK18.PFM", {1}, "$06^^ ) x $07^^^"},
        {"curb width", "QSB_GYK19.PFM", {2}, "$08^^ ) x $09^^^"},
        {"curb width", "QSB_GYK14.PFM", {1}, "$06^^ ) x $07^^^"},
        {"curb width", "QSB_GYK15.PFM", {2}, "$08^^ ) x $09^^^"},
        {"curb width", "QSB_GYK17.PFM", {2}, "$00^^^ x ( $01^^^"},
        {"curb unit weight", "QSB_GYK18.PFM", {7}, "$06^^ ) x $07^^^"},
        {"curb unit weight", "QSB_GYK19.PFM", {9}, "$08^^ ) x $09^^^"},
        {"curb unit weight", "QSB_GYK14.PFM", {7}, "$06^^ ) x $07^^^"},
        {"curb unit weight", "QSB_GYK15.PFM", {9}, "$08^^ ) x $09^^^"},
        {"void area Ac", "QSB_GYK06.PFM", {10}, "中空部分"},
        {"void area Ac", "QSB_GYK21.PFM", {10}, "Ac = $10"},
        {"void area Ac", "QSB_GYK39.PFM", {10}, "Ac = $10"},
        {"void area Ac", "QSB_GYK07.PFM", {6}, "W$Sh1$Z = ( $01"},
        {"void area Ac", "QSB_GYK08.PFM", {5}, "W$Sh2$Z"},
        {"cap beam unit weight", "QSB_GYK14.PFM", {2}, "$00^^ x $01^^ x $02^^^ ="},
        {"cap beam unit weight", "QSB_GYK01.PFM", {6}, "W$Su$Z = ("},
        {"cap beam unit weight", "QSB_GYK26.PFM", {2}, "( $00^^^^ x $01^^^^ x $02^^^^ )"},
        {"pavement unit weight", "QSB_GYK22.PFM", {9}, "$07^^^ x $08^^^ x $09^^^"},
        {"pavement unit weight", "QSB_GYK17.PFM", {4}, "$00^^^ x ( $01^^^"},
        {"pavement unit weight", "QSB_GYK18.PFM", {2}, "$00^^^ x $01^^^ x $02^^^"},
        {"KS", "QSB_GYK07.PFM", {8}, "W$Sh1$Z = ( $01"},
        {"KS", "QSB_GYK08.PFM", {7}, "W$Sh2$Z"},
        {"KS", "QSB_GYK08.PFM", {6}, "第$00区間 $01"},
        {"P1", "QSB_GYK07.PFM", {2}, "W$Sh1$Z = ( $01"},
        {"P1", "QSB_GYK08.PFM", {1}, "W$Sh2$Z"},
        {"P1", "QSB_GYK08.PFM", {2}, "第$00区間 $01"},
        {"P2", "QSB_GYK07.PFM", {3}, "W$Sh1$Z = ( $01"},
        {"P2", "QSB_GYK08.PFM", {2}, "W$Sh2$Z"},
        {"P2", "QSB_GYK08.PFM", {3}, "第$00区間 $01"},
    };
    return quantities;
}

/// Each quantity of OneFormQuantities prints in one number form across all
/// the chapter files given (every pile, every step, both directions). Faults
/// name the quantity and two values of different forms with their places.
inline std::vector<std::string> QuantityFormFaults(const fs::path& folder, const std::vector<fs::path>& chapters)
{
    std::map<std::string, bool> formHolds;  // form and text -> whether the form's text holds it
    const auto holds = [&](const Quantity& q) {
        const std::string key = std::string(q.form) + "\n" + q.formHas;
        const auto known = formHolds.find(key);
        if (known != formHolds.end()) return known->second;
        const bool held = fs::exists(folder / q.form) &&
                          printed_formulas::ReadForm(folder / q.form).Joined().find(q.formHas) != std::string::npos;
        formHolds[key] = held;
        return held;
    };
    std::map<std::string, std::pair<std::string, std::string>> seen;  // name -> form and the value, place
    std::set<std::string> told;
    std::vector<std::string> faults;
    for (const fs::path& chapter : chapters) {
        for (const Placement& p : ReadPlacements(chapter)) {
            if (p.repeatHead) continue;
            for (const Quantity& q : OneFormQuantities()) {
                if (p.form != q.form || !holds(q)) continue;
                for (int k : q.fields) {
                    const auto field = p.fields.find(k);
                    if (field == p.fields.end()) continue;
                    const std::string value = printed_formulas::Trim(field->second);
                    const std::string form = NumberForm(value);
                    if (form.empty()) continue;
                    const std::string place = chapter.filename().string() + " line " + std::to_string(p.line);
                    const auto first = seen.emplace(q.name, std::make_pair(form, value + " (" + place + ")")).first;
                    if (first->second.first == form || told.count(q.name)) continue;
                    told.insert(q.name);
                    faults.push_back(std::string(q.name) + ": " + first->second.second + " and " + value + " (" +
                                     place + ")");
                }
            }
        }
    }
    return faults;
}

}  // namespace drosset::table_rules
