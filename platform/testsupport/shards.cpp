/*
 * Picks the tests that one process of a sharded run executes and sets them as the GoogleTest
 * filter. SelectShard reads the shard numbers from the environment, lists the registered tests
 * with their groups, and lets ShardTests deal the groups out. The processes do not talk to each
 * other: each computes the whole split and keeps its own part, so the split must depend only on
 * the test list and the count.
 */
#include "shards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace testsupport {

std::vector<std::string> ShardTests(const std::vector<ShardTest>& tests, int count, int index)
{
    // Sizes are counted first, because a group is dealt out whole when its first test turns up.
    std::map<std::string, std::size_t> groupSize;
    for (const ShardTest& test : tests) ++groupSize[test.group];
    std::map<std::string, int> shardOf;
    std::vector<std::size_t> sizes(static_cast<std::size_t>(std::max(count, 1)), 0);
    std::vector<std::string> mine;
    for (const ShardTest& test : tests) {
        auto [at, isNew] = shardOf.try_emplace(test.group, 0);
        // With two shards and groups a (2 tests), b (1) and c (1), a goes to shard 0, then b and c
        // both go to shard 1, which holds 0 and then 1 against 2.
        if (isNew) {
            const auto fewest = std::min_element(sizes.begin(), sizes.end());
            at->second = static_cast<int>(fewest - sizes.begin());
            *fewest += groupSize[test.group];
        }
        if (at->second == index) mine.push_back(test.name);
    }
    return mine;
}

std::string ShardGroup(const std::string& name, bool hasParameter)
{
    // A typed test's name has a slash too ("Suite/0.Test"), so the slash alone does not prove a
    // parameter.
    const std::size_t slash = name.rfind('/');
    if (!hasParameter || slash == std::string::npos) return name;
    const std::string parameter = name.substr(slash + 1);
    const bool index = !parameter.empty() && parameter.find_first_not_of("0123456789") == std::string::npos;
    return index ? name : parameter;
}

namespace {

bool ReadCount(const char* text, int& value)
{
    char* end = nullptr;
    const long read = std::strtol(text, &end, 10);
    // Refuses empty text and trailing characters; the upper limit also catches overflow, where
    // strtol returns LONG_MAX. On failure `value` stays as it was.
    if (end == text || *end != '\0' || read < 0 || read > 1000) return false;
    value = static_cast<int>(read);
    return true;
}

}  // namespace

bool SelectShard()
{
    const char* countText = std::getenv("QSB_TEST_SHARDS");
    const char* indexText = std::getenv("QSB_TEST_SHARD");
    if (countText == nullptr && indexText == nullptr) return true;
    int count = 0, index = 0;
    if (countText == nullptr || indexText == nullptr || !ReadCount(countText, count) || !ReadCount(indexText, index) ||
        count < 1 || index >= count) {
        std::fprintf(stderr,
                     "QSB_TEST_SHARDS=%s QSB_TEST_SHARD=%s: not a shard count and an index below it\n",
                     countText ? countText : "(none)",
                     indexText ? indexText : "(none)");
        return false;
    }
    // The programs a test starts do not see them.
    unsetenv("QSB_TEST_SHARDS");
    unsetenv("QSB_TEST_SHARD");
    // The variables are already cleared here, so child programs do not inherit them even when a
    // filter was given.
    if (GTEST_FLAG_GET(filter) != "*") return true;

    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    std::vector<ShardTest> tests;
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            const std::string name = std::string(suite.name()) + "." + info.name();
            tests.push_back({name, ShardGroup(name, info.value_param() != nullptr)});
        }
    }
    std::string filter;
    for (const std::string& name : ShardTests(tests, count, index)) filter += (filter.empty() ? "" : ":") + name;
    // With more shards than groups a shard can come out empty; "-*" excludes every test, so it
    // runs none.
    GTEST_FLAG_SET(filter, filter.empty() ? "-*" : filter);
    return true;
}

}  // namespace testsupport
