// The legion entity of a march: made with the march (building 9401) and dropped with it, culling
// refreshed only on moves beyond one unit, the head widget handed back when it arrives too late,
// the zoom rule for soldiers and head widgets, and the data's answers without a control.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "assets/worldmap/i_asset_loader.h"
#include "assets/worldmap/scene_entity_base.h"
#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "worldmap/battle/legion_player.h"
#include "worldmap/battle/legion_unit_render.h"
#include "worldmap/battle/tests/room_fixture.h"
#include "worldmap/battle/unit_render_mgr.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/elements/fog/binary_matrix.h"
#include "worldmap/elements/fog/fog_vision_controller.h"
#include "worldmap/elements/fog/fow_system.h"

namespace legion_player_test {

using WorldMapSystem::AssetLoad::IAssetLoader;

// Keeps the head requests and what came back.
class HeadLoader : public IAssetLoader {
public:
    engine::Object* LoadAsset(const std::string&, eResCachePolicy) override { return nullptr; }
    void LoadAsset(const std::string&, const ObjectCallback&, eResCachePolicy) override {}
    engine::Object* LoadPrefab(const std::string&, eResCachePolicy) override { return nullptr; }
    // Stores the callback instead of running it, so a test decides when the head arrives, and can
    // hide, remove or show the entity first. Entry i of paths belongs to entry i of pending.
    void LoadPrefab(const std::string& path, const ObjectCallback& callBack, eResCachePolicy) override {
        paths.push_back(path);
        pending.push_back(callBack);
    }
    engine::Object* LoadPrefab(const std::string&, engine::Transform*, eResCachePolicy) override {
        return nullptr;
    }
    // Only notes what was handed back and destroys nothing, so a test can still examine the object
    // afterwards.
    void Recive(const std::string& path, engine::Object* obj, bool,
                const WorldMapSystem::AssetLoad::RestoreFun&) override {
        returned.push_back({path, obj});
    }
    void LoadScene(const std::string&, const WorldMapSystem::AssetLoad::IAssetLoad::SceneMaker&,
                   const WorldMapSystem::AssetLoad::IAssetLoad::SceneCallback&) override {}
    void UnLoadScene(const std::string&,
                     const WorldMapSystem::AssetLoad::IAssetLoad::SceneCallback&) override {}
    void UnLoadAll() override {}

    std::vector<std::string> paths;
    std::vector<ObjectCallback> pending;
    std::vector<std::pair<std::string, engine::Object*>> returned;
};

// Remembers just the last SetActive, which is all that the zoom test asks about. The other calls
// do nothing.
class HeadArea : public ILegionArea {
public:
    void OnRecive(bool) override {}
    void SetZoom(float) override {}
    void SetElement(LegionPlayer*) override {}
    void UpdateInfo() override {}
    void SetActive(bool isActive) override { active = isActive; }
    bool active = false;
};

// The smallest record that makes a march: one formation, an owner, and an index derived from the
// troops id, so march 4 gets index 104 and two marches in a test do not collide.
LegionPlayerVO LegionRecord(std::int32_t troopsId, std::int64_t userId) {
    LegionPlayerVO vo;
    vo.troopsId = troopsId;
    vo.status = 5;  // stopped: no route to walk
    vo.index = troopsId + 100;
    vo.userId = userId;
    vo.speed = 1.0f;
    vo.formationInfo = {FormationInfo{1, "", 2, 10, 400}};
    return vo;
}

class LegionPlayerTest : public room_test::RoomFixture {
protected:
    // The entity needs a building row for the legion id, so the fixture supplies one and answers
    // the lookup itself. The loader goes in here as well, before a test creates its first march.
    LegionPlayerTest() {
        legionRow.Id = LegionUnitControl::kLegionBuildingId;
        legionRow.type = 7;
        legionRow.subtype = 1;
        slot = Rw::Patch::Registry::Instance().Find("DataManager", "GetBuildingById");
        slot->Set<const ::buildings*(DataManager*, std::int32_t)>(
            [this](DataManager* dm, std::int32_t id) -> const ::buildings* {
                if (id == legionRow.Id) return &legionRow;
                // Other ids are still looked up in the loaded table, so the rest of the room finds
                // its buildings as usual. The table may be absent, and an unknown id gives null.
                if (dm->buildingsData)
                    for (const auto& row : *dm->buildingsData)
                        if (row->Id == id) return row.get();
                return nullptr;
            });
        loader = std::make_shared<HeadLoader>();
        SceneEntityBase::SetCurAssetLoader(loader);
    }
    // The loader and the lookup are process-wide, and the lookup captured this fixture, so both
    // are taken out before its members are destroyed.
    ~LegionPlayerTest() override {
        SceneEntityBase::SetCurAssetLoader(nullptr);
        slot->Clear();
    }
    // Takes the way that a real record takes, through the room's controller, and then fetches the
    // control. Controls of marches are filed under the negated troops id, so march 4 is found at
    // -4. The result is null if no such control exists.
    LegionUnitControl* March(std::int32_t troopsId, std::int64_t userId = 9) {
        Controller().AddLegionPlayer(LegionRecord(troopsId, userId));
        return dynamic_cast<LegionUnitControl*>(Controller().March().ControlMgr().GetControlById(-troopsId));
    }

