// One finger on the board: holds, drags and taps, a second finger as a release, the merge
// partners and drop targets, a merge asked of the scripts and put back after a real second, swaps
// and moves with their token events, and the lock and an aimed item keeping touches out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/units/fight_item.h"
#include "foundation/mono/coroutine_manager.h"
#include "modes/tower/tests/tower_defense_touch_fixture.h"
#include "platform/core/time.h"

namespace {

using tower_test::BoardFixture;
using TouchState = TowerDefenseManager::TouchState;
using Placeable = TowerPoint::Placeable;

// Drives whole gestures through the input queue, one frame at a time, and judges them by
// touch_state, the recorded events and where the heroes end up. The two rows serve as different
// cards: heroes of the same row and level are merge partners, a spear and a bow are not.
class TowerDefenseManagerTouchTest : public BoardFixture {
protected:
    const hero_tower* spear = TowerRow(1001);
    const hero_tower* bow = TowerRow(1002);

    // Frames until `seconds` of real time have passed since `start`.
    void RunReal(double start, double seconds) {
        // Counts from the caller's start, so two calls with the same start (0.9, then 1.05)
        // measure one wait. The small margin keeps rounding in the clock from costing an extra
        // frame.
        while (engine::Time::RealtimeSinceStartup() < start + seconds - 1e-4)
            player.RunFrame();
    }
    // Down on point `from`, a drag start, a move over point `to`, the release there.
    void DragTo(int from, int to) {
        Frame({Finger(Screen(from), Phase::Began)});
        // 4 pixels are just enough to turn the hold into a drag while the finger is still over its
        // own point.
        Frame({Finger(Screen(from, 4.0f), Phase::Moved)});
        // An ASSERT here leaves only this helper, not the test that called it.
        ASSERT_EQ(TDM::touch_state, TouchState::Drag);
        Frame({Finger(Screen(to), Phase::Moved)});
        Frame({Finger(Screen(to), Phase::Ended)});
        // A frame without fingers closes the gesture, so that the next one begins from an
        // untouched board.
        Frame({});
    }
    // On the point and at its stand (a dragged hero is elsewhere).
    bool StandsOn(TowerHero* hero, int i) {
        engine::Transform* t = hero->Transform();
        // Point and hero must refer to each other, the hero must hang under the point's collider,
        // and it must be within 0.001 of its stand (1e-6 squared). The links alone would also hold
        // for a hero still under the finger.
        return hero->tp == &At(i) && At(i).Hero() == hero && t->Parent() == At(i).ColliderTransform() &&
               (t->LocalPosition() - TowerHero::kStandPosition).SqrMagnitude() < 1e-6f;
    }
};

TEST_F(TowerDefenseManagerTouchTest, GesturesOfOneFinger) {
    TowerHero* hero = Stand(0, spear, "c1");
    Stand(1, bow, "c2");
    struct Case {
        const char* name;
        // 1000 is full morale, which a tap needs for the skill; the 999 case is the nearest value
        // below.
        std::int32_t morale;
        std::function<void()> frames;
        TouchState state;
        int releases;
        bool onItsPoint;
    };
    const auto down = [this] { Frame({Finger(Screen(0), Phase::Began)}); };
    const Case cases[] = {
        {"3 pixels from the touch-down stay a hold", 1000,
         [&] {
             down();
             Frame({Finger(Screen(0, 3.0f), Phase::Moved)});
         },
         TouchState::Hold, 0, true},
        {"4 pixels start the drag", 1000,
         [&] {
             down();
             // The hero still counts as standing on its point: this frame only starts the drag,
             // and the hero follows the finger from the next move on.
             Frame({Finger(Screen(0, 4.0f), Phase::Moved)});
         },
         TouchState::Drag, 0, true},
        {"a move whose ray hits nothing stays a hold", 1000,
         [&] {
             down();
             // 400 pixels is far beyond the drag distance, so it is the missed ray, not the
             // distance, that keeps this a hold.
             Frame({Finger(Screen(0, 0.0f, 400.0f), Phase::Moved)});
         },
         TouchState::Hold, 0, true},
        {"a tap releases the active skill", 1000,
         [&] {
             down();
             Frame({Finger(Screen(0), Phase::Ended)});
         },
         TouchState::Idle, 1, true},
        {"a tap with morale below full only ends the hold", 999,
         [&] {
             down();
             Frame({Finger(Screen(0), Phase::Ended)});
         },
         TouchState::Idle, 0, true},
        {"a release over another point is no tap", 1000,
         [&] {
             down();
             // The touch ends where another hero stands, yet nothing is dragged or released: a
             // hold does not turn into a drop at the release.
             Frame({Finger(Screen(1), Phase::Ended)});
         },
         TouchState::Idle, 0, true},
        {"a second finger ends a hold without the skill", 1000,
         [&] {
             down();
             Frame({Finger(Screen(0), Phase::Stationary), Finger(Screen(2), Phase::Began, 1)});
         },
         TouchState::Idle, 0, true},
        {"a second finger ends a drag and puts the hero back", 1000,
         [&] {
             down();
             Frame({Finger(Screen(0, 4.0f), Phase::Moved)});
             Frame({Finger(Screen(2), Phase::Moved)});
             // The first finger is over the empty point 2 at that moment. The second finger
             // cancels the drag and does not drop the hero there.
             Frame({Finger(Screen(2), Phase::Stationary), Finger(Screen(3), Phase::Began, 1)});
         },
         TouchState::Idle, 0, true},
        {"a touch-down beside every point selects nothing", 1000,
         [&] { Frame({Finger(Screen(0, 0.0f, 400.0f), Phase::Began)}); }, TouchState::Idle, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one board and one hero, so the selection, the morale and the counter are
        // set back before each.
        TDM::touch_state = TouchState::Idle;
        TDM::tp_select = nullptr;
        hero->_morale = c.morale;
        releases = 0;
        c.frames();
        EXPECT_EQ(TDM::touch_state, c.state);
        EXPECT_EQ(releases, c.releases);
        EXPECT_EQ(StandsOn(hero, 0), c.onItsPoint);
        // Runs after the checks, because cases may end in the middle of a hold or drag; a frame
        // without fingers ends it.
        Frame({});
    }
}

TEST_F(TowerDefenseManagerTouchTest, MergePartnersAndDropTargets) {
    TowerHero* a = Stand(0, spear, "a");
    // Each of these two differs from the first hero in one point, this one in level and the next
    // in card. A partner has to match in both.
    TowerHero* higher = Stand(1, spear, "b", 2);
    TowerHero* other = Stand(2, bow, "c");
    TDM::CheckHeroMerge(a);
    for (TowerHero* h : {a, higher, other})
        EXPECT_FALSE(h->mergeable) << "the only hero of its level has no partner";
    TowerHero* twin = Stand(3, spear, "d");
    TDM::CheckHeroMerge(a);
    EXPECT_TRUE(a->mergeable);
    EXPECT_TRUE(twin->mergeable);
    EXPECT_FALSE(higher->mergeable);
    EXPECT_FALSE(other->mergeable);

    // The right to swap may come from the hero standing on the target: point 2 becomes a swap
    // although the dragged hero has no such right yet.
    other->swapable = true;
    TDM::UpdateTPState(&At(0));
    const Placeable byPoint[] = {Placeable::None, Placeable::None, Placeable::Swap, Placeable::Merge};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(At(i).placeable, byPoint[i]) << "point " << i;
    // A dragged hero with the swap right may go anywhere that is no merge.
    a->swapable = true;
    TDM::UpdateTPState(&At(0));
    // The dragged hero's own point and the higher hero's now turn to Swap as well, while point 3
    // stays Merge: a merge goes before a swap.
    const Placeable swapper[] = {Placeable::Swap, Placeable::Swap, Placeable::Swap, Placeable::Merge};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(At(i).placeable, swapper[i]) << "point " << i;
    // No point means no drag, and every mark is taken off again.
    TDM::UpdateTPState(nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(At(i).placeable, Placeable::None);

    // At rest: each hero with a partner on another point.
    a->mergeable = twin->mergeable = false;
    // Set wrongly on purpose: the check without a hero must clear outdated marks as well as set
    // missing ones.
    higher->mergeable = true;
    TDM::CheckHeroMerge();
    EXPECT_TRUE(a->mergeable);
    EXPECT_TRUE(twin->mergeable);
    EXPECT_FALSE(higher->mergeable);
    EXPECT_FALSE(other->mergeable);
}

TEST_F(TowerDefenseManagerTouchTest, ADropOnAPartnerAsksTheScriptsAndPutsTheHeroBackAfterARealSecond) {
    TowerHero* dragged = Stand(0, spear, "c1");
    Stand(3, spear, "c2");
    engine::Time::SetTimeScale(0.0f);  // the wait is real time
    DragTo(0, 3);
    // Reads as dragged card + target card @ index of the target point.
    EXPECT_EQ(MergeCalls(), "c1+c2@3");
    // Only the dragged hero gets event 1 here, as the two are ordinary partners; the merge-all
    // test shows the other case.
    EXPECT_EQ(events, (std::vector<std::string>{"1 1001 c1"}));
    EXPECT_TRUE(TDM::coroutine_merge.IsRunning());
    // The hero stays away from its stand while the scripts have yet to answer; only the waiting
    // coroutine brings it back.
    EXPECT_FALSE(StandsOn(dragged, 0)) << "it waits where it was dropped";
    const double start = engine::Time::RealtimeSinceStartup();
    RunReal(start, 0.9);
    EXPECT_FALSE(StandsOn(dragged, 0));
    RunReal(start, 1.05);
    EXPECT_TRUE(StandsOn(dragged, 0));
    EXPECT_FALSE(TDM::coroutine_merge.IsRunning());
    // The time scale is global and would stop scaled time in the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(TowerDefenseManagerTouchTest, APointFreedDuringTheMergeWaitGetsNoHeroBack) {
    TowerHero* dragged = Stand(0, spear, "c1");
    Stand(3, spear, "c2");
    DragTo(0, 3);
    ASSERT_TRUE(TDM::coroutine_merge.IsRunning());
    // The board is built anew: point 0 is freed and another stands at its index.
    TDM::towers[0].reset();
    auto fresh = Point(Kind::Obstruct, -1, 0.0f, 0.0f);
    fresh->SetIndex(0);
    // Same index, different object. The put-back must therefore know the point itself and notice
    // that it is gone, not look up index 0 again.
    TDM::towers[0] = std::move(fresh);
    const double start = engine::Time::RealtimeSinceStartup();
    RunReal(start, 1.5);
    EXPECT_FALSE(TDM::coroutine_merge.IsRunning());
    EXPECT_FALSE(At(0).HasHero()) << "the new point is not the one the hero left";
    EXPECT_FALSE(StandsOn(dragged, 0));
}

TEST_F(TowerDefenseManagerTouchTest, TheScriptsAnswerStopsThePutBack) {
    PoolManager::Instance = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    std::vector<std::string> asked;
    Hook<void(PoolManager*, const std::string&, const std::string&, const PoolManager::PopCallback&,
              ReLoadClassify, eResCachePolicy)>
        pool("PoolManager", "GetModelFromPoolSync", 0,
             [&](PoolManager*, const std::string& name, const std::string&, const PoolManager::PopCallback&,
                 ReLoadClassify, eResCachePolicy) { asked.push_back(name); });
    TowerHero* dragged = Stand(0, spear, "c1");
    Stand(3, spear, "c2");
    const hero_tower* cross = TowerRow(1003);
    // The row is changed after Stand, so the cards no longer match and only mergeall makes them
    // partners. The event for c1 still carries 1001.
    dragged->ht = cross;  // another card merging by the merge-all right: both heroes are told
    dragged->mergeall = true;
    DragTo(0, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"1 1001 c2", "1 1001 c1"}));
    // Stands for the scripts' answer. The true asks for a tomb, which is why kTombModel is
    // requested from the pool and not a hero's model.
    TDM::ReplaceHero(&At(3), "c3", FightTeam::SlotData{}, 2, {}, true, 0);
    EXPECT_FALSE(TDM::coroutine_merge.IsRunning());
    EXPECT_EQ(asked, (std::vector<std::string>{TDM::kTombModel}));
    EXPECT_TRUE(TDM::IsLock()) << "until the model arrives";
    const double start = engine::Time::RealtimeSinceStartup();
    RunReal(start, 1.5);
    EXPECT_FALSE(StandsOn(dragged, 0));
    // The instance is static; cleared so that later tests do not find this pool.
    PoolManager::Instance = nullptr;
}

// The scripts may answer inside the request itself (the demo's bag does): the dragged hero is
// recycled then, and no put-back may bring it back onto its point.
TEST_F(TowerDefenseManagerTouchTest, AnAnswerWithinTheRequestStartsNoPutBack) {
    PoolManager::Instance = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    Hook<void(PoolManager*, const std::string&, const std::string&, const PoolManager::PopCallback&,
              ReLoadClassify, eResCachePolicy)>
        pool("PoolManager", "GetModelFromPoolSync", 0,
             [](PoolManager*, const std::string&, const std::string&, const PoolManager::PopCallback&,
                ReLoadClassify, eResCachePolicy) {});
    // The script below takes GetTeam()[0] for its answer, so there has to be a slot.
    TDM::teamData = {TowerSlotData{1001}};
    // Replaces the recording function of the fixture. Both calls run inside the request, before
    // the drop has finished being handled.
    Run(R"lua(
function TowerBagMgr.MergerCardTP(dragged, target, point)
  CS.TowerDefenseManager.ReplaceHero(point, "merged", CS.TowerDefenseManager.GetTeam()[0], 2, nil, false, 0)
  CS.TowerDefenseManager.removeHeroByIndex(0, 0)
end
)lua");
    TowerHero* dragged = Stand(0, spear, "c1");
    Stand(3, spear, "c2");
    DragTo(0, 3);
    EXPECT_FALSE(TDM::coroutine_merge.IsRunning());
    // The pointer may still be read: the hero is marked as deleted and recycled, not freed.
    EXPECT_TRUE(dragged->isdel);
    const double start = engine::Time::RealtimeSinceStartup();
    RunReal(start, 1.5);
    EXPECT_FALSE(At(0).HasHero());
    EXPECT_EQ(At(0).Hero(), nullptr);
    PoolManager::Instance = nullptr;
}

TEST_F(TowerDefenseManagerTouchTest, ASwapFiresASwapForEachHero) {
    TowerHero* a = Stand(0, spear, "a");
    TowerHero* b = Stand(1, bow, "b");
    // One right is enough for a swap; the hero on the target point has none.
    a->swapable = true;
    DragTo(0, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"3 1002 b", "3 1001 a"}));
    EXPECT_TRUE(StandsOn(a, 1));
    EXPECT_TRUE(StandsOn(b, 0));
    // Both points stay taken, so the list of empty ones is unchanged.
    EXPECT_EQ(TDM::tp_empty, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(MergeCalls(), "");
}

