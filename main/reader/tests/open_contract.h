// What opening a damaged file must do, for the reader's and the importer's
// fuzzing guards: over a project read before, either take the file, and then
// the writer writes the model back (never an infinity or a NaN, never a value
// too wide for its field), or refuse it with one message and leave the
// project and the caption as they were.
#pragma once

#include "common/printf_text.h"
#include "main/model/writer.h"
#include "mutator.h"
#include "platform/line_ends.h"
#include "platform/scripted_userio.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace open_contract {

using OpenFunction = bool (*)(const std::string& path, Project& prj);

constexpr float kProgramVersion = 21200;

/// Damages originals[seed % size] with the seeded mutator into `dir` and
/// opens it with `open` over originals[0]; `notices` is how many boxes a
/// sound open may show (the importer's notices).
inline void ExpectRefusedOrWritable(OpenFunction open, const std::vector<std::filesystem::path>& originals,
                                    const std::filesystem::path& dir, int seed, std::size_t notices)
{
    const std::filesystem::path& original = originals[static_cast<std::size_t>(seed) % originals.size()];
    std::string what;
    const std::string damaged =
        testsupport::Mutator(static_cast<std::uint32_t>(seed)).Mutate(testsupport::ReadBytes(original), what);
    const std::filesystem::path file = dir / ("seed" + std::to_string(seed) + original.extension().string());
    testsupport::WriteBytes(file, damaged);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + original.filename().string() + ": " + what + " (" +
                 file.string() + ")");

    App = ProgramState{};
    App.DataVersion = kProgramVersion;
    App.DataFileName = "open" + original.extension().string();
    ScriptedUserIO ui;
    ScopedUi scope(ui);
    Project prj;
    for (std::size_t box = 0; box < notices; ++box) ui.Expect(MsgAnswer::Ok);
    ASSERT_TRUE(open(originals[0].string(), prj));
    const Project before = prj;
    const std::string caption = App.Caption;
    const std::size_t shown = ui.shown().size();

    for (std::size_t box = 0; box <= notices; ++box) ui.Expect(MsgAnswer::Ok);
    if (!open(file.string(), prj)) {
        EXPECT_GE(ui.shown().size(), shown + 1);
        EXPECT_LE(ui.shown().size(), shown + 1 + notices);
        EXPECT_TRUE(prj == before);
        EXPECT_EQ(App.Caption, caption);
        return;
    }
    EXPECT_LE(ui.shown().size(), shown + notices);
    try {
        std::string text;
        for (const std::string& line : Build_ProjectFileLines(prj, kProgramVersion)) text += line + "\n";
        EXPECT_FALSE(HasNonFiniteField(text));
    } catch (const ProjectValueError& refused) {
        ADD_FAILURE() << "opened a value the save refuses: " << refused.what();
    } catch (const ProjectFieldError& refused) {
        EXPECT_STRNE(refused.what(), "");  // the save names the field and stops
    }
}

/// Opens `original` with the line ends `kind` (the mixed ones at a line the
/// seed picks) over a project read before: line ends of one kind read as the
/// original does, with its notices; any other kind is refused with one
/// message naming the line, and the project stays as it was.
inline void ExpectLineEndsReadAlikeOrRefused(OpenFunction open, const std::filesystem::path& original,
                                             testsupport::LineEndKind kind, const std::filesystem::path& dir, int seed,
                                             std::size_t notices)
{
    const testsupport::LineEndDamage damage =
        testsupport::Mutator(static_cast<std::uint32_t>(seed)).DamageLineEnds(testsupport::ReadBytes(original), kind);
    const std::filesystem::path file = dir / ("ends" + std::to_string(seed) + original.extension().string());
    testsupport::WriteBytes(file, damage.bytes);
    SCOPED_TRACE(original.filename().string() + ": " + damage.what);

    App = ProgramState{};
    App.DataVersion = kProgramVersion;
    App.DataFileName = "open" + original.extension().string();
    ScriptedUserIO ui;
    ScopedUi scope(ui);
    for (std::size_t box = 0; box < 2 * notices + 1; ++box) ui.Expect(MsgAnswer::Ok);
    Project sound;
    ASSERT_TRUE(open(original.string(), sound));
    const std::size_t shown = ui.shown().size();

    Project prj = sound;
    const std::string caption = App.Caption;
    if (damage.oneKind) {
        Project fresh;
        ASSERT_TRUE(open(file.string(), fresh)) << ui.shown().back().text;
        EXPECT_TRUE(fresh == sound);
        EXPECT_EQ(ui.shown().size(), 2 * shown);
        return;
    }
    EXPECT_FALSE(open(file.string(), prj));
    ASSERT_EQ(ui.shown().size(), shown + 1);
    EXPECT_NE(ui.shown().back().text.find(std::string("行目: ") + kMixedLineEnds), std::string::npos)
        << ui.shown().back().text;
    EXPECT_TRUE(prj == sound);
    EXPECT_EQ(App.Caption, caption);
}

}  // namespace open_contract
