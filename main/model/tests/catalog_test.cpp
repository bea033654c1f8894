/*
 * Checks how girder sections and pile sizes are read from fixed-column text files into the shared
 * state behind Catalogues(). Small typed-in files pin down column positions, short lines and empty
 * rows; missing, damaged or differently terminated files check the message shown and the empty
 * state left behind. The last tests hold the installed files against geometry and against each
 * other's layout rules. Tests that load first place files in a temporary folder, queue an answer
 * for a message they expect, and only then load and compare.
 */
#include "main/model/catalog.h"

#include "platform/scripted_userio.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace catalog_test {

namespace fs = std::filesystem;

const char* const kCatalogueFiles[] = {"PC_HORO", "HoroData.hro", "HoroData.hro2", "HoroData.hro3", "Kt_s_jpn.kui"};

// Every test starts from empty catalogues and a scripted user, in a fresh folder.
class CatalogTest : public testing::Test {
protected:
    // The catalogues outlive a single test, so they are emptied on both sides of it; otherwise
    // sections left by an earlier test could satisfy an expectation here.
    void SetUp() override { Clear_Catalogues(); }
    void TearDown() override { Clear_Catalogues(); }

    std::string Folder() const { return dir_.path().string(); }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const { testsupport::WriteBytes(dir_ / name, bytes); }
    // Copies into the temporary folder, so a test can then overwrite or remove one file without
    // touching the installed set.
    void CopyInstalled() const
    {
        for (const char* name : kCatalogueFiles)
            fs::copy_file(testsupport::BuildProgramFolder() / name, dir_ / name, fs::copy_options::overwrite_existing);
    }

    testsupport::TempDir dir_;
    // Must stay declared before guard_, which is built from it: members are constructed in this
    // order and destroyed in reverse, so the guard ends while the scripted user still exists.
    ScriptedUserIO user_;
    ScopedUi guard_{user_};
};

// ---- edition switch ---------------------------------------------------------

struct EditionCase {
    const char* pcHoro;
    int16_t edition;
    int16_t count;
    const char* lastName;  // name of the last section read
};

// GoogleTest finds this by argument-dependent lookup and prints the case with it when a test
// fails, so it has to stay in the namespace of EditionCase.
void PrintTo(const EditionCase& c, std::ostream* os) { *os << "PC_HORO \"" << c.pcHoro << "\""; }

class EditionTest : public CatalogTest, public testing::WithParamInterface<EditionCase> {};

TEST_P(EditionTest, SelectsFileAndSectionCount)
{
    const EditionCase& c = GetParam();
    CopyInstalled();
    // Comes after the copy, which would otherwise put the installed PC_HORO back over the edition
    // under test.
    Write("PC_HORO", c.pcHoro);
    Load_HoroCatalogue(Folder());

    EXPECT_TRUE(user_.shown().empty());
    EXPECT_EQ(Catalogues().HoroEdition(), c.edition);
    EXPECT_EQ(Catalogues().HoroCount(), c.count);
    EXPECT_EQ(Catalogues().HoroCatalog()[0].Name, "H5- 8-350");
    EXPECT_EQ(Catalogues().HoroCatalog()[c.count - 1].Name, c.lastName);
    // The count doubles as the index of the first slot not filled. With 31 sections this reads
    // element 31, so the catalogue needs at least 32 slots.
    EXPECT_EQ(Catalogues().HoroCatalog()[c.count], HoroSection{}) << "nothing beyond the edition's count";
}

// Edition 0 gives 16 sections and 1 gives 28; the other values tried, 2, 5 and -1, all give 31
// while the edition itself is kept as read. Blanks around the number and a bare LF are accepted.
INSTANTIATE_TEST_SUITE_P(
    Editions, EditionTest,
    testing::Values(EditionCase{"0\r\n", 0, 16, "H7-15-600"}, EditionCase{"1\r\n", 1, 28, "H7-21-750"},
                    EditionCase{"2\r\n", 2, 31, "H5-18-800"}, EditionCase{"5\r\n", 5, 31, "H5-18-800"},
                    EditionCase{"-1\n", -1, 31, "H5-18-800"}, EditionCase{"   1   \r\n", 1, 28, "H7-21-750"}));

// ---- reading by columns -----------------------------------------------------

