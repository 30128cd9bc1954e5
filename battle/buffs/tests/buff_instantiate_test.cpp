// The pooled scene objects the unit-making effect classes ask the factory for, from a real pool
// reading model templates from an asset folder.
#include <gtest/gtest.h>

#include "assets/pool_manager.h"
#include "assets/tests/pool_fixture.h"
#include "battle/buffs/buff_factory.h"
#include "platform/core/game_object.h"

namespace {

class BuffInstantiateTest : public asset_test::PoolFixture {
protected:
    // Asks the factory and runs frames until the callback came (at most three).
    engine::GameObject* Instantiate(const std::string& model, const std::string& variant, int& calls) {
        engine::GameObject* got = nullptr;
        BuffFactory::InstantiateObj(model, variant, [&](engine::GameObject* go) {
            ++calls;
            got = go;
        });
        for (int i = 0; i < 3 && calls == 0; ++i)
            player.RunFrame();
        return got;
    }
};

TEST_F(BuffInstantiateTest, TheModelComesFromThePoolAndGoesBackToIt) {
    ASSERT_EQ(PoolManager::Instance.Get(), pool);
    int calls = 0;
    engine::GameObject* first = Instantiate("X", "Hero", calls);
    ASSERT_EQ(calls, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform()->Position(), (engine::Vector3{1, 2, 3}));

    pool->Push(PoolManager::GetModelCacheKey("X", "Hero"), first);
    int again = 0;
    EXPECT_EQ(Instantiate("X", "Hero", again), first) << "a pooled instance is handed out again";
    EXPECT_EQ(again, 1);

    int missing = 0;
    EXPECT_EQ(Instantiate("NoSuchModel", "Hero", missing), nullptr);
    EXPECT_EQ(missing, 1) << "a model that cannot load still ends the wait";
}

}  // namespace
