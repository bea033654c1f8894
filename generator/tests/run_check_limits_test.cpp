// The run check and the frame model agree on piers of the family: a pier
// one field past a limit is refused before the run, in the screens' words
// naming the pile changed; the same pier just inside the limit goes through
// the frame model without a refusal or a raised flag; and the same step past
// the limit, the frame model's reader refuses the calculation file too,
// naming the file, the pile and the screen's field.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/exchange_files.h"
#include "common/run_rules.h"
#include "generator/pier_model.h"
#include "generator/read_cal_file.h"
#include "main/model/exampositions.h"
#include "main/model/inputcheck.h"
#include "main/model/model.h"
#include "main/model/tests/pier_family.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "platform/scripted_userio.h"
#include "testsupport.h"
#include "written_project.h"

namespace run_check_limits_test {

namespace fs = std::filesystem;

constexpr double kStep = 0.001;  // the screens' last decimal (m, mm)

/// The run check's refusal of `prj`; empty when it passes.
std::string RunCheckRefusal(const Project& prj)
{
    ScriptedUserIO ui;
    ui.Expect(MsgAnswer::Ok);
    ScopedUi scoped(ui);
    const int16_t refused = Chk_RunInput(prj);
    EXPECT_EQ(refused == 1, !ui.shown().empty());
    return refused == 1 && !ui.shown().empty() ? ui.shown().back().text : std::string();
}

/// What the frame model makes of `prj`: its refusal, or "" and its flags.
struct FrameRun {
    std::string refusal;
    std::string flags;  // CHK_DATA
};
FrameRun Frame(const Project& prj)
{
    testsupport::TempDir dir;
    FrameRun run;
    try {
        run.flags = testsupport::ReadBytes(GenerateWritten(dir.path(), prj) / kChkFile);
    } catch (const std::runtime_error& e) {
        run.refusal = e.what();
    }
    return run;
}

/// A limit of one field: `set` puts a value into the pier; values from
/// `inside` on towards `outside` pass the run check up to the limit.
struct Limit {
    const char* name;
    std::function<void(Project&, int i, int j, double)> set;
    std::function<double(const Project&, int i, int j)> inside;
    double outside;                                        // a value far past the limit
    std::function<bool(const std::string&)> frameRefuses;  // the frame model's reader past the limit
    std::vector<std::string> words;                        // the run check's refusal says these (besides the pile)
    bool anyRowOfTheColumn = false;                        // a column's field: the first pile of the column is named
};
void PrintTo(const Limit& c, std::ostream* os) { *os << c.name; }

/// The last value (on the screens' grid) that passes the run check, by
/// bisection between a passing and a refused value.
double LastPassing(const Project& base, const Limit& limit, int i, int j)
{
    double pass = limit.inside(base, i, j), fail = limit.outside;
    while (std::fabs(fail - pass) > kStep * 1.5) {
        const double mid = std::round((pass + fail) / 2 / kStep) * kStep;
        Project prj = base;
        limit.set(prj, i, j, mid);
        (RunCheckRefusal(prj).empty() ? pass : fail) = mid;
    }
    return pass;
}

class RunCheckLimitTest : public testing::TestWithParam<Limit> {
protected:
    void SetUp() override { LoadInstalledCatalogues(); }
};

TEST_P(RunCheckLimitTest, RefusesNamingThePileAndPassesWhatTheFrameModelTakes)
{
    const Limit& limit = GetParam();
    // Six piers whose columns hold one section: a column's limit is then
    // the limit of the pile the frame model divides. Their rigid zones count,
    // so that the run check has a rigid zone to weigh.
    for (uint32_t seed = 1, piers = 0; piers < 6; ++seed) {
        FamilyTraits traits;
        const Project base = FamilyPier(seed, &traits);
        if (traits.mixedSections || traits.eatenWall || base.RigidZone == 0) continue;
        ++piers;
        ASSERT_EQ(RunCheckRefusal(base), "") << "seed " << seed << ": a pier of the family passes";
        // A pile of both examined lines: the frame model divides it in either direction.
        const int i = base.ExamPosPerpNo + 1, j = base.ExamPosParaNo + 1;
        const std::string pile =
            limit.anyRowOfTheColumn ? "・法線直角方向 " + std::to_string(j) + " 列目の杭" : PileWords(i, j);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + pile);

        const double last = LastPassing(base, limit, i, j);
        Project inside = base, past = base;
        limit.set(inside, i, j, last);
        limit.set(past, i, j, last + (limit.outside > last ? kStep : -kStep));

        const std::string refusal = RunCheckRefusal(past);
        EXPECT_NE(refusal.find(pile), std::string::npos) << refusal;
        for (const std::string& word : limit.words) EXPECT_NE(refusal.find(word), std::string::npos) << word;

        const FrameRun ran = Frame(inside);
        EXPECT_EQ(ran.refusal, "") << "just inside the limit (" << last << ") the frame model takes the pier";
        EXPECT_EQ(ran.flags.substr(0, 3), "0\r\n") << "and its corroded walls keep steel";

        const std::string refused = Frame(past).refusal;
        EXPECT_TRUE(limit.frameRefuses(refused)) << "one step past the limit the reader refuses too: " << refused;
        EXPECT_NE(refused.find(kCalFile), std::string::npos) << refused;
        EXPECT_NE(refused.find(pile), std::string::npos) << refused;
    }
}

