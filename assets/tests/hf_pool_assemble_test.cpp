/*
 * Checks a pool that keeps recycled items in one stack per integer type, and also a single stack
 * on its own. Recycling calls the item's own Recycle and puts it on top; taking names a concrete
 * class and answers with a bool and an out pointer; clearing tells the kept items to drop their
 * memory and empties the stacks. Panel and Entity count these calls.
 */
#include "assets/hf_pool_assemble.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace {

struct Panel final : AbsUIHud {
    explicit Panel(std::int32_t type) { m_panelType = type; }
    void Recycle() override {
        ++recycles;
        AbsUIHud::Recycle();
    }
    void OnClearMemory() override { ++clears; }
    int recycles = 0;
    int clears = 0;
};

struct Entity final : IRecycle, IMemoryClear {
    void Recycle() override { ++recycles; }
    void ClearMemory() override { ++clears; }
    int recycles = 0;
    int clears = 0;
};

class HF_PoolAssembleTest : public ::testing::Test {
protected:
    Panel* Make(std::int32_t type) { return engine::GameObject::Create("panel")->AddComponent<Panel>(type); }
    engine::Player player;
    HF_PoolAssemble set;
};

TEST_F(HF_PoolAssembleTest, EmptyOrUnseenTypesAnswerFalseWithNull) {
    // A made-up address that is never followed: it proves that a miss writes null rather than
    // leaving the pointer alone.
    Panel* got = reinterpret_cast<Panel*>(1);
    EXPECT_FALSE(set.TryGetPoolItem(0, got));
    EXPECT_EQ(got, nullptr);
    got = reinterpret_cast<Panel*>(1);
    EXPECT_FALSE(set.TryGetPoolItem(7, got));
    EXPECT_EQ(got, nullptr);
    EXPECT_TRUE(set.m_DicPoolAssemble.contains(7)) << "the type now has an empty stack";
}

TEST_F(HF_PoolAssembleTest, TheLastRecycledComesOutFirstPerType) {
    Panel* a = Make(1);
    Panel* b = Make(1);
    Panel* c = Make(2);
    set.Recycle(a);
    set.Recycle(b);
    set.Recycle(c);
    EXPECT_EQ(a->recycles, 1);
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
    Panel* got = nullptr;
    ASSERT_TRUE(set.TryGetPoolItem(1, got));
    EXPECT_EQ(got, b);
    ASSERT_TRUE(set.TryGetPoolItem(1, got));
    EXPECT_EQ(got, a);
    EXPECT_FALSE(set.TryGetPoolItem(1, got));
    ASSERT_TRUE(set.TryGetPoolItem(2, got));
    EXPECT_EQ(got, c);

    // A panel destroyed while kept comes out as null; one of another class is a bad cast.
    set.Recycle(a);
    engine::Object::DestroyImmediate(a->GetGameObject());
    // The entry of the destroyed panel is still on the stack, so the answer is true with a null
    // item. Callers have to check the pointer as well as the result.
    ASSERT_TRUE(set.TryGetPoolItem(1, got));
    EXPECT_EQ(got, nullptr);
    HF_PoolItemInfo stack;
    Entity entity;
    stack.Recycle(&entity);
    Panel* wrong = nullptr;
    EXPECT_THROW(stack.TryGetPoolItem(wrong), std::bad_cast);
}

TEST_F(HF_PoolAssembleTest, ClearThrowsEveryKeptItemAway) {
    Panel* a = Make(0);
    Panel* b = Make(3);
    set.Recycle(a);
    set.Recycle(b);
    set.Clear();
    EXPECT_EQ(a->clears, 1);
    EXPECT_EQ(b->clears, 1);
    Panel* got = nullptr;
    // Types 0 and 3 held a panel and types 1 and 2 never did; all four have to answer false.
    for (std::int32_t type : {0, 1, 2, 3})
        EXPECT_FALSE(set.TryGetPoolItem(type, got));

    HF_PoolItemInfo stack;
    Entity x, y;
    stack.Recycle(&x);
    stack.Recycle(&y);
    stack.Clear();
    EXPECT_EQ(x.clears + y.clears, 2);
    Entity* none = nullptr;
    EXPECT_FALSE(stack.TryGetPoolItem(none));
}

}  // namespace
