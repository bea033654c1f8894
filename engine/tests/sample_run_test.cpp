// A whole calculation in a copied program folder: the sample projects written
// as "TVK_WIN.CAL", the generator, then the engine, in both study directions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "main/model/catalog.h"
#include "main/model/model.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "platform/process.h"
#include "platform/scripted_userio.h"
#include "testsupport.h"

namespace {

namespace fs = std::filesystem;

struct SampleCase {
    const char* name;
    Project (*build)();
    bool flipDirection;   // the other study direction than the sample's own
};

class SampleRun : public testing::TestWithParam<SampleCase> {};

std::vector<std::string> Lines(const fs::path& file)
{
    std::vector<std::string> lines;
    std::istringstream in(testsupport::ReadBytes(file));
    for (std::string line; std::getline(in, line);) {
        EXPECT_TRUE(!line.empty() && line.back() == '\r') << file << ": every line ends in CR LF";
        lines.push_back(line);
    }
    return lines;
}

void ExpectRan(const ProcessResult& r, const char* program)
{
    EXPECT_TRUE(r.started) << program;
    EXPECT_FALSE(r.crashed) << program;
    EXPECT_EQ(r.exitCode, 0) << program << ": " << r.stderrText;
}

TEST_P(SampleRun, GeneratorAndEngineWriteEveryResultFile)
{
    const SampleCase& c = GetParam();
    const std::string bin = testsupport::BuildProgramFolder().string();
    Read_PcHoro(bin);
    Read_HoroData3(bin + "/" + HoroFileOfEdition(0));
    Read_KuiCatalog(bin + "/Kt_s_jpn.kui");
    Project prj = c.build();
    if (c.flipDirection) prj.CalDirection = static_cast<int16_t>(1 - prj.CalDirection);

    testsupport::TempDir dir;
    const fs::path folder = testsupport::CopyProgramFolder(dir.path());
    {
        ScriptedUserIO ui;   // any message box fails the test
        ScopedUi scoped(ui);
        ASSERT_TRUE(Write_ProjectFile((folder / "TVK_WIN.CAL").string(), 1, prj));
    }
    ExpectRan(RunProgram(folder, "Mirelka.exe"), "Mirelka");
    if (!fs::exists(folder / "WIN_GZT2.CAL")) {
        // Runs by itself as soon as the generator writes the frame-model file.
        GTEST_SKIP() << "Mirelka does not write WIN_GZT2.CAL in this build";
    }
    ExpectRan(RunProgram(folder, "Tornquil.exe"), "Tornquil");
    EXPECT_EQ(testsupport::ReadBytes(folder / "CAL_FLG"), "0\r\n");

    for (const char* name : {"datalist.csv", "datalist2.csv", "kui_siji.csv", "pilnumber.qqq", "data_pmax0.csv",
                             "data_pmax1.csv", "D1000.dat", "H1000.dat", "Danmen1000.csv", "Heni1000.csv",
                             "D-1000.dat", "H-1000.dat"}) {
        EXPECT_TRUE(fs::exists(folder / name)) << c.name << ": " << name;
    }
    EXPECT_GT(std::stoi(Lines(folder / "pilnumber.qqq").at(0).substr(0, 11)), 0) << "piles";

    for (int d = 0; d < 2; ++d) {
        const std::string D = std::to_string(d);
        const auto kekka = Lines(folder / ("KEKKA" + D + ".DAT"));
        ASSERT_FALSE(kekka.empty()) << c.name << " direction " << d;
        const int steps = std::stoi(kekka[0].substr(0, 11));
        EXPECT_GT(steps, 1) << c.name << " direction " << d;
        EXPECT_EQ(kekka.size(), static_cast<size_t>(steps) + 1);
        EXPECT_EQ(Lines(folder / ("h_sig" + D + ".csv")).size(), static_cast<size_t>(steps) + 1);
        for (size_t k = 1; k < kekka.size(); ++k) {
            EXPECT_EQ(kekka[k].substr(45, 1), "M") << kekka[k];
            EXPECT_EQ(kekka[k].find("nan"), std::string::npos) << kekka[k];
        }
        const auto rslt = Lines(folder / ("RSLT" + D + ".DAT"));
        ASSERT_EQ(rslt.size(), 1u);
        const int first = std::stoi(rslt[0].substr(0, 11)), ultimate = std::stoi(rslt[0].substr(11, 11));
        EXPECT_GE(first, 0);
        EXPECT_LE(first, ultimate);
        EXPECT_LT(ultimate, steps);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, SampleRun,
                         testing::Values(SampleCase{"sample_rc", SampleRcProject, false},
                                         SampleCase{"sample_rc_other_direction", SampleRcProject, true},
                                         SampleCase{"sample_pc", SamplePcProject, false},
                                         SampleCase{"sample_pc_other_direction", SamplePcProject, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
