// God heroes summoned into a running battle on models from a real pool, with the scripts'
// messages in a real Lua VM and the replay records a recording stand-in keeps; the summon point
// projected from the main camera onto the battlefield; the god lookups and skins.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "battle/flow/grid_template.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/tests/fight_start_fixture.h"
#include "battle/flow/tests/slot_fixture.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_replay_links.h"
#include "config/generated/records/skin.h"
#include "config/tests/data_manager_fixture.h"
#include "platform/base/screen.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "util/fast_layer_mask.h"

namespace flow_test {
namespace {

// Summons god heroes by handing a Lua request table to the team's GenerateCharacter and follows
// the result through the spawn point, the component cache, the script messages and the replay
// recorder. A test first stocks a pooled model under the key of its side, because the summon takes
// its model from there, and then reads what was started, recomputed, fired and recorded. The
// fixture swaps process-wide hooks, namely the replay link, a patched layer value and the screen,
// and puts them back when it ends. Later tests cover the summon point, the lookups by side and the
// god skin list, which work without a pooled model.
constexpr int kWorldObjLayer = 9;

// A recorder that records: the values of every event it is handed, as text.
struct Recorder : IReplayLinks {
    // The team makes events only while this answers true; the plain IReplayLinks used later does
    // not record.
    bool IsRecording() const override { return true; }
    // The event is built by calling the factory, which may return null; that is skipped. The text
    // is the event number followed by its values, so event 33 with 12 and true becomes
    // "33,12,true".
    void RecordValuesEvent(const EventFactory& factory) override {
        const auto e = factory();
        if (!e) return;
        std::string text = std::to_string(e->evt);
        for (const RecordedValue& v : e->values)
            std::visit(
                [&text](const auto& x) {
                    using V = std::decay_t<decltype(x)>;
                    // bool is tested before the arithmetic types because it is one of them:
                    // std::to_string would write true as "1". Values of other types appear as "?".
                    if constexpr (std::is_same_v<V, bool>)
                        text += x ? ",true" : ",false";
                    else if constexpr (std::is_arithmetic_v<V>)
                        text += "," + std::to_string(x);
                    else
                        text += ",?";
                },
                v);
        events.push_back(text);
    }
    // The two hit point figures are left out of the text, so the checks do not depend on them.
    void RecordHpEvent(std::int32_t evt, std::int32_t id, float, float) override {
        events.push_back(std::to_string(evt) + "," + std::to_string(id) + ",hp");
    }
    // Only requests to start recording are kept; a call with false leaves no trace in the list.
    void SetRecord(engine::GameObject* object, bool record) override {
        if (record) recorded.push_back(object);
    }
    std::vector<std::string> events;
    std::vector<engine::GameObject*> recorded;
};

class GodSummonTest : public FightStartFixture {
protected:
    // The two hero rows differ in type: 20 makes 3001 a god, while 1001 stays an ordinary general.
    // The Lua stub returns the round it is given as heroQuality, so a test can see which round was
    // passed.
    GodSummonTest() {
        DataManager& dm = DataManager::Instance();
        Use(dm.heroData, dmtest::ListOf<::hero>(
                             [](::hero& h) {
                                 General(h, 3001);
                                 h.type = 20;
                             },
                             [](::hero& h) { General(h, 1001); }));
        BattleLinks::SetReplay(recorder);
        worldObj = Rw::Patch::Registry::Instance().Find("FastLayerMask", "WorldObj_LayerValue");
        // Pins the layer the summon ray looks for to the one the test's ground is put on,
        // independent of the project's layer table.
        worldObj->Set<int(FastLayerMask*)>([](FastLayerMask*) { return kWorldObjLayer; });
        Lua(R"(Player = Player or {}
DataCenter = { godHeroModel = { GetGodHeroVo = function(round, enemy)
  return { heroId = enemy and 7 or 3001, heroQuality = round, trunkVo = { campInfo = { campId = 4 } } }
end } })");
    }
    // The patch registry, the replay link, the screen and the DataManager outlive the fixture, so
    // each is put back here and does not reach the next test.
    ~GodSummonTest() override {
        DataManager::Instance().skinData = nullptr;
        worldObj->Clear();
        BattleLinks::SetReplay(nullptr);
        engine::Screen::Reset();
    }

