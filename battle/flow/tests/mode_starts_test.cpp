// The mode starts: the grid city's march after its start (at once, after 0.5 s, or after the team
// skills' 1.2 s plus 0.5 s from level 5, by "GridCityMgr"'s "fightTeamSkill" and "level") and its
// notice; the other starts' callbacks over their caught entries; the wall's fall releasing the
// defenders; the morale skills and the scripts' small queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/grid_template.h"
#include "battle/flow/tests/mode_fixture.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_ref.h"
#include "script/zlua_mgr.h"

namespace {

using flow_test::ModeFixture;
using GT = GameCtrl::GameType;

class ModeStartsTest : public ModeFixture {
protected:
    ModeStartsTest() { BattleLinks::SetAudio(audio); }
    ~ModeStartsTest() override { BattleLinks::SetAudio(nullptr); }
    // The marches started so far (each plays "battle_start").
    long Marches() const {
        const auto& sounds = audio->PlayedSounds();
        return std::count(sounds.begin(), sounds.end(), std::string("battle_start"));
    }
    std::shared_ptr<IAudioLinks> audio = std::make_shared<IAudioLinks>();
};

TEST_F(ModeStartsTest, TheGridCityMarchWaitsForItsTeamSkills) {
    struct Case {
        const char* skills;
        int level;
        float delay;  // seconds; 0: inside the callback
    };
    for (const Case c :
         {Case{"101&111", 6, 1.7f}, Case{"", 4, 0.0f}, Case{"", 5, 0.5f}, Case{"101", 3, 1.2f}}) {
        SCOPED_TRACE(std::string(c.skills) + " level " + std::to_string(c.level));
        Lua(std::string("GridCityMgr = { fightTeamSkill = '") + c.skills +
            "', level = " + std::to_string(c.level) + " }");
        ctrl->SetGameType(GT::GridCity, 1);
        ClearFired();
        const long before = Marches();
        team->GridCityStarted(true);
        EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting);
        EXPECT_NE(Fired().find("GridCityBattleStart"), std::string::npos);
        if (c.delay == 0.0f) {
            EXPECT_EQ(Marches(), before + 1);
            continue;
        }
        EXPECT_EQ(Marches(), before);
        Frames(static_cast<int>(c.delay / 0.02f) - 3);
        EXPECT_EQ(Marches(), before) << "still waiting";
        Frames(6);
        EXPECT_EQ(Marches(), before + 1) << "marched once after " << c.delay << " s";
    }
}

TEST_F(ModeStartsTest, WithoutTeamDataTheGridCityOnlyClosesItsViewsAndNotifies) {
    ClearFired();
    team->GridCityStarted(false);
    EXPECT_EQ(Fired(), "GridCityBattleStart");
    EXPECT_NE(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting);
    EXPECT_EQ(Marches(), 0);
}

}  // namespace

namespace {

TEST_F(ModeStartsTest, MoraleSkillsComeInSkillIdOrderWhateverTheTablesOwnOrder) {
    Lua(R"(
        CityMgr = { GetBuffByMorale = function()
            local t = { name = 'skipped' }
            for _, id in ipairs({ 91001, 12, 700003, 5, 40000, 123456, 2, 88, 3100, 17 }) do
                t[id] = id % 7 + 1
            end
            return t
        end }
    )");
    const std::vector<SkillLevel> skills = team->TryGetMoraleSkill(-1);
    std::vector<std::int32_t> ids;
    for (const SkillLevel& s : skills) {
        ids.push_back(s.id);
        EXPECT_EQ(s.level, s.id % 7 + 1) << s.id;
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 5, 12, 17, 88, 3100, 40000, 91001, 123456, 700003}));
    Lua("CityMgr = nil");
}