TEST_F(TowerDefenseManagerTouchTest, MovingToAnEmptyPointNeedsTheSwapRightAndFreesTheOldPoint) {
    TowerHero* a = Stand(0, spear, "a");
    DragTo(0, 2);
    EXPECT_TRUE(StandsOn(a, 0)) << "without the right it goes back";
    EXPECT_TRUE(events.empty());
    a->swapable = true;
    DragTo(0, 2);
    // A move to an empty point fires two events for the one hero: 3, as in a swap, and then 4.
    EXPECT_EQ(events, (std::vector<std::string>{"3 1001 a", "4 1001 a"}));
    EXPECT_TRUE(StandsOn(a, 2));
    EXPECT_FALSE(At(0).HasHero());
    // Standing on 0 left {1, 2, 3}; the move takes 2 out and adds the freed 0 at the end, which
    // gives {1, 3, 0}.
    EXPECT_EQ(TDM::tp_empty, (std::vector<std::int32_t>{1, 3, 0}));
}

TEST_F(TowerDefenseManagerTouchTest, TouchesWhileLockedOrAimingAreIgnored) {
    TowerHero* a = Stand(0, spear, "a");
    auto token = TDM::locks.Lock();
    Frame({Finger(Screen(0), Phase::Began)});
    EXPECT_EQ(TDM::touch_state, TouchState::Idle);
    // The finger is lifted while the lock still holds, so the ignored touch is over before touches
    // count again.
    Frame({});
    TDM::locks.Release(token);
    {
        // The hook is confined to this block; the gestures after it need IsTrigger to answer
        // normally again.
        Hook<bool(FightItemFactory*)> aiming("FightItemFactory", "IsTrigger", 0,
                                             [](FightItemFactory*) { return true; });
        Frame({Finger(Screen(0), Phase::Began)});
        EXPECT_EQ(TDM::touch_state, TouchState::Idle);
        Frame({});
    }
    // A lock taken during a drag cancels it and puts the hero back.
    Frame({Finger(Screen(0), Phase::Began)});
    Frame({Finger(Screen(0, 4.0f), Phase::Moved)});
    Frame({Finger(Screen(2), Phase::Moved)});
    ASSERT_EQ(TDM::touch_state, TouchState::Drag);
    EXPECT_FALSE(StandsOn(a, 0));
    token = TDM::locks.Lock();
    // The cancel happens when the next touch update meets the lock, so a further frame is needed
    // after Lock().
    Frame({Finger(Screen(2), Phase::Moved)});
    EXPECT_EQ(TDM::touch_state, TouchState::Idle);
    // The hero was over the empty point 2, but goes back to point 0: a cancelled drag is not a
    // drop.
    EXPECT_TRUE(StandsOn(a, 0));
    TDM::locks.Release(token);
}

}  // namespace
