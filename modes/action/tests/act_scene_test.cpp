// The boss scene on a real Lua VM: start-up and the ready message, moves, hurt records with their
// texts and boss lock, vibration, game over, the model warm-up and destruction.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "modes/action/act_battle_ui.h"
#include "modes/action/act_ui_module.h"
#include "modes/action/tests/act_scene_fixture.h"
#include "platform/base/debug_log.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "util/ui_widget.h"

namespace {

using action_test::Log;

// Drives a BossActSceneController through its public calls and checks the results in three places:
// the lines the stub modules write to Log(), the Lua calls that Calls() joins, and the static
// state of ActScene and ActGameModel. Many tests begin with ReadyWithRole, which finishes the
// template loads, enters Game and binds the own role, so entities made afterwards find everything
// in place. Log lines are cleared after the set-up so that only the step under test is counted.
// Ready messages and vibrations come out of the frame tick, so a frame has to run before they can
// be seen.
class ActSceneTest : public action_test::SceneFixture {
protected:
    // The health in hp is what the target has left after the hit, and the tests find it in the
    // entity's model as it stands. It is independent of loss: Hit(1, 30, {...}, 20) reports 20 of
    // 100 left, whatever the entity had before.
    static std::shared_ptr<ArgpTarget> Hit(std::int32_t index, std::int64_t loss,
                                           std::vector<std::int32_t> types, std::int64_t hp = 50) {
        auto t = std::make_shared<ArgpTarget>();
        t->index = index;
        t->loss = loss;
        t->attackTypes = std::move(types);
        t->initHp = hp;
        t->maxHp = 100;
        return t;
    }
    // The default skill 9001 matters to the callers: they look for "1 skill 9001" in the log and
    // expect a vibration of 3 from it when the own role hits with it.
    static std::shared_ptr<ArpgAttackResponse> Hurt(std::int32_t attacker,
                                                    std::vector<std::shared_ptr<ArgpTarget>> targets,
                                                    std::int32_t skill = 9001) {
        auto r = std::make_shared<ArpgAttackResponse>();
        r->attacker = attacker;
        r->skillId = skill;
        r->atkType = ArpgAttackType::Hurt;
        r->targets = std::move(targets);
        return r;
    }
    // Goes through the entity service just as the game does, so the callers finish the template
    // loads first.
    ActEntity* Boss(std::int32_t index) {
        return ActScene::EntityService->CreateHero(ArpgSpriteType::BossSprite,
                                                   Object(index, ArpgSpriteType::BossSprite, 2), 1);
    }
};

TEST_F(ActSceneTest, ReadyComesThreeTenthsOfASecondAfterTheLastTemplate) {
    ASSERT_EQ(urls.size(), 7u);
    for (const auto& url : urls)
        EXPECT_EQ(url, "Assets/Art/Prefab/ActFight/ActPlayerContainer.prefab");
    // Six of seven are done and thirty frames pass, so a delay that started too early would have
    // sent the message by now.
    FinishLoads(6);
    player.RunFrames(30);
    EXPECT_FALSE(scene->IsLoadedEntity);
    EXPECT_EQ(Calls().find("msg 10006"), std::string::npos);
    // The flag flips inside the last load's callback, before another frame runs; only the message
    // waits.
    FinishLoads(1);
    EXPECT_TRUE(scene->IsLoadedEntity);
    const float loadedAt = engine::Time::GetTime();
    // The two-second cap turns a message that never comes into a failed assertion instead of an
    // endless loop.
    while (Calls().find("msg 10006 1") == std::string::npos && engine::Time::GetTime() < loadedAt + 2.0f)
        player.RunFrame();
    ASSERT_NE(Calls().find("msg 10006 1"), std::string::npos);
    const float waited = engine::Time::GetTime() - loadedAt;
    // The small tolerance absorbs float rounding in the difference of two times. The upper bound
    // leaves room for the frame in which the delay is noticed to end.
    EXPECT_GE(waited, 0.3f - 1e-4f);
    EXPECT_LT(waited, 0.45f);
}

// A load that ends with a null template still counts as finished, so one failure and six successes
// make up the seven the scene waits for.
TEST_F(ActSceneTest, AFailedTemplateIsLoggedAndTheSceneStillGetsReady) {
    dmtest::PrintErrors errors;
    std::vector<std::string> logged;
    Rw::Patch::SlotBase* slot = Rw::Patch::Registry::Instance().Find("P", "LogError");
    ASSERT_NE(slot, nullptr);
    // The replacement body captures a local vector by reference, so the slot has to be cleared
    // before this test returns. No fatal assertion may stand between Set and Clear, since it would
    // leave early.
    slot->Set<void(P*, const LogValue&)>([&](P*, const LogValue& m) { logged.push_back(m.Text()); });
    FinishLoads(1, false);
    FinishLoads(6);
    player.RunFrames(20);
    slot->Clear();
    // Whole messages are compared, so the url must appear in the text exactly as requested. One
    // failed load out of seven gives one line.
    EXPECT_EQ(std::count(logged.begin(), logged.end(),
                         "资源无法加载：Assets/Art/Prefab/ActFight/ActPlayerContainer.prefab"),
              1);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "Act BOSS场景启动"), 1);
    EXPECT_TRUE(scene->IsReady);
}

