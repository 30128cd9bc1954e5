// The walled-town road: five sections 79.1 apart, the wall falls that move sections to the pool
// and recycle the oldest to the far end, and the neutral-town wall flag.
#include <gtest/gtest.h>

#include "battle/flow/tests/mode_fixture.h"

namespace {

using flow_test::ModeFixture;
using GT = GameCtrl::GameType;

class ModeTownTest : public ModeFixture {};

TEST_F(ModeTownTest, TheRoadLaysFiveSections79Point1ApartWithTheirWallsHidden) {
    Road();
    ASSERT_EQ(ctrl->mapPeriods->size(), 5u);
    const float z[] = {0.0f, 79.1f, 158.2f, 237.3f, 316.4f};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ((*ctrl->mapPeriods)[k].Get(), sections[k]);
        EXPECT_FLOAT_EQ(sections[k]->LocalPosition().z, z[k]) << "section " << k + 1;
        EXPECT_FLOAT_EQ(sections[k]->LocalPosition().x, 0.0f);
        EXPECT_FALSE(sections[k]->Find("chengqiang01")->GetGameObject()->ActiveSelf());
    }
}

TEST_F(ModeTownTest, TheThirdWallFallRecyclesTheFirstSectionToTheFarEnd) {
    Road();
    ctrl->SetGameType(GT::AtkCity, 1);
    for (int fall = 0; fall < 3; ++fall) {
        ctrl->curRoadTran = (*ctrl->mapPeriods)[0].Get();
        ctrl->SetisHavWall(true);
        ctrl->CityDie();
        EXPECT_FALSE(ctrl->isHavWall());
    }
    // Sections 1 to 3 fell; section 1 came back behind section 5.
    ASSERT_EQ(ctrl->mapPeriods->size(), 3u);
    EXPECT_EQ((*ctrl->mapPeriods)[0].Get(), sections[3]);
    EXPECT_EQ((*ctrl->mapPeriods)[1].Get(), sections[4]);
    EXPECT_EQ((*ctrl->mapPeriods)[2].Get(), sections[0]);
    EXPECT_FLOAT_EQ(sections[0]->LocalPosition().z, 395.5f);
    ASSERT_EQ(ctrl->roadObjectPool->size(), 2u);
    EXPECT_EQ((*ctrl->roadObjectPool)[0].Get(), sections[1]);
    EXPECT_EQ(ctrl->WallIsBroken, 0) << "an attack leaves the neutral-town flag alone";
}

TEST_F(ModeTownTest, ANeutralTownWallFallMarksTheWallBroken) {
    for (GT type : {GT::NeutralCity_PVE, GT::NeutralCity_PVP}) {
        ctrl->SetGameType(type, 1);
        ctrl->WallIsBroken = 0;
        ctrl->CityDie();
        EXPECT_EQ(ctrl->WallIsBroken, 1) << static_cast<int>(type);
    }
}

TEST_F(ModeTownTest, ARoadWithoutAllFiveSectionsIsReported) {
    ctrl->mapPeriods = std::make_unique<std::vector<engine::Ref<engine::Transform>>>();
    engine::Transform* map = engine::GameObject::Create("Map")->GetTransform();
    engine::GameObject::Create("Map1")->GetTransform()->SetParent(map, false);
    EXPECT_FALSE(ctrl->LayRoad(true));
    EXPECT_EQ(log.Count("\"Map2\""), 1u);
    EXPECT_TRUE(ctrl->LayRoad(false)) << "the neutral towns skip a missing section";
}

TEST_F(ModeTownTest, WallMonstersStandAtTheirPlaces) {
    struct Case {
        int place;
        float x;
    };
    for (const Case c :
         {Case{0, -18.0f}, Case{1, -14.5f}, Case{3, -7.5f}, Case{4, 8.5f}, Case{5, 12.0f}, Case{6, 15.5f}}) {
        const engine::Vector3 p = EnemyManager::WallMonsterPlace(c.place);
        EXPECT_FLOAT_EQ(p.x, c.x) << "place " << c.place;
        EXPECT_FLOAT_EQ(p.y, 7.0f);
        EXPECT_FLOAT_EQ(p.z, -26.0f);
    }
}

}  // namespace