/// A pile standing in water down to its tip.
void WithoutSoil(Project& p, int i, int j) { p.KuiTable[i][j].KuiDoso.DosoCount = 0; }

/// The reader's refusal of a corrosion allowance that eats a wall.
bool WallEatenRefusal(const std::string& refusal)
{
    return refusal.find(run_rules::Words(run_rules::kCorrosionRate) + "による腐食代") != std::string::npos &&
           refusal.find("肉厚」") != std::string::npos && refusal.find("鋼材が残りません") != std::string::npos;
}

/// The reader's refusal of a rigid zone reaching `what`, in the pile screen's field.
std::function<bool(const std::string&)> RigidZoneRefusal(const std::string& what)
{
    return [what](const std::string& refusal) {
        return refusal.find(run_rules::Words(run_rules::kEmbedLength)) != std::string::npos &&
               refusal.find("（杭頭の剛域）が" + what) != std::string::npos;
    };
}

INSTANTIATE_TEST_SUITE_P(
    Family, RunCheckLimitTest,
    testing::Values(Limit{"rigid zone to the ground",
                          [](Project& p, int i, int j, double v) { p.KuiTable[i][j].KuiDim.EmbedLength = v; },
                          [](const Project& p, int i, int j) { return p.KuiTable[i][j].KuiDim.EmbedLength; },
                          40.0,
                          RigidZoneRefusal("地盤に達しています"),
                          {"杭寸法画面: ", "「埋込み長」", "地盤に達しています", "「剛域の考慮」"}},
                    Limit{"rigid zone to the tip of a pile without soil",
                          [](Project& p, int i, int j, double v) {
                              WithoutSoil(p, i, j);
                              p.KuiTable[i][j].KuiDim.EmbedLength = v;
                          },
                          [](const Project& p, int i, int j) { return p.KuiTable[i][j].KuiDim.EmbedLength; },
                          80.0,
                          RigidZoneRefusal("杭先端まで達しています"),
                          {"杭寸法画面: ", "「埋込み長」", "杭先端まで達しています", "「杭長」"}},
                    Limit{"corrosion through the wall above the joint",
                          [](Project& p, int i, int j, double v) { p.KuiTable[i][j].KuiDim.Thick[0] = v; },
                          [](const Project& p, int i, int j) { return p.KuiTable[i][j].KuiDim.Thick[0]; },
                          0.0,
                          WallEatenRefusal,
                          {"基本条件画面（腐食）: 杭 ", "腐食代", "「肉厚」", "以上です", "「腐食速度(mm/年)」"}},
                    Limit{"corrosion through the wall below the joint",
                          [](Project& p, int i, int j, double v) { p.KuiTable[i][j].KuiDim.Thick[1] = v; },
                          [](const Project& p, int i, int j) { return p.KuiTable[i][j].KuiDim.Thick[1]; },
                          0.0,
                          WallEatenRefusal,
                          {"基本条件画面（腐食）: 杭 ", "腐食代", "「接合より下の肉厚」", "以上です"}},
                    Limit{"corrosion rate of the splash zone",
                          [](Project& p, int, int j, double v) { p.KuiTable[0][j].KuiFsk.FskRate[1] = v; },
                          [](const Project& p, int, int j) { return p.KuiTable[0][j].KuiFsk.FskRate[1]; },
                          20.0,
                          WallEatenRefusal,
                          {"基本条件画面（腐食）: 杭 ", " 列目の第 1 行の腐食代", "肉厚"},
                          true}),
    [](const testing::TestParamInfo<Limit>& row) { return std::to_string(row.index); });