TEST_F(CatalogTest, GirderColumnsShortLinesAndExtraSections)
{
    // Dimension fields are 8 characters wide, eight to a line, whereas the property fields below
    // are 11 wide. Changing the spacing of these strings moves values into other columns.
    const std::string dims3 = "   600.0   400.0   100.0   300.0    50.0   150.0    50.0   500.0\r\n"
                              "   200.0   100.0   700.0   140.0    40.0   100.0   200.0    40.0\r\n"
                              "    80.0   400.0    50.0   400.0    50.0\r\n";  // short: slots 21-23 are 0
    Write("HoroData.hro",
          "First girder\r\n"
          "    2971.00      42.51      32.49      15.49  1866591.7    43905.7    57457.7   120531.3\r\n"
          "    3120.86      43.26\r\n" +  // short property line: values 2..7 are 0
              dims3 +
              "Second girder\r\n"
              "          1          2          3          4          5          6          7          8\r\n"
              "\r\n" +
              dims3 + "Third girder, not read\r\n");
    // The count passed in decides where reading stops: the third name is in the file without any
    // data lines, and must neither be stored nor cause an error.
    Read_HoroData3(PathOf("HoroData.hro"), 2);

    const HoroSection& first = Catalogues().HoroCatalog()[0];
    EXPECT_EQ(first.Name, "First girder");
    EXPECT_EQ(first.HoroProp[0][0], 2971.00);
    EXPECT_EQ(first.HoroProp[0][7], 120531.3);
    EXPECT_EQ(first.HoroProp[1][1], 43.26);
    for (int k = 2; k < kHoroPropColumns; ++k) EXPECT_EQ(first.HoroProp[1][k], 0.0) << k;
    EXPECT_EQ(first.HoroDim[0], 600.0);
    EXPECT_EQ(first.HoroDim[7], 500.0);
    // Field k of dimension line j, both counted from 0, lands in slot 8 * j + k. The third field
    // of the second line, 700.0, is therefore slot 10.
    EXPECT_EQ(first.HoroDim[8 + 2], 700.0);
    EXPECT_EQ(first.HoroDim[16 + 4], 50.0);
    EXPECT_EQ(first.HoroDim[21], 0.0);
    EXPECT_EQ(first.HoroDim[24], 0.0) << "three dimension lines fill slots 0-23 only";

    EXPECT_EQ(Catalogues().HoroCatalog()[1].HoroProp[0][7], 8.0);
    EXPECT_EQ(Catalogues().HoroCatalog()[1].HoroProp[1][0], 0.0) << "an empty property line gives zeros";
    EXPECT_EQ(Catalogues().HoroCatalog()[2], HoroSection{}) << "sections beyond the count are not read";
}

TEST_F(CatalogTest, FourDimensionLinesFillThirtyTwoSlots)
{
    std::string section = "G\r\n\r\n\r\n";
    for (int j = 0; j < 4; ++j) {
        for (int k = 0; k < 8; ++k) {
            char field[9];
            std::snprintf(field, sizeof field, "%8.2f", 8.0 * j + k + 0.25);
            section += field;
        }
        section += "\r\n";
    }
    Write("HoroData.hro2", section);
    Read_HoroData4(PathOf("HoroData.hro2"), 1);
    for (int slot = 0; slot < kHoroDimSlots; ++slot)
        EXPECT_EQ(Catalogues().HoroCatalog()[0].HoroDim[slot], slot + 0.25) << slot;
}

