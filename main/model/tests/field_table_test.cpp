// The domain table drawn from the writer: projects that fill every block the
// writer writes (both pier types and study directions, every driving method,
// both seismic rules, catalogue piles, the samples, the defaults file and
// family piers) are written, and every field name the writer writes must
// have a row of common/field_domains whose decimals and column are the
// writer's. The list of every field with its row is docs/field-domains.md,
// which the test keeps current (QSB_WRITE_FIELD_DOC=1 rewrites it).
#include "common/field_domains.h"
#include "common/field_names.h"
#include "main/model/writer.h"
#include "pier_family.h"
#include "sample_projects.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace field_table_test {

namespace fs = std::filesystem;
using field_domains::Domain;

constexpr float kDataVersion = 21200;

/// Projects that between them make the writer write every block: the
/// largest counts of each pier type (every table full), the samples and
/// the defaults file under every driving method and seismic rule, and
/// family piers, each in both study directions.
std::vector<Project> EveryBlock()
{
    LoadInstalledCatalogues();
    std::vector<Project> projects{LargestCountsProject(0, 0, 0), LargestCountsProject(1, 1, 1)};
    for (Project (*made)() : {NewFileProject, SampleRcProject, SamplePcProject, SamplePcAlongBeamsProject})
        for (int16_t driving : {0, 1, 2})
            for (int16_t seis : {0, 1}) {
                Project p = made();
                p.DrivingMethod = driving;
                p.SeisMethod = seis;
                projects.push_back(std::move(p));
            }
    for (uint32_t seed = 1; seed <= 8; ++seed) projects.push_back(FamilyPier(seed));
    const std::size_t written = projects.size();
    for (std::size_t k = 0; k < written; ++k) {
        Project other = projects[k];
        other.CalDirection = other.CalDirection == StudyDirection::Perp ? StudyDirection::Para : StudyDirection::Perp;
        projects.push_back(std::move(other));
    }
    return projects;
}

/// Every field the writer writes for `projects`, by name, with the
/// pattern and column of its first writing.
std::map<std::string, WrittenFormat> WrittenFields(std::vector<Project> projects)
{
    std::map<std::string, WrittenFormat> fields;
    for (Project& p : projects)
        for (WrittenFormat& f : Build_ProjectFileFormats(p, kDataVersion)) fields.emplace(f.name, f);
    return fields;
}

/// The fields of EveryBlock, written once for the tests that read them.
const std::map<std::string, WrittenFormat>& EveryField()
{
    static const std::map<std::string, WrittenFormat> fields = WrittenFields(EveryBlock());
    return fields;
}

/// The names among `names` without a row (what DomainOf refuses).
std::vector<std::string> WithoutRow(const std::vector<std::string>& names)
{
    std::vector<std::string> missing;
    for (const std::string& name : names) try {
            (void)field_domains::DomainOf(name);
        } catch (const std::logic_error&) {
            missing.push_back(name);
        }
    return missing;
}

/// The decimals a writer's pattern writes ("##0.000" 3, "#0" 0).
int PatternDecimals(const std::string& pattern)
{
    const std::size_t point = pattern.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
}

/// The list of every row with the names written under it.
std::string FieldList(const std::map<std::string, WrittenFormat>& fields)
{
    std::map<const Domain*, std::set<std::string>> written;
    for (const auto& [name, format] : fields) written[&field_domains::DomainOf(name)].insert(format.pattern);
    std::ostringstream out;
    out << "# Field domains\n\n"
           "Every field the project-file writer writes, with its row of the domain table\n"
           "(common/field_domain_rows.cpp): what it takes (range, sign and written decimals,\n"
           "or any value of its pattern) and why. Drawn from the writer by\n"
           "main/model/tests/field_table_test.cpp, which fails when this list is not current;\n"
           "`QSB_WRITE_FIELD_DOC=1 build/tests/model_test --gtest_filter='FieldTable.*'` rewrites it.\n"
           "「（画面のない項目）」 marks a hidden field; 「（導出値）」 a value Halvane derives or\n"
           "copies from a catalogue.\n\n"
           "| Field | Screen and field | Takes | Why | Written as |\n|---|---|---|---|---|\n";
    for (const Domain& d : field_domains::Domains()) {
        std::string described = field_domains::Described(d), patterns;
        for (const std::string& p : written[&d]) patterns += (patterns.empty() ? "" : ", ") + ("`" + p + "`");
        out << "| " << described << " | " << patterns << " |\n";
    }
    return out.str();
}

TEST(FieldTable, EveryFieldTheWriterWritesHasARowOfItsDecimalsAndColumn)
{
    const std::map<std::string, WrittenFormat>& fields = EveryField();
    std::vector<std::string> names;
    for (const auto& [name, format] : fields) names.push_back(name);
    for (const std::string& name : WithoutRow(names)) ADD_FAILURE() << name << ": no row in the domain table";
    std::set<const Domain*> used;
    std::set<std::tuple<const Domain*, std::string, int>> checked;
    for (const auto& [name, format] : fields) {
        const Domain* d = field_domains::FindDomain(name);
        // Each row once for each pattern and column it is written in.
        if (d == nullptr || !checked.emplace(d, format.pattern, format.width).second) continue;
        used.insert(d);
        EXPECT_EQ(d->decimals, PatternDecimals(format.pattern)) << name << " written " << format.pattern;
        EXPECT_EQ(d->width, format.width) << name;
        // The widest value of the row fits the column with a blank before it.
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", d->decimals, d->low);
        EXPECT_LT(std::string(text).size(), static_cast<std::size_t>(d->width)) << name;
        std::snprintf(text, sizeof text, "%.*f", d->decimals, d->high);
        EXPECT_LT(std::string(text).size(), static_cast<std::size_t>(d->width)) << name;
    }
    // No row stands for a field the writer does not write.
    for (const Domain& d : field_domains::Domains()) EXPECT_TRUE(used.count(&d)) << d.name << ": written by no block";
    std::cout << "field table: " << fields.size() << " field names written, " << field_domains::Domains().size()
              << " rows\n";
}

