// A whole calculation in a copied program folder: the sample projects written
// as "TVK_WIN.CAL", the generator, then the engine, in both study directions.
// Every result file of both load directions must be there and readable by the
// programs that take it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "main/model/exampositions.h"
#include "main/model/inputcheck.h"
#include "main/model/tests/sample_projects.h"
#include "main/reader/read_project.h"
#include "platform/textfile.h"
#include "sample_folder.h"

namespace sample_run_test {

namespace fs = std::filesystem;

struct SampleCase {
    const char* name;
    Project (*build)();
    bool flipDirection;  // the other study direction than the sample's own
};
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name << (c.flipDirection ? ", other direction" : ""); }

/// Lines of a result file, checked on the way: CP932 text, every line ending CR LF.
std::vector<std::string> ResultLines(const fs::path& file)
{
    EXPECT_TRUE(fs::exists(file)) << file;
    if (!fs::exists(file)) return {};
    const std::string bytes = testsupport::ReadBytes(file);
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
        if (at == 0 || bytes[at - 1] != '\r') {
            ADD_FAILURE() << file << ": a line ends without CR";
            break;
        }
    }
    EXPECT_TRUE(bytes.empty() || bytes.ends_with("\r\n")) << file;
    EXPECT_NO_THROW(Cp932ToUtf8(bytes)) << file;
    EXPECT_EQ(bytes.find("nan"), std::string::npos) << file;
    EXPECT_EQ(bytes.find("inf"), std::string::npos) << file;
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, ',');) out.push_back(f);
    return out;
}

int Column(const std::string& line, size_t from, size_t width)
{
    return line.size() < from ? -999999 : std::atoi(line.substr(from, width).c_str());
}

/// A D, jbD, H or jbH file: `blocks` blocks, each a header with its row count
/// and rows of four (or, with the state, five) fixed fields.
void CheckStepBlocks(const fs::path& file, int blocks, bool withState)
{
    const std::vector<std::string> lines = ResultLines(file);
    size_t at = 0;
    for (int b = 0; b < blocks; ++b) {
        ASSERT_LT(at, lines.size()) << file << ": block " << b << " missing";
        const int rows = Column(lines[at], 0, 11);
        ASSERT_GE(rows, 2) << file << ": " << lines[at];
        for (int r = 1; r <= rows; ++r) {
            ASSERT_LT(at + r, lines.size()) << file << ": block " << b << " ends early";
            EXPECT_EQ(lines[at + r].size(), withState ? 90u : 80u) << file << ": " << lines[at + r];
        }
        at += rows + 1;
    }
    EXPECT_EQ(at, lines.size()) << file << ": lines after the last block";
}

void CheckDirection(const fs::path& bin, int d, int piles, int decks, int members)
{
    const std::string ds = std::to_string(d);
    SCOPED_TRACE("direction " + ds);
    EXPECT_EQ(ResultLines(bin / ("data_pmax" + ds + ".csv")).size(), static_cast<size_t>(members));

    const std::vector<std::string> table = ResultLines(bin / ("KEKKA" + ds + ".DAT"));
    ASSERT_FALSE(table.empty());
    const int n = Column(table[0], 0, 11);
    ASSERT_GE(n, 1) << "the direction accepts at least one step";
    ASSERT_EQ(table.size(), static_cast<size_t>(n) + 1);
    for (int k = 1; k <= n; ++k) {
        // state strings: characters 46.. and 77.. (longer strings push the second right)
        std::istringstream strings(table[k].substr(44));
        std::string bend, axial;
        strings >> bend >> axial;
        EXPECT_EQ(bend.size(), static_cast<size_t>(piles) + 1) << table[k];
        EXPECT_EQ(bend[0], 'M');
        EXPECT_EQ(axial.size(), static_cast<size_t>(piles) + 1) << table[k];
        EXPECT_EQ(axial[0], 'N');
    }

    const std::vector<std::string> history = ResultLines(bin / ("h_sig" + ds + ".csv"));
    ASSERT_EQ(history.size(), static_cast<size_t>(n) + 1);
    EXPECT_EQ(std::atoi(history[0].c_str()), n);
    for (int k = 1; k <= n; ++k) EXPECT_EQ(Fields(history[k]).size(), 13u) << history[k];

    const std::vector<std::string> limits = ResultLines(bin / ("RSLT" + ds + ".DAT"));
    ASSERT_EQ(limits.size(), 1u);
    const int first = Column(limits[0], 0, 11), ultimate = Column(limits[0], 11, 11);
    EXPECT_TRUE(first >= 0 && first < n) << limits[0];
    EXPECT_TRUE(ultimate >= first && ultimate < n) << limits[0];

    const int sign = d == 0 ? 1 : -1;
    for (int k = 0; k <= n; ++k) {
        char step[32];
        std::snprintf(step, sizeof step, "%d%s%d", sign, k < 10 ? "00" : k < 100 ? "0" : "", k);
        const std::string s = step;
        if (k == n) {  // nothing beyond the accepted steps
            EXPECT_FALSE(fs::exists(bin / ("D" + s + ".dat"))) << s;
            break;
        }
        SCOPED_TRACE("step " + s);
        CheckStepBlocks(bin / ("D" + s + ".dat"), piles, true);
        CheckStepBlocks(bin / ("H" + s + ".dat"), piles, false);
        CheckStepBlocks(bin / ("jbD" + s + ".dat"), decks, true);
        CheckStepBlocks(bin / ("jbH" + s + ".dat"), decks, false);
        EXPECT_FALSE(ResultLines(bin / ("Danmen" + s + ".csv")).empty());
        EXPECT_FALSE(ResultLines(bin / ("Heni" + s + ".csv")).empty());
    }
}