TEST_F(CatalogTest, PileCatalogueRowsAndEmptyDiameter)
{
    // The first line is the index of the last diameter, not their number, so 2 announces three
    // diameters. Each diameter line gives the diameter and its row count, and each row a thickness
    // followed by four section values.
    Write("Kt_s_jpn.kui",
          "          2\r\n"
          "      500.0          2\r\n"
          "        9.0    138.821    41984.7    1679.39     17.391\r\n"
          "       12.0    183.971    54970.7    2198.83     17.286\r\n"
          "      600.0          0\r\n"  // no rows: the next line is the next diameter
          "      700.0          1\r\n"
          "       12.0\r\n");  // short row: its section values are 0
    Read_KuiCatalog(PathOf("Kt_s_jpn.kui"));

    EXPECT_EQ(Catalogues().KuiCatLast(), 2);
    const KuiCatEntry& first = Catalogues().KuiCatalog()[0];
    EXPECT_EQ(first.Diameter, 500.0);
    EXPECT_EQ(first.RowCount, 2);
    // The extra last element stays 0. A diameter without rows therefore still has one element, as
    // the 600.0 entry below shows.
    EXPECT_EQ(first.Thick, (std::vector<double>{9.0, 12.0, 0.0})) << "one slot more than the rows";
    EXPECT_EQ(first.Prop[0], (std::vector<double>{138.821, 183.971, 0.0}));
    EXPECT_EQ(first.Prop[3], (std::vector<double>{17.391, 17.286, 0.0}));

    EXPECT_EQ(Catalogues().KuiCatalog()[1].Diameter, 600.0);
    EXPECT_EQ(Catalogues().KuiCatalog()[1].RowCount, 0);
    EXPECT_EQ(Catalogues().KuiCatalog()[1].Thick, std::vector<double>{0.0});

    EXPECT_EQ(Catalogues().KuiCatalog()[2].Diameter, 700.0);
    EXPECT_EQ(Catalogues().KuiCatalog()[2].Thick, (std::vector<double>{12.0, 0.0}));
    EXPECT_EQ(Catalogues().KuiCatalog()[2].Prop[1], (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(Catalogues().KuiCatalog()[3], KuiCatEntry{});
}

// ---- missing or damaged files at start-up -----------------------------------

struct DamageCase {
    // A null bytes pointer means the file is absent, while an empty string means it exists with no
    // content; the two lead to different messages.
    const char* file;  // the file written (or left missing when bytes is null)
    const char* bytes;
    const char* why;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.why; }

class DamagedCatalogueTest : public CatalogTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedCatalogueTest, NamesTheFileAndGoesOnEmpty)
{
    const DamageCase& c = GetParam();
    CopyInstalled();
    // Removing the installed copy first leaves the file missing when there are no bytes to write.
    fs::remove(dir_ / c.file);
    if (c.bytes) Write(c.file, c.bytes);

    user_.Expect(MsgAnswer::Ok);
    // Both loaders run in every case, so damage to one catalogue is also shown not to stop the
    // other from loading.
    Load_HoroCatalogue(Folder());
    Load_KuiCatalogue(Folder());

    ASSERT_EQ(user_.shown().size(), 1u);
    // A file that is there opens and is damaged; one that is not cannot be opened.
    const std::string said = c.bytes ? "ファイルが壊れています\n" + PathOf(c.file) + ": " : "ファイルを開けません";
    // Just the start is compared, because the text after the colon depends on the kind of damage.
    EXPECT_TRUE(user_.shown()[0].text.starts_with(PathOf(c.file) + said)) << user_.shown()[0].text;
    EXPECT_EQ(user_.shown()[0].buttons, MsgButtons::Ok);

    const bool pileFile = std::string(c.file) == "Kt_s_jpn.kui";
    const bool girderFile = std::string(c.file).rfind("HoroData", 0) == 0;
    // A failed pile file leaves last index -1, the mark of an empty catalogue; an intact one ends
    // at index 32, so it has 33 diameters. The first slot must be blank too, even when its
    // diameter was read before the error, so no partly read catalogue remains.
    EXPECT_EQ(Catalogues().KuiCatLast(), pileFile ? -1 : 32);
    EXPECT_EQ(Catalogues().KuiCatalog()[0].Diameter, pileFile ? 0.0 : 400.0);
    // A missing or damaged PC_HORO still yields the 16 sections of edition 0. The pile cases
    // expect 16 as well, so the installed PC_HORO has to select that same count.
    EXPECT_EQ(Catalogues().HoroCount(), girderFile ? 0 : 16);
    EXPECT_EQ(Catalogues().HoroCatalog()[0].Name, girderFile ? "" : "H5- 8-350");
}

// Several cases sit on a limit: index 51 is one past the last of 51 slots, and 999999 exceeds the
// 16-bit maximum of 32767. The byte 0x82 opens a two-byte CP932 character that a CR cannot
// complete.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedCatalogueTest,
    testing::Values(DamageCase{"PC_HORO", nullptr, "no edition switch: edition 0 as the child programs read it"},
                    DamageCase{"PC_HORO", "", "empty edition switch"},
                    DamageCase{"HoroData.hro", nullptr, "girder catalogue missing"},
                    DamageCase{"HoroData.hro", "H5- 8-350\r\n   1\r\n", "girder catalogue ends early"},
                    DamageCase{"HoroData.hro", "\x82\r\n", "girder catalogue that is not CP932"},
                    DamageCase{"Kt_s_jpn.kui", nullptr, "pile catalogue missing"},
                    DamageCase{"Kt_s_jpn.kui", "         51\r\n", "diameter index beyond the 51 slots"},
                    DamageCase{"Kt_s_jpn.kui", "          0\r\n      500.0         -1\r\n", "negative row count"},
                    DamageCase{"Kt_s_jpn.kui",
                               "          1\r\n      500.0          1\r\n        9.0\r\n",
                               "second diameter missing"},
                    DamageCase{"Kt_s_jpn.kui", "     999999\r\n", "count beyond a 16-bit integer"},
                    DamageCase{"PC_HORO", "0x1\r\n", "an edition that is no number, not edition 0"},
                    DamageCase{"Kt_s_jpn.kui", "          0\r\n        nan          0\r\n", "a diameter nan, not 0"},
                    DamageCase{"Kt_s_jpn.kui",
                               "          0\r\n      500.0          1\r\n        ９.0\r\n",
                               "full-width digits, not 0"},
                    DamageCase{"Kt_s_jpn.kui", "\xEF\xBB\xBF          0\r\n", "a byte-order mark"}));

