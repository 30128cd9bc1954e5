// The road-point road on a real road-point path from the road controller: shown, it takes the
// path's object as its model and hears league-area changes; a RoadScale 1 road shows every
// (interval + 1)-th point at twice the size; hidden, the path goes back to the pool (and not to
// the entities' loader as well).

#include <gtest/gtest.h>

#include "worldmap/core/map/map_city_road_controller.h"
#include "worldmap/core/map/map_road_point_path.h"
#include "worldmap/core/map/tests/roads_fixture.h"
#include "worldmap/core/things/old_road_path.h"

namespace {

class OldRoadPathTest : public roads_test::RoadsFixture {
protected:
    std::unique_ptr<GameMap::Things::OldRoadPath> Road(std::uint8_t roadScale) {
        auto road = std::make_unique<GameMap::Things::OldRoadPath>(transform);
        Game::DB::map_road row = roads_test::RoadRow(40002, 10);
        row.RoadScale = roadScale;
        road->Data()->SetConfig(row);
        road->Data()->SetId(40002);
        road->Data()->SetWorldMapResId(roads_test::kRoadRes);
        road->roadInterval = {{0.0f, 100.0f, 1}, {100.0f, 300.0f, 2}};
        road->InitData(false);
        return road;
    }
};

TEST_F(OldRoadPathTest, AShownRoadHoldsItsPathAndAScaleOneRoadIsSparserAndLarger) {
    auto road = Road(1);
    road->OnShow(root.Get());
    player.RunFrames(3);
    ASSERT_NE(road->cityRoad, nullptr);
    ASSERT_NE(road->Entity(), nullptr);
    EXPECT_EQ(road->Entity()->Obj(), road->cityRoad->GetGameObject());
    EXPECT_TRUE(road->IsLoaded());
    EXPECT_EQ(road->ExpandRoadSize, 1.0f);
    road->Resize(150.0f, 0.7f);
    EXPECT_EQ(road->cityRoad->interval, 3);  // band 2, one more for RoadScale 1
    EXPECT_EQ(road->cityRoad->curScale, (engine::Vector3{1.4f, 1.4f, 1.4f}));
    MapRoadPointPath* path = road->cityRoad.Get();
    road->OnHide();
    EXPECT_EQ(road->cityRoad, nullptr);
    ASSERT_FALSE(MapCityRoadController::Instance().RoadPointPathPool.empty());
    EXPECT_EQ(MapCityRoadController::Instance().RoadPointPathPool.back().Get(), path);
    // The pooled path was not also handed to the loader: the next road takes it from the pool.
    auto next = Road(0);
    next->OnShow(root.Get());
    player.RunFrames(3);
    EXPECT_EQ(next->cityRoad, path);
    next->OnHide();
}

TEST_F(OldRoadPathTest, ARoadHiddenBeforeItsPathArrivesSendsThePathBack) {
    auto road = Road(0);
    road->OnShow(root.Get());
    road->OnHide();
    player.RunFrames(3);
    EXPECT_EQ(road->cityRoad, nullptr);
    EXPECT_EQ(MapCityRoadController::Instance().RoadPointPathPool.size(), 1u);
}

}  // namespace
