// The fight start: the formation moved under the own root, the status and the camera's view
// switch, the attributes per mode, the bought buffs and the effects put away at the next start.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/grid_template.h"
#include "battle/flow/tests/fight_start_fixture.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "config/data_manager.h"
#include "config/generated/records/effect.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/game_utility.h"

namespace {

using flow_test::FightStartFixture;
using GT = GameCtrl::GameType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The camera calls and the buffs the start asks for.
class StartPresentation : public IPresentationLinks {
public:
    // Calls are kept in order with repeats, so a test can tell one switch from three identical
    // ones.
    void SwitchView(bool bFightView) override { switches.push_back(bFightView); }
    void HideEffect(std::int32_t effectId, engine::GameObject* effect) override {
        hidden.push_back(effectId);
        // The object is kept beside its id so a test can tell which of several objects filed under
        // one id was put away; the pointer is compared, not read through.
        hiddenObjects.push_back(effect);
    }
    std::vector<bool> switches;
    std::vector<std::int32_t> hidden;
    std::vector<engine::GameObject*> hiddenObjects;
};
class StartBuffs : public IBuffsLinks {
public:
    // The start gets a null buff back from here and must run on with it; the tests compare the
    // requested ids alone.
    std::shared_ptr<::Buff> SpawnBuff(std::int32_t buffId, ICaster&) override {
        spawned.push_back(buffId);
        return nullptr;
    }
    std::vector<std::int32_t> spawned;
};

class FightStartTest : public FightStartFixture {
protected:
    FightStartTest() {
        BattleLinks::SetPresentation(camera);
        BattleLinks::SetBuffs(buffs);
        // The Lua table counts its own calls. The constructor runs anew for each test and defines
        // the table again, so the count starts at 0 every time.
        ZluaMgr::Instance().LuaEnv()->DoString(
            "FightWindow = { updates = 0 } function FightWindow.UpdateTeamSkillItemView() "
            "FightWindow.updates = FightWindow.updates + 1 end",
            "fight window");
    }
    // A hero standing in slot index i of the formation (under its slot model parent).
    Hero* SlotHero(std::size_t i) {
        // The index is also the hero's number, and it shows in the object name: SlotHero(3) is the
        // "h3" that the recorded lists contain.
        return MakeHero(static_cast<std::int32_t>(i), team->slotTemplate[i]->modelTran.Get());
    }
    int WindowUpdates() {
        // DoString hands back the chunk's return values as a list, and the counter is the first of
        // them.
        return ZluaMgr::Instance().LuaEnv()->DoString("return FightWindow.updates", "updates")[0].As<int>();
    }

    // Both recorders are created by member initialisers, which run before the constructor body, so
    // they exist by the time the body registers them.
    std::shared_ptr<StartPresentation> camera = std::make_shared<StartPresentation>();
    std::shared_ptr<StartBuffs> buffs = std::make_shared<StartBuffs>();
};

// Slots 0 and 3 hold a hero and slot 14 holds none, so the checks cover occupied and empty slots:
// both kinds are switched off, while the heroes move from their slot models to the player spawn.
TEST_F(FightStartTest, TheFormationBecomesTheRunningBattle) {
    Hero* a = SlotHero(0);
    Hero* b = SlotHero(3);
    team->StartFight();
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting);
    EXPECT_EQ(a->Transform()->Parent(), team->playerSpawn.Get());
    EXPECT_EQ(b->Transform()->Parent(), team->playerSpawn.Get());
    EXPECT_FALSE(team->slotTemplate[0]->gameObject->ActiveSelf());
    EXPECT_FALSE(team->slotTemplate[14]->gameObject->ActiveSelf());
    // One switch is seen because no frame runs after the start; the routine's own switch would
    // follow later.
    EXPECT_THAT(camera->switches, ElementsAre(true));
    EXPECT_EQ(BattleLinks::Audio().PlayedIds().back(), 100002);
    EXPECT_EQ(WindowUpdates(), 1);
    EXPECT_THAT(recomputed, ElementsAre("h0", "h3"));
}

TEST_F(FightStartTest, AReversedAnimationPlaysBackwardsOnEveryHeroOfTheSlot) {
    std::vector<std::string> played;
    Rw::Patch::SlotBase* speed = Rw::Patch::Registry::Instance().Find("FakeCaster", "SetAnimatorSpeed");
    Rw::Patch::SlotBase* play = Rw::Patch::Registry::Instance().Find("Hero", "PlayAni");
    // These replacements sit in a global registry and capture the local list by reference, so both
    // must be cleared before the test returns, or a later call would write into a dead vector.
    speed->Set<void(FakeCaster*, float)>([&](FakeCaster* c, float v) {
        played.push_back(c->GameObject()->Name() + " speed " + std::to_string(static_cast<int>(v)));
    });
    play->Set<void(Hero*, const std::string&, std::function<void()>, bool)>(
        [&](Hero* h, const std::string& name, std::function<void()>, bool sound) {
            played.push_back(h->GameObject()->Name() + " " + name + (sound ? " sound" : ""));
        });
    // The ids are set to index + 1 to tell the two apart: asking for 3 must reach the slot at
    // index 2 with h2 and h20 in it, and h4 under id 5 must stay still.
    team->slotTemplate[2]->slot->id = 3;
    team->slotTemplate[4]->slot->id = 5;
    SlotHero(2);
    MakeHero(20, team->slotTemplate[2]->modelTran.Get());
    SlotHero(4);
    team->PlayAnimtionReverse("show", 3);
    speed->Clear();
    play->Clear();
    // For each hero the speed of -1 is set before the animation starts, and both heroes of the
    // slot are served in turn.
    EXPECT_THAT(played, ElementsAre("h2 speed -1", "h2 show sound", "h20 speed -1", "h20 show sound"));
}