// The installed catalogues with every line ending in LF, or in CR, read as
// they are; with each CR LF turned round they are refused like a damaged file.
TEST_F(CatalogTest, LineEndsOfOneKindReadAlikeTurnedRoundAreRefused)
{
    CopyInstalled();
    Load_HoroCatalogue(Folder());
    Load_KuiCatalogue(Folder());
    // Plain auto makes copies, which are needed because Clear_Catalogues empties the originals
    // before each comparison.
    const auto girders = Catalogues().HoroCatalog();
    const auto piles = Catalogues().KuiCatalog();
    ASSERT_GT(Catalogues().HoroCount(), 0);
    for (const char* name : {"HoroData.hro", "Kt_s_jpn.kui"}) {
        const std::string bytes = testsupport::ReadBytes(testsupport::BuildProgramFolder() / name);
        for (const char* end : {"\n", "\r", "\n\r"}) {
            SCOPED_TRACE(std::string(name) + " ending its lines in " +
                         (end[0] == '\r' ? "CR"
                          : end[1]       ? "LF CR"
                                         : "LF"));
            std::string turned = bytes;
            // The search resumes at at + 1 because a replacement may be one character long. In
            // "a\r\n\r\nb" turned to LF the first pair is at 1 and the next then starts at 2;
            // resuming at 3 would miss it.
            for (std::size_t at = turned.find("\r\n"); at != std::string::npos; at = turned.find("\r\n", at + 1))
                turned.replace(at, 2, end);
            Write(name, turned);
            Clear_Catalogues();
            const bool refused = std::string(end) == "\n\r";
            // Messages pile up over the whole loop, so each round compares with the number shown
            // before it started, not with zero.
            const std::size_t shown = user_.shown().size();
            if (refused) user_.Expect(MsgAnswer::Ok);
            Load_HoroCatalogue(Folder());
            Load_KuiCatalogue(Folder());
            if (refused) {
                ASSERT_EQ(user_.shown().size(), shown + 1);
                EXPECT_TRUE(user_.shown().back().text.starts_with(PathOf(name) + "ファイルが壊れています\n"))
                    << user_.shown().back().text;
                // An empty pile catalogue has last index -1; adding 1 turns it into a count, so
                // both catalogues can be compared with 0.
                EXPECT_EQ(
                    std::string(name) == "HoroData.hro" ? Catalogues().HoroCount() : Catalogues().KuiCatLast() + 1, 0);
            } else {
                EXPECT_EQ(user_.shown().size(), shown);
                EXPECT_TRUE(Catalogues().HoroCatalog() == girders);
                EXPECT_TRUE(Catalogues().KuiCatalog() == piles);
            }
            // Restores the installed bytes, so that the next file is tried with this one intact
            // and a refusal can come from one file alone.
            Write(name, bytes);
        }
    }
}

// ---- the installed files ----------------------------------------------------

