// The tower city element and the building grid record.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/generated/records/worldMapRes.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map_hash_util.h"
#include "worldmap/core/things/map_small_parts.h"
#include "worldmap/elements/base/rhombus_tool.h"
#include "worldmap/elements/tests/chain_fixture.h"

namespace {

using GameMap::Things::TowerCity;

class SmallPartsTest : public chain_test::ChainFixture {};

TEST_F(SmallPartsTest, ATowerCityKeepsItsModelAndTellsTheRegistryOfAClick) {
    auto tower = std::make_unique<TowerCity>(transform);
    EXPECT_FALSE(tower->m_IsNeedChangeModel);
    std::vector<WorldMapSystem::SceneEntityBase*> clicked;
    // The listener refers to the local vector and the event is static, so it must be removed
    // before the test ends. The handle is kept for that.
    auto handle = SceneElementRegistry::OnClick.AddListener(
        engine::Unowned([&clicked](WorldMapSystem::SceneEntityBase* e) { clicked.push_back(e); }));
    tower->OnTouchClick();
    SceneElementRegistry::OnClick.RemoveListener(handle);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], tower.get());
}

TEST_F(SmallPartsTest, GridDataOccupiesTheFootprintFromTheTruncatedLogicCell) {
    WorldMap::GridData grid;
    EXPECT_EQ(grid.width(), 1);  // no resource row
    EXPECT_EQ(grid.height(), 1);
    EXPECT_TRUE(grid.isValid);
    EXPECT_TRUE(grid.isShowRender);
    EXPECT_EQ(grid.subtype, 1);
    worldMapRes res;
    res.width = 2;
    res.height = 2;
    // The grid holds a plain pointer, so res has to outlive its use here. From now on width and
    // height come from the row instead of the default 1.
    grid.res = &res;
    grid.occupys = {99};  // refilled, not appended to
    // The position is cut to whole cells, 10.7 to 10 and 4.2 to 4, and a 2 x 2 footprint then
    // gives four codes. The 99 put in before must be gone.
    grid.UpdateOccupys({10.7f, 0.0f, 4.2f});
    std::vector<std::int64_t> expected;
    RhombusTool::TryOccupyLogicCode(expected, 10, 4, 2, 2);
    EXPECT_EQ(grid.occupys, expected);
    ASSERT_EQ(grid.occupys.size(), 4u);
    EXPECT_EQ(grid.occupys[0], MapHashUtil::GetSlotCode(10, 4));  // the footprint starts at its cell
}

TEST_F(SmallPartsTest, GapDataStartsWithNoResponsibility) {
    // Responsibility is static, so this holds only while nothing earlier in the process has set a
    // flag in it.
    EXPECT_TRUE(GapData::Responsibility.none());
}

}  // namespace
