// One layer of the tower climb (its end, the march after the buffs, the walk, the special team
// mode), the climb's buffs and revives, and the enemy bonus.
#include <set>

#include "battle/flow/enemy_manager.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_tower_links.h"
#include "config/generated/records/tower_fb.h"
#include "modes/tower/tests/tower_fixture.h"
#include "platform/base/random.h"
#include "util/observer_dictionary.h"

namespace {

using GT = GameCtrl::GameType;
using GS = GameCtrl::GameStatus;
using over_test::Hook;
using InitSig = void(SlotModel*, std::int32_t, std::int32_t, bool, std::int32_t, std::int32_t, std::int32_t,
                     std::int32_t, std::int32_t, std::int32_t, bool, std::shared_ptr<SlotModel::AttrTable>,
                     std::shared_ptr<std::vector<SkillLevel>>, SlotModel::InitCallback, float);

// Takes one layer of the climb through its end, the march after it, the revives and the buffs,
// with the controller already in the Babel mode. Hooks stand in for methods of the formation, the
// enemy manager, the heroes and the slot model, so a test can decide their answers or record their
// arguments, and calls to the views and scripts are read back as fired names. The revive and buff
// fixtures derive from this one and share its mode and sound recorder. Delayed steps happen only
// when a test runs the clock forward.
class TowerClimbLayer : public tower_test::TowerFixture {
protected:
    TowerClimbLayer() {
        ctrl->SetGameType(GT::Babel, 0);
        // The member initialiser below has already run when this body starts, so the links are not
        // null here although audio is declared later.
        BattleLinks::SetAudio(audio);
    }
    std::shared_ptr<IAudioLinks> audio = std::make_shared<IAudioLinks>();
};

TEST_F(TowerClimbLayer, TheEndOfALayerWaitsForTheSpawnerAndEndsOnTime) {
    AddHero("h");
    AddEnemy("e");
    // The result is 0 while the fight goes on, 1 for a win and 2 for a loss. Both sides still have
    // a unit here, so only the true flag, time being up, ends the layer, and it ends as a loss.
    EXPECT_EQ(Climb().CheckBabelFightOver(false), 0);
    EXPECT_EQ(ctrl->curGameStatus, GS::Fighting);
    EXPECT_EQ(Climb().CheckBabelFightOver(true), 2);
    EXPECT_EQ(ctrl->curGameStatus, GS::EndFail);
    EXPECT_EQ(audio->PlayedSounds().back(), "battle_fail");
}

TEST_F(TowerClimbLayer, NoEnemyLeftIsNoWinWhileTheBornPointsStillSpawn) {
    engine::GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    bool bornOver = false;
    // Answers from the local flag by reference, so the test can switch the born points from still
    // spawning to finished between two checks.
    Hook<bool(EnemyManager*)> born("EnemyManager", "IsEnemyBornOver", 0,
                                   [&](EnemyManager*) { return bornOver; });
    AddHero("h");
    EXPECT_EQ(Climb().CheckBabelFightOver(false), 0);
    EXPECT_EQ(ctrl->curGameStatus, GS::Fighting);
    bornOver = true;
    // Cleared before the winning check so that no revive is open when the layer ends.
    team->bCanRevive = false;
    EXPECT_EQ(Climb().CheckBabelFightOver(false), 1);
    EXPECT_EQ(ctrl->curGameStatus, GS::EndWin);
    EXPECT_EQ(audio->PlayedSounds().back(), "battle_win");
    EXPECT_FALSE(ctrl->bEnvironmentTriggleEable);
    // The order counts: the layer is finished first and reported after.
    EXPECT_EQ(miji->calls, (std::vector<std::string>{"finish", "report 1,1,1,0"}));
}

TEST_F(TowerClimbLayer, AWinOffersTheReviveOnceWhenAllowed) {
    AddHero("h");
    team->bCanRevive = true;
    EXPECT_EQ(Climb().CheckBabelFightOver(false), 1);
    // The win uses up the permission itself, so a later check in the same layer finds no revive to
    // offer.
    EXPECT_FALSE(team->bCanRevive);
}

TEST_F(TowerClimbLayer, WithoutBuffsTheMarchStartsLaterWithTheTombstonesRemade) {
    std::vector<std::string> moves;
    Hook<void(FightTeam*, bool, bool, bool)> move(
        "FightTeam", "StartMove", 0, [&](FightTeam*, bool a, bool b, bool c) {
            moves.push_back(std::to_string(a) + std::to_string(b) + std::to_string(c));
        });
    // Empty script references mean no buff lists. The battle effect is shown in the call itself;
    // the march and the rest wait for the clock.
    Climb().TryAddBabelFightSkills(1, lua::LuaRef(), lua::LuaRef(), false);
    EXPECT_EQ(Names(), "ShowBabelKaiZhanEff");
    // The checks at 1.4 s and 1.6 s enclose the delay, so the march may start neither with the
    // call nor much later than 1.5 s.
    RunUntil(engine::Time::GetTime() + 1.4f);
    EXPECT_TRUE(moves.empty());
    RunUntil(engine::Time::GetTime() + 0.2f);
    EXPECT_EQ(moves, std::vector<std::string>{"111"});
    // The names were not cleared after the first check, so the effect shown at the start is still
    // at the front of the list.
    EXPECT_EQ(Names(), "ShowBabelKaiZhanEff|UpdateAliveSoldiers|ShowActiveSkills|ShowFightPauseBtn");
}

TEST_F(TowerClimbLayer, TheSpecialTeamModeKeepsTheSlotsOnlyInTheClimb) {
    int removed = 0;
    Hook<void(FightTeam*)> remove("FightTeam", "RemoveAllGeneralSlot", 0, [&](FightTeam*) { ++removed; });
    Climb().BabelEnterSpecialTeamMode();
    // The mode flag is set in the climb too; only the removal of the slots depends on the game
    // type, as the second call under PVE shows.
    EXPECT_TRUE(team->bSpecialTeamMode);
    EXPECT_EQ(removed, 0);
    ctrl->SetGameType(GT::PVE, 0);
    Climb().BabelEnterSpecialTeamMode();
    EXPECT_EQ(removed, 1);
}

TEST_F(TowerClimbLayer, TheWalkBackEndsThroughTheSeamOnceAllArrived) {
    AddHero("a");
    AddHero("b", 2);
    team->SetbToBattleArray(true);
    team->babelBattleStartMove = true;
    // One of two heroes has arrived, so the check must leave the walk flag and the fired list
    // alone. It acts only when the count reaches the number of heroes.
    team->arriveBattleArrayNum = 1;
    team->CheckBattleArrayOver();
    EXPECT_EQ(Names(), "");
    EXPECT_TRUE(team->bToBattleArray());
    team->arriveBattleArrayNum = 2;
    team->CheckBattleArrayOver();
    EXPECT_EQ(Names(), "BabelBattleArrayOver");
    EXPECT_FALSE(team->bToBattleArray());
    EXPECT_FALSE(team->babelBattleStartMove);
    // The counter goes back to 0 with the flags; left at 2, it would make the next walk back look
    // finished before anyone arrived.
    EXPECT_EQ(team->arriveBattleArrayNum, 0);
    EXPECT_FALSE(BattleLinks::Tower().babelBattleStartMove());
}

TEST_F(TowerClimbLayer, TheTowerSeamHandsTheUnitsWalkBackCallsToTheFormation) {
    AddHero("a");
    AddHero("b", 2);
    team->SetbToBattleArray(true);
    team->babelBattleStartMove = true;
    team->arriveBattleArrayNum = 2;
    // Goes through the link that units hold instead of the formation itself, and must have the
    // same effect as the direct call in the test above.
    BattleLinks::Tower().CheckBattleArrayOver();  // as a tower hero calls it on arrival
    EXPECT_EQ(Names(), "BabelBattleArrayOver");
    EXPECT_FALSE(team->bToBattleArray());
    EXPECT_EQ(team->arriveBattleArrayNum, 0);
}

TEST_F(TowerClimbLayer, LeavingALayerEndsItsMachines) {
    auto machines = std::make_shared<tower_test::MachineSpy>();
    // Replaces the buff links with a spy that counts machine ends, so it has to be set before the
    // move to the next layer.
    BattleLinks::SetBuffs(machines);
    team->babelBattleStartMove = true;
    Climb().BabelBattleMoveToNextLayer();
    EXPECT_EQ(machines->machineEnds, 1);
    EXPECT_FALSE(team->babelBattleStartMove);
    // Fired lists the arguments as well as the names, which shows that the active skills are
    // hidden (false) before the walk back is declared over.
    EXPECT_EQ(Fired(), "ShowActiveSkills,false|BabelBattleArrayOver");
}

TEST_F(TowerClimbLayer, ALayerWithoutItsRowStillAnswersTheScriptsWithTheReviveCleared) {
    // Both layer tables are emptied so that layer 7 has no row in either of them.
    Use(DataManager::Instance().babelFbs,
        DataIndex::BoundList<::tower_fb>(std::make_shared<DataIndex::RowList<::tower_fb>>()));
    DataManager::Instance().mTownFbs = {};
    team->bCanRevive = true;
    int answered = 0;
    // The callback must still run exactly once, because a caller that waits for it would otherwise
    // not go on. The layer number is stored and the formation is left in hero placement, not in a
    // started fight.
    Climb().StartBabelFight(7, true, [&] { ++answered; });
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(team->bCanRevive);
    EXPECT_EQ(team->curBabelGuan, 7);
    EXPECT_TRUE(team->IsBabelUpHero());
    EXPECT_FALSE(team->IsBabelFightRealStart());
    for (const auto& grid : team->slotTemplate)
        EXPECT_TRUE(grid->slotMesh.Get()->GetGameObject()->ActiveSelf());
}

// Sets up one living and three dead heroes in the script table and opens slots 1 to 6. The hooked
// Init keeps each spawn request and its callback instead of loading a unit, so a revive stays
// pending until a test calls that callback. This splits the choice of hero and slot from what
// happens once the unit has arrived.
class TowerClimbRevive : public TowerClimbLayer {
protected:
    // Dead heroes 7001, 7002, 7003 on seats 2, 3, 4; hero data for every id.
    TowerClimbRevive() {
        Run(R"(BabelMgr = {
  currentRundUseHeros = {
    { id = 7000, seat = 1, isDead = false },
    { id = 7001, seat = 2, isDead = true },
    { id = 7002, seat = 3, isDead = true },
    { id = 7003, seat = 4, isDead = true },
  },
  GetHeroDataById = function(id) return { level = 5, quality = 2, star = 0, breachLev = 1 } end,
})");
        // Status 3 is an open slot and model id 0 an empty one, so each dead hero can go back to
        // its own seat unless a test changes this.
        for (std::int32_t s = 1; s <= 6; ++s)
            SlotState(s, 3, 0);
    }
    struct Spawn {
        std::int32_t heroId, slotId, star;
        SlotModel::InitCallback done;
        SlotModel* model;
    };
    std::vector<Spawn> spawns;
    // The callback is moved into the record and not called, so no answer comes by itself. Being
    // declared after spawns, the hook is also destroyed before the list it writes to.
    Hook<InitSig> init{"SlotModel", "Init", 0,
                       [this](SlotModel* m, std::int32_t id, std::int32_t, bool, std::int32_t, std::int32_t,
                              std::int32_t, std::int32_t star, std::int32_t slotId, std::int32_t, bool,
                              std::shared_ptr<SlotModel::AttrTable>, std::shared_ptr<std::vector<SkillLevel>>,
                              SlotModel::InitCallback done, float) {
                           spawns.push_back({id, slotId, star, std::move(done), m});
                       }};
    std::vector<std::int32_t> Ids() const {
        std::vector<std::int32_t> ids;
        for (const Spawn& s : spawns)
            ids.push_back(s.heroId);
        return ids;
    }
    // The revive's answers: the hero ids it was called with (0 = none).
    std::vector<std::int32_t> answers;
    TowerClimb::HeroCallback Answer() {
        // The lambda keeps a pointer to the fixture, and a null hero is stored as 0 so that
        // "answered with none" differs from "not answered".
        return [this](Hero* h) { answers.push_back(h ? h->ModelId() : 0); };
    }
};