const std::vector<std::string> kNames16 = {"H5- 8-350",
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
// The first 28 names are the sections of edition 1, and edition 2 adds the last three. The order
// matters, since names are compared by index.
const std::vector<std::string> kNames31 = {
    "H5- 8-350", "H5- 9-400", "H5-10-400", "H5-11-450", "H5-12-450", "H5-13-450", "H5-14-450", "H5-15-500",
    "H5-16-500", "H5-17-550", "H5-18-600", "H5-19-650", "H5-20-700", "H5-21-750", "H7- 8-350", "H7- 9-400",
    "H7-10-400", "H7-11-450", "H7-12-450", "H7-13-450", "H7-14-450", "H7-15-500", "H7-16-550", "H7-17-550",
    "H7-18-600", "H7-19-650", "H7-20-700", "H7-21-750", "H5-20-900", "H5-16-650", "H5-18-800"};

// The relations between dimension slots that the section figures draw with and
// the generator's composite section assumes (d = slots in mm).
void ExpectConsistentSection(const HoroSection& s, bool thirtyTwoSlots)
{
    const auto& d = s.HoroDim;
    SCOPED_TRACE(s.Name);
    EXPECT_EQ(d[3] + d[4] + d[5], d[7]) << "side faces add up to the height";
    EXPECT_EQ(d[16] + d[15] + d[14] + d[12] + d[11], d[7]) << "void levels add up to the height";
    EXPECT_EQ(d[1] + 2 * d[2], d[0]) << "top chain";
    EXPECT_EQ(2 * d[13] + d[17], d[0]) << "webs and void";
    // At 45 degrees the side moves out by as much as it drops, on both sides: a top width of 600
    // with a slope 50 high gives 600 + 2 * 50 = 700.
    EXPECT_EQ(d[0] + 2 * d[4], d[10]) << "45-degree side slope";
    EXPECT_EQ(d[4] + d[5], d[11]) << "generator: bottom slab = slope + lower side";
    if (d[21] > 0) {
        EXPECT_EQ(d[18] + d[19] + d[21] + d[20], d[7]) << "strand levels with columns";
    } else {
        EXPECT_EQ(d[18] + d[19] + d[20], d[7]) << "strand levels";
    }
    EXPECT_GT(d[14], 0);
    EXPECT_GT(d[17], 2 * d[15]) << "the haunches leave a void top";
    // Sections read from three dimension lines fill slots 0-23, so slot 24 is 0 there and this
    // check would fail.
    if (thirtyTwoSlots) {
        EXPECT_NE(d[24], 0) << "column pitch divides the column height";
    }

    // Gross area from the outline and the void, in cm2.
    const double outline = d[10] * d[5] + (d[10] + d[0]) / 2 * d[4] + d[0] * d[3];
    // The void is a rectangle less two 45-degree corner triangles, together d[15] squared, and
    // less half of its lowest strip, d[12] high. With the dimension lines typed into the column
    // test the outline is 317500 and the void 102400 mm2, so the area would be 2151 cm2. The
    // tolerance just covers rounding to two decimals.
    const double voidArea = d[17] * (d[12] + d[14] + d[15]) - d[15] * d[15] - d[17] * d[12] / 2;
    EXPECT_NEAR(s.HoroProp[0][0], (outline - voidArea) / 100, 0.006);
    for (int row = 0; row < 2; ++row) {
        const auto& p = s.HoroProp[row];
        // Dimensions are in mm and the distances in cm, hence the division by 10. Two distances,
        // each rounded by up to 0.005, can be off by 0.01 together.
        EXPECT_NEAR(p[1] + p[2], d[7] / 10, 0.011) << "yu + yl = height, row " << row;
        // The distances carry 2 decimals: w = I/y holds within that rounding.
        const auto within = [](double w, double y) { return 0.06 + w * 0.0051 / y; };
        // Dividing by a rounded distance magnifies its error. For I = 1866591.7 and y = 42.51 the
        // quotient is about 43909.5 against a listed 43905.7; the difference of 3.8 lies within
        // the allowed 5.3.
        EXPECT_NEAR(p[5], p[4] / p[1], within(p[5], p[1])) << "wu = I/yu, row " << row;
        EXPECT_NEAR(p[6], p[4] / p[2], within(p[6], p[2])) << "wl = I/yl, row " << row;
        EXPECT_NEAR(p[7], p[4] / p[3], within(p[7], p[3])) << "wp = I/ep, row " << row;
        EXPECT_GT(p[3], 0) << "strands below the centroid, row " << row;
    }
    EXPECT_GT(s.HoroProp[1][0], s.HoroProp[0][0]) << "the strands add transformed area";
}

struct InstalledCase {
    const char* pcHoro;
    // Points at one of the lists above, so editions 1 and 2 can share one list and differ in count
    // alone.
    const std::vector<std::string>* names;
    std::size_t count;
};

void PrintTo(const InstalledCase& c, std::ostream* os) { *os << "edition " << c.pcHoro; }

class InstalledGirderTest : public CatalogTest, public testing::WithParamInterface<InstalledCase> {};

TEST_P(InstalledGirderTest, SectionsAreNamedAndConsistent)
{
    const InstalledCase& c = GetParam();
    CopyInstalled();
    Write("PC_HORO", c.pcHoro);
    Load_HoroCatalogue(Folder());
    // Stops the test on a wrong count, since the loop below uses it to index both the catalogue
    // and the list of names.
    ASSERT_EQ(Catalogues().HoroCount(), static_cast<int16_t>(c.count));
    for (std::size_t i = 0; i < c.count; ++i) {
        EXPECT_EQ(Catalogues().HoroCatalog()[i].Name, (*c.names)[i]) << "section " << i;
        // Edition 0 is the one whose file has three dimension lines per section; the others have
        // four and must fill slot 24.
        ExpectConsistentSection(Catalogues().HoroCatalog()[i], std::string(c.pcHoro) != "0");
    }
}

INSTANTIATE_TEST_SUITE_P(Installed, InstalledGirderTest,
                         testing::Values(InstalledCase{"0", &kNames16, 16}, InstalledCase{"1", &kNames31, 28},
                                         InstalledCase{"2", &kNames31, 31}));

TEST_F(CatalogTest, InstalledGirderFilesHaveNothingAfterTheLastSection)
{
    // Lines per section: name, 2 property lines, 3 or 4 dimension lines.
    const std::pair<const char*, std::size_t> files[] = {
        {"HoroData.hro", 16 * 6}, {"HoroData.hro2", 28 * 7}, {"HoroData.hro3", 31 * 7}};
    // The expected totals are 96, 196 and 217 line ends. An extra blank line, or a last line
    // without its CR LF, changes the count and fails here.
    for (const auto& [name, lines] : files) {
        const std::string bytes = testsupport::ReadBytes(testsupport::BuildProgramFolder() / name);
        std::size_t crlf = 0;
        for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++crlf;
        EXPECT_EQ(crlf, lines) << name;
        EXPECT_EQ(bytes.find('$'), std::string::npos) << name << ": no line may begin with $";
    }
}

TEST_F(CatalogTest, InstalledPileCatalogueAgreesWithThePipeFormulas)
{
    CopyInstalled();
    Load_KuiCatalogue(Folder());
    // These two checks must stop the test before the last index is used: -1 would mean an empty
    // catalogue, and the index is inclusive, so it has to stay below the slot count.
    ASSERT_GE(Catalogues().KuiCatLast(), 0);
    ASSERT_LT(Catalogues().KuiCatLast(), kKuiCatalogSlots);
    EXPECT_NEAR(Catalogues().KuiCatalog()[0].Diameter, 400, 10);
    EXPECT_NEAR(Catalogues().KuiCatalog()[Catalogues().KuiCatLast()].Diameter, 2000, 50);
    const double pi = std::acos(-1.0);
    for (int k = 0; k <= Catalogues().KuiCatLast(); ++k) {
        const KuiCatEntry& e = Catalogues().KuiCatalog()[k];
        SCOPED_TRACE("diameter " + std::to_string(e.Diameter));
        if (k > 0) {
            // Strictly rising diameters also rule out duplicates; the wall thicknesses within a
            // diameter are held to the same rule below.
            EXPECT_GT(e.Diameter, Catalogues().KuiCatalog()[k - 1].Diameter);
        }
        EXPECT_GE(e.RowCount, 3) << "several wall thicknesses";
        const double D = e.Diameter / 10;  // cm
        for (int r = 0; r < e.RowCount; ++r) {
            // The wall is taken off on both sides, and mm become cm. A 400 mm pipe with a 9 mm
            // wall has D = 40 and d = 38.2, which gives an area of about 110.553 cm2.
            const double d = D - 2 * e.Thick[r] / 10;
            const double area = pi / 4 * (D * D - d * d);
            const double inertia = pi / 64 * (std::pow(D, 4) - std::pow(d, 4));
            // The four values are area, moment of inertia, section modulus and radius of gyration.
            // Each tolerance is slightly more than half a unit of the last decimal listed: three
            // decimals, one, two and three.
            EXPECT_NEAR(e.Prop[0][r], area, 0.0006);
            EXPECT_NEAR(e.Prop[1][r], inertia, 0.06);
            EXPECT_NEAR(e.Prop[2][r], inertia / (D / 2), 0.006);
            EXPECT_NEAR(e.Prop[3][r], std::sqrt(inertia / area), 0.0006);
            if (r > 0) {
                EXPECT_GT(e.Thick[r], e.Thick[r - 1]);
            }
        }
    }
}

}  // namespace catalog_test