// The two small queries the scripts make of the formation: the game type test, and the drawing
// areas shown or hidden (every one that exists but withdrawArea).
TEST_F(ModeStartsTest, TheScriptsCompareTheGameTypeAndSwitchTheDrawAreas) {
    ctrl->SetGameType(GT::Boss, 1);
    ZluaMgr::Instance().LuaEnv()->SetGlobal("team", team);
    EXPECT_EQ(
        ZluaMgr::Instance()
            .LuaEnv()
            ->DoString(
                "return tostring(team:ComparisonGameType(3)) .. ' ' .. tostring(team:ComparisonGameType(1))",
                "compare")[0]
            .As<std::string>(),
        "true false");
    engine::GameObject* areas[] = {
        engine::GameObject::Create("recycle"), engine::GameObject::Create("recycle_2"),
        engine::GameObject::Create("withdrawArea"), engine::GameObject::Create("withdrawArea2")};
    team->recycle = areas[0];
    team->recycle_2 = areas[1];
    team->withdrawArea = areas[2];
    team->withdrawArea1 = nullptr;  // missing: skipped
    team->withdrawArea2 = areas[3];
    for (const bool active : {false, true, false}) {
        ZluaMgr::Instance().LuaEnv()->DoString(
            std::string("team:RefershDrawAreaActive(") + (active ? "true" : "false") + ")", "areas");
        EXPECT_EQ(areas[0]->ActiveSelf(), active);
        EXPECT_EQ(areas[1]->ActiveSelf(), active);
        EXPECT_TRUE(areas[2]->ActiveSelf()) << "withdrawArea is not touched";
        EXPECT_EQ(areas[3]->ActiveSelf(), active);
    }
}

}  // namespace

namespace {

// The starts over the GameCtrl entries they call: each entry's callback is caught and run by the
// test, so that what the start does before the mode is loaded and what its callback does apart.
class ModeStartCallbacksTest : public ModeStartsTest {
protected:
    ModeStartCallbacksTest() {
        using Callback = std::function<void()>;
        Slot("EnterBossFight")
            ->Set<void(GameCtrl*, std::int32_t, Callback)>(
                [this](GameCtrl*, std::int32_t id, Callback cb) { Caught("boss", id, std::move(cb)); });
        Slot("EnterSecretAreaFight")
            ->Set<void(GameCtrl*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, Callback)>(
                [this](GameCtrl*, std::int32_t id, std::int32_t, std::int32_t, std::int32_t, Callback cb) {
                    Caught("secret", id, std::move(cb));
                });
        Slot("EnterNeutralPlayerTownFight")
            ->Set<void(GameCtrl*, std::int32_t, std::int32_t, const lua::LuaRef&, const std::string&,
                       const lua::LuaRef&, Callback)>(
                [this](GameCtrl*, std::int32_t id, std::int32_t, const lua::LuaRef&, const std::string&,
                       const lua::LuaRef&, Callback cb) { Caught("player town", id, std::move(cb)); });
        Slot("EnterNeutralTownFight")
            ->Set<void(GameCtrl*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const lua::LuaRef&,
                       Callback)>([this](GameCtrl*, std::int32_t id, std::int32_t, std::int32_t, std::int32_t,
                                         const lua::LuaRef&,
                                         Callback cb) { Caught("town", id, std::move(cb)); });
        Slot("EnterAttackTownFight")
            ->Set<void(GameCtrl*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, Callback)>(
                [this](GameCtrl*, std::int32_t id, std::int32_t, std::int32_t, std::int32_t, Callback cb) {
                    Caught("attack town", id, std::move(cb));
                });
    }
    ~ModeStartCallbacksTest() override {
        for (const char* entry : {"EnterBossFight", "EnterSecretAreaFight", "EnterNeutralPlayerTownFight",
                                  "EnterNeutralTownFight", "EnterAttackTownFight"})
            Slot(entry)->Clear();
    }
    static Rw::Patch::SlotBase* Slot(const char* entry) {
        return Rw::Patch::Registry::Instance().Find("GameCtrl", entry);
    }
    void Caught(std::string entry, std::int32_t id, std::function<void()> cb) {
        entered = entry + " " + std::to_string(id);
        callback = std::move(cb);
    }
    // Runs the caught callback as the entry would once the mode is loaded.
    void Loaded() {
        ASSERT_TRUE(callback) << "the start gave its entry a callback";
        callback();
    }
    static long Count(const std::string& call) {
        const auto& calls = BattleLinks::UIControls().Calls();
        return std::count(calls.begin(), calls.end(), call);
    }