// Two separate rules drop a move: the entity is the own role, or the sync type is MoveAndSkill.
TEST_F(ActSceneTest, MovesSkipTheOwnRoleAndMoveAndSkill) {
    ActEntity* me = ReadyWithRole(1);
    ASSERT_NE(me, nullptr);
    ActEntity* boss = Boss(2);
    ASSERT_NE(boss, nullptr);
    Log().lines.clear();
    auto move = [](std::int32_t index) {
        auto r = std::make_shared<ArgpMoveResponse>();
        r->index = index;
        r->positions->push_back({300.0f, 300.0f});
        return r;
    };
    // The refused calls differ from the accepted ones below in one point. Move is fine for entity
    // 2, so entity 1 is refused for being the own role; entity 2 is fine with Move, so the second
    // call is refused for its type.
    scene->OnSyncMove(SyncType::Move, move(1));
    scene->OnSyncMove(SyncType::MoveAndSkill, move(2));
    EXPECT_TRUE(Log().lines.empty());
    scene->OnSyncMove(SyncType::MoveAndAttack, move(2));
    scene->OnSyncMove(SyncType::Move, move(2));
    // The first number is the entity's index. The last one differs with the sync type, which shows
    // that the type is handed on to the move module.
    EXPECT_EQ(Log().lines, (std::vector<std::string>{"2 move 2", "2 move 0"}));
    scene->OnSyncMove(SyncType::Move, move(99));  // not registered: nothing
}

// A hit by the own role moves the lock to the last boss among the targets, unless the boss already
// locked is one of them. Other attackers leave it alone.
TEST_F(ActSceneTest, TheBossLockFollowsTheOwnHits) {
    ActEntity* me = ReadyWithRole(1);
    ASSERT_NE(me, nullptr);
    Boss(2);
    Boss(3);
    Boss(4);
    auto rival = Object(5, ArpgSpriteType::RoleSprite, 3);
    ActScene::EntityService->CreateHero(ArpgSpriteType::RoleSprite, rival, 1);
    scene->OnSyncAttack(SyncType::Attack, Hurt(1, {Hit(2, 10, {}), Hit(3, 10, {})}));
    EXPECT_EQ(ActGameModel::LockBossIndex, 3) << "the last boss hit";
    EXPECT_EQ(ActGameModel::Model->LockBossRole.Get(), ActScene::EntityService->GetEntityById(3));
    // With the targets 3 and 4, taking the last boss would give 4. Boss 3 holds the lock and was
    // hit too, so it keeps it.
    scene->OnSyncAttack(SyncType::Attack, Hurt(1, {Hit(3, 10, {}), Hit(4, 10, {})}));
    EXPECT_EQ(ActGameModel::LockBossIndex, 3) << "the locked boss was among the targets";
    scene->OnSyncAttack(SyncType::Attack, Hurt(5, {Hit(4, 10, {})}));
    EXPECT_EQ(ActGameModel::LockBossIndex, 3) << "another player's hit";
    // The first and last occurrence share one position when the name stands in the text once. The
    // second own hit must therefore not announce boss 3 again.
    EXPECT_EQ(Calls().find("NotifyLockBossChanged"), Calls().rfind("NotifyLockBossChanged")) << "one change";
}