TEST_F(TowerClimbRevive, ACountedReviveTakesDistinctHeroesOrAllInTableOrder) {
    for (int seed = 1; seed <= 10; ++seed) {
        spawns.clear();
        engine::Random::InitState(seed);
        // Two of three dead heroes are wanted, so this is a real draw; several seeds are tried
        // because a repeated hero might not show with one.
        Climb().ReviveBabelHero(lua::LuaRef(), Answer(), 2, 0.5f);
        ASSERT_EQ(spawns.size(), 2u);
        EXPECT_NE(spawns[0].heroId, spawns[1].heroId);
        for (const Spawn& s : spawns)
            EXPECT_TRUE(s.heroId >= 7001 && s.heroId <= 7003);
    }
    spawns.clear();
    // Five are asked for and three are dead, so all are taken in table order, without the living
    // 7000.
    Climb().ReviveBabelHero(lua::LuaRef(), Answer(), 5, 0.5f);
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{7001, 7002, 7003}));
    EXPECT_EQ(spawns[0].star, 1);  // a star of 0 reads as 1
    // Still empty after all these revives, since none of the captured callbacks was called.
    EXPECT_TRUE(answers.empty());
}

TEST_F(TowerClimbRevive, ACountBelowOneAnswersOnceWithNone) {
    Climb().ReviveBabelHero(lua::LuaRef(), Answer(), 0, 0.5f);
    EXPECT_TRUE(spawns.empty());
    // A count of 0 spawns nothing but still gives the caller its one answer, with no hero.
    EXPECT_EQ(answers, std::vector<std::int32_t>{0});
}