TEST(FieldTable, TheListOfEveryFieldIsCurrent)
{
    const std::string list = FieldList(EveryField());
    const fs::path doc = testsupport::SourceRoot() / "docs" / "field-domains.md";
    if (const char* write = std::getenv("QSB_WRITE_FIELD_DOC"); write != nullptr && std::string(write) == "1") {
        std::ofstream(doc, std::ios::binary) << list;
    }
    std::ifstream in(doc, std::ios::binary);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_TRUE(kept.str() == list) << doc << " is not current: QSB_WRITE_FIELD_DOC=1 rewrites it";
}

TEST(FieldTable, AFieldWithoutARowIsAnErrorWhereItIsLookedUp)
{
    // A field planted beside those the writer writes.
    const std::vector<std::string> names{"DeckLength", "KuiTable(1)(2).Length", "KuiTable(1)(2).PlantedField(3)"};
    EXPECT_EQ(WithoutRow(names), std::vector<std::string>{"KuiTable(1)(2).PlantedField(3)"});
    EXPECT_THROW((void)field_domains::DomainOf("PlantedField"), std::logic_error);
    EXPECT_EQ(field_domains::FindDomain("PlantedField"), nullptr);
    // The names resolve as the writer spells them, by the constants.
    EXPECT_EQ(field_name::Named(field_name::kPileLength, {1, 2}), "KuiTable(1)(2).Length");
    EXPECT_EQ(&field_domains::DomainOf("KuiTable(1)(2).Length"), &field_domains::DomainOf(field_name::kPileLength));
    EXPECT_EQ(&field_domains::DomainOf("HoroCatalog(3).HoroProp(1)(2)"),
              &field_domains::DomainOf(field_name::kHoroCatalogHoroPropHead));
    EXPECT_EQ(&field_domains::DomainOf("HoroCatalog(3).HoroProp(1)(5)"),
              &field_domains::DomainOf(field_name::kHoroCatalogHoroPropTail));
}

struct EdgeCase {
    const char* field;
    double value;
    bool holds;
    const char* why;
};

class FieldEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(FieldEdges, ComparedInWholeStepsOfTheWrittenDecimals)
{
    const EdgeCase& c = GetParam();
    EXPECT_EQ(field_domains::Holds(field_domains::DomainOf(c.field), c.value), c.holds) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FieldEdges,
    ::testing::Values(EdgeCase{field_name::kCathodicRate, 1.0, true, "all the corrosion prevented"},
                      EdgeCase{field_name::kCathodicRate, 1.01, false, "a rate above 1 adds steel"},
                      EdgeCase{field_name::kCathodicRate, 0.905, false, "more decimals than the field carries"},
                      EdgeCase{field_name::kKhParam3, 0.2505, false, "a fourth decimal in a field of three"},
                      EdgeCase{field_name::kKhParam3, 0.1 + 0.2, true, "0.30000000000000004 is 0.3 as written"},
                      EdgeCase{field_name::kPileTiltAngle, 1.25, false, "two decimals in a field of one"},
                      EdgeCase{field_name::kGaibuWaveHeight, 2.005, false, "three decimals in a field of two"},
                      EdgeCase{field_name::kGaibuWaveHeight, -2.0, false, "a wave has a height"},
                      EdgeCase{field_name::kGaibuSurcharge, -12.5, false, "a surcharge weighs down"},
                      EdgeCase{field_name::kGaibuLoadsV, -120.0, true, "a concentrated V may act upward"},
                      EdgeCase{field_name::kJobukoJijyuWeight, 19.0005, false, "four decimals in a field of three"},
                      EdgeCase{field_name::kJobukoApron, 9999999999.0, false, "a gradient past 100 %"},
                      EdgeCase{field_name::kPileUnitWeight, 30.0, true, "the heaviest soil"},
                      EdgeCase{field_name::kPileUnitWeight, 30.01, false, "heavier than any soil"},
                      EdgeCase{field_name::kPilePlugRatio, 0.805, true, "three decimals as the file carries"},
                      EdgeCase{field_name::kPilePlugRatio, -0.8, false, "a plug ratio within 0 to 1"},
                      EdgeCase{field_name::kPileTipN, -35.0, false, "an N value is not negative"},
                      EdgeCase{field_name::kAllowDuctility, 0.5, false, "an open edge"},
                      EdgeCase{field_name::kAllowDuctility, 0.51, true, "one step inside the open edge"},
                      EdgeCase{field_name::kDeckTopLevel, -30.5, true, "a level takes either sign"}));

}  // namespace field_table_test
