// A test program's tests split into shards that ctest runs side by side.
// Tests of one parameter (one pier, one seed) stay in one shard: they share
// what the program makes once for that parameter (a pier's whole run through
// the child programs), which a split would make again in every shard.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ShardTest {
    std::string name;   // "Suite.Test", as a filter names it
    std::string group;  // tests of one group share a shard
};

/// The names of shard `index` (from 0) of `count`, in their order. The
/// groups are dealt out whole in the order they first appear, each to the
/// shard that holds the fewest tests so far (the lowest such index).
std::vector<std::string> ShardTests(const std::vector<ShardTest>& tests, int count, int index);

/// The group of a test: the parameter's name for a value-parameterized test
/// named by it ("Suite.Test/seed12" -> "seed12"); the test's own name for
/// any other, an index-named parameter included ("Suite.Test/3").
std::string ShardGroup(const std::string& name, bool hasParameter);

/// In a program started with QSB_TEST_SHARDS=n and QSB_TEST_SHARD=k
/// (0 <= k < n): sets the test filter to shard k's tests. Call after
/// InitGoogleTest. Returns false, with a message, when the two are not such
/// numbers; a filter given on the command line runs as given.
bool SelectShard();

}  // namespace testsupport
