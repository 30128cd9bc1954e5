// The entities without a formation: a trap shown as one world effect that follows the trap, and a
// collectable item's model (from the demo content) with its glow, given back on Hide and loaded
// anew on the next Show; a model arriving after Hide is not put under the entity.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/res_cache_policy_mgr.h"
#include "config/generated/records/Arpg_gather.h"
#include "config/generated/records/map_effect.h"
#include "foundation/mono/map_cs_update_mgr.h"
#include "modes/action/act_collect_module.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_scene.h"
#include "modes/action/entity_service.h"
#include "modes/action/tests/action_fixture.h"
#include "platform/io/text_asset.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/resources.h"
#include "platform/testing/test_paths.h"
#include "util/game_entry.h"
#include "worldmap/core/map/map_effect.h"
#include "worldmap/core/map/map_effect_mgr.h"

namespace {

// Both ids get a looping row in the fixture's effect table: type 3 for the trap's effect, type 1
// for the glow.
constexpr std::int32_t kTrapEffect = 20019;
constexpr std::int32_t kGlow = 20030;

// Fixture that runs the model modules against the demo content. It registers the modules, points
// the content root and resource component at the demo folder, and fills the effect and gather
// tables. Entities are then created through the real EntityService, so the tests fetch modules
// with GetModule instead of building them. Models load over several frames, which is why the tests
// step the player.
class ActModelModuleTest : public action_test::ActionFixture {
protected:
    ActModelModuleTest() {
        // Modules are registered before any entity is created, since the tests expect CreateHero
        // and CreateTrap to attach them.
        ActModuleRegistry::Register<ActModelModule>();
        ActModuleRegistry::Register<ActEffModelModule>();
        MapCsUpdateMgr::Instance().Reset();
        const std::string demo = std::string(engine::test::SourceDir()) + "/demo";
        engine::ContentRoot::SetPath(demo);
        engine::Resources::UnloadBuiltIn();
        // The handle manager's loads complete through the entry's frame callbacks.
        ResCachePolicyMgr::Instance();
        GameEntry::EnsureUpdateRunner();
        GameEntry::SetResource(
            std::make_shared<engine::ResourceComponent>(demo, engine::AssetFolder::ReadOn::Caller));
        DataManager& dm = DataManager::Instance();
        auto effects = std::make_shared<DataIndex::RowList<::map_effect>>();
        for (std::int32_t id : {kTrapEffect, kGlow}) {
            auto row = std::make_unique<::map_effect>();
            row->Id = id;
            row->Type = id == kTrapEffect ? 3 : 1;
            row->Url = "Assets/Test/Effect_" + std::to_string(id) + ".prefab";
            row->Loop = true;
            effects->push_back(std::move(row));
        }
        Use(dm.map_Effects, DataIndex::BoundList<::map_effect>(effects));
        // The lookup dictionary is emptied together with its list, so it holds no entries from
        // rows used earlier.
        dm.map_EffectDict = {};
        Use(dm.arpg_Gathers, dmtest::ListOf<::Arpg_gather>([](::Arpg_gather& r) {
                r.ID = 501;
                r.model = "Chest_01";
                r.EffectID = kGlow;
            }));
        dm.arpg_GathersDic = {};
        ActScene::EntityService = std::make_unique<EntityService>();
        ActScene::WorldPosition = {};
        LoadAllTemplates();
    }
    ~ActModelModuleTest() override {
        // Teardown order matters: entities are released while the service still exists, then two
        // frames run with the resource component still set, and only then are the component and
        // content root taken away.
        ActScene::EntityService->OnRelease();
        ActScene::EntityService.reset();
        player.RunFrames(2);
        MapCsUpdateMgr::Instance().Reset();
        GameEntry::SetResource(nullptr);
        engine::Resources::UnloadBuiltIn();
        engine::ContentRoot::Reset();
    }
    ActEntity* Item() {
        auto r = Object(6, ArpgSpriteType::CollectItem, 0);
        // 501 is the ID of the gather row above, which ties the item to the model Chest_01 and the
        // glow effect.
        r->heroId = 501;
        return ActScene::EntityService->CreateHero(ArpgSpriteType::CollectItem, r, 1);
    }
    // Frames until the item's model stands under its container (false when it never does).
    bool ModelArrives(ActEntity& item) {
        // The container is checked before each frame, so a model already in place costs no frame.
        // The limit of 20 keeps a load that never delivers from hanging the test.
        for (int i = 0; i < 20; ++i) {
            if (item.ModelContainer->ChildCount() > 0) return true;
            player.RunFrames(1);
        }
        return false;
    }
};

TEST_F(ActModelModuleTest, ATrapsEffectFollowsTheTrap) {
    auto record = std::make_shared<AddArpgTrapResponse>();
    record->index = 4;
    record->effModelId = kTrapEffect;
    record->position = {150.0f, 250.0f};
    ActEntity* trap = ActScene::EntityService->CreateTrap(ArpgSpriteType::TrapSprite, record);
    ASSERT_NE(trap, nullptr);
    auto* module = trap->GetModule<ActEffModelModule>();
    ASSERT_NE(module, nullptr);
    // No frame has run since CreateTrap, so the effect has to exist as soon as the trap does.
    ASSERT_TRUE(module->effModel);
    EXPECT_EQ(module->effModel->EffectID, kTrapEffect);
    // The record's (150, 250) is in hundredths with y running along -z, hence (1.5, 0, -2.5).
    EXPECT_EQ(module->effModel->Position, (engine::Vector3{1.5f, 0.0f, -2.5f}));
    trap->SetPosition({4.0f, 0.0f, -6.0f}, false, false);
    EXPECT_EQ(module->effModel->Position, (engine::Vector3{4.0f, 0.0f, -6.0f})) << "at once";
    // This extra reference keeps the effect alive after the module drops its own, so isShowing can
    // still be read.
    const std::shared_ptr<MapEffect> shown = module->effModel;
    module->Hide();
    EXPECT_FALSE(module->effModel);
    EXPECT_FALSE(shown->isShowing);
}

TEST_F(ActModelModuleTest, AnItemsModelAndGlowGoOnHideAndComeAnewOnShow) {
    ActEntity* item = Item();
    ASSERT_NE(item, nullptr);
    auto* module = item->GetModule<ActModelModule>();
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(ModelArrives(*item)) << item->Model->modelUrl;
    ASSERT_TRUE(module->modeEffect);
    // Holding the first glow also keeps its address in use, so the later comparison cannot match a
    // new effect placed at the same address.
    const std::shared_ptr<MapEffect> glow = module->modeEffect;
    EXPECT_EQ(glow->EffectID, kGlow);
    EXPECT_TRUE(glow->isShowing);

    module->Hide();
    EXPECT_EQ(module->resCache, nullptr);
    EXPECT_FALSE(module->modeEffect);
    EXPECT_FALSE(glow->isShowing);
    // The handle and glow are gone right after Hide, but the model's removal from the container is
    // checked one frame later.
    player.RunFrames(1);
    EXPECT_EQ(item->ModelContainer->ChildCount(), 0) << "the handle took its model back";

    module->Show();
    // Show brings the handle and the glow back within the call. The model itself comes in later
    // frames, so it is awaited separately.
    ASSERT_NE(module->resCache, nullptr);
    ASSERT_TRUE(module->modeEffect);
    EXPECT_NE(module->modeEffect, glow) << "a glow of its own";
    EXPECT_TRUE(module->modeEffect->isShowing);
    EXPECT_TRUE(ModelArrives(*item));
}

TEST_F(ActModelModuleTest, AModelArrivingAfterHideStaysOut) {
    ActEntity* item = Item();
    ASSERT_NE(item, nullptr);
    auto* module = item->GetModule<ActModelModule>();
    // Hide is called before any frame has run, while the model is still on its way. ModelArrives
    // then runs its full 20 frames and must find the container empty.
    module->Hide();
    EXPECT_FALSE(ModelArrives(*item));
}

}  // namespace