TEST_F(TowerClimbRevive, OnlyTheCountedReviveHonoursTheBarredList) {
    team->DisabledReviveHeroLists[7001] = true;
    team->DisabledReviveHeroLists[7003] = true;
    // With 7001 and 7003 barred only 7002 is left, although five were asked for.
    Climb().ReviveBabelHero(lua::LuaRef(), Answer(), 5, 0.5f);
    EXPECT_EQ(Ids(), std::vector<std::int32_t>{7002});
    std::set<std::int32_t> single;
    for (int seed = 1; seed <= 30; ++seed) {
        spawns.clear();
        engine::Random::InitState(seed);
        // The overload without a count ignores the bars, so over the seeds each of the three
        // heroes turns up.
        Climb().ReviveBabelHero(lua::LuaRef(), Answer());
        ASSERT_EQ(spawns.size(), 1u);
        single.insert(spawns[0].heroId);
    }
    EXPECT_EQ(single, (std::set<std::int32_t>{7001, 7002, 7003}));
}

TEST_F(TowerClimbRevive, BothRevivesUseTheOwnSeatOnlyWhenItIsOpenAndEmpty) {
    struct Case {
        std::int32_t status, modelTid, slot;
    };
    // Seat 2 of hero 7001: open and empty; closed; taken. Slot 1 is taken by the living hero.
    const Case cases[] = {{3, 0, 2}, {2, 0, 3}, {3, 1001, 3}};
    for (const Case& c : cases) {
        for (const bool counted : {false, true}) {
            // The table is rewritten with a single dead hero, so the choice of hero is fixed and
            // only the slot can vary.
            Run("BabelMgr.currentRundUseHeros = { { id = 7001, seat = 2, isDead = true } }");
            spawns.clear();
            // Slot 1 is occupied, so when seat 2 is closed or taken the first open and empty slot
            // is 3.
            SlotState(1, 3, 1000);
            SlotState(2, c.status, c.modelTid);
            if (counted)
                Climb().ReviveBabelHero(lua::LuaRef(), Answer(), 1, 0.5f);
            else
                Climb().ReviveBabelHero(lua::LuaRef(), Answer());
            ASSERT_EQ(spawns.size(), 1u);
            EXPECT_EQ(spawns[0].slotId, c.slot) << c.status << " " << c.modelTid << " " << counted;
        }
    }
    // No usable slot: the single revive answers with none.
    for (std::int32_t s = 1; s <= 49; ++s)
        SlotState(s, 2, 0);
    spawns.clear();
    Climb().ReviveBabelHero(lua::LuaRef(), Answer());
    EXPECT_TRUE(spawns.empty());
    EXPECT_EQ(answers, std::vector<std::int32_t>{0});
}

