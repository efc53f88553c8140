/*
 * Checks that pools lend released elements again without lending one to two users.
 */
#include "support/engine_test.h"
#include "widgets/pools/object_pool.h"

namespace Tovarin::UI::Widgets {
namespace {

using ObjectPoolTest = Testing::EngineTest;

TEST_F(ObjectPoolTest, AnElementReleasedTwiceIsLentOutOnlyOnce) {
    ObjectPool<int> pool([](int& uses) { ++uses; });
    int& first = pool.Get();
    int& second = pool.Get();

    pool.Release(first);
    pool.Release(second);
    pool.Release(first);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("already released")));
    EXPECT_EQ(pool.CountActive(), 0);

    EXPECT_EQ(&pool.Get(), &second);
    // The last one released comes back first, so this is the first element on its second use. The
    // refused release did not store it again, so the next Get makes a new element with a count of
    // 1.
    EXPECT_EQ(pool.Get(), 2);
    EXPECT_EQ(pool.Get(), 1);
    EXPECT_EQ(pool.CountAll(), 3);
}

TEST_F(ObjectPoolTest, AListComesBackEmptyWithItsCapacity) {
    std::vector<int>& list = ListPool<int>::Get();
    list.resize(100);
    ListPool<int>::Release(list);

    EXPECT_EQ(&ListPool<int>::Get(), &list);
    EXPECT_TRUE(list.empty());
    EXPECT_GE(list.capacity(), 100U);
}

} // namespace
} // namespace Tovarin::UI::Widgets
