#include "engine/record_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tornquil {
namespace record_store_test {

/// A record of 300 kB, so that a few of them fill a block, counting the
/// records alive.
struct Bulky {
    explicit Bulky(int id, int& alive)
        : Id(id),
          Alive(&alive)
    {
        ++*Alive;
        Payload[0] = Payload[kWords - 1] = id;
    }
    ~Bulky() { --*Alive; }
    static constexpr int kWords = 300 * 1024 / 8;
    int Id;
    int* Alive;
    std::int64_t Payload[kWords];
};

// Records keep their addresses and values while later ones fill new blocks,
// lie one after the other within a block, and are destroyed once each with
// the store (and with the store they were moved into, not the emptied one).
TEST(RecordStore, RecordsStayWhereTheyWereMade)
{
    constexpr int kRecords = 100;  // about 30 MB: several blocks
    int alive = 0;
    {
        RecordStore<Bulky> moved;
        {
            RecordStore<Bulky> store;
            std::vector<Bulky*> made;
            for (int k = 0; k < kRecords; ++k) made.push_back(store.Add(k, alive));
            EXPECT_EQ(alive, kRecords);
            EXPECT_EQ(store.Size(), static_cast<std::size_t>(kRecords));
            int neighbours = 0;
            for (int k = 0; k < kRecords; ++k) {
                EXPECT_EQ(made[k]->Id, k);
                EXPECT_EQ(made[k]->Payload[0], k);
                EXPECT_EQ(made[k]->Payload[Bulky::kWords - 1], k) << "a later record overwrote this one";
                if (k > 0 && made[k] == made[k - 1] + 1) ++neighbours;
            }
            EXPECT_GE(neighbours, kRecords / 2) << "records of one block lie one after the other";
            EXPECT_LT(neighbours, kRecords - 1) << "the records took more than one block";
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made[0]) % kHugePageBytes, 0u) << "a block starts a huge page";
            moved = std::move(store);
            EXPECT_EQ(made[kRecords - 1]->Id, kRecords - 1) << "a move keeps the records where they are";
        }
        EXPECT_EQ(alive, kRecords) << "the emptied store destroyed records it no longer holds";
    }
    EXPECT_EQ(alive, 0);
}

}  // namespace record_store_test
}  // namespace tornquil