TEST_F(TowerClimbRevive, TheRevivedHeroJoinsThePlayerSideAndIsAnnounced) {
    for (const bool single : {true, false}) {
        spawns.clear();
        answers.clear();
        ClearFired();
        Run("BabelMgr.currentRundUseHeros = { { id = 7001, seat = 5, isDead = true } }");
        if (single)
            Climb().ReviveBabelHero(lua::LuaRef(), Answer());
        else
            Climb().ReviveBabelHero(lua::LuaRef(), Answer(), 1, 0.5f);
        ASSERT_EQ(spawns.size(), 1u);
        // The unit arrives under the slot model.
        engine::GameObject* go = engine::GameObject::Create(single ? "r1" : "r2");
        go->GetTransform()->SetParent(spawns[0].model->GetTransform(), false);
        Hero* hero = FakeBehaviourManager::AddComponent<Hero>(go);
        auto row = std::make_unique<::hero>();
        row->Id = 7001;
        hero->tbHero = row.get();
        // The hero holds a plain pointer to this row, so the row is handed to the fixture to
        // outlive the loop body. Moving the unique_ptr does not change the row's address.
        rows.push_back(std::move(row));
        // Plays the part of the finished load: the captured callback puts the hero under the
        // player spawn, answers the caller and fires the announcements.
        spawns[0].done(7001, hero, spawns[0].model);
        EXPECT_EQ(go->GetTransform()->Parent(), team->playerSpawn.Get());
        EXPECT_EQ(answers, std::vector<std::int32_t>{7001});
        // The event carries slot 5, the hero id and a flag that is true for the single revive and
        // false for the counted one.
        EXPECT_EQ(Fired(), std::string("BabelReviveHero,5,7001,") + (single ? "true" : "false") +
                               "|UpdateAliveSoldiers|UpdateHeroSkillIcon|UpdateHeroDead,7001");
    }
}

