// The demo scenarios played headless: each state change runs once (a duplicate twice), a change
// past the lag runs the tick after it arrived, the gap stops the room, the rejoin catches up 4
// frames a tick, and two runs give one digest.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/data_manager.h"
#include "config/generated/records/map_skill.h"

#include "platform/testing/test_paths.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_scenario.h"

namespace {

std::string ScenarioPath(const std::string& name) {
    return std::string(engine::test::SourceDir()) + "/demo/MapBattle/" + name + ".json";
}

TEST(MapBattleScenarioTest, DemoScenariosEndAndRepeatTheirDigest) {
    MapBattleConfig::SetFrameTime(100);  // the scenario sets its own
    struct Case {
        const char* name;
        std::int32_t syncs;
        std::int32_t remedy;
        bool stops;
        std::int32_t catchups;
        std::int32_t rejoins;
        const char* result;
        std::int32_t units, alive;
        const char* hp;
        std::int32_t marches;
        const char* digest;  // battle-sim mapbattle's
    };
    // clean: 391 moves and 20 attacks, two more moves and three hits (one kills an army borrowed from
    // its march, which goes with it; the world boss lives at 0); storm: 190 + 241 speed changes, 2 power
    // changes, an attack sent twice; the change for frame 70 comes after the client passed it, and so does
    // the first change after the rejoin (filed against the server's frame 480 before it re-anchors the room).
    for (const Case& c : {Case{"clean", 416, 0, false, 0, 0, "", 4, 4, "5000/23000", 2, "f1f96ee3cd0d7469"},
                          Case{"storm", 435, 2, true, 1, 1, "", 2, 2, "4000/60000", 0, "30429700c23ec268"}}) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto scenario = MapBattleScenario::Load(ScenarioPath(c.name), error);
        ASSERT_TRUE(scenario) << error;
        const MapBattleRoomReport first = RunMapBattleScenario(*scenario);
        ASSERT_TRUE(first.ended);
        EXPECT_EQ(first.syncs, c.syncs);
        EXPECT_EQ(first.remedy, c.remedy);
        EXPECT_EQ(first.stops > 0, c.stops);
        EXPECT_EQ(first.catchups, c.catchups);
        EXPECT_EQ(first.rejoins, c.rejoins);
        EXPECT_EQ(first.result, c.result);
        EXPECT_TRUE(first.victory);
        EXPECT_EQ(first.units, c.units);
        EXPECT_EQ(first.alive, c.alive);
        EXPECT_EQ(std::to_string(first.hpOwn) + "/" + std::to_string(first.hpEnemy), c.hp);
        EXPECT_EQ(first.marches, c.marches);
        EXPECT_NE(first.Json().find(std::string("\"digest\":\"") + c.digest + "\""), std::string::npos)
            << first.Json();
        const MapBattleRoomReport again = RunMapBattleScenario(*scenario);
        EXPECT_EQ(again.digest, first.digest);
        EXPECT_EQ(again.Line(), first.Line());
        EXPECT_NE(first.Line().find("mapbattle: room=" + std::to_string(first.room) + " type="),
                  std::string::npos);
        // Headless, no camera shows the ground: no renders, no soldiers (against the default budget),
        // so no skill, text or head shows.
        const std::string tail = " renders=0 soldiers=0/700 skills=0/0 texts=0 heads=0";
        EXPECT_EQ(first.Line().substr(first.Line().size() - tail.size()), tail);
        EXPECT_NE(first.Json().find(R"("skills":"0/0","texts":0,"heads":0)"), std::string::npos)
            << first.Json();
    }
}

