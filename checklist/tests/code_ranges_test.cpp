// Wessary refuses every switch and code of the calculation file outside the
// range that the project-file reader and Mirelka give it, naming the value:
// a sample written with one code just below or just above its range ends the
// read instead of printing the value as if it were valid.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "checklist/checklist_data.h"
#include "common/cal_codes.h"
#include "common/exchange_files.h"
#include "common/run_rules.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "testsupport.h"

namespace code_ranges_test {

using SetCode = std::function<void(Project&, int16_t)>;

/// Sets `code` in every record of the pile table.
SetCode EveryPile(std::function<void(KuiRecord&, int16_t)> set)
{
    // `set` is captured by value, because the returned function is stored in a table row and runs
    // long after this call has ended.
    return [set](Project& p, int16_t code) {
        for (auto& row : p.KuiTable)
            for (KuiRecord& kui : row) set(kui, code);
    };
}

/// Sets `code` in every slot of an array field of every pile.
template <class Array>
SetCode EveryPileSlot(Array KuiRecord::*part, std::function<int16_t*(Array&, std::size_t)> at, std::size_t slots)
{
    return EveryPile([=](KuiRecord& kui, int16_t code) {
        for (std::size_t s = 0; s < slots; ++s) *at(kui.*part, s) = code;
    });
}

/// Sets `code` on every concentrated load of every case.
SetCode EveryLoad(std::array<int16_t, kMaxLoadCount + 1> ConcLoad::*field)
{
    // The member pointer lets one helper serve both crane codes of a load. Filling the whole array
    // spares the test from knowing which slots the sample uses.
    return [field](Project& p, int16_t code) {
        for (ConcLoad& loads : p.Gaibu.Loads) (loads.*field).fill(code);
    };
}

// One code under test: a sample to start from, how to put a value into it, and the range whose
// ends and nearest outside values are tried. `range.what` is also the wording looked for in the
// message.
struct CodeRow {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters,
    // digits and underscores.
    const char* name;
    // A function rather than a finished project, so that the samples are built when a test runs,
    // after SetUp has loaded the catalogues.
    Project (*build)();
    SetCode set;
    CodeRange range;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of CodeRow.
// Without it a failing row would be shown as raw bytes.
void PrintTo(const CodeRow& c, std::ostream* os) { *os << c.name; }

namespace c = cal_codes;

// A row works only if its sample writes the code into the calculation file and the reader looks at
// it there; otherwise the values outside the range would go unnoticed and the first test would
// fail. Keep this in mind when choosing between the two samples for a new row. The enum fields are
// set by cast, so that numbers outside the range can be stored as well.
const CodeRow kRows[] = {
    {"PierType", SampleRcProject, [](Project& p, int16_t v) { p.PierType = static_cast<PierKind>(v); }, c::PierType},
    {"BatterPileFlag", SampleRcProject, [](Project& p, int16_t v) { p.BatterPileFlag = v; }, c::BatterPileFlag},
    {"CalMethod", SampleRcProject, [](Project& p, int16_t v) { p.CalMethod = v; }, c::CalMethod},
    {"DesignMethod", SampleRcProject, [](Project& p, int16_t v) { p.DesignMethod = v; }, c::DesignMethod},
    {"CalDirection",
     SampleRcProject,
     [](Project& p, int16_t v) { p.CalDirection = static_cast<StudyDirection>(v); },
     c::CalDirection},
    {"ThetaMethod", SampleRcProject, [](Project& p, int16_t v) { p.ThetaMethod = v; }, c::ThetaMethod},
    {"SlabMode", SampleRcProject, [](Project& p, int16_t v) { p.SlabMode = v; }, c::SlabMode},
    {"SlabJointNear", SampleRcProject, [](Project& p, int16_t v) { p.SlabJoint[0] = v; }, c::SlabJoint},
    {"SlabJointFar", SampleRcProject, [](Project& p, int16_t v) { p.SlabJoint[1] = v; }, c::SlabJoint},
    {"RoundMethod", SamplePcProject, [](Project& p, int16_t v) { p.RoundMethod = v; }, c::RoundMethod},
    {"FskProtect",
     SampleRcProject,
     EveryPile([](KuiRecord& k, int16_t v) { k.KuiFsk.FskProtect.fill(v); }),
     c::FskProtect},
    {"FskLimitMode",
     SampleRcProject,
     EveryPile([](KuiRecord& k, int16_t v) { k.KuiFsk.FskLimitMode.fill(v); }),
     c::FskLimitMode},
    {"BeamSectMode", SamplePcProject, [](Project& p, int16_t v) { p.Jobuko.BeamSectMode = v; }, c::BeamSectMode},
    {"HoroJoint", SamplePcProject, [](Project& p, int16_t v) { p.Jobuko.HoroJoint = v; }, c::HoroJoint},
    {"CurbPatternSea", SamplePcProject, [](Project& p, int16_t v) { p.Jobuko.Curb[0].Pattern = v; }, c::CurbPattern},
    {"CurbPatternLand", SamplePcProject, [](Project& p, int16_t v) { p.Jobuko.Curb[1].Pattern = v; }, c::CurbPattern},
    {"KuiTipCond", SampleRcProject, [](Project& p, int16_t v) { p.KuiTipCond = v; }, c::KuiTipCond},
    {"KuiLengthMode", SampleRcProject, [](Project& p, int16_t v) { p.KuiLengthMode = v; }, c::KuiLengthMode},
    {"KuiHeadCut", SampleRcProject, [](Project& p, int16_t v) { p.KuiHeadCut = v; }, c::KuiHeadCut},
    {"BucklingMethod", SampleRcProject, [](Project& p, int16_t v) { p.BucklingMethod = v; }, c::BucklingMethod},
    {"KuiTiltDir", SampleRcProject, [](Project& p, int16_t v) { p.KuiTiltDir = v; }, c::KuiTiltDir},
    {"KuiSelfWeight", SampleRcProject, [](Project& p, int16_t v) { p.KuiSelfWeight = v; }, c::KuiSelfWeight},
    {"RigidZone", SampleRcProject, [](Project& p, int16_t v) { p.RigidZone = v; }, c::RigidZone},
    {"KuiType", SampleRcProject, EveryPile([](KuiRecord& k, int16_t v) { k.KuiDim.KuiType.fill(v); }), c::KuiType},
    {"KuiWeightModePush", SampleRcProject, [](Project& p, int16_t v) { p.KuiWeightMode[0] = v; }, c::KuiWeightMode},
    {"KuiWeightModePull", SampleRcProject, [](Project& p, int16_t v) { p.KuiWeightMode[1] = v; }, c::KuiWeightMode},
    {"DrivingMethod", SampleRcProject, [](Project& p, int16_t v) { p.DrivingMethod = v; }, c::DrivingMethod},
    {"NakaboriCode", SampleRcProject, [](Project& p, int16_t v) { p.NakaboriCode = v; }, c::NakaboriCode},
    {"NakaboriMethod", SampleRcProject, [](Project& p, int16_t v) { p.NakaboriMethod = v; }, c::NakaboriMethod},
    {"NegFriction", SampleRcProject, [](Project& p, int16_t v) { p.NegFriction = v; }, c::NegFriction},
    {"PassiveFormula",
     SampleRcProject,
     [](Project& p, int16_t v) { p.DosoFactors.PassiveFormula = v; },
     c::PassiveFormula},
    {"WallFrictionRule",
     SampleRcProject,
     [](Project& p, int16_t v) { p.DosoFactors.WallFrictionRule = v; },
     c::WallFrictionRule},
    {"SkinFriction",
     SampleRcProject,
     EveryPile([](KuiRecord& k, int16_t v) { k.KuiDoso.SkinFriction = v; }),
     c::SkinFriction},
    {"BearingLayer",
     SampleRcProject,
     EveryPile([](KuiRecord& k, int16_t v) { k.KuiDoso.BearingLayer.fill(v); }),
     c::BearingLayer},
    {"KhMethod",
     SampleRcProject,
     EveryPile([](KuiRecord& k, int16_t v) { k.KuiDoso.KhMethod.fill(v); }),
     // Refused by the soil screen's field, as the run check refuses it.
     CodeRange{c::KhMethodCode.low, c::KhMethodCode.high, run_rules::kLayerKhMethod.caption}},
    {"BerthMode", SampleRcProject, [](Project& p, int16_t v) { p.Gaibu.BerthMode = v; }, c::BerthMode},
    {"CraneStatePerpendicular",
     SampleRcProject,
     [](Project& p, int16_t v) { p.Gaibu.CraneState[0] = v; },
     c::CraneState},
    {"CraneEqStateParallel",
     SampleRcProject,
     [](Project& p, int16_t v) { p.Gaibu.CraneEqState[1] = v; },
     c::CraneState},
    {"MomentFlag", SampleRcProject, [](Project& p, int16_t v) { p.Gaibu.MomentFlag.fill(v); }, c::MomentFlag},
    {"LoadCraneFlag", SampleRcProject, EveryLoad(&ConcLoad::CraneFlag), c::CraneFlag},
    {"LoadCraneState", SampleRcProject, EveryLoad(&ConcLoad::CraneState), c::CraneState},
    {"DeckMemberAttr",
     SampleRcProject,
     [](Project& p, int16_t v) {
         // Every attribute of every group gets the value, so the outcome does not hang on which of
         // them the sample's deck uses.
         for (auto& group : p.Jobuko.BlockModel.MemberAttr)
             for (auto& row : group) row.fill(v);
     },
     c::MemberAttr},
    {"BeamHorizontalAttr",
     SamplePcProject,
     [](Project& p, int16_t v) { p.Jobuko.BlockModel.BeamAttr[0] = v; },
     c::MemberAttr},
    {"BeamVerticalAttr",
     SamplePcProject,
     [](Project& p, int16_t v) { p.Jobuko.BlockModel.BeamAttr[1] = v; },
     c::MemberAttr},
};

/// The message of Wessary's read of `prj` written as the calculation file;
/// empty when the read goes through.
std::string Refusal(const Project& prj)
{
    testsupport::TempDir dir;
    // The writer works on a copy, so the caller's project stays as it was built; the examined-case
    // test relies on that when it adjusts the case number afterwards.
    Project written = prj;
    ScriptedUserIO ui;  // any message box fails the test
    ScopedUi scoped(ui);
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void. After a failed write the read is still tried.
    EXPECT_TRUE(Write_ProjectFile((dir / kCalFile).string(), 1, written));
    CCheckListData data;
    // Must come before ReadCalFile, which looks for the file in Folder; the default is the current
    // folder.
    data.Folder = dir.path();
    try {
        // Only a std::runtime_error counts as a refusal. An exception of another kind leaves this
        // function and fails the test that called it.
        data.ReadCalFile();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

class CodeRangeTest : public testing::TestWithParam<CodeRow> {
protected:
    // Runs before each test of each row, and so before the sample is built and read. The plain
    // tests further down have no fixture and load the catalogues themselves.
    void SetUp() override { LoadInstalledCatalogues(); }
};

TEST_P(CodeRangeTest, ValuesJustOutsideTheRangeAreRefused)
{
    const CodeRow& row = GetParam();
    // The nearest values on either side catch a limit that is off by one: a range from 0 to 2
    // would be tried with -1 and 3.
    for (const int code : {row.range.low - 1, row.range.high + 1}) {
        // Built anew for each value, so that nothing set for the first one is left over in the
        // second.
        Project prj = row.build();
        row.set(prj, static_cast<int16_t>(code));
        const std::string message = Refusal(prj);
        // The text must name this code and this value, so a read that ends for some other reason
        // does not pass as the refusal. The blank before the number and the words after it enclose
        // it: a message about 13 does not match when 3 was written.
        EXPECT_NE(message.find(std::string(row.range.what) + " " + std::to_string(code) + " は扱えません"),
                  std::string::npos)
            << row.name << " " << code << ": \"" << message << "\"";
    }
}

TEST_P(CodeRangeTest, TheEndsOfTheRangeAreRead)
{
    const CodeRow& row = GetParam();
    // A range with a single value is tried twice with the same number, which does no harm.
    for (const int code : {row.range.low, row.range.high}) {
        Project prj = row.build();
        row.set(prj, static_cast<int16_t>(code));
        const std::string message = Refusal(prj);
        // The message need not be empty, it must only not name this code. An end value may clash
        // with other settings of the sample, and a refusal on that account says nothing about the
        // range.
        EXPECT_EQ(message.find(row.range.what), std::string::npos) << row.name << " " << code << ": " << message;
    }
}

// The function supplies the last part of the test name, as in
// "Codes/CodeRangeTest.TheEndsOfTheRangeAreRead/PierType"; by default it would be a bare index.
INSTANTIATE_TEST_SUITE_P(Codes, CodeRangeTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<CodeRow>& row) { return std::string(row.param.name); });

struct CaseRow {
    // Only printed with a failure and not part of a test name, so it may hold blanks and commas.
    const char* name;
    // 0 is the perpendicular and 1 the parallel direction.
    int16_t direction;
    int16_t shownCase;  // written as is or moved by 6 into the direction
    bool examined;
};

TEST(ExaminedCaseTest, OnlyTheCasesTheScreenOffersAreRead)
{
    LoadInstalledCatalogues();
    const CaseRow rows[] = {
        {"normal, perpendicular: not offered, refused by the screen's field", 0, 0, false},
        {"seismic, perpendicular", 0, 1, true},
        {"crane, perpendicular: not offered", 0, 2, false},
        {"crane and seismic, parallel", 1, 3, true},
        {"traction, perpendicular: not offered", 0, 4, false},
        {"traction in the parallel direction: written as 10, a case of no direction", 1, 4, false},
        {"berthing in the parallel direction: written as 11", 1, 5, false},
    };
    for (const CaseRow& row : rows) {
        Project prj = SamplePcProject();
        prj.CalDirection = ToStudyDirection(row.direction).value();
        prj.GaibuCaseNo = row.shownCase;
        // The read comes before the adjustment, so prj still holds the number as the screen shows
        // it. Adjusting it afterwards gives the number that the message should quote: case 4 in
        // the parallel direction becomes 10, while case 2 in the perpendicular one stays 2.
        const std::string message = Refusal(prj);
        Adjust_GaibuCaseNo(prj);  // as written
        // Three outcomes: an examined case reads without any message; case 0 is refused in the
        // words of the screen's field; the others are refused as a load case, with the number as
        // written.
        if (row.examined)
            EXPECT_EQ(message, "") << row.name;
        else if (row.shownCase == 0)
            EXPECT_NE(message.find(run_rules::Words(run_rules::kExaminedCase) + " 0 "), std::string::npos)
                << row.name << ": \"" << message << "\"";
        else
            EXPECT_NE(message.find(std::string(c::kLoadCaseWhat) + " " + std::to_string(prj.GaibuCaseNo)),
                      std::string::npos)
                << row.name << ": \"" << message << "\"";
    }
}

TEST(CountLimitTest, SoilLayersAndLoadsBeyondTheScreensGridsAreRefused)
{
    // The grids hold 20 rows; the reader and Mirelka refuse more, and so does Wessary.
    LoadInstalledCatalogues();
    // `from` is the piece of the written file to replace and `to` its replacement. Both are
    // equally long, 21 taking the place of one blank and the 2, so the rest of the file keeps its
    // position.
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } rows[] = {{"          2     $土層数", "         21     $土層数", "土層数 21 が 0～20 の範囲外です"},
                {"$集中荷重\r\n          2", "$集中荷重\r\n         21", "集中荷重の数 21 が 0～20 の範囲外です"}};
    for (const auto& row : rows) {
        testsupport::TempDir dir;
        Project prj = SampleRcProject();
        ScriptedUserIO ui;
        ScopedUi scoped(ui);
        // Fatal here, since without the file there is nothing to edit; the test body returns void,
        // so ASSERT is allowed.
        ASSERT_TRUE(Write_ProjectFile((dir / kCalFile).string(), 1, prj));
        std::string bytes = testsupport::ReadBytes(dir / kCalFile);
        // The source literals are UTF-8 and the file is CP932, so the search would fail on the
        // Japanese words without this conversion.
        const std::string from = Utf8ToCp932(row.from);
        const std::size_t at = bytes.find(from);
        // Shows at once when the sample no longer has two layers or two loads, or the layout of
        // the file has changed; replace would otherwise throw for npos.
        ASSERT_NE(at, std::string::npos) << row.from;
        // Only the count changes and the rows below it remain two, so the expected message has to
        // come from the check of the count itself.
        testsupport::WriteBytes(dir / kCalFile, bytes.replace(at, from.size(), Utf8ToCp932(row.to)));
        CCheckListData data;
        data.Folder = dir.path();
        try {
            data.ReadCalFile();
            // Reached only when the read throws nothing. The failure is not fatal, so the other
            // row is still tried.
            ADD_FAILURE() << "accepted: " << row.to;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace code_ranges_test