class TowerClimbBuffs : public TowerClimbLayer {};

TEST_F(TowerClimbBuffs, TheLayerBonusRaisesTheInitialAttributeAndKeepsTheFirstValue) {
    Enemy* enemy = AddEnemy("e");
    enemy->DictAttrsInitData()[AttrEnum::attBase] = 200.0f;
    enemy->DictAttrsData().Set(AttrEnum::attBase, 200.0f);
    // The bonus is in ten-thousandths: 2500 adds 25 percent, so 200 becomes 250 in both the
    // initial and the current attributes.
    Climb().SetBabelFixAttr(AttrEnum::attBase, 2500, false);
    Climb().SetBabelFixAttr(AttrEnum::hpBase, 5000, false);
    flow_test::LogCapture log;
    // A second value for the same attribute is logged and dropped without a throw. Had 9000
    // replaced 2500, the result would be 380.
    EXPECT_NO_THROW(Climb().SetBabelFixAttr(AttrEnum::attBase, 9000, false));
    EXPECT_EQ(log.lines.size(), 1u);
    Climb().SetBabelEnemyFixAttrs(enemy);
    EXPECT_FLOAT_EQ(enemy->DictAttrsInitData()[AttrEnum::attBase], 250.0f);
    EXPECT_FLOAT_EQ(enemy->DictAttrsData().Get(AttrEnum::attBase), 250.0f);
    // The enemy has no initial hpBase, so its bonus must not create one. count is used because
    // operator[] would insert the key.
    EXPECT_EQ(enemy->DictAttrsInitData().count(AttrEnum::hpBase), 0u);
    // Enemy heroes read the other table (empty here).
    Climb().ClearBabelFixAttrs();
    // With the bonuses cleared, applying them again changes nothing; a bonus still held would
    // raise 250 to 312.5.
    Climb().SetBabelEnemyFixAttrs(enemy);
    EXPECT_FLOAT_EQ(enemy->DictAttrsInitData()[AttrEnum::attBase], 250.0f);
}

