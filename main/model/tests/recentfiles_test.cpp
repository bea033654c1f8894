/*
 * Runs the recent-file functions against a map-backed store, so that the stored entries and the
 * menu can both be inspected. Each parameter row seeds the store, loads the menu, adds one path
 * and compares both with the expected order. A separate test loads a store with a gap at entry 1.
 * Store and menu are local to each test, so no state carries over.
 */
#include "main/model/recentfiles.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace recent_files_test {

class MemoryStore : public RecentFileStore {
public:
    std::string Get(int n) const override
    {
        const auto it = values.find(n);
        return it == values.end() ? std::string() : it->second;
    }
    void Set(int n, const std::string& path) override { values[n] = path; }
    // Reads through Get, so an unset slot comes back as an empty string and the result has five
    // elements however few were stored.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> e;
        for (int n = 1; n <= 5; ++n) e.push_back(Get(n));
        return e;
    }
    std::map<int, std::string> values;
};

struct AddCase {
    std::vector<std::string> before;  // RecentFile1..
    std::string path;
    // Needs all five elements, padded with "", because it is compared whole with Entries() and
    // indexed up to 3.
    std::vector<std::string> after;  // RecentFile1..5
    const char* why;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of AddCase.
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.why; }
class AddRecentFileTest : public testing::TestWithParam<AddCase> {};

TEST_P(AddRecentFileTest, PutsThePathOnTopAndKeepsFour)
{
    const AddCase& c = GetParam();
    MemoryStore store;
    // Slots count from 1 and the vector from 0: before[2], "/3", goes to slot 3.
    for (std::size_t i = 0; i < c.before.size(); ++i) store.Set(static_cast<int>(i) + 1, c.before[i]);
    RecentFileMenu menu;
    Load_RecentFiles(store, menu);
    Add_RecentFile(store, menu, c.path);
    EXPECT_EQ(store.Entries(), c.after) << c.why;
    for (int k = 1; k <= 4; ++k) {
        if (c.after[k - 1].empty()) continue;
        EXPECT_EQ(menu.Caption[k], c.after[k - 1]) << c.why;
        EXPECT_TRUE(menu.Visible[k]) << c.why;
    }
    EXPECT_FALSE(menu.Visible[5]) << "the fifth item is never used";
}

INSTANTIATE_TEST_SUITE_P(
    Order, AddRecentFileTest,
    testing::Values(
        AddCase{{}, "/p/a.qsb", {"/p/a.qsb", "", "", "", ""}, "first entry of an empty list"},
        AddCase{{"/1", "/2", "/3", "/4"}, "/3", {"/3", "/1", "/2", "/4", ""}, "opening entry 3 gives 3, 1, 2, 4"},
        AddCase{{"/1", "/2", "/3", "/4"}, "/1", {"/1", "/2", "/3", "/4", ""}, "entry 1 again changes nothing"},
        AddCase{{"/1", "/2", "/3", "/4"}, "/5", {"/5", "/1", "/2", "/3", ""}, "a fifth file pushes the oldest out"},
        AddCase{{"/1", "/2"}, "/9", {"/9", "/1", "/2", "", ""}, "a short list grows by one"},
        AddCase{{"/p/A.qsb"}, "/p/a.qsb", {"/p/a.qsb", "/p/A.qsb", "", "", ""}, "the search is case-sensitive"}));

TEST(LoadRecentFiles, EmptyListLeavesTheDesignCaptionsHidden)
{
    MemoryStore store;
    store.Set(2, "/orphan.qsb");  // without entry 1 the list counts as empty
    RecentFileMenu menu;
    Load_RecentFiles(store, menu);
    EXPECT_EQ(menu.Caption[1], "RecentFile1");
    EXPECT_FALSE(menu.Visible[1]);
    EXPECT_FALSE(menu.Visible[2]);
}

}  // namespace recent_files_test
