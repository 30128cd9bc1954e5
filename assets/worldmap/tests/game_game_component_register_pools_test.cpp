/*
 * Checks which components a GameComponentRegister calls and what happens to its lists when it is
 * recycled or pooled. Add files a component under each contract it implements, and each dispatch
 * then walks the list of its own contract. Two fakes, one with two contracts and one with eight,
 * record or count their calls, and RunEveryDispatch fires the eight dispatches in one go.
 */
#include "assets/worldmap/game_game_component_register_pools.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/pools/list_pool.h"

namespace {

// Records the calls it gets; takes part in the per-frame and recycle contracts only.
struct FrameAndRecycle : IGameAssetComponentUpdata, IGameAssetComponentRecycle {
    explicit FrameAndRecycle(std::vector<std::string>& calls) : calls(calls) {}
    void OnUpdata() override { calls.push_back("updata"); }
    void Recycle() override { calls.push_back("recycle"); }
    // A reference, so the vector must outlive the component; the test reads the calls from it.
    std::vector<std::string>& calls;
};

struct EveryStep : IGameAssetComponentUpdata,
                   IGameAssetComponentAwake,
                   IGameAssetComponentStart,
                   IGameAssetComponentDestroy,
                   IGameAssetComponentEnable,
                   IGameAssetComponentDisable,
                   IGameAssetComponentOnInit,
                   IGameAssetComponentRecycle {
    void OnUpdata() override { ++calls; }
    void Awake() override { ++calls; }
    void Start() override { ++calls; }
    void OnDestroy() override { ++calls; }
    void OnEnable() override { ++calls; }
    void OnDisable() override { ++calls; }
    void OnInit() override { ++calls; }
    void Recycle() override { ++calls; }
    // Eight contracts with one method each raise this, so one RunEveryDispatch adds exactly 8.
    int calls = 0;
};

void RunEveryDispatch(IGameComponentRegister& reg) {
    reg.Awake();
    reg.Start();
    reg.OnUpdata();
    reg.OnDestroy();
    reg.OnEnable();
    reg.OnDisable();
    reg.OnInit();
    reg.Recycle();
}

TEST(GameComponentRegister, AComponentIsCalledOnlyByTheDispatchesOfItsContracts) {
    std::vector<std::string> calls;
    FrameAndRecycle com(calls);
    GameComponentRegister reg;
    reg.Add(&com);
    reg.Add(&com);  // twice: still once in each of its lists
    EXPECT_EQ(reg.CountOf<IGameAssetComponentUpdata>(), 1u);
    EXPECT_EQ(reg.CountOf<IGameAssetComponentRecycle>(), 1u);
    EXPECT_EQ(reg.CountOf<IGameAssetComponentAwake>(), 0u);
    RunEveryDispatch(reg);
    EXPECT_EQ(calls, (std::vector<std::string>{"updata", "recycle"}));
}

TEST(GameComponentRegister, SceneRecycleRecyclesBeforeTheListsGoBack) {
    std::vector<std::string> calls;
    FrameAndRecycle com(calls);
    GameComponentRegister reg;
    reg.Add(&com);
    // Recycle must reach the component while it is still listed; once the lists are returned the
    // register has nobody to call.
    reg.SceneRecycle();
    EXPECT_EQ(calls, std::vector<std::string>{"recycle"});
    EXPECT_EQ(reg.HeldLists(), 0u);
    RunEveryDispatch(reg);  // nothing left to call
    EXPECT_EQ(calls.size(), 1u);
}

TEST(GameComponentRegister, RemoveComponentTakesItOutOfItsContractsLists) {
    EveryStep every;
    EveryStep other;
    GameComponentRegister reg;
    reg.Add(&every);
    reg.Add(&other);
    reg.RemoveComponent(&every);
    RunEveryDispatch(reg);
    EXPECT_EQ(every.calls, 0);
    EXPECT_EQ(other.calls, 8);
    // Remove is the second way out: the count stays at the 8 of the first run.
    reg.Remove(&other);
    RunEveryDispatch(reg);
    EXPECT_EQ(other.calls, 8);
}

TEST(GameGameComponentRegisterPools, AReleasedRegisterGivesItsListsBackAndIsReused) {
    // The pool is static and outlives a single test, so its idle count is compared with the count
    // just before the release.
    auto& lists = GameMap::Core::ListPool<IGameAssetComponentUpdata*>::s_ListPool();
    EveryStep every;
    IGameComponentRegister* reg = GameGameComponentRegisterPools::Get();
    reg->Add(&every);
    // The pool hands out the interface; the cast reaches HeldLists for the checks.
    auto* concrete = dynamic_cast<GameComponentRegister*>(reg);
    ASSERT_NE(concrete, nullptr);
    EXPECT_EQ(concrete->HeldLists(), 8u);
    const int idleBefore = lists.countInactive();
    GameGameComponentRegisterPools::Release(reg);
    EXPECT_EQ(every.calls, 1) << "recycled on the way in";
    EXPECT_EQ(concrete->HeldLists(), 0u);
    EXPECT_EQ(lists.countInactive(), idleBefore + 1);
    GameGameComponentRegisterPools::Release(reg);  // a second release changes nothing
    EXPECT_EQ(lists.countInactive(), idleBefore + 1);
    IGameComponentRegister* again = GameGameComponentRegisterPools::Get();
    EXPECT_EQ(again, reg);
    EveryStep fresh;
    again->Add(&fresh);
    again->OnUpdata();
    EXPECT_EQ(fresh.calls, 1);
    EXPECT_EQ(every.calls, 1) << "a register taken again starts with lists of its own";
    // Released while fresh is still alive, since the release calls Recycle on the components held.
    GameGameComponentRegisterPools::Release(again);
}

}  // namespace
