// The main of every test program: GoogleTest's, with the shard ctest asks for.
#include "platform/testsupport/shards.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!testsupport::SelectShard()) return 2;
    return RUN_ALL_TESTS();
}