// A negative loss is a heal, a zero loss still shows its texts, and a target that matches no
// entity is passed over without dropping the rest of the record.
TEST_F(ActSceneTest, HurtTextsHealsAndSkippedTargets) {
    ActEntity* me = ReadyWithRole(1);
    ASSERT_NE(me, nullptr);
    ActEntity* boss = Boss(2);
    Log().lines.clear();
    scene->OnSyncAttack(SyncType::Attack,
                        Hurt(2, {Hit(1, -1234567, {ArpgHurtType::Hit, ArpgHurtType::Cri}, 80)}));
    // 1234567 / 10000 is 123.4567, shown with one decimal as 123.5万. There are two attack types,
    // so two texts, and both use 21 because a heal replaces the style of the type.
    EXPECT_EQ(Log().Count("text +123.5万 21 0.7"), 2u);
    EXPECT_EQ(me->Model->initHp, 80);
    EXPECT_EQ(Calls().find("OnMyRoleDamage"), std::string::npos) << "a heal is no damage";
    Log().lines.clear();
    // The loss is 0, so Hit and NewCri each show "0" in their own style, while 3001 shows an icon
    // name in place of a number. Index 0 has no entity here.
    scene->OnSyncAttack(
        SyncType::Attack,
        Hurt(1, {Hit(2, 0, {ArpgHurtType::Hit, ArpgHurtType::NewCri, 3001, 42}), Hit(0, 10, {1})}));
    EXPECT_TRUE(Log().Has("text 0 1 1.0"));
    EXPECT_TRUE(Log().Has("text 0 11019 1.4"));
    EXPECT_TRUE(Log().Has("text icon_stun 20 1.0"));
    EXPECT_EQ(Log().Count("1 skill 9001"), 1u) << "the attacker's skill module gets the record";
    EXPECT_EQ(boss->Model->initHp, 50);
    // The script receives the loss, the health left and the maximum: 30, 20 and 100, all from the
    // record.
    scene->OnSyncAttack(SyncType::Attack, Hurt(2, {Hit(1, 30, {ArpgHurtType::Hit}, 20)}));
    EXPECT_NE(Calls().find("OnMyRoleDamage 30 20 100"), std::string::npos);
}

// The skill module depends on the record itself and not on somebody having been hit, so an empty
// target list must not end the handling early.
TEST_F(ActSceneTest, AHurtWithoutTargetsStillReachesTheSkillModule) {
    ActEntity* me = ReadyWithRole(1);
    ASSERT_NE(me, nullptr);
    auto record = Hurt(1, {});
    scene->OnSyncAttack(SyncType::Attack, record);
    EXPECT_EQ(Log().Count("1 skill 9001"), 1u);
    // Pointers are compared, so a copy with equal fields would fail. Whoever sends a record shares
    // it with the module from then on.
    EXPECT_EQ(me->GetModule<action_test::SkillStub>()->kept, record) << "the shared record is kept";
    EXPECT_TRUE(vibrations.empty()) << "no targets, no shake";
    // A request only becomes a vibration in the frame tick, so the check before this frame could
    // not have caught one.
    player.RunFrame();
    EXPECT_TRUE(vibrations.empty());
}