// In this mode StartFight returns without touching anything: the status stays Menu, the hero stays
// under its slot model, and neither the camera nor the Lua window is called.
TEST_F(FightStartTest, TheTowerClimbStartsItsOwnFights) {
    ctrl->mGameType = GT::Babel;
    Hero* a = SlotHero(0);
    team->StartFight();
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Menu);
    EXPECT_EQ(a->Transform()->Parent(), team->slotTemplate[0]->modelTran.Get());
    EXPECT_THAT(camera->switches, IsEmpty());
    EXPECT_EQ(WindowUpdates(), 0);
}

TEST_F(FightStartTest, TownAndGridCityFightsKeepTheAttributesOfTheirEntry) {
    const std::vector<std::pair<GT, bool>> cases = {
        {GT::PVE, true}, {GT::AtkCity, false}, {GT::GridCity, false}, {GT::Boss, true}, {GT::PVP, true}};
    for (const auto& [type, recomputes] : cases) {
        ctrl->mGameType = type;
        recomputed.clear();
        // Heroes of earlier cases stay on the field, so the expected count is read from heroRows
        // after the new one is made. The two city modes expect 0 however many heroes stand there.
        MakeHero(static_cast<std::int32_t>(heroRows.size()));
        team->StartFight();
        EXPECT_EQ(recomputed.size(), recomputes ? heroRows.size() : 0u) << static_cast<int>(type);
    }
}

TEST_F(FightStartTest, OnlyBuffsBoughtUntilLaterAreKeptAndOnlyStageFightsApplyThem) {
    // The time is read before the first purchase, so an expiry equal to it is at best the current
    // moment when SetBuyBuff compares, and an expiry must lie strictly later to be stored.
    const std::int64_t now = GameUtility::GetCurrentTimestamp();
    team->SetBuyBuff("301", now);  // expires now: not stored
    // The container is not created until something is stored, so GetBuyBuffList has to answer with
    // an empty list while it is null.
    EXPECT_EQ(team->m_buyBuffIds, nullptr);
    EXPECT_THAT(team->GetBuyBuffList(), IsEmpty());
    team->SetBuyBuff("302", now + 3'600'000);
    team->SetBuyBuff("303", now + 3'600'000);
    team->SetBuyBuff("303", now + 7'200'000);  // a second purchase replaces the expiry
    EXPECT_THAT(team->GetBuyBuffList(), ElementsAre("302", "303"));

    MakeHero(0);
    ctrl->mGameType = GT::Boss;
    // The Boss start spawns nothing and also uses nothing up: the PVE start after it still finds
    // both buffs and turns their text ids into the numbers 302 and 303.
    team->StartFight();
    EXPECT_THAT(buffs->spawned, IsEmpty());
    ctrl->mGameType = GT::PVE;
    team->StartFight();
    EXPECT_THAT(buffs->spawned, ElementsAre(302, 303));
}

TEST_F(FightStartTest, AStartWithinTheRoutinesWaitLeavesOneRoutine) {
    team->StartFight();
    Frames(5);  // 0.1 s
    team->StartFight();
    // Five frames make 0.1 s, so these twenty add 0.4 s, enough for the second routine to finish.
    // Had the first one survived, a fourth switch would be recorded.
    Frames(20);
    // One switch per call, and one from the routine of the second call only.
    EXPECT_THAT(camera->switches, ElementsAre(true, true, true));
}

TEST_F(FightStartTest, EachEffectIdPutsAwayItsLatestLiveObject) {
    auto rows = std::make_shared<DataIndex::RowList<::effect>>();
    // Rows exist for ids 7 and 8 alone, which makes 9 the id that cannot be looked up.
    for (std::int32_t id : {7, 8}) {
        auto row = std::make_unique<::effect>();
        row->Id = id;
        rows->push_back(std::move(row));
    }
    DataManager& dm = DataManager::Instance();
    // DataManager is a singleton that outlives the test, so the mapping is emptied before the rows
    // are swapped in and again at the end.
    dm.meffectMaping = {};
    Use(dm.effectData, DataIndex::BoundList<::effect>(rows));
    engine::GameObject* first = engine::GameObject::Create("first");
    engine::GameObject* second = engine::GameObject::Create("second");
    engine::GameObject* gone = engine::GameObject::Create("gone");
    engine::GameObject* unknown = engine::GameObject::Create("unknown");
    team->AddClearEffectId(7, first->GetTransform());
    // A second object under the same id replaces the first, so "second" is the one to be hidden
    // and "first" is never reported.
    team->AddClearEffectId(7, second->GetTransform());
    team->AddClearEffectId(8, gone->GetTransform());
    team->AddClearEffectId(9, unknown->GetTransform());  // no effect row
    engine::Destroy(gone);
    // A frame runs between Destroy and the start, so the object filed under id 8 is already gone
    // when the list is walked.
    Frames(1);
    team->StartFight();
    EXPECT_THAT(camera->hidden, ElementsAre(7));
    EXPECT_THAT(camera->hiddenObjects, ElementsAre(second));
    // The list is emptied completely, including the entries for 8 and 9 that led to no hide call;
    // the further ClearEffectIds therefore adds nothing.
    EXPECT_TRUE(team->mClearEffectIds.empty());
    team->ClearEffectIds();
    EXPECT_EQ(camera->hidden.size(), 1u);
    dm.meffectMaping = {};
    dm.effectData = nullptr;
}

}  // namespace