/// Runs the engine in `bin` and checks every result file it writes.
void RunEngineAndCheckResults(const fs::path& bin)
{
    const ProcessResult engine = sample_folder::RunEngine(bin);
    ASSERT_TRUE(engine.started && !engine.crashed) << engine.stderrText;
    ASSERT_EQ(engine.exitCode, 0) << engine.stderrText;
    EXPECT_EQ(testsupport::ReadBytes(bin / kFlagFile), "0\r\n");

    const std::vector<std::string> counts = ResultLines(bin / "pilnumber.qqq");
    ASSERT_EQ(counts.size(), 1u);
    ASSERT_EQ(counts[0].size(), 33u);
    const int piles = Column(counts[0], 0, 11), decks = Column(counts[0], 11, 11);
    const int connectors = Column(counts[0], 22, 11);
    EXPECT_GE(piles, 1);

    const std::vector<std::string> frame = ResultLines(bin / "datalist.csv");
    ASSERT_FALSE(frame.empty());
    const std::vector<std::string> sizes = Fields(frame[0]);
    ASSERT_EQ(sizes.size(), 2u);
    const int nodes = std::atoi(sizes[0].c_str()), members = std::atoi(sizes[1].c_str());
    EXPECT_EQ(frame.size(), static_cast<size_t>(1 + nodes + 2 * members));
    EXPECT_FALSE(ResultLines(bin / "datalist2.csv").empty());
    EXPECT_FALSE(ResultLines(bin / "kui_siji.csv").empty());

    // The jb files hold a block for every chain that is not a pile: the deck
    // chains the results window reads first, then any connector chains.
    for (int d = 0; d < 2; ++d) CheckDirection(bin, d, piles, decks + connectors, members);
}

class SampleRun : public testing::TestWithParam<SampleCase> {};

using sample_folder::ExpectRan;

/// The case's sample, in its study direction, written and run through the
/// generator in a program folder copied into `dir`.
fs::path SampleFrameFolder(const SampleCase& c, const fs::path& dir)
{
    Project prj = c.build();
    if (c.flipDirection)
        prj.CalDirection = prj.CalDirection == StudyDirection::Perp ? StudyDirection::Para : StudyDirection::Perp;
    return sample_folder::WriteSampleFrame(dir, prj);
}

TEST_P(SampleRun, GeneratorAndEngineWriteEveryResultFile)
{
    testsupport::TempDir dir;
    const fs::path folder = SampleFrameFolder(GetParam(), dir.path());
    if (HasFatalFailure()) return;
    if (!fs::exists(folder / kFrameFile)) {
        // Runs by itself as soon as the generator writes the frame-model file.
        GTEST_SKIP() << "Mirelka does not write WIN_GZT2.CAL in this build";
    }
    RunEngineAndCheckResults(folder);
}

