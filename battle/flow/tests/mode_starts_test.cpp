// The grid city's march after its start: at once, after 0.5 s, or after the team skills' 1.2 s
// (plus 0.5 s from level 5), by "GridCityMgr"'s "fightTeamSkill" and "level"; and the notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/tests/mode_fixture.h"
#include "battle/units/i_audio_links.h"
#include "platform/core/game_object.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace {

using flow_test::ModeFixture;
using GT = GameCtrl::GameType;

class ModeStartsTest : public ModeFixture {
protected:
    ModeStartsTest() { BattleLinks::SetAudio(audio); }
    ~ModeStartsTest() override { BattleLinks::SetAudio(nullptr); }
    // The marches started so far (each plays "battle_start").
    long Marches() const {
        const auto& sounds = audio->PlayedSounds();
        return std::count(sounds.begin(), sounds.end(), std::string("battle_start"));
    }
    std::shared_ptr<IAudioLinks> audio = std::make_shared<IAudioLinks>();
};

TEST_F(ModeStartsTest, TheGridCityMarchWaitsForItsTeamSkills) {
    struct Case {
        const char* skills;
        int level;
        float delay;  // seconds; 0: inside the callback
    };
    for (const Case c :
         {Case{"101&111", 6, 1.7f}, Case{"", 4, 0.0f}, Case{"", 5, 0.5f}, Case{"101", 3, 1.2f}}) {
        SCOPED_TRACE(std::string(c.skills) + " level " + std::to_string(c.level));
        Lua(std::string("GridCityMgr = { fightTeamSkill = '") + c.skills +
            "', level = " + std::to_string(c.level) + " }");
        ctrl->SetGameType(GT::GridCity, 1);
        ClearFired();
        const long before = Marches();
        team->GridCityStarted(true);
        EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting);
        EXPECT_NE(Fired().find("GridCityBattleStart"), std::string::npos);
        if (c.delay == 0.0f) {
            EXPECT_EQ(Marches(), before + 1);
            continue;
        }
        EXPECT_EQ(Marches(), before);
        Frames(static_cast<int>(c.delay / 0.02f) - 3);
        EXPECT_EQ(Marches(), before) << "still waiting";
        Frames(6);
        EXPECT_EQ(Marches(), before + 1) << "marched once after " << c.delay << " s";
    }
}

TEST_F(ModeStartsTest, WithoutTeamDataTheGridCityOnlyClosesItsViewsAndNotifies) {
    ClearFired();
    team->GridCityStarted(false);
    EXPECT_EQ(Fired(), "GridCityBattleStart");
    EXPECT_NE(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting);
    EXPECT_EQ(Marches(), 0);
}

}  // namespace

namespace {

TEST_F(ModeStartsTest, MoraleSkillsComeInSkillIdOrderWhateverTheTablesOwnOrder) {
    Lua(R"(
        CityMgr = { GetBuffByMorale = function()
            local t = { name = 'skipped' }
            for _, id in ipairs({ 91001, 12, 700003, 5, 40000, 123456, 2, 88, 3100, 17 }) do
                t[id] = id % 7 + 1
            end
            return t
        end }
    )");
    const std::vector<SkillLevel> skills = team->TryGetMoraleSkill(-1);
    std::vector<std::int32_t> ids;
    for (const SkillLevel& s : skills) {
        ids.push_back(s.id);
        EXPECT_EQ(s.level, s.id % 7 + 1) << s.id;
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 5, 12, 17, 88, 3100, 40000, 91001, 123456, 700003}));
    Lua("CityMgr = nil");
}

// The two small queries the scripts make of the formation: the game type test, and the drawing
// areas shown or hidden (every one that exists but withdrawArea).
TEST_F(ModeStartsTest, TheScriptsCompareTheGameTypeAndSwitchTheDrawAreas) {
    ctrl->SetGameType(GT::Boss, 1);
    ZluaMgr::Instance().LuaEnv()->SetGlobal("team", team);
    EXPECT_EQ(
        ZluaMgr::Instance()
            .LuaEnv()
            ->DoString(
                "return tostring(team:ComparisonGameType(3)) .. ' ' .. tostring(team:ComparisonGameType(1))",
                "compare")[0]
            .As<std::string>(),
        "true false");
    engine::GameObject* areas[] = {
        engine::GameObject::Create("recycle"), engine::GameObject::Create("recycle_2"),
        engine::GameObject::Create("withdrawArea"), engine::GameObject::Create("withdrawArea2")};
    team->recycle = areas[0];
    team->recycle_2 = areas[1];
    team->withdrawArea = areas[2];
    team->withdrawArea1 = nullptr;  // missing: skipped
    team->withdrawArea2 = areas[3];
    for (const bool active : {false, true, false}) {
        ZluaMgr::Instance().LuaEnv()->DoString(
            std::string("team:RefershDrawAreaActive(") + (active ? "true" : "false") + ")", "areas");
        EXPECT_EQ(areas[0]->ActiveSelf(), active);
        EXPECT_EQ(areas[1]->ActiveSelf(), active);
        EXPECT_TRUE(areas[2]->ActiveSelf()) << "withdrawArea is not touched";
        EXPECT_EQ(areas[3]->ActiveSelf(), active);
    }
}

}  // namespace