    std::string entered;
    std::function<void()> callback;
};

// The boss and secret-area starts note their stage, keep the revive, and close the loading screen
// only in the callback; the secret area also tells the scripts.
TEST_F(ModeStartCallbacksTest, TheBossAndSecretAreaStartsCloseTheLoadingScreenWhenLoaded) {
    struct Case {
        const char* entered;
        std::function<void(FightTeam&)> start;
        std::function<bool(const FightTeam&)> noted;
        const char* fired;
    };
    const Case cases[] = {
        {"boss 501", [](FightTeam& t) { t.StartBossFight(501, 7); },
         [](const FightTeam& t) { return t.curBossGuan == 501 && t.bossMonsterLv == 7; }, ""},
        {"secret 601", [](FightTeam& t) { t.StartSecretAreaFight(601, 2, 9, 4001); },
         [](const FightTeam& t) { return t.curSecretAreaGuan == 601; }, "SecretAreaBattleStart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered);
        team->bCanRevive = true;
        ClearFired();
        const long closed = Count("SceneLoadWindow.CloseView");
        c.start(*team);
        EXPECT_EQ(entered, c.entered);
        EXPECT_TRUE(c.noted(*team));
        EXPECT_EQ(Count("SceneLoadWindow.CloseView"), closed) << "not before the mode is loaded";
        Loaded();
        EXPECT_EQ(Count("SceneLoadWindow.CloseView"), closed + 1);
        EXPECT_EQ(Fired(), c.fired);
        EXPECT_TRUE(team->bCanRevive);
        EXPECT_NE(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting) << "StartFight marches later";
        EXPECT_EQ(Marches(), 0);
    }
}

// The neutral-town starts: the town's stage (0 for a player's town), no revive, and the scripts'
// callback run when they gave one.
TEST_F(ModeStartCallbacksTest, TheNeutralTownStartsCallBackOnlyWhenGiven) {
    struct Case {
        bool player, given;
        const char* entered;
        std::int32_t guan;
    };
    for (const Case c : {Case{true, true, "player town 31", 0}, Case{true, false, "player town 31", 0},
                         Case{false, true, "town 41", 41}, Case{false, false, "town 41", 41}}) {
        SCOPED_TRACE(std::string(c.entered) + (c.given ? " with" : " without") + " a callback");
        team->curNeutralGuan = 99;
        team->bCanRevive = true;
        int called = 0;
        std::function<void()> scripts;
        if (c.given) scripts = [&called] { ++called; };
        if (c.player)
            team->StartNeutralPlayerTownFight(31, 2, lua::LuaRef(), "r1", lua::LuaRef(), scripts);
        else
            team->StartNeutralTownFight(41, 31, 2, 5, lua::LuaRef(), scripts);
        EXPECT_EQ(entered, c.entered);
        EXPECT_EQ(team->curNeutralGuan, c.guan);
        EXPECT_EQ(called, 0);
        Loaded();
        EXPECT_EQ(called, c.given ? 1 : 0);
        EXPECT_FALSE(team->bCanRevive);
    }
}

// The attack town goes on only with the team "AttackTownMgr" had when it was started: the
// formation 30 before the wall, its units handed to the unit root, the loading screen closed; the
// fight itself waits for StartAttackFight. Without the team only the battle-loading views close.
TEST_F(ModeStartCallbacksTest, TheAttackTownGoesOnOnlyWithItsTeamData) {
    engine::Transform* wall = engine::GameObject::Create("wall")->GetTransform();
    wall->SetPosition({2, 0, 100});
    engine::Transform* own = engine::GameObject::Create("PlayerSpawn")->GetTransform();
    team->playerSpawn = own;
    ASSERT_FALSE(team->slotTemplate.empty());
    GridTemplate* first = team->slotTemplate[0].get();
    ASSERT_TRUE(first && first->modelTran && first->gameObject);
    for (const bool withTeam : {false, true}) {
        SCOPED_TRACE(withTeam ? "with its team" : "without");
        Lua(withTeam ? "AttackTownMgr = { fightTeamData = {} }" : "AttackTownMgr = {}");
        ctrl->curWallTran = wall;
        ctrl->curGameStatus = GameCtrl::GameStatus::Menu;
        team->tfArray->SetPosition({0, 0, 0});
        first->gameObject->SetActive(true);
        engine::Transform* model = engine::GameObject::Create("unit")->GetTransform();
        model->SetParent(first->modelTran.Get(), false);
        team->bCanRevive = true;
        const long closed = Count("SceneLoadWindow.CloseView");
        const long loadViews = Count("SceneLoadWindow.CloseFightLoadView");
        team->StartAttackTownFight(71, 3, 2, 8);
        EXPECT_EQ(entered, "attack town 71");
        EXPECT_EQ(team->curTrialGuan, 71);
        // The team data is taken at the start: dropping it afterwards changes nothing.
        Lua("AttackTownMgr = {}");
        Loaded();
        EXPECT_FALSE(team->bCanRevive);
        EXPECT_EQ(Count("SceneLoadWindow.CloseFightLoadView"), loadViews + (withTeam ? 0 : 1));
        EXPECT_EQ(Count("SceneLoadWindow.CloseView"), closed + (withTeam ? 1 : 0));
        EXPECT_FLOAT_EQ(team->tfArray->Position().z, withTeam ? 70.0f : 0.0f);
        EXPECT_EQ(first->gameObject->ActiveSelf(), !withTeam);
        EXPECT_EQ(model->Parent(), withTeam ? own : first->modelTran.Get());
        EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Menu);
        EXPECT_EQ(Marches(), 0);
    }
}

// The world-map start hides the slots and resets the camera at once; 0.2 s later, in the two
// world-map battle types only, the fight begins, and the march with it unless an inspire skill is
// being offered.
TEST_F(ModeStartCallbacksTest, TheWorldMapFightBeginsAfterATwoTenthsPauseInItsTypesOnly) {
    struct PendingInspire : ITowerLinks {
        bool pending = false;
        bool CheckHasInspireSkill(bool) override { return pending; }
    };
    auto tower = std::make_shared<PendingInspire>();
    BattleLinks::SetTower(tower);
    struct Case {
        GT type;
        bool inspire, fights, marches;
    };
    for (const Case c : {Case{GT::WorldMap_RobCity, false, true, true},
                         Case{GT::WorldMap_PVE, false, true, true}, Case{GT::WorldMap_PVE, true, true, false},
                         Case{GT::PVE, false, false, false}, Case{GT::RobCity, false, false, false}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.inspire ? " inspire offered" : ""));
        ctrl->SetGameType(c.type, 1);
        ctrl->curGameStatus = GameCtrl::GameStatus::Menu;
        tower->pending = c.inspire;
        for (const auto& grid : team->slotTemplate)
            grid->gameObject->SetActive(true);
        team->bCanRevive = true;
        ClearFired();
        const long before = Marches();
        team->StartFightByWorldMap();
        for (const auto& grid : team->slotTemplate)
            EXPECT_FALSE(grid->gameObject->ActiveSelf());
        Frames(8);
        EXPECT_NE(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting) << "still waiting";
        EXPECT_EQ(Fired(), "");
        Frames(5);
        EXPECT_EQ(ctrl->curGameStatus == GameCtrl::GameStatus::Fighting, c.fights);
        EXPECT_EQ(Fired().find("UpdateAliveSoldiers") != std::string::npos, c.fights);
        EXPECT_EQ(team->bCanRevive, !c.fights);
        EXPECT_EQ(Marches(), before + (c.marches ? 1 : 0));
    }
    BattleLinks::SetTower(nullptr);
}