/// A wall thicker than the radius (a file not made through the screens, which
/// refuse it first), with corrosion that would reach the pile's axis: the
/// frame model's reader refuses the wall first, naming the pile, its wall and
/// its diameter, before the analysis meets the section.
TEST(CorrosionToTheAxisTest, TheFrameModelNamesThePile)
{
    LoadInstalledCatalogues();
    Project prj = FamilyPier(1);
    for (std::size_t i = 1; i < prj.KuiTable.size(); ++i)
        for (std::size_t j = 1; j < prj.KuiTable[i].size(); ++j) {
            KuiDimRecord& dim = prj.KuiTable[i][j].KuiDim;
            dim.Thick = {dim.Diameter * 0.6, dim.Diameter * 0.6};
        }
    // The splash range under cathodic protection (50 years, 30 of them at 0.9):
    // 23 years' worth of its rate, to 0.55 D, past the axis and short of the wall.
    for (std::size_t j = 1; j < prj.KuiTable[0].size(); ++j) {
        ASSERT_EQ(prj.KuiTable[0][j].KuiFsk.FskProtect[1], 1);
        prj.KuiTable[0][j].KuiFsk.FskRate[1] =
            std::round(0.55 * prj.KuiTable[1][j].KuiDim.Diameter / 23.0 * 1000) / 1000;
    }
    ASSERT_EQ(prj.ServiceLife, 50);
    ASSERT_EQ(prj.CathodicYears, 30);
    ASSERT_EQ(prj.CathodicRate, 0.9);
    const std::string refusal = Frame(prj).refusal;
    EXPECT_NE(refusal.find(kCalFile), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(PileWords(1, 1) + "の" + run_rules::Words(run_rules::kPileThick[0])), std::string::npos)
        << refusal;
    EXPECT_NE(refusal.find(run_rules::Words(run_rules::kPileDiameter)), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(" mm の半分以上で、杭の内側が残りません"), std::string::npos) << refusal;
}

/// The main window names pile n of the analysis ("杭 n") by the frame
/// model's order of the frame's piles: on family piers of both directions,
/// with one pile line and, across the face line (the only direction that
/// studies rows standing together), with a pair of lines in the frame.
TEST(FramePileWordsTest, FollowTheFrameModelsOrder)
{
    LoadInstalledCatalogues();
    for (uint32_t seed = 1; seed <= 12; ++seed)
        for (const bool pair : {false, true}) {
            Project prj = FamilyPier(seed);
            std::vector<ExamPosEntry>& frames =
                prj.CalDirection == StudyDirection::Perp ? prj.ExamPosPerp : prj.ExamPosPara;
            ExamPosEntry* frame = &frames[static_cast<std::size_t>(
                (prj.CalDirection == StudyDirection::Perp ? prj.ExamPosPerpNo : prj.ExamPosParaNo) + 1)];
            const int lines = prj.CalDirection == StudyDirection::Perp ? prj.KuiCountPara() : prj.KuiCountPerp();
            if (pair && (frame->FirstRow >= lines || prj.CalDirection != StudyDirection::Perp)) continue;
            if (pair) {
                // A pair stands at one place: its second row moves to the first's.
                const int first = frame->FirstRow;
                prj.KuiSpanPara.at(static_cast<std::size_t>(first) + 1) = prj.KuiSpanPara.at(first);
                Build_ExamPositions(prj, {prj.KuiCountPara(), prj.KuiCountPerp()});
                for (std::size_t k = 1; k < prj.ExamPosPerp.size(); ++k)
                    if (prj.ExamPosPerp[k].FirstRow == first) prj.ExamPosPerpNo = static_cast<int16_t>(k - 1);
                frame = &prj.ExamPosPerp.at(static_cast<std::size_t>(prj.ExamPosPerpNo) + 1);
            }
            frame->GroupFlag = pair ? 1 : 0;
            testsupport::TempDir dir;
            CPierModel m;
            m.Folder = WriteCalcFolder(dir.path(), prj);
            LoadModelFromCalFile(m);
            std::vector<std::string> modelOrder;
            for (const CKui* kui : m.FramePiles()) modelOrder.push_back(m.PileWords(*kui));
            EXPECT_EQ(FramePileWords(prj), modelOrder) << "seed " << seed << (pair ? ", a pair of lines" : "");
        }
}

}  // namespace run_check_limits_test
