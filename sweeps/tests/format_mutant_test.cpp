// The readers of the file format against each other: the main program's
// Open and run check on one side, the child programs' reader of the
// calculation file (ReadCalFile) on the other. Each sample's file is changed
// in one place the way the writer's format decides on (a value past its
// column, one the writer's pattern cannot write in its column, an integer
// past 16 bits, every exponent spelling, left alignment, the version line),
// and both sides must give the same answer: refuse alike or take alike. A
// respelling both take reads back as the sample: the save writes the
// sample's own file again.
#include "common/cal_file.h"
#include "main/model/exampositions.h"
#include "main/model/inputcheck.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "main/reader/read_project.h"
#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "sanitizer_share.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace format_mutant_test {
namespace {

namespace fs = std::filesystem;

constexpr float kDataVersion = 21200;     // the version the program folder's SYSVER.DAT gives
constexpr std::size_t kBoxesAtMost = 16;  // boxes one Open and run check can show

/// One changed file: what changed and the lines.
struct Mutant {
    std::string what;
    std::vector<std::string> lines;
    bool respelling;  // the same values spelled another way
};

struct Answers {
    bool main, children;
    std::string mainWords, childWords;
};

/// The main program's answer: Open, then the run check; true when the
/// project would run. `saved` gets what a save writes.
bool MainTakes(const fs::path& file, std::vector<std::string>& saved, std::string& words)
{
    ScriptedUserIO ui;
    for (std::size_t k = 0; k < kBoxesAtMost; ++k) ui.Expect(MsgAnswer::Ok);
    ScopedUi scoped(ui);
    Project opened;
    const bool taken = Read_DataFile(file.string(), ProjectFilePolicy(), opened) &&
                       Chk_InputData(ModelScreenTexts(opened), opened) != 1 && Chk_RunInput(opened) != 1;
    if (!ui.shown().empty()) words = ui.shown().back().text;
    if (taken) {
        // As the first screen shows the project: the examined frames from its pile rows.
        Build_ExamPositions(opened, {opened.KuiCountPara(), opened.KuiCountPerp()});
        saved = Build_ProjectFileLines(opened, kDataVersion);
    }
    return taken;
}

Answers Ask(const fs::path& file, const std::vector<std::string>& lines, std::vector<std::string>& saved)
{
    WriteTextLines(file, lines);
    Answers a{};
    a.main = MainTakes(file, saved, a.mainWords);
    try {
        ReadCalFile(file);
        a.children = true;
    } catch (const std::exception& e) {
        a.childWords = e.what();
    }
    return a;
}

/// Width of the value field named `name`.
std::size_t WidthOf(const std::string& name)
{
    const bool wide = name.find(".Kh(") != std::string::npos || name.find(".E0(") != std::string::npos;
    return static_cast<std::size_t>(wide ? kWideFieldWidth : kFieldWidth);
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// `text` right-aligned in `width` columns (longer text as it is).
std::string Right(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

/// The texts a field is changed to, drawn from its written text `t` in a
/// column of `width`: (text, what, respelling). Texts are placed so that
/// they end where the column ends, unless `left`.
struct Change {
    std::string text;
    std::string what;
    bool respelling = false;
    bool left = false;
};

std::vector<Change> ChangesOf(const std::string& t, std::size_t width)
{
    std::vector<Change> changes;
    const bool point = t.find('.') != std::string::npos;
    // Respellings of the same value: leading zeros, exponents.
    for (const char* exponent : {"e0", "E0", "e+0", "e-0", "E+00", "E-00"})
        changes.push_back({t + exponent, std::string("exponent ") + exponent, true});
    if (!t.starts_with("-")) changes.push_back({"0" + t, "a leading zero", true});
    if (point) changes.push_back({t + "0", "one more trailing zero", true});
    // A mantissa with an exponent: 12.5 as 1.25e1.
    if (!t.starts_with("-") && t.size() > 1 && t[0] != '0' && (!point || t.find('.') > 1)) {
        std::string digits = t;
        const std::size_t dot = t.find('.');
        const int shift = static_cast<int>((dot == std::string::npos ? t.size() : dot) - 1);
        if (dot != std::string::npos) digits.erase(dot, 1);
        digits.insert(1, ".");
        changes.push_back({digits + "e" + std::to_string(shift), "mantissa and exponent", true});
    }
    // What the writer never writes.
    std::string zeros = t;
    while (zeros.size() < width) zeros.insert(t.starts_with("-") ? 1 : 0, "0");
    changes.push_back({zeros, "fills its column (no blank before)"});
    changes.push_back({"1" + zeros, "runs past its column"});
    changes.push_back({t, "left-aligned", false, true});
    changes.push_back({"4294967297", "2^32 + 1"});
    changes.push_back({"9999999999", "ten digits"});
    for (const char* big : {"32768", "-32769", "65536", "2147483648"})
        changes.push_back({big, std::string("integer ") + big});
    changes.push_back({"+" + t, "a plus sign"});
    changes.push_back({t + "e", "an exponent without digits"});
    changes.push_back({t + "e99999", "an exponent past a double"});
    return changes;
}

/// Under the sanitizers a field takes one change in four, the next field the
/// next four by turns: every field is still changed and every change still
/// made to a quarter of the fields.
std::vector<Mutant> FieldMutants(const std::vector<std::string>& lines,
                                 const std::vector<std::vector<std::string>>& fields)
{
    const std::size_t share = static_cast<std::size_t>(testsupport::SanitizerShare(1, 4));
    std::size_t turn = 0;  // fields changed before this one
    std::vector<Mutant> mutants;
    std::set<std::string> kinds;  // each field once, whatever its indices
    for (std::size_t n = 0; n < lines.size(); ++n)
        for (std::size_t k = 0; k < fields[n].size(); ++k) {
            if (!kinds.insert(std::regex_replace(fields[n][k], std::regex("\\([0-9]+\\)"), "(*)")).second) continue;
            const std::size_t width = WidthOf(fields[n][k]);
            const std::size_t start = k * width;
            const std::string written = Trimmed(lines[n].substr(start, width));
            const std::vector<Change> changes = ChangesOf(written, width);
            for (std::size_t j = 0; j < changes.size(); ++j) {
                if ((j + turn) % share != 0) continue;
                const Change& c = changes[j];
                std::vector<std::string> changed = lines;
                std::string& line = changed[n];
                std::string placed = c.left ? c.text + std::string(width - c.text.size(), ' ') : Right(c.text, width);
                // A text longer than its column reaches into the one before it.
                const std::size_t from = start + width >= placed.size() ? start + width - placed.size() : 0;
                line.replace(from, start + width - from, placed);
                mutants.push_back({"line " + std::to_string(n + 1) + " " + fields[n][k] + " \"" + written + "\" → " +
                                       c.what + " \"" + c.text + "\"",
                                   changed,
                                   c.respelling});
            }
            ++turn;
        }
    return mutants;
}

std::vector<Mutant> VersionMutants(const std::vector<std::string>& lines)
{
    std::vector<Mutant> mutants;
    for (const char* version :
         {" 21200 ",      "21200",     " 21200", "21200 ",    "  21200  ", " 021200 ", " 21200.0 ", " 2.12e4 ",
          " 2.12E+04 ",   " 21200e0 ", " 127 ",  " 21199 ",   " 21201 ",   " 32767 ",  " 32768 ",   " 65536 ",
          " 4294967297 ", "-21200 ",   " 0 ",    " 21200.5 ", " +21200 ",  " 21200 x", "",          " ",
          " abc ",        " 21,200 "}) {
        std::vector<std::string> changed = lines;
        changed[0] = version;
        mutants.push_back({std::string("version line \"") + version + "\"", changed, false});
    }
    return mutants;
}

struct Tally {
    int mutants = 0, refusedAlike = 0, takenAlike = 0, differing = 0, respellingsTaken = 0, derived = 0;
};

/// Fields the main program derives again from others (the RC slab is the
/// deck's depth less its pavement) or takes from its own catalogue (the
/// girder's and a catalogue pile's section values) while the child programs
/// take them as written: a
/// value there is judged by a relation between the fields (the slab, the
/// girders fitting the deck), not by the format, and is counted apart.
bool DerivedField(const std::string& what)
{
    return what.find(" Jobuko.SlabThick ") != std::string::npos ||
           what.find(" Jobuko.PaveThick ") != std::string::npos || what.find(" HoroCatalog(") != std::string::npos ||
           what.find(" KuiCatalog(") != std::string::npos;
}

void Sweep(Project (*sample)(), const char* name, const fs::path& folder, Tally& tally)
{
    Project prj = sample();
    const std::vector<std::string> lines = Build_ProjectFileLines(prj, kDataVersion);
    Project again = sample();
    const auto fields = Build_ProjectFileFields(again, kDataVersion);
    const fs::path file = folder / "mutant.cal";
    std::vector<std::string> asRead;  // what a save of the sample's own file writes
    {
        const Answers sound = Ask(file, lines, asRead);
        ASSERT_TRUE(sound.main && sound.children) << name << ": " << sound.mainWords << sound.childWords;
    }
    std::vector<std::string> saved;
    std::vector<Mutant> mutants = FieldMutants(lines, fields);
    for (Mutant& m : VersionMutants(lines)) mutants.push_back(std::move(m));
    for (const Mutant& m : mutants) {
        saved.clear();
        const Answers a = Ask(file, m.lines, saved);
        ++tally.mutants;
        if (a.main != a.children && DerivedField(m.what)) {
            ++tally.derived;
            continue;
        }
        if (a.main != a.children) {
            ++tally.differing;
            ADD_FAILURE() << name << " " << m.what << ": main " << (a.main ? "takes it" : "refuses: " + a.mainWords)
                          << "; children " << (a.children ? "take it" : "refuse: " + a.childWords);
            continue;
        }
        (a.main ? tally.takenAlike : tally.refusedAlike) += 1;
        if (a.main && m.respelling) {
            ++tally.respellingsTaken;
            EXPECT_EQ(saved, asRead) << name << " " << m.what << ": read otherwise than written";
        }
    }
}

TEST(FormatMutants, BothReadersRefuseOrTakeEveryMutantAlike)
{
    LoadInstalledCatalogues();
    App.DataVersion = kDataVersion;  // Open refuses a file newer than the program
    testsupport::TempDir dir;
    Tally tally;
    Sweep(SampleRcProject, "RC sample", dir.path(), tally);
    Sweep(SamplePcProject, "PC sample", dir.path(), tally);
    std::cout << "format mutants: " << tally.mutants << ", refused alike " << tally.refusedAlike << ", taken alike "
              << tally.takenAlike << " (respellings read back as written " << tally.respellingsTaken << "), differing "
              << tally.differing << " (and on a derived field " << tally.derived << ")\n";
    EXPECT_EQ(tally.differing, 0);
}

}  // namespace
}  // namespace format_mutant_test