// Requests made between two frames merge into the largest, and the frame that vibrates uses the
// request up.
TEST_F(ActSceneTest, OneVibrationAFrameWithTheStrongestRequest) {
    ReadyWithRole(1);
    scene->SetGameShake(3);
    scene->SetGameShake(5);
    // The first frame sends 5 and the second must send nothing, which is why the list holds a
    // single entry.
    player.RunFrame();
    player.RunFrame();
    EXPECT_EQ(vibrations, (std::vector<std::int32_t>{5}));
    ActGameConfig::IsOpenShake = false;
    scene->SetGameShake(4);
    player.RunFrames(3);
    EXPECT_EQ(vibrations.size(), 1u);
    EXPECT_EQ(scene->StrengthShake, 4) << "kept while switched off";
    ActGameConfig::IsOpenShake = true;
    // The own hurt with a skill that shakes.
    Boss(2);
    // Spends the 4 that was kept while the setting was off. Without this frame it would outweigh
    // the 3 expected from the attack below.
    player.RunFrame();
    vibrations.clear();
    scene->OnSyncAttack(SyncType::Attack, Hurt(1, {Hit(2, 10, {})}));
    player.RunFrame();
    EXPECT_EQ(vibrations, (std::vector<std::int32_t>{3}));
}

// Game over treats entities by kind: a base goes into its death state, a boss is only stopped,
// traps and buff sprites are removed, and roles remain.
TEST_F(ActSceneTest, GameOverTwice) {
    ReadyWithRole(1);
    Boss(2);
    ActScene::EntityService->CreateHero(ArpgSpriteType::BaseSprite, Object(3, ArpgSpriteType::BaseSprite, 2),
                                        1);
    auto trap = std::make_shared<AddArpgTrapResponse>();
    trap->index = 4;
    ActScene::EntityService->CreateTrap(ArpgSpriteType::TrapSprite, trap);
    ActScene::EntityService->CreateHero(ArpgSpriteType::BuffSprite, Object(5, ArpgSpriteType::BuffSprite, 2),
                                        1);
    Log().lines.clear();
    scene->SetCurState(ActGameState::GameOver);
    EXPECT_TRUE(Log().Has("3 enter 1 1.0"));
    EXPECT_FALSE(Log().Has("2 enter 1 1.0")) << "the boss does not die";
    // Within a single game over the boss is told twice to clear its buffs and twice to end its
    // skills, so both calls must tolerate having nothing left to do.
    EXPECT_EQ(Log().Count("2 clear buffs"), 2u);
    EXPECT_EQ(Log().Count("2 end skills"), 2u);
    EXPECT_TRUE(Log().Has("2 stop"));
    EXPECT_EQ(ActScene::EntityService->GetEntityById(4), nullptr);
    EXPECT_EQ(ActScene::EntityService->GetEntityById(5), nullptr);
    EXPECT_NE(ActScene::EntityService->GetEntityById(1), nullptr) << "players stay";
    // Emptied so that the line found below can only come from the second game over. Setting the
    // state the scene already has must not be treated as no change.
    Log().lines.clear();
    scene->SetCurState(ActGameState::GameOver);
    EXPECT_TRUE(Log().Has("3 enter 1 1.0")) << "the clean-up runs again";
}