// The city wall's fall starts the defenders still waiting: not the wall, not a hidden one, not one
// already in the fight.
TEST_F(ModeStartCallbacksTest, TheWallsFallStartsOnlyTheDefendersStillWaiting) {
    engine::Transform* side = engine::GameObject::Create("EnemySpawn")->GetTransform();
    ctrl->enemySpawn = side;
    struct Case {
        const char* name;
        bool wall, hidden, fighting, starts;
    };
    const Case cases[] = {{"waiting", false, false, false, true},
                          {"wall", true, false, false, false},
                          {"hidden", false, true, false, false},
                          {"fighting", false, false, true, false},
                          {"waiting too", false, false, false, true}};
    for (const Case& c : cases) {
        engine::GameObject* go = engine::GameObject::Create(c.name);
        go->GetTransform()->SetParent(side, false);
        Enemy* enemy = FakeBehaviourManager::AddComponent<Enemy>(go);
        enemy->isWall = c.wall;
        enemy->intoFighter = c.fighting;
        if (c.hidden) go->SetActive(false);
    }
    engine::GameObject::Create("no unit")->GetTransform()->SetParent(side, false);
    std::vector<std::string> started;
    auto* starts = Rw::Patch::Registry::Instance().Find("Enemy", "StartFight");
    starts->Set<void(Enemy*, bool)>(
        [&started](Enemy* e, bool now) { started.push_back(e->Name() + (now ? " now" : "")); });
    team->StartAtkCityAi();
    starts->Clear();
    EXPECT_EQ(started, (std::vector<std::string>{"waiting now", "waiting too now"}));
}

}  // namespace
