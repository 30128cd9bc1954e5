#include "assets/worldmap/game_game_component_register_pools.h"

#include <gtest/gtest.h>

#include "assets/pools/list_pool.h"

namespace {

TEST(GameGameComponentRegisterPools, AReleasedRegisterGivesItsListsBackAndIsReused) {
    auto& lists = GameMap::Core::ListPool<GameComponentCallback>::s_ListPool();
    IGameComponentRegister* reg = GameGameComponentRegisterPools::Get();
    for (int step = 0; step < 8; ++step)
        reg->List(static_cast<GameComponentStep>(step)).push_back([] {});
    auto* concrete = dynamic_cast<GameComponentRegister*>(reg);
    ASSERT_NE(concrete, nullptr);
    EXPECT_EQ(concrete->HeldLists(), 8u);
    const int idleBefore = lists.countInactive();
    GameGameComponentRegisterPools::Release(reg);
    EXPECT_EQ(concrete->HeldLists(), 0u);  // recycled on the way in
    EXPECT_EQ(lists.countInactive(), idleBefore + 8);
    GameGameComponentRegisterPools::Release(reg);  // a second release changes nothing
    EXPECT_EQ(lists.countInactive(), idleBefore + 8);
    IGameComponentRegister* again = GameGameComponentRegisterPools::Get();
    EXPECT_EQ(again, reg);
    EXPECT_TRUE(again->List(GameComponentStep::Update).empty());  // the pool's list comes back empty
    GameGameComponentRegisterPools::Release(again);
}

}  // namespace