// Mended: an empty name list stored a count of 0 and never called back.
TEST_F(ActSceneTest, TheModelWarmUpCallsBackWhenEverythingIsMade) {
    // Traces the total through the test: the empty list makes it 1 at once, the first of two
    // models leaves it at 1, and the second makes it 2.
    int called = 0;
    scene->OnPreLoadModelRes({}, [&] { ++called; });
    EXPECT_EQ(called, 1);
    std::vector<std::function<void(engine::GameObject*)>> warm;
    // Holding the callbacks back lets the test finish the models one at a time. The fixture's
    // destructor removes this hook.
    ActScene::WarmModel = [&](const std::string&, std::function<void(engine::GameObject*)> done) {
        warm.push_back(std::move(done));
    };
    scene->OnPreLoadModelRes({"Boss_01", "Boss_02"}, [&] { ++called; });
    warm[0](engine::GameObject::Create("Boss_01"));
    EXPECT_EQ(called, 1);
    // A model that could not be made arrives as null and still counts, otherwise one bad name
    // would keep the caller waiting forever.
    warm[1](nullptr);
    EXPECT_EQ(called, 2);
}

// The Lua VM belongs to ZluaMgr and outlives the scene, so the recorded calls can still be read
// after the root is gone.
TEST_F(ActSceneTest, DestructionTellsTheScriptsAndReleasesTheServices) {
    ActEntity* me = ReadyWithRole(1);
    ASSERT_NE(me, nullptr);
    EXPECT_NE(Calls().find("NotifyHeroLoadCallback 1"), std::string::npos);
    engine::Object::DestroyImmediate(root);
    // The fixture's destructor destroys the root when scene is set, so clearing it here prevents a
    // second destruction.
    scene = nullptr;
    EXPECT_NE(Calls().find("OnDestroy"), std::string::npos);
    EXPECT_EQ(ActScene::EntityService, nullptr);
    EXPECT_EQ(ActScene::ActLuaMgr, nullptr);
    EXPECT_EQ(ActGameModel::Model, nullptr);
    EXPECT_EQ(ActScene::Inst.Get(), nullptr);
}

}  // namespace

namespace {

// The scripts build the records as tables keyed by the field names.
TEST_F(ActSceneTest, TheScriptsDriveTheSceneWithTables) {
    // ReadyWithRole is not used, because the chunk itself makes the own role and binds it.
    FinishLoads(pending.size());
    // The malformed attack must be dropped without a Lua error: an error would end the chunk there
    // and bossHp would never be set. That name is deliberately global so that C++ can read it
    // back.
    ZluaMgr::Instance().LuaEnv()->DoString(R"(
local scene, service = CS.ActScene.Inst, CS.ActScene.EntityService
CS.ActGameModel.UserId = 900
service:CreateHero(1, {index = 1, spriteType = 1, teamId = 1, initHp = 100, maxHp = 100, roleId = 900,
                       position = {x = 100, y = 200}}, 1)
scene:InitMainRole(900)
service:CreateHero(2, {index = 2, spriteType = 2, teamId = 2, initHp = 100, maxHp = 100}, 1)
scene:OnSyncAttack(6, {attacker = 1, skillId = 9001, atkType = 1,
                       targets = {{index = 2, loss = 10, initHp = 90, maxHp = 100, attackTypes = {1},
                                   atkInfo = {{index = 1, value = 3}}}}})
scene:OnSyncAttack(6, {attacker = 'one'})  -- a field of the wrong kind: the record is dropped
bossHp = service:GetEntityById(2).initHp
)",
                                           "action test");
    EXPECT_EQ(ZluaMgr::Instance().LuaEnv()->Global("bossHp").As<std::int64_t>(), 90);
    EXPECT_EQ(ActGameModel::LockBossIndex, 2);
    EXPECT_EQ(ActGameModel::MyRoleIndex, 1);
    EXPECT_TRUE(Log().Has("text 10 1 1.0"));
    EXPECT_TRUE(Log().Has("2 hits 1"));
    // Map coordinates are turned into world units by dividing by 100, with y running down the
    // negative z axis: y = 200 gives z = -2.
    EXPECT_FLOAT_EQ(ActScene::EntityService->GetEntityById(1)->Position().z, -2.0f);
}

}  // namespace