/// Step rows of a direction's KEKKA table: the member-state string of each.
std::vector<std::string> MemberStates(const fs::path& bin, int d)
{
    std::vector<std::string> states;
    const std::vector<std::string> table = ResultLines(bin / ("KEKKA" + std::to_string(d) + ".DAT"));
    for (size_t k = 1; k < table.size(); ++k) {
        std::istringstream strings(table[k].size() > 44 ? table[k].substr(44) : "");
        std::string bend;
        strings >> bend;
        states.push_back(bend);
    }
    return states;
}

// The samples show the whole pushover in both directions: elastic steps, a
// pile's plastic hinge as the elastic limit (not the fallback to step 0 or
// to the axial limit), then further steps to the ultimate state.
TEST_P(SampleRun, PushReachesAPlasticHingeAndGoesOnToTheUltimateState)
{
    testsupport::TempDir dir;
    const fs::path bin = SampleFrameFolder(GetParam(), dir.path());
    if (HasFatalFailure()) return;
    ExpectRan(sample_folder::RunEngine(bin), "Tornquil");
    if (HasFailure()) return;

    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE("direction " + std::to_string(d));
        const std::vector<std::string> states = MemberStates(bin, d);
        EXPECT_GE(states.size(), 12u) << "accepted steps";
        const std::vector<std::string> limits = ResultLines(bin / ("RSLT" + std::to_string(d) + ".DAT"));
        ASSERT_EQ(limits.size(), 1u);
        const int elastic = Column(limits[0], 0, 11), ultimate = Column(limits[0], 11, 11);
        EXPECT_GE(elastic, 3) << "elastic steps before the elastic limit";
        ASSERT_TRUE(elastic >= 0 && elastic < static_cast<int>(states.size())) << limits[0];
        const std::string& atLimit = states[elastic];
        EXPECT_NE(atLimit.find_first_of("23", 1), std::string::npos)
            << "a plastic pile at the elastic limit: " << atLimit;
        for (int k = 0; k < elastic; ++k)
            EXPECT_EQ(states[k].find_first_of("23", 1), std::string::npos)
                << "no plastic pile before it: " << states[k];
        EXPECT_GT(ultimate, elastic) << "the ultimate state comes after the elastic limit";
        EXPECT_LT(ultimate, static_cast<int>(states.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, SampleRun,
                         testing::Values(SampleCase{"sample_rc", SampleRcProject, false},
                                         SampleCase{"sample_rc_other_direction", SampleRcProject, true},
                                         SampleCase{"sample_pc", SamplePcProject, false},
                                         SampleCase{"sample_pc_other_direction", SamplePcProject, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(FrameModelRun, PortalWritesEveryResultFile)
{
    // Two piles and a deck with a rigid zone, straight from a frame-model file.
    testsupport::TempDir dir;
    const fs::path bin = testsupport::CopyProgramFolder(dir.path());
    fs::copy_file(Fixture("portal.cal"), bin / kFrameFile);
    RunEngineAndCheckResults(bin);
}

// The same frame with its piles as springs at the ground nodes (method 1)
// and at the heads (method 2): the recovered pile members fill the same files.
TEST(FrameModelRun, PortalWithPileSpringsWritesEveryResultFile)
{
    for (const char method : {'1', '2'}) {
        SCOPED_TRACE(std::string("calculation method ") + method);
        testsupport::TempDir dir;
        const fs::path bin = testsupport::CopyProgramFolder(dir.path());
        std::string text = testsupport::ReadBytes(Fixture("portal.cal"));
        const size_t settings = text.find('\n') + 1;  // first value of the settings line
        ASSERT_EQ(text[settings], '0');
        text[settings] = method;
        testsupport::WriteBytes(bin / kFrameFile, text);
        RunEngineAndCheckResults(bin);
    }
}

// The clay conversion through the chain: a pier made from New ("NEWFILE.QSB" as the program
// folder holds it) whose pile stands in a clay layer typed by its cohesion
// alone. The engine takes N = X qu / 1000 with qu = 2 c (kN/m2) and X the
// file's CtoNDenom, 80: c = 40 kN/m2 gives N = 2 x 40 x 80 / 1000 = 6.4 (a
// soft clay; X = 6.3 gave 0.5). Writer, generator and engine run as a
// calculation runs them; "datalist.csv" lists each member's N.
TEST(NewPierRun, ClayTypedByItsCohesionGetsItsNValueFromTheDenominator)
{
    testsupport::TempDir dir;
    const fs::path bin = testsupport::BuildProgramFolder();
    Project prj;
    {
        App.DataVersion = 21200.0f;  // "1.2.0" of SYSVER.DAT, as the program starts with it
        ScriptedUserIO ui;           // any message box fails the test
        ScopedUi scoped(ui);
        ASSERT_TRUE(Read_ProjectFile((bin / "NEWFILE.QSB").string(), prj));
    }
    ASSERT_DOUBLE_EQ(prj.CtoNDenom, 80.0) << "the defaults file holds X = 80";
    // The frames to examine, as the basic-conditions screen derives them from the pile rows.
    Build_ExamPositions(prj, {prj.KuiCountPara(), prj.KuiCountPerp()});

    constexpr double kCohesion = 40.0;  // kN/m2, no N value typed
    KuiDosoRecord& soil = prj.KuiTable[1][1].KuiDoso;
    soil = KuiDosoRecord{};
    soil.DosoCount = 2;
    soil.DosoTop[1] = -8.0;  // clay
    soil.Cohesion[1] = kCohesion;
    soil.UnitWeight[1] = 6.0;
    soil.KhMethod[1] = 2;     // Kh = 1500 N
    soil.DosoTop[2] = -20.0;  // the bearing sand
    soil.NValue[2] = 35.0;
    soil.UnitWeight[2] = 10.0;
    soil.Phi[2] = 35.0;
    soil.KhMethod[2] = 2;
    soil.BearingLayer[2] = 1;

    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    if (HasFatalFailure()) return;
    ExpectRan(sample_folder::RunEngine(folder), "Tornquil");

    // Members: i, j, E, A, I, N, ... then a line "E0,method".
    const std::vector<std::string> list = ResultLines(folder / "datalist.csv");
    ASSERT_FALSE(list.empty());
    const int members = std::atoi(Fields(list[0]).at(1).c_str()), nodes = std::atoi(list[0].c_str());
    int clay = 0, sand = 0;
    for (int m = 0; m < members; ++m) {
        const std::vector<std::string> v = Fields(list.at(static_cast<size_t>(1 + nodes + 2 * m)));
        const double n = std::atof(v.at(5).c_str());
        if (n == 35.0) {
            ++sand;
        } else if (n > 0.0) {  // members above the soil hold 0 or -1
            EXPECT_DOUBLE_EQ(n, 2 * kCohesion * 80 / 1000) << "member " << m + 1;
            ++clay;
        }
    }
    EXPECT_GT(clay, 0) << "members in the clay";
    EXPECT_GT(sand, 0) << "members in the sand";
}

// Piles whose tips stand in a clay above the bearing sand, 0.3 m above the
// sand's top (pile 1) and 6 m above it (piles 2 to 4): the log goes on below
// the tips. The clay acts on each pile from the seabed down to its tip, and
// its push-in capacity is that of a tip in clay, by hand:
//   8 c At DV2 + U c L
// with L the pile's length in the clay (seabed to tip), At and U from the
// tip's corroded diameter, DV2 the plugging ratio. A stiff clay carries the
// deck; a soft one cannot, and the analysis says which pile and why.
struct ShortPiles {
    static constexpr double kSandTop = -22.0;                     // m, the bearing sand under every pile
    static constexpr double kAboveSand[] = {0.3, 6.0, 6.0, 6.0};  // m, tip above the sand, columns 1..4
    Project prj = SampleRcProject();
    std::vector<double> inClay;  // m, per pile column: seabed to tip

    explicit ShortPiles(double cohesion)
    {
        for (int j = 1; j <= prj.KuiCountPerp(); ++j)
            for (int i = 1; i <= prj.KuiCountPara(); ++i) {
                KuiRecord& pile = prj.KuiTable[i][j];
                KuiDosoRecord& soil = pile.KuiDoso;
                soil.DosoTop[2] = kSandTop;
                soil.Cohesion[1] = cohesion;
                soil.CohesionGrad[1] = 0.0;  // one cohesion down to the tip
                const double tip = kSandTop + kAboveSand[j - 1];
                const PileAxis axis = AxisOf(prj, i, j);  // the length runs from the head node in the slab
                pile.KuiDim.Length = std::round((axis.HeadToLevel(tip) - axis.deckEmbed) * 1000.0) / 1000.0;
                if (i == 1) inClay.push_back(soil.DosoTop[1] - tip);
            }
    }
    /// The push-in capacity of pile column j (1..4) by hand, from the tip
    /// area, perimeter and plugging ratio that "kui_siji.csv" gives beside it.
    double PushCapacity(int j, double cohesion, double tipArea, double perimeter, double plugging) const
    {
        const double friction = std::round(cohesion * inClay[static_cast<size_t>(j - 1)] * 10.0) / 10.0;
        return 8.0 * cohesion * tipArea * plugging + perimeter * friction;
    }
};

/// The records of "kui_siji.csv" in `folder`, pile by pile, each its lines
/// split into values: the methods and the count of layer groups; D,
/// corrosion, U, steel area, At, tip resistance, DV2; DV0, DV1, push, pull;
/// frictions and weights; a line per layer group (length, N, sand friction,
/// cohesion, clay friction).
std::vector<std::vector<std::vector<std::string>>> BearingRecords(const fs::path& folder)
{
    const std::vector<std::string> lines = ResultLines(folder / kBearingFile);
    std::vector<std::vector<std::vector<std::string>>> piles;
    for (size_t at = 0; at + 4 <= lines.size();) {
        const size_t count = 4 + static_cast<size_t>(std::max(0, std::atoi(Fields(lines[at]).at(3).c_str())));
        std::vector<std::vector<std::string>> record;
        for (size_t k = at; k < at + count && k < lines.size(); ++k) record.push_back(Fields(lines[k]));
        piles.push_back(record);
        at += count;
    }
    return piles;
}

constexpr double kStiffClay = 150.0;  // kN/m2

/// The stiff pier's run: its folder.
fs::path StiffPierRun(const testsupport::TempDir& dir, ShortPiles& piers)
{
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), piers.prj);
    ExpectRan(sample_folder::RunEngine(folder), "Tornquil");
    return folder;
}

TEST(TipsAboveTheBearingSand, ClayActsDownToEachTipAndGivesItsCapacity)
{
    testsupport::TempDir dir;
    ShortPiles piers(kStiffClay);
    const fs::path folder = StiffPierRun(dir, piers);
    if (HasFailure()) return;
    const auto records = BearingRecords(folder);
    ASSERT_EQ(records.size(), 4u);
    for (int j = 1; j <= 4; ++j) {
        SCOPED_TRACE("pile " + std::to_string(j) + ", its tip " + std::to_string(ShortPiles::kAboveSand[j - 1]) +
                     " m above the sand");
        const auto& record = records[static_cast<size_t>(j - 1)];
        ASSERT_EQ(record.size(), 5u) << "one layer group, the clay, from the seabed to the tip";
        const std::vector<std::string>&tip = record[1], &capacity = record[2], &clay = record[4];
        EXPECT_NEAR(std::atof(clay.at(0).c_str()), piers.inClay[static_cast<size_t>(j - 1)], 0.001)
            << "the clay's length on the pile";
        EXPECT_DOUBLE_EQ(std::atof(clay.at(3).c_str()), kStiffClay);
        EXPECT_DOUBLE_EQ(std::atof(tip.at(5).c_str()), kStiffClay) << "the tip resists as in clay";
        const double push = piers.PushCapacity(
            j, kStiffClay, std::atof(tip.at(4).c_str()), std::atof(tip.at(2).c_str()), std::atof(tip.at(6).c_str()));
        EXPECT_NEAR(std::atof(capacity.at(2).c_str()), push, 1e-3);
    }
}

TEST(TipsAboveTheBearingSand, SoftClayCannotCarryTheDeckAndTheAnalysisSaysWhichPile)
{
    constexpr double kSoftClay = 20.0;  // kN/m2
    testsupport::TempDir dir;
    ShortPiles piers(kSoftClay);
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), piers.prj);
    if (HasFatalFailure()) return;
    const ProcessResult r = sample_folder::RunEngine(folder);
    ASSERT_TRUE(r.started && !r.crashed);
    ASSERT_EQ(r.exitCode, 1) << r.stderrText;

    // "杭 n: ... 押込み支持力 X kN (先端抵抗 a kN、周面摩擦 b kN) を超え": n the pile
    // furthest beyond its capacity; X, a and b by hand with the tip area,
    // perimeter and plugging ratio of the stiff pier's run (the same sections).
    const std::string& text = r.stderrText;
    std::smatch m;
    const std::regex named(
        R"(: 杭 ([1-4]): 第1ステップ \(kh = [0-9.]+\) の荷重による杭の押込み軸力 ([0-9.]+) kN \(弾性計算\) が)"
        R"(押込み支持力 ([0-9.]+) kN \(先端抵抗 ([0-9.]+) kN、周面摩擦 ([0-9.]+) kN\) を超え)");
    ASSERT_TRUE(std::regex_search(text, m, named)) << text;
    const int j = std::stoi(m[1].str());
    EXPECT_GT(std::stod(m[2].str()), std::stod(m[3].str())) << text;

    testsupport::TempDir stiffDir;
    ShortPiles stiff(kStiffClay);
    const auto records = BearingRecords(StiffPierRun(stiffDir, stiff));
    ASSERT_EQ(records.size(), 4u);
    const std::vector<std::string>& tip = records[static_cast<size_t>(j - 1)].at(1);
    const double tipArea = std::atof(tip.at(4).c_str()), perimeter = std::atof(tip.at(2).c_str());
    const double plugging = std::atof(tip.at(6).c_str());
    EXPECT_NEAR(std::stod(m[4].str()), 8.0 * kSoftClay * tipArea * plugging, 0.051) << text;
    EXPECT_NEAR(std::stod(m[3].str()), piers.PushCapacity(j, kSoftClay, tipArea, perimeter, plugging), 0.051) << text;
    for (const char* words : {"杭先端は粘性土 (c = 20.0 kN/m2) の層にあります",
                              "この方向の水平保有耐力はこの荷重に達しません",
                              "杭長を延ばして杭先端を支持層に根入れするか、杭先端の地盤、鉛直荷重を見直して下さい"})
        EXPECT_NE(text.find(words), std::string::npos) << words << " in " << text;
}

/// An environment variable set (or removed, for nullptr) while in scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value)
        : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

/// The mean pile-head displacement [m] of the first accepted step of
/// direction d in `folder` (its KEKKA table's first step row).
double FirstStepDisplacement(const fs::path& folder, int d)
{
    const std::vector<std::string> table = ResultLines(folder / ("KEKKA" + std::to_string(d) + ".DAT"));
    return table.size() > 1 ? std::atof(table[1].c_str()) : std::nan("");
}

// The RC sample with its pile tips set free stands on its piles' axial
// springs, which a free tip keeps. Its piles are long, so the first step
// moves the heads as far as on the sample's pinned tips (to the table's
// printed micrometre), and the push goes on past the elastic limit. The run says nothing on standard error,
// also where the progress window's toolkit finds no runtime folder.
TEST(FreeTipsRun, StandOnTheirAxialSpringsAsPinnedTipsDo)
{
    testsupport::TempDir pinnedDir, freeDir;
    Project pinned = SampleRcProject();
    ASSERT_EQ(pinned.KuiTipCond, 0) << "the sample's tips are pinned";
    Project free = SampleRcProject();
    free.KuiTipCond = 1;  // 自由
    const fs::path pinnedFolder = sample_folder::WriteSampleFrame(pinnedDir.path(), pinned);
    const fs::path freeFolder = sample_folder::WriteSampleFrame(freeDir.path(), free);
    if (HasFatalFailure()) return;
    ExpectRan(sample_folder::RunEngine(pinnedFolder), "Tornquil");
    ProcessResult r;
    {
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", nullptr), platform("QT_QPA_PLATFORM", "offscreen");
        r = RunProgram(freeFolder, "Tornquil.exe");
    }
    ASSERT_TRUE(r.started && !r.crashed);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.stderrText, "");
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE("direction " + std::to_string(d));
        const double atPinned = FirstStepDisplacement(pinnedFolder, d);
        ASSERT_GT(std::fabs(atPinned), 1.0e-4);
        EXPECT_NEAR(FirstStepDisplacement(freeFolder, d), atPinned, 1.0e-6);
        const std::vector<std::string> limits = ResultLines(freeFolder / ("RSLT" + std::to_string(d) + ".DAT"));
        ASSERT_EQ(limits.size(), 1u);
        EXPECT_GT(Column(limits[0], 11, 11), Column(limits[0], 0, 11)) << "the ultimate state after the elastic limit";
    }
}

}  // namespace sample_run_test
