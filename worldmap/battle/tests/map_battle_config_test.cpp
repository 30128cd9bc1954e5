// The settings: frame limits from the frame length (float32 division), zoom flags, the scene's
// legion, the army zoom size and the siege-vehicle table.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/base/debug_log.h"
#include "worldmap/battle/map_battle_config.h"

namespace {

// The settings are static, so each test gives back the 50 ms frame and the defaults. The frame
// length is set by its own call, before the general reset.
class MapBattleConfigTest : public ::testing::Test {
protected:
    ~MapBattleConfigTest() override {
        MapBattleConfig::SetFrameTime(50);
        MBattleData::ResetDefaults();
    }
};

TEST_F(MapBattleConfigTest, FrameTimeDerivesTheLimitsInSinglePrecision) {
    struct Case {
        std::int32_t ms, missing, boss, valid, minValid;
    };
    // The limits are fixed spans of time counted in frames. At 50 ms there are 20 frames a second,
    // so 40, 100, 60 and 4 frames are 2, 5, 3 and 0.2 seconds. At 100 ms the same spans take half
    // as many frames, and at 20 ms two and a half times as many.
    for (const Case c : {Case{50, 40, 100, 60, 4}, Case{100, 20, 50, 30, 2}, Case{20, 100, 250, 150, 10}}) {
        MapBattleConfig::SetFrameTime(c.ms);
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(MapBattleConfig::SYNC_LOOP_INTERVAL, c.ms);
        EXPECT_EQ(MapBattleConfig::MaxMissingFrame, c.missing);
        EXPECT_EQ(MapBattleConfig::MaxBossMissingFrame, c.boss);
        EXPECT_EQ(MapBattleConfig::MaxValidFrame, c.valid);
        EXPECT_EQ(MapBattleConfig::MinValidFrame, c.minValid);
    }
}

TEST_F(MapBattleConfigTest, NonPositiveFrameTimeIsRefusedAndLogged) {
    // Starts from a known length, since the point is that a refused value changes nothing: the
    // interval, its value in seconds and the derived limits all stay as they were. Zero in
    // particular would be a divisor.
    MapBattleConfig::SetFrameTime(50);
    for (const std::int32_t bad : {0, -50}) {
        // A new capture for each value, so the message found was logged by this call and not by
        // the one before.
        engine::LogCapture log;
        MapBattleConfig::SetFrameTime(bad);
        EXPECT_TRUE(log.Contains("refused"));
        EXPECT_EQ(MapBattleConfig::SYNC_LOOP_INTERVAL, 50);
        EXPECT_EQ(MapBattleConfig::LOOP_INTERVAL, 0.05f);
        EXPECT_EQ(MapBattleConfig::MaxMissingFrame, 40);
    }
}

TEST_F(MapBattleConfigTest, ZoomTypeSetsTheDisplayFlags) {
    struct Case {
        std::int32_t zoom;
        bool skill, simplify, model;
        float effSize;
    };
    // The flags do not move together: at zoom 4 all three are off. Nor does the effect size simply
    // grow with the zoom: it is 2 at zoom 2 and 3 at 4 and 5, but 1 at both 0 and 12.
    for (const Case c : {Case{2, true, false, true, 2.0f}, Case{4, false, false, false, 3.0f},
                         Case{5, false, true, false, 3.0f}, Case{0, true, false, true, 1.0f},
                         Case{12, false, true, false, 1.0f}}) {
        SCOPED_TRACE(c.zoom);
        MBattleData::SetZoomType(c.zoom);
        EXPECT_EQ(MBattleData::CurZoomType, c.zoom);
        EXPECT_EQ(MBattleData::IsShowSkillEffect, c.skill);
        EXPECT_EQ(MBattleData::IsGroundSimplifyRender, c.simplify);
        EXPECT_EQ(MBattleData::IsShowModelZoom, c.model);
        EXPECT_EQ(MBattleData::EffBattleSize, c.effSize);
    }
}

// One accessor, two sources: the player's legion in the default scene and the kingdom on the camp
// map. Nothing is copied, so changing the scene type is enough to change the answer.
TEST_F(MapBattleConfigTest, LegionIndexFollowsTheSceneType) {
    MBattleData::mylegionIndex = 11;
    MBattleData::kingdomIndex = 22;
    EXPECT_EQ(MBattleData::legionIndex(), 11);
    MBattleData::BattleSceneType = Game::DB::SceneType::CampMap;
    EXPECT_EQ(MBattleData::legionIndex(), 22);
}

TEST_F(MapBattleConfigTest, ArmyZoomSizeAndItsHotfix) {
    // These values fit 5 - 5s, held at 1 or more: 0.6 gives 2, 0.4 gives 3 and 0 gives 5, while
    // 0.8 gives exactly 1 and 2.0 stays there.
    EXPECT_EQ(MBattleData::GetArmyZoomSize(0.6f), 2.0f);
    EXPECT_EQ(MBattleData::GetArmyZoomSize(0.8f), 1.0f);
    EXPECT_EQ(MBattleData::GetArmyZoomSize(2.0f), 1.0f);
    EXPECT_EQ(MBattleData::GetArmyZoomSize(0.4f), 3.0f);
    EXPECT_EQ(MBattleData::GetArmyZoomSize(0.0f), 5.0f);
    // A function set here replaces the rule completely: 0.6 now gives 6 and not 2.
    MBattleData::HotfixGetArmyZoomSize = [](float s) { return s * 10.0f; };
    EXPECT_EQ(MBattleData::GetArmyZoomSize(0.6f), 6.0f);
}

TEST_F(MapBattleConfigTest, CameraAreaIncludesItsBounds) {
    MBattleData::CameraBoundArea = engine::Rect::MinMaxRect(-10.0f, -5.0f, 10.0f, 5.0f);
    // A corner of the area, with x at its maximum and z at its minimum, is still inside. The
    // height of 99 plays no part, because the rectangle's second axis is compared with z.
    EXPECT_TRUE(MBattleData::IsInCameraArea({10.0f, 99.0f, -5.0f}));
    EXPECT_TRUE(MBattleData::IsInCameraArea({0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(MBattleData::IsInCameraArea({10.01f, 0.0f, 0.0f}));
    EXPECT_FALSE(MBattleData::IsInCameraArea({0.0f, 0.0f, 5.5f}));
}

TEST_F(MapBattleConfigTest, SoldierLimitCountsTheModelsInUse) {
    // Without a counting function there is no limit to apply, and the answer is yes.
    EXPECT_TRUE(MBattleData::IsCanUsedSoldier());
    MBattleData::UsedSoldierCount = [] { return 701; };
    EXPECT_FALSE(MBattleData::IsCanUsedSoldier());
    // The limit itself is still allowed: 700 models in use pass and 701 do not.
    MBattleData::UsedSoldierCount = [] { return 700; };
    EXPECT_TRUE(MBattleData::IsCanUsedSoldier());
    MBattleData::UsedSoldierCount = nullptr;
}

// The default text read by an independent reader (python3): group k holds 3k points.
TEST_F(MapBattleConfigTest, SiegeVehicleGroupKHoldsThreeKPoints) {
    const auto table = MBattleData::ParseSiegeVehicleData(MBattleData::SiegeVehicleData);
    ASSERT_EQ(table.size(), 6u);
    for (const auto& [k, points] : table)
        EXPECT_EQ(points.size(), static_cast<std::size_t>(3 * k)) << k;
    // The very first and the very last point are compared by value, so a parser that found the
    // right counts but shifted or swapped the numbers would fail.
    EXPECT_EQ(table.at(1).front().x, 0.0f);
    EXPECT_EQ(table.at(1).front().z, 0.25f);
    EXPECT_EQ(table.at(6).back().x, 1.649f);
    EXPECT_EQ(table.at(6).back().z, -1.25f);

    // Counts the points per group again outside the program: groups split at $, points at |, and a
    // point needs at least two fields split at &. Those signs mean something to the shell, so the
    // text stands in single quotes and must not contain one itself.
    const std::string script =
        "python3 -c \"import sys; t=sys.argv[1]; print(','.join(str(len([p for p in g.split('|') if "
        "len(p.split('&'))>=2])) for g in t.split('$')))\" '" +
        MBattleData::SiegeVehicleData + "'";
    FILE* pipe = popen(script.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // One byte less than the buffer is read, and the string is built from the count returned, so
    // the output needs no terminator of its own. It ends in the newline that print adds.
    char buffer[128] = {};
    const std::size_t n = fread(buffer, 1, sizeof(buffer) - 1, pipe);
    pclose(pipe);
    EXPECT_EQ(std::string(buffer, n), "3,6,9,12,15,18\n");
}

TEST_F(MapBattleConfigTest, SiegeVehicleSkipsShortPairs) {
    // Group 1 loses "3", which has no second number, and keeps two points. Group 2 keeps only 6&7.
    // A bad point does not end its group, and groups are numbered from 1 by their place in the
    // text.
    const auto table = MBattleData::ParseSiegeVehicleData("1&2|3|4&5$x&1|6&7");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(1).size(), 2u);
    ASSERT_EQ(table.at(2).size(), 1u);  // "x" is no number: skipped and logged
    EXPECT_EQ(table.at(2)[0].x, 6.0f);
}

}  // namespace

namespace {

// A test that changes a setting leaves nothing behind for the next one in the process.
TEST_F(MapBattleConfigTest, AResetBringsBackEverySetting) {
    // Changes settings of each kind: numbers, a text, a container emptied, one element overwritten
    // and one key erased. A reset that restored only the plain values, or only refilled empty
    // containers, would fail below. A new setting should be added to both halves.
    MBattleData::RenderUnitMax = 1;
    MBattleData::AllControlMaxCount = 2;
    MBattleData::TemporaryControlMaxCount = 3;
    MBattleData::ArmyZoomVal = 4;
    MBattleData::HpZoomVal = 5;
    MBattleData::BattleFloatingTextZoom = 6;
    MBattleData::CampSuffixName = "x";
    MBattleData::SiegeVehicleMaxCount = 9;
    MBattleData::SkillParticleMaxCount.clear();
    MBattleData::EffAngleOfView[0] = 7.0f;
    MBattleData::GroundZooms.erase(2);
    MBattleData::ResetDefaults();
    EXPECT_EQ(MBattleData::RenderUnitMax, 30);
    EXPECT_EQ(MBattleData::AllControlMaxCount, 400);
    EXPECT_EQ(MBattleData::TemporaryControlMaxCount, 100);
    EXPECT_EQ(MBattleData::ArmyZoomVal, MapConstant::Out);
    EXPECT_EQ(MBattleData::HpZoomVal, MapConstant::Internal);
    EXPECT_EQ(MBattleData::BattleFloatingTextZoom, MapConstant::OutExtra);
    EXPECT_EQ(MBattleData::CampSuffixName, "阵营");
    EXPECT_EQ(MBattleData::SiegeVehicleMaxCount, 5);
    EXPECT_EQ(MBattleData::SkillParticleMaxCount.size(), 3u);
    EXPECT_EQ(MBattleData::EffAngleOfView[0], 1.0f);
    EXPECT_EQ(MBattleData::GroundZooms.count(2), 1u);
}

}  // namespace
