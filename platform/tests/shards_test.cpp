/*
 * Checks the two steps that divide tests into shards: ShardGroup derives a group from a test's
 * name, and ShardTests returns the names that belong to one shard index out of a count. The tests
 * call the second step for each index in turn and join the results again, so that a lost, doubled
 * or split test shows. Both checks of ShardTests work on the list of 20 tests that Registered
 * builds.
 */
#include "shards.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace shards_test {

using testsupport::ShardGroup;
using testsupport::ShardTest;
using testsupport::ShardTests;

struct GroupCase {
    const char* name;
    bool hasParameter;
    const char* group;
};

TEST(ShardGroupTest, NamedParameterGroupsItsTests)
{
    // The part after the last slash is the group when it names a parameter. With a bare index such
    // as 3, or without a parameter, the whole name is the group, even if it holds slashes.
    const GroupCase cases[] = {
        {"Seeds/PierFamilyTest.ChainRuns/seed560", true, "seed560"},
        {"Piers/FigureLabelsTest.FrameModel/close_rows", true, "close_rows"},
        {"Modes/ReadModeTest.TellsTheFreeMotion/3", true, "Modes/ReadModeTest.TellsTheFreeMotion/3"},
        {"TempDirTest.IsFreshAndRemovedAfterwards", false, "TempDirTest.IsFreshAndRemovedAfterwards"},
        {"Typed/0.Name/x", false, "Typed/0.Name/x"},
    };
    for (const GroupCase& c : cases) EXPECT_EQ(ShardGroup(c.name, c.hasParameter), c.group) << c.name;
}

// Three piers' tests interleaved as GoogleTest registers them, and tests of
// no parameter between them.
std::vector<ShardTest> Registered()
{
    std::vector<ShardTest> tests;
    for (const char* test : {"A", "B", "C", "D"}) {
        for (const char* pier : {"seed1", "seed2", "seed3", "sample_rc"})
            tests.push_back({std::string("Seeds/T.") + test + "/" + pier, pier});
        tests.push_back({std::string("Plain.") + test, std::string("Plain.") + test});
    }
    return tests;
}

TEST(ShardTestsTest, EveryTestInOneShardWithItsGroup)
{
    const std::vector<ShardTest> tests = Registered();
    for (int count = 1; count <= 5; ++count) {
        std::map<std::string, int> shardOf;
        std::vector<std::size_t> sizes;
        for (int index = 0; index < count; ++index) {
            const std::vector<std::string> names = ShardTests(tests, count, index);
            sizes.push_back(names.size());
            for (const std::string& name : names)
                EXPECT_TRUE(shardOf.emplace(name, index).second) << name << " in two shards of " << count;
        }
        // Has to stop the test on a mismatch: shardOf[test.name] below would insert shard 0 for a
        // name no shard returned and hide the gap.
        ASSERT_EQ(shardOf.size(), tests.size()) << count << " shards";
        std::map<std::string, int> groupShard;
        for (const ShardTest& test : tests) {
            // emplace keeps the shard of the group's first test, and each later test of the group
            // is compared with it.
            const auto [at, isNew] = groupShard.emplace(test.group, shardOf[test.name]);
            EXPECT_EQ(at->second, shardOf[test.name]) << test.group << " split over shards of " << count;
        }
        // Groups of four and of one: no shard more than a group's size
        // beyond another.
        EXPECT_LE(*std::max_element(sizes.begin(), sizes.end()) - *std::min_element(sizes.begin(), sizes.end()), 4u)
            << count << " shards";
    }
}

TEST(ShardTestsTest, KeepsTheRegisteredOrder)
{
    const std::vector<ShardTest> tests = Registered();
    const std::vector<std::string> all = ShardTests(tests, 1, 0);
    ASSERT_EQ(all.size(), tests.size());
    for (std::size_t k = 0; k < tests.size(); ++k) EXPECT_EQ(all[k], tests[k].name);
    // Eight groups fill at most eight of 30 shards; an index left over gives an empty list, not an
    // error.
    EXPECT_TRUE(ShardTests(tests, 30, 29).empty());
}

}  // namespace shards_test