namespace {

// A missing function and a missing table are treated differently: the first throws with the
// function's name, the second yields no manager at all, and the scene has to work without one.
TEST_F(ActSceneTest, AMissingScriptFunctionIsAnErrorAndAMissingTableSkipsTheCalls) {
    ASSERT_NE(ActScene::ActLuaMgr, nullptr);
    // The manager was bound before this removal and the call still fails, so functions are looked
    // up when called and not when bound.
    ZluaMgr::Instance().LuaEnv()->DoString("ActBattleMgr.SetGuideState = nil", "action test");
    try {
        ActScene::ActLuaMgr->SetGuideState(3);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("no such function SetGuideState"), std::string::npos)
            << e.what();
    }
    ZluaMgr::Instance().LuaEnv()->DoString("ActBattleMgr = nil", "action test");
    EXPECT_EQ(LuaActBattleMgr::Bind(), nullptr);
    // Puts the scene in the state it has when Bind finds no table. The loads, the new boss and the
    // lock below all have to cope with the null manager.
    ActScene::ActLuaMgr.reset();
    FinishLoads(pending.size());
    ActScene::EntityService->CreateHero(ArpgSpriteType::BossSprite, Object(2, ArpgSpriteType::BossSprite, 2),
                                        1);
    scene->SetLockBoss(2);  // no manager: nothing is told, the lock still moves
    EXPECT_EQ(ActGameModel::LockBossIndex, 2);
}

}  // namespace

namespace {

// A script error in the manager's Update or OnDestroy is logged: the vibration tick still runs
// and the teardown still releases every service.
TEST_F(ActSceneTest, AScriptErrorStopsNeitherTheVibrationNorTheTeardown) {
    ReadyWithRole(1);
    // Breaks the two calls in different ways: Update exists and raises an error, while OnDestroy
    // is not there at all.
    ZluaMgr::Instance().LuaEnv()->DoString(
        "ActBattleMgr.Update = function() error('broken update') end ActBattleMgr.OnDestroy = nil",
        "action test");
    scene->SetGameShake(4);
    // Opened before the frame and kept to the end, since the Update error comes from the tick and
    // the other one from the destruction.
    engine::LogCapture log;
    player.RunFrame();
    EXPECT_TRUE(log.Contains("broken update"));
    EXPECT_EQ(vibrations, (std::vector<std::int32_t>{4}));
    engine::Object::DestroyImmediate(root);
    scene = nullptr;
    EXPECT_TRUE(log.Contains("no such function OnDestroy"));
    EXPECT_EQ(ActScene::ActLuaMgr, nullptr);
    EXPECT_EQ(ActScene::EntityService, nullptr);
    EXPECT_EQ(ActGameModel::Model, nullptr);
    EXPECT_EQ(ActScene::ObstacleMgr, nullptr);
    EXPECT_EQ(ActScene::Inst.Get(), nullptr);
}

// The most negative loss a record can carry heals by the largest amount (its negation does not
// exist).
TEST_F(ActSceneTest, TheMostNegativeLossShowsTheLargestHeal) {
    ReadyWithRole(1);
    Boss(2);
    Log().lines.clear();
    // The loss is -9223372036854775808. Its positive counterpart is one more than a signed 64-bit
    // integer can hold, so the heal shown is 9223372036854775807.
    scene->OnSyncAttack(SyncType::Attack,
                        Hurt(1, {Hit(2, std::numeric_limits<std::int64_t>::min(), {ArpgHurtType::Hit})}));
    // The expected text goes through the same ConvertText, so this pins the amount and leaves the
    // number format to other checks.
    EXPECT_TRUE(Log().Has(
        "text +" + ActGameConfig::ConvertText(std::numeric_limits<std::int64_t>::max(), false) + " 21 1.0"))
        << (Log().lines.empty() ? std::string() : Log().lines.back());
}

}  // namespace