TEST_F(TowerClimbBuffs, AContinuedChallengeGivesAFirstFightHeroEveryLevelOfAnAttributeBuff) {
    TowerBuffs({[](::tower_buff& r) {
        r.skillId = 900;
        r.type = 3;
        r.buffLevel = 3;
    }});
    Hero* first = AddKindHero("first", 1001, 1, 1);
    first->SetIsFirstCanZhan(true);
    Hero* veteran = AddKindHero("veteran", 1002, 1, 2);
    std::vector<std::string> added;
    Hook<void(Hero*, std::int32_t)> attr("Hero", "AddBabelBuffAttr", 0, [&](Hero* h, std::int32_t id) {
        added.push_back(h->Transform()->GetGameObject()->Name() + " " + std::to_string(id));
    });
    const lua::LuaRef list = Lua(R"({ { buffId = "900", heroId = "0" } })");
    TowerClimb::SlotSkills skills;
    TowerClimb::SlotAttrs attrs;
    // In a continued challenge the first-time hero gets each level of the buff. Levels have
    // consecutive ids, so level 3 at 900 brings 899 and 898 with it; the veteran gets nothing from
    // this list.
    Climb().ApplyFullBuffList(list, true, skills, attrs);
    EXPECT_EQ(added, (std::vector<std::string>{"first 900", "first 899", "first 898"}));
    added.clear();
    Climb().ApplyFullBuffList(list, false, skills, attrs);
    EXPECT_EQ(added, std::vector<std::string>{"first 900"});
    // The layer list gives attribute buffs to the heroes that fought before.
    added.clear();
    Climb().ApplyLayerBuffList(list, skills, attrs);
    EXPECT_EQ(added, std::vector<std::string>{"veteran 900"});
    // Applying the layer list also leaves the veteran with a buff list of its own, which must not
    // be null.
    ASSERT_TRUE(veteran->BabelBuffList());
}

TEST_F(TowerClimbBuffs, AClimbSkillIsItsLevelOneRowAtTheCappedLevelForItsKindOnly) {
    team->skill_level_max = 2;
    Hero* hero = AddKindHero("h", 1001, 4, 6);
    ::skill row;
    row.Id = 805;
    row.kind = 4;
    row.skillType = 3;
    TowerClimb::SlotSkills slots;
    // Row 805 at level 3 leads back to its level-one row, 805 - (3 - 1) = 803, and level 3 is cut
    // to the cap of 2. The slot map still records the original id 805, under the hero's slot 6.
    EXPECT_TRUE(Climb().AddSkillToHero(&slots, nullptr, &row, 3, hero));
    ASSERT_EQ(skills->added.size(), 1u);
    EXPECT_EQ(skills->added[0].id, 803);
    EXPECT_EQ(skills->added[0].level, 2);
    EXPECT_EQ(slots.at(6), 805);
    row.kind = 5;  // another kind: nothing given, still applied
    EXPECT_TRUE(Climb().AddSkillToHero(&slots, nullptr, &row, 3, hero));
    EXPECT_EQ(skills->added.size(), 1u);
    // Only a missing row counts as not applied; a hero of another kind still returned true above.
    EXPECT_FALSE(Climb().AddSkillToHero(&slots, nullptr, nullptr, 3, hero));
}

}  // namespace