    // A model of the row waiting in the pool under its side's key.
    engine::GameObject* Stock(std::int32_t heroId, bool isHero) {
        const ::hero* row = Row(heroId);
        // The model name depends on the side, hence the inverted flag for the enemy. The object
        // carries the same name, which lets a test rebuild the pool key from it.
        const std::string model = team->GetHeroCampModel(row->model, row->Id, !isHero);
        engine::GameObject* go = engine::GameObject::Create(model);
        pool.pool->Push(PoolManager::GetModelCacheKey(model, isHero ? "Hero" : "Enemy"), go);
        return go;
    }
    // The text in more is pasted into the Lua table after heroLevel, so it has to begin with a
    // comma, as in ", showId = 6".
    void Summon(std::int32_t heroId, bool isHero, const std::string& more = "") {
        ZluaMgr::Instance().LuaEnv()->DoString(
            "request = { heroId = " + std::to_string(heroId) + ", heroLevel = 3" + more + " }", "request");
        team->GenerateCharacter(Global("request"), isHero);
    }

    slot_test::Pool pool;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    Rw::Patch::SlotBase* worldObj = nullptr;
};

TEST_F(GodSummonTest, AnOwnGodStartsAtOnceAndIsToldToTheScriptsAndTheRecorder) {
    Fighting();
    engine::GameObject* model = Stock(3001, true);
    // Drops the messages raised while the battle was set up, so the summon's first message stands
    // at the start of the text.
    ClearFired();
    Summon(3001, true);
    ASSERT_EQ(team->playerSpawn->ChildCount(), 1);
    ASSERT_EQ(team->playerSpawn->GetChild(0)->GetGameObject(), model);
    Hero* god = FastCasterCacheExtend::FastGetCache<Hero>(model);
    ASSERT_NE(god, nullptr);
    EXPECT_TRUE(model->ActiveSelf());
    // A god takes no place on the grid: 999 is the slot id given to it on both sides.
    EXPECT_EQ(god->slotId, 999);
    EXPECT_TRUE(god->IsGod());
    EXPECT_EQ(Started(), std::vector<std::string>{model->Name()});
    EXPECT_EQ(recomputed, std::vector<std::string>{model->Name()});
    // Just the 18 characters of the name and id are compared; the hit points behind them are left
    // open.
    EXPECT_EQ(Fired().substr(0, 18), "UpdateHeroHp,3001,");
    EXPECT_NE(Fired().find("|RefreshGodHeroActive,3001,true,false"), std::string::npos);
    ASSERT_EQ(recorder->events.size(), 2u);
    EXPECT_EQ(recorder->events[0], "23,3001,hp");
    EXPECT_EQ(recorder->events[1].substr(0, 18), "32,3001,true,false");
    ASSERT_FALSE(recorder->recorded.empty());
    EXPECT_EQ(recorder->recorded.back(), model);  // recorded from now on
    EXPECT_EQ(team->GetGodCharacterByHero(3001), god);
    // Passing true counts without gods and false counts them too, so the lone god gives 0 and 1.
    EXPECT_EQ(team->GetExistCountByHero(true), 0);
    EXPECT_EQ(team->GetExistCountByHero(false), 1);
}

TEST_F(GodSummonTest, AnEnemyGodGetsNoRecomputationAndItsOwnMessages) {
    Fighting();
    engine::GameObject* model = Stock(3001, false);
    ClearFired();
    Summon(3001, false, R"(, heroSkinIds = "5|2&6|1", showId = 6)");
    // An enemy hangs under the controller's spawn point, whereas an own god hangs under the
    // team's.
    ASSERT_EQ(ctrl->enemySpawn->ChildCount(), 1);
    Enemy* god = FastCasterCacheExtend::FastGetCache<Enemy>(model);
    ASSERT_NE(god, nullptr);
    EXPECT_EQ(god->slotId, 999);
    EXPECT_EQ(Started(), std::vector<std::string>{model->Name()});
    // Attributes are recomputed for the own side only, though the enemy god is started just the
    // same.
    EXPECT_TRUE(recomputed.empty());
    EXPECT_EQ(Fired().substr(0, 28), "UpdateHeroHpByGodEnemy,3001,");
    EXPECT_NE(Fired().find("|RefreshGodHeroActive,3001,false,false"), std::string::npos);
    EXPECT_EQ(recorder->events[0], "31,3001,hp");
    EXPECT_EQ(team->GetGodCharacterByEnemy(3001), god);
    // Both sides may hold a god with the same hero id, so the lookup for one side must not return
    // the other's.
    EXPECT_EQ(team->GetGodCharacterByHero(3001), nullptr);
}

TEST_F(GodSummonTest, OutsideTheFightOrOnTheWayBackTheModelGoesBackToItsPool) {
    struct Case {
        GameCtrl::GameStatus status;
        bool walkingBack;
    };
    // The last case is in the Fighting state, which shows that walking back blocks a summon by
    // itself.
    for (const Case c :
         {Case{GameCtrl::GameStatus::Menu, false}, Case{GameCtrl::GameStatus::EndWin, false},
          Case{GameCtrl::GameStatus::EndFail, false}, Case{GameCtrl::GameStatus::Fighting, true}}) {
        ctrl->curGameStatus = c.status;
        team->SetbToBattleArray(c.walkingBack);
        engine::GameObject* model = Stock(3001, true);
        Summon(3001, true);
        EXPECT_EQ(team->playerSpawn->ChildCount(), 0);
        EXPECT_FALSE(model->ActiveSelf());
        // The model was refused before a Hero was cached for it, so nothing of a unit is left on
        // the pooled object.
        EXPECT_EQ(FastCasterCacheExtend::FastGetCache<Hero>(model), nullptr);
        // It waits under its key again: the next summon takes the same object.
        engine::GameObject* again = nullptr;
        // This both proves that the model is back and takes it out again, so the next pass finds
        // only the model it stocks itself.
        pool.pool->Pop(PoolManager::GetModelCacheKey(model->Name(), "Hero"),
                       engine::Unowned([&again](engine::GameObject* go) { again = go; }));
        EXPECT_EQ(again, model);
    }
    EXPECT_TRUE(Started().empty());
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(GodSummonTest, TheSummonPointIsTheGroundUnderTheScreenPointElseTheFirstSlotsModel) {
    // No ray hit: the first slot's model, 40 nearer for the enemy.
    team->slotTemplate[0]->slotModel->GetTransform()->SetPosition({2.0f, 0.5f, 10.0f});
    engine::Vector3 at = team->GetBronPos(true);
    EXPECT_EQ(at.x, 2.0f);
    EXPECT_EQ(at.z, 10.0f);
    at = team->GetBronPos(false);
    // The slot model stands at z = 10, and 40 less for the enemy gives -30; x and y are left as
    // they are.
    EXPECT_EQ(at.z, -30.0f);
    EXPECT_EQ(at.y, 0.5f);

    // A camera above (3, 7) looking down onto ground of the "WorldObj" layer: height exactly 1.
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->AddComponent<engine::Camera>();
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({3.0f, 50.0f, 7.0f});
    // A turn of 90 degrees about x points the camera's view straight down, so the hit lies
    // directly below it.
    cam->GetTransform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(kWorldObjLayer);
    // The box is 2 high and centred on the origin, so its top, where the ray ends, is at y = 1.
    ground->AddComponent<engine::BoxCollider>()->SetSize({400.0f, 2.0f, 400.0f});
    Frames(1);
    at = team->GetBronPos(true);
    EXPECT_NEAR(at.x, 3.0f, 1e-3f);
    EXPECT_EQ(at.y, 1.0f);
    EXPECT_NEAR(at.z, 7.0f, 1e-3f);
    // Ground on another layer, or beyond 3000, is not hit.
    ground->SetLayer(0);
    // z tells the two results apart: a hit on the ground gives the camera's 7, the fallback the
    // slot model's 10.
    EXPECT_EQ(team->GetBronPos(true).z, 10.0f);
    ground->SetLayer(kWorldObjLayer);
    // From 3100 down to the top of the box is 3099, which is past the ray's reach of 3000.
    cam->GetTransform()->SetPosition({3.0f, 3100.0f, 7.0f});
    EXPECT_EQ(team->GetBronPos(true).z, 10.0f);

    // With no slot at all the fallback is the zero vector.
    team->slotTemplate.clear();
    at = team->GetBronPos(false);
    EXPECT_EQ(at.x, 0.0f);
    // The enemy's shift of 40 is not applied to the zero vector, or this would be -40.
    EXPECT_EQ(at.z, 0.0f);
}

TEST_F(GodSummonTest, TheLookupsTakeTheGodAddedLastAndTheScriptsRecordPerSide) {
    Hero* first = MakeHero(1, nullptr, 20);
    MakeHero(2);
    Hero* second = MakeHero(3, nullptr, 20);
    // With equal model ids both gods match the lookup, so the result shows which one wins: the one
    // added last.
    first->tbHero = second->tbHero;  // one model id for both gods
    EXPECT_EQ(team->GetGodCharacterByHero(second->ModelId()), second);
    EXPECT_EQ(team->FindGodCharacterByAll<Hero>(true), second);
    // Three heroes stand here, two of them gods: 1 without gods, 3 with them.
    EXPECT_EQ(team->GetExistCountByHero(true), 1);
    EXPECT_EQ(team->GetExistCountByHero(false), 3);
    EXPECT_EQ(team->FindGodCharacterByAll<Enemy>(false), nullptr);

    // The flow seam's record of the side's god of the round.
    const auto own = BattleLinks::Flow().GetGodCharacter(true);
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->heroId, 3001);
    EXPECT_EQ(own->heroQuality, team->GetCurGameTypeRound(true));
    EXPECT_EQ(own->campId, 4);
    EXPECT_EQ(BattleLinks::Flow().GetGodCharacter(false)->heroId, 7);
    // When the script has no god for the round, the record comes back empty instead of filled with
    // defaults.
    Lua("DataCenter.godHeroModel.GetGodHeroVo = function() return nil end");
    EXPECT_FALSE(BattleLinks::Flow().GetGodCharacter(true).has_value());

    team->RecordGodHeroCdTimeEvent(12, true);
    team->RecordEventByEnergy(false, 40);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"33,12,true", "29,false,40"}));
    BattleLinks::SetReplay(std::make_shared<IReplayLinks>());  // not recording: nothing is made
    team->RecordGodHeroCdTimeEvent(13, true);
    EXPECT_EQ(recorder->events.size(), 2u);
}