namespace {

// The battle UI of a boss scene: an entity panel with its "Top" slot and the hit counter template.
engine::GameObject* ActSceneBattleUI(engine::Transform* parent) {
    // Parented to the scene's root, so destroying that root takes the whole UI along, including
    // counters lying in the pool. It stays inactive until both slots of ActBattleUI are filled, so
    // the component does not start with them empty.
    engine::GameObject* root = engine::GameObject::Create("ActBattleUI");
    root->SetActive(false);
    root->GetTransform()->SetParent(parent, false);
    engine::GameObject* panel = engine::GameObject::Create("ActEntityUI");
    panel->AddComponent<engine::RectTransform>();
    panel->GetTransform()->SetParent(root->GetTransform(), false);
    engine::GameObject* top = engine::GameObject::Create("Top");
    top->AddComponent<engine::RectTransform>();
    top->GetTransform()->SetParent(panel->GetTransform(), false);
    // Binding order gives the index: Top becomes entry 0 of the panel's widget, which is where the
    // counter's parent is looked up later.
    panel->AddComponent<UIWidget>()->Bind(top->GetTransform());
    engine::GameObject* item = engine::GameObject::Create("ActBehitItem");
    item->GetTransform()->SetParent(root->GetTransform(), false);
    // The text is entry 0 of the item's widget, and the test reads the shown number through that
    // index.
    item->AddComponent<UIWidget>()->Bind(item->AddComponent<engine::Text>());
    auto* ui = root->AddComponent<ActBattleUI>();
    ui->ActEntityUI = panel->GetTransform();
    ui->ActBehitItem = item->GetTransform();
    root->SetActive(true);
    return root;
}

// The hit counter an entity shows and gives back during a fight.
struct ActShownCounter {
    explicit ActShownCounter(std::int32_t hits) {
        entityObj = engine::GameObject::Create("Entity");
        entity.transform = entityObj->GetTransform();
        module.OnInit(&entity);
        module.Show();
        module.SetBetHitNum({{ActGameModel::MyRoleIndex, hits}});
    }
    // Hiding returns the counter to the pool, so the end of the object's scope decides when that
    // happens.
    ~ActShownCounter() { module.Hide(); }
    engine::GameObject* entityObj = nullptr;
    ActPlayerEntity entity;
    ActUIModule module;
};

// The pooled hit counters die with their scene's battle UI: the next boss scene of the process
// makes its own, so its first hit counter shows.
TEST_F(ActSceneTest, TheNextBossScenesHitCounterShows) {
    UIWidget::RegisterCopyRedirect();
    ActGameModel::MyRoleIndex = 3;
    ActSceneBattleUI(root->GetTransform());
    {
        // The inner block ends before the scene is destroyed, so the counter is idle in the pool
        // when its game object dies with the UI.
        ActShownCounter first(2);
        ASSERT_TRUE(first.module.atkBitHit);
    }  // given back to the pool
    engine::Object::DestroyImmediate(root);
    // Rebuilds the scene in the fixture's order, with the container in place before the controller
    // is added, and replaces both pointers that the destruction left dangling.
    root = engine::GameObject::Create("BossScene");
    engine::GameObject::Create("EntityContainer")->GetTransform()->SetParent(root->GetTransform(), false);
    scene = root->AddComponent<BossActSceneController>();
    ActSceneBattleUI(root->GetTransform());
    player.RunFrame();
    ActShownCounter second(4);
    ASSERT_TRUE(second.module.atkBitHit);
    // A counter left over from the first scene would still be a valid C++ object, but its game
    // object reference would read as null.
    engine::GameObject* item = second.module.atkBitHit->gameObject.Get();
    ASSERT_NE(item, nullptr) << "an item of the first scene's battle UI";
    EXPECT_EQ(item->GetTransform()->Parent(), second.module.widget->Get(0)->GetTransform());
    // The second counter was given 4 hits and the first 2, so a stale number would show up here.
    EXPECT_EQ(second.module.atkBitHit->widget->TryFindComponent<engine::Text>(0, "Text")->text(), "4");
}

}  // namespace
