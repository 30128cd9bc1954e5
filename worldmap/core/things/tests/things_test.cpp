// The map core's element classes on the element chain's fixture: default things turn and scale
// their arrived models, resource spots stand on their footprint's corner, roads pick the
// interval band and scale, and start-up registers every class with the factory.

#include <gtest/gtest.h>

#include <memory>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "worldmap/core/things/default_things.h"
#include "worldmap/core/things/road_path.h"
#include "worldmap/core/things/scene_map_data.h"
#include "worldmap/core/things/worldmap_things.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/rhombus_tool.h"
#include "worldmap/elements/scene_element_ctrl.h"
#include "worldmap/elements/scene_element_factory.h"
#include "worldmap/elements/tests/chain_fixture.h"

namespace {

using namespace GameMap::Things;

// Each test drives an element through its life by hand: the data is filled in, the element is
// shown under root, frames are run, and OnHide ends it.
class ThingsTest : public chain_test::ChainFixture {
protected:
    // The scene type sits in shared links that outlive the test, so a switch to MiniCampMap would
    // otherwise carry over into the next one.
    ~ThingsTest() override { WorldMapLinks::Battle().SetBattleSceneType(Game::DB::SceneType::WorldMap); }

    // Fills in the id and model id first, then the grid position, then runs InitData and OnShow,
    // and lets one frame pass before handing the element over. The caller owns the result and
    // calls OnHide itself.
    template <class E>
    std::unique_ptr<E> Shown(std::int32_t id, std::int32_t resId = chain_test::kTintedRes) {
        auto e = std::make_unique<E>(transform);
        e->Data()->SetId(id);
        e->Data()->SetWorldMapResId(resId);
        e->SetGridPos({3, 4});
        e->InitData(false);
        e->OnShow(root.Get());
        Frames(1);
        return e;
    }
};

TEST_F(ThingsTest, ADefaultThingTurnsToItsYawAndTakesTheMapsObstacleScale) {
    struct Case {
        Game::DB::SceneType scene;
        float scale;
    };
    // The same thing at 90 degrees is shown on both maps: the yaw must not depend on the map,
    // while the scale is 1 on WorldMap and 0.7 on MiniCampMap.
    const Case cases[] = {{Game::DB::SceneType::WorldMap, 1.0f}, {Game::DB::SceneType::MiniCampMap, 0.7f}};
    for (const Case& c : cases) {
        // The map is chosen before the element is built and shown, since the expected scale
        // depends on it.
        WorldMapLinks::Battle().SetBattleSceneType(c.scene);
        auto e = std::make_unique<DefualtThings>(transform);
        e->Data()->SetId(7);
        e->Data()->SetAngle(90.0f);
        e->Data()->SetWorldMapResId(chain_test::kTintedRes);
        e->SetGridPos({3, 4});
        e->InitData(false);
        e->OnShow(root.Get());
        Frames(1);
        ASSERT_NE(e->Entity(), nullptr);
        engine::Transform* t = e->Entity()->Obj()->GetTransform();
        EXPECT_NEAR(t->LocalEulerAngles().y, 90.0f, 1e-3f);
        EXPECT_NEAR(t->LocalEulerAngles().x, 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(t->LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(t->LocalScale().z, c.scale);
        e->OnHide();
    }
}

// MiniCampMap is the map with a scale other than 1, so there would be a scale to apply if a model
// had arrived. The show, the frame and the hide must all get through with a null Entity.
TEST_F(ThingsTest, ADefaultThingWithoutAModelIsLeftAlone) {
    WorldMapLinks::Battle().SetBattleSceneType(Game::DB::SceneType::MiniCampMap);
    auto e = Shown<DefualtThings>(8, 999999);  // no resource row: nothing to load
    EXPECT_EQ(e->Entity(), nullptr);
    e->OnHide();
}

TEST_F(ThingsTest, DefaultDataKeysByIdAndWritesItsRecycleLine) {
    DefaultData d;
    d.SetId(42);
    EXPECT_EQ(d.HashId(), 42);
    // The capture is opened just before the call, so the one expected error line belongs to
    // SceneRecycle.
    engine::LogCapture capture;
    d.SceneRecycle();
    EXPECT_EQ(
        capture.CountContaining(engine::LogLevel::Error, "默认回收数据-------------------------------》"),
        1u);
}

TEST_F(ThingsTest, ResourceSpotsScaleAsFieldsAndStandOnTheirFootprintsCorner) {
    auto quarry = std::make_unique<QuarryBuilding>(transform);
    auto gold = std::make_unique<GoldOore>(transform);
    EXPECT_EQ(quarry->GetZoomScaleType(), ZoomScaleType::Field);
    EXPECT_EQ(gold->GetZoomScaleType(), ZoomScaleType::Field);
    EXPECT_TRUE(quarry->m_IsNeedChangeModel);
    quarry->SetGridPos({3, 4});
    quarry->InitData(false);
    const engine::Vector3 pivot = quarry->PivotPos();
    // With no centre set the answer is the bare pivot.
    EXPECT_EQ(quarry->TransformToCenter(), pivot);  // no centre offset
    quarry->SetCenterPos({1.0f, 0.0f, 2.0f});
    const engine::Vector2Int size = quarry->GridSize();
    // Setting a centre brings in two terms: the centre is taken off the pivot and the footprint's
    // relative bottom position is added. The size is read from the element, so the expectation
    // follows its configured footprint.
    const engine::Vector3 expected =
        pivot - engine::Vector3{1.0f, 0.0f, 2.0f} + RhombusTool::GetRelativeBottomPosition(size.x, size.y);
    EXPECT_EQ(quarry->TransformToCenter(), expected);
}

TEST_F(ThingsTest, ARoadPicksTheBandHoldingTheCameraHeightEndExcluded) {
    Rig();
    auto road = Shown<RoadPath>(51);
    // Each band is start, end and interval number. The start belongs to the band and the end does
    // not, so a height of 100 falls in the second band, not the first.
    road->roadInterval = {{0.0f, 100.0f, 1}, {100.0f, 300.0f, 2}};
    // No band has been picked yet; the number changes with the first Resize that finds one.
    EXPECT_EQ(road->intervalNum, -1);
    road->Resize(100.0f, 0.7f);
    EXPECT_EQ(road->intervalNum, 2);
    EXPECT_EQ(road->GetCrtScale(), (engine::Vector3{0.7f, 0.7f, 0.7f}));  // no zoom table
    // Going back down to 50 picks band 1 again, so the choice follows the height in both
    // directions.
    road->Resize(50.0f, 0.7f);
    EXPECT_EQ(road->intervalNum, 1);
    road->Resize(5000.0f, 0.5f);  // outside every band: the interval stays
    EXPECT_EQ(road->intervalNum, 1);
    EXPECT_EQ(road->GetCrtScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(road->GetZoomScaleType(), ZoomScaleType::Road);
    EXPECT_TRUE(road->LoadObject(false));
    road->OnHide();
}

TEST_F(ThingsTest, ARoadWithoutAResourceRowTakesTheDefaultViewTable) {
    Rig();
    RoadPathData data;
    data.SetWorldMapResId(999999);
    // Levels 0 to 5 map to 1, level 6 to 2 and level 7 to 3.
    const AngleOfViewTable expected{{0, 1.0f}, {1, 1.0f}, {2, 1.0f}, {3, 1.0f},
                                    {4, 1.0f}, {5, 1.0f}, {6, 2.0f}, {7, 3.0f}};
    EXPECT_EQ(data.WorldMapAngleOfView(), expected);
    RoadPathData known;
    known.SetWorldMapResId(chain_test::kTintedRes);
    EXPECT_NE(known.ResCfg(), nullptr);
    auto road = Shown<RoadPath>(52, 999999);
    // The scale passed in is -1, so a result of 1 shows that the table supplied it.
    road->Resize(380.0f, -1.0f);  // still resizes, by the default table (level 0: 1)
    EXPECT_FLOAT_EQ(road->GetCrtScale().x, 1.0f);
    road->OnHide();
}

TEST_F(ThingsTest, StartupRegistersEveryClassWithTheFactory) {
    SceneElementFactory& f = SceneElementFactory::Inst();
    // Startup does two things checked here: it fills the factory and puts ModuleCenterLinks in as
    // the controller's map links. Reset must undo both, because the factory and the links are
    // shared with other tests.
    WorldmapThings::Startup();
    EXPECT_NE(f.GetPosInfo<DefualtThings>(SceneElementType::DefualtThings), nullptr);
    EXPECT_NE(f.GetPosInfo<RoadPath>(SceneElementType::RoadPath), nullptr);
    // Streaming's start builds the ground grid through the map start.
    EXPECT_NE(dynamic_cast<ModuleCenterLinks*>(&SceneElementCtrl::MapLinks()), nullptr);
    WorldmapThings::Reset();
    engine::LogCapture capture;
    EXPECT_EQ(f.GetPosInfo<RoadPath>(SceneElementType::RoadPath), nullptr);
    EXPECT_EQ(dynamic_cast<ModuleCenterLinks*>(&SceneElementCtrl::MapLinks()), nullptr);
}

}  // namespace