TEST_F(GodSummonTest, AddGodHeroKeepsEachSkinOnceAndTheLastMainScreenSkin) {
    DataManager& dm = DataManager::Instance();
    Use(dm.skinData, dmtest::ListOf<::skin>(
                         [](::skin& s) {
                             s.Id = 1;
                             s.heroId = 1001;
                         },
                         [](::skin& s) {
                             s.Id = 2;
                             s.heroId = 3001;
                         }));
    // 9 is a start value that none of the skins below has, so the final 2 must come from one of
    // the calls.
    team->ownLastSkinId = 9;
    team->AddGodHero(2, false);
    team->AddGodHero(2, true);
    team->AddGodSkin(1);
    team->AddGodSkin(2);
    // Skin 2 is passed three times and kept once, at its first position. AddGodSkin(1) comes after
    // the main-screen call but does not change ownLastSkinId.
    EXPECT_EQ(team->godSkinIdList, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(team->ownLastSkinId, 2);
    LogCapture errors;
    team->AddGodHero(3, false);  // no such row: reported, still listed
    EXPECT_EQ(errors.Count("AddGodHero: no skin row at 3"), 1u);
    EXPECT_EQ(team->godSkinIdList, (std::vector<std::int32_t>{2, 1, 3}));
}

TEST_F(GodSummonTest, AddGodHeroRebuildsTheFirstSlotHoldingItsHeroOnly) {
    DataManager& dm = DataManager::Instance();
    Use(dm.skinData, dmtest::ListOf<::skin>([](::skin& s) {
            s.Id = 1;
            s.heroId = 1001;
        }));
    std::vector<std::string> rebuilt;
    Rw::Patch::SlotBase* init = Rw::Patch::Registry::Instance().Find("SlotModel", "InitModels");
    // Rebuilds are noted instead of carried out. Each entry reads slot:model/show id/level, with
    // "/enemy" or "/born" added when that flag is set.
    init->Set<void(SlotModel*, std::int32_t, std::int32_t, bool, std::int32_t, std::int32_t, std::int32_t,
                   std::int32_t, std::int32_t, SlotModel::InitCallback, bool)>(
        [&rebuilt](SlotModel* m, std::int32_t tid, std::int32_t showid, bool enemy, std::int32_t lv,
                   std::int32_t, std::int32_t, std::int32_t, std::int32_t, SlotModel::InitCallback,
                   bool born) {
            rebuilt.push_back(std::to_string(m->slotId) + ":" + std::to_string(tid) + "/" +
                              std::to_string(showid) + "/" + std::to_string(lv) + (enemy ? "/enemy" : "") +
                              (born ? "/born" : ""));
        });
    // Slot 2 holds a soldier of that id, slot 3 the hero at level 7, slot 4 the hero again; slot 5 is
    // the hero's but its slot is not marked as holding a model.
    auto place = [&](int id, std::int32_t type, std::int32_t status) {
        // Slot ids count from 1 and the template list from 0.
        GridTemplate& grid = *team->slotTemplate[static_cast<std::size_t>(id - 1)];
        grid.slot->status = status;
        grid.slotModel->slotId = id;
        grid.slotModel->modelType = type;
        grid.slotModel->modelTid = 1001;
        grid.slotModel->modelLv = 7;
    };
    place(5, 1, 3);
    place(2, 2, 2);
    place(3, 1, 2);
    place(4, 1, 2);
    // Skin 1 belongs to hero 1001. Slot 2 fails on its type and slot 5 on its status; slot 3 is
    // the first match and ends the search, so slot 4 is left alone although it matches too.
    team->AddGodHero(1, false);
    // The patch refers to the local list rebuilt, so it has to be removed before the test returns.
    init->Clear();
    // The slot's own level 7 is carried over into the rebuild, on the own side and without the
    // born flag.
    EXPECT_EQ(rebuilt, std::vector<std::string>{"3:1001/0/7"});
}

}  // namespace
}  // namespace flow_test