    ::buildings legionRow;
    Rw::Patch::SlotBase* slot = nullptr;
    std::shared_ptr<HeadLoader> loader;
};

TEST_F(LegionPlayerTest, TheEntityComesAndGoesWithItsMarch) {
    LegionUnitControl* march = March(4);
    ASSERT_NE(march, nullptr);
    LegionPlayer* entity = march->Legion();
    ASSERT_NE(entity, nullptr);
    // The entity and its control point at each other: Legion() leads to the entity, and its data
    // leads back to the control.
    EXPECT_EQ(entity->Data()->control, march);
    EXPECT_EQ(entity->Data()->Id(), 4);
    EXPECT_EQ(entity->Data()->HashId(), 5000004);
    EXPECT_EQ(entity->Data()->status(), 5);
    EXPECT_EQ(entity->TragetRoleId(), 9);
    // Removal takes the positive troops id, although the control is filed under -4. The march and
    // entity pointers above must not be used after this call.
    Controller().RemoveLegionPlayer(4);
    EXPECT_EQ(Controller().March().ControlMgr().GetControlById(-4), nullptr);

    // The data without a control answers as a march on its way.
    LegionPlayerData alone;
    EXPECT_EQ(alone.status(), 1);
    EXPECT_EQ(alone.GetLeginMoveTime(), 0);
    EXPECT_FALSE(alone.GetIsArmyStop());
    EXPECT_FALSE(alone.IsArmyBattle());
}

// A march's entity is seen through the vision layer, not the fog layer, because of its class.
TEST_F(LegionPlayerTest, TheMarchsEntityIsTestedOnTheVisionMatrix) {
    LegionUnitControl* march = March(4);
    ASSERT_NE(march, nullptr);
    LegionPlayer* entity = march->Legion();
    ASSERT_NE(entity, nullptr);
    // Works out the matrix cell of the entity: coordinates are cut to whole units and divided by
    // the fog scale, and z loses its sign because a cell index cannot be negative.
    const engine::Vector3 at = entity->Pos();
    const auto x = static_cast<std::int32_t>(at.x) / FOWSystem::LogicScale;
    const auto z = std::abs(static_cast<std::int32_t>(at.z)) / FOWSystem::LogicScale;
    // The cell has to lie inside the 64 by 64 matrices made below. Checked first, a changed start
    // position fails here and not as a write outside them.
    ASSERT_TRUE(x >= 0 && x < 64 && z < 64) << at.x << "," << at.z;
    FogVisionController& fog = FogVisionController::Instance();
    fog.fogMatrix = std::make_unique<BinaryMatrix>(64, 64);
    fog.visionMatrix = std::make_unique<BinaryMatrix>(64, 64);
    fog.fogMatrix->Set(x, z, true);  // out of the fog, not in sight
    EXPECT_FALSE(fog.IsInVision(entity));
    // The two flags are now exactly the other way round. The answer turning true shows that the
    // vision matrix alone decides and that the fog matrix is not consulted for a march.
    fog.visionMatrix->Set(x, z, true);
    fog.fogMatrix->Set(x, z, false);
    EXPECT_TRUE(fog.IsInVision(entity));
    // The controller is a singleton, so the matrices set here would otherwise decide sight in
    // later tests.
    fog.Reset();
    fog.Destroy();
}

// A later record of a march (not a stop or a fight) reaches the entity's data as well.
TEST_F(LegionPlayerTest, ALaterRecordReachesTheEntitysData) {
    LegionUnitControl* march = March(4);
    ASSERT_NE(march, nullptr);
    ASSERT_NE(march->Legion(), nullptr);
    LegionPlayerVO later = LegionRecord(4, 9);
    // Status 1 makes this a moving record, the kind that is taken over whole, name included.
    later.status = 1;
    later.nikeName = "renamed";
    Controller().AddLegionPlayer(later);
    EXPECT_EQ(march->Legion()->Data()->GetLeginData().nikeName, "renamed");
    // LegionRecord gives status 5, a stop, so the new name in this record is ignored and the data
    // still says "renamed".
    LegionPlayerVO stopped = LegionRecord(4, 9);
    stopped.nikeName = "kept";
    Controller().AddLegionPlayer(stopped);  // a stop takes only position and status
    EXPECT_EQ(march->Legion()->Data()->GetLeginData().nikeName, "renamed");
}

TEST_F(LegionPlayerTest, OnlyMovesBeyondOneUnitRefreshSightAndCulling) {
    LegionUnitControl* march = March(5);
    LegionPlayer* entity = march->Legion();
    // Creating the march may already have refreshed culling, so the test counts from here and not
    // from zero.
    const std::int32_t before = entity->cullRefreshes;
    entity->SetPosition(entity->oldPos + engine::Vector3{0.7f, 0, 0.7f});  // squared distance 0.98
    EXPECT_EQ(entity->cullRefreshes, before);
    // The short move does take effect: the entity stands 0.7 further on. Only oldPos, the place of
    // the last refresh, stays behind, so small moves add up until their sum passes the limit.
    EXPECT_FLOAT_EQ(entity->PivotPos().x, entity->oldPos.x + 0.7f);
    // Measured from oldPos, not from where the entity stands now: 1.0 squared plus 0.5 squared is
    // 1.25, above the limit of 1. The refresh then moves oldPos to the new place.
    entity->SetPosition(entity->oldPos + engine::Vector3{1.0f, 0, 0.5f});
    EXPECT_EQ(entity->cullRefreshes, before + 1);
    EXPECT_FLOAT_EQ(entity->oldPos.x, entity->PivotPos().x);
}

TEST_F(LegionPlayerTest, AHeadArrivingAfterTheEntityWasHiddenIsHandedBack) {
    LegionUnitControl* march = March(6);
    LegionPlayer* entity = march->Legion();
    // Asks for the head without a call to OnShow before it, so the request is already on its way
    // while the entity is not shown.
    entity->OnEntityLoadedAfer();
    ASSERT_EQ(loader->paths, (std::vector<std::string>{LegionPlayer::LegionHeadUrl}));
    engine::GameObject* head = engine::GameObject::Create("WorldLegionHead");
    loader->pending.front()(head);  // the entity is not shown
    EXPECT_EQ(entity->legionArea, nullptr);
    ASSERT_EQ(loader->returned.size(), 1u);
    EXPECT_EQ(loader->returned[0].first, LegionPlayer::LegionHeadUrl);
    EXPECT_EQ(loader->returned[0].second, head);
    // Handing back is not destroying. The object belongs to the loader again and must reach it
    // intact.
    EXPECT_FALSE(head->IsMarkedForDestroy());
}

TEST_F(LegionPlayerTest, AHeadArrivingAfterTheEntityWentIsHandedBack) {
    LegionUnitControl* march = March(6);
    march->Legion()->OnEntityLoadedAfer();
    ASSERT_EQ(loader->pending.size(), 1u);
    // From here on the entity is gone, and its pointer with it. The callback still held by the
    // loader has to notice that and return the head without using the entity.
    Controller().March().ControlMgr().RemoveControl(*march);  // its entity goes before its head comes
    engine::GameObject* head = engine::GameObject::Create("WorldLegionHead");
    loader->pending.front()(head);
    ASSERT_EQ(loader->returned.size(), 1u);
    EXPECT_EQ(loader->returned[0].second, head);
}

TEST_F(LegionPlayerTest, AHeadWidgetTheSceneTookIsNotHandedBack) {
    LegionUnitControl* march = March(6);
    LegionPlayer* entity = march->Legion();
    // OnShow comes first this time, so the arriving head is kept and not handed back.
    entity->OnShow(nullptr);
    entity->OnEntityLoadedAfer();
    engine::GameObject* head = engine::GameObject::Create("WorldLegionHead");
    loader->pending.front()(head);
    ASSERT_EQ(entity->legionAreaObj, head);
    // Something other than the entity destroys the head, as a scene does with its objects. The
    // entity's reference turns null by itself, so OnHide finds nothing to return.
    engine::Object::DestroyImmediate(head);
    EXPECT_EQ(entity->legionAreaObj, nullptr);
    entity->OnHide();
    EXPECT_TRUE(loader->returned.empty()) << "nothing freed goes back to the loader";
}

TEST_F(LegionPlayerTest, ZoomDecidesSoldiersAndHeadWidgets) {
    MBattleData::roleId = 7;
    // Two marches that differ in owner: troops 7 belongs to role 9, and troops 8 to role 7, the
    // player. The troops id 7 has nothing to do with the player's role.
    LegionUnitControl* other = March(7, 9);
    LegionUnitControl* own = March(8, 7);
    HeadArea otherArea, ownArea;
    other->Legion()->legionArea = &otherArea;
    own->Legion()->legionArea = &ownArea;
    // A head widget answers only while its scene object stands.
    other->Legion()->legionAreaObj = engine::GameObject::Create("WorldLegionHead");
    own->Legion()->legionAreaObj = engine::GameObject::Create("WorldLegionHead");
    for (LegionUnitControl* m : {other, own}) {
        // Sight is tested again only after a move of more than one unit, and this one has a
        // squared length of 50. Without sight the zoom rule would have nothing to show, hence the
        // check that follows.
        m->Legion()->SetPosition(m->Legion()->oldPos + engine::Vector3{5, 0, 5});  // sight tested
        ASSERT_TRUE(m->Legion()->IsInVision());
    }
    // Zoom 4: soldiers (the legion render is requested) and head.
    other->Legion()->CameraZoomChange(MapConstant::Out);
    EXPECT_TRUE(other->isRender);
    EXPECT_TRUE(otherArea.active);
    // Zoom 5: the head widget, no soldiers.
    other->Legion()->CameraZoomChange(MapConstant::World);
    EXPECT_FALSE(other->isRender);
    EXPECT_TRUE(otherArea.active);
    // Zoom 6: only the player's own march keeps its head widget.
    other->Legion()->CameraZoomChange(MapConstant::WorldExtra);
    own->Legion()->CameraZoomChange(MapConstant::WorldExtra);
    EXPECT_FALSE(otherArea.active);
    EXPECT_TRUE(ownArea.active);
    EXPECT_FALSE(own->isRender);
    // A fighting march hides everything.
    own->Model()->status = 2;
    own->Legion()->CameraZoomChange(MapConstant::Internal);
    EXPECT_TRUE(own->Legion()->IsBattling);
    EXPECT_FALSE(ownArea.active);
    // The two areas live on this test's stack, while the entities live until the room is torn
    // down. The pointers are cleared so that the teardown does not call into them.
    other->Legion()->legionArea = nullptr;
    own->Legion()->legionArea = nullptr;
}

TEST_F(LegionPlayerTest, TheLegionRenderBringsItsArmyIntoTheMarches) {
    LegionUnitControl* march = March(9);
    ASSERT_NE(march->ArmyControl, nullptr);
    UnitRenderMgr& marches = *UnitRenderMgr::MarchRenderMgr();
    // Adding the march's render also queues one for its army: the legion render exists at once
    // under the march's index, while the army's is still waiting its turn.
    marches.ForeachAddRender(*march);
    EXPECT_NE(dynamic_cast<LegionUnitRender*>(marches[march->index()]), nullptr);
    EXPECT_TRUE(marches.IsWaiting(march->ArmyControl->index()));
    // Removing the march must also withdraw the queued army render, or it would be made later for
    // a march that is no longer drawn.
    marches.RemoveRender(*march);
    EXPECT_FALSE(marches.IsWaiting(march->ArmyControl->index()));
    EXPECT_FALSE(march->ArmyControl->isRender);
}

}  // namespace legion_player_test