TEST(MapBattleScenarioTest, BadScenariosNameWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case c :
         {Case{"[", "not JSON"}, Case{"{}", "\"ground\" and \"room\" are required"},
          Case{R"({"ground": {}, "room": {"frameIndex": "x"}})", "room: not a record"},
          Case{R"({"ground": {}, "room": {}, "syncs": [{"frameIndex": 1}, {"syncType": []}]})",
               "syncs[1]: not a record"},
          Case{R"({"frameTime": 0, "ground": {}, "room": {}})", "frameTime: an integer"},
          Case{R"({"ground": {}, "room": {}, "repeat": [{"from": 0, "to": 99999999, "sync": {}}]})",
               "repeat[0]: from/to out of range"},
          Case{R"({"ground": {}, "room": {}, "repeat": [{"from": "x", "sync": {}}]})",
               "repeat[0]: from, to and every are 32-bit integers"},
          Case{R"({"ground": {}, "room": {}, "repeat": [{"to": 2147483648, "sync": {}}]})",
               "repeat[0]: from, to and every are 32-bit integers"},
          Case{R"({"ground": {}, "room": {}, "repeat": [{"every": 1.5, "sync": {}}]})",
               "repeat[0]: from, to and every are 32-bit integers"},
          Case{R"({"ground": {}, "room": {}, "repeat": [{"from": 1}]})", "repeat[0]: a \"sync\" record"},
          Case{R"({"ground": {}, "room": {}, "repeat": [7]})", "repeat[0]: a \"sync\" record"}}) {
        std::string error;
        EXPECT_FALSE(MapBattleScenario::Parse(c.text, "t", error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// A range that ends at the largest frame stops there instead of wrapping round.
TEST(MapBattleScenarioTest, ARepeatUpToTheLastFrameEnds) {
    std::string error;
    const auto s = MapBattleScenario::Parse(
        R"({"ground": {}, "room": {}, "repeat": [{"from": 2147483640, "to": 2147483647, "every": 3, "sync": {}}]})",
        "t", error);
    ASSERT_TRUE(s) << error;
    std::vector<std::int32_t> frames;
    for (const auto& t : s->syncs)
        frames.push_back(t.value.frameIndex);
    EXPECT_EQ(frames, (std::vector<std::int32_t>{2147483640, 2147483643, 2147483646}));
}

// A skill whose hurt waits 300 ms lands it in the headless run too: the run moves the engine's clock
// with the room.
TEST(MapBattleScenarioTest, ADelayedHurtLandsInTheHeadlessRun) {
    auto skills = std::make_shared<DataIndex::RowList<::map_skill>>();
    auto row = std::make_unique<::map_skill>();
    row->Id = 9101;
    row->SkillDelay = 300;
    skills->push_back(std::move(row));
    DataManager::Instance().map_Skills = skills;
    std::string error;
    const auto s = MapBattleScenario::Parse(R"({
        "player": {"roleId": 10},
        "ground": {"fightRoomId": 77, "pos": {"x": 40, "y": 40}, "fightType": 3},
        "room": {"fightRoomId": 77, "pos": {"x": 40, "y": 40}, "frameIndex": 0, "objects": [
            {"index": 1, "position": {"x": 38, "y": 40}, "roleId": 10, "troopsId": 1, "initHp": 5000,
             "maxHp": 5000, "formationInfo": [{"heroId": 101, "soldierId": 1, "soldierNum": 50, "maxHp": 5000}]},
            {"index": 2, "position": {"x": 42, "y": 40}, "roleId": 20, "troopsId": 2, "initHp": 5000,
             "maxHp": 5000, "formationInfo": [{"heroId": 102, "soldierId": 2, "soldierNum": 50, "maxHp": 5000}]}]},
        "syncs": [{"frameIndex": 20, "fightRoomId": 77, "syncType": 6, "attackResponse": [{"attacker": 1,
            "heroSkill": 9101, "targets": [{"index": 2, "loss": 1500, "attackType": 1, "current": 3500,
            "maxHp": 5000}]}]}],
        "end": {"fightRoomId": 77, "frameIndex": 60, "winRoleId": 10}})",
                                            "delayed", error);
    ASSERT_TRUE(s) << error;
    const MapBattleRoomReport report = RunMapBattleScenario(*s);
    DataManager::Instance().map_Skills = nullptr;
    ASSERT_TRUE(report.ended);
    EXPECT_EQ(report.hpOwn, 5000);
    EXPECT_EQ(report.hpEnemy, 3500) << report.Line();
}

}  // namespace
